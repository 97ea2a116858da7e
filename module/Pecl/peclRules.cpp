// The Pecl cycle's change rules: its message table, its message map and its handlers.
#include "PeclCfg.h"
#include "peclDef.h"
#include "vqCPropAddress.h"
#include "zxHandlerHelp.h"
#include "zxMessageRows.h"
#include "zxMessageTable.h"
#include "zxParamNames.h"

namespace {

// The rows of Pecl's message table, by index.
enum ePeclRow {
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowEndMillSlope,
    eRowBallMillSlope,
    eRowBullNoseSlope,
    eRowRefToolTooLarge,
    eRowRefToolTooSmall,
    eRowThickShaft,
};

// The default texts are kept exactly as users have always seen them.
constexpr zxMessageRow kPeclMessageRows[] = {
    ZX_MSG_ALLOWANCE_ROWS,
    {"TEndSlMdeF", "", "Tooltype is Endmill and allowance is <= '0'->\nslopemode fixed to off"},
    {"TBallSlMdeF", "", "Tooltype is Ballmill and allowance+toolradius <= '0'->\nslopemode fixed to off"},
    {"TBullSlMdeF", "",
     "Tooltype is Bullnose endmill and allowance+cornerradius <= '0'->\nslopemode fixed to off"},
    {"RTDiaWarn", "", "Referencetooldiameter bigger than 20% of tooldiameter"},
    {"RTDiaErr", "", "Referencetooldiameter smaller than tooldiameter"},
    ZX_MSG_THICK_SHAFT_ROW,
};

constexpr zxMessageTable kPeclMessages(kPeclMessageRows);

constexpr char kmSlopeFixed[] = "SlopeFixed";
constexpr char kmRefTd[] = "RefTd";

// The reference tool may be up to a fifth larger than the job's own tool, never smaller.
constexpr double kRefToolMaxRatio = 1.2;

// With the holder check 2 the mode 4 is not offered.
constexpr zxHoldercheckModes kPeclHoldercheckModes{{{0, 2, 3}, 3}, {{0, 2, 3, 4}, 4}, false};

// What the allowance rule tests: the lowest point of the tool's tip with the allowance, and the rows
// of its two messages; found is false when the tool type or a measure it needs cannot be read.
struct zxTipTest {
    bool found = false;
    double value = 0.0;
    int allowanceRow = -1;
    int slopeRow = -1;
};

zxTipTest tipTest(const vqCCfgAccessor& cfg) {
    zxTipTest test;
    short type = 0;
    if (!propGet(cfg.mpProp, kpType, type)) return test;
    const double allowance = cfg.getAllowance();
    double size = 0.0;
    switch (type) {
    case 2:
        test = {true, allowance, eRowEndMillAllowance, eRowEndMillSlope};
        break;
    case 1:
        if (propGet(cfg.mpProp, zxToolDiameterAddress().text(), size))
            test = {true, allowance + size / 2, eRowBallMillAllowance, eRowBallMillSlope};
        break;
    case 3:
        if (propGet(cfg.mpProp, zxToolCornerRadiusAddress().text(), size))
            test = {true, allowance + size, eRowBullNoseAllowance, eRowBullNoseSlope};
        break;
    default:
        break;
    }
    return test;
}

} // namespace

namespace zxPecl {
ZX_CYCLE_MESSAGE_ACCESSORS(kPeclMessages)
} // namespace zxPecl

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCPeclDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BOUND_MODE, onBoundModeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_SLOPE_MODE, onSlopeModeChanged)
    VQPROP_ENTRY(zxOnAdded, kpTool, onToolChanged)
    VQPROP_ENTRY(zxOnChanged, kpTool, onToolChanged)
    VQPROP_ENTRY(zxOnChanged, zxToolDiameterAddress().text(), onToolChanged)
    VQPROP_ENTRY(zxOnChanged, kpReftoolDiameter, checkReftoolDiameter)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

