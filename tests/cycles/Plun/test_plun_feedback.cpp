// Plun's profile feedback: its life as a view of the job's set, its faces, the properties it redraws
// for, and what it draws into the host's graphics for each machining direction and the plunge points.
#include "fbPlun.h"
#include "plunJob.h"

#include "vqAssert.h"
#include "vqCGeMatrix.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqPrProperty.h"
#include "zxDocument.h"
#include "zxTmpGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Primitive = zxTmpGraphics::Primitive;

// The colours expected while the "Feedbacks" data set holds no settings of its own; a test that
// writes its own colours there must expect those instead.
constexpr unsigned kMagenta = 0xFF00FF; // AutoCAD index 6: profiles
constexpr unsigned kRed = 0xFF0000;     // index 1: stepover
constexpr unsigned kBlue = 0x0000FF;    // index 5: path direction and plunge points

// The checks are non-fatal, so one wrong coordinate does not hide the other two. The tolerance
// leaves room for rounding in matrix and tangent arithmetic.
void expectNear(const vqCGePoint& p, double x, double y, double z, const char* what) {
    EXPECT_NEAR(p.x(), x, 1e-9) << what;
    EXPECT_NEAR(p.y(), y, 1e-9) << what;
    EXPECT_NEAR(p.z(), z, 1e-9) << what;
}
void expectNear(const vqCGeVector& v, double x, double y, double z, const char* what) {
    EXPECT_NEAR(v.x(), x, 1e-9) << what;
    EXPECT_NEAR(v.y(), y, 1e-9) << what;
    EXPECT_NEAR(v.z(), z, 1e-9) << what;
}

// An arrow is a vector primitive with one point, its tail, plus a unit direction and a separate
// length. A fatal check in here leaves this helper only; the calling test goes on with its next
// line.
void expectArrow(const Primitive& p, vqCGePoint from, vqCGeVector direction, double length, unsigned color,
                 const char* what) {
    ASSERT_EQ(p.meKind, zxTmpGraphics::eVector) << what;
    ASSERT_EQ(p.mPoints.size(), 1u) << what;
    expectNear(p.mPoints[0], from.x(), from.y(), from.z(), what);
    expectNear(p.mDirection, direction.x(), direction.y(), direction.z(), what);
    // Compared exactly, because the expected lengths are whole numbers: 20, 10, and 7 as the
    // integer half of 15.
    EXPECT_EQ(p.mdSize, length) << what;
    EXPECT_EQ(p.mnColor, color) << what;
    EXPECT_EQ(p.mnStyle, 1) << what;
}

class PlunFeedback : public zxRulesFixture<PlunJob> {
protected:
    // The base's set-up comes first, since the loop below already needs the job's set. Clearing
    // the assertion log lets a test count just the entries it causes itself.
    void SetUp() override {
        zxRulesFixture<PlunJob>::SetUp();
        vqAssertLogClear();
        // The set knows its views only as reactors, so the cast picks out the one of Plun's
        // feedback class. Should two match, the last would be kept.
        for (vqPrPropSetReactor* view : mpSet->views())
            if (auto* fb = dynamic_cast<vqCPlunProfileFeedbackImp*>(view)) mpFeedback = fb;
        ASSERT_NE(mpFeedback, nullptr);
    }

