// The shared parts of the cycles' change handlers.
#include "zxHandlerHelp.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

// Gives the change handlers of the cycles their shared steps: posting and removing job messages,
// restricting values, and enabling parameters that depend on others. Messages go through one post
// call, which either notes or asks, and a refused question leaves the handler by an exception. The
// rules with findings clear their earlier message and mark first, then read the parameters and
// post again, so a repaired value leaves nothing behind. Values are read and written through the
// accessor, or through its property set where a failed read has to be told apart.
bool zxRuleMessages::has(const char* key) const {
    return mJob.hasObjMessage(key);
}

void zxRuleMessages::remove(const char* key) const {
    mJob.removeObjMessage(key);
}

vqIfPtr<vqIZentroxApp1> zxRuleMessages::application() const {
    vqIfPtr<vqIZentroxApp1> application;
    mJob.getApplication(application.out());
    return application;
}

// The local holder keeps the application alive until the table has built the text. The result is a
// temporary string: it lasts through the call it is passed to, so a pointer into it must not be
// kept.
vqCString zxRuleMessages::text(int row) const {
    const vqIfPtr<vqIZentroxApp1> app = application();
    return mTable.text(app.typed(), row);
}

vqCString zxRuleMessages::textWithValue(int row, const vqCString& value) const {
    const vqIfPtr<vqIZentroxApp1> app = application();
    return mTable.textWithValue(app.typed(), row, value);
}

int zxRuleMessages::post(const char* key, int level, int severity, const char* text, int flags) const {
    return mJob.objMessage(key, level, severity, text, flags);
}

void zxRuleMessages::note(const char* key, int level, int severity, const char* text) const {
    post(key, level, severity, text, zxMsgNote);
}

// The user's answer comes back from post, and a refusing one throws. Code after an ask therefore
// runs only when the edit was accepted.
void zxRuleMessages::ask(const char* key, int level, int severity, const char* text) const {
    zxRefuseOn(post(key, level, severity, text, zxMsgQuestion));
}

// The listing is read in the initialiser, before the body removes the message; the other way round
// every finding would look new and ask again.
zxFinding::zxFinding(const zxRuleMessages& messages, const char* key)
    : mMessages(messages), mpszKey(key), mbWasListed(messages.has(key)) {
    mMessages.remove(key);
}

void zxFinding::raise(int level, int severity, const char* text) const {
    // A finding that was listed before is repeated as a note at its own level, so the user is not
    // asked the same question at each further change. The given level counts only for the first
    // question.
    if (mbWasListed) {
        mMessages.note(mpszKey, zxLevelShownBefore, severity, text);
        return;
    }
    mMessages.ask(mpszKey, level, severity, text);
}

// The list is built from the first nCount entries, so nCount must not exceed the size of the
// array. Without a property set the accessor's failure path is taken and nothing is restricted.
void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, const zxShortList& values) {
    if (!cfg.mpProp) return cfg.accessFailed();
    vqCValConcrete<short> list{};
    for (int i = 0; i < values.nCount; ++i)
        list.add(values.anValues[i]);
    cfg.mpProp->setRestrictions(name, list);
}

void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, std::initializer_list<short> values) {
    if (!cfg.mpProp) return cfg.accessFailed();
    cfg.mpProp->setRestrictions(name, vqCValConcrete<short>(values));
}

void zxRestrict(const vqCCfgAccessor& cfg, const char* name, const vqCValResBase& restriction) {
    if (!cfg.mpProp) return cfg.accessFailed();
    cfg.mpProp->setRestrictions(name, restriction);
}

// The address is built on the first call and lives until the program ends, so callers may keep the
// reference. The same holds for the two addresses below.
const vqCPropAddress& zxToolTypeAddress() {
    static const vqCPropAddress address(kpTool, kpType, nullptr);
    return address;
}

const vqCPropAddress& zxToolDiameterAddress() {
    static const vqCPropAddress address(kpTool, kpDiameter, nullptr);
    return address;
}

const vqCPropAddress& zxToolCornerRadiusAddress() {
    static const vqCPropAddress address(kpTool, kpCornerRadius, nullptr);
    return address;
}

// Only tool type 3, the bull-nose end mill, enables the parameter; every other type disables it.
void zxTypeRule(const vqCCfgAccessor& cfg) {
    cfg.setConsiderTooltypeEnabled(cfg.getToolType() == 3);
}

