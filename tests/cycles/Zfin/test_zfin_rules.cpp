// Zfin's change rules, driven through its property set as a user's edits: the message map and table,
// the path strategy with the spiral stepdown, the return macro, the vertical infeed, the tool type and
// its guard, the holder check of the Woodruff and lollipop cutters, the allowance and slope rule, the
// boundary strategy with the milling area and the boundary projection, and the loading mode.
#include "zfinJob.h"

#include "vqAssert.h"
#include "vqCPointData.h"
#include "vqIZentroxApp1.h"
#include "vqIfGenValue.h"
#include "zfinMessagesExpected.h"
#include "zxGenValues.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests here share one pattern: edits bring the property set to a start state, mark() draws a
// line, and one further edit or a direct call of a rule follows. posts() and removals() then
// report just what came after the mark, so messages from the preparation don't count.
class ZfinRules : public zxRulesFixture<ZfinJob> {
protected:
    // Links the job's "MillAreaRef" to the area's set.
    bool attachArea(zxTestMillingArea& area) {
        // The job holds a reference to the area's own set instead of a copy of its values. A later
        // edit of "MAMode" on the area therefore reaches the job through its "MillAreaRef/MAMode"
        // entry.
        return mpSet->set(vqPrPropRef("MillAreaRef", mpSet, &area.set()));
    }
    // Passing nullptr empties the property again. A test must do this before its direction object
    // goes out of scope, because the object is a local and the set would otherwise still refer to
    // it.
    bool setProjection(vqIVectorAssociate* direction) {
        return mpSet->setPropValueAs("BoundProjection", vqIfPtr<vqIVectorAssociate>(direction));
    }
    // The call's parentheses keep the commas of the list away from the EXPECT_EQ macro, which
    // would otherwise split a bare braced list into several arguments. Vectors compare in order,
    // so {2, 1} and {1, 2} are different results.
    std::vector<short> v(std::initializer_list<short> values) { return values; }
};

// The map and the table.

template <void (vqCZfinDefImp::*member)(const char*)> vqPrPropHandler handler() {
    // The member function is a template argument, so each rule gets its own plain function whose
    // address can be compared. Instantiating the same thunk with the same class and member gives
    // the same address again, which is what lets an expected row be matched with a row of the map.
    return &vqPrPropThunk<vqCZfinDefImp, member>;
}

TEST_F(ZfinRules, TheMapListsZfinsFortyTwoEntriesInOrderAfterTheBaseClasssMap) {
    const VQPROP_MSGMAP* map = mJob->GetMessageMap();
    ASSERT_EQ(map, vqCZfinDefImp::sGetMessageMap());
    // The base map is compared as a function address and not called. It is the link by which a
    // lookup goes on from this map to the one of the base class.
    EXPECT_EQ(map->pfnGetBaseMap, &vqCCycleJobDefImp::sGetMessageMap);
    using J = vqCZfinDefImp;
    // Rules that serve several rows are taken once and reused below, so a row shows at a glance
    // that it shares its rule with others.
    const auto allowance = handler<&J::onAllowanceChanged>();
    const auto projection = handler<&J::onBoundProjectionChanged>();
    const auto frame = handler<&J::onFrameOrPathCompChanged>();
    const auto macro = handler<&J::onMacroStrategyChanged>();
    const auto area = handler<&J::onMillAreaRefChanged>();
    // Each row holds the notification's kind, the property and the rule. The kind is the same
    // number that sendMessage() takes, so one property can have several rows: "BoundProjection"
    // has three, for kinds 3, 4 and 2, all leading to one rule. The order of the rows is part of
    // the expectation.
    const std::vector<zxExpectedMapEntry> expected = {
        {2, "Pathmode", handler<&J::onPathmodeChanged>()},
        {2, "Stepmode", handler<&J::onStepmodeChanged>()},
        {2, "Rampmode", handler<&J::onRampmodeChanged>()},
        {2, "*SLOPE_MODE", handler<&J::onSlopeModeChanged>()},
        {2, "VerticalInfeed", handler<&J::onVerticalInfeedChanged>()},
        {2, "Type", handler<&J::onTypeChanged>()},
        {2, "*AUFMASS", allowance},
        {2, "HorizontalOffset", allowance},
        ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(allowance),
        {2, "*FILLET_CORNERS", handler<&J::onFilletCornersChanged>()},
        {2, "UseAddFeeds", handler<&J::onUseAddFeedsChanged>()},
        {2, "*STEP_MODE", handler<&J::onStepModeChanged>()},
        {2, "BoundaryStrategy", handler<&J::onBoundaryStrategyChanged>()},
        {2, "BoundProjectMode", projection},
        {3, "BoundProjection", projection},
        {4, "BoundProjection", projection},
        {2, "BoundProjection", projection},
        {2, "Holdercheck", handler<&J::onHoldercheckChanged>()},
        {2, "Plungepoint", handler<&J::onPlungepointChanged>()},
        {3, "FrameRef", frame},
        {2, "FrameRef", frame},
        {2, "FrameRef/Matrix", frame},
        {2, "PathCompensation", frame},
        {2, "AllowPathComp", handler<&J::onAllowPathCompChanged>()},
        {2, "UseMinG0Dist", handler<&J::onUseMinG0DistChanged>()},
        {2, nullptr, handler<&J::onUnnamedChanged>()},
        {2, "MacroStrategy", macro},
        {10, "MacroStrategy", macro},
        {2, "AllowSpiralFillet", handler<&J::onAllowSpiralFilletChanged>()},
        {3, "MillAreaRef", area},
        {4, "MillAreaRef", area},
        {2, "MillAreaRef", area},
        {2, "MillAreaRef/MAMode", area},
    };
    // The rows written out above number 32, so the allowance macro has to bring the other ten.
    // Checking the total first catches a change in that macro before the rows are compared one by
    // one.
    ASSERT_EQ(expected.size(), 42u);
    // A null property stands for the entry that takes every parameter without a name.
    zxExpectMessageMapEntries(map, expected);
}

// The small rules.

