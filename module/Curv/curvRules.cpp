// The Curv cycle's change rules: its message table, its message map and its handlers (the contour
// state check is in curvContours.cpp).
#include "CurvCfg.h"
#include "curvDef.h"
#include "zxMessageRows.h"

#include "vqIGenericObject.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"
#include "zxNotifyKinds.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

namespace {

// The rows of Curv's message table, by index.
enum eCurvRow {
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
};

// The default texts are kept exactly as users have always seen them, misspellings included. No rule
// posts row 9; its index stays.
constexpr zxMessageRow kCurvMessageRows[] = {
    ZX_MSG_ALLOWANCE_ROWS,
    {"NoCnts", "", "Missing contours"},
    {"NoCntsAcc", "Nr|NrAll", "[Nr] of [NrAll] contours are not accessible"},
    {"BotHTopCnt", "Nr", "Bottom higher than top for [Nr] contours"},
    {"ClBelTopCnt", "Nr", "Clearance plane belop top for [Nr] contours"},
    {"ClBelBotCnt", "Nr", "Clearance plane belop bottom for [Nr] contours"},
    {"ClBelTASCnt", "Nr", "Clearance plane below top plus safetydistance for [Nr] contours"},
    ZX_MSG_THICK_SHAFT_ROW,
};

constexpr zxMessageTable kCurvMessages(kCurvMessageRows);

// The approach macro with a ramp, and the strategy that travels as a spiral, which has no ramp.
constexpr short kMacroRamp = 8;
constexpr short kMacroAfterRamp = 2;
constexpr short kStrategySpiral = 3;
// The clip-stock milling area does not apply to this tool type.
constexpr int kToolTypeWithoutClipStock = 16;
constexpr double kPi = 3.141592653589793;

// The core library's round to a number of decimal places.
double roundTo(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

} // namespace

namespace zxCurv {
ZX_CYCLE_MESSAGE_ACCESSORS(kCurvMessages)
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, const long& nr, const long& nrAll) {
    return kCurvMessages.textWithCounts(application, row, nr, nrAll);
}
vqCString cycleMessageWithCount(vqIApplication1* application, int row, const int& nr) {
    return kCurvMessages.textWithCount(application, row, nr);
}
} // namespace zxCurv

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCCurvDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnChanged, kpToolposition, onToolpositionChanged)
    VQPROP_ENTRY(zxOnChanged, kpContour, checkContourState)
    VQPROP_ENTRY(zxOnChanged, kp_ZOFFSET, checkContourState)
    VQPROP_ENTRY(zxOnChanged, kp_STOCK_HEIGHT, checkContourState)
    VQPROP_ENTRY(zxOnChanged, kp_SICHDIST, checkContourState)
    VQPROP_ENTRY(zxOnChanged, kp_SICHEBENE, checkContourState)
    VQPROP_ENTRY(zxOnChanged, kpType, onToolTypeChanged)
    VQPROP_ENTRY(zxOnKind10, kp3DFAllowance, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp3DFAllowance, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpType, onChamferConditionChanged)
    VQPROP_ENTRY(zxOnChanged, kpToolposition, onChamferConditionChanged)
    VQPROP_ENTRY(zxOnChanged, kpTrochoidalStepover, onTrochoidalStepoverChanged)
    VQPROP_ENTRY(zxOnChanged, kpStepStrategy, onStepStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_START, onMacroStartChanged)
    VQPROP_ENTRY(zxOnChanged, kpMacApproachRampAngle, computeRampIncrement)
    VQPROP_ENTRY(zxOnChanged, kpMacApproachRampLength, computeRampIncrement)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpModelCheck, onModelCheckChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

// The side allowance applies only when the tool runs beside the contour.
void vqCCurvDefImp::onToolpositionChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    c.setAllowanceEnabled(c.getToolposition() != 0);
}

void vqCCurvDefImp::onToolTypeChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    static_cast<vqIGenericObject*>(this)->setEnabled(kpMillAreaRefClipStock,
                                                     c.getToolType() != kToolTypeWithoutClipStock);
}

// A negative "3DFAllowance" the tool cannot make is questioned: any with an end mill, one beyond the
// radius of a ball mill or the corner radius of a bull-nose end mill. The question is asked again
// (level 6, asking nothing new) while it is still listed, and a refusing answer refuses the edit
// either way.
void vqCCurvDefImp::onAllowanceChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    const zxRuleMessages messages(*this, kCurvMessages);
    const vqIfPtr<vqIZentroxApp1> application = messages.application();
    const bool shownBefore = messages.has(kmAlTooSmall);
    messages.remove(kmAlTooSmall);
    messages.remove(kmAllowNegAls);
    c.set3DFAllowanceErrorMark(false);
    c.set3DFAllowanceWarningMark(false);
    if (!c.is3DFAllowanceEnabled()) return;

    const bool negativeAllowed = c.getAllowNegativeAllowance() != 0;
    const int level = negativeAllowed ? 4 : 2;
    const int severity = negativeAllowed ? 2 : 3;
    const double allowance = c.get3DFAllowance();
    int row = -1;
    short type = 0;
    if (allowance < 0 && propGet(c.mpProp, kpType, type)) {
        double limit = 0.0;
        switch (type) {
        case 2:
            row = eRowEndMillAllowance;
            break;
        case 1:
            if (propGet(c.mpProp, zxCurv::toolDiameterAddress().text(), limit) &&
                std::fabs(allowance) > limit / 2)
                row = eRowBallMillAllowance;
            break;
        case 3:
            if (propGet(c.mpProp, zxCurv::toolCornerRadiusAddress().text(), limit) &&
                std::fabs(allowance) > limit)
                row = eRowBullNoseAllowance;
            break;
        default:
            break;
        }
    }
    if (row < 0) return;
    const vqCString text = kCurvMessages.text(application.typed(), row);
    messages.postTested(kmAlTooSmall, shownBefore ? zxLevelShownBefore : level, severity, text,
                        shownBefore ? zxMsgNote : zxMsgQuestion);
    if (negativeAllowed) {
        messages.note(kmAllowNegAls, 6, 0, kcAllowNegAlsText);
        c.set3DFAllowanceWarningMark(true);
        return;
    }
    c.set3DFAllowanceErrorMark(true);
}

