// The Scal cycle's change rules: its message table, its message map, its handlers and the checks of
// its profiles and sync lines.
#include "ScalCfg.h"
#include "scalDef.h"
#include "scalProfiles.h"

#include "vqCCurveIfUtil.h"
#include "vqIGenericObject.h"
#include "vqTextCompare.h"
#include "zxAssert.h"
#include "zxHandlerHelp.h"
#include "zxMessageRows.h"
#include "zxMessageTable.h"
#include "zxMillingArea.h"
#include "zxNotifyKinds.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"
#include "zxSetScopes.h"

#include <cmath>
#include <memory>

using namespace zxScal;

namespace {

constexpr char kSource[] = "scalDef";

// The rows of Scal's message table, by index.
enum eScalRow {
    eRowNegativeIn3df,
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowBallMillHorizontal,
    eRowEndMillHorizontal,
    eRowBullNoseHorizontal,
    eRowNoProfiles,
    eRowNoProfile,
    eRowProfilesNotAccessible,
    eRowProfileNotAccessible,
    eRowOffsetFailed,
    eRowSynclinesNotAccessible,
    eRowThickShaft,
};

// The default texts are kept exactly as users have always seen them, misspellings included. No rule
// posts row 13; it stays so that the table is the one the catalogue knows.
constexpr zxMessageRow kScalMessageRows[] = {
    {"NAl3dfWarn", "",
     "Eventually existing negative allowances within the 3DF-File\nmight cause problems within the cycle"},
    ZX_MSG_ALLOWANCE_ROWS,
    ZX_MSG_HORIZONTAL_ALLOWANCE_ROWS,
    {"NoPrfs", "", "Missing profiles"},
    {"NoPrf", "", "Missing profile"},
    {"NoPrfsAcc", "Nr|NrAll", "[Nr] of [NrAll] profiles are not accessible"},
    {"NoPrfAcc", "", "Profile not accessible"},
    {"ErrPrfOffset", "", "Error offsetting profile"},
    {"NoSncAcc", "Nr|NrAll", "[Nr] of [NrAll] synchronization lines are not accessible"},
    ZX_MSG_THICK_SHAFT_ROW,
};

constexpr zxMessageTable kScalMessages(kScalMessageRows);

constexpr zxAllowanceRows kScalAllowanceRows{eRowEndMillAllowance, eRowBallMillAllowance,
                                             eRowBullNoseAllowance};
constexpr zxHorizontalAllowanceRows kScalHorizontalRows{eRowBallMillHorizontal, eRowEndMillHorizontal,
                                                        eRowBullNoseHorizontal};

// With the holder check 2 the mode 4 is not offered.
constexpr zxHoldercheckModes kScalHoldercheckModes{{{0, 2, 3}, 3}, {{0, 2, 3, 4}, 4}, false};

// The infeed modes: 5 (the spiral) needs a closed profile.
constexpr zxShortList kInfeedModesClosed{{1, 2, 3, 4, 5}, 5};
constexpr zxShortList kInfeedModesOpen{{1, 2, 3, 4}, 4};
constexpr short kSpiralInfeed = 5;
constexpr short kInfeedForOpenProfiles = 3;

// Job messages only Scal posts or removes, and its fixed texts.
constexpr char kmAlWarning[] = "AlWarning";
constexpr char kmMissingProfile[] = "MissingProfile";
constexpr char kmTooMuchPrfs[] = "TooMuchPrfs";
constexpr char kmInvNumPrfs[] = "InvNumPrfs";
constexpr char kmNoPrfAcc[] = "NoPrfAcc";
constexpr char kmErrPrfOffset[] = "ErrPrfOffset";
constexpr char kmNoSncAcc[] = "NoSncAcc";
constexpr char kcTooMuchPrfsText[] = "Too much profiles selected";
constexpr char kcInvNumPrfsText[] = "Invalid number of profiles selected";

// An offset this close to 0 is no offset.
constexpr double kNoOffset = 1e-6;

// The contour set of the name, as the accessor reads it: a failed read throws false.
vqCContourSet contoursOf(const vqCCfgAccessor& cfg, const char* name) {
    vqCContourSet set;
    if (!cfg.mpProp || !propGet(cfg.mpProp, name, set)) throw false;
    return set;
}

} // namespace