struct FlagCase {
    // The label becomes part of the test's name, so it must be unique within the suite and consist
    // of letters, digits and underscores.
    const char* label;
    // The edits are made in this order, and a property may appear twice. {"Stepmode", 2} followed
    // by {"Stepmode", 0} shows where the second edit leaves the dependents.
    zxEdits edits;
    // Property names with the enabled state expected after the last edit. Properties not listed
    // are not looked at, and the states between two edits are not checked either.
    zxStates states;
};

// GoogleTest prints the parameter when a case fails. Without this operator it would fall back to a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const FlagCase& c) {
    return os << c.label;
}

class ZfinFlagRules : public ZfinRules, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ZfinFlagRules, EditsEnableAndDisableTheirDependents) {
    apply(GetParam().edits);
    expectStates(GetParam().states);
}

// The plain approach and retract macros, enabled under MacroStrategy 0 and disabled under 1. The
// smooth macros below are their exact opposite, so one flag describes both groups.
const char* const kApproachRetract[] = {"*MACRO_START", "*MACRO_SRAD",   "*MACRO_END",
                                        "*MACRO_ERAD",  "*MACRO_RETURN", "*MACRO_NORMAL"};
const char* const kSmoothMacros[] = {
    "*MACRO_SSMOOTH", "*MACRO_SLENGTH", "*MACRO_SCLEAR_SIDE", "*MACRO_SCLEAR_AXIAL", "*MACRO_SLIFT_MAX",
    "*MACRO_ESMOOTH", "*MACRO_ELENGTH", "*MACRO_ECLEAR_SIDE", "*MACRO_ECLEAR_AXIAL", "*MACRO_ELIFT_MAX"};

// Builds 18 expectations from one flag: the two feeds, which stay enabled either way, six plain
// macros and ten smooth ones. With smooth false the six are expected on and the ten off; with true
// it is the reverse.
zxStates macroStates(bool smooth) {
    zxStates s{{"MacAppFeed", true}, {"MacRetFeed", true}};
    zxAddStates(s, kApproachRetract, !smooth);
    zxAddStates(s, kSmoothMacros, smooth);
    return s;
}

// Many dependents need two conditions at once, so cases vary one while the other holds.
// "Rampfactor" needs Pathmode 2 and Rampmode 1; "InfeedFeedrate" needs Stepmode 1 and a Pathmode
// other than 2. Under Pathmode 2 the fillet pair also needs AllowSpiralFillet, while outside it
// that switch has no effect: "SpiralFilletOutsideSpiral" turns it on and off again at Pathmode 0
// and both fillet properties stay enabled.
INSTANTIATE_TEST_SUITE_P(
    Rules, ZfinFlagRules,
    ::testing::Values(
        FlagCase{"Stepmode1", {{"Stepmode", 1}}, {{"InfeedFeedrate", true}}},
        FlagCase{"Stepmode2Then0", {{"Stepmode", 2}, {"Stepmode", 0}}, {{"InfeedFeedrate", false}}},
        FlagCase{"Stepmode1UnderSpiral", {{"Stepmode", 1}, {"Pathmode", 2}}, {{"InfeedFeedrate", false}}},
        FlagCase{"RampUnderSpiral",
                 {{"Pathmode", 2}, {"Rampmode", 1}},
                 {{"Rampmode", true}, {"Rampfactor", true}}},
        FlagCase{"RampOffUnderSpiral", {{"Pathmode", 2}}, {{"Rampmode", true}, {"Rampfactor", false}}},
        FlagCase{"RampOutsideSpiral",
                 {{"Pathmode", 2}, {"Rampmode", 1}, {"Pathmode", 3}},
                 {{"Rampmode", false}, {"Rampfactor", false}}},
        FlagCase{"SlopeMode1", {{"*SLOPE_MODE", 1}}, {{"*SLOPE_ANGLE", true}}},
        FlagCase{
            "SlopeModeDisabledBySpiral", {{"*SLOPE_MODE", 1}, {"Pathmode", 2}}, {{"*SLOPE_ANGLE", false}}},
        FlagCase{"StepMode2", {{"*STEP_MODE", 2}}, {{"*VERTZUSTEL", false}}},
        FlagCase{"StepMode2Then1", {{"*STEP_MODE", 2}, {"*STEP_MODE", 1}}, {{"*VERTZUSTEL", true}}},
        // The rules that run the vertical infeed's rule again leave the plane detection's stepdown off.
        FlagCase{"StepMode2ThenType", {{"*STEP_MODE", 2}, {"Type", 3}}, {{"*VERTZUSTEL", false}}},
        FlagCase{"StepMode2ThenBoundaryStrategy",
                 {{"*STEP_MODE", 2}, {"BoundaryStrategy", 1}},
                 {{"*VERTZUSTEL", false}}},
        FlagCase{"StepMode2ThenTypeThenStepMode0",
                 {{"*STEP_MODE", 2}, {"Type", 3}, {"*STEP_MODE", 0}},
                 {{"*VERTZUSTEL", true}}},
        FlagCase{"FilletCorners1", {{"*FILLET_CORNERS", 1}}, {{"*FILLET_RADIUS", true}}},
        FlagCase{"SpiralWithoutFillet",
                 {{"*FILLET_CORNERS", 1}, {"Pathmode", 2}},
                 {{"*FILLET_CORNERS", false}, {"*FILLET_RADIUS", false}}},
        FlagCase{"SpiralFilletAllowed",
                 {{"*FILLET_CORNERS", 1}, {"Pathmode", 2}, {"AllowSpiralFillet", 1}},
                 {{"*FILLET_CORNERS", true}, {"*FILLET_RADIUS", true}}},
        FlagCase{"SpiralFilletOutsideSpiral",
                 {{"*FILLET_CORNERS", 1},
                  {"Pathmode", 2},
                  {"Pathmode", 0},
                  {"AllowSpiralFillet", 1},
                  {"AllowSpiralFillet", 0}},
                 {{"*FILLET_CORNERS", true}, {"*FILLET_RADIUS", true}}},
        FlagCase{"Pathmode0",
                 {{"Pathmode", 2}, {"Pathmode", 0}},
                 {{"*CLIMB", true},
                  {"Stepmode", true},
                  {"*SLOPE_MODE", true},
                  {"SortBosses", false},
                  {"*GENERATE_ARCS", true}}},
        FlagCase{"Pathmode1", {{"Pathmode", 1}}, {{"SortBosses", true}, {"*CLIMB", true}}},
        FlagCase{"Pathmode2",
                 {{"Pathmode", 2}},
                 {{"Stepmode", false},
                  {"*CLIMB", true},
                  {"*SLOPE_MODE", false},
                  {"*GENERATE_ARCS", false},
                  {"SortBosses", false}}},
        FlagCase{"Pathmode3",
                 {{"Pathmode", 1}, {"Pathmode", 3}},
                 {{"Stepmode", true}, {"*CLIMB", false}, {"*SLOPE_MODE", true}, {"SortBosses", false}}},
        FlagCase{"UseMinG0Dist1", {{"UseMinG0Dist", 1}}, {{"*SICH_MAXDIST", true}}},
        FlagCase{
            "UseMinG0Dist1Then0", {{"UseMinG0Dist", 1}, {"UseMinG0Dist", 0}}, {{"*SICH_MAXDIST", false}}},
        FlagCase{"MacroStrategy0", {{"MacroStrategy", 0}}, macroStates(false)},
        FlagCase{"MacroStrategy0Then1", {{"MacroStrategy", 0}, {"MacroStrategy", 1}}, macroStates(true)},
        FlagCase{"Holdercheck1",
                 {{"Holdercheck", 1}},
                 {{"HoldercheckMode", true},
                  {"HCClearanceFactor", true},
                  {"HolderClearance", true},
                  {"HeadClearance", true}}},
        FlagCase{"Holdercheck2",
                 {{"Holdercheck", 2}},
                 {{"HoldercheckMode", true}, {"HCClearanceFactor", true}, {"HolderClearance", false}}},
        FlagCase{"Holdercheck1Then0",
                 {{"Holdercheck", 1}, {"Holdercheck", 0}},
                 {{"HoldercheckMode", false},
                  {"HCClearanceFactor", false},
                  {"HolderClearance", false},
                  {"HeadClearance", false}}}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.label); });

