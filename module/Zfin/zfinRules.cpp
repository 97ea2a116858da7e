// The Zfin cycle's change rules: its message table, its message map, its handlers and the reader of
// the milling area's definition mode.
#include "ZfinCfg.h"
#include "zfinDef.h"
#include "zxMessageRows.h"

#include "vqCPointData.h"
#include "vqIGenericObject.h"
#include "zxAssert.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"
#include "zxObjAccess.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

namespace {

// The rows of Zfin's message table, by index.
enum eZfinRow {
    eRowPlaneDetectionFixed,
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowBallMillHorizontal,
    eRowEndMillHorizontal,
    eRowBullNoseHorizontal,
    eRowEndMillSlope,
    eRowBallMillSlope,
    eRowBullNoseSlope,
    eRowProjectionNotAccessible,
    eRowSpiralReturnMacro,
    eRowSpiralNoArcs,
    eRowVerticalInfeedFixed,
    eRowUnused,
    eRowNoSpiral,
    eRowCutterReturnMacro,
    eRowCutterHolderCheck,
    eRowThickShaft,
    eRowMillAreaFile,
};

// The default texts are kept exactly as users have always seen them, misspellings included. Row 14
// has been left empty since it was retired; its index stays so that the rows after it keep theirs.
constexpr zxMessageRow kZfinMessageRows[] = {
    {"PlnDetF", "", "Vertical infeed is scallopheight->\nplane level detection fixed to 'Off'"},
    ZX_MSG_ALLOWANCE_ROWS,
    ZX_MSG_HORIZONTAL_ALLOWANCE_ROWS,
    {"TEndSlMdeF", "", "Tooltype is Endmill and allowance is <= '0'->\nslopemode fixed to off"},
    {"TBallSlMdeF", "", "Tooltype is Ballmill and allowance+toolradius <= '0'->\nslopemode fixed to off"},
    {"TBullSlMdeF", "",
     "Tooltype is Bullnose endmill and allowance+cornerradius <= '0'->\nslopemode fixed to off"},
    {"NoBndProjAcc", "", "Boundaryprojection not accessible"},
    {"ZFSpRmacF", "", "Strategy is \"Spiral stepdown\"->\nReturnmacro is fixed to \"No\""},
    {"SpStepDG2G3Dis", "", "Strategy is \"Spiral stepdown\"->\nG2-G3-Output is disabled"},
    {"VertInfF", "", "Tooltype is Endmill->\nVertical infeed fixed to \"constant stepdown\""},
    {nullptr, nullptr, nullptr},
    {"TTSpWrNoSpiral", "", "Tooltype is Woodruff or Lollipop->\nSpiral stepdown is disabled"},
    {"ZFTRmacFOn", "", "Tooltype is Woodruff or Lollipop->\nReturnmacro is fixed to \"Yes\""},
    {"TTSpWrHldChkStop", "", "Tooltype is Woodruff or Lollipop->\nHoldercheck is fixed to \"Stop\""},
    ZX_MSG_THICK_SHAFT_ROW,
    {"MAFileNoMSurf", "",
     "Milling area definition mode is 'File' ->\nBoundary strategy 'Milling surfaces' and 'Stop surfaces' "
     "are disabled"},
};

constexpr zxMessageTable kZfinMessages(kZfinMessageRows);

constexpr zxHorizontalAllowanceRows kZfinHorizontalRows{eRowBallMillHorizontal, eRowEndMillHorizontal,
                                                        eRowBullNoseHorizontal};

// Job messages only Zfin posts or removes. "allowPathComp" has always begun with a small letter.
constexpr char kmSpirNoG2G3[] = "SpirNoG2G3";
constexpr char kmPLDFixed[] = "PLDFixed";
constexpr char kmVertInfFix[] = "VertInfFix";
constexpr char kmHldChkStop[] = "HldChkStop";
constexpr char kmSlopeFixed[] = "SlopeFixed";
constexpr char kmBndProjNA[] = "BndProjNA";
constexpr char kmRetMacFixed[] = "RetMacFixed";
constexpr char kmAllowPathComp[] = "allowPathComp";
constexpr char kmMAFileNoMSurf[] = "MAFileNoMSurf";
constexpr char kmNoSpiral[] = "NoSpiral";
constexpr char kcAllowPathCompText[] = "Special parameter *ALLOW_PATHCOMP used";
// "MAFileNoMSurf" goes to the host's list with its own flag, which asks nothing.
constexpr int kMillAreaFileFlags = 0x10;

// The name under which the frame's matrix changes: one text, slash included.
constexpr char kpFrameRef[] = "FrameRef";
constexpr char kpFrameRefMatrix[] = "FrameRef/Matrix";

// The source and line the missing application's assertion has always named.
constexpr char kSource[] = "zfinDef";
constexpr int kApplicationAssertLine = 1660;

// The Woodruff and lollipop cutters.
bool isUndercutType(short type) {
    return type == 12 || type == 13;
}

// The job's "Type" as a short; false when it cannot be read.
bool readType(const vqCCfgAccessor& cfg, short& type) {
    return propGet(cfg.mpProp, kpType, type);
}

void enableApproachRetract(const zxZfinAccessor& cfg, bool on) {
    zxEnableMacros(cfg, on);
    cfg.setMacroReturnEnabled(on);
    cfg.setMacroNormalEnabled(on);
}

void enableSmoothMacros(const zxZfinAccessor& cfg, bool on) {
    cfg.setMacroSsmoothEnabled(on);
    cfg.setMacroSlengthEnabled(on);
    cfg.setMacroSclearSideEnabled(on);
    cfg.setMacroSclearAxialEnabled(on);
    cfg.setMacroSliftMaxEnabled(on);
    cfg.setMacroEsmoothEnabled(on);
    cfg.setMacroElengthEnabled(on);
    cfg.setMacroEclearSideEnabled(on);
    cfg.setMacroEclearAxialEnabled(on);
    cfg.setMacroEliftMaxEnabled(on);
}

// The fillets of every strategy but the spiral stepdown: the corners on, their radius with them
// (a radius already on stays on).
void enableFillets(const zxZfinAccessor& cfg) {
    cfg.setFilletCornersEnabled(true);
    if (cfg.getFilletCorners() != 0) cfg.setFilletRadiusEnabled(true);
}

// The constant stepdown applies to the constant vertical infeed while the plane level detection does
// not take it over ("*STEP_MODE" 2). Both rules that touch it ask the same question, so the last one
// to run cannot undo the other: a job whose milling area or tool type is set again (a restore links
// them anew) keeps the stepdown off under the plane detection.
void enableConstantStepdown(const zxZfinAccessor& cfg) {
    cfg.setVertStepdownEnabled(cfg.getVerticalInfeed() == 1 && cfg.getStepMode() != 2);
}

} // namespace

