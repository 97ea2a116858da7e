// Rupp's change rules, driven through its property set as a user's edits: the message map, the
// machining direction with its finish pass and trochoidal full cut, the planar stock modes with the
// fixed boundary mode and the stepover limit that "BigStepOutIn" lifts, the allowance and
// horizontal-allowance checks, the questions and what stays after a refused one.
#include "ruppJob.h"
#include "ruppMessagesExpected.h"

#include "RuppCfg.h"
#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqPrProperty.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxHandlerHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The text of the "Stepfac" note when "BigStepOutIn" holds a number other than zero; the
// restricting text is row 9 of the expected messages.
const char kBigStepText[] = "Stepfactor unrestricted due to setting \"*BIG_STEPFACTOR_OUTIN\"";

// Enabled and disabled as one group by the finish-pass rule, while kMacroFeeds stays enabled
// without a finish pass.
const char* const kMacros[] = {"*MACRO_START", "*MACRO_SRAD", "*MACRO_END", "*MACRO_ERAD"};
const char* const kMacroFeeds[] = {"MacAppFeed", "MacRetFeed"};
// Enabled in direction 3 and disabled in directions 1 and 2.
const char* const kPlanarGroup[] = {"Stockmode", "*FILLET_RADIUS", "*INFEED_RADIUS", "*FILLET_CORNERS"};
// Enabled only while the planar strategy runs with FullcutStrategy 2, so AllowTrochoide 1 by
// itself leaves them disabled.
const char* const kTrochoid[] = {"TrochoideMaxRadius", "TrochoideMinRadius",    "TrochoideMaxStep",
                                 "TrochoideMinStep",   "TrochoideRadiusFactor", "TrochoideStepFactor"};

using Edits = zxEdits;
using States = zxStates;

// A Rupp job made by its factory in a metric document, edited through its set, as the shared rules
// fixture has it.
class RuppRules : public zxRulesFixture<RuppJob> {
protected:
    // The planar strategy from outside in, its questions accepted.
    void planarOutsideIn(short stockmode = 1) {
        // The direction goes first, while Stockmode is still 0, so the boundary question comes
        // from the Stockmode edit. A failed ASSERT leaves only this helper and the calling test
        // goes on.
        ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
        ASSERT_TRUE(edit("Stockmode", stockmode));
        ASSERT_TRUE(mpList->has("BndModeFix"));
    }
};

// The map.

template <void (vqCRuppDefImp::*member)(const char*)> vqPrPropHandler handler() {
    // The thunk is instantiated once per member function, so its address can be compared with the
    // handler stored in the map.
    return &vqPrPropThunk<vqCRuppDefImp, member>;
}

// The same name may stand in several entries with different handlers: "Tool" leads to the tool
// handler and, further down, to the plunge-radius handler. The order is part of what is checked,
// so an entry added to the map has to be added here at the same place.
TEST_F(RuppRules, TheMapListsRuppsEntriesInOrderAfterTheBaseClasssMap) {
    const auto type = handler<&vqCRuppDefImp::onTypeChanged>();
    const auto tool = handler<&vqCRuppDefImp::onToolChanged>();
    const auto direction = handler<&vqCRuppDefImp::onMachiningDirectionChanged>();
    const auto allowance = handler<&vqCRuppDefImp::onAllowanceChanged>();
    const auto feeds = handler<&vqCRuppDefImp::onUseAddFeedsChanged>();
    const auto tmode = handler<&vqCRuppDefImp::onMacroTmodeChanged>();
    const auto bound = handler<&vqCRuppDefImp::onBoundModeChanged>();
    const auto plunge = handler<&vqCRuppDefImp::onPlungeRadiusChanged>();
    const auto stock = handler<&vqCRuppDefImp::onStockmodeChanged>();
    const auto step = handler<&vqCRuppDefImp::onStepModeChanged>();
    const auto finish = handler<&vqCRuppDefImp::onFinishPassChanged>();
    const auto holder = handler<&vqCRuppDefImp::onHoldercheckChanged>();
    const auto trochoid = handler<&vqCRuppDefImp::onAllowTrochoideChanged>();
    const auto fullcut = handler<&vqCRuppDefImp::onFullcutStrategyChanged>();
    const std::vector<zxExpectedMapEntry> expected = {
        {2, "Type", type},
        {2, "Tool", tool},
        {3, "Tool", tool},
        {2, "*BEARBEITRICHT", direction},
        {2, "*AUFMASS", allowance},
        {2, "HorizontalOffset", allowance},
        ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(allowance),
        {2, "UseAddFeeds", feeds},
        {2, "*MACRO_TMODE", tmode},
        {2, "*BOUND_MODE", bound},
        {2, "*MACRO_TRAD", plunge},
        {2, "Tool", plunge},
        {3, "Tool", plunge},
        {4, "Tool", plunge},
        {2, "Tool/Diameter", plunge},
        {2, "Stockmode", stock},
        {2, "BigStepOutIn", stock},
        {3, "BigStepOutIn", stock},
        {2, "*STEP_MODE", step},
        {2, "*FINISH_PASS", finish},
        {2, "Holdercheck", holder},
        {2, "AllowTrochoide", trochoid},
        {2, "FullcutStrategy", fullcut},
    };
    // The handlers are compared by address, so two entries with the right name but swapped rules
    // are told apart.
    zxExpectMessageMapEntries(mJob->GetMessageMap(), expected);
}