TEST_F(ZfinRules, KindTenOfMacroStrategyRunsItsRuleAgain) {
    ASSERT_TRUE(edit("MacroStrategy", 0));
    // MacroStrategy 0 has already disabled this property. Without writing its flags by hand, the
    // last check would hold from that edit alone and would say nothing about whether the message
    // ran the rule.
    ASSERT_TRUE(mpSet->setFlags("*MACRO_SSMOOTH", 0x20));
    ASSERT_TRUE(mpSet->sendMessage(10, "MacroStrategy"));
    EXPECT_FALSE(enabled("*MACRO_SSMOOTH")) << "the rule ran on the notification of kind 10";
}

TEST_F(ZfinRules, AllowPathCompEnablesPathCompensationWithItsNote) {
    mark();
    ASSERT_TRUE(edit("AllowPathComp", 1));
    // After the name come the level, a second code, the text, the flags and whether the user was
    // asked. Level 6 with flags 0 and no question is the form of a mere note; questions carry the
    // flags 0x8014.
    expectPost("allowPathComp", 6, 0, "Special parameter *ALLOW_PATHCOMP used", 0, false);
    EXPECT_TRUE(enabled("PathCompensation"));
    mark();
    ASSERT_TRUE(edit("AllowPathComp", 0));
    // Switching the parameter off takes its note away without posting anything in exchange, so one
    // removal and no post are expected since the mark.
    EXPECT_EQ(removals("allowPathComp"), 1u);
    EXPECT_TRUE(posts("allowPathComp").empty());
    EXPECT_FALSE(enabled("PathCompensation"));
}

TEST_F(ZfinRules, APlungePointEnablesPlungeOnceOnlyWhileItIsValid) {
    ASSERT_TRUE(mpSet->setPropValueAs("Plungepoint", vqCPointData(true, vqCGePoint(1, 2, 3))));
    EXPECT_TRUE(enabled("PlungeOnce"));
    // The property still holds a point here, but one whose valid flag is false. The rule therefore
    // has to read that flag; the mere presence of a value is not enough.
    ASSERT_TRUE(mpSet->setPropValueAs("Plungepoint", vqCPointData(false, vqCGePoint())));
    EXPECT_FALSE(enabled("PlungeOnce"));
}

// The path compensation's fixed flag is freed by frame and compensation changes, except while the
// job loads.
TEST_F(ZfinRules, FrameAndCompensationChangesFreePathCompensationUnlessLoading) {
    vqCPrPropertySet frame("frame");
    ASSERT_TRUE(frame.setPropValueAs("Matrix", 0.0));
    // Mode 0 is the one in which the flag is freed. Modes 3 and 6 stand for loading, where the
    // same three triggers must leave the flag as it was.
    for (int loading : {0, 3, 6}) {
        mJob->mnLoadingMode = loading;
        // The flags are written anew before each trigger because the one before may have freed
        // them. 0x23 includes the fixed flag, so each check below speaks for its own trigger
        // alone.
        ASSERT_TRUE(mpSet->setFlags("PathCompensation", 0x23));
        ASSERT_TRUE(edit("PathCompensation", 1));
        EXPECT_EQ(fixed("PathCompensation"), loading != 0) << loading;
        ASSERT_TRUE(mpSet->setFlags("PathCompensation", 0x23));
        ASSERT_TRUE(mpSet->set(vqPrPropRef("FrameRef", mpSet, &frame)));
        EXPECT_EQ(fixed("PathCompensation"), loading != 0) << "FrameRef added, " << loading;
        ASSERT_TRUE(mpSet->setFlags("PathCompensation", 0x23));
        // The value must differ from the current one in every round, or there would be no change
        // to react to. It goes from 0.0 to 1.0, 4.0 and 7.0.
        ASSERT_TRUE(frame.setPropValueAs("Matrix", loading + 1.0));
        EXPECT_EQ(fixed("PathCompensation"), loading != 0) << "FrameRef/Matrix, " << loading;
        // The round ends by taking the frame out, so that the next round adds it afresh, and by
        // returning the loading mode and the compensation to 0, so that the next edit to 1 is
        // again a change.
        ASSERT_TRUE(mpSet->remove("FrameRef"));
        mJob->mnLoadingMode = 0;
        ASSERT_TRUE(edit("PathCompensation", 0));
    }
}

