// Iso's change rules, driven through its property set as a user's edits: the message map and table,
// the allowance against the tool and the milling area, the surface check with the face point and
// normal, the infeed feed rate, the boundary mode, undercut machining with the holder check, and the
// clip surfaces against the milling area's groups.
#include "isoJob.h"

#include "isoMessagesExpected.h"
#include "vqCGeMatrix.h"
#include "zxAreaAllowanceSuite.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Edits an Iso job's properties the way a user would and checks what its change handlers leave
// behind: posted messages, enabled and fixed flags, and derived values such as the face point. A
// test brings the job into a starting state, calls mark, makes the edit under test and then
// compares the posts with expectPost. Handlers run on the edit of their own property, so the order
// of edits within a test is part of what it checks. Milling areas and frames are locals of the
// tests, linked into the job's set by reference.
const char* const kHolderGroup[] = {"HoldercheckMode", "HCClearanceFactor", "HolderClearance",
                                    "HeadClearance"};

class IsoRules : public zxRulesFixture<IsoJob> {
protected:
    // The link is made from the address of the area's own set, and the area is a local of the
    // test. A test that links one therefore removes "MillAreaRef" at its end, before the area goes
    // out of scope while the fixture's set lives on.
    bool linkArea(zxIsoMillingArea& area) {
        return mpSet->set(vqPrPropRef("MillAreaRef", mpSet, &area.set()));
    }
    // Serves both "Surfaces" and "ClipSurfaces". Setting the same surfaces again still counts as
    // an edit, which the clip surface tests use to have the rule judged anew.
    bool setSurfaces(const char* name, const vqCSurfaceSet& surfaces) {
        return mpSet->setPropValueAs(name, surfaces);
    }
    bool has(const char* name) const { return mpSet->exists(name); }
    vqCGePoint facePoint() const { return value<vqCGePoint>("FACEPOINT"); }
    vqCGeVector faceNorm() const { return value<vqCGeVector>("FACENORM"); }
};

// The member is a template argument, so the thunk made for a method can be compared by address.
// This lets the map test tell which method an entry calls without calling it.
template <void (vqCIsoDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCIsoDefImp, member>;
}

TEST_F(IsoRules, TheMapListsIsosTwentySixEntriesInOrderAfterTheBaseClasssMap) {
    const VQPROP_MSGMAP* map = mJob->GetMessageMap();
    ASSERT_EQ(map, vqCIsoDefImp::sGetMessageMap());
    // The base map is checked as a link and not by content, so the entries compared below are
    // Iso's own.
    EXPECT_EQ(map->pfnGetBaseMap, &vqCCycleJobDefImp::sGetMessageMap);
    const auto al = handler<&vqCIsoDefImp::onAllowanceChanged>();
    const std::vector<zxExpectedMapEntry> expected = {
        {2, "*AUFMASS", al},
        {2, "*MULTI_POLY", al},
        ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(al),
        ZX_EXPECTED_MILLING_AREA_ALLOWANCE_ENTRIES(al),
        {2, "Surfaces", handler<&vqCIsoDefImp::checkSurfaces>()},
        {2, "UseTcs", handler<&vqCIsoDefImp::onUseTcsChanged>()},
        {2, "InvertFace", handler<&vqCIsoDefImp::onInvertFaceChanged>()},
        {2, "InfeedMode", handler<&vqCIsoDefImp::onInfeedModeChanged>()},
        {2, "UseAddFeeds", handler<&vqCIsoDefImp::onUseAddFeedsChanged>()},
        {2, "*BOUND_MODE", handler<&vqCIsoDefImp::onBoundModeChanged>()},
        {2, "Holdercheck", handler<&vqCIsoDefImp::onHoldercheckChanged>()},
        {2, "AcceptUndercut", handler<&vqCIsoDefImp::onAcceptUndercutChanged>()},
        {2, "ClipSurfaces", handler<&vqCIsoDefImp::onClipSurfacesChanged>()},
    };
    // Eleven entries are written out above, which leaves fifteen for the two shared macros. The
    // count is asserted first, so a macro that grows or shrinks shows up here before the entries
    // are compared.
    ASSERT_EQ(expected.size(), 26u);
    zxExpectMessageMapEntries(map, expected);
}

