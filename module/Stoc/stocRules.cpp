// The Stoc cycle's change rules: its message table, its message map, its handlers and the note every
// consistency check leaves.
#include "StocCfg.h"
#include "stocDef.h"
#include "vqCValRestrict.h"
#include "zxHandlerHelp.h"
#include "zxMessageRows.h"
#include "zxMessageTable.h"
#include "zxParamNames.h"

namespace {

// The rows of Stoc's message table, by index.
enum eStocRow {
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowStockFileMissing,
    eRowBoundModeFixed,
    eRowBoundModePast,
    eRowStepoverRestricted,
    eRowMacrosDisabled,
    eRowInsideOutsideMacros,
    eRowPlungeRadius,
    eRowThickShaft,
};

// The default texts are kept exactly as users have always seen them, misspellings included.
constexpr zxMessageRow kStocMessageRows[] = {
    ZX_MSG_ALLOWANCE_ROWS,
    {"StockNEx", "File", "Stockfile \"[File]\" not existing"},
    {"BndMdeF", "Value", "Planarmode is outside-in ->\nBoundarymode fixed to [Value]"},
    {"BndMdePast", "", "Past"},
    {"HorStpRes", "", "Planarmode is outside-in ->\nStepover restricted from '0' to '0.5'"},
    {"MacDis", "", "X / Y - Strategy without finishpass ->\nApproach- and Retractmacro disabled"},
    {"IOMacDis", "", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
    ZX_MSG_PLUNGE_RADIUS_ROW,
    ZX_MSG_THICK_SHAFT_ROW,
};

constexpr zxMessageTable kStocMessages(kStocMessageRows);

constexpr zxAllowanceRows kStocAllowanceRows{eRowEndMillAllowance, eRowBallMillAllowance,
                                             eRowBullNoseAllowance};

// The note of every consistency check: this is the older job definition.
constexpr char kcOlderJobText[] =
    "V8 job definition!\n in order to use full actual functionality, please exchange job with the actual job "
    "definition";

} // namespace

namespace zxStoc {
ZX_CYCLE_MESSAGE_ACCESSORS(kStocMessages)
ZX_CYCLE_MESSAGE_WITH_VALUE(kStocMessages)
} // namespace zxStoc

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCStocDefImp, vqCCycleJobDefImp)
    ZX_TOOL_TYPE_ENTRIES(onTypeChanged, onToolChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BEARBEITRICHT, onMachiningDirectionChanged)
    VQPROP_ENTRY(zxOnChanged, kpStockmode, onStockmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kpBigStepOutIn, onStockmodeChanged)
    VQPROP_ENTRY(zxOnAdded, kpBigStepOutIn, onStockmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_FILLET_CORNERS, onFilletCornersChanged)
    VQPROP_ENTRY(zxOnChanged, kp_FINISH_PASS, onFinishPassChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_TMODE, onMacroTmodeChanged)
    ZX_PLUNGE_RADIUS_ENTRIES(onPlungeRadiusChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BOUND_MODE, onBoundModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseMinG0Dist, onUseMinG0DistChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

void vqCStocDefImp::onTypeChanged(const char*) {
    zxTypeRule(cfg);
}

// A restore that links the stored tool again keeps the stored type: copying the tool's over it would
// change the job the user saved.
void vqCStocDefImp::onToolChanged(const char*) {
    if (mnLoadingMode != kRestoring && zxCopyToolType(cfg)) onTypeChanged(kpType);
}

// The X / Y strategies may run a finish pass and turn the planar parameters off; the planar strategy
// the other way round. A question refused on the way refuses the change of direction.
void vqCStocDefImp::onMachiningDirectionChanged(const char*) {
    if (zxIsXYStrategy(cfg)) {
        cfg.setFinishPassEnabled(true);
        onFinishPassChanged(kp_FINISH_PASS);
        zxEnablePlanarGroup(cfg, false);
    } else {
        cfg.setFinishPassEnabled(false);
        cfg.setClimbEnabled(true);
        zxEnablePlanarGroup(cfg, true);
        zxEnableMacros(cfg, true);
        zxRuleMessages(*this, kStocMessages).remove(kmMacDisabled);
    }
    onStockmodeChanged(kpStockmode);
}

// Every run starts from the free state and builds the mode's limits anew: the outside-in mode asks
// again each time, also when its boundary mode is already in place. What ran before a refused
// question stays as it is.
void vqCStocDefImp::onStockmodeChanged(const char*) {
    const zxRuleMessages messages(*this, kStocMessages);
    messages.remove(kmBndModeFix);
    cfg.setBoundModeFixed(false);
    zxRestrict(cfg, kpStepfactor, zxStoc::stepfactorRange);
    messages.remove(kmStepfac);
    if (!zxIsFinishPassOff(cfg)) zxEnableMacrosAndFeeds(cfg, true);
    messages.remove(kmNoAppRetMacs);
    if (zxIsPlanarInsideOut(cfg)) {
        zxEnableMacrosAndFeeds(cfg, false);
        messages.note(kmNoAppRetMacs, 5, 0, messages.text(eRowInsideOutsideMacros));
    }
    if (!zxIsPlanarOutsideIn(cfg)) return;

    messages.ask(kmBndModeFix, 4, 0,
                 messages.textWithValue(eRowBoundModeFixed, messages.text(eRowBoundModePast)));
    cfg.setBoundMode(3);
    cfg.setBoundModeFixed(true);
    zxOutsideInStepoverRule(
        cfg, messages, {eRowStepoverRestricted, zxStoc::stepfactorRange, zxStoc::stepfactorOutsideInRange});
}

void vqCStocDefImp::onFilletCornersChanged(const char*) {}

// Without a finish pass the X / Y strategies have no macros; switching them off asks first, unless
// they are off already.
void vqCStocDefImp::onFinishPassChanged(const char*) {
    const zxRuleMessages messages(*this, kStocMessages);
    if (cfg.getFinishPass() == 1) {
        cfg.setClimbEnabled(true);
        messages.remove(kmMacDisabled);
        zxEnableMacros(cfg, true);
        return;
    }
    if (cfg.isMacroStartEnabled()) messages.ask(kmMacDisabled, 5, 0, messages.text(eRowMacrosDisabled));
    zxEnableMacros(cfg, false);
    cfg.setClimbEnabled(false);
}

void vqCStocDefImp::onMacroTmodeChanged(const char*) {
    zxMacroTmodeRule(cfg);
    onPlungeRadiusChanged(kp_MACRO_TRAD);
}

void vqCStocDefImp::onPlungeRadiusChanged(const char*) {
    zxPlungeRadiusRule(zxRuleMessages(*this, kStocMessages));
}

void vqCStocDefImp::onBoundModeChanged(const char*) {
    cfg.setBoundaryOffsetEnabled(cfg.getBoundMode() == 0);
}

void vqCStocDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(cfg, zxRuleMessages(*this, kStocMessages));
}

void vqCStocDefImp::onAllowanceChanged(const char*) {
    const zxRuleMessages messages(*this, kStocMessages);
    const zxAllowanceCheck check(cfg, messages);
    check.judge(kStocAllowanceRows);
}

void vqCStocDefImp::onUseMinG0DistChanged(const char*) {
    cfg.setSafetyMaxDistEnabled(cfg.getUseMinG0Dist() != 0);
}

void vqCStocDefImp::onUseAddFeedsChanged(const char*) {}

// Every check, whatever else it finds, reminds the user that this is the older job definition; the
// stock-mode rule removes the note with every "Stepfac" it clears.
void vqCStocDefImp::checkAfterControls() {
    zxRuleMessages(*this, kStocMessages).note(kmStepfac, 6, 2, kcOlderJobText);
}