TEST_F(RuppRules, ANewJobHasNoMessages) {
    EXPECT_EQ(mpList->count(), 0u);
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 1);
    // The value 2, the trochoidal full cut, is not offered until the direction is 3 and
    // AllowTrochoide is 1.
    EXPECT_EQ(allowed("FullcutStrategy"), (std::vector<short>{0, 1}));
}

// The small rules of Rupp's own: the edits in order, then the enabled state.

struct FlagCase {
    // The label becomes part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* label;
    Edits edits;
    States states;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const FlagCase& c) {
    return os << c.label;
}

class RuppFlagRules : public RuppRules, public ::testing::WithParamInterface<FlagCase> {};

// The states are read once, after the last edit, so a case with several edits checks where the
// sequence ends and not the steps between.
TEST_P(RuppFlagRules, EditsEnableAndDisableTheirDependents) {
    apply(GetParam().edits);
    expectStates(GetParam().states);
}

// The cases named "Then" take an edit back or replace it, which shows that the rule works in both
// directions: step mode 3 enables the two plane parameters, and going on to 2 or 0 disables them
// again.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuppFlagRules,
    ::testing::Values(
        FlagCase{"BoundMode0", {{"*BOUND_MODE", 0}}, {{"BoundaryOffset", true}}},
        FlagCase{"BoundMode0Then3", {{"*BOUND_MODE", 0}, {"*BOUND_MODE", 3}}, {{"BoundaryOffset", false}}},
        FlagCase{"StepMode3", {{"*STEP_MODE", 3}}, {{"*PLANES_ONLY", true}, {"PlaneFactor", true}}},
        FlagCase{"StepMode3Then2",
                 {{"*STEP_MODE", 3}, {"*STEP_MODE", 2}},
                 {{"*PLANES_ONLY", false}, {"PlaneFactor", false}}},
        FlagCase{"StepMode3Then0",
                 {{"*STEP_MODE", 3}, {"*STEP_MODE", 0}},
                 {{"*PLANES_ONLY", false}, {"PlaneFactor", false}}},
        FlagCase{
            "Fullcut1", {{"FullcutStrategy", 1}}, {{"*GENERATE_ARCS", false}, {"TrochoideMaxStep", false}}},
        FlagCase{
            "Fullcut1Then0", {{"FullcutStrategy", 1}, {"FullcutStrategy", 0}}, {{"*GENERATE_ARCS", true}}}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.label); });

// The machining direction: the strategy's parameters and where the trochoidal full cut may stay.

struct DirectionCase {
    const char* label;
    Edits edits;
    // The value that FullcutStrategy holds after the edits, which may be one the rules put there:
    // 2 becomes 1 when the trochoidal cut is no longer allowed.
    short fullcut;
    std::vector<short> allowedFullcut;
    States states;
};

std::ostream& operator<<(std::ostream& os, const DirectionCase& c) {
    return os << c.label;
}

class RuppDirection : public RuppRules, public ::testing::WithParamInterface<DirectionCase> {};

// Value and allowed values are checked together, because a rule that only shortened the list would
// leave the property holding a value outside it.
TEST_P(RuppDirection, TheDirectionSetsTheStrategysParametersAndTheFullCut) {
    const DirectionCase& c = GetParam();
    apply(c.edits);
    EXPECT_EQ(value<short>("FullcutStrategy"), c.fullcut);
    EXPECT_EQ(allowed("FullcutStrategy"), c.allowedFullcut);
    expectStates(c.states);
}

// The X / Y strategies never keep the trochoidal full cut.
States xyStrategy(bool climb, bool arcs) {
    // Here *CLIMB depends on there being a finish pass and *GENERATE_ARCS on FullcutStrategy being
    // 0, so the caller gives both.
    States s{{"*FINISH_PASS", true}, {"*CLEAR_ANGLE", true}, {"*CLIMB", climb}, {"*GENERATE_ARCS", arcs}};
    zxAddStates(s, kPlanarGroup, false);
    zxAddStates(s, kTrochoid, false);
    return s;
}

States planarStrategy(bool trochoid, bool arcs) {
    // Unlike in the X / Y strategies, *CLIMB is enabled whatever the finish pass, and the finish
    // pass itself is disabled.
    States s{{"*FINISH_PASS", false}, {"*CLEAR_ANGLE", false}, {"*CLIMB", true}, {"*GENERATE_ARCS", arcs}};
    zxAddStates(s, kPlanarGroup, true);
    zxAddStates(s, kTrochoid, trochoid);
    return s;
}

