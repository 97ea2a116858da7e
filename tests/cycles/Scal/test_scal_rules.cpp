// Scal's change rules, driven through its property set as a user's edits: the message map and table,
// the profile check by direction (counts, infeed modes, accessibility, the offset), the sync-line
// check, the machining direction with the parameters it switches, the allowance and horizontal
// offset against the tool and the milling area, and the holder check.
#include "scalJob.h"

#include "scalMessagesExpected.h"
#include "zxAreaAllowanceSuite.h"
#include "zxHandlerHelp.h"
#include "zxTestMillingArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ScalRules : public zxRulesFixture<ScalJob> {
protected:
    // Replaces the whole set in a single edit, so the profile check sees the final count and never
    // a half-filled set.
    bool setProfiles(const char* name, const vqCContourSet& profiles) {
        return mpSet->setPropValueAs(name, profiles);
    }
    // The link refers to the property set inside the caller's area object. When that area is a
    // local of the test, the link has to be removed before the test body ends, because the
    // fixture's set lives longer than the local.
    bool linkArea(zxTestMillingArea& area) {
        return mpSet->set(vqPrPropRef("MillAreaRef", mpSet, &area.set()));
    }
    // The row is a zero-based index into the expected message table and is not range checked, so a
    // row of -1, which the case tables use for "no message", must never get here.
    const char* text(int row) const { return kScalExpectedMessages[row].text; }
    // The "Profile" message posted by the last check, or "" when none is listed.
    std::string listedText(const char* key) const {
        // A post alone is not enough: a message may have been posted and then withdrawn by a later
        // check. Asking the list first makes such a message read as "", and the empty test keeps
        // back() from running on nothing.
        const auto p = posts(key);
        return mpList->has(key) && !p.empty() ? p.back()->mMessage.msText : "";
    }

    // The open and closed shapes come in pairs with the second one shifted by 20 in y, so a flow
    // can be given two distinct profiles of either kind.
    zxRef<zxCurveObject> mOpen = zxScalPolyline({{0, 0, 0}, {10, 0, 0}});
    zxRef<zxCurveObject> mOpen2 = zxScalPolyline({{0, 20, 0}, {10, 20, 0}});
    zxRef<zxCurveObject> mClosed = zxScalSquare(0, 0, 10);
    zxRef<zxCurveObject> mClosed2 = zxScalSquare(0, 20, 10);
};

// Each member gives its own instantiation of the thunk, and naming the same member again gives the
// same address. That is what allows the map's entries to be compared by pointer.
template <void (vqCScalDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCScalDefImp, member>;
}

TEST_F(ScalRules, TheMapListsScalsTwentySevenEntriesInOrderAfterTheBaseClasssMap) {
    const VQPROP_MSGMAP* map = mJob->GetMessageMap();
    ASSERT_EQ(map, vqCScalDefImp::sGetMessageMap());
    // Compares the function itself and not the map it returns, so the chain to the base class is
    // checked without walking it.
    EXPECT_EQ(map->pfnGetBaseMap, &vqCCycleJobDefImp::sGetMessageMap);
    const auto al = handler<&vqCScalDefImp::onAllowanceChanged>();
    const auto pr = handler<&vqCScalDefImp::checkProfiles>();
    const std::vector<zxExpectedMapEntry> expected = {
        {2, "*AUFMASS", al},
        {2, "HorizontalOffset", al},
        {2, "*MULTI_POLY", al},
        ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(al),
        ZX_EXPECTED_MILLING_AREA_ALLOWANCE_ENTRIES(al),
        {2, "*BEARBEITRICHT", handler<&vqCScalDefImp::onMachiningDirectionChanged>()},
        {2, "InfeedMode", handler<&vqCScalDefImp::onInfeedModeChanged>()},
        {2, "Profile", pr},
        {2, "Offset", pr},
        {2, "ProfilesFlow", pr},
        {2, "SyncStrategy", handler<&vqCScalDefImp::onSyncStrategyChanged>()},
        {2, "Synclines", handler<&vqCScalDefImp::checkSyncLines>()},
        {2, "UseAddFeeds", handler<&vqCScalDefImp::onUseAddFeedsChanged>()},
        {2, "Holdercheck", handler<&vqCScalDefImp::onHoldercheckChanged>()},
    };
    // Twelve entries are written out above, so the two macros must supply the other fifteen. The
    // size is asserted first so that a change in a shared macro shows up here and not as a shifted
    // comparison.
    ASSERT_EQ(expected.size(), 27u);
    zxExpectMessageMapEntries(map, expected);
}