// The path strategy and the step mode.

TEST_F(ZfinRules, SpiralStepdownLowersStepModeTwoAndOthersRestoreTheFullList) {
    // Step mode 2 is the one value that the spiral stepdown does not allow, so the next edit has
    // to lower it to 1 and cut the list to {0, 1}.
    ASSERT_TRUE(edit("*STEP_MODE", 2));
    mark();
    ASSERT_TRUE(edit("Pathmode", 2));
    EXPECT_EQ(value<short>("*STEP_MODE"), 1);
    EXPECT_EQ(allowed("*STEP_MODE"), v({0, 1}));
    expectPost("SpirNoG2G3", 5, 0, kZfinExpectedMessages[12].text, 0, false);
    for (short pathmode : {0, 1, 3}) {
        // Each strategy is entered from the spiral, so there is a message to remove every time. In
        // the first round Pathmode is 2 already.
        ASSERT_TRUE(edit("Pathmode", 2));
        mark();
        ASSERT_TRUE(edit("Pathmode", pathmode));
        // Leaving the spiral gives back the list but not the value: the 2 that was lowered to 1
        // stays 1, and the user has to choose 2 again.
        EXPECT_EQ(value<short>("*STEP_MODE"), 1) << pathmode;
        EXPECT_EQ(allowed("*STEP_MODE"), v({0, 1, 2})) << pathmode;
        EXPECT_EQ(removals("SpirNoG2G3"), 1u) << pathmode;
        EXPECT_TRUE(posts("SpirNoG2G3").empty()) << pathmode;
    }
}

// The return macro: the spiral stepdown fixes it to 1, the Woodruff and lollipop cutters to 2, both
// together to 2 after both messages; neither frees it.
struct ReturnCase {
    const char* label;
    short type;
    // The value that the rule meets when it runs. It decides between a question and a note: a
    // value that must change is asked about, one that already fits is only noted.
    short returnBefore;
    std::vector<std::pair<int, bool>> messages; // row and whether it asked, in posting order
    short returnAfter;
    bool fixedAfter;
};

std::ostream& operator<<(std::ostream& os, const ReturnCase& c) {
    return os << c.label;
}

class ZfinReturnMacro : public ZfinRules, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ZfinReturnMacro, FollowsTheStrategyAndTheTool) {
    const ReturnCase& c = GetParam();
    ASSERT_TRUE(edit("*MACRO_RETURN", c.returnBefore));
    ASSERT_TRUE(edit("Type", c.type));
    // The type's edit runs the return macro rule itself and, for type 12, leaves the value at 2.
    // Writing the start value again puts back the 1 of "CutterAsksWhenItWasOne", so the call after
    // the mark finds something to change.
    ASSERT_TRUE(edit("*MACRO_RETURN", c.returnBefore));
    mark();
    mJob->updateReturnMacro();
    const auto p = posts("RetMacFixed");
    // This has to stop the test on a mismatch, since the loop below uses the index of the posts to
    // read the expected messages as well.
    ASSERT_EQ(p.size(), c.messages.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto [row, asked] = c.messages[i];
        EXPECT_EQ(p[i]->mMessage.msText, kZfinExpectedMessages[row].text) << i;
        EXPECT_EQ(p[i]->mbAsked, asked) << i;
        EXPECT_EQ(p[i]->mMessage.mnLevel, asked ? 4 : 6) << i;
        EXPECT_EQ(p[i]->mMessage.mnFlags, asked ? 0x8014 : 0) << i;
    }
    EXPECT_EQ(value<short>("*MACRO_RETURN"), c.returnAfter);
    EXPECT_EQ(fixed("*MACRO_RETURN"), c.fixedAfter);
}

// With Pathmode left at its start value these cases show the tool's part alone. Type 12 meeting a
// 1 has to change it and asks; type 13 meeting a 2 finds the value it wants, posts the same text
// as a note and fixes the macro all the same.
INSTANTIATE_TEST_SUITE_P(
    Rules, ZfinReturnMacro,
    ::testing::Values(ReturnCase{"NeitherLeavesItFree", 1, 2, {}, 2, false},
                      ReturnCase{"CutterAsksWhenItWasOne", 12, 1, {{16, true}}, 2, true},
                      ReturnCase{"CutterNotesWhenItWasTwo", 13, 2, {{16, false}}, 2, true}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.label); });

TEST_F(ZfinRules, SpiralStepdownFixesTheReturnMacroToOneAskingOnlyWhenItWasTwo) {
    ASSERT_TRUE(edit("*MACRO_RETURN", 2));
    mark();
    ASSERT_TRUE(edit("Pathmode", 2));
    expectPost("RetMacFixed", 4, 0, kZfinExpectedMessages[11].text, 0x8014, true);
    EXPECT_EQ(value<short>("*MACRO_RETURN"), 1);
    EXPECT_TRUE(fixed("*MACRO_RETURN"));
    mark();
    // Pathmode 3 does not bring back the former 2, so the second entry into the spiral meets a 1.
    // Nothing has to change then, and the message comes as a note of level 6 instead of a question
    // of level 4.
    ASSERT_TRUE(edit("Pathmode", 3));
    ASSERT_TRUE(edit("Pathmode", 2));
    expectPost("RetMacFixed", 6, 0, kZfinExpectedMessages[11].text, 0, false);
    ASSERT_TRUE(edit("Pathmode", 0));
    EXPECT_FALSE(fixed("*MACRO_RETURN"));
}