// The allowance against the tool's tip: below it the allowance is reported (a question the user may
// refuse), at or below it the slope mode is fixed off (another such question). Every run starts from
// the free state, so an acceptable allowance frees the slope mode again; what ran before a refused
// question stays as it is.
void vqCPeclDefImp::onAllowanceChanged(const char*) {
    const zxPeclAccessor p = peclCfg();
    const zxRuleMessages messages(*this, kPeclMessages);
    const bool shown = messages.has(kmAlTooSmall);
    messages.remove(kmAlTooSmall);
    messages.remove(kmAllowNegAls);
    p.setAllowanceErrorMark(false);
    p.setAllowanceWarningMark(false);
    const bool negativeAllowed = p.getAllowNegativeAllowance() != 0;
    const int level = negativeAllowed ? 4 : 2;
    const int severity = negativeAllowed ? 2 : 3;
    const bool slopeWasOff = p.getSlopeMode() == 0;
    p.setSlopeModeFixed(false);
    messages.remove(kmSlopeFixed);

    const zxTipTest test = tipTest(p);
    bool reported = false;
    if (test.found && test.value < 0) {
        messages.postTested(kmAlTooSmall, shown ? zxLevelShownBefore : level, severity,
                            messages.text(test.allowanceRow), shown ? zxMsgNote : zxMsgQuestion);
        reported = true;
    }
    if (test.found && test.value <= 0) {
        messages.postTested(kmSlopeFixed, slopeWasOff ? zxLevelShownBefore : 5, 0,
                            messages.text(test.slopeRow), slopeWasOff ? zxMsgNote : zxMsgQuestion);
        p.setSlopeMode(0);
        p.setSlopeModeFixed(true);
        onSlopeModeChanged(kp_SLOPE_MODE);
    }
    if (!reported) return;
    if (negativeAllowed) {
        messages.note(kmAllowNegAls, 6, 0, kcAllowNegAlsText);
        p.setAllowanceWarningMark(true);
    } else {
        p.setAllowanceErrorMark(true);
    }
}

void vqCPeclDefImp::onUseAddFeedsChanged(const char*) {}

void vqCPeclDefImp::onBoundModeChanged(const char*) {
    cfg.setBoundaryOffsetEnabled(cfg.getBoundMode() == 0);
}

void vqCPeclDefImp::onSlopeModeChanged(const char*) {
    cfg.setSlopeAngleEnabled(cfg.getSlopeMode() != 0);
}

// A new tool never leaves the reference tool smaller than itself; the user may lower it afterwards,
// which the check then marks. A restore that links the stored tool again keeps the stored reference:
// raising it there would change the job the user saved.
void vqCPeclDefImp::onToolChanged(const char*) {
    double diameter = 0.0;
    if (mnLoadingMode != kRestoring && propGet(cfg.mpProp, zxToolDiameterAddress().text(), diameter) &&
        cfg.getReftoolDiameter() < diameter)
        cfg.setReftoolDiameter(diameter);
    checkReftoolDiameter(kpReftoolDiameter);
}

// The reference tool against the job's tool: a warning above a fifth larger, an error when smaller.
// A value that is not a number passes neither test, and both marks go.
void vqCPeclDefImp::checkReftoolDiameter(const char*) {
    const zxPeclAccessor p = peclCfg();
    const zxRuleMessages messages(*this, kPeclMessages);
    messages.remove(kmRefTd);
    const vqCPropAddress toolDiameter(kpTool, kpDiameter, nullptr);
    double diameter = 0.0;
    if (!propGet(p.mpProp, toolDiameter.text(), diameter)) {
        p.setReftoolDiameterWarningMark(false);
        p.setReftoolDiameterErrorMark(false);
        return;
    }
    const double reference = p.getReftoolDiameter();
    if (diameter * kRefToolMaxRatio < reference) {
        p.setReftoolDiameterWarningMark(true);
        p.setReftoolDiameterErrorMark(false);
        messages.note(kmRefTd, 0, 2, messages.text(eRowRefToolTooLarge));
    } else if (diameter > reference) {
        p.setReftoolDiameterErrorMark(true);
        p.setReftoolDiameterWarningMark(false);
        messages.note(kmRefTd, 0, 4, messages.text(eRowRefToolTooSmall));
    } else {
        p.setReftoolDiameterWarningMark(false);
        p.setReftoolDiameterErrorMark(false);
    }
}

void vqCPeclDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(cfg, zxRuleMessages(*this, kPeclMessages), kPeclHoldercheckModes);
}
