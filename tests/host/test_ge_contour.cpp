// The host's geometric contour: its queries, orientation, offsets, trimming and plane form, each over
// a table of cases.
#include "vqCGeContour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Points = std::vector<vqCGePoint>;

// A 10 x 10 square at height h, counter-clockwise seen from +Z, starting at the origin.
vqCGeContour square(double h = 0.0, bool closed = true) {
    // The first corner is not repeated at the end, so whether there is a fourth edge depends on
    // closed alone: the closed square is 40 long, the open one 30.
    return vqCGeContour({{0, 0, h}, {10, 0, h}, {10, 10, h}, {0, 10, h}}, closed);
}

// The area a closed contour encloses in the XY plane, counter-clockwise positive.
double areaXY(const vqCGeContour& c) {
    double sum = 0.0;
    const Points& p = c.points();
    // Each term is twice the signed area of the triangle the edge makes with the origin. The
    // modulo joins the last point to the first, as a closed contour does not store that edge. For
    // the 10 x 10 square the terms are 0, 100, 100 and 0, so the area is 100.
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += p[i].x() * p[(i + 1) % p.size()].y() - p[(i + 1) % p.size()].x() * p[i].y();
    return sum / 2.0;
}

// The tolerance applies to each coordinate by itself, not to the distance between the points.
void expectPoint(const vqCGePoint& a, const vqCGePoint& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}