namespace zxZfin {
ZX_CYCLE_MESSAGE_ACCESSORS(kZfinMessages)
} // namespace zxZfin

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCZfinDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnChanged, kpPathmode, onPathmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kpStepmode, onStepmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kpRampmode, onRampmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_SLOPE_MODE, onSlopeModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpVerticalInfeed, onVerticalInfeedChanged)
    VQPROP_ENTRY(zxOnChanged, kpType, onTypeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpHorizontalOffset, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp_FILLET_CORNERS, onFilletCornersChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kp_STEP_MODE, onStepModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpBoundaryStrategy, onBoundaryStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpBoundProjectMode, onBoundProjectionChanged)
    VQPROP_ENTRY(zxOnAdded, kpBoundProjection, onBoundProjectionChanged)
    VQPROP_ENTRY(zxOnRemoved, kpBoundProjection, onBoundProjectionChanged)
    VQPROP_ENTRY(zxOnChanged, kpBoundProjection, onBoundProjectionChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpPlungepoint, onPlungepointChanged)
    VQPROP_ENTRY(zxOnAdded, kpFrameRef, onFrameOrPathCompChanged)
    VQPROP_ENTRY(zxOnChanged, kpFrameRef, onFrameOrPathCompChanged)
    VQPROP_ENTRY(zxOnChanged, kpFrameRefMatrix, onFrameOrPathCompChanged)
    VQPROP_ENTRY(zxOnChanged, kpPathCompensation, onFrameOrPathCompChanged)
    VQPROP_ENTRY(zxOnChanged, kpAllowPathComp, onAllowPathCompChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseMinG0Dist, onUseMinG0DistChanged)
    // An entry without a property: nothing matches it, and its handler does nothing.
    VQPROP_ENTRY(zxOnChanged, nullptr, onUnnamedChanged)
    VQPROP_ENTRY(zxOnChanged, kpMacroStrategy, onMacroStrategyChanged)
    VQPROP_ENTRY(zxOnKind10, kpMacroStrategy, onMacroStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpAllowSpiralFillet, onAllowSpiralFilletChanged)
    VQPROP_ENTRY(zxOnAdded, kpMillAreaRef, onMillAreaRefChanged)
    VQPROP_ENTRY(zxOnRemoved, kpMillAreaRef, onMillAreaRefChanged)
    VQPROP_ENTRY(zxOnChanged, kpMillAreaRef, onMillAreaRefChanged)
    VQPROP_ENTRY(zxOnChanged, zxZfin::millAreaModeAddress().text(), onMillAreaRefChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

void vqCZfinDefImp::onPathmodeChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    const short pathmode = z.getPathmode();
    z.setGenerateArcsEnabled(true);
    messages.remove(kmSpirNoG2G3);
    switch (pathmode) {
    case 0:
    case 1:
        z.setClimbEnabled(true);
        z.setStepmodeEnabled(true);
        z.setSlopeModeEnabled(true);
        z.setSortBossesEnabled(pathmode == 1);
        zxRestrictShorts(z, kp_STEP_MODE, {0, 1, 2});
        enableFillets(z);
        break;
    case 2:
        z.setStepmodeEnabled(false);
        z.setClimbEnabled(true);
        z.setSlopeModeEnabled(false);
        z.setGenerateArcsEnabled(false);
        z.setSortBossesEnabled(false);
        messages.note(kmSpirNoG2G3, 5, 0, messages.text(eRowSpiralNoArcs));
        {
            const short step = z.getStepMode();
            if (step != 0 && step != 1) z.setStepMode(1);
        }
        zxRestrictShorts(z, kp_STEP_MODE, {0, 1});
        spiralFilletRule();
        break;
    case 3:
        z.setStepmodeEnabled(true);
        z.setClimbEnabled(false);
        z.setSlopeModeEnabled(true);
        z.setSortBossesEnabled(false);
        zxRestrictShorts(z, kp_STEP_MODE, {0, 1, 2});
        enableFillets(z);
        break;
    default:
        break;
    }
    updateReturnMacro();
    onStepmodeChanged(kpStepmode);
    onRampmodeChanged(kpRampmode);
    onSlopeModeChanged(kp_SLOPE_MODE);
}