// The order matters: the edit to 2 is accepted only once AllowTrochoide is 1 and the direction is
// 3.
const Edits kTrochoidalPlanar = {{"AllowTrochoide", 1}, {"*BEARBEITRICHT", 3}, {"FullcutStrategy", 2}};

// The first list is taken by value, so the shared constant it is called with stays unchanged.
Edits then(Edits edits, const Edits& more) {
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
}

// In the cases that start from the trochoidal cut, losing either condition turns FullcutStrategy
// from 2 into 1, not 0. Arcs therefore stay disabled, and only the further edit to 0 in the last
// case enables them again.
INSTANTIATE_TEST_SUITE_P(
    Strategies, RuppDirection,
    ::testing::Values(
        DirectionCase{"Direction2", {{"*BEARBEITRICHT", 2}}, 0, {0, 1}, xyStrategy(true, true)},
        DirectionCase{"Direction2WithoutFinishPass",
                      {{"*FINISH_PASS", 0}, {"*BEARBEITRICHT", 2}},
                      0,
                      {0, 1},
                      xyStrategy(false, true)},
        DirectionCase{
            "PlanarWithoutTrochoid", {{"*BEARBEITRICHT", 3}}, 0, {0, 1}, planarStrategy(false, true)},
        DirectionCase{"PlanarWithTrochoid",
                      {{"AllowTrochoide", 1}, {"*BEARBEITRICHT", 3}},
                      0,
                      {0, 1, 2},
                      planarStrategy(false, true)},
        DirectionCase{
            "PlanarTrochoidalFullCut", kTrochoidalPlanar, 2, {0, 1, 2}, planarStrategy(true, false)},
        DirectionCase{"TrochoidThenDirection1",
                      then(kTrochoidalPlanar, {{"*BEARBEITRICHT", 1}}),
                      1,
                      {0, 1},
                      xyStrategy(true, false)},
        DirectionCase{"TrochoidThenDirection2",
                      then(kTrochoidalPlanar, {{"*BEARBEITRICHT", 2}}),
                      1,
                      {0, 1},
                      xyStrategy(true, false)},
        DirectionCase{"TrochoidThenAllowTrochoide0",
                      then(kTrochoidalPlanar, {{"AllowTrochoide", 0}}),
                      1,
                      {0, 1},
                      planarStrategy(false, false)},
        DirectionCase{"TrochoidThenAllowTrochoide0ThenFullcut0",
                      then(kTrochoidalPlanar, {{"AllowTrochoide", 0}, {"FullcutStrategy", 0}}),
                      0,
                      {0, 1},
                      planarStrategy(false, true)}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.label); });

// Each attempt lacks at least one of the two conditions: first both, then the direction, then
// AllowTrochoide. The edit back to 0 before the change of direction keeps the last case from
// meeting both.
TEST_F(RuppRules, TheTrochoidalFullCutIsRefusedOutsideThePlanarStrategyWithAllowTrochoide) {
    EXPECT_FALSE(edit("FullcutStrategy", 2)) << "direction 1";
    ASSERT_TRUE(edit("AllowTrochoide", 1));
    EXPECT_FALSE(edit("FullcutStrategy", 2)) << "direction 1, AllowTrochoide 1";
    ASSERT_TRUE(edit("AllowTrochoide", 0));
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    EXPECT_FALSE(edit("FullcutStrategy", 2)) << "planar, AllowTrochoide 0";
}

// The planar stock modes: what Rupp does around the rule it shares with Stoc (the shared suite runs
// the rule itself), the plunge point and the edits that run the rule again.

TEST_F(RuppRules, InsideOutsideKeepsThePlungePoint) {
    // Stockmode is still 0 here, which is inside-outside, so entering the planar strategy alone
    // posts no note.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    EXPECT_TRUE(enabled("Plungepoint"));
    EXPECT_TRUE(posts("plunDis").empty());
}

TEST_F(RuppRules, OutsideInDisablesThePlungePointWithANote) {
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    // The count starts after the change of direction, so the note must come from the Stockmode
    // edit itself.
    mark();
    ASSERT_TRUE(edit("Stockmode", 1));
    expectPost("plunDis", 4, 0, kRuppExpectedMessages[13].text, 0, false);
    EXPECT_FALSE(enabled("Plungepoint"));
}

TEST_F(RuppRules, EveryRunOfTheOutsideInRuleAsksAgain) {
    planarOutsideIn(1);
    // A change of Stockmode and a change of AllowTrochoide both run the stock-mode rule, which
    // asks even though the boundary mode is already fixed. *STEP_MODE is the counterexample: its
    // rule does not lead there, so it expects 0 posts.
    for (const auto& [name, v] : Edits{{"Stockmode", 2}, {"AllowTrochoide", 1}, {"*STEP_MODE", 3}}) {
        mark();
        ASSERT_TRUE(edit(name, v)) << name;
        const std::size_t expected = std::string(name) == "*STEP_MODE" ? 0u : 1u;
        EXPECT_EQ(posts("BndModeFix").size(), expected) << name << ": *BOUND_MODE is already 3";
        if (expected) {
            EXPECT_TRUE(posts("BndModeFix")[0]->mbAsked) << name;
        }
    }
}