TEST_F(ZfinRules, SpiralStepdownWithALollipopEndsAtTwoAfterBothMessages) {
    ASSERT_TRUE(edit("Type", 12));
    ASSERT_EQ(value<short>("*MACRO_RETURN"), 2);
    mark();
    // The order of the two steps decides the result. The spiral's step turns 2 into 1, then the
    // cutter's step reads that 1 and turns it back into 2. In the opposite order the macro would
    // end at 1, which the cutter does not accept.
    ASSERT_TRUE(edit("Pathmode", 2));
    const auto p = posts("RetMacFixed");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->mMessage.msText, kZfinExpectedMessages[11].text);
    EXPECT_TRUE(p[0]->mbAsked) << "the return macro was 2";
    EXPECT_EQ(p[1]->mMessage.msText, kZfinExpectedMessages[16].text);
    EXPECT_TRUE(p[1]->mbAsked) << "it reads the 1 just set";
    EXPECT_EQ(value<short>("*MACRO_RETURN"), 2);
    EXPECT_TRUE(fixed("*MACRO_RETURN"));
}

TEST_F(ZfinRules, RefusingTheSpiralsReturnMacroRefusesThePathStrategy) {
    ASSERT_TRUE(edit("*MACRO_RETURN", 2));
    // The question comes up inside the rule of Pathmode, and a No there undoes the whole edit.
    // Both the strategy and the macro keep their former values, so no half-made change is left
    // behind.
    refuse("RetMacFixed", "Pathmode", 2);
    EXPECT_EQ(value<short>("Pathmode"), 0);
    EXPECT_EQ(value<short>("*MACRO_RETURN"), 2);
}

// The vertical infeed.

TEST_F(ZfinRules, ScallopHeightAsksOnEveryRunAndFixesTheStepModeOff) {
    ASSERT_TRUE(edit("*STEP_MODE", 1));
    mark();
    ASSERT_TRUE(edit("VerticalInfeed", 2));
    // The step mode has to go from 1 to 0 here, which gives level 3. On the second run below it is
    // 0 already and the level is 5, but the user is asked again; the return macro rule, by
    // contrast, falls back to a note in that situation.
    expectPost("PLDFixed", 3, 0, kZfinExpectedMessages[0].text, 0x8014, true);
    EXPECT_EQ(value<short>("*STEP_MODE"), 0);
    EXPECT_TRUE(fixed("*STEP_MODE"));
    expectStates({{"*VERTZUSTEL", false}, {"*SCAL_HEIGHT", true}, {"MinVertStepdown", true}});
    mark();
    // VerticalInfeed is 2 already, so the rule is called directly to get a second run without a
    // change of value.
    mJob->onVerticalInfeedChanged("VerticalInfeed");
    expectPost("PLDFixed", 5, 0, kZfinExpectedMessages[0].text, 0x8014, true);

    mark();
    ASSERT_TRUE(edit("VerticalInfeed", 1));
    EXPECT_EQ(removals("PLDFixed"), 1u);
    EXPECT_FALSE(fixed("*STEP_MODE"));
    expectStates({{"*VERTZUSTEL", true}, {"*SCAL_HEIGHT", false}, {"MinVertStepdown", false}});
}

TEST_F(ZfinRules, RefusingPLDFixedKeepsTheConstantStepdown) {
    ASSERT_TRUE(edit("*STEP_MODE", 1));
    // The refusal has to hold back both properties: VerticalInfeed stays at 1, and the step mode
    // is neither set to 0 nor fixed.
    refuse("PLDFixed", "VerticalInfeed", 2);
    EXPECT_EQ(value<short>("VerticalInfeed"), 1);
    EXPECT_EQ(value<short>("*STEP_MODE"), 1);
    EXPECT_FALSE(fixed("*STEP_MODE"));
}

// The tool type.

TEST_F(ZfinRules, AnEndMillFixesTheConstantStepdownAndAsksOnlyTheFirstTime) {
    // An end mill accepts only the constant stepdown, value 1. Starting from 2 forces a change and
    // with it the question; the direct call further down finds 1 and leaves a note.
    ASSERT_TRUE(edit("VerticalInfeed", 2));
    mark();
    ASSERT_TRUE(edit("Type", 2));
    expectPost("VertInfFix", 5, 0, kZfinExpectedMessages[13].text, 0x8014, true);
    EXPECT_EQ(value<short>("VerticalInfeed"), 1);
    EXPECT_TRUE(fixed("VerticalInfeed"));
    EXPECT_EQ(allowed("Pathmode"), v({0, 1, 2, 3}));

    mark();
    mJob->onTypeChanged("Type");
    expectPost("VertInfFix", 6, 0, kZfinExpectedMessages[13].text, 0, false);

    mark();
    ASSERT_TRUE(edit("Type", 1));
    EXPECT_EQ(removals("VertInfFix"), 1u);
    EXPECT_FALSE(fixed("VerticalInfeed"));
}

TEST_F(ZfinRules, RefusingVertInfFixLeavesTheTypeAndEndsTheRuleThere) {
    ASSERT_TRUE(edit("VerticalInfeed", 2));
    // This value serves as a probe. A completed run for type 2 would set it to 0 and fix it, so
    // finding it still 1 and free shows that the rule stopped at the refused question.
    ASSERT_TRUE(edit("BoundProjectMode", 1));
    vqCMessageUser::queueAnswer("VertInfFix", vqCMessageUser::eAnswerNo);
    EXPECT_TRUE(edit("Type", 2)) << "the guard swallows the refusal";
    // An empty queue proves that the question was really put. Without this check the test could
    // also pass if the rule had never reached it.
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 0u) << "VertInfFix was asked";
    EXPECT_EQ(value<int>("Type"), 2);
    EXPECT_EQ(value<short>("VerticalInfeed"), 2);
    EXPECT_FALSE(fixed("VerticalInfeed"));
    EXPECT_EQ(value<short>("BoundProjectMode"), 1) << "steps after the question did not run";
    EXPECT_FALSE(fixed("BoundProjectMode"));
}