TEST(ScalMessages, TheCountedRowsFillBothCounts) {
    // The first number fills the count of inaccessible objects and the second the total, so 1 and
    // 2 give "1 of 2". Swapped arguments would show in the text.
    EXPECT_EQ(zxScal::cycleMessageWithCounts(nullptr, 9, 1, 2).str(), "1 of 2 profiles are not accessible");
    EXPECT_EQ(zxScal::cycleMessageWithCounts(nullptr, 12, 3, 4).str(),
              "3 of 4 synchronization lines are not accessible");
}

// The number of profiles against what the direction machines.
struct CountCase {
    // 3 machines along one profile and reads "Profile"; 9 machines the flow between two and reads
    // "ProfilesFlow".
    short nDirection;
    int nProfiles;
    const char* pszMissing; // the text of "MissingProfile", "" for none
    bool bTooMany, bInvalid;
};

class ScalProfileCount : public ScalRules, public testing::WithParamInterface<CountCase> {};

TEST_P(ScalProfileCount, PostsWhatTheDirectionMakesOfTheCount) {
    const CountCase& c = GetParam();
    // A case can ask for at most three profiles, the length of this array. The first two are
    // closed.
    zxCurveObject* const all[] = {mClosed.get(), mClosed2.get(), mOpen.get()};
    vqCContourSet profiles;
    for (int i = 0; i < c.nProfiles; ++i)
        profiles.add(all[i]->identity());
    // The direction goes first, because it decides which of the two properties the check reads and
    // which count is right.
    ASSERT_TRUE(edit("*BEARBEITRICHT", c.nDirection));
    const char* name = c.nDirection == 9 ? "ProfilesFlow" : "Profile";
    // Starts from one open profile so that each case is a real change of the property, including
    // the one that sets an empty set.
    ASSERT_TRUE(setProfiles(name, zxScalSet({mOpen.get()})));
    mark();
    ASSERT_TRUE(setProfiles(name, profiles));
    EXPECT_EQ(listedText("MissingProfile"), c.pszMissing);
    // An empty expected text means no post is due, so only its first character is tested.
    if (*c.pszMissing) expectPost("MissingProfile", 0, 4, c.pszMissing, 0, false);
    EXPECT_EQ(mpList->has("TooMuchPrfs"), c.bTooMany);
    if (c.bTooMany) expectPost("TooMuchPrfs", 0, 4, "Too much profiles selected", 0, false);
    // The flow needs exactly two profiles: one and three both end here, while none is reported as
    // missing instead. Along one profile a surplus gives "TooMuchPrfs" and never this message.
    EXPECT_EQ(mpList->has("InvNumPrfs"), c.bInvalid);
    if (c.bInvalid) expectPost("InvNumPrfs", 0, 4, "Invalid number of profiles selected", 0, false);
}

INSTANTIATE_TEST_SUITE_P(Counts, ScalProfileCount,
                         testing::Values(CountCase{3, 0, "Missing profile", false, false},
                                         CountCase{3, 1, "", false, false}, CountCase{3, 2, "", true, false},
                                         CountCase{9, 0, "Missing profiles", false, false},
                                         CountCase{9, 1, "", false, true}, CountCase{9, 2, "", false, false},
                                         CountCase{9, 3, "", false, true}),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return "Direction" + std::to_string(info.param.nDirection) + "With" +
                                    std::to_string(info.param.nProfiles);
                         });