TEST_F(RuppRules, LeavingOutsideInFreesThePlungePoint) {
    // Outside-in needs both direction 3 and a Stockmode other than 0, so there are two ways out of
    // it, and each must undo the plunge-point limit.
    for (const Edits& leave : {Edits{{"Stockmode", 0}}, Edits{{"*BEARBEITRICHT", 1}}}) {
        planarOutsideIn(2);
        mark();
        apply(leave);
        EXPECT_TRUE(enabled("Plungepoint")) << leave[0].first;
        EXPECT_FALSE(mpList->has("plunDis")) << leave[0].first;
        // At least one removal is asked for, not exactly one, since the number of times the rule
        // clears the note is of no concern here.
        EXPECT_GE(removals("plunDis"), 1u) << leave[0].first;
        // Back to the starting values, so that the next round enters outside-in through real
        // changes: the first way out leaves direction 3 behind, the second Stockmode 2.
        apply({{"*BEARBEITRICHT", 1}, {"Stockmode", 0}});
    }
}

// "BigStepOutIn".

TEST_F(RuppRules, BigStepOutInSetBeforeOutsideInAsksNothingAboutALargeStepover) {
    // The switch is set while it has no effect yet; the rule has to find it later, when outside-in
    // begins.
    ASSERT_TRUE(edit("BigStepOutIn", 2));
    EXPECT_TRUE(posts("Stepfac").empty()) << "direction 1";
    // 0.8 would be too large under the outside-in limit, which already turns down 0.6, so without
    // the switch the Stockmode edit would have to ask.
    ASSERT_TRUE(edit("Stepfactor", 0.8));
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    mark();
    ASSERT_TRUE(edit("Stockmode", 1));
    // Only a note is posted, nothing is asked, and the large stepover survives.
    expectPost("Stepfac", 6, 0, kBigStepText, 0, false);
    EXPECT_EQ(value<double>("Stepfactor"), 0.8);
}

TEST_F(RuppRules, ABigStepOutInThatIsZeroOrNoNumberCountsAsNone) {
    ASSERT_TRUE(edit("BigStepOutIn", 0));
    planarOutsideIn(1);
    EXPECT_FALSE(stepfactorTakes(0.6)) << "0";
    // The numeric property is removed first so that the same name can be created again as a text.
    ASSERT_TRUE(mpSet->remove("BigStepOutIn"));
    mark();
    ASSERT_TRUE(mpSet->setPropValueAs("BigStepOutIn", vqCString("many")));
    // A text that is no number gives the ordinary restricting message, the same as having no
    // switch at all.
    expectPost("Stepfac", 6, 0, kRuppExpectedMessages[9].text, 0, false);
    EXPECT_FALSE(stepfactorTakes(0.6)) << "a text";
}

// The finish pass.

TEST_F(RuppRules, ACleanBoundaryFinishPassFixesTheMacrosAndAnotherPassFreesThem) {
    // Value 3 does two things to the macros: it sets start to 8, end to 3 and the end radius to 0,
    // and it fixes all three. Leaving it takes back the fixing but not the values.
    mark();
    ASSERT_TRUE(edit("*FINISH_PASS", 3));
    expectPost("FpCleanBnd", 4, 0, kRuppExpectedMessages[10].text, 0x8014, true);
    EXPECT_EQ(value<short>("*MACRO_START"), 8);
    EXPECT_EQ(value<short>("*MACRO_END"), 3);
    EXPECT_EQ(value<double>("*MACRO_ERAD"), 0.0);
    for (const char* name : {"*MACRO_START", "*MACRO_END", "*MACRO_ERAD"})
        EXPECT_TRUE(fixed(name)) << name;
    mark();
    ASSERT_TRUE(edit("*FINISH_PASS", 1));
    EXPECT_EQ(removals("FpCleanBnd"), 1u);
    EXPECT_FALSE(mpList->has("FpCleanBnd"));
    for (const char* name : {"*MACRO_START", "*MACRO_END", "*MACRO_ERAD"})
        EXPECT_FALSE(fixed(name)) << name;
    EXPECT_EQ(value<short>("*MACRO_START"), 8) << "the values are not restored";
    EXPECT_EQ(value<short>("*MACRO_END"), 3);
    EXPECT_EQ(value<double>("*MACRO_ERAD"), 0.0);
}

TEST_F(RuppRules, EveryRunOfTheCleanBoundaryRuleAsksAgain) {
    ASSERT_TRUE(edit("*FINISH_PASS", 3));
    mark();
    // Finish pass 3 stays set, yet the change of direction runs its rule again and so repeats the
    // question.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 2));
    EXPECT_EQ(posts("FpCleanBnd").size(), 1u);
    // Because the question comes up again, a change of direction can itself be refused, and the
    // direction then stays at 2.
    refuse("FpCleanBnd", "*BEARBEITRICHT", 1);
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 2);
    mark();
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    EXPECT_TRUE(posts("FpCleanBnd").empty()) << "the planar strategy disables the finish pass";
    EXPECT_FALSE(mpList->has("FpCleanBnd"));
}

