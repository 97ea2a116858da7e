// Scal's profile feedback: the properties it redraws for, the single profile with its label, as a
// point or as its offset contour, and the flow between two profiles with its path and stepover
// arrows, as the inversions, the profiles' directions and the sync line turn them.
#include "fbScal.h"
#include "scalJob.h"

#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "zxDocument.h"
#include "zxTmpGraphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Primitive = zxTmpGraphics::Primitive;

constexpr unsigned kMagenta = 0xFF00FF; // AutoCAD index 6: profiles
constexpr unsigned kRed = 0xFF0000;     // index 1: stepover
constexpr unsigned kBlue = 0x0000FF;    // index 5: path direction

// The name of the checked thing is passed along because a failure is reported at the lines in here
// and would not show which primitive was meant.
void expectNear(const vqCGePoint& p, vqCGePoint q, const char* what) {
    EXPECT_NEAR(p.x(), q.x(), 1e-9) << what;
    EXPECT_NEAR(p.y(), q.y(), 1e-9) << what;
    EXPECT_NEAR(p.z(), q.z(), 1e-9) << what;
}

// Checks a whole arrow: start, direction, length 20 and colour. The direction is compared as a
// unit vector, so the tip lies at the start plus 20 times the direction.
void expectArrow(const Primitive& p, vqCGePoint from, vqCGeVector direction, unsigned color,
                 const char* what) {
    // Only a vector has the fields read below. The assertion leaves just this helper, so the
    // calling test goes on with its next arrow.
    ASSERT_EQ(p.meKind, zxTmpGraphics::eVector) << what;
    expectNear(p.mPoints[0], from, what);
    EXPECT_NEAR(p.mDirection.x(), direction.x(), 1e-9) << what;
    EXPECT_NEAR(p.mDirection.y(), direction.y(), 1e-9) << what;
    EXPECT_NEAR(p.mDirection.z(), direction.z(), 1e-9) << what;
    EXPECT_EQ(p.mdSize, 20.0) << what;
    EXPECT_EQ(p.mnColor, color) << what;
}

// Fixture that finds the job's profile feedback and has it draw on demand. The tests then compare
// the recorded primitives instead of an image.
class ScalFeedback : public zxRulesFixture<ScalJob> {
protected:
    void SetUp() override {
        zxRulesFixture<ScalJob>::SetUp();
        vqAssertLogClear();
        // The property set has several kinds of reactors attached, and the cast picks out the
        // profile feedback. It is found through the set, so the tests use the object the job
        // itself registered.
        for (vqPrPropSetReactor* view : mpSet->views())
            if (auto* fb = dynamic_cast<vqCScalProfileFeedbackImp*>(view)) mpFeedback = fb;
        // A fatal failure in SetUp keeps the test body from running, so no test uses the pointer
        // while it is null.
        ASSERT_NE(mpFeedback, nullptr);
    }
    // Draws anew and returns the latest graphics of the document, so edits made before the call
    // are included and earlier drawings are not.
    const zxTmpGraphics& draw() {
        mpFeedback->showFeedback(true);
        return *mDocument->tmpGraphics().back();
    }
    void setContours(const char* name, const vqCContourSet& contours) {
        ASSERT_TRUE(mpSet->setPropValueAs(name, contours)) << name;
    }
    // The direction is set first and then the profiles of the flow; "Profile" is left untouched.
    void flow(const vqCContourSet& profiles) {
        ASSERT_TRUE(edit("*BEARBEITRICHT", 9));
        setContours("ProfilesFlow", profiles);
    }
    // Keeps the order of drawing, on which the tests rely: the path arrows come first, then the
    // stepover arrows.
    static std::vector<Primitive> arrows(const zxTmpGraphics& g) {
        std::vector<Primitive> out;
        for (const Primitive& p : g.primitives())
            if (p.meKind == zxTmpGraphics::eVector) out.push_back(p);
        return out;
    }

    vqCScalProfileFeedbackImp* mpFeedback = nullptr;
    // Two open profiles along X, the second 10 above the first in Y.
    zxRef<zxCurveObject> mLower = zxScalPolyline({{0, 0, 0}, {10, 0, 0}});
    zxRef<zxCurveObject> mUpper = zxScalPolyline({{0, 10, 0}, {10, 10, 0}});
};