// A chamfer height belongs to a chamfer tool (type 16) running beside the contour.
void vqCCurvDefImp::onChamferConditionChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    const short position = c.getToolposition();
    c.setChamferheightEnabled((position == 1 || position == 2) && c.getToolType() == 16);
}

void vqCCurvDefImp::onTrochoidalStepoverChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    const bool on = c.getTrochoidalStepover() != 0;
    c.setTrochoideRadiusEnabled(on);
    c.setTrochoideStepEnabled(on);
}

// The spiral strategy has no ramp to approach with: a ramp macro becomes the plain one (written while
// the ramp is still allowed), and the ramp is no longer offered. The other strategies offer it again
// but do not bring it back.
void vqCCurvDefImp::onStepStrategyChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    if (c.getStepStrategy() == kStrategySpiral) {
        if (c.getMacroStart() == kMacroRamp) {
            c.setMacroStart(kMacroAfterRamp);
            onMacroStartChanged(kp_MACRO_START);
        }
        zxRestrictShorts(c, kp_MACRO_START, {1, 2, 3});
        return;
    }
    zxRestrictShorts(c, kp_MACRO_START, {1, 2, 3, 8});
}

// The ramp's parameters belong to the ramp macro, the start radius to the others.
void vqCCurvDefImp::onMacroStartChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    const bool ramp = c.getMacroStart() == kMacroRamp;
    c.setMacApproachRampAngleEnabled(ramp);
    c.setMacApproachRampHeightEnabled(ramp);
    c.setMacApproachRampLengthEnabled(ramp);
    c.setMacApproachRampIncrementEnabled(ramp);
    c.setMacroSradEnabled(!ramp);
    if (ramp) computeRampIncrement(kpMacApproachRampAngle);
}

// The ramp's increment, 2 L tan A, rounded to four places; kept up to date whatever the macro.
void vqCCurvDefImp::computeRampIncrement(const char*) {
    const zxCurvAccessor c = curvCfg();
    const double angle = c.getMacApproachRampAngle();
    const double length = c.getMacApproachRampLength();
    double increment = roundTo(2 * length * std::tan(angle * kPi / 180.0), 4);
    c.setMacApproachRampIncrement(increment);
}

void vqCCurvDefImp::onUseAddFeedsChanged(const char*) {}

// Curv's holder-check modes: 3 is one of them; without the model check there is no holder check.
void vqCCurvDefImp::onHoldercheckChanged(const char*) {
    static constexpr zxHoldercheckModes kCurvHoldercheckModes{{{0, 2, 3}, 3}, {{0, 2, 3, 4}, 4}, false};
    const zxCurvAccessor c = curvCfg();
    const zxRuleMessages messages(*this, kCurvMessages);
    if (c.getModelCheck() == 0) {
        messages.remove(kmNoCalclen);
        c.setHoldercheckModeEnabled(false);
        c.setHCClearanceFactorEnabled(false);
        c.setHolderClearanceEnabled(false);
        c.setHeadClearanceEnabled(false);
        return;
    }
    zxHoldercheckRule(c, messages, kCurvHoldercheckModes);
}

// Without the model check nothing refers to the model: its milling area, safety surfaces, allowance,
// polygon mode, holder check and normal macro are off, and the rapid infeed is forced off and fixed.
// With it they are on again and the rapid infeed is free, keeping its value.
void vqCCurvDefImp::onModelCheckChanged(const char*) {
    const zxCurvAccessor c = curvCfg();
    const bool on = c.getModelCheck() != 0;
    auto* object = static_cast<vqIGenericObject*>(this);
    object->setEnabled(kpMillAreaRef, on);
    mModelApproxCtrl.consistencyCheck();
    c.setAddSurfsEnabled(on);
    mSafetySrfsCtrl.consistencyCheck();
    c.set3DFAllowanceEnabled(on);
    c.setMultiPolyEnabled(on);
    c.setHoldercheckEnabled(on);
    c.setMacroNormalEnabled(on);
    if (on) {
        c.setZustEilgangFixed(false);
    } else {
        c.setZustEilgang(0);
        c.setZustEilgangFixed(true);
    }
    onHoldercheckChanged(kpHoldercheck);
}
