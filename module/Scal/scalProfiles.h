// What the Scal rules, files and feedback do alike with a profile's geometry: its contour, the
// offset contour along one profile, and the sync-line test of the flow between two profiles.
#pragma once

#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"

#include <memory>

class vqCPrPropertySet;
class vqIUnknown;

namespace zxScal {

// The profile resolution: 0.0001 unless the job data utility gives one from "*PRECISION".
double profileResolution(vqCPrPropertySet* set);

// The frame's matrix "FrameRef/Matrix" of the set; the identity when it cannot be read.
vqCGeMatrix frameOf(vqCPrPropertySet* set);

// The offset contour of a profile along the frame's Z axis: the contour is prepared, reversed when
// its orientation about Z is 1, and offset by the signed distance at the resolution; null when the
// host gives no offset. The contour is left as it was turned.
std::unique_ptr<vqCGeContour> offsetContour(vqCGeContour& contour, const vqCGeMatrix& frame, double offset,
                                            double resolution);

// One flow profile as the sync-line test sees it: a point, or a contour (owned), or neither.
struct zxFlowProfile {
    bool bPoint = false;
    vqCGePoint point;
    std::unique_ptr<vqCGeContour> contour;

    bool hasPosition() const { return bPoint || contour != nullptr; }
};

// The sync-line test on the first sync line from A to B and the two profiles: A counts as the end at
// profile 0 when B lies strictly farther from profile 0 than A does, else B does (so a tie goes to
// B). That end must lie nearer than 1.0 to profile 0 and the other end nearer than 1.0 to profile 1. When it
// holds, each closed contour is restarted at its point nearest to its end of the line; points and open
// contours are never changed. A profile without a position fails the test.
bool syncLineTest(const vqCGePoint& a, const vqCGePoint& b, zxFlowProfile (&profiles)[2]);

} // namespace zxScal