    // A fresh drawing: shown (again), and the graphics it drew.
    const zxTmpGraphics& draw() {
        // The count taken beforehand shows that showing appended exactly one graphics, which makes
        // the last element the new one. The returned reference stays usable after later redraws,
        // because the document keeps its older graphics in the list.
        const std::size_t before = mDocument->tmpGraphics().size();
        mpFeedback->showFeedback(true);
        EXPECT_EQ(mDocument->tmpGraphics().size(), before + 1) << "one new graphics per drawing";
        return *mDocument->tmpGraphics().back();
    }
    // The order matters: direction 3 is refused while Nibbling, so the strategy has to become 2
    // (Drilling) before the direction is written.
    void alongProfile() {
        ASSERT_TRUE(edit("PlunStrat", 2));
        ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    }
    // Goes straight to the set instead of through edit(), because the value is a whole contour set
    // and not a number.
    void setContours(const char* name, const vqCContourSet& contours) {
        ASSERT_TRUE(mpSet->setPropValueAs(name, contours)) << name;
    }
    // A frame whose X axis is the model's Y, at (100, 0, 0).
    void turnedFrame() {
        // A quarter turn about Z plus a shift: the frame's (40, 0, 0) becomes (100, 40, 0) in the
        // model, and the frame's Y becomes the model's -X.
        vqCGeMatrix M;
        M.setCoordSystem(vqCGePoint(100, 0, 0), vqCGeVector(0, 1, 0), vqCGeVector(-1, 0, 0),
                         vqCGeVector(0, 0, 1));
        mFrame.setPropValueAs("Matrix", M);
        // The reference takes the frame's address, so the frame is a member of the fixture and not
        // a local of this method; it has to be there still when a test draws.
        ASSERT_TRUE(mpSet->set(vqPrPropRef("FrameRef", mpSet, &mFrame)));
    }

    vqCPlunProfileFeedbackImp* mpFeedback = nullptr;
    vqCPrPropertySet mFrame{"frame"};
};

// The two halves are counted separately: the facade lives by the set's single reference, while the
// implementation is shared by the facade and the job.
TEST_F(PlunFeedback, TheJobsSetHoldsTheFacadeAsItsOnlyCountedHolder) {
    EXPECT_EQ(mpFeedback->refCount(), 1) << "the view's reference";
    ASSERT_NE(mpFeedback->mpImp, nullptr);
    EXPECT_EQ(mpFeedback->mpImp->refCount(), 2) << "the facade's and the job's";
    // The cast turns the job into the same interface pointer that the implementation stores, so
    // the comparison is between pointers of one type.
    EXPECT_EQ(mpFeedback->mpImp->mpObj, static_cast<vqIZxObject1*>(mJob.get()));
    EXPECT_STREQ(mpFeedback->mpImp->propertyName().c_str(), "Profile");
    EXPECT_EQ(mJob->feedbackCount(), 2u);
}

