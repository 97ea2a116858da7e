// Stoc's change rules, driven through its property set as a user's edits: the message map and table,
// the machining direction with its finish pass, the planar stock modes with the fixed boundary mode
// and the stepover limit that "BigStepOutIn" lifts, the allowance check, what stays after a refused
// question, and the note of every consistency check.
#include "stocJob.h"
#include "stocMessagesExpected.h"

#include "zxHandlerHelp.h"
#include "zxMessageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The BndMdeF row with [Value] replaced by the text of the BndMdePast row.
const char kBoundModeFixedText[] = "Planarmode is outside-in ->\nBoundarymode fixed to Past";
// Posted under the key Stepfac, which the stepover limit also uses, so the rule that clears one
// clears the other.
const char kOlderJobText[] =
    "V8 job definition!\n in order to use full actual functionality, please exchange job with the actual job "
    "definition";

const char* const kMacros[] = {"*MACRO_START", "*MACRO_SRAD", "*MACRO_END", "*MACRO_ERAD"};
// Kept apart from the macros because switching those off leaves the feeds enabled.
const char* const kMacroFeeds[] = {"MacAppFeed", "MacRetFeed"};
const char* const kPlanarGroup[] = {"Stockmode", "*FILLET_RADIUS", "*INFEED_RADIUS", "*FILLET_CORNERS"};

class StocRules : public zxRulesFixture<StocJob> {
protected:
    // The planar strategy from outside in, its questions accepted.
    void planarOutsideIn(short stockmode = 1) {
        // The direction comes first because the stock mode asks about the boundary only when
        // planar. Pass 1 or 2: mode 3 raises no BndModeFix, so the last check would fail. A failed
        // ASSERT here leaves this helper but not the test that called it.
        ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
        ASSERT_TRUE(edit("Stockmode", stockmode));
        ASSERT_TRUE(mpList->has("BndModeFix"));
    }
};

// The map and the table.

template <void (vqCStocDefImp::*member)(const char*)> vqPrPropHandler handler() {
    // The same class and member always name the same thunk, so a map entry can be compared with
    // the expected handler by address.
    return &vqPrPropThunk<vqCStocDefImp, member>;
}

// Both the order and the repeats count. Tool is listed for two handlers, and the plunge radius one
// also takes event 4. BigStepOutIn shares the Stockmode handler, which is why changing the switch
// runs the outside-in rule again.
TEST_F(StocRules, TheMapListsStocsEntriesInOrderAfterTheBaseClasssMap) {
    const auto type = handler<&vqCStocDefImp::onTypeChanged>();
    const auto tool = handler<&vqCStocDefImp::onToolChanged>();
    const auto direction = handler<&vqCStocDefImp::onMachiningDirectionChanged>();
    const auto stock = handler<&vqCStocDefImp::onStockmodeChanged>();
    const auto fillet = handler<&vqCStocDefImp::onFilletCornersChanged>();
    const auto finish = handler<&vqCStocDefImp::onFinishPassChanged>();
    const auto tmode = handler<&vqCStocDefImp::onMacroTmodeChanged>();
    const auto plunge = handler<&vqCStocDefImp::onPlungeRadiusChanged>();
    const auto bound = handler<&vqCStocDefImp::onBoundModeChanged>();
    const auto holder = handler<&vqCStocDefImp::onHoldercheckChanged>();
    const auto allowance = handler<&vqCStocDefImp::onAllowanceChanged>();
    const auto g0 = handler<&vqCStocDefImp::onUseMinG0DistChanged>();
    const auto feeds = handler<&vqCStocDefImp::onUseAddFeedsChanged>();
    const std::vector<zxExpectedMapEntry> expected = {
        {2, "Type", type},
        {2, "Tool", tool},
        {3, "Tool", tool},
        {2, "*BEARBEITRICHT", direction},
        {2, "Stockmode", stock},
        {2, "BigStepOutIn", stock},
        {3, "BigStepOutIn", stock},
        {2, "*FILLET_CORNERS", fillet},
        {2, "*FINISH_PASS", finish},
        {2, "*MACRO_TMODE", tmode},
        {2, "*MACRO_TRAD", plunge},
        {2, "Tool", plunge},
        {3, "Tool", plunge},
        {4, "Tool", plunge},
        {2, "Tool/Diameter", plunge},
        {2, "*BOUND_MODE", bound},
        {2, "Holdercheck", holder},
        {2, "*AUFMASS", allowance},
        ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(allowance),
        {2, "UseMinG0Dist", g0},
        {2, "UseAddFeeds", feeds},
    };
    zxExpectMessageMapEntries(mJob->GetMessageMap(), expected);
}