// The question depends on the macros' present state and not on the finish pass alone: it is put
// when *MACRO_START is still enabled. A second run with finish pass 0 therefore disables nothing
// new and asks nothing.
TEST_F(RuppRules, NoFinishPassAsksAndDisablesTheMacrosButNotTheirFeeds) {
    mark();
    ASSERT_TRUE(edit("*FINISH_PASS", 0));
    expectPost("MacDisabled", 5, 0, kRuppExpectedMessages[11].text, 0x8014, true);
    States s{{"*CLIMB", false}};
    zxAddStates(s, kMacros, false);
    zxAddStates(s, kMacroFeeds, true);
    expectStates(s);

    mark();
    ASSERT_TRUE(edit("*BEARBEITRICHT", 2));
    EXPECT_TRUE(posts("MacDisabled").empty()) << "*MACRO_START is already disabled";
    expectStates(s);

    // Any real finish pass must bring back both the macros and *CLIMB and take the message off the
    // list.
    mark();
    ASSERT_TRUE(edit("*FINISH_PASS", 1));
    EXPECT_EQ(removals("MacDisabled"), 1u);
    EXPECT_FALSE(mpList->has("MacDisabled"));
    States on{{"*CLIMB", true}};
    zxAddStates(on, kMacros, true);
    expectStates(on);
}

// The planar strategy enables the macros although the finish pass is still 0. On the way back to
// direction 1 the rule finds *MACRO_START enabled, so it has to ask once more, and that answer can
// refuse the direction.
TEST_F(RuppRules, FromPlanarOutsideInToAnXYStrategyWithoutFinishPassAsksAboutTheMacros) {
    ASSERT_TRUE(edit("*FINISH_PASS", 0));
    planarOutsideIn(1);
    ASSERT_TRUE(enabled("*MACRO_START")) << "the planar strategy enabled the macros";
    refuse("MacDisabled", "*BEARBEITRICHT", 1);
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 3) << "the change of direction is refused";
    // The same edit with an accepting answer goes through, so the earlier refusal left no block
    // behind.
    mark();
    ASSERT_TRUE(edit("*BEARBEITRICHT", 1));
    EXPECT_EQ(posts("MacDisabled").size(), 1u);
    EXPECT_FALSE(enabled("*CLIMB"));
    EXPECT_FALSE(enabled("*MACRO_START"));
}

// Refusals: the refused edit is put back, the question is not listed.

struct RefusalCase {
    const char* label;
    // These edits must all succeed, including the questions they raise themselves; only the edit
    // under test is answered with a refusal.
    Edits setup;
    const char* question;
    const char* name;
    // A double for whole-number properties as well, so one field serves every case; the value is
    // compared as a double after the refusal.
    double value;
};

std::ostream& operator<<(std::ostream& os, const RefusalCase& c) {
    return os << c.label;
}

class RuppRefusal : public RuppRules, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RuppRefusal, TheRefusingAnswerRefusesTheEdit) {
    const RefusalCase& c = GetParam();
    apply(c.setup);
    // "BigStepOutIn" may not exist before the edit. Putting the edit back then means that the
    // property is gone again, not that it holds some default.
    const bool existed = mpSet->exists(c.name);
    const double before = existed ? value<double>(c.name) : 0;
    refuse(c.question, c.name, c.value);
    // Exactly one post, and an asked one: the refusal must come from the question itself, not from
    // a value restriction that rejects the edit beforehand.
    ASSERT_EQ(posts(c.question).size(), 1u);
    EXPECT_TRUE(posts(c.question)[0]->mbAsked);
    EXPECT_FALSE(mpList->has(c.question));
    ASSERT_EQ(mpSet->exists(c.name), existed);
    if (existed) {
        EXPECT_EQ(value<double>(c.name), before);
    }
}

const Edits kOutsideIn = {{"*BEARBEITRICHT", 3}, {"Stockmode", 1}};

