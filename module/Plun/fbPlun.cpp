// The Plun cycle's profile feedback.
#include "fbPlun.h"

#include "PlunCfg.h"
#include "PlunCfgOps.h"

#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqIBaseObject.h"
#include "vqTArray.h"
#include "zxGenValues.h"
#include "zxPropAccess.h"

#include <cstring>
#include <memory>

namespace {

using namespace zxProfileDrawing;

constexpr zxFeedbackPlaces kPlaces{"fbPlun", 231, 234, 236, 240, 252, 107, 128};
constexpr char kFrameMatrix[] = "FrameRef/Matrix";
constexpr double kQuarterTurn = 1.5707963267948966;

// isRelevantProperty answers true for these names alone, so an item that starts to depend on
// another parameter needs its name added here.
constexpr const char* kRelevant[] = {kp_INV_RICHT, kp_INV_ZUST, kp_BEARBEITRICHT, zxPlun::kpProfile,
                                     zxPlun::kpPlungepoints};

// The job's frame as the drawing routines share it: the matrix takes frame coordinates to drawing
// coordinates, and a flag counts as set when it is not 0.
struct Frame {
    vqCGeMatrix M;
    int invR = 0;
    int invZ = 0;
};

// A property that cannot be read does not stop the drawing: the matrix stays as constructed and a
// flag becomes 0, which means not inverted.
Frame frameOf(vqCPrPropertySet* set) {
    Frame f;
    propGet(set, kFrameMatrix, f.M);
    if (!propGet(set, kp_INV_RICHT, f.invR)) f.invR = 0;
    if (!propGet(set, kp_INV_ZUST, f.invZ)) f.invZ = 0;
    return f;
}

// Each element of the set, first to last, but the erased ones, with its "Prf" label.
void drawProfileElements(const zxFeedbackCanvas& canvas, const vqCContourSet& profiles, unsigned color,
                         int size, const vqCGeMatrix& M) {
    for (int i = 0; i < profiles.count(); ++i) {
        vqIUnknown* element = profiles.object(i);
        if (!element || isErased(element)) continue;
        drawContour(canvas.graphics.typed(), vqIUnknownPtr(element), false, color, kStyle, kLabel, M,
                    0.1 * size, color, kStyle, emptyPointList());
    }
}

} // namespace

vqCPlunProfileFeedbackImpImp::vqCPlunProfileFeedbackImpImp() : zxProfileFeedbackImp(kPlaces) {}

vqCPlunProfileFeedbackImp::vqCPlunProfileFeedbackImp() : zxProfileFeedbackFacade(kPlaces) {}

bool vqCPlunProfileFeedbackImpImp::isRelevantProperty(const char* name) {
    if (!name) return false;
    for (const char* relevant : kRelevant)
        if (std::strcmp(name, relevant) == 0) return true;
    return false;
}

void vqCPlunProfileFeedbackImpImp::drawItems(const zxFeedbackCanvas& canvas) {
    // Asserted first, because the direction read and the drawing routines below all go through
    // this set.
    zxAssert(canvas.pSet != nullptr, "pSet", places().pszSource, places().nSet);
    const short direction = vqCCfgAccessor(canvas.pSet).getMachiningDirection();
    // A direction outside 1 to 3 gets no direction arrows, but the plunge arrows are still drawn
    // for it.
    if (direction == 1 || direction == 2)
        zxPlun::drawAxisArrows(canvas, direction);
    else if (direction == zxPlun::kAlongProfile)
        zxPlun::drawProfileArrows(canvas);
    zxPlun::drawPlungeArrows(canvas);
}

