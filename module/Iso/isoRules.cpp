// The Iso cycle's change rules: its message table, its message map, its handlers, the surface check
// with the face point, and the reader of the milling area the job refers to.
#include "IsoCfg.h"
#include "isoDef.h"
#include "zxMessageRows.h"

#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCSurfaceIfUtil.h"
#include "vqIGenericObject.h"
#include "vqIfGenValue.h"
#include "zxGenValues.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"
#include "zxMillingArea.h"
#include "zxNotifyKinds.h"
#include "zxObjAccess.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"
#include "zxSetScopes.h"

namespace {

// The rows of Iso's message table, by index.
enum eIsoRow {
    eRowNegativeIn3df,
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowNoSurfaces,
    eRowSurfacesNotAccessible,
    eRowUndercutNoCollisionCheck,
    eRowThickShaft,
    eRowUndercutNoMacroNormal,
    eRowAllClipSurfaces,
};

// The default texts are kept exactly as users have always seen them. No rule posts row 7; its index
// stays so that the rows after it keep theirs.
constexpr zxMessageRow kIsoMessageRows[] = {
    {"NAl3dfWarn", "",
     "Eventually existing negative allowances within the 3DF-File\nmight cause problems within the cycle"},
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "", "Tooltype is Radiusmill->\nnegative allowances must be smaller than cornerradius"},
    {"NoSurfs", "", "Missing surfaces"},
    {"NoSurfAcc", "Nr|NrAll", "[Nr] of [NrAll] surfaces are not accessible"},
    {"UCutMNoCollCheck", "", "Undercutmachining enabled->\nNo collisionchecks possible"},
    ZX_MSG_THICK_SHAFT_ROW,
    {"UCutMNoMacN", "", "Undercutmachining enabled->\nMacro normal not possible"},
    {"AllMaClipSurf", "",
     "All surfaces of the milling area defined as clip surfaces\n->calculation not possible"},
};

constexpr zxMessageTable kIsoMessages(kIsoMessageRows);

constexpr zxAllowanceRows kIsoAllowanceRows{eRowEndMillAllowance, eRowBallMillAllowance,
                                            eRowBullNoseAllowance};

// Iso's holder-check modes: 3 is one of them, and a disabled "Holdercheck" (an accepted undercut)
// switches the group off whatever its value.
constexpr zxHoldercheckModes kIsoHoldercheckModes{{{0, 2, 3}, 3}, {{0, 2, 3, 4}, 4}, true};

// Job messages only Iso posts or removes.
constexpr char kmAlWarning[] = "AlWarning";
constexpr char kmMissingSurfs[] = "MissingSurfs";
constexpr char kmNoSrfAcc[] = "NoSrfAcc";
constexpr char kmNoCollChk[] = "NoCollChk";
constexpr char kmNoMacNormal[] = "NoMacNormal";
constexpr char kmAllMaClipSurf[] = "AllMaClipSurf";

// The face point and normal the calculation receives, and the frame they are taken in.
constexpr char kpFacePoint[] = "FACEPOINT";
constexpr char kpFaceNorm[] = "FACENORM";
constexpr char kpFrameRefMatrix[] = "FrameRef/Matrix";

// The milling area's five surface groups.
constexpr const char* kGroupSurfs[] = {"GroupSurfs0", "GroupSurfs1", "GroupSurfs2", "GroupSurfs3",
                                       "GroupSurfs4"};

} // namespace