TEST(GeContour, PrepareDropsRepeatedVerticesAndTheClosingOne) {
    // The start is doubled, (1,1,0) is doubled and the last vertex falls on the start, so six
    // vertices come down to three.
    vqCGeContour closed({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 0, 0}}, true);
    closed.prepare();
    EXPECT_EQ(closed.points(), (Points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    // An open contour that comes back to its start keeps that last vertex, because without it the
    // edge from (1,0,0) back to the origin would be lost.
    vqCGeContour open({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, false);
    open.prepare();
    EXPECT_EQ(open.points().size(), 3u);
}

TEST(GeContour, EndsLengthAndReverse) {
    vqCGeContour closed = square();
    EXPECT_EQ(closed.startPoint(), vqCGePoint(0, 0, 0));
    // A closed contour ends where it starts, and its length counts the closing edge: 4 x 10 here.
    EXPECT_EQ(closed.endPoint(), vqCGePoint(0, 0, 0));
    EXPECT_EQ(closed.length(), 40.0);
    // Reversing a closed contour leaves its first vertex in place and turns the order of the
    // others, so the start does not move. The open contour below swaps its ends instead.
    closed.reverse();
    EXPECT_EQ(closed.points(), (Points{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}));
    vqCGeContour open = square(0, false);
    EXPECT_EQ(open.endPoint(), vqCGePoint(0, 10, 0));
    EXPECT_EQ(open.length(), 30.0);
    open.reverse();
    EXPECT_EQ(open.startPoint(), vqCGePoint(0, 10, 0));
    // An empty contour has no nearest point and says so. The point passed in is a throwaway that
    // lives until the end of the statement, just to give the call somewhere to write.
    EXPECT_FALSE(vqCGeContour().nearestPoint(vqCGePoint(), *std::make_unique<vqCGePoint>()));
}

struct NearCase {
    bool closed;
    vqCGePoint p, nearest;
    vqCGeVector tangent;
};

class GeContourNearest : public testing::TestWithParam<NearCase> {};

TEST_P(GeContourNearest, ThePointAndTheDirectionOfTravelThere) {
    const NearCase& c = GetParam();
    const vqCGeContour contour = square(0, c.closed);
    vqCGePoint q;
    vqCGeVector t;
    // A failed query ends the test here, so that q is not compared when nothing was found.
    ASSERT_TRUE(contour.nearestPoint(c.p, q));
    expectPoint(q, c.nearest);
    // The tangent is asked for at the same query point, not at q, so tangentAt has to find the
    // nearest place on the contour by itself.
    ASSERT_TRUE(contour.tangentAt(c.p, t));
    EXPECT_EQ(t, c.tangent);
}

// The second point drops onto the right edge and loses its height of 7. The open square has no
// left edge, so (-1,8) falls on the end point (0,10) and takes the direction of the last edge. The
// point (5,5.5) is 4.5 from the top edge, 5 from the sides and 5.5 from the bottom, so the top
// wins.
INSTANTIATE_TEST_SUITE_P(Cases, GeContourNearest,
                         testing::Values(NearCase{true, {5, -3, 0}, {5, 0, 0}, {1, 0, 0}},
                                         NearCase{true, {12, 4, 7}, {10, 4, 0}, {0, 1, 0}},
                                         NearCase{true, {-1, 5, 0}, {0, 5, 0}, {0, -1, 0}},
                                         NearCase{false, {-1, 8, 0}, {0, 10, 0}, {-1, 0, 0}},
                                         NearCase{true, {5, 5.5, 0}, {5, 10, 0}, {-1, 0, 0}}));

struct RestartCase {
    vqCGePoint at;
    Points points;
};

class GeContourRestart : public testing::TestWithParam<RestartCase> {};

TEST_P(GeContourRestart, AClosedContourStartsAtItsPointNearestTheGivenOne) {
    vqCGeContour contour = square();
    ASSERT_TRUE(contour.setStartPoint(GetParam().at));
    EXPECT_EQ(contour.points(), GetParam().points);
    // Moving the start may add a vertex on an edge but must not change the path, so the length
    // stays 40.
    EXPECT_EQ(contour.length(), 40.0);
}

// (5,-1) lands inside the first edge, so (5,0) is added as the new start and the old start becomes
// the last of five vertices. (11,11) is nearest to an existing corner, so the four vertices are
// only rotated. (0,0,3) is nearest to the present start and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeContourRestart,
    testing::Values(RestartCase{{5, -1, 0}, {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
                    RestartCase{{11, 11, 0}, {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}}},
                    RestartCase{{0, 0, 3}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}}));

TEST(GeContour, AnOpenContourDoesNotRestart) {
    vqCGeContour open = square(0, false);
    // The given point lies on the contour, yet the call refuses, since an open contour's start is
    // one of its two ends. The refusal must leave the points as they were.
    EXPECT_FALSE(open.setStartPoint(vqCGePoint(5, 0, 0)));
    EXPECT_EQ(open.points(), square(0, false).points());
}

TEST(GeContour, TheZRangeIsTakenInTheFrame) {
    const vqCGeContour contour({{0, 0, 2}, {1, 0, 5}, {1, 1, -1}}, false);
    double lo = 0, hi = 0;
    ASSERT_TRUE(contour.getZRange(vqCGeMatrix(), lo, hi));
    EXPECT_EQ(lo, -1.0);
    EXPECT_EQ(hi, 5.0);
    vqCGeMatrix raised;
    // Heights are measured from the frame's own origin: with the frame at z = 10, the range -1 to
    // 5 becomes -11 to -5.
    raised.setToTranslation(vqCGeVector(0, 0, 10));
    ASSERT_TRUE(contour.getZRange(raised, lo, hi));
    EXPECT_EQ(lo, -11.0);
    EXPECT_EQ(hi, -5.0);
    // A frame turned upside down about X: the frame's z is the model's -z.
    vqCGeMatrix flipped;
    // Half a turn negates the heights 2, 5 and -1, so the highest point gives the low end, -5, and
    // the lowest gives the high end, 1. The rotation goes through sine and cosine, hence the
    // tolerance.
    flipped.setToRotation(3.14159265358979323846, vqCGeVector(1, 0, 0), vqCGePoint());
    ASSERT_TRUE(contour.getZRange(flipped, lo, hi));
    EXPECT_NEAR(lo, -5.0, 1e-9);
    EXPECT_NEAR(hi, 1.0, 1e-9);
    EXPECT_FALSE(vqCGeContour().getZRange(vqCGeMatrix(), lo, hi));
}

struct OriCase {
    bool reversed, closed;
    vqCGeVector axis;
    bool answers;
    int ori;
};

class GeContourOrientation : public testing::TestWithParam<OriCase> {};

TEST_P(GeContourOrientation, CounterClockwiseIsZeroSeenFromTheAxisTip) {
    const OriCase& c = GetParam();
    vqCGeContour contour = square(3, c.closed);
    if (c.reversed) contour.reverse();
    // Seven is neither 0 nor 1, so a refused query that still writes its output is noticed below.
    int o = 7;
    EXPECT_EQ(contour.getOri(c.axis, o), c.answers);
    EXPECT_EQ(o, c.answers ? c.ori : 7);
}

// The axis of length 2 shows that only its direction counts; seen from below, the same square runs
// clockwise. No answer is given for an axis lying in the square's plane, for a zero axis or for an
// open contour.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeContourOrientation,
    testing::Values(OriCase{false, true, {0, 0, 1}, true, 0}, OriCase{true, true, {0, 0, 1}, true, 1},
                    OriCase{false, true, {0, 0, -2}, true, 1}, OriCase{false, true, {1, 0, 0}, false, 0},
                    OriCase{false, true, {0, 0, 0}, false, 0}, OriCase{false, false, {0, 0, 1}, false, 0}));