// The table's rows are every cycle's; the boundary row takes its value in the place of its
// placeholder.
TEST(StocMessages, TheBoundaryRowTakesItsValue) {
    // Row numbers start at 0, so 4 is BndMdeF. Inserting a row above it in the table shifts this
    // index and those used with kStocExpectedMessages below.
    EXPECT_EQ(zxStoc::cycleMessageWithValue(nullptr, 4, vqCString("Past")).str(), kBoundModeFixedText);
}

// The small rules: the edits in order, then the enabled state.

struct FlagCase {
    // Also becomes part of the test name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* label;
    zxEdits edits;
    zxStates states;
};

// Lets GoogleTest print the label for a failing case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const FlagCase& c) {
    return os << c.label;
}

class StocFlagRules : public StocRules, public ::testing::WithParamInterface<FlagCase> {};

// The states are looked at once, after the last edit, so a case with two edits checks where the
// second one leaves them.
TEST_P(StocFlagRules, EditsEnableAndDisableTheirDependents) {
    apply(GetParam().edits);
    expectStates(GetParam().states);
}

// *BOUND_MODE starts at 2 and UseMinG0Dist at 0, with their dependents disabled. The cases that
// end on a default therefore switch the dependent on first, or they would pass without any rule
// running.
INSTANTIATE_TEST_SUITE_P(
    Rules, StocFlagRules,
    ::testing::Values(
        FlagCase{"BoundMode0", {{"*BOUND_MODE", 0}}, {{"BoundaryOffset", true}}},
        FlagCase{"BoundMode0Then2", {{"*BOUND_MODE", 0}, {"*BOUND_MODE", 2}}, {{"BoundaryOffset", false}}},
        FlagCase{"UseMinG0Dist1", {{"UseMinG0Dist", 1}}, {{"*SICH_MAXDIST", true}}},
        FlagCase{
            "UseMinG0Dist1Then0", {{"UseMinG0Dist", 1}, {"UseMinG0Dist", 0}}, {{"*SICH_MAXDIST", false}}}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.label); });

TEST_F(StocRules, FilletCornersChangeNothing) {
    // The planar direction enables *FILLET_CORNERS, and that edit leaves records of its own.
    // Marking afterwards limits the comparison to what the fillet edit adds, which must be
    // nothing.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    mark();
    const short before = flags("*FILLET_CORNERS");
    ASSERT_TRUE(edit("*FILLET_CORNERS", 1));
    EXPECT_EQ(mpList->record().size(), mnSeen);
    EXPECT_EQ(flags("*FILLET_CORNERS"), before);
}

// The machining direction and the finish pass.

zxStates xyStrategy(bool finishPass) {
    // With an X or Y strategy the finish pass decides about the climb and the macros, while the
    // planar group is off either way. The macro feeds are left out because they do not follow the
    // finish pass.
    zxStates s{{"*FINISH_PASS", true}, {"*CLIMB", finishPass}};
    zxAddStates(s, kPlanarGroup, false);
    zxAddStates(s, kMacros, finishPass);
    return s;
}

TEST_F(StocRules, PlanarEnablesItsGroupAndTheMacrosAndDisablesTheFinishPass) {
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    // Mode 3 enables the macros without the questions of modes 1 and 2. The default mode 0 is
    // inside-outside, where the macros are off.
    ASSERT_TRUE(edit("Stockmode", 3));
    zxStates s{{"*FINISH_PASS", false}, {"*CLIMB", true}};
    zxAddStates(s, kPlanarGroup, true);
    zxAddStates(s, kMacros, true);
    zxAddStates(s, kMacroFeeds, true);
    expectStates(s);
}