namespace zxIso {
ZX_CYCLE_MESSAGE_ACCESSORS(kIsoMessages)
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, long nr, long nrAll) {
    return kIsoMessages.textWithCounts(application, row, nr, nrAll);
}
} // namespace zxIso

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCIsoDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MULTI_POLY, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, zxIso::millAreaAllowanceAddress().text(), onAllowanceChanged)
    VQPROP_ENTRY(zxOnAdded, kpMillAreaRef, onAllowanceChanged)
    VQPROP_ENTRY(zxOnRemoved, kpMillAreaRef, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpMillAreaRef, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, zxIso::millAreaModeAddress().text(), onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpSurfaces, checkSurfaces)
    VQPROP_ENTRY(zxOnChanged, kpUseTcs, onUseTcsChanged)
    VQPROP_ENTRY(zxOnChanged, kpInvertFace, onInvertFaceChanged)
    VQPROP_ENTRY(zxOnChanged, kpInfeedMode, onInfeedModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BOUND_MODE, onBoundModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpAcceptUndercut, onAcceptUndercutChanged)
    VQPROP_ENTRY(zxOnChanged, kpClipSurfaces, onClipSurfacesChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

// The allowance the calculation sees is "*AUFMASS" plus the milling area's own allowance when the
// area is defined by surfaces (mode 0). An area taken from a file (mode 1) carries allowances the
// rule cannot see, so it only warns and judges nothing.
void vqCIsoDefImp::onAllowanceChanged(const char*) {
    const zxIsoAccessor c = isoCfg();
    const zxRuleMessages messages(*this, kIsoMessages);
    const zxAllowanceCheck check(c, messages);
    const zxAreaAllowance area = zxAreaAllowanceOf(c, static_cast<vqIGenericObject*>(this));
    if (area.bWarnOnly) {
        messages.note(kmAlWarning, 6, 2, messages.text(eRowNegativeIn3df));
        return;
    }
    messages.remove(kmAlWarning);
    check.judge(kIsoAllowanceRows, c.getAllowance() + area.dAdded);
}

// The accessibility count runs with undo recording off, so that the host's look at the surfaces
// leaves no step the user could undo; whatever it throws is no finding of the job's.
void vqCIsoDefImp::checkSurfaces(const char*) {
    const zxIsoAccessor c = isoCfg();
    const zxRuleMessages messages(*this, kIsoMessages);
    const vqCSurfaceSet surfaces = c.getSurfaces();
    const long count = surfaces.count();
    if (count == 0) {
        messages.note(kmMissingSurfs, 0, 4, messages.text(eRowNoSurfaces));
    } else {
        messages.remove(kmMissingSurfs);
        updateFacePoint();
    }
    const zxUndoSuspended undoOff(c.mpProp);
    try {
        messages.remove(kmNoSrfAcc);
        unsigned inaccessible = 0;
        checkAccessibility(surfaces, inaccessible);
        if (inaccessible != 0) {
            const vqIfPtr<vqIZentroxApp1> application = messages.application();
            messages.note(kmNoSrfAcc, 0, 4,
                          kIsoMessages.textWithCounts(application.typed(), eRowSurfacesNotAccessible,
                                                      inaccessible, count));
        }
    } catch (...) {
    }
}

// An empty set leaves the face point as it was; surfaces none of which gives a point and a normal
// take it away.
void vqCIsoDefImp::updateFacePoint() {
    const zxIsoAccessor c = isoCfg();
    const vqCSurfaceSet surfaces = c.getSurfaces();
    if (surfaces.isEmpty()) return;
    vqCGePoint point;
    vqCGeVector normal;
    bool found = false;
    for (int i = 0; i < surfaces.count() && !found; ++i) {
        const vqCSurfaceIfUtil surface(surfaces.object(i));
        found =
            surface.isAccessible() && surface.getLoopPoint(point) && surface.getNormalAtPoint(point, normal);
    }
    if (!found) {
        c.mpProp->remove(kpFacePoint);
        c.mpProp->remove(kpFaceNorm);
        return;
    }
    propSet(c.mpProp, kpFacePoint, point);
    if (c.getUseTcs() != 0) {
        vqCGeMatrix frame;
        propGet(c.mpProp, kpFrameRefMatrix, frame);
        vqCGePoint origin;
        vqCGeVector x;
        vqCGeVector y;
        vqCGeVector z;
        frame.getCoordSystem(origin, x, y, z);
        propSet(c.mpProp, kpFaceNorm, z);
        return;
    }
    normal.normIt();
    if (c.getInvertFace() != 0) normal = vqCGeVector(-1.0 * normal.x(), -1.0 * normal.y(), -1.0 * normal.z());
    propSet(c.mpProp, kpFaceNorm, normal);
}

void vqCIsoDefImp::onUseTcsChanged(const char*) {
    const zxIsoAccessor c = isoCfg();
    c.setInvertFaceEnabled(c.getUseTcs() == 0);
    updateFacePoint();
}

void vqCIsoDefImp::onInvertFaceChanged(const char*) {
    updateFacePoint();
}

// The infeed feed rate belongs to the two infeed modes that feed in along the surface.
void vqCIsoDefImp::onInfeedModeChanged(const char*) {
    const zxIsoAccessor c = isoCfg();
    bool on = c.getUseAddFeeds() != 0 && c.isInfeedModeEnabled();
    if (on) {
        const short mode = c.getInfeedMode();
        on = mode == 1 || mode == 2;
    }
    c.setInfeedFeedrateEnabled(on);
}

void vqCIsoDefImp::onUseAddFeedsChanged(const char*) {}

void vqCIsoDefImp::onBoundModeChanged(const char*) {
    const zxIsoAccessor c = isoCfg();
    if (c.getBoundMode() == 1) {
        c.setBndReductionEnabled(true);
        c.setBoundaryOffsetEnabled(false);
        return;
    }
    c.setBoundaryOffsetEnabled(true);
    c.setBndReductionEnabled(false);
}

void vqCIsoDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(isoCfg(), zxRuleMessages(*this, kIsoMessages), kIsoHoldercheckModes);
}