// A successful query adds a reference, so each face obtained here is released again. The count of
// 1 at the end proves that the queries balance and that the refused ones added nothing.
TEST_F(PlunFeedback, AnswersItsFeedbackFaceByExactName) {
    for (const char* name : {"vqIFeedback1", "vqIUnknown"}) {
        void* face = mpFeedback->queryInterface(name);
        ASSERT_EQ(face, static_cast<vqIFeedback1*>(mpFeedback)) << name;
        static_cast<vqIFeedback1*>(face)->relRef();
    }
    // Names are matched with their case, and neither an empty nor a null name is an error: the
    // answer is simply null.
    for (const char* name : {"vqifeedback1", "vqINamedFeedback1", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(mpFeedback->queryInterface(name), nullptr) << (name ? name : "null");
    // The reactor's form of the query reports success as a bool and hands the face out through a
    // pointer. Without a place to put the face it answers false, even for a name it knows.
    EXPECT_FALSE(static_cast<vqPrPropSetReactor*>(mpFeedback)->queryInterface("vqIFeedback1", nullptr));
    void* out = nullptr;
    EXPECT_TRUE(static_cast<vqPrPropSetReactor*>(mpFeedback)->queryInterface("vqIFeedback1", &out));
    ASSERT_NE(out, nullptr);
    static_cast<vqIFeedback1*>(out)->relRef();
    EXPECT_EQ(mpFeedback->refCount(), 1);
}

// The permanent display is a counter, not a switch: two requests give 2, read alike from facade
// and implementation. Neither activating nor asking for permanence makes the feedback shown.
TEST_F(PlunFeedback, ForwardsTheFeedbackStateToTheImplementation) {
    mpFeedback->activate(true);
    EXPECT_TRUE(mpFeedback->isActive());
    mpFeedback->showFeedbackPermanent(true);
    mpFeedback->showFeedbackPermanent(true);
    EXPECT_EQ(mpFeedback->permanentCount(), 2);
    EXPECT_EQ(mpFeedback->mpImp->permanentCount(), 2);
    EXPECT_FALSE(mpFeedback->isShown());
}

// Works without the fixture, since no job may own this feedback. The null object makes the init
// fail.
TEST(PlunFeedbackLife, OneWhoseInitFailsHoldsNoReferenceAndNoView) {
    vqIfImp<vqCPlunProfileFeedbackImp>* fb = new vqIfImp<vqCPlunProfileFeedbackImp>;
    EXPECT_FALSE(fb->initFeedback("Profile", vqIfPtr<vqIZxObject1>()));
    EXPECT_EQ(fb->refCount(), 0);
    EXPECT_STREQ(fb->mpImp->propertyName().c_str(), "") << "the name waits for a successful init";
    // The new object starts at a count of 0, so taking one reference and dropping it again is what
    // lets it go.
    fb->addRef();
    fb->relRef();
}

// The list is tested from both sides: a name left out would leave a stale picture, and one too
// many would cause needless redraws. "profile" shows that the case counts here too.
TEST_F(PlunFeedback, RelevantPropertiesAreExactlyTheFiveItDraws) {
    vqCPlunProfileFeedbackImpImp& imp = *mpFeedback->mpImp;
    for (const char* name : {"*INV_RICHT", "*INV_ZUST", "*BEARBEITRICHT", "Profile", "Plungepoints"})
        EXPECT_TRUE(imp.isRelevantProperty(name)) << name;
    for (const char* name : {"profile", "*SICHDIST", "Boundary", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(imp.isRelevantProperty(name)) << (name ? name : "null");
}

// Follows the number of graphics through a sequence: unchanged by an edit while hidden, one more
// from draw(), another from a relevant edit while shown, and none from an irrelevant one.
TEST_F(PlunFeedback, ARelevantChangeRedrawsWhileShownAndHidingLetsTheGraphicsGo) {
    const std::size_t before = mDocument->tmpGraphics().size();
    ASSERT_TRUE(edit("*INV_RICHT", 1));
    EXPECT_EQ(mDocument->tmpGraphics().size(), before) << "not shown: nothing drawn";
    draw();
    ASSERT_TRUE(edit("*INV_ZUST", 1));
    EXPECT_EQ(mDocument->tmpGraphics().size(), before + 2);
    ASSERT_TRUE(edit("*SICHDIST", 7));
    EXPECT_EQ(mDocument->tmpGraphics().size(), before + 2) << "an irrelevant change";
    // Holding the newest graphics adds a third reference and keeps the object readable after
    // hiding. The entry at index `before` is the first drawing, which by now only the document
    // holds.
    const zxRef<zxTmpGraphics> held = mDocument->tmpGraphics().back();
    EXPECT_EQ(mDocument->tmpGraphics()[before]->refCount(), 1) << "the redraw let the old graphics go";
    EXPECT_EQ(held->refCount(), 3) << "the document's, the feedback's and this test's";
    mpFeedback->showFeedback(false);
    EXPECT_EQ(held->refCount(), 2);
}

// Direction 2 runs the path along the frame's X and steps over along Y; direction 1 swaps the two.
// nInvR reverses the path alone, nInvZ the stepover alone.
struct AxisCase {
    short nDirection, nInvR, nInvZ;
    vqCGeVector path, stepover;
};

class PlunFeedbackAxes : public PlunFeedback, public testing::WithParamInterface<AxisCase> {};

// With the default size of 20 both arrows start at 2 * 20 = 40 on the X axis, whichever way they
// point.
TEST_P(PlunFeedbackAxes, BothArrowsStartTwoSizesOutAlongTheFramesX) {
    const AxisCase& c = GetParam();
    ASSERT_TRUE(edit("*BEARBEITRICHT", c.nDirection));
    ASSERT_TRUE(edit("*INV_RICHT", c.nInvR));
    ASSERT_TRUE(edit("*INV_ZUST", c.nInvZ));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 2u);
    expectArrow(g.primitives()[0], {40, 0, 0}, c.path, 20, kBlue, "path");
    expectArrow(g.primitives()[1], {40, 0, 0}, c.stepover, 20, kRed, "stepover");
    // The display setting and the update each happen once per drawing, not once per arrow.
    EXPECT_EQ(g.displaySettings(), std::vector<int>{60});
    EXPECT_EQ(g.updates(), std::vector<int>{1});
}

// All four inversion pairs for both directions. For example {1, 1, 0} takes direction 1's path (0,
// 1, 0), reverses it to (0, -1, 0) and leaves the stepover at (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    EveryInversion, PlunFeedbackAxes,
    testing::Values(AxisCase{2, 0, 0, {1, 0, 0}, {0, 1, 0}}, AxisCase{2, 1, 0, {-1, 0, 0}, {0, 1, 0}},
                    AxisCase{2, 0, 1, {1, 0, 0}, {0, -1, 0}}, AxisCase{2, 1, 1, {-1, 0, 0}, {0, -1, 0}},
                    AxisCase{1, 0, 0, {0, 1, 0}, {1, 0, 0}}, AxisCase{1, 1, 0, {0, -1, 0}, {1, 0, 0}},
                    AxisCase{1, 0, 1, {0, 1, 0}, {-1, 0, 0}}, AxisCase{1, 1, 1, {0, -1, 0}, {-1, 0, 0}}),
    [](const testing::TestParamInfo<AxisCase>& info) {
        // Gives names such as Direction2R0Z1. GoogleTest needs them unique and without
        // punctuation, which is why letters separate the numbers.
        return "Direction" + std::to_string(info.param.nDirection) + "R" + std::to_string(info.param.nInvR) +
               "Z" + std::to_string(info.param.nInvZ);
    });

// Origin and directions both go through the frame: the start is (100, 0, 0) plus 40 along the
// model's Y, and the stepover, the frame's Y, comes out as the model's -X.
TEST_F(PlunFeedback, TheArrowsFollowTheFrame) {
    turnedFrame();
    ASSERT_TRUE(edit("*BEARBEITRICHT", 2));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 2u);
    expectArrow(g.primitives()[0], {100, 40, 0}, {0, 1, 0}, 20, kBlue, "path along the frame's X");
    expectArrow(g.primitives()[1], {100, 40, 0}, {-1, 0, 0}, 20, kRed, "stepover along the frame's Y");
}

// The direction is left at its initial value, which draws as direction 1: path along Y, stepover
// along X. The start moves with the size, to 2 * 15 = 30.
TEST_F(PlunFeedback, SettingsComeFromTheFeedbacksDataSet) {
    zxDataSet& settings = mDocument->dataSet("Feedbacks");
    settings.set("Size", 15);
    settings.set("Color_Pathdir", 0x123456);
    settings.set("Color_Stepover", 0x654321);
    zxRef<zxCurveObject> point = zxPlunPoint({1, 2, 3});
    setContours("Plungepoints", zxPlunSetOf({point.get()}));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 3u);
    expectArrow(g.primitives()[0], {30, 0, 0}, {0, 1, 0}, 15, 0x123456, "path");
    expectArrow(g.primitives()[1], {30, 0, 0}, {1, 0, 0}, 15, 0x654321, "stepover");
    // A plunge arrow has half the size, rounded down to 7 here, and starts that far above its
    // point, so that its tip lands on it: 10 - 7 = 3. It shares the path's colour.
    expectArrow(g.primitives()[2], {1, 2, 10}, {0, 0, -1}, 7, 0x123456, "plunge arrow of 15 / 2");
}

