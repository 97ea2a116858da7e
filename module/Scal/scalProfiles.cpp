// What the Scal rules, files and feedback do alike with a profile's geometry.
#include "scalProfiles.h"

#include "vqCGeVector.h"
#include "vqCPropertySetUtil.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

namespace zxScal {

namespace {
constexpr char kpFrameMatrix[] = "FrameRef/Matrix";
// The sync line links the profiles when each of its ends lies nearer than this to its profile.
constexpr double kSyncReach = 1.0;

double distance(const vqCGePoint& p, const vqCGePoint& q) {
    const double dx = p.x() - q.x();
    const double dy = p.y() - q.y();
    const double dz = p.z() - q.z();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The distance of X from the profile and the profile's point nearest to it.
struct zxReach {
    double dDistance;
    vqCGePoint nearest;
};

// Anything that is not a point is dereferenced as a contour, so callers must have checked
// hasPosition() first, as syncLineTest does.
zxReach reachOf(const zxFlowProfile& profile, const vqCGePoint& x) {
    if (profile.bPoint) return {distance(profile.point, x), profile.point};
    vqCGePoint nearest = x;
    profile.contour->nearestPoint(x, nearest);
    return {distance(nearest, x), nearest};
}

// Only a closed contour can begin anywhere along its run; an open one has fixed ends.
void restartAt(zxFlowProfile& profile, const vqCGePoint& at) {
    if (profile.bPoint || !profile.contour->isClosed()) return;
    profile.contour->setStartPoint(at);
}
} // namespace

double profileResolution(vqCPrPropertySet* set) {
    double resolution = 0.0001;
    vqCJobDataUtil data(set, true);
    data.getProfileResolution(resolution, kp_PRECISION);
    return resolution;
}

vqCGeMatrix frameOf(vqCPrPropertySet* set) {
    vqCGeMatrix frame;
    propGet(set, kpFrameMatrix, frame);
    return frame;
}

std::unique_ptr<vqCGeContour> offsetContour(vqCGeContour& contour, const vqCGeMatrix& frame, double offset,
                                            double resolution) {
    contour.prepare();
    vqCGePoint origin;
    vqCGeVector x;
    vqCGeVector y;
    vqCGeVector z;
    frame.getCoordSystem(origin, x, y, z);
    // Preset to 1, so an orientation that getOri leaves unwritten leads to the reversal below.
    int o = 1;
    contour.getOri(z, o);
    if (o == 1) contour.reverse();
    vqCGeContour* out = nullptr;
    contour.getOffset(offset, z, resolution, out);
    // The raw result passes to the caller as owner; a null stays null, which checkProfiles reports
    // as a failed offset.
    return std::unique_ptr<vqCGeContour>(out);
}

bool syncLineTest(const vqCGePoint& a, const vqCGePoint& b, zxFlowProfile (&profiles)[2]) {
    if (!profiles[0].hasPosition() || !profiles[1].hasPosition()) return false;
    const zxReach a0 = reachOf(profiles[0], a);
    const zxReach b0 = reachOf(profiles[0], b);
    // With A 0.2 and B 5.0 from profile 0, A is taken as its end, and B must then lie near profile
    // 1: 0.4 passes, exactly 1.0 fails.
    if (b0.dDistance > a0.dDistance) {
        const zxReach b1 = reachOf(profiles[1], b);
        // Both ends are judged before either contour is restarted, so a failed test leaves both
        // profiles unchanged. Written as a negated "nearer than", the condition also rejects a NaN
        // distance.
        if (!(a0.dDistance < kSyncReach && b1.dDistance < kSyncReach)) return false;
        restartAt(profiles[0], a0.nearest);
        restartAt(profiles[1], b1.nearest);
        return true;
    }
    // Ties arrive here too: with both ends 0.5 from profile 0, B belongs to profile 0 and A is
    // measured against profile 1.
    const zxReach a1 = reachOf(profiles[1], a);
    if (!(b0.dDistance < kSyncReach && a1.dDistance < kSyncReach)) return false;
    restartAt(profiles[0], b0.nearest);
    restartAt(profiles[1], a1.nearest);
    return true;
}

} // namespace zxScal