// Copies the type of the referenced tool into the job's own "Type". False means that there is no
// tool and "Type" was left alone; true does not tell whether the tool's type could be read.
bool zxCopyToolType(const vqCCfgAccessor& cfg) {
    vqCPrPropertySet* tool = nullptr;
    if (!propGet(cfg.mpProp, kpTool, tool) || !tool) return false;
    // Starts from the accessor's tool type as the fallback for a tool whose own "Type" does not
    // read.
    int type = cfg.getToolType();
    propGet(tool, kpType, type);
    propSet(cfg.mpProp, kpType, type);
    return true;
}

void zxMacroTmodeRule(const vqCCfgAccessor& cfg) {
    switch (cfg.getMacroTmode()) {
    case 1:
        cfg.setMacroTswinEnabled(false);
        cfg.setMacroTradEnabled(false);
        break;
    case 2:
        cfg.setMacroTswinEnabled(true);
        cfg.setMacroTradEnabled(true);
        break;
    case 3:
        cfg.setMacroTswinEnabled(true);
        cfg.setMacroTradEnabled(false);
        break;
    // Any other mode leaves both parameters enabled or disabled as they were.
    default:
        break;
    }
}

// Only takes the message back; no radius is judged here.
void zxPlungeRadiusRule(const zxRuleMessages& messages) {
    messages.remove(kmPlungeRadiusWrong);
}

void zxEnableMacros(const vqCCfgAccessor& cfg, bool on) {
    cfg.setMacroStartEnabled(on);
    cfg.setMacroSradEnabled(on);
    cfg.setMacroEndEnabled(on);
    cfg.setMacroEradEnabled(on);
}

void zxEnableMacrosAndFeeds(const vqCCfgAccessor& cfg, bool on) {
    zxEnableMacros(cfg, on);
    cfg.setMacAppFeedEnabled(on);
    cfg.setMacRetFeedEnabled(on);
}

namespace {
void disableHolderCheck(const vqCCfgAccessor& cfg) {
    cfg.setHoldercheckModeEnabled(false);
    cfg.setHCClearanceFactorEnabled(false);
    cfg.setHolderClearanceEnabled(false);
    cfg.setHeadClearanceEnabled(false);
}
} // namespace

void zxHoldercheckRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                       const zxHoldercheckModes& modes) {
    messages.remove(kmNoCalclen);
    const short check = cfg.getHoldercheck();
    // Some cycles count a disabled holder check as off whatever its value: with the flag set, a
    // disabled check of 2 switches the four dependent parameters off, without it the check is
    // handled as 2.
    if (check == 0 || (modes.bDisabledIsOff && !cfg.isHoldercheckEnabled())) return disableHolderCheck(cfg);
    cfg.setHoldercheckModeEnabled(true);
    if (check == 2) {
        // Mode 4 is replaced by 0 before the narrow list is applied, so the job does not keep it
        // under a check of 2.
        if (cfg.getHoldercheckMode() == 4) cfg.setHoldercheckMode(0);
        zxRestrictShorts(cfg, kpHoldercheckMode, modes.narrow);
    } else {
        zxRestrictShorts(cfg, kpHoldercheckMode, modes.wide);
    }
    cfg.setHCClearanceFactorEnabled(true);
    // The two clearances belong to check 1 alone; with 2 only the clearance factor stays enabled.
    cfg.setHolderClearanceEnabled(check == 1);
    cfg.setHeadClearanceEnabled(check == 1);
}

// The finding member records and removes its message before this body runs. The references to the
// accessor and the messages are kept, so both must outlive the check.
zxAllowanceCheck::zxAllowanceCheck(const vqCCfgAccessor& cfg, const zxRuleMessages& messages)
    : mCfg(cfg), mMessages(messages), mFinding(messages, kmAlTooSmall) {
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
    // May throw on a refusal, which skips the note and the marks below.
    mFinding.raise(mnLevel, mnSeverity, mMessages.text(row));
    if (mbNegativeAllowed) {
        mMessages.note(kmAllowNegAls, 6, 0, kcAllowNegAlsText);
        mCfg.setAllowanceWarningMark(true);
        return;
    }
    mCfg.setAllowanceErrorMark(true);
}