TEST_F(StocRules, BackToAnXYStrategyTheClimbFollowsTheFinishPass) {
    for (short finishPass : {1, 0}) {
        ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
        ASSERT_TRUE(edit("Stockmode", 3));
        ASSERT_TRUE(edit("*FINISH_PASS", finishPass)) << "disabled while planar: its rule still runs";
        ASSERT_TRUE(edit("*BEARBEITRICHT", 1)) << finishPass;
        expectStates(xyStrategy(finishPass == 1));
        // Puts the finish pass back on, so the next round starts from the same state whichever
        // value this one used.
        ASSERT_TRUE(edit("*FINISH_PASS", 1));
    }
}

TEST_F(StocRules, NoFinishPassAsksBeforeDisablingTheMacrosAndNotWhenTheyAreOff) {
    mark();
    ASSERT_TRUE(edit("*FINISH_PASS", 0));
    // Row 7 is the MacDis text, and the final true means that the message was put as a question.
    expectPost("MacDisabled", 5, 0, kStocExpectedMessages[7].text, 0x8014, true);
    expectStates(xyStrategy(false));
    EXPECT_TRUE(enabled("MacAppFeed")) << "the feeds are not touched";

    mark();
    ASSERT_TRUE(edit("*STEP_STRATEGY", 1));
    // The value is already 0 and the macros are already off, so running the rule again has nothing
    // to disable and no reason to ask.
    ASSERT_TRUE(edit("*FINISH_PASS", 0));
    EXPECT_TRUE(posts("MacDisabled").empty());

    mark();
    ASSERT_TRUE(edit("*FINISH_PASS", 1));
    // Switching the finish pass on takes the message off the list as well as enabling the macros.
    EXPECT_EQ(removals("MacDisabled"), 1u);
    expectStates(xyStrategy(true));
}

TEST_F(StocRules, RefusingMacDisabledKeepsTheFinishPassAndTheMacros) {
    // The question comes before the macros are switched off, so a refusal finds them still enabled
    // and the edit is taken back to 1.
    refuse("MacDisabled", "*FINISH_PASS", 0);
    EXPECT_EQ(value<short>("*FINISH_PASS"), 1);
    zxStates s;
    zxAddStates(s, kMacros, true);
    expectStates(s);
}

// Without a finish pass, the planar modes 1 to 3 enable the macros again; going back to an X / Y
// strategy asks before switching them off, and a refusal refuses the change of direction.
class StocLeavePlanar : public StocRules, public ::testing::WithParamInterface<short> {};

// A refused edit restores the value but does not undo the rule's earlier steps. *FINISH_PASS is
// enabled before the question and so stays enabled, although the direction is planar again.
TEST_P(StocLeavePlanar, ToXYWithoutFinishPassAsksAndARefusalKeepsTheDirection) {
    ASSERT_TRUE(edit("*FINISH_PASS", 0));
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    ASSERT_TRUE(edit("Stockmode", GetParam()));
    ASSERT_TRUE(enabled("*MACRO_START"));
    refuse("MacDisabled", "*BEARBEITRICHT", 1);
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 3);
    EXPECT_TRUE(enabled("*FINISH_PASS")) << "what ran before the question stays";
    EXPECT_TRUE(enabled("*MACRO_START"));
    EXPECT_TRUE(posts("BndModeFix").empty()) << "nothing after the question runs";

    mark();
    // The same change to the other strategy, now accepted, must ask afresh: the earlier refusal is
    // not remembered.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 2));
    expectPost("MacDisabled", 5, 0, kStocExpectedMessages[7].text, 0x8014, true);
    expectStates(xyStrategy(false));
}

INSTANTIATE_TEST_SUITE_P(Stockmodes, StocLeavePlanar, ::testing::Values(1, 2, 3));

TEST_F(StocRules, FromPlanarInsideOutsideToXYWithoutFinishPassAsksNothing) {
    // The stock mode stays at its default 0, so the macros are already off in the planar direction
    // and leaving it takes nothing away.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    ASSERT_TRUE(edit("*FINISH_PASS", 0));
    ASSERT_FALSE(enabled("*MACRO_START"));
    mark();
    ASSERT_TRUE(edit("*BEARBEITRICHT", 2));
    EXPECT_TRUE(posts("MacDisabled").empty());
    expectStates(xyStrategy(false));
}

