// The allowance checks against the tool.
#include "zxAllowanceRules.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

// Judges negative allowances against the tool's size and turns a finding into messages and marks.
// The allowance check runs in two steps: building it records whether the finding was already
// listed and clears the old messages and marks, then judge picks a table row by tool type and
// raises it. The horizontal rule clears, judges and notes in one call. A row of -1 means no
// finding, so the table rows handed in must not be negative.
zxAllowanceCheck::zxAllowanceCheck(const vqCCfgAccessor& cfg, const zxRuleMessages& messages, eRepeat repeat)
    : mCfg(cfg), mMessages(messages), mFinding(messages, kmAlTooSmall), meRepeat(repeat) {
    mMessages.remove(kmAllowNegAls);
    mCfg.setAllowanceErrorMark(false);
    mCfg.setAllowanceWarningMark(false);
    mbNegativeAllowed = mCfg.getAllowNegativeAllowance() != 0;
    if (!mbNegativeAllowed) return;
    mnLevel = 4;
    mnSeverity = 2;
}

void zxAllowanceCheck::judge(const zxAllowanceRows& rows) const {
    judge(rows, mCfg.getAllowance());
}

void zxAllowanceCheck::judge(const zxAllowanceRows& rows, double allowance) const {
    const int row = findingRow(rows, allowance);
    if (row < 0) return;
    if (meRepeat == eRepeatTestsAnswer)
        mFinding.raiseTestingRepeat(mnLevel, mnSeverity, mMessages.text(row));
    else
        mFinding.raise(mnLevel, mnSeverity, mMessages.text(row));
    // A refused question throws out of the raise above, so the note and the marks are set only for
    // an edit that goes on.
    if (mbNegativeAllowed) {
        mMessages.note(kmAllowNegAls, 6, 0, kcAllowNegAlsText);
        mCfg.setAllowanceWarningMark(true);
        return;
    }
    mCfg.setAllowanceErrorMark(true);
}

// The row of the finding, or -1 when there is none or a value it needs cannot be read.
int zxAllowanceCheck::findingRow(const zxAllowanceRows& rows, double allowance) const {
    // The negated test lets a NaN, like zero, count as no finding.
    if (!(allowance < 0)) return -1;
    short type = 0;
    if (!propGet(mCfg.mpProp, kpType, type)) return -1;
    double limit = 0;
    switch (type) {
    case 2:
        return rows.nEndMill;
    case 1:
        if (!propGet(mCfg.mpProp, zxToolDiameterAddress().text(), limit)) return -1;
        // Exactly half the diameter still passes: with diameter 10, -5 gives no finding and -5.1
        // gives one.
        return std::fabs(allowance) > limit / 2 ? rows.nBallMill : -1;
    case 3:
        if (!propGet(mCfg.mpProp, zxToolCornerRadiusAddress().text(), limit)) return -1;
        return std::fabs(allowance) > limit ? rows.nBullNose : -1;
    default:
        return -1;
    }
}

namespace {
// The row of the horizontal finding, or -1 when there is none or a value it needs cannot be read.
int horizontalFindingRow(const vqCCfgAccessor& cfg, const zxHorizontalAllowanceRows& rows, double offset) {
    if (!(offset < 0)) return -1;
    short type = 0;
    if (!propGet(cfg.mpProp, kpType, type)) return -1;
    double diameter = 0;
    double cornerRadius = 0;
    switch (type) {
    case 1:
        return rows.nBallMill;
    case 2:
        if (!propGet(cfg.mpProp, zxToolDiameterAddress().text(), diameter)) return -1;
        return std::fabs(offset) > diameter / 2 ? rows.nEndMill : -1;
    case 3:
        if (!propGet(cfg.mpProp, zxToolCornerRadiusAddress().text(), cornerRadius)) return -1;
        if (!propGet(cfg.mpProp, zxToolDiameterAddress().text(), diameter)) return -1;
        // With diameter 10 and corner radius 2 the limit is 3, so -3 passes and -3.5 is a finding.
        return std::fabs(offset) > diameter / 2 - cornerRadius ? rows.nBullNose : -1;
    default:
        return -1;
    }
}
} // namespace

void zxHorizontalAllowanceRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                               const zxHorizontalAllowanceRows& rows) {
    messages.remove(kmHorAlTooSmall);
    // Cleared before judging, so an offset that has become valid loses its old mark although the
    // rule then returns early.
    cfg.setHorizontalOffsetErrorMark(false);
    const int row = horizontalFindingRow(cfg, rows, cfg.getHorizontalOffset());
    if (row < 0) return;
    messages.note(kmHorAlTooSmall, 6, 3, messages.text(row));
    cfg.setHorizontalOffsetErrorMark(true);
}