// The first two primitives are the path and stepover arrows, so the plunge arrows begin at index
// 2. The set is walked from its end: the circle gives its center, the contour and the erased point
// give nothing, then comes the first point. With half of 20 the tails lie at -1 + 10 = 9 and 3 +
// 10 = 13.
TEST_F(PlunFeedback, PlungeArrowsComeLastFirstSkippingErasedAndOtherObjects) {
    zxRef<zxCurveObject> first = zxPlunPoint({1, 2, 3});
    zxRef<zxCurveObject> erased = zxPlunPoint({7, 7, 7}, false);
    zxRef<zxCurveObject> contour = zxPlunContour({{0, 0, 0}, {5, 0, 0}});
    zxRef<zxCurveObject> circle = zxPlunCircle({5, 5, -1});
    setContours("Plungepoints", zxPlunSetOf({first.get(), erased.get(), contour.get(), circle.get()}));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 4u);
    expectArrow(g.primitives()[2], {5, 5, 9}, {0, 0, -1}, 10, kBlue, "the circle's center, last element");
    expectArrow(g.primitives()[3], {1, 2, 13}, {0, 0, -1}, 10, kBlue, "the first point");
}

// Where both arrows start on the profile, and their directions there.
struct ProfileCase {
    short nInvR, nInvZ;
    vqCGePoint at;
    vqCGeVector path, stepover;
};