TEST_F(ScalFeedback, RelevantPropertiesAreExactlyTheNineItDraws) {
    for (const char* name : {"Profile", "ProfilesFlow", "Offset", "RevProf1", "RevProf2", "Synclines",
                             "*BEARBEITRICHT", "*INV_RICHT", "*INV_ZUST"})
        EXPECT_TRUE(mpFeedback->mpImp->isRelevantProperty(name)) << name;
    // The lower-case "profile" shows that names are compared with regard to case.
    for (const char* name : {"profile", "Plungepoints", "*AUFMASS", "SyncStrategy"})
        EXPECT_FALSE(mpFeedback->mpImp->isRelevantProperty(name)) << name;
    EXPECT_FALSE(mpFeedback->mpImp->isRelevantProperty(nullptr));
}

TEST_F(ScalFeedback, OneProfileIsDrawnWithItsLabelAndAnOffsetWithinAMillionthIsNoOffset) {
    setContours("Profile", zxScalSet({mLower.get()}));
    // An offset of exactly 1e-6 still counts as none, so the profile itself is drawn and no offset
    // contour is built.
    ASSERT_TRUE(edit("Offset", 1e-6));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 2u);
    EXPECT_EQ(g.primitives()[0].meKind, zxTmpGraphics::ePolyline);
    EXPECT_EQ(g.primitives()[0].mnColor, kMagenta);
    EXPECT_EQ(g.primitives()[1].msText, "Prf");
    EXPECT_EQ(g.primitives()[1].mdSize, 2.0);
    EXPECT_TRUE(arrows(g).empty()) << "no arrows along one profile";

    setContours("Profile", zxScalSet({mLower.get(), mUpper.get()}));
    // The feedback along one profile needs exactly one contour, the same rule the writer of the
    // profile file follows.
    EXPECT_TRUE(draw().primitives().empty()) << "two profiles: nothing";
}

TEST_F(ScalFeedback, APointProfileIsAMarkerWithItsLabelMovedAlongTheFrame) {
    const zxRef<zxCurveObject> point = zxCurveObject::point("point", {3, 4, 5});
    setContours("Profile", zxScalSet({point.get()}));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 2u);
    EXPECT_EQ(g.primitives()[0].meKind, zxTmpGraphics::ePoint);
    expectNear(g.primitives()[0].mPoints[0], {3, 4, 5}, "marker");
    EXPECT_EQ(g.primitives()[0].mdSize, 17.0);
    EXPECT_EQ(g.primitives()[1].meKind, zxTmpGraphics::eText);
    // The label is moved by 2 along x and y, from (3, 4) to (5, 6), and keeps the point's z.
    expectNear(g.primitives()[1].mPoints[0], {5, 6, 5}, "label");
    EXPECT_EQ(g.primitives()[1].mdSize, 2.0);
}

TEST_F(ScalFeedback, AnOffsetProfileIsDrawnAsItsOffsetContourOnly) {
    const zxRef<zxCurveObject> square = zxScalSquare(0, 0, 10);
    setContours("Profile", zxScalSet({square.get()}));
    ASSERT_TRUE(edit("Offset", -2));
    const zxTmpGraphics& g = draw();
    // Two primitives are the offset contour and its label, so the original square is not drawn as
    // well.
    ASSERT_EQ(g.primitives().size(), 2u);
    ASSERT_EQ(g.primitives()[0].meKind, zxTmpGraphics::ePolyline);
    double xMin = 1e9;
    for (const vqCGePoint& p : g.primitives()[0].mPoints)
        xMin = std::min(xMin, p.x());
    EXPECT_NEAR(xMin, 2.0, 1e-9) << "two inwards of the square";
    EXPECT_EQ(g.primitives()[1].msText, "Prf");

    // Six inwards from both sides of an edge of 10 leaves nothing, so not even the label is drawn.
    ASSERT_TRUE(edit("Offset", -6));
    EXPECT_TRUE(draw().primitives().empty()) << "no offset contour: nothing";
}

// One combination of switches with the arrows it must give. The profiles are mLower at y = 0 and
// mUpper at y = 10, both running towards +x.
struct FlowCase {
    const char* label;
    short nInvR, nInvZ, nRev; // nRev: both profiles reversed
    vqCGePoint path0From;     // profile 0's path arrow
    vqCGeVector path0;
    vqCGePoint stepFrom; // the first stepover arrow
    vqCGeVector step;
};

class ScalFlowFeedback : public ScalFeedback, public testing::WithParamInterface<FlowCase> {};