// The spiral infeed (5) needs a closed profile among the first two; open ones take it back to 3.
TEST_F(ScalRules, OpenProfilesTakeTheSpiralInfeedAwayAndAClosedOneOffersItAgain) {
    ASSERT_TRUE(edit("*BEARBEITRICHT", 9));
    // One closed profile in second place is enough to offer mode 5, even though the first is open.
    ASSERT_TRUE(setProfiles("ProfilesFlow", zxScalSet({mOpen.get(), mClosed2.get()})));
    EXPECT_EQ(allowed("InfeedMode"), (std::vector<short>{1, 2, 3, 4, 5}));
    // Puts the job on the very mode that the next set of profiles withdraws, so the fallback to 3
    // can be seen.
    ASSERT_TRUE(edit("InfeedMode", 5));
    ASSERT_TRUE(setProfiles("ProfilesFlow", zxScalSet({mOpen.get(), mOpen2.get()})));
    EXPECT_EQ(value<short>("InfeedMode"), 3);
    EXPECT_EQ(allowed("InfeedMode"), (std::vector<short>{1, 2, 3, 4}));
    EXPECT_FALSE(edit("InfeedMode", 5));
    // An empty set leaves the list as it is; a third closed profile does not count.
    ASSERT_TRUE(setProfiles("ProfilesFlow", vqCContourSet()));
    EXPECT_EQ(allowed("InfeedMode"), (std::vector<short>{1, 2, 3, 4}));
    // Three profiles are an invalid count for the flow, yet the infeed list is still judged, and
    // by the first two only.
    ASSERT_TRUE(setProfiles("ProfilesFlow", zxScalSet({mOpen.get(), mOpen2.get(), mClosed.get()})));
    EXPECT_EQ(allowed("InfeedMode"), (std::vector<short>{1, 2, 3, 4}));
}

// The accessibility count, with undo recording off and put back as it was.
TEST_F(ScalRules, InaccessibleProfilesAreCountedInTheFlowAndNamedAlongOneProfile) {
    const zxRef<zxCurveObject> hidden = zxScalSquare(50, 50, 5);
    hidden->setAccessible(false);
    // Sets a known state, so that the expectation after the check shows undo recording was put
    // back and not left disabled.
    mpSet->disableUndo(false);
    mark();
    ASSERT_TRUE(setProfiles("Profile", zxScalSet({hidden.get()})));
    // With a single profile the message is the fixed text of row 10; only the flow fills in
    // counts.
    expectPost("NoPrfAcc", 0, 4, text(10), 0, false);
    EXPECT_FALSE(mpSet->isUndoDisabled());

    ASSERT_TRUE(edit("*BEARBEITRICHT", 9));
    mark();
    ASSERT_TRUE(setProfiles("ProfilesFlow", zxScalSet({mClosed.get(), hidden.get()})));
    expectPost("NoPrfAcc", 0, 4, "1 of 2 profiles are not accessible", 0, false);
    ASSERT_TRUE(setProfiles("ProfilesFlow", zxScalSet({mClosed.get(), mClosed2.get()})));
    EXPECT_FALSE(mpList->has("NoPrfAcc"));
}