class PlunFeedbackProfile : public PlunFeedback, public testing::WithParamInterface<ProfileCase> {};

// The profile is an L, so its tangents at start and end differ, (1, 0, 0) and (0, 1, 0). A
// straight line could not tell which end the arrows were taken from.
TEST_P(PlunFeedbackProfile, DrawsTheProfileThenItsArrows) {
    const ProfileCase& c = GetParam();
    zxRef<zxCurveObject> profile = zxPlunContour({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    alongProfile();
    setContours("Profile", zxPlunSetOf({profile.get()}));
    ASSERT_TRUE(edit("*INV_RICHT", c.nInvR));
    ASSERT_TRUE(edit("*INV_ZUST", c.nInvZ));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 4u);
    // The order is fixed: polyline, label, path, stepover. The indices below depend on it.
    const Primitive& line = g.primitives()[0];
    EXPECT_EQ(line.meKind, zxTmpGraphics::ePolyline);
    EXPECT_EQ(line.mPoints.size(), 3u);
    EXPECT_EQ(line.mnColor, kMagenta);
    const Primitive& label = g.primitives()[1];
    EXPECT_EQ(label.meKind, zxTmpGraphics::eText);
    EXPECT_EQ(label.msText, "Prf");
    EXPECT_EQ(label.mdSize, 2.0);
    EXPECT_EQ(label.mnColor, kMagenta);
    expectArrow(g.primitives()[2], c.at, c.path, 20, kBlue, "path");
    expectArrow(g.primitives()[3], c.at, c.stepover, 20, kRed, "stepover");
}

// Turning a tangent left gives the stepover. At the end, (0, 1, 0) turns to (-1, 0, 0) while the
// path is reversed to (0, -1, 0); turning the reversed path instead would give (1, 0, 0), which is
// the result for nInvZ = 1.
INSTANTIATE_TEST_SUITE_P(
    Inversions, PlunFeedbackProfile,
    testing::Values(ProfileCase{0, 0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                    ProfileCase{0, 1, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}},
                    // From the end, backwards; the stepover is the end's own tangent turned.
                    ProfileCase{1, 0, {10, 10, 0}, {0, -1, 0}, {-1, 0, 0}},
                    ProfileCase{1, 1, {10, 10, 0}, {0, -1, 0}, {1, 0, 0}}),
    [](const testing::TestParamInfo<ProfileCase>& info) {
        return "R" + std::to_string(info.param.nInvR) + "Z" + std::to_string(info.param.nInvZ);
    });

// The tangent (0, 0, 1) is parallel to the axis it would be turned about, so there is no sideways
// direction to step in. The drawing still runs through to its update.
TEST_F(PlunFeedback, AProfileAlongTheFramesZGetsNoArrows) {
    zxRef<zxCurveObject> profile = zxPlunContour({{0, 0, 0}, {0, 0, 10}});
    alongProfile();
    setContours("Profile", zxPlunSetOf({profile.get()}));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 2u) << "the profile and its label only";
    EXPECT_EQ(g.primitives()[0].meKind, zxTmpGraphics::ePolyline);
    EXPECT_EQ(g.updates(), std::vector<int>{1});
}