TEST_P(ScalFlowFeedback, DrawsBothProfilesTheirPathArrowsAndTheStepoverArrows) {
    const FlowCase& c = GetParam();
    flow(zxScalSet({mLower.get(), mUpper.get()}));
    ASSERT_TRUE(edit("*INV_RICHT", c.nInvR));
    ASSERT_TRUE(edit("*INV_ZUST", c.nInvZ));
    ASSERT_TRUE(edit("RevProf1", c.nRev));
    ASSERT_TRUE(edit("RevProf2", c.nRev));
    const zxTmpGraphics& g = draw();
    // Each polyline is followed by its label, so the two profiles are found at index 0 and 2.
    EXPECT_EQ(g.primitives()[0].meKind, zxTmpGraphics::ePolyline);
    EXPECT_EQ(g.primitives()[2].meKind, zxTmpGraphics::ePolyline);
    const std::vector<Primitive> a = arrows(g);
    // Two path and two stepover arrows. The assertion protects the fixed indexes used below.
    ASSERT_EQ(a.size(), 4u);
    // The path arrows come in guide order: profile 0 first unless "*INV_ZUST" swaps them.
    expectArrow(a[c.nInvZ ? 1 : 0], c.path0From, c.path0, kBlue, "path of profile 0");
    expectArrow(a[2], c.stepFrom, c.step, kRed, "first stepover");
    // The second arrow ends on the other profile, so it starts one arrow length before it. In the
    // plain case that is 0 + 10 - 20 = -10, with the tip at y = 10; inverted it is 10 - 10 + 20 =
    // 20, with the tip at y = 0.
    const vqCGePoint to(c.stepFrom.x(), c.stepFrom.y() + c.step.y() * 10 - c.step.y() * 20, 0);
    expectArrow(a[3], to, c.step, kRed, "second stepover, ending at the other profile");
}

// Inverting the direction alone starts the path at (10, 0) and runs it towards -x. Reversing the
// profiles as well brings it back to (0, 0) and +x. Inverting the stepover leaves the path alone
// and starts the red arrows at the upper profile.
INSTANTIATE_TEST_SUITE_P(
    Inversions, ScalFlowFeedback,
    testing::Values(FlowCase{"Plain", 0, 0, 0, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}},
                    FlowCase{"StepoverInverted", 0, 1, 0, {0, 0, 0}, {1, 0, 0}, {0, 10, 0}, {0, -1, 0}},
                    // The two negations cancel: from the start, forwards.
                    FlowCase{"ReversedAndInverted", 1, 0, 1, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}},
                    FlowCase{"DirectionInverted", 1, 0, 0, {10, 0, 0}, {-1, 0, 0}, {10, 0, 0}, {0, 1, 0}}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.label); });

TEST_F(ScalFeedback, TwoPointProfilesGetOnlyTheStepoverArrows) {
    const zxRef<zxCurveObject> p0 = zxCurveObject::point("p0", {0, 0, 0});
    const zxRef<zxCurveObject> p1 = zxCurveObject::point("p1", {0, 30, 0});
    flow(zxScalSet({p0.get(), p1.get()}));
    // A point has no direction to show, so both path arrows are missing. The points are 30 apart,
    // so the second stepover starts at 30 - 20 = 10.
    const std::vector<Primitive> a = arrows(draw());
    ASSERT_EQ(a.size(), 2u);
    expectArrow(a[0], {0, 0, 0}, {0, 1, 0}, kRed, "from the first point");
    expectArrow(a[1], {0, 10, 0}, {0, 1, 0}, kRed, "ending at the second point");
}

// The first sync line restarts closed profiles as the flow file does, unless sync lines are off.
TEST_F(ScalFeedback, TheSyncLineRestartsClosedProfilesOnlyWhileSyncLinesAreUsed) {
    const zxRef<zxCurveObject> inner = zxScalSquare(0, 0, 10);
    const zxRef<zxCurveObject> outer = zxScalSquare(0, 20, 10);
    // The start is 0.4 from the inner square's right side. The end lies off the corner (10, 20) of
    // the outer one, at the root of 0.16 + 0.25, about 0.64. Both are below 1, so the squares
    // restart at (10, 5) and at that corner.
    const zxRef<zxCurveObject> line = zxScalLine({10.4, 5, 0}, {10.4, 19.5, 0});
    flow(zxScalSet({inner.get(), outer.get()}));
    setContours("Synclines", zxScalSet({line.get()}));
    std::vector<Primitive> a = arrows(draw());
    ASSERT_EQ(a.size(), 4u);
    expectNear(a[0].mPoints[0], {10, 5, 0}, "profile 0 restarted near the line's start");
    expectNear(a[1].mPoints[0], {10, 20, 0}, "profile 1 restarted near its end");

    ASSERT_TRUE(edit("SyncStrategy", 1));
    // The sync line is still in the job; switching the strategy alone brings back the squares' own
    // starts.
    a = arrows(draw());
    ASSERT_EQ(a.size(), 4u);
    expectNear(a[0].mPoints[0], {0, 0, 0}, "profile 0 at its own start");
    expectNear(a[1].mPoints[0], {0, 20, 0}, "profile 1 at its own start");
}

} // namespace