// The setup decides which question is reached. In "Stepover" the boundary question comes first and
// is accepted, and then 0.7 brings up "Stepfac". In "StepoverByBigStepOutIn" the switch at 1 lets
// 0.7 in, and setting it to 0 restores the limit, which 0.7 breaks.
INSTANTIATE_TEST_SUITE_P(
    Questions, RuppRefusal,
    ::testing::Values(
        RefusalCase{"BoundModeByStockmode", {{"*BEARBEITRICHT", 3}}, "BndModeFix", "Stockmode", 1},
        RefusalCase{"BoundModeByDirection", {{"Stockmode", 2}}, "BndModeFix", "*BEARBEITRICHT", 3},
        RefusalCase{"BoundModeByAllowTrochoide", kOutsideIn, "BndModeFix", "AllowTrochoide", 1},
        RefusalCase{"BoundModeByBigStepOutIn", kOutsideIn, "BndModeFix", "BigStepOutIn", 1},
        RefusalCase{"Stepover", {{"*BEARBEITRICHT", 3}, {"Stepfactor", 0.7}}, "Stepfac", "Stockmode", 2},
        RefusalCase{"StepoverByBigStepOutIn", then(kOutsideIn, {{"BigStepOutIn", 1}, {"Stepfactor", 0.7}}),
                    "Stepfac", "BigStepOutIn", 0},
        RefusalCase{"CleanBoundary", {}, "FpCleanBnd", "*FINISH_PASS", 3},
        RefusalCase{"MacrosOff", {}, "MacDisabled", "*FINISH_PASS", 0},
        RefusalCase{"AllowanceEndMill", {{"Type", 2}}, "AlTooSmall", "*AUFMASS", -0.1}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

// What ran before a refused question stays as it is.

TEST_F(RuppRules, ARefusedBoundaryQuestionLeavesOutsideInWithTheLimitsUndone) {
    planarOutsideIn(1);
    ASSERT_TRUE(mpList->has("plunDis"));
    // The second run clears what the first one had set before it asks. The refusal stops it there:
    // Stockmode returns to 1, but the limits are not set up again.
    refuse("BndModeFix", "Stockmode", 2);
    EXPECT_EQ(value<short>("Stockmode"), 1) << "still outside-in";
    EXPECT_FALSE(fixed("*BOUND_MODE"));
    // Only the fixing is lifted; the boundary mode keeps the value 3 that the first run gave it.
    EXPECT_EQ(value<short>("*BOUND_MODE"), 3);
    EXPECT_TRUE(enabled("Plungepoint"));
    EXPECT_FALSE(mpList->has("plunDis"));
    EXPECT_FALSE(mpList->has("Stepfac"));
    EXPECT_TRUE(stepfactorTakes(0.9)) << "the stepover is free up to 1.0";
}

TEST_F(RuppRules, ARefusedStepoverQuestionKeepsTheFixedBoundaryModeInInsideOutside) {
    // Here the boundary question is accepted and the stepover question after it is refused. What
    // belongs to the accepted part stays, although Stockmode goes back to 0: the fixed boundary
    // mode, its message and the disabled plunge point.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    ASSERT_TRUE(mpList->has("NoAppRetMacs"));
    ASSERT_TRUE(edit("Stepfactor", 0.7));
    refuse("Stepfac", "Stockmode", 1);
    EXPECT_EQ(value<short>("Stockmode"), 0);
    EXPECT_EQ(value<short>("*BOUND_MODE"), 3);
    EXPECT_TRUE(fixed("*BOUND_MODE"));
    EXPECT_FALSE(enabled("BoundaryOffset"));
    EXPECT_TRUE(mpList->has("BndModeFix"));
    EXPECT_TRUE(mpList->has("plunDis"));
    EXPECT_FALSE(enabled("Plungepoint"));
    EXPECT_EQ(value<double>("Stepfactor"), 0.7);
    // This message was listed in inside-outside and was removed on the way to the second question;
    // the refusal does not list it again.
    EXPECT_FALSE(mpList->has("NoAppRetMacs"));
    EXPECT_TRUE(enabled("*MACRO_START")) << "the macros of the outside-in run stay enabled";
}

TEST_F(RuppRules, ARefusalInADirectCallEndsTheCallerToo) {
    // Outside-in is prepared while the direction is 1, where Stockmode has no effect, so that the
    // later change of direction meets the boundary question.
    ASSERT_TRUE(edit("Stockmode", 1)) << "direction 1: no question";
    ASSERT_TRUE(edit("*FINISH_PASS", 3));
    ASSERT_TRUE(mpList->has("FpCleanBnd"));
    // The direction rule calls the stock-mode rule, which is refused. The refusal must end the
    // direction rule too, so its later call of the finish-pass rule is not reached.
    refuse("BndModeFix", "*BEARBEITRICHT", 3);
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 1);
    // That rule would have removed the message, since the planar strategy disables the finish
    // pass; no removal shows that it did not run.
    EXPECT_EQ(removals("FpCleanBnd"), 0u) << "the finish-pass rule after the stock-mode rule did not run";
    EXPECT_TRUE(mpList->has("FpCleanBnd"));
    EXPECT_TRUE(fixed("*MACRO_START"));
    EXPECT_FALSE(enabled("*FINISH_PASS")) << "what the direction rule did before the question stays";
    EXPECT_TRUE(enabled("Stockmode"));
}

// Rupp keeps no re-entrancy guard: one edit runs each check once, and a refusal deep in a chain of
// calls leaves every rule working.

TEST_F(RuppRules, OneEditRunsTheAllowanceCheckOnceAndARefusalLeavesTheRulesWorking) {
    ASSERT_TRUE(edit("Type", 2));
    for (const char* name : {"*AUFMASS", "HorizontalOffset", "AllowNegativeAllowance"}) {
        mark();
        // Only "AllowNegativeAllowance" begins with an A and gets 1; the two allowances get -0.5.
        // Each check removes its old message when it runs, so one removal stands for one run.
        ASSERT_TRUE(edit(name, name[0] == 'A' ? 1 : -0.5)) << name;
        EXPECT_EQ(removals("AlTooSmall"), 1u) << name;
        EXPECT_EQ(removals("HorAlTooSmall"), 1u) << name;
    }
    planarOutsideIn(1);
    // After the refusal the same edit is made again and accepted. It must ask exactly once and
    // offer the value 2, which shows that the broken-off chain left nothing behind.
    refuse("BndModeFix", "AllowTrochoide", 1);
    mark();
    ASSERT_TRUE(edit("AllowTrochoide", 1));
    EXPECT_EQ(posts("BndModeFix").size(), 1u);
    EXPECT_EQ(allowed("FullcutStrategy"), (std::vector<short>{0, 1, 2}));
}

// The allowance and the horizontal allowance.

struct AllowanceCase {
    const char* label;
    int type;
    // Without a tool the type is set directly on the job, and diameter and cornerRadius are not
    // used.
    bool tool;
    double diameter;
    double cornerRadius;
    short negativeAllowed;
    const char* name; // "*AUFMASS" or "HorizontalOffset"
    double allowance;
    // The index of the expected text in kRuppExpectedMessages.
    int row; // -1: no finding
};

std::ostream& operator<<(std::ostream& os, const AllowanceCase& c) {
    return os << c.label;
}

class RuppAllowance : public RuppRules, public ::testing::WithParamInterface<AllowanceCase> {
protected:
    void prepare() {
        // The order is deliberate: the starting value and the switch come before the tool, so that
        // the edit under test is the first to meet the finished setup. The mark at the end keeps
        // the posts of this setup out of the counts.
        const AllowanceCase& c = GetParam();
        ASSERT_TRUE(edit(c.name, 1.0)) << "so that the edit under test changes the value";
        ASSERT_TRUE(edit("AllowNegativeAllowance", c.negativeAllowed));
        if (c.tool) {
            ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.cornerRadius));
        } else {
            ASSERT_TRUE(edit("Type", c.type));
        }
        // An attached tool hands its type to the job; if that failed, the case would test the
        // wrong limit.
        ASSERT_EQ(value<int>("Type"), c.type);
        // A refusing user: the horizontal finding asks nothing, so it cannot refuse.
        if (std::string(c.name) == "HorizontalOffset")
            vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerNo);
        mark();
    }
};