// Along one profile an offset the host cannot compute is reported; none within 1e-6 of 0 is tried.
TEST_F(ScalRules, AnOffsetTheProfileCannotTakePostsErrPrfOffset) {
    struct Case {
        double dOffset;
        bool bError;
    };
    // The square has a side of 10, so an inward offset of 6 passes its centre at 5 and leaves no
    // contour, while 1 inwards still leaves a square of side 8.
    ASSERT_TRUE(setProfiles("Profile", zxScalSet({mClosed.get()})));
    // Inwards by more than half the square's side the offset vanishes; outwards it grows.
    for (const Case& c : {Case{1.0, false}, Case{-1.0, false}, Case{-6.0, true}, Case{6.0, false},
                          Case{1e-6, false}, Case{0.0, false}}) {
        ASSERT_TRUE(edit("Offset", c.dOffset));
        // The order of the cases matters: 6.0 follows the failing -6.0, so it also shows that a
        // good offset withdraws the message.
        EXPECT_EQ(mpList->has("ErrPrfOffset"), c.bError) << c.dOffset;
    }
    mark();
    ASSERT_TRUE(edit("Offset", -6.0));
    expectPost("ErrPrfOffset", 0, 4, text(11), 0, false);
    // In the flow the offset is not used.
    ASSERT_TRUE(edit("Offset", -6.0));
    // Makes sure the message is listed before the direction changes; otherwise its absence
    // afterwards would prove nothing.
    ASSERT_TRUE(mpList->has("ErrPrfOffset"));
    ASSERT_TRUE(edit("*BEARBEITRICHT", 9));
    EXPECT_FALSE(mpList->has("ErrPrfOffset"));
    EXPECT_TRUE(vqAssertLog().empty());
}

// Sync lines are checked only where the flow uses them.
TEST_F(ScalRules, InaccessibleSyncLinesCountOnlyInAFlowGuidedByThem) {
    const zxRef<zxCurveObject> hidden = zxScalLine({0, 0, 0}, {0, 20, 0});
    hidden->setAccessible(false);
    const zxRef<zxCurveObject> shown = zxScalLine({10, 0, 0}, {10, 20, 0});
    ASSERT_TRUE(setProfiles("Synclines", zxScalSet({hidden.get(), shown.get()})));
    // A new job starts in direction 3, where the hidden line is accepted without a message.
    EXPECT_FALSE(mpList->has("NoSncAcc")) << "along one profile";
    ASSERT_TRUE(edit("*BEARBEITRICHT", 9));
    mark();
    ASSERT_TRUE(setProfiles("Synclines", zxScalSet({hidden.get(), shown.get()})));
    expectPost("NoSncAcc", 0, 4, "1 of 2 synchronization lines are not accessible", 0, false);
    // Strategy 1 runs the flow without sync lines, so even a set made up of one hidden line draws
    // no message.
    ASSERT_TRUE(edit("SyncStrategy", 1));
    ASSERT_TRUE(setProfiles("Synclines", zxScalSet({hidden.get()})));
    EXPECT_FALSE(mpList->has("NoSncAcc")) << "a flow without sync lines";
    EXPECT_FALSE(mpSet->isUndoDisabled());
}