// The planar stock modes: what Stoc does around the rule it shares with Rupp (the shared suite runs
// the rule itself), the edits that run it again, refused questions and stock mode 3.

TEST_F(StocRules, EveryRunOfTheOutsideInRuleAsksAgain) {
    planarOutsideIn(1);
    // Modes 1 and 2 are both outside-in, and setting BigStepOutIn runs the same handler. Each edit
    // is marked separately, so exactly one new question must follow it even though the boundary
    // mode needs no change.
    for (const auto& [name, v] : zxEdits{{"Stockmode", 2}, {"Stockmode", 1}, {"BigStepOutIn", 0}}) {
        mark();
        ASSERT_TRUE(edit(name, v)) << name;
        ASSERT_EQ(posts("BndModeFix").size(), 1u) << name << ": *BOUND_MODE is already 3 and fixed";
        EXPECT_TRUE(posts("BndModeFix")[0]->mbAsked) << name;
    }
}

// Follows the rule through its two questions. It removes NoAppRetMacs, asks about the boundary
// mode, sets and fixes it to 3, and then asks about the stepover. Each refusal stops it at that
// point, with the earlier steps kept.
TEST_F(StocRules, RefusedQuestionsKeepWhatRanBeforeAndSetNothingAfter) {
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    refuse("BndModeFix", "Stockmode", 1);
    EXPECT_EQ(value<short>("Stockmode"), 0);
    EXPECT_EQ(value<short>("*BOUND_MODE"), 2) << "not set to 3";
    EXPECT_FALSE(fixed("*BOUND_MODE"));
    EXPECT_EQ(removals("NoAppRetMacs"), 1u) << "removed before the question";

    // 0.7 is above the outside-in limit of 0.5, so the second question is needed. The edit is
    // accepted because the refusal above came before the limited range was attached.
    ASSERT_TRUE(edit("Stepfactor", 0.7));
    // BndModeFix is accepted this time, which is how the rule reaches the stepover question.
    refuse("Stepfac", "Stockmode", 2);
    EXPECT_EQ(value<double>("Stepfactor"), 0.7) << "not set to 0.5";
    EXPECT_EQ(value<short>("*BOUND_MODE"), 3) << "set after the accepted first question";
    EXPECT_TRUE(stepfactorTakes(0.9)) << "the outside-in range was not attached";
}

TEST_F(StocRules, StockmodeThreeAppliesNeitherRule) {
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    // 0.8 would be cut to 0.5 by the outside-in rule, so the missing Stepfac message shows that
    // mode 3 does not run it.
    ASSERT_TRUE(edit("Stepfactor", 0.8));
    mark();
    ASSERT_TRUE(edit("Stockmode", 3));
    EXPECT_TRUE(posts("BndModeFix").empty());
    EXPECT_TRUE(posts("Stepfac").empty());
    EXPECT_TRUE(posts("NoAppRetMacs").empty());
    EXPECT_FALSE(fixed("*BOUND_MODE"));
    EXPECT_TRUE(stepfactorTakes(0.9));
    EXPECT_TRUE(enabled("*MACRO_START"));
    EXPECT_TRUE(enabled("MacRetFeed"));
}

TEST_F(StocRules, LeavingOutsideInForStockmodeThreeFreesTheBoundaryModeAndTheStepover) {
    // Starts with the boundary mode fixed and the stepover limited, so the change to mode 3 has
    // something to undo.
    planarOutsideIn(2);
    apply({{"Stockmode", 3}});
    EXPECT_FALSE(fixed("*BOUND_MODE"));
    EXPECT_FALSE(mpList->has("Stepfac"));
    EXPECT_FALSE(mpList->has("BndModeFix"));
    EXPECT_TRUE(stepfactorTakes(0.9));
}

// The allowance check.

struct AllowanceCase {
    const char* label;
    // The cases below use 1 for a ball mill, 2 for an end mill and 3 for a bullnose.
    int type;
    double diameter, cornerRadius, allowance;
    // An index into kStocExpectedMessages, whose first three rows are the end mill, ball mill and
    // bullnose texts.
    int row; // -1: no finding
};

