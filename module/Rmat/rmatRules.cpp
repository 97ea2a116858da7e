// The Rmat cycle's change rules: its message map, its handlers, and the check that no boundary lies
// inside another.
#include "RmatCfg.h"
#include "rmatDef.h"

#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqCPropertySetUtil.h"
#include "zxAssert.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"
#include "zxNotifyKinds.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"
#include "zxSetScopes.h"

#include <memory>
#include <vector>

namespace {

constexpr char kSource[] = "rmatDef";
constexpr int kSetAssertLine = 512;

// The rows of Rmat's message table, by index.
enum eRmatRow {
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowReftoolTooSmall,
    eRowBoundariesNotDisjoint,
};

constexpr zxAllowanceRows kRmatAllowanceRows{eRowEndMillAllowance, eRowBallMillAllowance,
                                             eRowBullNoseAllowance};

// Job messages only Rmat posts or removes.
constexpr char kmRefdiaTooSmall[] = "RefdiaTooSmall";
constexpr char kmBndNDisjunct[] = "BndNDisjunct";

// The frame the boundaries are compared in, written as one path.
constexpr char kpFrameRef[] = "FrameRef";
constexpr char kpFrameRefMatrix[] = "FrameRef/Matrix";

// The tolerance the boundaries are compared with: the host's boundary resolution (from this start
// value, by "*PRECISION") times ten.
constexpr double kBoundaryToleranceStart = 0.0001;
constexpr double kBoundaryToleranceFactor = 10.0;
// getPointPos: the point lies outside the contour.
constexpr int kOutside = 2;

// The position a point has against a contour, as getPointPos gives it.
bool startPointOutside(const vqCGeContour2d& outer, const vqCGeContour2d& inner, double tol) {
    int position = kOutside;
    return !outer.getPointPos(inner.startPoint(), tol, position) || position == kOutside;
}

} // namespace

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCRmatDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp_SLOPE_MODE, onCutStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpHorStrategy, onCutStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpHorStepovertype, onCutStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpHorCutType, onCutStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpVertCutType, onCutStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpInfeedmode, onInfeedModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpZStrategy, onCutStrategyChanged)
    VQPROP_ENTRY(zxOnChanged, kpReftooltype, onReftoolTypeChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheckMode, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnAdded, kpTool, checkReftoolDiameter)
    VQPROP_ENTRY(zxOnChanged, kpTool, checkReftoolDiameter)
    VQPROP_ENTRY(zxOnRemoved, kpTool, checkReftoolDiameter)
    VQPROP_ENTRY(zxOnChanged, zxToolDiameterAddress().text(), checkReftoolDiameter)
    VQPROP_ENTRY(zxOnChanged, kpReftoolDiameter, checkReftoolDiameter)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kp_BOUND_MODE, onBoundModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpBoundary, checkBoundariesDisjoint)
    VQPROP_ENTRY(zxOnChanged, kpFrameRef, checkBoundariesDisjoint)
    VQPROP_ENTRY(zxOnChanged, kpFrameRefMatrix, checkBoundariesDisjoint)
VQPROP_END_MESSAGE_MAP()
// clang-format on

// A ball mill may go as far below the surface as its radius, a bull-nose end mill as its corner
// radius, an end mill not at all.
void vqCRmatDefImp::onAllowanceChanged(const char*) {
    const zxRuleMessages messages(*this, zxRmat::messageTable());
    const zxAllowanceCheck check(cfg, messages);
    check.judge(kRmatAllowanceRows);
}

// Which strategy parameters belong to the slope mode: the horizontal ones to 0, 1 and 3, the level
// ones to 2; the cut types decide whether an infeed and climb milling apply.
void vqCRmatDefImp::onCutStrategyChanged(const char*) {
    const zxRmatAccessor c = rmatCfg();
    const short slope = c.getSlopeMode();
    const short strategy = c.getHorStrategy();
    const short cutType = c.getHorCutType();
    const short vertCut = c.getVertCutType();
    c.getHorStepovertype();
    c.setHorStrategyEnabled(true);
    c.setHorStepovertypeEnabled(true);
    c.setHorCutTypeEnabled(true);
    c.setVertCutTypeEnabled(true);
    c.setInfeedmodeEnabled(true);
    c.setClimbEnabled(true);
    c.setSlopeAngleEnabled(slope != 0);
    switch (slope) {
    case 0:
    case 3:
        c.setVertCutTypeEnabled(false);
        if (strategy != 2) {
            c.setHorStepovertypeEnabled(false);
            c.setClimbEnabled(false);
        }
        if (cutType != 1) c.setInfeedmodeEnabled(false);
        c.setZStrategyEnabled(false);
        c.setZDynamicEnabled(false);
        c.setFilletRadiusEnabled(false);
        break;
    case 1:
        if (strategy != 2) {
            c.setHorStepovertypeEnabled(false);
            if (vertCut == 1) c.setClimbEnabled(false);
        }
        if (cutType != 1 && vertCut != 1) c.setInfeedmodeEnabled(false);
        c.setZStrategyEnabled(false);
        c.setZDynamicEnabled(false);
        c.setFilletRadiusEnabled(true);
        break;
    case 2:
        c.setHorStrategyEnabled(false);
        c.setHorStepovertypeEnabled(false);
        c.setHorCutTypeEnabled(false);
        c.setZStrategyEnabled(true);
        if (c.getZStrategy() == 0) {
            if (vertCut == 0)
                c.setInfeedmodeEnabled(false);
            else
                c.setClimbEnabled(false);
            c.setZDynamicEnabled(false);
            c.setFilletRadiusEnabled(true);
        } else {
            c.setVertCutTypeEnabled(false);
            c.setHorStepovertypeEnabled(false);
            c.setZDynamicEnabled(true);
            c.setFilletRadiusEnabled(false);
        }
        break;
    default:
        break;
    }
    onInfeedModeChanged(kpInfeedmode);
}