void vqCZfinDefImp::onStepmodeChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const bool on = z.isStepmodeEnabled() && (z.getStepmode() == 1 || z.getStepmode() == 2);
    z.setInfeedFeedrateEnabled(on);
}

// The ramp belongs to the spiral stepdown alone.
void vqCZfinDefImp::onRampmodeChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    if (z.getPathmode() == 2) {
        z.setRampmodeEnabled(true);
        z.setRampfactorEnabled(z.getRampmode() == 1);
        return;
    }
    z.setRampmodeEnabled(false);
    z.setRampfactorEnabled(false);
}

void vqCZfinDefImp::onSlopeModeChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    z.setSlopeAngleEnabled(z.isSlopeModeEnabled() && z.getSlopeMode() != 0);
}

// The constant stepdown frees the plane detection; the scallop height fixes it off, and asks on
// every run, also when it is off already.
void vqCZfinDefImp::onVerticalInfeedChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    if (z.getVerticalInfeed() == 1) {
        enableConstantStepdown(z);
        z.setScallopHeightEnabled(false);
        z.setMinVertStepdownEnabled(false);
        z.setStepModeFixed(false);
        messages.remove(kmPLDFixed);
        return;
    }
    messages.ask(kmPLDFixed, z.getStepMode() != 0 ? 3 : 5, 0, messages.text(eRowPlaneDetectionFixed));
    z.setStepMode(0);
    z.setStepModeFixed(true);
    z.setVertStepdownEnabled(false);
    z.setScallopHeightEnabled(true);
    z.setMinVertStepdownEnabled(true);
}

// The tool type may come from a tool the user cannot refuse: whatever fails on the way, a refused
// question included, ends the rule there and leaves the new type standing.
void vqCZfinDefImp::onTypeChanged(const char*) {
    const zxRefusalEndsTheRule endsHere;
    try {
        typeRule();
    } catch (...) {
    }
}

