// The Plun cycle's change rules: its message table, its message map and its handlers.
#include "PlunCfg.h"
#include "plunCtrl.h"

#include "vqCCurveIfUtil.h"
#include "vqCGenValue.h"
#include "vqCIUnknownSet.h"
#include "vqCPropAddress.h"
#include "zxHandlerHelp.h"
#include "zxHoldercheckRule.h"
#include "zxMessageRows.h"
#include "zxMessageTable.h"
#include "zxNotifyKinds.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"
#include "zxRestrictions.h"
#include "zxRuleMessages.h"
#include "zxSetScopes.h"

#include <cmath>

namespace {

using namespace zxPlun;

// The rows of Plun's message table, by index.
enum ePlunRow {
    eRowNoProfile,
    eRowProfileNotAccessible,
    eRowNoDrillPointFile,
    eRowPlungepointsNotAccessible,
    eRowStepoverTooBig,
    eRowSidestepTooBig,
    eRowStepoverTooSmall,
    eRowNoPlungeStart,
    eRowRetractMacroDisabled,
    eRowThickShaft,
};

// The default texts are kept exactly as users have always seen them. No rule posts row 9.
constexpr zxMessageRow kPlunMessageRows[] = {
    {"NoPrf", "", "Missing profile"},
    {"NoPrfAcc", "", "Profile not accessible"},
    {"NoDrfCr", "File", "Unable to create drillpointfile \"[File]\""},
    {"NoPpAcc", "Nr|NrAll", "[Nr] of [NrAll] Plungepoints are not accessible"},
    {"StepovTBig", "Value", "Stepover must be smaller than cuttingwidth of tool ([Value])"},
    {"SideStTBig", "Value", "Sidestep should be smaller than [Value]"},
    {"StepovTSmall", "Value", "For Boring stepover should be bigger than toolradius ([Value])"},
    {"NoPlunStart", "", "Neither plungepoint nor access from outside specified"},
    {"PlRetrDis", "", "Strategy is Drilling ->\nRetractmacro is disabled!"},
    ZX_MSG_THICK_SHAFT_ROW,
};

constexpr zxMessageTable kPlunMessages(kPlunMessageRows);

// Plun's holder-check modes: 3 is one of them.
constexpr zxHoldercheckModes kPlunHoldercheckModes{{{0, 2, 3}, 3}, {{0, 2, 3, 4}, 4}, false};

// The boundary modes by strategy.
constexpr zxShortList kNibblingBoundModes{{0, 1, 2, 3}, 4};
constexpr zxShortList kDrillingBoundModes{{0, 2, 3}, 3};

// Job messages only Plun posts or removes.
constexpr char kmRetractMacDisabled[] = "RetractMacDisabled";
constexpr char kmMissingProfile[] = "MissingProfile";
constexpr char kmNoPrfAcc[] = "NoPrfAcc";
constexpr char kmNoPpAcc[] = "NoPpAcc";
constexpr char kmStepOverTooBig[] = "stepOverTooBig";
constexpr char kmSideStepTooBig[] = "sideStepTooBig";
constexpr char kmStepOverTooSmall[] = "stepOverTooSmall";
constexpr char kmNoAccess[] = "NoAccess";
// The question before a tool that cannot cut at its center forces Nibbling; it has no key.
constexpr char kcToNibblingText[] = "Strategy will be changed to Nibbling";

// The set "Tool" refers to; null without a tool.
vqCPrPropertySet* toolSetOf(const vqCCfgAccessor& c) {
    vqCPrPropertySet* tool = nullptr;
    propGet(c.mpProp, kpTool, tool);
    return tool;
}

} // namespace

namespace zxPlun {
ZX_CYCLE_MESSAGE_ACCESSORS(kPlunMessages)
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, const long& nr, const long& nrAll) {
    return kPlunMessages.textWithCounts(application, row, nr, nrAll);
}
// The value goes in as the host's convert writes a number.
vqCString cycleMessageWithValue(vqIApplication1* application, int row, const double& value) {
    vqCString text;
    convert(text, value);
    return kPlunMessages.textWithValue(application, row, text);
}
} // namespace zxPlun

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCPlunDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnAdded, kpTool, onToolChanged)
    VQPROP_ENTRY(zxOnChanged, kpTool, onToolChanged)
    VQPROP_ENTRY(zxOnRemoved, kpTool, onToolChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::toolCenterCuttingAddress().text(), onToolChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::toolUpwardCuttingAddress().text(), onToolChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::toolCutWidthAddress().text(), onToolChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::toolDiameterAddress().text(), onToolChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpRapidRetract, onRapidRetractChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpPlunStrat, onStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BEARBEITRICHT, onMachiningDirectionChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpStepPathN, checkSteps)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpStepPathB, checkSteps)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpStepSide, checkSteps)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpProfile, checkProfiles)
    VQPROP_ENTRY(zxOnChanged, kp_BOUND_MODE, onBoundModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kp_OUTSIDE_IN, checkPlungeStart)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpPlungepoints, checkPlungeStart)
    VQPROP_ENTRY(zxOnChanged, zxPlun::kpPlungepoints, checkPlungepoints)
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_ERAD, onRetractRadiusChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

