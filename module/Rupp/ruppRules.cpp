// The Rupp cycle's change rules: its message table, its message map and its handlers.
#include "ruppRules.h"

#include "RuppCfg.h"
#include "ruppDef.h"
#include "vqCValRestrict.h"
#include "zxHandlerHelp.h"
#include "zxMessageRows.h"
#include "zxMessageTable.h"
#include "zxParamNames.h"

namespace {

// The rows of Rupp's message table, by index.
enum eRuppRow {
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowBallMillHorizontal,
    eRowEndMillHorizontal,
    eRowBullNoseHorizontal,
    eRowRetractDistance,
    eRowBoundModeFixed,
    eRowBoundModePast,
    eRowStepoverRestricted,
    eRowCleanBoundary,
    eRowMacrosDisabled,
    eRowInsideOutsideMacros,
    eRowPlungepointDisabled,
    eRowPlungeRadius,
    eRowThickShaft,
};

// The default texts are kept exactly as users have always seen them, misspellings included.
constexpr zxMessageRow kRuppMessageRows[] = {
    ZX_MSG_ALLOWANCE_ROWS,
    ZX_MSG_HORIZONTAL_ALLOWANCE_ROWS,
    {"RetMdeDstWarn", "", "Retractmode is clearance distance->\nNo collisiondetection possible"},
    {"BndMdeF", "Value", "Planarmode is outside-in ->\nBoundarymode fixed to [Value]"},
    {"BndMdePast", "", "Past"},
    {"HorStpRes", "", "Planarmode is outside-in ->\nStepover restricted from '0' to '0.5'"},
    {"FpCleanBnd", "",
     "Finishpass is clean Boundary ->\nApproachmacro fixed to Ramp\nRetractmacro fixed to Tangential "
     "with Length '0'"},
    {"MacDis", "", "X / Y - Strategy without finishpass ->\nApproach- and Retractmacro disabled"},
    {"IOMacDis", "", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
    {"PlunDis", "", "Planarmode is outside-in ->\nPlungepoint disabled"},
    ZX_MSG_PLUNGE_RADIUS_ROW,
    ZX_MSG_THICK_SHAFT_ROW,
};

constexpr zxMessageTable kRuppMessages(kRuppMessageRows);

constexpr zxAllowanceRows kRuppAllowanceRows{eRowEndMillAllowance, eRowBallMillAllowance,
                                             eRowBullNoseAllowance};
constexpr zxHorizontalAllowanceRows kRuppHorizontalRows{eRowBallMillHorizontal, eRowEndMillHorizontal,
                                                        eRowBullNoseHorizontal};

// Job messages only Rupp posts; the catalogue row "FpCleanBnd" shares its job message's key.
constexpr char kmPlunDis[] = "plunDis";
constexpr char kmFpCleanBnd[] = "FpCleanBnd";

void enableTrochoid(const zxRuppAccessor& cfg, bool on) {
    cfg.setTrochoideMaxRadiusEnabled(on);
    cfg.setTrochoideMinRadiusEnabled(on);
    cfg.setTrochoideMaxStepEnabled(on);
    cfg.setTrochoideMinStepEnabled(on);
    cfg.setTrochoideRadiusFactorEnabled(on);
    cfg.setTrochoideStepFactorEnabled(on);
}

} // namespace

namespace zxRupp {
ZX_CYCLE_MESSAGE_ACCESSORS(kRuppMessages)
ZX_CYCLE_MESSAGE_WITH_VALUE(kRuppMessages)
} // namespace zxRupp

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCRuppDefImp, vqCCycleJobDefImp)
    ZX_TOOL_TYPE_ENTRIES(onTypeChanged, onToolChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BEARBEITRICHT, onMachiningDirectionChanged)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpHorizontalOffset, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_TMODE, onMacroTmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BOUND_MODE, onBoundModeChanged)
    ZX_PLUNGE_RADIUS_ENTRIES(onPlungeRadiusChanged)
    VQPROP_ENTRY(zxOnChanged, kpStockmode, onStockmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kpBigStepOutIn, onStockmodeChanged)
    VQPROP_ENTRY(zxOnAdded, kpBigStepOutIn, onStockmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_STEP_MODE, onStepModeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_FINISH_PASS, onFinishPassChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpAllowTrochoide, onAllowTrochoideChanged)
    VQPROP_ENTRY(zxOnChanged, kpFullcutStrategy, onFullcutStrategyChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

void vqCRuppDefImp::onTypeChanged(const char*) {
    zxTypeRule(cfg);
}

// A restore that links the stored tool again keeps the stored type: copying the tool's over it would
// change the job the user saved.
void vqCRuppDefImp::onToolChanged(const char*) {
    if (mnLoadingMode != kRestoring && zxCopyToolType(cfg)) onTypeChanged(kpType);
}

// The X / Y strategies may run a finish pass and turn the planar parameters off; the planar strategy
// the other way round, and only it may cut full width trochoidally.
void vqCRuppDefImp::onMachiningDirectionChanged(const char*) {
    if (zxIsXYStrategy(cfg)) {
        cfg.setClimbEnabled(cfg.getFinishPass() != 0);
        cfg.setFinishPassEnabled(true);
        ruppCfg().setClearAngleEnabled(true);
        zxEnablePlanarGroup(cfg, false);
        leaveTrochoidalFullCut();
    } else {
        cfg.setClimbEnabled(true);
        ruppCfg().setClearAngleEnabled(false);
        cfg.setFinishPassEnabled(false);
        zxEnablePlanarGroup(cfg, true);
        if (ruppCfg().getAllowTrochoide() != 0) {
            zxRestrictShorts(cfg, kpFullcutStrategy, {0, 1, 2});
        } else {
            leaveTrochoidalFullCut();
        }
    }
    onStockmodeChanged(kpStockmode);
    onFinishPassChanged(kp_FINISH_PASS);
}

// The trochoidal full cut (2) is admitted only where the strategy allows it; leaving it lowers the
// value to 1 before the narrower list is attached, so the list never refuses the current value.
void vqCRuppDefImp::leaveTrochoidalFullCut() {
    if (ruppCfg().getFullcutStrategy() == 2) {
        ruppCfg().setFullcutStrategy(1);
        onFullcutStrategyChanged(kpFullcutStrategy);
    }
    zxRestrictShorts(cfg, kpFullcutStrategy, {0, 1});
}

void vqCRuppDefImp::onAllowanceChanged(const char*) {
    const zxRuleMessages messages(*this, kRuppMessages);
    const zxAllowanceCheck check(cfg, messages);
    check.judge(kRuppAllowanceRows);
    zxHorizontalAllowanceRule(cfg, messages, kRuppHorizontalRows);
}

void vqCRuppDefImp::onUseAddFeedsChanged(const char*) {}

void vqCRuppDefImp::onMacroTmodeChanged(const char*) {
    zxMacroTmodeRule(cfg);
    onPlungeRadiusChanged(kp_MACRO_TRAD);
}

void vqCRuppDefImp::onBoundModeChanged(const char*) {
    cfg.setBoundaryOffsetEnabled(cfg.getBoundMode() == 0);
}

void vqCRuppDefImp::onPlungeRadiusChanged(const char*) {
    zxPlungeRadiusRule(zxRuleMessages(*this, kRuppMessages));
}

// Every run starts from the free state and builds the mode's limits anew: the outside-in mode asks
// again each time, also when its boundary mode is already in place. What ran before a refused
// question stays as it is.
void vqCRuppDefImp::onStockmodeChanged(const char*) {
    const zxRuleMessages messages(*this, kRuppMessages);
    messages.remove(kmBndModeFix);
    cfg.setBoundModeFixed(false);
    zxRestrict(cfg, kpStepfactor, zxRupp::stepfactorRange);
    messages.remove(kmStepfac);
    messages.remove(kmPlunDis);
    cfg.setPlungepointEnabled(true);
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
    onBoundModeChanged(kp_BOUND_MODE);
    cfg.setBoundModeFixed(true);
    messages.note(kmPlunDis, 4, 0, messages.text(eRowPlungepointDisabled));
    cfg.setPlungepointEnabled(false);
    zxOutsideInStepoverRule(
        cfg, messages, {eRowStepoverRestricted, zxRupp::stepfactorRange, zxRupp::stepfactorOutsideInRange});
}

void vqCRuppDefImp::onStepModeChanged(const char*) {
    const bool planes = cfg.getStepMode() == 3;
    cfg.setPlanesOnlyEnabled(planes);
    ruppCfg().setPlaneFactorEnabled(planes);
}

// The clean-boundary finish pass fixes the macros it needs; without a finish pass the X / Y
// strategies have no macros at all.
void vqCRuppDefImp::onFinishPassChanged(const char*) {
    const zxRuleMessages messages(*this, kRuppMessages);
    const bool off = zxIsFinishPassOff(cfg);
    cfg.setClimbEnabled(!off);
    if (cfg.isFinishPassEnabled() && cfg.getFinishPass() == 3) {
        messages.ask(kmFpCleanBnd, 4, 0, messages.text(eRowCleanBoundary));
        cfg.setMacroStart(8);
        ruppCfg().setMacroStartFixed(true);
        ruppCfg().setMacroEnd(3);
        ruppCfg().setMacroEndFixed(true);
        ruppCfg().setMacroErad(0.0);
        ruppCfg().setMacroEradFixed(true);
    } else {
        messages.remove(kmFpCleanBnd);
        ruppCfg().setMacroStartFixed(false);
        ruppCfg().setMacroEndFixed(false);
        ruppCfg().setMacroEradFixed(false);
    }
    if (off) {
        if (cfg.isMacroStartEnabled()) messages.ask(kmMacDisabled, 5, 0, messages.text(eRowMacrosDisabled));
        zxEnableMacros(cfg, false);
        return;
    }
    messages.remove(kmMacDisabled);
    if (!zxIsPlanarInsideOut(cfg)) zxEnableMacros(cfg, true);
}

void vqCRuppDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(cfg, zxRuleMessages(*this, kRuppMessages));
}

void vqCRuppDefImp::onAllowTrochoideChanged(const char*) {
    onMachiningDirectionChanged(kp_BEARBEITRICHT);
}

void vqCRuppDefImp::onFullcutStrategyChanged(const char*) {
    const short strategy = ruppCfg().getFullcutStrategy();
    enableTrochoid(ruppCfg(), strategy == 2);
    cfg.setGenerateArcsEnabled(strategy != 1 && strategy != 2);
}