// The row with two counts fills both into its text.
TEST(IsoMessages, TheCountedRowFillsBothCounts) {
    EXPECT_STREQ(zxIso::messageParamNames(5), "Nr|NrAll");
    // The counts are passed in the order in which they appear in the text: 2 surfaces out of 3.
    EXPECT_EQ(zxIso::cycleMessageWithCounts(nullptr, 5, 2, 3).str(), "2 of 3 surfaces are not accessible");
}

// The allowance: the tool's type and size, the milling area and its mode, "*MULTI_POLY".

class IsoAllowance : public zxAreaAllowanceSuite<IsoJob> {};

// A case gives the tool, the milling area, the job's allowance and the index of the message
// expected, with -1 for none. The last field tells whether the warning for an area from a file is
// expected instead.
TEST_P(IsoAllowance, JudgesTheEffectiveAllowance) {
    expectJudged(kIsoExpectedMessages);
}

// The lower limit depends on the tool type: 0 for type 2, minus the radius for type 1 (diameter 10
// allows -4 but not -6), and minus the corner radius for type 3 (2 allows exactly -2 but not
// -2.5). With "*MULTI_POLY" at 1 the area's allowance is added, so -0.5 + 0.3 = -0.2 is too small;
// with it at 0 the 0.3 stands alone and passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoAllowance,
    ::testing::Values(
        zxAreaAllowanceCase{"EndMillZero", 2, 10, 0, kzxNoArea, 0, 0, 0.0, -1, false},
        zxAreaAllowanceCase{"EndMillNegative", 2, 10, 0, kzxNoArea, 0, 0, -0.01, 1, false},
        zxAreaAllowanceCase{"BallMillWithinRadius", 1, 10, 0, kzxNoArea, 0, 0, -4, -1, false},
        zxAreaAllowanceCase{"BallMillBeyondRadius", 1, 10, 0, kzxNoArea, 0, 0, -6, 2, false},
        zxAreaAllowanceCase{"BullNoseAtCornerRadius", 3, 10, 2, kzxNoArea, 0, 0, -2, -1, false},
        zxAreaAllowanceCase{"BullNoseBeyondCornerRadius", 3, 10, 2, kzxNoArea, 0, 0, -2.5, 3, false},
        zxAreaAllowanceCase{"AreaAllowanceAdds", 2, 10, 0, kzxAreaMode0, -0.5, 1, 0.3, 1, false},
        zxAreaAllowanceCase{"AreaAllowanceOnlyWithMultiPoly", 2, 10, 0, kzxAreaMode0, -0.5, 0, 0.3, -1,
                            false},
        zxAreaAllowanceCase{"AreaFromFileOnlyWarns", 2, 10, 0, kzxAreaMode1, 0, 1, -5, -1, true},
        zxAreaAllowanceCase{"AreaFromFileWithoutMultiPoly", 2, 10, 0, kzxAreaMode1, 0, 0, -5, 1, false},
        zxAreaAllowanceCase{"NoMillingAreaFace", 2, 10, 0, kzxNotAnArea, -0.5, 1, 0.3, -1, false}),
    zxAreaAllowanceName);

TEST_F(IsoRules, AViolationFoundAgainIsANoteAndNegativeAllowancesAllowedOnlyWarn) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("*AUFMASS", -1));
    // Set after the first violation, so that what is judged is the post made when -2 finds the
    // allowance still too small.
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -2));
    expectPost("AlTooSmall", 6, 3, kIsoExpectedMessages[1].text, 0, false);

    // Going back to 0 ends the violation. Without this step the -1 below would be a violation
    // found again, and not a new one judged with negative allowances allowed.
    ASSERT_TRUE(edit("*AUFMASS", 0));
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -1));
    expectPost("AlTooSmall", 4, 2, kIsoExpectedMessages[1].text, 0x8014, true);
    expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
    // Of the two bits in the mask 0xC, the allowed violation sets 0x4 and leaves 0x8 clear. Both
    // are clear once there is no violation, as the test of the area from a file checks.
    EXPECT_EQ(flags("*AUFMASS") & 0xC, 0x4);
}