// Machining undercuts leaves no collision check and no normal macro: the holder check is switched
// off (its value kept for when undercuts are refused again) and the macro fixed to 0.
void vqCIsoDefImp::onAcceptUndercutChanged(const char*) {
    const zxIsoAccessor c = isoCfg();
    const zxRuleMessages messages(*this, kIsoMessages);
    if (c.getAcceptUndercut() != 0) {
        c.setHoldercheckEnabled(false);
        messages.note(kmNoCollChk, 6, 2, messages.text(eRowUndercutNoCollisionCheck));
        const bool macroNormalWasOn = c.getMacroNormal() != 0;
        messages.note(kmNoMacNormal, macroNormalWasOn ? 4 : 6, macroNormalWasOn ? 2 : 0,
                      messages.text(eRowUndercutNoMacroNormal));
        c.setMacroNormal(0);
        c.setMacroNormalFixed(true);
    } else {
        messages.remove(kmNoCollChk);
        c.setHoldercheckEnabled(true);
        messages.remove(kmNoMacNormal);
        c.setMacroNormalFixed(false);
    }
    onHoldercheckChanged(kpHoldercheck);
}

// Clip surfaces that cover every surface of the milling area leave nothing to machine.
void vqCIsoDefImp::onClipSurfacesChanged(const char*) {
    const zxIsoAccessor c = isoCfg();
    const zxRuleMessages messages(*this, kIsoMessages);
    messages.remove(kmAllMaClipSurf);
    const vqCSurfaceSet clip = c.getClipSurfaces();
    if (clip.isEmpty()) return;
    const zxMillingArea area = zxMillingAreaOf(static_cast<vqIGenericObject*>(this));
    if (area.object.isNull()) return;
    for (const char* name : kGroupSurfs) {
        vqCSurfaceSet group;
        if (!objGet(area.object.typed(), name, group)) continue;
        for (int i = 0; i < group.count(); ++i)
            if (clip.find(group.object(i)) < 0) return;
    }
    messages.note(kmAllMaClipSurf, 6, 3, messages.text(eRowAllClipSurfaces));
}