// A tool that cannot plunge at its center leaves only Nibbling: the user is asked before Drilling is
// given up, and the strategy stays fixed while such a tool is used. A restore that links the stored
// tool again gives the job back as it was saved: the strategy, the retract radius and the boundary
// mode stay as stored (a read, which holds the radius's memory back and takes a strategy the tool
// would not, may have left them so), and only what the strategy enables, fixes and allows is set.
void vqCPlunDefImp::onToolChanged(const char* name) {
    const zxPlunAccessor c = plunCfg();
    const bool restoring = mnLoadingMode == kRestoring;
    c.setPlunStratFixed(false);
    vqCPrPropertySet* tool = toolSetOf(c);
    if (!tool) {
        checkSteps(name);
        return;
    }
    if (zxPlunAccessor(tool).getCenterCutting() == 0) {
        if (!restoring) {
            if (c.getPlunStrat() != kNibbling)
                zxRuleMessages(*this, kPlunMessages).ask(nullptr, 4, 2, kcToNibblingText);
            c.setPlunStrat(kNibbling);
        }
        c.setPlunStratFixed(true);
    }
    applyStrategy(name, restoring);
}

void vqCPlunDefImp::onStrategyChanged(const char* name) {
    applyStrategy(name, false);
}

void vqCPlunDefImp::applyStrategy(const char* name, bool keepValues) {
    const zxPlunAccessor c = plunCfg();
    const zxRuleMessages messages(*this, kPlunMessages);
    messages.remove(kmRetractMacDisabled);
    if (c.getPlunStrat() == kNibbling) {
        c.setFinishPassEnabled(true);
        c.setOutsideInEnabled(true);
        c.setStepSideEnabled(true);
        c.setPlungepointsEnabled(true);
        c.setStepPathNEnabled(true);
        c.setStepPathBEnabled(false);
        if (!keepValues && c.getMachiningDirection() == kAlongProfile) c.setMachiningDirection(2);
        zxRestrict(c, kp_BEARBEITRICHT, nibblingDirections());
        onMachiningDirectionChanged(name);
        if (!keepValues) c.setMacroErad(c.getRetractLengthSaved());
        c.setMacroEradFixed(false);
        zxRestrictShorts(c, kp_BOUND_MODE, kNibblingBoundModes);
        if (!keepValues && c.getBoundMode() != 1) c.setBoundMode(1);
        c.setBoundModeFixed(true);
    } else {
        c.setFinishPassEnabled(false);
        c.setOutsideInEnabled(false);
        c.setStepSideEnabled(false);
        c.setPlungepointsEnabled(false);
        zxRestrict(c, kp_BEARBEITRICHT, drillingDirections());
        c.setStepPathNEnabled(false);
        c.setStepPathBEnabled(true);
        messages.note(kmRetractMacDisabled, 0, 0, messages.text(eRowRetractMacroDisabled));
        if (!keepValues) {
            // The 0 is the strategy's, not the user's radius: the memory keeps the user's.
            const bool wasForcing = mbForcingRetractRadius;
            mbForcingRetractRadius = true;
            try {
                c.setMacroErad(0.0);
            } catch (...) {
                mbForcingRetractRadius = wasForcing;
                throw;
            }
            mbForcingRetractRadius = wasForcing;
        }
        c.setMacroEradFixed(true);
        c.setBoundModeFixed(false);
        if (!keepValues && c.getBoundMode() == 1) c.setBoundMode(3);
        zxRestrictShorts(c, kp_BOUND_MODE, kDrillingBoundModes);
    }
    checkPlungepoints(name);
    checkSteps(name);
    checkPlungeStart(name);
}

void vqCPlunDefImp::onMachiningDirectionChanged(const char* name) {
    const zxPlunAccessor c = plunCfg();
    const short direction = c.getMachiningDirection();
    const bool on = c.getPlunStrat() == kNibbling && (direction == 1 || direction == 2);
    c.setFinishPassEnabled(on);
    c.setOutsideInEnabled(on);
    checkProfiles(name);
}