TEST_F(ZfinRules, RefusingTheCuttersReturnMacroLeavesTheTypeAndSkipsTheHolderCheck) {
    // The probe for this case: types 12 and 13 normally raise the holder check to 1, so a
    // remaining 0 shows that this later step was skipped.
    ASSERT_TRUE(edit("Holdercheck", 0));
    vqCMessageUser::queueAnswer("RetMacFixed", vqCMessageUser::eAnswerNo);
    EXPECT_TRUE(edit("Type", 12)) << "the guard swallows the refusal";
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 0u) << "RetMacFixed was asked";
    EXPECT_EQ(value<int>("Type"), 12);
    EXPECT_NE(value<short>("*MACRO_RETURN"), 2);
    EXPECT_EQ(value<short>("Holdercheck"), 0) << "the holder-check step after the question did not run";
    EXPECT_TRUE(posts("HldChkStop").empty());
}

TEST_F(ZfinRules, OnlyBallMillsAndWoodruffCuttersKeepTheBoundProjectionFree) {
    for (int type : {1, 12, 2, 3, 13}) {
        // Each round starts from type 1, which frees the mode, and sets it to 1. Otherwise the
        // fixed 0 left by one type would carry over into the check of the next.
        ASSERT_TRUE(edit("Type", 1));
        ASSERT_TRUE(edit("BoundProjectMode", 1));
        ASSERT_TRUE(edit("Type", type));
        const bool free = type == 1 || type == 12;
        EXPECT_EQ(fixed("BoundProjectMode"), !free) << type;
        EXPECT_EQ(value<short>("BoundProjectMode"), free ? 1 : 0) << type;
        // Fixing and disabling are separate: a type that pins the mode to 0 still leaves it
        // enabled. The boundary strategy is what disables it, as the checks after the loop show
        // even for type 1.
        EXPECT_TRUE(enabled("BoundProjectMode")) << type;
    }
    ASSERT_TRUE(edit("Type", 1));
    ASSERT_TRUE(edit("BoundaryStrategy", 1));
    EXPECT_FALSE(enabled("BoundProjectMode"));
    EXPECT_FALSE(enabled("BoundProjection"));
}

// The holder check of the Woodruff and lollipop cutters.

TEST_F(ZfinRules, WoodruffAndLollipopCuttersStopOnTheHolder) {
    for (int type : {12, 13}) {
        ASSERT_TRUE(edit("Type", 1));
        // 0 is missing from the list {2, 1} that these cutters allow, so the type's rule has to
        // replace it by 1.
        ASSERT_TRUE(edit("Holdercheck", 0));
        mark();
        ASSERT_TRUE(edit("Type", type));
        EXPECT_EQ(value<short>("Holdercheck"), 1) << type;
        EXPECT_EQ(allowed("Holdercheck"), v({2, 1})) << type;
        EXPECT_FALSE(posts("HldChkStop").empty()) << type;
        // The message may be posted more than once during one type edit, so the last post is
        // looked at and the number is left open.
        EXPECT_TRUE(posts("HldChkStop").back()->mbAsked) << type;
        EXPECT_EQ(value<short>("HoldercheckMode"), 0) << type;
        EXPECT_EQ(allowed("HoldercheckMode"), v({0})) << type;
        EXPECT_TRUE(fixed("HoldercheckMode")) << type;
        // Holdercheck 1 enables this factor for other tools. The cutter's rule has to win over
        // that, so the outcome depends on the type as well as on the check.
        EXPECT_FALSE(enabled("HCClearanceFactor")) << type;
    }
    ASSERT_TRUE(edit("Type", 1));
    ASSERT_TRUE(edit("Holdercheck", 2));
    EXPECT_EQ(allowed("Holdercheck"), v({0, 2, 1}));
    EXPECT_EQ(allowed("HoldercheckMode"), v({0, 2, 3}));
    EXPECT_FALSE(fixed("HoldercheckMode"));
    ASSERT_TRUE(edit("Holdercheck", 1));
    // The fourth mode is offered for Holdercheck 1 alone; with 2 the list above ends at 3.
    EXPECT_EQ(allowed("HoldercheckMode"), v({0, 2, 3, 4}));
}

TEST_F(ZfinRules, HolderCheckTwoLowersModeFour) {
    ASSERT_TRUE(edit("Holdercheck", 1));
    // Mode 4 is not in the list for Holdercheck 2. Switching to 2 therefore has to replace it, and
    // the replacement is 0, not the nearest value 3.
    ASSERT_TRUE(edit("HoldercheckMode", 4));
    ASSERT_TRUE(edit("Holdercheck", 2));
    EXPECT_EQ(value<short>("HoldercheckMode"), 0);
}

TEST_F(ZfinRules, RefusingHldChkStopRefusesTheHolderCheckEditButNotTheType) {
    ASSERT_TRUE(edit("Type", 12));
    refuse("HldChkStop", "Holdercheck", 2);
    EXPECT_EQ(value<short>("Holdercheck"), 1);

    ASSERT_TRUE(edit("Type", 1));
    ASSERT_TRUE(edit("Holdercheck", 0));
    // A standing answer covers the question however often the type's rule puts it, while a queued
    // one is used up by the first time.
    vqCMessageUser::setStandingAnswer("HldChkStop", vqCMessageUser::eAnswerNo);
    EXPECT_TRUE(edit("Type", 13)) << "the type rule's guard swallows the refusal";
    EXPECT_EQ(value<int>("Type"), 13);
}

// The allowance by tool type: the allowance at the tool's tip, X, below 0 finds "AlTooSmall", and 0 or
// below fixes the slope mode off.
struct AllowanceCase {
    const char* label;
    int type;
    // Half of this is the radius by which a ball mill's tip allowance exceeds the entered one.
    // With diameter 10, an allowance of -4.9 gives X = 0.1 and no finding, -5.0 gives X = 0, and
    // -5.1 gives X = -0.1.
    double diameter;
    // A bull nose adds this in place of the radius: with corner 2, an allowance of -2.0 gives X =
    // 0 and -2.5 gives X = -0.5. An end mill adds nothing, so its X is the allowance itself.
    double cornerRadius;
    double allowance;
    int allowanceRow; // -1 for none
    int slopeRow;     // -1 for none
};

std::ostream& operator<<(std::ostream& os, const AllowanceCase& c) {
    return os << c.label;
}