struct OffsetCase {
    bool reversed;
    double d;
    double area; // of the offset contour, signed as the source runs
};

class GeContourOffset : public testing::TestWithParam<OffsetCase> {};

TEST_P(GeContourOffset, AClosedContourGrowsToTheRightOfItsTravel) {
    const OffsetCase& c = GetParam();
    vqCGeContour contour = square(4);
    if (c.reversed) contour.reverse();
    vqCGeContour* out = nullptr;
    // The offset comes back as a new contour through the pointer, and the caller owns it, so it
    // goes straight into a unique_ptr.
    ASSERT_TRUE(contour.getOffset(c.d, vqCGeVector(0, 0, 1), 0.001, out));
    std::unique_ptr<vqCGeContour> offset(out);
    EXPECT_TRUE(offset->isClosed());
    // The area is summed over straight edges, so corners rounded by chords fall slightly short of
    // true arcs; the tolerance of 0.01 leaves room for that.
    EXPECT_NEAR(areaXY(*offset), c.area, 0.01);
    for (const vqCGePoint& p : offset->points())
        EXPECT_EQ(p.z(), 4.0);
    int o = -1;
    ASSERT_TRUE(offset->getOri(vqCGeVector(0, 0, 1), o));
    EXPECT_EQ(o, c.reversed ? 1 : 0);
}

const double kRoundCorners = 3.14159265358979323846;
// Growing by 1 adds four strips of 10 x 1 and four quarter circles of radius 1, which make one
// full circle of area pi. Shrinking by 1 leaves 8 x 8 = 64, and by 4.5 leaves 1 x 1. Reversed, the
// right of travel is the inside, so the same sign of distance has the opposite effect and the
// areas turn negative.
INSTANTIATE_TEST_SUITE_P(Cases, GeContourOffset,
                         testing::Values(OffsetCase{false, 1.0, 100 + 40 + kRoundCorners},
                                         OffsetCase{false, -1.0, 64}, OffsetCase{true, 1.0, -64},
                                         OffsetCase{true, -1.0, -(100 + 40 + kRoundCorners)},
                                         OffsetCase{false, -4.5, 1}));

