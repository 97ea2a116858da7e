// The Scal cycle's profile feedback.
#include "fbScal.h"

#include "ScalCfg.h"
#include "ScalCfgOps.h"
#include "scalProfiles.h"

#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqIBaseObject.h"
#include "vqIGeCurve.h"
#include "vqTArray.h"
#include "zxGenValues.h"
#include "zxPropAccess.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace zxProfileDrawing;
using namespace zxScal;

// The assertion in drawItems reports its place from here, and both constructors hand the same
// table to their bases.
constexpr zxFeedbackPlaces kPlaces{"fbScal", 612, 615, 617, 621, 633, 684, 702};
// Offsets up to this size, either sign, count as none. scalFiles.cpp tests with the same limit, so
// the drawing and the written file switch to the offset contour at the same value.
constexpr double kNoOffset = 1e-6;
constexpr double kMarkerScale = 0.85;
constexpr double kLabelScale = 0.1;

// isRelevantProperty compares against these names alone, so a property the drawing newly depends
// on has to be added here as well.
constexpr const char* kRelevant[] = {kpProfile,   kpProfilesFlow,   kpOffset,     kpRevProf1, kpRevProf2,
                                     kpSynclines, kp_BEARBEITRICHT, kp_INV_RICHT, kp_INV_ZUST};

int intOf(vqCPrPropertySet* set, const char* name) {
    int value = 0;
    // Set back to 0 on a failed read, so an absent switch counts as off.
    if (!propGet(set, name, value)) value = 0;
    return value;
}

// Each element of the set, first to last, but the erased ones: a curve with its "Prf" label, a point
// as a marker with the label a tenth of the size off in the frame's X and Y.
void drawProfileElements(const zxFeedbackCanvas& canvas, const vqCContourSet& profiles, unsigned color,
                         int size, const vqCGeMatrix& M) {
    for (int i = 0; i < profiles.count(); ++i) {
        vqIUnknown* element = profiles.object(i);
        if (!element || isErased(element)) continue;
        // The interface decides the kind: whatever does not answer as a point is drawn as a
        // contour.
        vqIfPtr<vqIGePoint> point(element);
        if (point.isNull()) {
            drawContour(canvas.graphics.typed(), vqIUnknownPtr(element), false, color, kStyle, kLabel, M,
                        kLabelScale * size, color, kStyle, emptyPointList());
            continue;
        }
        vqCGePoint P;
        point->getCoordinates(P);
        drawPoint(canvas.graphics.typed(), P, kMarkerScale * size, color, kStyle);
        // The label is shifted in frame coordinates, so M * T keeps the frame's orientation and
        // moves only the origin. With size 10, a point at (5, 2, 0) in the frame gets its label at
        // (6, 3, 0).
        const vqCGePoint local = M.inverse() * P;
        const vqCGeVector shift(local.x() + kLabelScale * size, local.y() + kLabelScale * size, local.z());
        vqCGeMatrix T;
        T.setToTranslation(shift);
        drawText(canvas.graphics.typed(), kLabel, M * T, kLabelScale * size, color, kStyle);
    }
}

// The vector in the frame's XY plane, brought back to the model; zero when it has no length there.
vqCGeVector projected(const vqCGeMatrix& M, vqCGeVector v) {
    // Normalised before the Z part is dropped, not after: the result is generally shorter than 1,
    // about 0.5 for a direction 60 degrees out of the plane. Callers test for zero length and
    // normalise again where they need a unit vector.
    v.normIt();
    v = M.inverse() * v;
    v.set(v.x(), v.y(), 0.0);
    return M * v;
}

} // namespace

vqCScalProfileFeedbackImpImp::vqCScalProfileFeedbackImpImp() : zxProfileFeedbackImp(kPlaces) {}

vqCScalProfileFeedbackImp::vqCScalProfileFeedbackImp() : zxProfileFeedbackFacade(kPlaces) {}

bool vqCScalProfileFeedbackImpImp::isRelevantProperty(const char* name) {
    if (!name) return false;
    for (const char* relevant : kRelevant)
        if (std::strcmp(name, relevant) == 0) return true;
    return false;
}

void vqCScalProfileFeedbackImpImp::drawItems(const zxFeedbackCanvas& canvas) {
    zxAssert(canvas.pSet != nullptr, "pSet", places().pszSource, places().nSet);
    int direction = kAlongProfile;
    if (!propGet(canvas.pSet, kp_BEARBEITRICHT, direction)) direction = kAlongProfile;
    if (direction == kAlongProfile)
        drawSingleProfile(canvas);
    else
        drawFlowProfiles(canvas);
}