// What each direction switches on and off, with the sync strategy and the infeed mode.
TEST_F(ScalRules, TheDirectionSwitchesTheParametersOfOneProfileOrOfTheFlow) {
    const char* const alongProfile[] = {"Profile", "Offset", "ConncectFactor", "SkipFirstPath",
                                        "TopFromProfile"};
    const char* const flowOnly[] = {"ProfilesFlow", "RevProf1", "RevProf2", "InfeedMode"};
    ASSERT_TRUE(edit("*BEARBEITRICHT", 9));
    zxStates states;
    zxAddStates(states, alongProfile, false);
    zxAddStates(states, flowOnly, true);
    // These two stand outside the arrays because the direction alone does not decide them: the
    // sync lines also depend on the strategy, and the infeed feed rate on infeed mode 1 or 2.
    states.emplace_back("Synclines", true);
    states.emplace_back("InfeedFeedrate", true);
    expectStates(states);
    // Changing the direction runs the profile check again, now on the empty "ProfilesFlow", hence
    // the plural text.
    EXPECT_TRUE(mpList->has("MissingProfile"));
    EXPECT_EQ(listedText("MissingProfile"), "Missing profiles");

    ASSERT_TRUE(edit("InfeedMode", 3));
    EXPECT_FALSE(enabled("InfeedFeedrate"));
    ASSERT_TRUE(edit("InfeedMode", 2));
    EXPECT_TRUE(enabled("InfeedFeedrate"));
    ASSERT_TRUE(edit("SyncStrategy", 1));
    EXPECT_FALSE(enabled("Synclines"));
    // Leaving the flow and coming back shows that the direction's handler consults the strategy
    // and does not simply enable the sync lines.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    ASSERT_TRUE(edit("*BEARBEITRICHT", 9));
    EXPECT_FALSE(enabled("Synclines")) << "the strategy without sync lines";
    ASSERT_TRUE(edit("SyncStrategy", 0));
    EXPECT_TRUE(enabled("Synclines"));

    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    states.clear();
    zxAddStates(states, alongProfile, true);
    zxAddStates(states, flowOnly, false);
    states.emplace_back("Synclines", false);
    // The infeed mode is still 2 from above, which would enable the feed rate in the flow;
    // direction 3 overrides it.
    states.emplace_back("InfeedFeedrate", false);
    expectStates(states);
    EXPECT_EQ(listedText("MissingProfile"), "Missing profile");
    // The sync strategy switches the sync lines in any direction.
    ASSERT_TRUE(edit("SyncStrategy", 1));
    // Strategy 1 comes first so that 0 is a change. Its handler does not look at the direction, so
    // the sync lines end up enabled although direction 3 had just disabled them.
    ASSERT_TRUE(edit("SyncStrategy", 0));
    EXPECT_TRUE(enabled("Synclines"));
}

// The allowance: the tool's type and size, the milling area and its mode, "*MULTI_POLY".
class ScalAllowance : public zxAreaAllowanceSuite<ScalJob> {};

TEST_P(ScalAllowance, JudgesTheAllowanceTheCalculationSees) {
    expectJudged(kScalExpectedMessages);
}

// A row of -1 means the allowance passes. The ball mill of diameter 6 takes -3, its radius, but
// not -3.01. With "*MULTI_POLY" on, the area's -0.5 and the job's 0.3 add up to -0.2, which an end
// mill refuses; with it off, only the 0.3 counts and passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalAllowance,
    testing::Values(
        zxAreaAllowanceCase{"EndMillZero", 2, 10, 0, kzxNoArea, 0, 0, 0.0, -1, false},
        zxAreaAllowanceCase{"EndMillNegative", 2, 10, 0, kzxNoArea, 0, 0, -0.01, 1, false},
        zxAreaAllowanceCase{"BallMillAtItsRadius", 1, 6, 0, kzxNoArea, 0, 0, -3, -1, false},
        zxAreaAllowanceCase{"BallMillBeyondItsRadius", 1, 6, 0, kzxNoArea, 0, 0, -3.01, 2, false},
        zxAreaAllowanceCase{"BullNoseAtItsCornerRadius", 3, 10, 2, kzxNoArea, 0, 0, -2, -1, false},
        zxAreaAllowanceCase{"BullNoseBeyondItsCornerRadius", 3, 10, 2, kzxNoArea, 0, 0, -2.5, 3, false},
        zxAreaAllowanceCase{"AreaAllowanceAdds", 2, 10, 0, kzxAreaMode0, -0.5, 1, 0.3, 1, false},
        zxAreaAllowanceCase{"AreaAllowanceOnlyWithMultiPoly", 2, 10, 0, kzxAreaMode0, -0.5, 0, 0.3, -1,
                            false},
        zxAreaAllowanceCase{"AreaFromFileOnlyWarns", 2, 10, 0, kzxAreaMode1, 0, 1, -5, -1, true}),
    zxAreaAllowanceName);