TEST_P(RuppAllowance, AFindingIsPostedAndMarksTheAllowance) {
    const AllowanceCase& c = GetParam();
    prepare();
    ASSERT_TRUE(edit(c.name, c.allowance));
    // An edit of either allowance runs both checks, so both old messages are cleared once,
    // whichever property the case changes.
    EXPECT_EQ(removals("AlTooSmall"), 1u);
    EXPECT_EQ(removals("HorAlTooSmall"), 1u);
    const bool horizontal = std::string(c.name) == "HorizontalOffset";
    const char* key = horizontal ? "HorAlTooSmall" : "AlTooSmall";
    if (c.row < 0) {
        EXPECT_TRUE(posts(key).empty());
        // 0x20 is the state without a finding. An error adds 0x08 and gives 0x28, a finding
        // softened by AllowNegativeAllowance adds 0x04 and gives 0x24.
        EXPECT_EQ(flags(c.name), 0x20);
        return;
    }
    if (horizontal) {
        expectPost(key, 6, 3, kRuppExpectedMessages[c.row].text, 0, false);
        EXPECT_EQ(flags(c.name), 0x28) << "AllowNegativeAllowance does not soften it";
        EXPECT_TRUE(posts("AllowNegAls").empty());
    } else if (c.negativeAllowed) {
        expectPost(key, 4, 2, kRuppExpectedMessages[c.row].text, 0x8014, true);
        expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
        EXPECT_EQ(flags(c.name), 0x24);
    } else {
        expectPost(key, 2, 3, kRuppExpectedMessages[c.row].text, 0x8014, true);
        EXPECT_EQ(flags(c.name), 0x28);
    }
    EXPECT_TRUE(mpList->has(key));
    // A finding marks only the property it is about.
    EXPECT_EQ(flags(horizontal ? "*AUFMASS" : "HorizontalOffset"), 0x20) << "the other allowance";
}