namespace zxScal {
ZX_CYCLE_MESSAGE_ACCESSORS(kScalMessages)
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, long nr, long nrAll) {
    return kScalMessages.textWithCounts(application, row, nr, nrAll);
}
} // namespace zxScal

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCScalDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpHorizontalOffset, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MULTI_POLY, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, zxMillAreaAllowanceAddress().text(), onAllowanceChanged)
    VQPROP_ENTRY(zxOnAdded, kpMillAreaRef, onAllowanceChanged)
    VQPROP_ENTRY(zxOnRemoved, kpMillAreaRef, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpMillAreaRef, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, zxMillAreaModeAddress().text(), onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BEARBEITRICHT, onMachiningDirectionChanged)
    VQPROP_ENTRY(zxOnChanged, kpInfeedMode, onInfeedModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpProfile, checkProfiles)
    VQPROP_ENTRY(zxOnChanged, kpOffset, checkProfiles)
    VQPROP_ENTRY(zxOnChanged, kpProfilesFlow, checkProfiles)
    VQPROP_ENTRY(zxOnChanged, kpSyncStrategy, onSyncStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpSynclines, checkSyncLines)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

// The allowance the calculation sees is "*AUFMASS" plus the milling area's own allowance when the
// area is defined by surfaces. An area taken from a file carries allowances the rule cannot see, so
// it only warns and judges neither allowance (an earlier horizontal finding stays). A finding shown
// before is posted again, and the user may refuse the edit there too.
void vqCScalDefImp::onAllowanceChanged(const char*) {
    const zxScalAccessor c = scalCfg();
    const zxRuleMessages messages(*this, kScalMessages);
    const zxAllowanceCheck check(c, messages, zxAllowanceCheck::eRepeatTestsAnswer);
    const zxAreaAllowance area = zxAreaAllowanceOf(c, static_cast<vqIGenericObject*>(this));
    if (area.bWarnOnly) {
        messages.note(kmAlWarning, 6, 2, messages.text(eRowNegativeIn3df));
        return;
    }
    messages.remove(kmAlWarning);
    check.judge(kScalAllowanceRows, c.getAllowance() + area.dAdded);
    zxHorizontalAllowanceRule(c, messages, kScalHorizontalRows);
}

// Along one profile the job uses "Profile" and its offset; the flow uses two profiles, their
// directions, the infeed modes and, unless the flow is guided without them, the sync lines.
void vqCScalDefImp::onMachiningDirectionChanged(const char*) {
    const zxScalAccessor c = scalCfg();
    const bool flow = c.getMachiningDirection() == kFlow;
    c.setProfilesFlowEnabled(flow);
    c.setProfileEnabled(!flow);
    c.setOffsetEnabled(!flow);
    checkProfiles(flow ? kpProfilesFlow : kpProfile);
    c.setConncectFactorEnabled(!flow);
    c.setSkipFirstPathEnabled(!flow);
    c.setSynclinesEnabled(flow && c.getSyncStrategy() != kNoSyncLines);
    c.setRevProf1Enabled(flow);
    c.setRevProf2Enabled(flow);
    c.setInfeedModeEnabled(flow);
    c.setTopFromProfileEnabled(!flow);
    onInfeedModeChanged(kpInfeedMode);
}

// The infeed feed rate is used only by the infeed modes 1 and 2, and only while the mode is in use.
void vqCScalDefImp::onInfeedModeChanged(const char*) {
    const zxScalAccessor c = scalCfg();
    const short mode = c.getInfeedMode();
    c.setInfeedFeedrateEnabled(c.isInfeedModeEnabled() && (mode == 1 || mode == 2));
}

void vqCScalDefImp::onSyncStrategyChanged(const char*) {
    const zxScalAccessor c = scalCfg();
    c.setSynclinesEnabled(c.getSyncStrategy() != kNoSyncLines);
}

// The additional feed rates change nothing else.
void vqCScalDefImp::onUseAddFeedsChanged(const char*) {}

void vqCScalDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(scalCfg(), zxRuleMessages(*this, kScalMessages), kScalHoldercheckModes);
}

const char* vqCScalDefImp::profileSetName() {
    return scalCfg().getMachiningDirection() == kFlow ? kpProfilesFlow : kpProfile;
}