TEST_F(ScalRules, NegativeAllowancesAllowedAskWithLevelFourAndOnlyWarn) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -1));
    expectPost("AlTooSmall", 4, 2, text(1), 0x8014, true);
    expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
    // Of the two marks under the mask only 0x4 may be set; 0x8 is the one a refused horizontal
    // offset gets.
    EXPECT_EQ(flags("*AUFMASS") & 0xC, 0x4);
    mark();
    // Once the first negative value has been accepted, a further one is reported at level 6
    // without asking again.
    ASSERT_TRUE(edit("*AUFMASS", -2));
    expectPost("AlTooSmall", 6, 2, text(1), 0, false);
}

TEST_F(ScalRules, TheRefusedQuestionRefusesTheAllowance) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    refuse("AlTooSmall", "*AUFMASS", -1);
    // The value from before the edit is still there, so the refusal undid the change and did not
    // just add a message.
    EXPECT_EQ(value<double>("*AUFMASS"), 0.0);
}

// A negative horizontal offset against the tool: a ball mill never takes one.
struct HorizontalCase {
    int type;
    double diameter, cornerRadius, offset;
    int row;
};

class ScalHorizontal : public ScalRules, public testing::WithParamInterface<HorizontalCase> {};

TEST_P(ScalHorizontal, MarksAnOffsetTheToolCannotTake) {
    const HorizontalCase& c = GetParam();
    ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.cornerRadius));
    ASSERT_TRUE(edit("Type", c.type));
    mark();
    ASSERT_TRUE(edit("HorizontalOffset", c.offset));
    if (c.row < 0) {
        EXPECT_FALSE(mpList->has("HorAlTooSmall"));
        // Message and mark go together, so a passing offset must leave neither behind.
        EXPECT_EQ(flags("HorizontalOffset") & 0x8, 0);
        return;
    }
    expectPost("HorAlTooSmall", 6, 3, text(c.row), 0, false);
    EXPECT_EQ(flags("HorizontalOffset") & 0x8, 0x8);
}

// The limit is the flat part of the tool: diameter 10 gives 5 for the end mill, and a corner
// radius of 2 reduces it to 3 for the bull nose. The limit itself still passes, and 0.01 beyond it
// fails. A ball mill has no flat part, so -0.01 already fails.
INSTANTIATE_TEST_SUITE_P(Cases, ScalHorizontal,
                         testing::Values(HorizontalCase{1, 10, 0, -0.01, 4},
                                         HorizontalCase{1, 10, 0, 0.0, -1}, HorizontalCase{2, 10, 0, -5, -1},
                                         HorizontalCase{2, 10, 0, -5.01, 5}, HorizontalCase{3, 10, 2, -3, -1},
                                         HorizontalCase{3, 10, 2, -3.01, 6}));

// An area taken from a file judges neither allowance: a horizontal finding from before stays.
TEST_F(ScalRules, TheAreaFromFileKeepsAnEarlierHorizontalFinding) {
    zxTestMillingArea area(1);
    ASSERT_TRUE(attachTool(mTool, 1, 10, 0));
    ASSERT_TRUE(edit("Type", 1));
    ASSERT_TRUE(edit("HorizontalOffset", -1));
    ASSERT_TRUE(mpList->has("HorAlTooSmall"));
    ASSERT_TRUE(linkArea(area));
    ASSERT_TRUE(edit("*MULTI_POLY", 1));
    EXPECT_TRUE(mpList->has("AlWarning"));
    // An offset of 0 would normally withdraw the finding; it stays because the judgement is
    // skipped while the area from the file is in use.
    ASSERT_TRUE(edit("HorizontalOffset", 0));
    EXPECT_TRUE(mpList->has("HorAlTooSmall"));
    // Without "*MULTI_POLY" the area no longer counts, so the offset of 0 is judged at last and
    // both messages go.
    ASSERT_TRUE(edit("*MULTI_POLY", 0));
    EXPECT_FALSE(mpList->has("HorAlTooSmall"));
    EXPECT_FALSE(mpList->has("AlWarning"));
    // The area is a local and is destroyed before the fixture's set, so the link is taken out
    // while its target still exists.
    mpSet->remove("MillAreaRef");
}

} // namespace