class ZfinAllowance : public ZfinRules, public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(ZfinAllowance, ByTypeTheTipAllowanceDecides) {
    const AllowanceCase& c = GetParam();
    ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.cornerRadius));
    ASSERT_TRUE(edit("Type", c.type));
    // An allowance of 1 gives a positive X for the types whose tip is judged, so neither message
    // is present when the slope mode is switched on. The edit after the mark is then the only
    // cause of what is found.
    ASSERT_TRUE(edit("*AUFMASS", 1));
    ASSERT_TRUE(edit("*SLOPE_MODE", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", c.allowance));
    if (c.allowanceRow < 0) {
        EXPECT_TRUE(posts("AlTooSmall").empty());
        // The two bits mark the property itself: 0x8 goes with the error and 0x4 with the milder
        // warning that permitted negative allowances get. Neither may be set when there is no
        // finding.
        EXPECT_EQ(flags("*AUFMASS") & 0xC, 0);
    } else {
        expectPost("AlTooSmall", 2, 3, kZfinExpectedMessages[c.allowanceRow].text, 0x8014, true);
        EXPECT_EQ(flags("*AUFMASS") & 0xC, 0x8);
    }
    if (c.slopeRow < 0) {
        EXPECT_TRUE(posts("SlopeFixed").empty());
        EXPECT_EQ(value<short>("*SLOPE_MODE"), 1);
        EXPECT_FALSE(fixed("*SLOPE_MODE"));
    } else {
        expectPost("SlopeFixed", 5, 0, kZfinExpectedMessages[c.slopeRow].text, 0x8014, true);
        EXPECT_EQ(value<short>("*SLOPE_MODE"), 0);
        EXPECT_TRUE(fixed("*SLOPE_MODE"));
        EXPECT_FALSE(enabled("*SLOPE_ANGLE"));
    }
}

// The cases sit on both sides of X = 0. Exactly 0 fixes the slope mode but is not yet too small;
// anything below does both. Type 12 has no tip rule, so even -20 with a radius of 5 finds nothing,
// and 1000 shows that there is no upper limit.
INSTANTIATE_TEST_SUITE_P(Rules, ZfinAllowance,
                         ::testing::Values(AllowanceCase{"EndMillZero", 2, 10, 0, 0.0, -1, 7},
                                           AllowanceCase{"EndMillNegative", 2, 10, 0, -0.1, 1, 7},
                                           AllowanceCase{"EndMillPositive", 2, 10, 0, 0.1, -1, -1},
                                           AllowanceCase{"BallMillAtRadius", 1, 10, 0, -5.0, -1, 8},
                                           AllowanceCase{"BallMillBeyondRadius", 1, 10, 0, -5.1, 2, 8},
                                           AllowanceCase{"BallMillInsideRadius", 1, 10, 0, -4.9, -1, -1},
                                           AllowanceCase{"BullNoseAtCorner", 3, 10, 2, -2.0, -1, 9},
                                           AllowanceCase{"BullNoseBeyondCorner", 3, 10, 2, -2.5, 3, 9},
                                           AllowanceCase{"WoodruffNothing", 12, 10, 2, -20.0, -1, -1},
                                           AllowanceCase{"LargePositive", 1, 10, 0, 1000.0, -1, -1}),
                         [](const ::testing::TestParamInfo<AllowanceCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(ZfinRules, AllowanceMessagesAlreadyShownAreNotedAgainAndNegativeAllowancesWarn) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("*AUFMASS", -1));
    ASSERT_TRUE(mpList->has("AlTooSmall"));
    mark();
    // The message is still listed from the edit to -1, so the deeper allowance is noted at level 6
    // without a new question. The second code stays 3, as it is still an error.
    ASSERT_TRUE(edit("*AUFMASS", -2));
    expectPost("AlTooSmall", 6, 3, kZfinExpectedMessages[1].text, 0, false);
    expectPost("SlopeFixed", 6, 0, kZfinExpectedMessages[7].text, 0, false); // the slope mode was 0 already

    // An allowance of 0 is not too small, so the finding ends here. That makes the next -1 a new
    // finding, which is asked about again instead of being noted.
    ASSERT_TRUE(edit("*AUFMASS", 0));
    mark();
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    ASSERT_TRUE(edit("*AUFMASS", -1));
    // With negative allowances permitted the same text comes as a warning: level 4 and code 2 in
    // place of 2 and 3, and mark 0x4 in place of 0x8. The user is still asked.
    expectPost("AlTooSmall", 4, 2, kZfinExpectedMessages[1].text, 0x8014, true);
    expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
    EXPECT_EQ(flags("*AUFMASS") & 0xC, 0x4);
}

TEST_F(ZfinRules, RefusingAllowanceQuestionsRefusesTheAllowance) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("*AUFMASS", 1));
    refuse("AlTooSmall", "*AUFMASS", -1);
    EXPECT_EQ(value<double>("*AUFMASS"), 1.0);
    ASSERT_TRUE(edit("*SLOPE_MODE", 1));
    // At exactly 0 the allowance is not too small for an end mill, so the slope question is the
    // only one that can refuse this edit.
    refuse("SlopeFixed", "*AUFMASS", 0);
    EXPECT_EQ(value<double>("*AUFMASS"), 1.0);
    EXPECT_EQ(value<short>("*SLOPE_MODE"), 1);
}

TEST_F(ZfinRules, HorizontalAllowanceOfABullNoseAgainstRadiusLessCorner) {
    ASSERT_TRUE(attachTool(mTool, 3, 10, 2));
    ASSERT_TRUE(edit("Type", 3));
    mark();
    // The limit is the radius less the corner radius, 5 - 2 = 3. An offset of -3.5 goes beyond it
    // by 0.5 and is marked, while -3 lies exactly on it and is accepted. The finding is a note, so
    // it can't refuse the edit.
    ASSERT_TRUE(edit("HorizontalOffset", -3.5));
    expectPost("HorAlTooSmall", 6, 3, kZfinExpectedMessages[6].text, 0, false);
    EXPECT_TRUE(flags("HorizontalOffset") & 0x8);
    mark();
    ASSERT_TRUE(edit("HorizontalOffset", -3));
    EXPECT_TRUE(posts("HorAlTooSmall").empty());
    EXPECT_FALSE(flags("HorizontalOffset") & 0x8);
}