TEST_F(IsoRules, TheRefusedQuestionRefusesTheAllowance) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    refuse("AlTooSmall", "*AUFMASS", -1);
    // The -1 must not stay in the set: after the refusal the property reads 0 again.
    EXPECT_EQ(value<double>("*AUFMASS"), 0.0);
}

TEST_F(IsoRules, TheAreaFromFileClearsTheMarksOfAnEarlierViolation) {
    zxIsoMillingArea area(1);
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("*AUFMASS", -1));
    // Makes sure there is a violation to clear; otherwise the checks after the "*MULTI_POLY" edit
    // would pass without showing anything.
    ASSERT_TRUE(mpList->has("AlTooSmall"));
    ASSERT_TRUE(linkArea(area));
    ASSERT_TRUE(edit("*MULTI_POLY", 1));
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    EXPECT_TRUE(mpList->has("AlWarning"));
    EXPECT_EQ(flags("*AUFMASS") & 0xC, 0);
    // The allowance has been -1 all along. Switching "*MULTI_POLY" alone swaps the warning for the
    // violation, so the handler has to remove the one message when it posts the other.
    ASSERT_TRUE(edit("*MULTI_POLY", 0));
    EXPECT_FALSE(mpList->has("AlWarning"));
    EXPECT_TRUE(mpList->has("AlTooSmall"));
    mpSet->remove("MillAreaRef");
}

// The surfaces and the face point.

TEST_F(IsoRules, ANewJobMissesItsSurfacesAndHasNoFacePoint) {
    // The message stands before the test has made an edit of its own.
    EXPECT_TRUE(mpList->has("MissingSurfs"));
    EXPECT_FALSE(has("FACEPOINT"));
    EXPECT_FALSE(has("FACENORM"));
}

// The hidden surface comes first, so taking simply the first element would give (9, 9, 9). The
// normals have lengths 2 and 3 to show that the stored normal is brought to length 1.
TEST_F(IsoRules, TheFirstUsableSurfaceGivesTheFacePointAndNormal) {
    const auto hidden = zxIsoSurface(false, {9, 9, 9}, {1, 0, 0});
    const auto first = zxIsoSurface(true, {1, 2, 3}, {0, 0, 2});
    const auto second = zxIsoSurface(true, {4, 5, 6}, {0, 3, 0});
    // "UseTcs" is 1 by default, which takes the normal from the frame; at 0 it comes from the
    // surface.
    ASSERT_TRUE(edit("UseTcs", 0));
    mark();
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({hidden.get(), first.get(), second.get()})));
    EXPECT_FALSE(mpList->has("MissingSurfs"));
    EXPECT_EQ(removals("MissingSurfs"), 1u);
    EXPECT_EQ(facePoint(), vqCGePoint(1, 2, 3));
    EXPECT_EQ(faceNorm(), vqCGeVector(0, 0, 1));
    expectPost("NoSrfAcc", 0, 4, "1 of 3 surfaces are not accessible", 0, false);

    // An element erased since is passed over like a hidden one.
    first->setAccessible(false);
    mark();
    // The first surface can no longer be used, so point and normal must move on to the second one
    // and not keep their earlier values: (0, 3, 0) becomes (0, 1, 0).
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({first.get(), second.get()})));
    EXPECT_EQ(facePoint(), vqCGePoint(4, 5, 6));
    EXPECT_EQ(faceNorm(), vqCGeVector(0, 1, 0));
    expectPost("NoSrfAcc", 0, 4, "1 of 2 surfaces are not accessible", 0, false);
}