INSTANTIATE_TEST_SUITE_P(
    ByTool, RuppAllowance,
    ::testing::Values(
        AllowanceCase{"EndMillZero", 2, true, 10, 2, 0, "*AUFMASS", 0.0, -1},
        AllowanceCase{"EndMillNegative", 2, true, 10, 2, 0, "*AUFMASS", -0.1, 0},
        AllowanceCase{"EndMillNegativeAllowed", 2, true, 10, 2, 1, "*AUFMASS", -0.1, 0},
        AllowanceCase{"BallMillHalfDiameter", 1, true, 10, 0, 0, "*AUFMASS", -5.0, -1},
        AllowanceCase{"BallMillBeyondHalfDiameter", 1, true, 10, 0, 0, "*AUFMASS", -5.01, 1},
        AllowanceCase{"BullNoseBeyondCornerRadius", 3, true, 10, 2, 0, "*AUFMASS", -2.1, 2},
        AllowanceCase{"HorBallMillAnyNegative", 1, true, 10, 0, 0, "HorizontalOffset", -0.01, 3},
        AllowanceCase{"HorBallMillWithoutTool", 1, false, 0, 0, 0, "HorizontalOffset", -0.01, 3},
        AllowanceCase{"HorBallMillZero", 1, true, 10, 0, 0, "HorizontalOffset", 0.0, -1},
        AllowanceCase{"HorEndMillHalfDiameter", 2, true, 10, 0, 0, "HorizontalOffset", -5.0, -1},
        AllowanceCase{"HorEndMillBeyond", 2, true, 10, 0, 0, "HorizontalOffset", -5.01, 4},
        AllowanceCase{"HorEndMillBeyondAllowed", 2, true, 10, 0, 1, "HorizontalOffset", -5.01, 4},
        AllowanceCase{"HorEndMillWithoutTool", 2, false, 0, 0, 0, "HorizontalOffset", -5.01, -1},
        AllowanceCase{"HorBullNoseWithin", 3, true, 10, 2, 0, "HorizontalOffset", -3.0, -1},
        AllowanceCase{"HorBullNoseBeyond", 3, true, 10, 2, 0, "HorizontalOffset", -3.01, 5},
        AllowanceCase{"HorBullNoseWithoutTool", 3, false, 0, 0, 0, "HorizontalOffset", -3.01, -1}),
    [](const ::testing::TestParamInfo<AllowanceCase>& info) { return std::string(info.param.label); });

TEST_F(RuppRules, AnAllowanceFindingAlreadyListedIsPostedAgainAtLevelSixAndCannotRefuse) {
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("*AUFMASS", -0.1));
    // The refusing answer is queued to show that it is not used: the finding is already listed, so
    // the second post asks nothing and one answer is still waiting at the end.
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -0.2));
    expectPost("AlTooSmall", 6, 3, kRuppExpectedMessages[0].text, 0, false);
    EXPECT_EQ(value<double>("*AUFMASS"), -0.2);
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 1u);
}

TEST_F(RuppRules, ARefusedAllowanceQuestionLeavesTheHorizontalCheckUnrun) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    // With diameter 10 the limit is -5, so -6 puts the horizontal finding on the list before the
    // edit under test.
    ASSERT_TRUE(edit("HorizontalOffset", -6));
    ASSERT_TRUE(mpList->has("HorAlTooSmall"));
    refuse("AlTooSmall", "*AUFMASS", -0.1);
    // The allowance check runs first and its refusal ends the handler, so the horizontal check
    // neither clears nor repeats its message and the mark stays.
    EXPECT_EQ(removals("HorAlTooSmall"), 0u);
    EXPECT_TRUE(mpList->has("HorAlTooSmall"));
    EXPECT_EQ(flags("HorizontalOffset"), 0x28);
}

TEST_F(RuppRules, TheToolsOwnChangesReachBothChecks) {
    ASSERT_TRUE(attachTool(mTool, 2, 12, 0));
    EXPECT_EQ(value<int>("Type"), 2);
    // Half of 12 is 6, so -5.5 is still allowed; once the tool shrinks to 10 the limit is 5 and
    // the same value becomes a finding.
    ASSERT_TRUE(edit("HorizontalOffset", -5.5));
    ASSERT_FALSE(mpList->has("HorAlTooSmall"));
    mark();
    ASSERT_TRUE(mTool.setPropValueAs("Diameter", 10.0));
    expectPost("HorAlTooSmall", 6, 3, kRuppExpectedMessages[4].text, 0, false);
    // The tool's diameter also leads to the plunge-radius rule, which clears its own message
    // first.
    EXPECT_EQ(removals("PlungeRadiusWrong"), 1u);
    ASSERT_TRUE(mTool.setPropValueAs("Type", 3));
    EXPECT_EQ(value<int>("Type"), 2) << "the tool's type is copied only when the tool is attached";
    mark();
    // Taking the tool away must run the check again too, or the finding and its mark would outlive
    // the diameter they were based on.
    ASSERT_TRUE(mpSet->remove("Tool"));
    EXPECT_FALSE(mpList->has("HorAlTooSmall")) << "no diameter: the check is skipped";
    EXPECT_EQ(flags("HorizontalOffset"), 0x20);
}

TEST_F(RuppRules, AttachingABullNoseToolMakesTheJobsTypeThree) {
    ASSERT_TRUE(attachTool(mTool, 3, 10, 2));
    // The type comes from the tool alone; the job's own Type is not edited here.
    EXPECT_EQ(value<int>("Type"), 3);
    EXPECT_TRUE(enabled("considerTooltype"));
}

} // namespace