void vqCZfinDefImp::typeRule() {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    short type = 1;
    if (!readType(z, type)) type = 1;
    zxRestrictShorts(z, kpPathmode, {0, 1, 2, 3});
    messages.remove(kmNoSpiral);
    z.setMacroReturnFixed(false);
    if (type == 2) {
        const vqCString text = messages.text(eRowVerticalInfeedFixed);
        if (messages.has(kmVertInfFix))
            messages.postTested(kmVertInfFix, zxLevelShownBefore, 0, text, zxMsgNote);
        else
            messages.postTested(kmVertInfFix, 5, 0, text, zxMsgQuestion);
        z.setVerticalInfeed(1);
        z.setVerticalInfeedFixed(true);
    } else {
        messages.remove(kmVertInfFix);
        z.setVerticalInfeedFixed(false);
    }
    updateReturnMacro();
    onVerticalInfeedChanged(kpVerticalInfeed);
    onHoldercheckChanged(kpHoldercheck);
    if (z.getBoundaryStrategy() == 0) {
        z.setBoundProjectModeEnabled(true);
        if (type == 1 || type == 12) {
            z.setBoundProjectModeFixed(false);
        } else {
            z.setBoundProjectMode(0);
            z.setBoundProjectModeFixed(true);
        }
    } else {
        z.setBoundProjectModeEnabled(false);
    }
    onBoundProjectionChanged(kpBoundProjection);
}

// The spiral stepdown returns on the same level ("*MACRO_RETURN" 1); the Woodruff and lollipop
// cutters must return by the macro (2). With both, the cutter wins.
void vqCZfinDefImp::updateReturnMacro() {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    messages.remove(kmRetMacFixed);
    bool fixed = false;
    if (z.getPathmode() == 2) {
        const vqCString text = messages.text(eRowSpiralReturnMacro);
        if (z.getMacroReturn() == 2)
            messages.ask(kmRetMacFixed, 4, 0, text);
        else
            messages.note(kmRetMacFixed, zxLevelShownBefore, 0, text);
        z.setMacroReturn(1);
        fixed = true;
    }
    short type = 0;
    if (readType(z, type) && isUndercutType(type)) {
        const vqCString text = messages.text(eRowCutterReturnMacro);
        if (z.getMacroReturn() == 2)
            messages.postTested(kmRetMacFixed, zxLevelShownBefore, 0, text, zxMsgNote);
        else
            messages.postTested(kmRetMacFixed, 4, 0, text, zxMsgQuestion);
        z.setMacroReturn(2);
        fixed = true;
    }
    z.setMacroReturnFixed(fixed);
}

// The allowance check: the allowance as the tool's tip sees it must not be negative, and where it
// is 0 or less the slope handling has nothing to work with. A positive allowance, however large,
// posts nothing.
void vqCZfinDefImp::onAllowanceChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    const bool wasListed = messages.has(kmAlTooSmall);
    messages.remove(kmAlTooSmall);
    messages.remove(kmAllowNegAls);
    z.setAllowanceErrorMark(false);
    z.setAllowanceWarningMark(false);
    const bool negativeAllowed = z.getAllowNegativeAllowance() != 0;
    const int level = negativeAllowed ? 4 : 2;
    const int severity = negativeAllowed ? 2 : 3;
    const bool slopeWasOff = z.getSlopeMode() == 0;
    z.setSlopeModeFixed(false);
    messages.remove(kmSlopeFixed);

    bool posted = false;
    short type = 0;
    double tip = 0.0;
    int allowanceRow = -1;
    int slopeRow = -1;
    if (readType(z, type)) {
        const double allowance = z.getAllowance();
        double size = 0.0;
        switch (type) {
        case 2:
            tip = allowance;
            allowanceRow = eRowEndMillAllowance;
            slopeRow = eRowEndMillSlope;
            break;
        case 1:
            if (propGet(z.mpProp, zxZfin::toolDiameterAddress().text(), size)) {
                tip = allowance + size / 2;
                allowanceRow = eRowBallMillAllowance;
                slopeRow = eRowBallMillSlope;
            }
            break;
        case 3:
            if (propGet(z.mpProp, zxZfin::toolCornerRadiusAddress().text(), size)) {
                tip = allowance + size;
                allowanceRow = eRowBullNoseAllowance;
                slopeRow = eRowBullNoseSlope;
            }
            break;
        default:
            break;
        }
    }
    if (allowanceRow >= 0) {
        if (tip < 0) {
            const vqCString text = messages.text(allowanceRow);
            if (wasListed)
                messages.postTested(kmAlTooSmall, zxLevelShownBefore, severity, text, zxMsgNote);
            else
                messages.postTested(kmAlTooSmall, level, severity, text, zxMsgQuestion);
            posted = true;
        }
        if (tip <= 0) {
            const vqCString text = messages.text(slopeRow);
            if (slopeWasOff)
                messages.postTested(kmSlopeFixed, zxLevelShownBefore, 0, text, zxMsgNote);
            else
                messages.postTested(kmSlopeFixed, 5, 0, text, zxMsgQuestion);
            z.setSlopeMode(0);
            z.setSlopeModeFixed(true);
            onSlopeModeChanged(kp_SLOPE_MODE);
        }
    }
    if (posted) {
        if (negativeAllowed) {
            messages.note(kmAllowNegAls, 6, 0, kcAllowNegAlsText);
            z.setAllowanceWarningMark(true);
        } else {
            z.setAllowanceErrorMark(true);
        }
    }
    zxHorizontalAllowanceRule(z, messages, kZfinHorizontalRows);
}