std::ostream& operator<<(std::ostream& os, const AllowanceCase& c) {
    return os << c.label;
}

class StocAllowance : public StocRules, public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(StocAllowance, ANegativeAllowanceIsJudgedByTheTool) {
    const AllowanceCase& c = GetParam();
    // The tool is attached before the mark because Tool is a trigger of the rules too, and its own
    // messages must not be counted.
    ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.cornerRadius));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", c.allowance));
    if (c.row < 0) {
        EXPECT_TRUE(posts("AlTooSmall").empty());
        EXPECT_FALSE(mpList->has("AlTooSmall"));
        return;
    }
    expectPost("AlTooSmall", 2, 3, kStocExpectedMessages[c.row].text, 0x8014, true);
    // AllowNegativeAllowance is 0 in these cases, so the extra note about the special parameter
    // must not appear.
    EXPECT_TRUE(posts("AllowNegAls").empty());
}

// Each limit is tried on both sides and is itself allowed. A ball mill of diameter 10 has radius
// 5, so -5.0 passes and -5.01 is reported. The bullnose limit is its corner radius 2, not half its
// diameter, and an end mill takes nothing below 0.
INSTANTIATE_TEST_SUITE_P(Tools, StocAllowance,
                         ::testing::Values(AllowanceCase{"EndMillZero", 2, 10, 0, 0.0, -1},
                                           AllowanceCase{"EndMillNegative", 2, 10, 0, -0.01, 0},
                                           AllowanceCase{"BallMillHalfDiameter", 1, 10, 0, -5.0, -1},
                                           AllowanceCase{"BallMillBeyondHalf", 1, 10, 0, -5.01, 1},
                                           AllowanceCase{"BullNoseAtCorner", 3, 10, 2, -2.0, -1},
                                           AllowanceCase{"BullNoseBeyondCorner", 3, 10, 2, -2.01, 2}),
                         [](const ::testing::TestParamInfo<AllowanceCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(StocRules, AllowNegativeAllowanceTurnsTheFindingIntoAWarning) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -1.0));
    // The finding comes with 4 and 2 where the strict case has 2 and 3, but the text is the same
    // and the user is still asked. A second note then names the special parameter.
    expectPost("AlTooSmall", 4, 2, kStocExpectedMessages[0].text, 0x8014, true);
    expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
}

TEST_F(StocRules, ASecondFindingWhileShownIsANoteThatCannotBeRefused) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("*AUFMASS", -1.0));
    ASSERT_TRUE(mpList->has("AlTooSmall"));
    // This refusal is queued to prove that it is not used: the second finding only informs, so the
    // edit to -2.0 must succeed.
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    mark();
    EXPECT_TRUE(edit("*AUFMASS", -2.0));
    expectPost("AlTooSmall", 6, 3, kStocExpectedMessages[0].text, 0, false);
    EXPECT_EQ(value<double>("*AUFMASS"), -2.0);
    // The unused answer would otherwise stay queued and refuse a question in a later test.
    vqCMessageUser::reset();
}

TEST_F(StocRules, RefusingAlTooSmallKeepsTheAllowance) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    refuse("AlTooSmall", "*AUFMASS", -1.0);
    // 0.0 is the default allowance, which the refused edit must leave in place.
    EXPECT_EQ(value<double>("*AUFMASS"), 0.0);
}

// The consistency check.

TEST_F(StocRules, EveryConsistencyCheckPostsTheOlderJobNoteAndTheStockRuleRemovesIt) {
    // Runs twice because the second check finds the note already on the list and must post it
    // again all the same.
    for (int i = 0; i < 2; ++i) {
        mark();
        mJob->consistencyCheck();
        expectPost("Stepfac", 6, 2, kOlderJobText, 0, false);
    }
    mark();
    // Changing the direction runs the stock rule, which clears the Stepfac key whichever message
    // it holds. At least one removal is asked for, so the rule may clear the key more than once.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 2));
    EXPECT_GE(removals("Stepfac"), 1u);
    EXPECT_FALSE(mpList->has("Stepfac"));
}

} // namespace