// The count and the infeed modes follow the set named (an "Offset" change checks the one profile);
// accessibility and the offset follow the job's direction. The accessibility count and the offset
// test run with undo recording off, so that the host's look at the profiles leaves no step the user
// could undo; what either throws is no finding of the job's, except that an offset the host cannot
// compute for an accessible profile is reported, after the host's own report, as "ErrPrfOffset".
void vqCScalDefImp::checkProfiles(const char* name) {
    const zxScalAccessor c = scalCfg();
    const zxRuleMessages messages(*this, kScalMessages);
    messages.remove(kmErrPrfOffset);
    const short direction = c.getMachiningDirection();
    const bool flow = direction == kFlow;
    const char* setName = name && stringCompare(name, kpOffset) == 0 ? kpProfile : name;
    const vqCContourSet profiles = contoursOf(c, setName ? setName : kpProfile);
    const int count = profiles.count();
    if (count > 0) {
        messages.remove(kmMissingProfile);
        bool closed = false;
        for (int i = 0; i < count && i < 2; ++i)
            closed = closed || vqCCurveIfUtil(profiles.object(i)).isClosed();
        if (!closed) {
            if (c.getInfeedMode() == kSpiralInfeed) c.setInfeedMode(kInfeedForOpenProfiles);
            zxRestrictShorts(c, kpInfeedMode, kInfeedModesOpen);
        } else {
            zxRestrictShorts(c, kpInfeedMode, kInfeedModesClosed);
        }
    } else {
        messages.note(kmMissingProfile, 0, 4, messages.text(flow ? eRowNoProfiles : eRowNoProfile));
    }
    messages.remove(kmTooMuchPrfs);
    messages.remove(kmInvNumPrfs);
    if (direction == kAlongProfile && count > 1)
        messages.note(kmTooMuchPrfs, 0, 4, kcTooMuchPrfsText);
    else if (flow && count != 2 && count != 0)
        messages.note(kmInvNumPrfs, 0, 4, kcInvNumPrfsText);

    const zxUndoSuspended undoOff(c.mpProp);
    try {
        messages.remove(kmNoPrfAcc);
        vqCContourSet tested;
        if (direction == kAlongProfile) tested = c.getProfile();
        if (flow) tested = c.getProfilesFlow();
        unsigned inaccessible = 0;
        checkAccessibility(tested, inaccessible);
        if (inaccessible != 0) {
            const vqIfPtr<vqIZentroxApp1> application = messages.application();
            messages.note(kmNoPrfAcc, 0, 4,
                          flow ? kScalMessages.textWithCounts(application.typed(), eRowProfilesNotAccessible,
                                                              inaccessible, tested.count())
                               : messages.text(eRowProfileNotAccessible));
        }
    } catch (...) {
    }
    try {
        if (direction != kAlongProfile) return;
        const double offset = c.getOffset();
        if (!(std::fabs(offset) > kNoOffset)) return;
        const vqCContourSet profile = c.getProfile();
        if (profile.isEmpty()) return;
        const vqCCurveIfUtil curve(profile.object(0));
        if (!curve.isAccessible()) return;
        bool offsetDone = false;
        try {
            const double resolution = profileResolution(c.mpProp);
            vqCGeContour* taken = nullptr;
            curve.getGeContour(resolution, taken);
            const std::unique_ptr<vqCGeContour> contour(taken);
            zxAssert(contour != nullptr, "pCont", kSource, 1822);
            offsetDone = offsetContour(*contour, frameOf(c.mpProp), offset, resolution) != nullptr;
        } catch (...) {
        }
        if (!offsetDone) messages.note(kmErrPrfOffset, 0, 4, messages.text(eRowOffsetFailed));
    } catch (...) {
    }
}

// Only a flow guided by sync lines (strategy 0) uses them; otherwise the check finds nothing.
void vqCScalDefImp::checkSyncLines(const char*) {
    const zxScalAccessor c = scalCfg();
    const zxRuleMessages messages(*this, kScalMessages);
    const zxUndoSuspended undoOff(c.mpProp);
    try {
        messages.remove(kmNoSncAcc);
        vqCContourSet tested;
        if (c.getMachiningDirection() == kFlow && c.getSyncStrategy() == 0) tested = c.getSynclines();
        unsigned inaccessible = 0;
        checkAccessibility(tested, inaccessible);
        if (inaccessible == 0) return;
        const vqIfPtr<vqIZentroxApp1> application = messages.application();
        messages.note(kmNoSncAcc, 0, 4,
                      kScalMessages.textWithCounts(application.typed(), eRowSynclinesNotAccessible,
                                                   inaccessible, tested.count()));
    } catch (...) {
    }
}