namespace zxPlun {

void drawAxisArrows(const zxFeedbackCanvas& canvas, short direction) {
    // Errors end inside this routine, so a failure here does not keep drawItems from going on to
    // the plunge points.
    try {
        const zxFeedbackSettings s = canvas.settings();
        const Frame f = frameOf(canvas.pSet);
        // The two arrows swap axes with the direction, and each flag turns only its own arrow.
        // Direction 1 with invR 1 and invZ 0 gives path (0, -1, 0) and stepover (1, 0, 0).
        vqCGeVector path = direction == 2 ? vqCGeVector(1, 0, 0) : vqCGeVector(0, 1, 0);
        vqCGeVector stepover = direction == 2 ? vqCGeVector(0, 1, 0) : vqCGeVector(1, 0, 0);
        if (f.invR != 0) path = negated(path);
        if (f.invZ != 0) stepover = negated(stepover);
        const vqCGePoint P = f.M * vqCGePoint(2.0 * s.nSize, 0, 0);
        drawVector(canvas.graphics.typed(), f.M * path, P, s.nSize, s.nPathdir, kStyle);
        drawVector(canvas.graphics.typed(), f.M * stepover, P, s.nSize, s.nStepover, kStyle);
    } catch (...) {
    }
}

void drawProfileArrows(const zxFeedbackCanvas& canvas) {
    try {
        const zxFeedbackSettings s = canvas.settings();
        const Frame f = frameOf(canvas.pSet);
        const vqCContourSet profiles = contoursOf(canvas.pSet, kpProfile);
        // The arrows need one unambiguous contour; with none or several, the routine leaves before
        // drawing even the profile itself.
        if (profiles.count() != 1) return;
        drawProfileElements(canvas, profiles, s.nProfiles, s.nSize, f.M);
        const vqCCurveIfUtil util(profiles.object(0));
        if (!util.isAccessible()) return;
        vqCGeContour* made = nullptr;
        if (!util.getGeContour(kContourTolerance, made) || !made) return;
        // The contour comes back as a raw pointer that this routine must free; the owner does so
        // on every exit, including an exception further down.
        const std::unique_ptr<vqCGeContour> C(made);
        vqCGePoint P;
        vqCGeVector T;
        // With the path inverted, the arrow sits at the contour's end and points back along it,
        // hence the end point and the negated tangent.
        if (f.invR == 0) {
            P = C->startPoint();
            C->tangentAt(P, T);
        } else {
            P = C->endPoint();
            C->tangentAt(P, T);
            T = negated(T);
        }
        T.normIt();
        // The tangent is flattened in frame coordinates, where z is the frame's own axis: (0, 0.6,
        // 0.8) becomes (0, 0.6, 0). A tangent along that axis becomes zero, and the length tests
        // below then skip both arrows.
        T = f.M.inverse() * T;
        T.set(T.x(), T.y(), 0.0);
        const vqCGeVector W = f.M * T;
        if (W.length() != 0.0) drawVector(canvas.graphics.typed(), W, P, s.nSize, s.nPathdir, kStyle);
        vqCGeMatrix turn;
        turn.setToRotation(kQuarterTurn, vqCGeVector(0, 0, 1), vqCGePoint(0, 0, 0));
        vqCGeVector V = f.M * (turn * T);
        // T was already negated for invR, which turned V round as well. Negating V again cancels
        // that, so inverting the path leaves the stepover on the same side of the contour and only
        // invZ changes the side.
        if (f.invR != 0) V = negated(V);
        if (f.invZ != 0) V = negated(V);
        if (V.length() != 0.0) drawVector(canvas.graphics.typed(), V, P, s.nSize, s.nStepover, kStyle);
    } catch (...) {
    }
}

void drawPlungeArrows(const zxFeedbackCanvas& canvas) {
    try {
        const zxFeedbackSettings s = canvas.settings();
        const Frame f = frameOf(canvas.pSet);
        const vqCContourSet points = contoursOf(canvas.pSet, kpPlungepoints);
        // The half size is a whole number, so a Size of 5 gives 2. The arrow starts h above the
        // point and runs h down, which puts its tip on the point: from z 12 to z 10.
        const int h = s.nSize / 2;
        for (int i = points.count() - 1; i >= 0; --i) {
            vqIUnknown* element = points.object(i);
            if (!element || isErased(element)) continue;
            const vqCCurveIfUtil util(element);
            vqCGePoint P;
            // The circle test runs only when the point test fails, and P comes from whichever
            // succeeded; other elements get no arrow.
            if (!util.isAPoint(kPointTolerance, f.M, P) && !util.isACircle(kPointTolerance, f.M, P)) continue;
            drawVector(canvas.graphics.typed(), vqCGeVector(0, 0, -1), vqCGePoint(P.x(), P.y(), P.z() + h), h,
                       s.nPathdir, kStyle);
        }
    } catch (...) {
    }
}

} // namespace zxPlun