TEST(GeContour, AClosedContourShrunkToNothingHasNoOffset) {
    // The pointer starts as a non-null value that is never followed, so the null check below
    // proves that a failed call clears it. The square's half width is 5, so an offset of 6 inwards
    // leaves nothing.
    vqCGeContour* out = reinterpret_cast<vqCGeContour*>(1);
    EXPECT_FALSE(square().getOffset(-6, vqCGeVector(0, 0, 1), 0.01, out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(vqCGeContour({{0, 0, 0}}, false).getOffset(1, vqCGeVector(0, 0, 1), 0.01, out));
    EXPECT_FALSE(square().getOffset(1, vqCGeVector(), 0.01, out));
}

TEST(GeContour, AnOpenContourIsMovedAsideAndJoinedAtTheCorners) {
    vqCGeContour* out = nullptr;
    // The ends move straight sideways, (0,0) to (0,-1), and are not lengthened. Corners are
    // carried to the meeting point of the moved edges, such as (11,-1), with no rounding as on a
    // closed contour.
    ASSERT_TRUE(square(2, false).getOffset(1, vqCGeVector(0, 0, 1), 0.01, out));
    std::unique_ptr<vqCGeContour> right(out);
    EXPECT_EQ(right->points(), (Points{{0, -1, 2}, {11, -1, 2}, {11, 11, 2}, {0, 11, 2}}));
    // The pointer can be used again because the unique_ptr above already owns the first result.
    ASSERT_TRUE(square(2, false).getOffset(-1, vqCGeVector(0, 0, 1), 0.01, out));
    std::unique_ptr<vqCGeContour> left(out);
    EXPECT_EQ(left->points(), (Points{{0, 1, 2}, {9, 1, 2}, {9, 9, 2}, {0, 9, 2}}));
}

struct TrimCase {
    bool closed;
    double start, end;
    bool ok;
    Points points;
};

class GeContourTrim : public testing::TestWithParam<TrimCase> {};

TEST_P(GeContourTrim, CutsTheLengthsOffBothEnds) {
    const TrimCase& c = GetParam();
    vqCGeContour contour = square(0, c.closed);
    const Points before = contour.points();
    EXPECT_EQ(trimContour(contour, trimContourCfg{c.start, c.end}), c.ok);
    // A refused trim must leave the contour as it was, so the points listed in the table count
    // only when ok is true.
    EXPECT_EQ(contour.points(), c.ok ? c.points : before);
}

// The open square is 30 long. Cutting 10 and 15 leaves the piece from (10,0) to (10,5), as the 15
// takes the whole top edge and half of the right one. A negative length cuts nothing. Cuts that
// add up to the whole length are refused (20 + 10, or 40 on the closed square), while 29.5 still
// leaves half a unit. On the closed square the end cut is taken from the closing edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeContourTrim,
    testing::Values(TrimCase{false, 0, 0, true, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
                    TrimCase{false, 2, 0, true, {{2, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
                    TrimCase{false, 10, 15, true, {{10, 0, 0}, {10, 5, 0}}},
                    TrimCase{false, -3, 1, true, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {1, 10, 0}}},
                    TrimCase{false, 20, 10, false, {}}, TrimCase{false, 30, 0, false, {}},
                    TrimCase{false, 29.5, 0, true, {{0.5, 10, 0}, {0, 10, 0}}},
                    TrimCase{true, 1, 1, true, {{1, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 1, 0}}},
                    TrimCase{true, 0, 40, false, {}}));

struct PosCase {
    bool closed;
    vqCGePoint p;
    int pos;
};

class GeContourPlane : public testing::TestWithParam<PosCase> {};

// The square at height 5 in a frame raised by 5 and shifted by 10 in x: in the frame it runs from
// (-10, 0) to (0, 10).
TEST_P(GeContourPlane, InsideOnOrOutsideInTheFramesPlane) {
    const PosCase& c = GetParam();
    vqCGeMatrix frame;
    frame.setToTranslation(vqCGeVector(10, 0, 5));
    // The frame has its origin at (10,0,5), so the model's (0,0,5) becomes (-10,0,0). The caller
    // owns the plane form that comes back.
    std::unique_ptr<vqCGeContour2d> plane(square(5, c.closed).to2d(frame, 0.01));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->startPoint(), vqCGePoint(-10, 0, 0));
    plane->setCoordMode(0);
    int pos = -1;
    // The tolerance passed here is 0, yet a point 0.005 off the edge must count as on it, so the
    // 0.01 given to to2d still applies.
    ASSERT_TRUE(plane->getPointPos(c.p, 0.0, pos));
    EXPECT_EQ(pos, c.pos);
}

// The answers are 0 inside, 1 on the contour and 2 outside. The point's z does not matter, as 99
// shows. (5,5) would be inside in model coordinates but is outside in the frame's. An open contour
// has no inside, so a point is either on it or outside.
INSTANTIATE_TEST_SUITE_P(Cases, GeContourPlane,
                         testing::Values(PosCase{true, {-5, 5, 0}, 0}, PosCase{true, {-5, 5, 99}, 0},
                                         PosCase{true, {5, 5, 0}, 2}, PosCase{true, {-10, 5, 0}, 1},
                                         PosCase{true, {-10.005, 5, 0}, 1}, PosCase{true, {-10.02, 5, 0}, 2},
                                         PosCase{false, {-5, 5, 0}, 2}, PosCase{false, {-5, 10, 0}, 1}));

TEST(GeContour, APlaneFormNeedsPointsAndAnInvertibleFrame) {
    vqCGeMatrix singular;
    // With this element zero the frame flattens x and cannot be inverted, so no plane form can be
    // made.
    singular(0, 0) = 0;
    EXPECT_EQ(square().to2d(singular, 0.01), nullptr);
    EXPECT_EQ(vqCGeContour().to2d(vqCGeMatrix(), 0.01), nullptr);
    int pos = 9;
    // Without points there is no position to tell: the call answers false and leaves the 9 alone.
    EXPECT_FALSE(vqCGeContour2d({}, true, 0.1).getPointPos(vqCGePoint(), 0.1, pos));
    EXPECT_EQ(pos, 9);
}

} // namespace