// The accessibility count runs with undo recording off, so that the host's look at the profiles
// leaves no step the user could undo; whatever it throws is no finding of the job's.
void vqCPlunDefImp::checkProfiles(const char*) {
    const zxPlunAccessor c = plunCfg();
    const zxRuleMessages messages(*this, kPlunMessages);
    messages.remove(kmMissingProfile);
    vqCContourSet profiles;
    if (c.getMachiningDirection() == kAlongProfile) {
        profiles = c.getProfile();
        if (profiles.isEmpty()) messages.note(kmMissingProfile, 0, 4, messages.text(eRowNoProfile));
    }
    const zxUndoSuspended undoOff(c.mpProp);
    try {
        messages.remove(kmNoPrfAcc);
        unsigned inaccessible = 0;
        checkAccessibility(profiles, inaccessible);
        if (inaccessible > 0) messages.note(kmNoPrfAcc, 0, 4, messages.text(eRowProfileNotAccessible));
    } catch (...) {
    }
}

void vqCPlunDefImp::checkPlungepoints(const char*) {
    const zxPlunAccessor c = plunCfg();
    const zxRuleMessages messages(*this, kPlunMessages);
    messages.remove(kmNoPpAcc);
    if (c.getPlunStrat() != kNibbling || c.getMachiningDirection() == kAlongProfile) return;
    const vqCContourSet points = c.getPlungepoints();
    unsigned inaccessible = 0;
    checkAccessibility(points, inaccessible);
    if (inaccessible == 0) return;
    const long nr = static_cast<long>(inaccessible);
    const long nrAll = points.count();
    const vqIfPtr<vqIZentroxApp1> application = messages.application();
    messages.note(kmNoPpAcc, 0, 4,
                  cycleMessageWithCounts(application.typed(), eRowPlungepointsNotAccessible, nr, nrAll));
}

// w is the tool's cutting width: half its diameter when it cuts at its center, else its "CutWidth".
// The side-step limit is the chord of the tool's circle at the stepover; a stepover beyond the
// diameter has none (the square root of a negative number is no number, and no comparison holds).
void vqCPlunDefImp::checkSteps(const char*) {
    const zxPlunAccessor c = plunCfg();
    const zxRuleMessages messages(*this, kPlunMessages);
    messages.remove(kmStepOverTooBig);
    messages.remove(kmStepOverTooSmall);
    messages.remove(kmSideStepTooBig);
    c.setStepPathNErrorMark(false);
    c.setStepSideWarningMark(false);
    c.setStepPathBWarningMark(false);
    vqCPrPropertySet* toolSet = toolSetOf(c);
    if (!toolSet) return;
    const zxPlunAccessor tool(toolSet);
    const double D = tool.getDiameter();
    const double w = tool.getCenterCutting() != 0 ? D / 2.0 : tool.getCutWidth();
    const vqIfPtr<vqIZentroxApp1> application = messages.application();
    if (c.getPlunStrat() == kNibbling) {
        const double N = c.getStepPathN();
        if (N > w) {
            messages.note(kmStepOverTooBig, 0, 3,
                          cycleMessageWithValue(application.typed(), eRowStepoverTooBig, w));
            c.setStepPathNErrorMark(true);
        }
        const double L = 2.0 * std::sqrt((D / 2.0) * (D / 2.0) - (N / 2.0) * (N / 2.0));
        if (c.getStepSide() > L) {
            messages.note(kmSideStepTooBig, 0, 2,
                          cycleMessageWithValue(application.typed(), eRowSidestepTooBig, L));
            c.setStepSideWarningMark(true);
        }
    } else if (c.getStepPathB() < w) {
        messages.note(kmStepOverTooSmall, 0, 2,
                      cycleMessageWithValue(application.typed(), eRowStepoverTooSmall, w));
        c.setStepPathBWarningMark(true);
    }
}

void vqCPlunDefImp::checkPlungeStart(const char*) {
    const zxPlunAccessor c = plunCfg();
    const zxRuleMessages messages(*this, kPlunMessages);
    messages.remove(kmNoAccess);
    if (c.getPlunStrat() == kNibbling && c.getPlungepoints().isEmpty() && c.getOutsideIn() == 0)
        messages.note(kmNoAccess, 0, 2, messages.text(eRowNoPlungeStart));
}

void vqCPlunDefImp::onRapidRetractChanged(const char*) {
    const zxPlunAccessor c = plunCfg();
    c.setRetractFeedrateEnabled(c.getRapidRetract() != 1);
}

void vqCPlunDefImp::onBoundModeChanged(const char*) {
    const zxPlunAccessor c = plunCfg();
    c.setBoundaryOffsetEnabled(c.getBoundMode() == 0);
}

void vqCPlunDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(plunCfg(), zxRuleMessages(*this, kPlunMessages), kPlunHoldercheckModes);
}

// Outside loading, every radius the user gives is remembered for the return from Drilling; the
// Drilling rule's own 0 is not.
void vqCPlunDefImp::onRetractRadiusChanged(const char*) {
    if (mnLoadingMode != 0 || mbForcingRetractRadius) return;
    const zxPlunAccessor c = plunCfg();
    c.setRetractLengthSaved(c.getMacroErad());
}