// The profile is drawn only when the set holds a single one; with two, neither lines, labels nor
// direction arrows appear. That makes the plunge arrow primitive 0, starting at 1 + 10 = 11.
TEST_F(PlunFeedback, TwoProfilesDrawNothingOfTheProfileButThePlungeArrows) {
    zxRef<zxCurveObject> a = zxPlunContour({{0, 0, 0}, {10, 0, 0}});
    zxRef<zxCurveObject> b = zxPlunContour({{0, 5, 0}, {10, 5, 0}});
    zxRef<zxCurveObject> point = zxPlunPoint({1, 1, 1});
    alongProfile();
    setContours("Profile", zxPlunSetOf({a.get(), b.get()}));
    setContours("Plungepoints", zxPlunSetOf({point.get()}));
    const zxTmpGraphics& g = draw();
    ASSERT_EQ(g.primitives().size(), 1u);
    expectArrow(g.primitives()[0], {1, 1, 11}, {0, 0, -1}, 10, kBlue, "plunge arrow");
}

// The set does hold one profile, but it is not accessible, so neither a polyline nor a label comes
// from it. The update is still reached.
TEST_F(PlunFeedback, AnInaccessibleProfileIsDrawnWithoutArrows) {
    zxRef<zxCurveObject> erased = zxPlunContour({{0, 0, 0}, {10, 0, 0}}, false);
    alongProfile();
    setContours("Profile", zxPlunSetOf({erased.get()}));
    const zxTmpGraphics& g = draw();
    EXPECT_TRUE(g.primitives().empty()) << "erased: skipped, and no contour to follow";
    EXPECT_EQ(g.updates(), std::vector<int>{1});
}

// Shows the order of the steps: the display setting is made first, then the direction is read, and
// only then is anything drawn. The plunge point is there to prove that even arrows independent of
// the direction are not reached.
TEST_F(PlunFeedback, AnUnreadableDirectionEndsTheDrawingBeforeTheUpdate) {
    zxRef<zxCurveObject> point = zxPlunPoint({1, 1, 1});
    setContours("Plungepoints", zxPlunSetOf({point.get()}));
    ASSERT_TRUE(mpSet->remove("*BEARBEITRICHT"));
    const zxTmpGraphics& g = draw();
    EXPECT_TRUE(g.primitives().empty());
    EXPECT_TRUE(g.updates().empty());
    EXPECT_EQ(g.displaySettings(), std::vector<int>{60});
}

// The display setting goes through the lightweight face, while the two arrows do not need it.
TEST_F(PlunFeedback, WithoutTheLightweightFaceItStillDraws) {
    mDocument->setLightweightGraphics(false);
    const zxTmpGraphics& g = draw();
    EXPECT_EQ(g.primitives().size(), 2u);
    EXPECT_TRUE(g.displaySettings().empty());
}

// Calls showFeedback() directly, because draw() expects a new graphics and would return the last
// of the list.
TEST_F(PlunFeedback, ADocumentWithoutABaseDocumentFailsTheAssertionAndDrawsNothing) {
    mDocument->setBaseDocument(false);
    const std::size_t before = mDocument->tmpGraphics().size();
    mpFeedback->showFeedback(true);
    EXPECT_EQ(mDocument->tmpGraphics().size(), before);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    // Finding the text at position 0 makes this a test of the beginning only, so the line number
    // that follows may change freely.
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npBaseDoc\n\nFile: fbPlun\nLine: ", 0), 0u)
        << vqAssertLog()[0];
}

} // namespace