TEST_F(IsoRules, SurfacesNoneOfWhichIsAccessibleTakeTheFacePointAway) {
    const auto usable = zxIsoSurface(true, {1, 2, 3}, {0, 0, 1});
    const auto a = zxIsoSurface(false);
    const auto b = zxIsoSurface(false);
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({usable.get()})));
    // The face point has to exist first, or its absence at the end would not show that it was
    // removed.
    ASSERT_TRUE(has("FACEPOINT"));
    mark();
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({a.get(), b.get()})));
    expectPost("NoSrfAcc", 0, 4, "2 of 2 surfaces are not accessible", 0, false);
    EXPECT_FALSE(has("FACEPOINT"));
    EXPECT_FALSE(has("FACENORM"));
}

// An empty set and a set without an accessible surface are treated differently. The empty one
// posts the missing surfaces and leaves the point and normal alone, while the other one removes
// both properties.
TEST_F(IsoRules, EmptiedSurfacesKeepTheFacePointTheyHad) {
    const auto usable = zxIsoSurface(true, {1, 2, 3}, {0, 0, 1});
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({usable.get()})));
    mark();
    ASSERT_TRUE(setSurfaces("Surfaces", vqCSurfaceSet()));
    expectPost("MissingSurfs", 0, 4, kIsoExpectedMessages[4].text, 0, false);
    EXPECT_EQ(facePoint(), vqCGePoint(1, 2, 3));
    EXPECT_TRUE(has("FACENORM"));
}

TEST_F(IsoRules, TheAccessibilityCountLeavesNoUndoStepAndRestoresTheUndoState) {
    const auto hidden = zxIsoSurface(false);
    mpSet->clearUndoRecords();
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({hidden.get()})));
    ASSERT_TRUE(mpList->has("NoSrfAcc"));
    EXPECT_FALSE(mpSet->isUndoDisabled());
    // The second round starts with undo disabled. A check that simply enabled undo when done would
    // pass the first round but fail here, so the handler must put back the state it found.
    mpSet->disableUndo(true);
    ASSERT_TRUE(setSurfaces("Surfaces", vqCSurfaceSet()));
    EXPECT_TRUE(mpSet->isUndoDisabled());
    mpSet->disableUndo(false);
}

// One combination of "UseTcs" and "InvertFace" with the unit normal it must give. Inverting
// changes the sign of a surface's normal but has no effect on one taken from the frame.
struct NormalCase {
    const char* label;
    short useTcs;
    short invert;
    vqCGeVector expected;
};

class IsoFaceNormal : public IsoRules, public ::testing::WithParamInterface<NormalCase> {};

// The frame's Z axis points along X here, so a normal from the frame is told from one from the surface.
TEST_P(IsoFaceNormal, ComesFromTheFrameOrTheSurface) {
    const NormalCase& c = GetParam();
    vqCPrPropertySet frame("frame");
    vqCGeMatrix m;
    // Indices are row, then column. Column 2 gets 1 in row 0 and 0 in row 2, which is the Z axis
    // along X that the frame cases expect as (1, 0, 0).
    m(0, 0) = 0;
    m(2, 0) = -1;
    m(0, 2) = 1;
    m(2, 2) = 0;
    frame.setPropValue("Matrix", vqCGenValueNc<vqCGeMatrix>(m));
    ASSERT_TRUE(mpSet->set(vqPrPropRef("FrameRef", mpSet, &frame)));
    const auto surface = zxIsoSurface(true, {1, 1, 1}, {0, 0, 5});
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({surface.get()})));
    // "InvertFace" is enabled only while "UseTcs" is 0, so it is edited in that state. The case's
    // own "UseTcs" comes last, which leaves the normal and the enabled state as that final edit
    // made them.
    ASSERT_TRUE(edit("UseTcs", 0));
    ASSERT_TRUE(edit("InvertFace", c.invert));
    ASSERT_TRUE(edit("UseTcs", c.useTcs));
    EXPECT_EQ(faceNorm(), c.expected);
    EXPECT_EQ(enabled("InvertFace"), c.useTcs == 0);
    mpSet->remove("FrameRef");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsoFaceNormal,
    ::testing::Values(NormalCase{"Surface", 0, 0, {0, 0, 1}}, NormalCase{"SurfaceInverted", 0, 1, {0, 0, -1}},
                      NormalCase{"Frame", 1, 0, {1, 0, 0}}, NormalCase{"FrameNotInverted", 1, 1, {1, 0, 0}}),
    [](const ::testing::TestParamInfo<NormalCase>& info) { return std::string(info.param.label); });