// The infeed feed rate belongs to an infeed the strategy has, whatever its mode.
void vqCRmatDefImp::onInfeedModeChanged(const char*) {
    const zxRmatAccessor c = rmatCfg();
    c.setInfeedFeedrateEnabled(c.isInfeedmodeEnabled());
}

// Only a bull-nose reference tool has a corner radius.
void vqCRmatDefImp::onReftoolTypeChanged(const char*) {
    const zxRmatAccessor c = rmatCfg();
    c.setReftoolCornerradiusEnabled(c.getReftooltype() == 3);
}

// Rmat's holder check has no clearances: the collision tolerance takes their place, and only the
// full check (1) uses it. The holder-only check (2) knows no mode 4.
void vqCRmatDefImp::onHoldercheckChanged(const char*) {
    const zxRmatAccessor c = rmatCfg();
    const short check = c.getHoldercheck();
    if (check == 0) {
        c.setHoldercheckModeEnabled(false);
        c.setHCClearanceFactorEnabled(false);
        c.setHCCollCheckTolEnabled(false);
        return;
    }
    c.setHoldercheckModeEnabled(true);
    if (check == 2) {
        if (c.getHoldercheckMode() == 4) c.setHoldercheckMode(0);
        zxRestrictShorts(c, kpHoldercheckMode, {0, 2, 3});
    } else {
        zxRestrictShorts(c, kpHoldercheckMode, {0, 2, 3, 4});
    }
    c.setHCClearanceFactorEnabled(true);
    c.setHCCollCheckTolEnabled(check == 1);
}

// The reference tool must be larger than the job's own; an equal one is too small as well. The edit
// stands either way.
void vqCRmatDefImp::checkReftoolDiameter(const char*) {
    const zxRuleMessages messages(*this, zxRmat::messageTable());
    cfg.setReftoolDiameterErrorMark(false);
    messages.remove(kmRefdiaTooSmall);
    double diameter = 0;
    if (!propGet(cfg.mpProp, zxToolDiameterAddress().text(), diameter)) return;
    if (diameter < cfg.getReftoolDiameter()) return;
    messages.note(kmRefdiaTooSmall, 2, 4, messages.text(eRowReftoolTooSmall));
    cfg.setReftoolDiameterErrorMark(true);
}

void vqCRmatDefImp::onUseAddFeedsChanged(const char*) {}

void vqCRmatDefImp::onBoundModeChanged(const char*) {
    cfg.setBoundaryOffsetEnabled(cfg.getBoundMode() == 0);
}

// Each boundary in the frame's plane; a boundary whose start point does not lie outside another one
// is taken to lie inside it (crossing boundaries whose start points lie outside each other pass). The
// check runs with undo recording off and never fails towards its caller.
void vqCRmatDefImp::checkBoundariesDisjoint(const char*) {
    std::vector<std::unique_ptr<vqCGeContour2d>> contours;
    try {
        const zxUndoSuspended undoOff(cfg.mpProp);
        try {
            zxAssert(cfg.mpProp != nullptr, "data()", kSource, kSetAssertLine);
            double tol = kBoundaryToleranceStart;
            vqCJobDataUtil data(cfg.mpProp, true);
            data.getBoundaryResolution(tol, kp_PRECISION);
            tol *= kBoundaryToleranceFactor;

            const zxRuleMessages messages(*this, zxRmat::messageTable());
            messages.remove(kmBndNDisjunct);
            short flags = 0;
            if (!cfg.mpProp->getFlags(kpBoundary, flags) || (flags & zxFlagDisabled)) return;
            vqCContourSet boundaries;
            if (!propGet(cfg.mpProp, kpBoundary, boundaries) || boundaries.isEmpty()) return;
            vqCGeMatrix frame;
            propGet(cfg.mpProp, kpFrameRefMatrix, frame);

            for (int i = 0; i < boundaries.count(); ++i) {
                const vqCCurveIfUtil curve(boundaries.object(i));
                if (!curve.isAccessible()) continue;
                vqCGeContour* contour = nullptr;
                if (!curve.getGeContour(tol, contour) || !contour) continue;
                const std::unique_ptr<vqCGeContour> owned(contour);
                owned->prepare();
                std::unique_ptr<vqCGeContour2d> plane(owned->to2d(frame, tol));
                if (!plane) continue;
                plane->setCoordMode(0);
                contours.push_back(std::move(plane));
            }

            bool disjoint = true;
            for (std::size_t i = 0; i < contours.size() && disjoint; ++i)
                for (std::size_t j = 0; j < contours.size() && disjoint; ++j)
                    if (i != j && !startPointOutside(*contours[i], *contours[j], tol)) disjoint = false;
            if (!disjoint) messages.note(kmBndNDisjunct, 0, 2, messages.text(eRowBoundariesNotDisjoint));
        } catch (...) {
        }
    } catch (...) {
    }
}

void vqCRmatDefImp::checkAfterControls() {
    checkBoundariesDisjoint();
}