// The row of the finding, or -1 when there is none or a value it needs cannot be read.
int zxAllowanceCheck::findingRow(const zxAllowanceRows& rows, double allowance) const {
    if (!(allowance < 0)) return -1;
    short type = 0;
    if (!propGet(mCfg.mpProp, kpType, type)) return -1;
    double limit = 0;
    switch (type) {
    case 2:
        return rows.nEndMill;
    case 1:
        if (!propGet(mCfg.mpProp, zxToolDiameterAddress().text(), limit)) return -1;
        return std::fabs(allowance) > limit / 2 ? rows.nBallMill : -1;
    case 3:
        if (!propGet(mCfg.mpProp, zxToolCornerRadiusAddress().text(), limit)) return -1;
        // The bull-nose limit is the whole corner radius, not half of it: with radius 2, -2 passes
        // and -2.1 is a finding.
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
        // The limit is the flat part of the tool's radius: diameter 12 and corner radius 2 give 4,
        // so -4 passes and -4.5 is a finding.
        return std::fabs(offset) > diameter / 2 - cornerRadius ? rows.nBullNose : -1;
    default:
        return -1;
    }
}
} // namespace

void zxHorizontalAllowanceRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                               const zxHorizontalAllowanceRows& rows) {
    messages.remove(kmHorAlTooSmall);
    cfg.setHorizontalOffsetErrorMark(false);
    const int row = horizontalFindingRow(cfg, rows, cfg.getHorizontalOffset());
    if (row < 0) return;
    messages.note(kmHorAlTooSmall, 6, 3, messages.text(row));
    cfg.setHorizontalOffsetErrorMark(true);
}

// A parameter that cannot be read counts as off, so the caller falls back to the limited stepover.
bool zxBigStepOutIn(const vqCCfgAccessor& cfg) {
    short big = 0;
    return propGet(cfg.mpProp, kpBigStepOutIn, big) && big != 0;
}

void zxOutsideInStepoverRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                             const zxStepoverLimit& limit) {
    if (zxBigStepOutIn(cfg)) {
        messages.remove(kmStepfac);
        zxRestrict(cfg, kpStepfactor, limit.freeRange);
        messages.note(kmStepfac, 6, 0, kcBigStepfactorText);
        return;
    }
    // A factor of 0.7 asks and, once accepted, becomes 0.5; a factor of exactly 0.5 only gets the
    // note. A refusal throws before the factor or its range is touched.
    if (cfg.getStepfactor() > 0.5) {
        messages.ask(kmStepfac, 4, 0, messages.text(limit.nRow));
        cfg.setStepfactor(0.5);
    } else {
        messages.note(kmStepfac, 6, 0, messages.text(limit.nRow));
    }
    // Set last, when the factor is already at most 0.5.
    zxRestrict(cfg, kpStepfactor, limit.outsideInRange);
}

// The machining directions: 1 and 2 are the X / Y strategies, 3 the planar one.
bool zxIsXYStrategy(const vqCCfgAccessor& cfg) {
    const short direction = cfg.getMachiningDirection();
    return direction == 1 || direction == 2;
}

// The planar strategy from inside to outside ("Stockmode" 0) and from outside in (1 and 2).
bool zxIsPlanarInsideOut(const vqCCfgAccessor& cfg) {
    return cfg.getMachiningDirection() == 3 && cfg.getStockmode() == 0;
}

// Not the opposite of the inside-out test: a planar job with a stock mode other than 0, 1 or 2
// answers false to both.
bool zxIsPlanarOutsideIn(const vqCCfgAccessor& cfg) {
    if (cfg.getMachiningDirection() != 3) return false;
    const short stock = cfg.getStockmode();
    return stock == 1 || stock == 2;
}

// A disabled "*FINISH_PASS" (the planar strategy) switches nothing off, whatever its value.
bool zxIsFinishPassOff(const vqCCfgAccessor& cfg) {
    return cfg.isFinishPassEnabled() && cfg.getFinishPass() == 0;
}

// The parameters of the planar strategy: the stock mode and the fillets.
void zxEnablePlanarGroup(const vqCCfgAccessor& cfg, bool on) {
    cfg.setStockmodeEnabled(on);
    cfg.setFilletRadiusEnabled(on);
    cfg.setInfeedRadiusEnabled(on);
    cfg.setFilletCornersEnabled(on);
}