// "UseTcs" keeps its default of 1 here. The surface's normal points along X, so the expected Z
// axis cannot have come from the surface.
TEST_F(IsoRules, WithoutAFrameTheFrameNormalIsTheDefaultAxis) {
    const auto surface = zxIsoSurface(true, {1, 1, 1}, {1, 0, 0});
    ASSERT_TRUE(setSurfaces("Surfaces", zxIsoSurfacesOf({surface.get()})));
    EXPECT_EQ(faceNorm(), vqCGeVector(0, 0, 1));
}

// The small rules.

struct FlagCase {
    const char* label;
    zxEdits edits;
    zxStates states;
};

class IsoFlags : public IsoRules, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(IsoFlags, EnableWhatTheEditsNeed) {
    apply(GetParam().edits);
    expectStates(GetParam().states);
}

// Several cases first pass through the opposite state, such as infeed mode 3 before 2 or holder
// check 1 before 0. The expected state is then the result of a change and cannot be just what a
// new job starts with. Holder check 2 enables the mode and the factor but not the two clearances.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoFlags,
    ::testing::Values(
        FlagCase{"InfeedMode2", {{"InfeedMode", 3}, {"InfeedMode", 2}}, {{"InfeedFeedrate", true}}},
        FlagCase{"InfeedMode3", {{"InfeedMode", 3}}, {{"InfeedFeedrate", false}}},
        FlagCase{"InfeedWithoutAddFeeds",
                 {{"UseAddFeeds", 0}, {"InfeedMode", 2}, {"InfeedMode", 1}},
                 {{"InfeedFeedrate", false}}},
        // "UseAddFeeds" alone changes nothing until the next infeed mode.
        FlagCase{"AddFeedsAloneWaits", {{"InfeedMode", 2}, {"UseAddFeeds", 0}}, {{"InfeedFeedrate", true}}},
        FlagCase{"BoundMode1", {{"*BOUND_MODE", 1}}, {{"*BND_REDUCTION", true}, {"BoundaryOffset", false}}},
        FlagCase{"BoundMode0",
                 {{"*BOUND_MODE", 1}, {"*BOUND_MODE", 0}},
                 {{"*BND_REDUCTION", false}, {"BoundaryOffset", true}}},
        FlagCase{"HolderCheck1",
                 {{"Holdercheck", 1}},
                 {{"HoldercheckMode", true},
                  {"HCClearanceFactor", true},
                  {"HolderClearance", true},
                  {"HeadClearance", true}}},
        FlagCase{"HolderCheck2",
                 {{"Holdercheck", 2}},
                 {{"HoldercheckMode", true},
                  {"HCClearanceFactor", true},
                  {"HolderClearance", false},
                  {"HeadClearance", false}}},
        FlagCase{"HolderCheck0",
                 {{"Holdercheck", 1}, {"Holdercheck", 0}},
                 {{"HoldercheckMode", false},
                  {"HCClearanceFactor", false},
                  {"HolderClearance", false},
                  {"HeadClearance", false}}}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.label); });