namespace zxScal {

void drawSingleProfile(const zxFeedbackCanvas& canvas) {
    try {
        const zxFeedbackSettings s = canvas.settings();
        const vqCGeMatrix M = frameOf(canvas.pSet);
        const vqCContourSet profiles = contoursOf(canvas.pSet, kpProfile);
        if (profiles.count() != 1) return;
        double offset = 0.0;
        if (!propGet(canvas.pSet, kpOffset, offset)) offset = 0.0;
        // Written as a negated comparison so that a NaN offset also ends here, with the profile
        // drawn as it is.
        if (!(std::fabs(offset) > kNoOffset)) {
            drawProfileElements(canvas, profiles, s.nProfiles, s.nSize, M);
            return;
        }
        // The offset contour is drawn coarser than the profile is written.
        const double resolution = 10 * profileResolution(canvas.pSet);
        const vqCCurveIfUtil curve(profiles.object(0));
        // Caught at the end of this function: the drawing just stops, and nothing reaches the
        // caller.
        if (!curve.isAccessible()) throw false;
        vqCGeContour* taken = nullptr;
        curve.getGeContour(resolution, taken);
        if (!taken) throw false;
        // The raw pointer from getGeContour is owned from here on, so it is freed on each way out.
        const std::unique_ptr<vqCGeContour> contour(taken);
        const std::unique_ptr<vqCGeContour> shifted = offsetContour(*contour, M, offset, resolution);
        if (!shifted) return;
        drawContour(canvas.graphics.typed(), shifted.get(), resolution, false, s.nProfiles, kStyle, kLabel, M,
                    kLabelScale * s.nSize, s.nProfiles, kStyle, emptyPointList());
    } catch (...) {
    }
}

void drawFlowProfiles(const zxFeedbackCanvas& canvas) {
    try {
        const zxFeedbackSettings s = canvas.settings();
        const vqCGeMatrix M = frameOf(canvas.pSet);
        // These are the set's own switches. The swap that inversionTexts makes for direction 9
        // belongs to the parameter file and is not applied here.
        const int invR = intOf(canvas.pSet, kp_INV_RICHT);
        int rev[2] = {intOf(canvas.pSet, kpRevProf1), intOf(canvas.pSet, kpRevProf2)};
        const int invZ = intOf(canvas.pSet, kp_INV_ZUST);
        const vqCContourSet profiles = contoursOf(canvas.pSet, kpProfilesFlow);

        const zxScalAccessor sync{vqCCfgAccessor(canvas.pSet)};
        bool linked = false;
        vqCGePoint a;
        vqCGePoint b;
        if (sync.isSynclinesEnabled()) {
            const vqCContourSet lines = sync.getSynclines();
            if (!lines.isEmpty()) {
                const vqCCurveIfUtil first(lines.object(0));
                // The points a and b are used only if both could be read; otherwise the profiles
                // keep their own direction.
                linked = first.isAccessible() && first.getStartPoint(a) && first.getEndPoint(b);
            }
        }

        if (profiles.count() != 2) return;
        // Drawn before the contours are examined, so both profiles stay visible when a later step
        // returns early and leaves out the arrows.
        drawProfileElements(canvas, profiles, s.nProfiles, s.nSize, M);

        zxFlowProfile flow[2];
        for (int k = 0; k < 2; ++k) {
            const vqCCurveIfUtil curve(profiles.object(k));
            if (!curve.isAccessible()) return;
            // For a point the contour stays empty: its position comes from flow[k].point, and the
            // tangent loop passes over it.
            flow[k].bPoint = curve.isAPoint(kPointTolerance, M, flow[k].point);
            if (flow[k].bPoint) {
                rev[k] = 0;
                continue;
            }
            vqCGeContour* taken = nullptr;
            curve.getGeContour(kContourTolerance, taken);
            flow[k].contour.reset(taken);
            // The steps below take end points from the contour without testing it again.
            if (!flow[k].hasPosition()) return;
        }
        // Has to run before the start points are taken, because it may turn the profiles.
        // writeFlowProfileFiles applies the same test to the contours it writes.
        if (linked) syncLineTest(a, b, flow);

        vqCGePoint Q[2];
        for (int k = 0; k < 2; ++k) {
            if (flow[k].bPoint) {
                Q[k] = flow[k].point;
                continue;
            }
            // Two reversals cancel out: rev 1 with invR 0 starts at the end point, rev 1 with invR
            // 1 at the start point again.
            const bool fromEnd = (rev[k] != 0) != (invR != 0);
            Q[k] = fromEnd ? flow[k].contour->endPoint() : flow[k].contour->startPoint();
        }
        // The stepover runs from profile F to profile G; invZ swaps them, so 0 gives 0 to 1 and
        // any other value 1 to 0.
        const int F = invZ != 0 ? 1 : 0;
        const int G = 1 - F;

        for (int k : {F, G}) {
            if (!flow[k].contour) continue;
            vqCGeVector T;
            flow[k].contour->tangentAt(Q[k], T);
            // The same two switches that chose Q[k] turn the tangent, so an arrow placed at the
            // end point leads back along the contour.
            if (rev[k] != 0) T = negated(T);
            if (invR != 0) T = negated(T);
            // Tested before projected, which would otherwise normalise a zero vector. Skipping one
            // profile leaves the other's arrow and the stepover arrows in place.
            if (T.length() == 0.0) continue;
            const vqCGeVector W = projected(M, T);
            if (W.length() != 0.0) drawVector(canvas.graphics.typed(), W, Q[k], s.nSize, s.nPathdir, kStyle);
        }

        const vqCGeVector QFG(Q[G].x() - Q[F].x(), Q[G].y() - Q[F].y(), Q[G].z() - Q[F].z());
        // Without a distance between the starts, or with one only along the frame's Z, there is no
        // stepover direction to show.
        if (QFG.length() == 0.0) return;
        vqCGeVector W = projected(M, QFG);
        if (W.length() == 0.0) return;
        // Unit length is needed for the step back below to measure exactly nSize.
        W.normIt();
        drawVector(canvas.graphics.typed(), W, Q[F], s.nSize, s.nStepover, kStyle);
        // The second arrow begins one size before Q[G], at that profile's own height. In an
        // unrotated frame with size 10, Q[F] (0, 0, 0) and Q[G] (100, 0, 40), W is (1, 0, 0) and
        // the arrow starts at (90, 0, 40).
        const vqCGePoint end(Q[G].x() - W.x() * s.nSize, Q[G].y() - W.y() * s.nSize,
                             Q[G].z() - W.z() * s.nSize);
        drawVector(canvas.graphics.typed(), W, end, s.nSize, s.nStepover, kStyle);
    } catch (...) {
    }
}

} // namespace zxScal