void vqCZfinDefImp::onFilletCornersChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    z.setFilletRadiusEnabled(z.getFilletCorners() != 0);
}

void vqCZfinDefImp::onUseAddFeedsChanged(const char*) {}

void vqCZfinDefImp::onStepModeChanged(const char*) {
    enableConstantStepdown(zfinCfg());
}

// Boundary contours (0) or milling surfaces (1) bound the region; a milling area defined by a file
// (mode 1) has no surfaces to clip against.
void vqCZfinDefImp::onBoundaryStrategyChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    if (z.getBoundaryStrategy() == 0) {
        z.setBoundaryEnabled(true);
        z.setBoundaryOffsetEnabled(true);
        z.setPlungepointEnabled(true);
        z.setBoundProjectModeEnabled(true);
        z.setMillingSurfacesEnabled(false);
        z.setClipModeEnabled(false);
        z.setClipOffsetEnabled(true);
        z.setClipToleranceEnabled(true);
        z.setClipSurfacesEnabled(true);
        const bool fromFile = millAreaMode() == 1;
        z.setClipSurfacesEnabled(!fromFile);
        z.setClipOffsetEnabled(!fromFile);
    } else {
        z.setBoundaryEnabled(false);
        z.setBoundaryOffsetEnabled(false);
        z.setPlungepointEnabled(false);
        z.setBoundProjectModeEnabled(false);
        z.setMillingSurfacesEnabled(true);
        z.setClipOffsetEnabled(true);
        z.setClipToleranceEnabled(true);
        z.setClipSurfacesEnabled(true);
        z.setClipModeEnabled(true);
    }
    onTypeChanged(kpType);
    onBoundProjectionChanged(kpBoundProjection);
}

// An enabled projection needs an object that can be reached; the rule marks the parameter
// otherwise. Posting needs the job's application.
void vqCZfinDefImp::onBoundProjectionChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    messages.remove(kmBndProjNA);
    z.setBoundProjectionErrorMark(false);
    if (!z.isBoundProjectModeEnabled()) {
        z.setBoundProjectionEnabled(false);
        return;
    }
    z.setBoundProjectionEnabled(z.getBoundProjectMode() == 1);
    if (!z.isBoundProjectionEnabled()) return;
    const vqIfPtr<vqIVectorAssociate> projection = z.getBoundProjection();
    if (!projection.isNull() && projection->accessState() != 1) return;
    const vqIfPtr<vqIZentroxApp1> pZx = messages.application();
    zxAssert(!pZx.isNull(), "pZx", kSource, kApplicationAssertLine);
    messages.note(kmBndProjNA, 0, 4, kZfinMessages.text(pZx.typed(), eRowProjectionNotAccessible));
    z.setBoundProjectionErrorMark(true);
}

// The Woodruff and lollipop cutters always check the holder and stop on a collision.
void vqCZfinDefImp::onHoldercheckChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    messages.remove(kmNoCalclen);
    z.setHoldercheckModeFixed(false);
    messages.remove(kmHldChkStop);
    short type = 0;
    const bool undercut = readType(z, type) && isUndercutType(type);
    if (undercut) {
        if (z.getHoldercheck() == 0) z.setHoldercheck(1);
        zxRestrictShorts(z, kpHoldercheck, {2, 1});
    }
    const short check = z.getHoldercheck();
    if (check == 0) {
        z.setHoldercheckModeEnabled(false);
        z.setHCClearanceFactorEnabled(false);
        z.setHolderClearanceEnabled(false);
        z.setHeadClearanceEnabled(false);
        return;
    }
    z.setHoldercheckModeEnabled(true);
    if (check == 2) {
        if (z.getHoldercheckMode() == 4) z.setHoldercheckMode(0);
        zxRestrictShorts(z, kpHoldercheckMode, {0, 2, 3});
    } else {
        zxRestrictShorts(z, kpHoldercheckMode, {0, 2, 3, 4});
    }
    z.setHCClearanceFactorEnabled(true);
    z.setHolderClearanceEnabled(check == 1);
    z.setHeadClearanceEnabled(check == 1);
    zxRestrictShorts(z, kpHoldercheck, {0, 2, 1});
    if (!readType(z, type) || !isUndercutType(type)) return;
    messages.ask(kmHldChkStop, 5, 0, messages.text(eRowCutterHolderCheck));
    if (z.getHoldercheck() == 0) z.setHoldercheck(1);
    zxRestrictShorts(z, kpHoldercheck, {2, 1});
    z.setHoldercheckMode(0);
    zxRestrictShorts(z, kpHoldercheckMode, {0});
    z.setHCClearanceFactorEnabled(false);
    z.setHoldercheckModeFixed(true);
}