// The boundary strategy, the milling area and the projection.

TEST_F(ZfinRules, BoundaryStrategySwapsTheContourAndSurfaceGroups) {
    ASSERT_TRUE(edit("BoundaryStrategy", 1));
    expectStates({{"Boundary", false},
                  {"BoundaryOffset", false},
                  {"Plungepoint", false},
                  {"BoundProjectMode", false},
                  {"MillingSurfaces", true},
                  {"ClipOffset", true},
                  {"ClipTolerance", true},
                  {"ClipSurfaces", true},
                  {"ClipMode", true}});
    ASSERT_TRUE(edit("BoundaryStrategy", 0));
    // The clip offset, tolerance and surfaces stay enabled under both strategies. Only ClipMode
    // and the milling surfaces go off with the return to 0, while the contour's properties come
    // back.
    expectStates({{"Boundary", true},
                  {"BoundaryOffset", true},
                  {"Plungepoint", true},
                  {"BoundProjectMode", true},
                  {"MillingSurfaces", false},
                  {"ClipMode", false},
                  {"ClipOffset", true},
                  {"ClipTolerance", true},
                  {"ClipSurfaces", true}});
}

TEST_F(ZfinRules, AMillingAreaFromAFileFixesTheBoundaryContoursAndNotesItOnce) {
    zxTestMillingArea area(1);
    // The area permits strategy 0 alone, so starting from 1 shows that linking it also moves the
    // value and does not merely fix it.
    ASSERT_TRUE(edit("BoundaryStrategy", 1));
    mark();
    ASSERT_TRUE(attachArea(area));
    expectPost("MAFileNoMSurf", 4, 0, kZfinExpectedMessages[19].text, 0x10, false);
    EXPECT_EQ(value<short>("BoundaryStrategy"), 0);
    EXPECT_EQ(allowed("BoundaryStrategy"), v({0}));
    EXPECT_TRUE(fixed("BoundaryStrategy"));
    expectStates({{"ClipSurfaces", false}, {"ClipOffset", false}, {"ClipTolerance", true}});

    mark();
    mJob->onMillAreaRefChanged("MillAreaRef");
    EXPECT_TRUE(posts("MAFileNoMSurf").empty()) << "listed already";

    mark();
    // The edit is made on the area's set, not on the job's. The job hears of it through the linked
    // reference and lifts the restriction, though MillAreaRef itself has not changed.
    ASSERT_TRUE(area.set().setPropValueAs("MAMode", short(0)));
    EXPECT_EQ(removals("MAFileNoMSurf"), 1u);
    EXPECT_EQ(allowed("BoundaryStrategy"), v({0, 1}));
    EXPECT_FALSE(fixed("BoundaryStrategy"));
    expectStates({{"ClipSurfaces", true}, {"ClipOffset", true}});

    // The mode goes back to 1 before the link is removed, so the strategy is fixed again. Being
    // free afterwards can then only come from the removal.
    ASSERT_TRUE(area.set().setPropValueAs("MAMode", short(1)));
    ASSERT_TRUE(mpSet->remove("MillAreaRef"));
    EXPECT_FALSE(fixed("BoundaryStrategy")) << "no area: mode 0";
    EXPECT_EQ(area.mnRefs, 0) << "every reference the rules took was given back";
}

TEST_F(ZfinRules, AnEnabledProjectionWithoutAnAccessibleObjectIsMarked) {
    // Type 1 leaves the projection mode free; a type that fixes it at 0 would keep the projection
    // from being enabled at all.
    ASSERT_TRUE(edit("Type", 1));
    mark();
    ASSERT_TRUE(edit("BoundProjectMode", 1));
    expectPost("BndProjNA", 0, 4, kZfinExpectedMessages[10].text, 0, false);
    EXPECT_TRUE(enabled("BoundProjection"));
    EXPECT_TRUE(flags("BoundProjection") & 0x8);

    zxTestDirection direction;
    mark();
    ASSERT_TRUE(setProjection(&direction));
    EXPECT_TRUE(posts("BndProjNA").empty());
    EXPECT_FALSE(flags("BoundProjection") & 0x8);

    // Changing the test object tells the set nothing, so the rule is called by hand below. It has
    // to ask the object for its state anew, as the reference is the same as before.
    direction.mnAccessState = 1;
    mark();
    mJob->onBoundProjectionChanged("BoundProjection");
    expectPost("BndProjNA", 0, 4, kZfinExpectedMessages[10].text, 0, false);

    mark();
    ASSERT_TRUE(edit("BoundProjectMode", 0));
    EXPECT_FALSE(enabled("BoundProjection"));
    // The object is still inaccessible here, yet the mark goes. The finding applies only while the
    // projection is enabled.
    EXPECT_FALSE(flags("BoundProjection") & 0x8);
    EXPECT_TRUE(posts("BndProjNA").empty());
    ASSERT_TRUE(setProjection(nullptr));
    EXPECT_EQ(direction.mnRefs, 0);
}

// Without an application the projection's finding cannot be posted: the rule fails by assertion and
// the edit is refused.
TEST(ZfinRulesWithoutApplication, TheProjectionRuleAssertsPZx) {
    vqCMessageUserScope user;
    zxRef<zxDocument> document = zxDocument::metric(zxDocument::eAppDocument | zxDocument::eZentroxDoc2);
    ZfinJob job(document->model());
    ASSERT_NE(job.set(), nullptr);
    // The log is shared by the whole test program, so entries from earlier tests would spoil the
    // count below. It is emptied again at the end for the tests that follow.
    vqAssertLogClear();
    // Mode 1 without a direction object is the case that has to report "BndProjNA", and this
    // report is the step that needs the application.
    EXPECT_FALSE(job.set()->setPropValueAs("BoundProjectMode", short(1)));
    ASSERT_EQ(vqAssertLog().size(), 1u);
    // The full text is compared, so the condition, the file name and the line given in the
    // assertion must all stay as written here.
    EXPECT_EQ(vqAssertLog()[0], "Assertion failed:\npZx\n\nFile: zfinDef\nLine: 1660");
    vqAssertLogClear();
}

} // namespace