TEST_F(IsoRules, AcceptedUndercutsSwitchTheHolderCheckOffAndFixTheNormalMacro) {
    ASSERT_TRUE(edit("Holdercheck", 1));
    // Gives the undercut a normal macro to switch off; the last part of the test shows the milder
    // post when there is none.
    ASSERT_TRUE(edit("*MACRO_NORMAL", 1));
    mark();
    ASSERT_TRUE(edit("AcceptUndercut", 1));
    expectPost("NoCollChk", 6, 2, kIsoExpectedMessages[6].text, 0, false);
    expectPost("NoMacNormal", 4, 2, kIsoExpectedMessages[8].text, 0, false);
    // The holder check is disabled but keeps its value of 1. That value is what lets the whole
    // group come back enabled when undercuts are no longer accepted.
    EXPECT_EQ(value<short>("Holdercheck"), 1);
    EXPECT_FALSE(enabled("Holdercheck"));
    for (const char* name : kHolderGroup)
        EXPECT_FALSE(enabled(name)) << name;
    // Unlike the holder check, the macro's value is changed, and it stays 0 after the undercut is
    // withdrawn. The last part of the test relies on this.
    EXPECT_EQ(value<short>("*MACRO_NORMAL"), 0);
    EXPECT_TRUE(fixed("*MACRO_NORMAL"));

    ASSERT_TRUE(edit("AcceptUndercut", 0));
    EXPECT_FALSE(mpList->has("NoCollChk"));
    EXPECT_FALSE(mpList->has("NoMacNormal"));
    EXPECT_TRUE(enabled("Holdercheck"));
    for (const char* name : kHolderGroup)
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(fixed("*MACRO_NORMAL"));

    // With the normal macro off already, the undercut only notes it.
    mark();
    ASSERT_TRUE(edit("AcceptUndercut", 1));
    expectPost("NoMacNormal", 6, 0, kIsoExpectedMessages[8].text, 0, false);
}

// The clip surfaces.

TEST_F(IsoRules, ClipSurfacesCoveringTheWholeMillingAreaLeaveNothingToMachine) {
    const auto a = zxIsoSurface(true);
    const auto b = zxIsoSurface(true);
    const auto other = zxIsoSurface(true);
    zxIsoMillingArea area;
    area.setGroup(0, zxIsoSurfacesOf({a.get()}));
    area.setGroup(3, zxIsoSurfacesOf({b.get()}));
    ASSERT_TRUE(linkArea(area));

    // The area holds a and b in two different groups. Clipping a and a foreign surface leaves b to
    // machine, so there is no message.
    ASSERT_TRUE(setSurfaces("ClipSurfaces", zxIsoSurfacesOf({a.get(), other.get()})));
    EXPECT_FALSE(mpList->has("AllMaClipSurf"));
    mark();
    // Covers a and b together. Neither the order of the clip surfaces nor the extra one matters,
    // but surfaces from every filled group must be found.
    ASSERT_TRUE(setSurfaces("ClipSurfaces", zxIsoSurfacesOf({other.get(), b.get(), a.get()})));
    expectPost("AllMaClipSurf", 6, 3, kIsoExpectedMessages[9].text, 0, false);

    // Only a change of the clip surfaces judges again, not one of the area.
    area.setGroup(4, zxIsoSurfacesOf({other.get()}));
    // This surface is not among the clip surfaces, so a fresh judgement would drop the message.
    area.setGroup(1, zxIsoSurfacesOf({zxIsoSurface(true).get()}));
    EXPECT_TRUE(mpList->has("AllMaClipSurf"));
    ASSERT_TRUE(setSurfaces("ClipSurfaces", vqCSurfaceSet()));
    EXPECT_FALSE(mpList->has("AllMaClipSurf"));
    mpSet->remove("MillAreaRef");
}

TEST_F(IsoRules, ClipSurfacesWithAnEmptyAreaOrNoAreaAtAll) {
    const auto a = zxIsoSurface(true);
    ASSERT_TRUE(setSurfaces("ClipSurfaces", zxIsoSurfacesOf({a.get()})));
    EXPECT_FALSE(mpList->has("AllMaClipSurf"));
    zxIsoMillingArea area;
    ASSERT_TRUE(linkArea(area));
    // Set again unchanged, because linking the area does not run the rule. An area without
    // surfaces counts as fully clipped: none is left over, so the message is posted.
    ASSERT_TRUE(setSurfaces("ClipSurfaces", zxIsoSurfacesOf({a.get()})));
    EXPECT_TRUE(mpList->has("AllMaClipSurf"));
    // The link stays in place, but the linked set no longer counts as a milling area, and the rule
    // then takes the message away.
    area.mbIsArea = false;
    ASSERT_TRUE(setSurfaces("ClipSurfaces", zxIsoSurfacesOf({a.get()})));
    EXPECT_FALSE(mpList->has("AllMaClipSurf"));
    mpSet->remove("MillAreaRef");
}

} // namespace