void vqCZfinDefImp::onPlungepointChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    z.setPlungeOnceEnabled(z.getPlungepoint().mbFlag);
}

// While a parameter file is read or the job restored, the frame and path compensation arrive as
// they were stored and stay as they are.
void vqCZfinDefImp::onFrameOrPathCompChanged(const char*) {
    if (mnLoadingMode != 0) return;
    zfinCfg().setPathCompensationFixed(false);
}

void vqCZfinDefImp::onAllowPathCompChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    messages.remove(kmAllowPathComp);
    if (z.getAllowPathComp() != 0) {
        z.setPathCompensationEnabled(true);
        messages.note(kmAllowPathComp, 6, 0, kcAllowPathCompText);
        return;
    }
    z.setPathCompensationEnabled(false);
}

void vqCZfinDefImp::onUseMinG0DistChanged(const char*) {
    cfg.setSafetyMaxDistEnabled(cfg.getUseMinG0Dist() != 0);
}

void vqCZfinDefImp::onUnnamedChanged(const char*) {}

// The approach and retract macros (0) or the smooth macros (1); a strategy that cannot be read
// counts as 0. The macro feeds stay as they are.
void vqCZfinDefImp::onMacroStrategyChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    short strategy = 0;
    if (!propGet(z.mpProp, kpMacroStrategy, strategy)) strategy = 0;
    enableApproachRetract(z, strategy == 0);
    enableSmoothMacros(z, strategy != 0);
}

void vqCZfinDefImp::onAllowSpiralFilletChanged(const char*) {
    if (zfinCfg().getPathmode() == 2) spiralFilletRule();
}

// The spiral stepdown fillets its corners only where the user allows it.
void vqCZfinDefImp::spiralFilletRule() {
    const zxZfinAccessor z = zfinCfg();
    if (z.getAllowSpiralFillet() != 0) {
        enableFillets(z);
        return;
    }
    z.setFilletCornersEnabled(false);
    z.setFilletRadiusEnabled(false);
}

// A milling area defined by a file (mode 1) has no milling surfaces: the boundary contours are the
// only strategy left, and the note says so once.
void vqCZfinDefImp::onMillAreaRefChanged(const char*) {
    const zxZfinAccessor z = zfinCfg();
    const zxRuleMessages messages(*this, kZfinMessages);
    if (millAreaMode() == 1) {
        propSet(z.mpProp, kpBoundaryStrategy, short(0));
        zxRestrictShorts(z, kpBoundaryStrategy, {0});
        z.setBoundaryStrategyFixed(true);
        if (!messages.has(kmMAFileNoMSurf))
            messages.post(kmMAFileNoMSurf, 4, 0, messages.text(eRowMillAreaFile), kMillAreaFileFlags);
    } else {
        zxRestrictShorts(z, kpBoundaryStrategy, {0, 1});
        z.setBoundaryStrategyFixed(false);
        messages.remove(kmMAFileNoMSurf);
    }
    onBoundaryStrategyChanged(kpBoundaryStrategy);
}

short vqCZfinDefImp::millAreaMode() {
    vqIfPtrBase referred;
    static_cast<vqIGenericObject*>(this)->getReference(kpMillAreaRef, referred.outPtr(), nullptr);
    if (referred.isNull()) return 0;
    vqIfPtrBase area;
    area.attach(static_cast<vqIUnknown*>(referred.get()->queryInterface("vqIZxMillingArea2")));
    if (area.isNull()) return 0;
    const vqIfPtr<vqIGenericObject> object(area.get());
    short mode = 0;
    if (object.isNull() || !objGet(object.typed(), kpMAMode, mode)) return 0;
    return mode;
}
