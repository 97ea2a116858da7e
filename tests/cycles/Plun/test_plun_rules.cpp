// Plun's change rules: its message map, switching between Nibbling and Drilling with the retract
// radius kept, the tool that forces Nibbling, the step checks, the plunge start, the profile and
// plunge-point checks and the simple enable rules.
#include "plunJob.h"

#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqPrProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests change a property and look at what the rules made of the others: values, flags,
// allowed values and the entries of the job's message list.
class PlunRules : public zxRulesFixture<PlunJob> {
protected:
    // A tool of the diameter that cuts at its center or not, with its cutting width.
    void tool(double diameter, short centerCutting, double cutWidth) {
        // The cutting data is written before the tool is attached, so the tool rule already finds
        // it when it runs.
        mTool.setPropValueAs("CenterCutting", centerCutting);
        mTool.setPropValueAs("CutWidth", cutWidth);
        ASSERT_TRUE(attachTool(mTool, 2, diameter, 0.0));
    }
    // Strategy 2 is Drilling and 1 is Nibbling. Writing the value is enough to run the strategy's
    // rules.
    void drilling() { ASSERT_TRUE(edit("PlunStrat", 2)); }
    void nibbling() { ASSERT_TRUE(edit("PlunStrat", 1)); }
    bool has(const char* key) const { return mpList->has(key); }
};

// Gives the address of the thunk made for one member function. The same member always yields the
// same address, so the expected entries can be compared with those of the map.
template <void (vqCPlunDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCPlunDefImp, member>;
}

// The order is part of the expectation: "Plungepoints" is listed twice, and its start check comes
// before its accessibility check. The tool's rule answers three kinds of event on the tool itself
// and changes of four of its properties.
TEST_F(PlunRules, TheMessageMapListsItsTwentyEntriesInOrder) {
    const auto tool = handler<&vqCPlunDefImp::onToolChanged>();
    const auto start = handler<&vqCPlunDefImp::checkPlungeStart>();
    const auto steps = handler<&vqCPlunDefImp::checkSteps>();
    const std::vector<zxExpectedMapEntry> expected = {
        {3, "Tool", tool},
        {2, "Tool", tool},
        {4, "Tool", tool},
        {2, "Tool/CenterCutting", tool},
        {2, "Tool/UpwardCutting", tool},
        {2, "Tool/CutWidth", tool},
        {2, "Tool/Diameter", tool},
        {2, "RapidRetract", handler<&vqCPlunDefImp::onRapidRetractChanged>()},
        {2, "PlunStrat", handler<&vqCPlunDefImp::onStrategyChanged>()},
        {2, "*BEARBEITRICHT", handler<&vqCPlunDefImp::onMachiningDirectionChanged>()},
        {2, "StepPathN", steps},
        {2, "StepPathB", steps},
        {2, "StepSide", steps},
        {2, "Profile", handler<&vqCPlunDefImp::checkProfiles>()},
        {2, "*BOUND_MODE", handler<&vqCPlunDefImp::onBoundModeChanged>()},
        {2, "Holdercheck", handler<&vqCPlunDefImp::onHoldercheckChanged>()},
        {2, "*OUTSIDE_IN", start},
        {2, "Plungepoints", start},
        {2, "Plungepoints", handler<&vqCPlunDefImp::checkPlungepoints>()},
        {2, "*MACRO_ERAD", handler<&vqCPlunDefImp::onRetractRadiusChanged>()},
    };
    zxExpectMessageMapEntries(mJob->GetMessageMap(), expected);
}

// Of the parameters listed, only StepPathB stays active in Drilling; the Nibbling steps, the
// finish pass and the plunge parameters are switched off.
TEST_F(PlunRules, DrillingSwitchesTheActiveParametersDirectionsRadiusAndBoundaryMode) {
    mark();
    drilling();
    expectStates({{"*FINISH_PASS", false},
                  {"*OUTSIDE_IN", false},
                  {"StepSide", false},
                  {"Plungepoints", false},
                  {"StepPathN", false},
                  {"StepPathB", true}});
    // Direction 3 becomes available here. The radius is forced to 0 and locked, while the boundary
    // mode stays free but loses mode 1, which is replaced by 3.
    EXPECT_EQ(allowed("*BEARBEITRICHT"), (std::vector<short>{1, 2, 3}));
    EXPECT_EQ(value<double>("*MACRO_ERAD"), 0.0);
    EXPECT_TRUE(fixed("*MACRO_ERAD"));
    EXPECT_EQ(value<short>("*BOUND_MODE"), 3);
    EXPECT_FALSE(fixed("*BOUND_MODE"));
    EXPECT_EQ(allowed("*BOUND_MODE"), (std::vector<short>{0, 2, 3}));
    expectPost("RetractMacDisabled", 0, 0, "Strategy is Drilling ->\nRetractmacro is disabled!", 0, false);
    EXPECT_FALSE(has("NoAccess")) << "Drilling needs no plunge start";
}

// The radius goes 7, 0, 7: the edit stores 7 in RetractLengthSaved, Drilling writes 0 without
// touching the stored value, and Nibbling copies it back.
TEST_F(PlunRules, BackToNibblingGivesTheRememberedRadiusAndFixesBoundaryModeOne) {
    ASSERT_TRUE(edit("*MACRO_ERAD", 7));
    EXPECT_EQ(value<double>("RetractLengthSaved"), 7.0);
    drilling();
    EXPECT_EQ(value<double>("RetractLengthSaved"), 7.0) << "the Drilling rule's 0 is not remembered";
    // Direction 3 is chosen on purpose, as Nibbling does not allow it and has to replace it.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    nibbling();
    EXPECT_EQ(value<double>("*MACRO_ERAD"), 7.0);
    EXPECT_FALSE(fixed("*MACRO_ERAD"));
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 2) << "along the profile becomes direction 2";
    EXPECT_EQ(allowed("*BEARBEITRICHT"), (std::vector<short>{1, 2}));
    EXPECT_EQ(value<short>("*BOUND_MODE"), 1);
    EXPECT_TRUE(fixed("*BOUND_MODE"));
    // The list of modes is complete again although the value is fixed: the lock, not the list,
    // holds it at 1.
    EXPECT_EQ(allowed("*BOUND_MODE"), (std::vector<short>{0, 1, 2, 3}));
    expectStates({{"*FINISH_PASS", true}, {"*OUTSIDE_IN", true}, {"StepPathN", true}, {"StepPathB", false}});
    EXPECT_FALSE(has("RetractMacDisabled"));
}

// Going back to Nibbling puts the mode at 1 and fixes it, yet the edit of the second round still
// succeeds: a fixed property is not closed to a written value. Drilling then finds 0 or 2, both on
// its own list, and leaves them alone.
TEST_F(PlunRules, BoundaryModesOtherThanOneStayWhenDrilling) {
    for (short mode : {0, 2}) {
        nibbling();
        ASSERT_TRUE(edit("*BOUND_MODE", mode));
        drilling();
        EXPECT_EQ(value<short>("*BOUND_MODE"), mode);
        nibbling();
        EXPECT_EQ(value<short>("*BOUND_MODE"), 1);
    }
}

// The stored radius keeps its initial 3, so values arriving during loading do not replace it.
TEST_F(PlunRules, WhileLoadingTheRadiusIsNotRemembered) {
    mJob->mnLoadingMode = 3;
    ASSERT_TRUE(edit("*MACRO_ERAD", 9));
    mJob->mnLoadingMode = 0;
    EXPECT_EQ(value<double>("RetractLengthSaved"), 3.0);
}

// The same change is tried twice, first refused and then accepted, so the first half also shows
// that a refusal leaves everything as it was.
TEST_F(PlunRules, AToolThatCannotCutAtItsCenterAsksBeforeDrillingIsGivenUp) {
    tool(10, 1, 0);
    drilling();
    ASSERT_TRUE(edit("*MACRO_ERAD", 0));
    // The answer has to be waiting before the change, because the question is asked while the
    // tool's property is being set.
    vqCMessageUser::queueAnswer(nullptr, vqCMessageUser::eAnswerNo);
    mark();
    EXPECT_FALSE(mTool.setPropValueAs("CenterCutting", short(0))) << "the refusal refuses the tool's change";
    EXPECT_EQ(value<short>("PlunStrat"), 2);
    EXPECT_FALSE(fixed("PlunStrat"));

    vqCMessageUser::queueAnswer(nullptr, vqCMessageUser::eAnswerYes);
    ASSERT_TRUE(mTool.setPropValueAs("CenterCutting", short(0)));
    // One question for each attempt; the second is the one that was answered with yes.
    const auto asked = posts("");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1]->mMessage.msText, "Strategy will be changed to Nibbling");
    EXPECT_EQ(asked[1]->mMessage.mnLevel, 4);
    EXPECT_EQ(asked[1]->mMessage.mnSeverity, 2);
    EXPECT_EQ(asked[1]->mMessage.mnFlags, 0x8014);
    EXPECT_EQ(value<short>("PlunStrat"), 1);
    EXPECT_TRUE(fixed("PlunStrat"));
    // Giving up Drilling this way also brings back the stored radius, just as a direct change to
    // Nibbling does.
    EXPECT_EQ(value<double>("*MACRO_ERAD"), 3.0) << "the remembered radius";
}

// The strategy is already the one the tool demands, so it is locked without asking. A tool that
// cuts at its center lifts the lock again.
TEST_F(PlunRules, WhileNibblingSuchAToolOnlyFixesTheStrategyAndAnotherFreesIt) {
    mark();
    tool(10, 0, 7);
    EXPECT_TRUE(posts("").empty()) << "no question while Nibbling";
    EXPECT_TRUE(fixed("PlunStrat"));
    ASSERT_TRUE(mTool.setPropValueAs("CenterCutting", short(1)));
    EXPECT_FALSE(fixed("PlunStrat"));
}

// A step of 7.5 exceeds the cutting width of 7 and raises the finding. Without a tool there is no
// limit to compare with, so both the message and the mark on the property have to go.
TEST_F(PlunRules, RemovingTheToolFreesTheStrategyAndClearsTheStepFindings) {
    tool(10, 0, 7);
    ASSERT_TRUE(edit("StepPathN", 7.5));
    ASSERT_TRUE(has("stepOverTooBig"));
    ASSERT_TRUE(mpSet->remove("Tool"));
    EXPECT_FALSE(fixed("PlunStrat"));
    EXPECT_FALSE(has("stepOverTooBig"));
    EXPECT_EQ(flags("StepPathN") & 0x8, 0);
}

// One tool, one pair of steps and the single finding expected from them. dStep goes to StepPathN
// or StepPathB depending on the strategy, and dSide is used for Nibbling only.
struct StepCase {
    const char* pszName;
    short nStrategy;
    double dDiameter;
    short nCenterCutting;
    double dCutWidth;
    double dStep, dSide;
    const char* pszPosted; // null: nothing posted
    const char* pszText;
    const char* pszMarked;
    short nMark;
};

class PlunSteps : public PlunRules, public testing::WithParamInterface<StepCase> {};

TEST_P(PlunSteps, PostsAndMarksAsTheLimitsSay) {
    const StepCase& c = GetParam();
    // A tool that cannot cut at its center forces Nibbling; Drilling comes with it only as a value
    // written while the strategy is fixed, as a file read can bring it.
    tool(c.dDiameter, c.nCenterCutting, c.dCutWidth);
    if (c.nStrategy == 2) drilling();
    ASSERT_TRUE(edit(c.nStrategy == 2 ? "StepPathB" : "StepPathN", c.dStep));
    // StepSide is inactive in Drilling, so it is written for Nibbling alone.
    if (c.nStrategy == 1) {
        ASSERT_TRUE(edit("StepSide", c.dSide));
    }
    // All three messages are checked in each case, so a second finding beside the expected one
    // fails too; a null pszPosted asks for none.
    for (const char* key : {"stepOverTooBig", "sideStepTooBig", "stepOverTooSmall"})
        EXPECT_EQ(has(key), c.pszPosted && std::string(key) == c.pszPosted) << key;
    // Bit 0x8 is the error mark and 0x4 the warning mark: too large a stepover counts as an error,
    // the other two as warnings.
    for (const auto& [name, bit] :
         {std::pair<const char*, short>{"StepPathN", 0x8}, {"StepSide", 0x4}, {"StepPathB", 0x4}}) {
        const bool marked = c.pszMarked && std::string(name) == c.pszMarked;
        EXPECT_EQ((flags(name) & bit) != 0, marked) << name;
    }
    if (c.pszPosted) {
        EXPECT_EQ(mpList->find(c.pszPosted)->msText, c.pszText);
    }
}

// The side limit follows from diameter and stepover: sqrt(10 * 10 - 6 * 6) = 8, so 8 passes and
// 8.1 does not. A stepover of 12 exceeds the diameter, the root does not exist, and even a side
// step of 1000 is not reported. A tool that cuts at its center is limited to its radius, 5 here,
// not to its width of 0. Values exactly at a limit pass.
INSTANTIATE_TEST_SUITE_P(
    Limits, PlunSteps,
    testing::Values(StepCase{"SideStepAtItsLimit", 1, 10, 0, 7, 6, 8, nullptr, nullptr, nullptr, 0},
                    StepCase{"SideStepBeyondItsLimit", 1, 10, 0, 7, 6, 8.1, "sideStepTooBig",
                             "Sidestep should be smaller than 8", "StepSide", 0x4},
                    StepCase{"StepoverAtTheCutWidth", 1, 10, 0, 7, 7, 1, nullptr, nullptr, nullptr, 0},
                    StepCase{"StepoverBeyondTheCutWidth", 1, 10, 0, 7, 7.5, 1, "stepOverTooBig",
                             "Stepover must be smaller than cuttingwidth of tool (7)", "StepPathN", 0x8},
                    StepCase{"StepoverBeyondTheDiameterHasNoSideLimit", 1, 10, 1, 0, 12, 1000,
                             "stepOverTooBig", "Stepover must be smaller than cuttingwidth of tool (5)",
                             "StepPathN", 0x8},
                    StepCase{"DrillingBelowTheCutWidth", 2, 10, 0, 4, 3, 0, "stepOverTooSmall",
                             "For Boring stepover should be bigger than toolradius (4)", "StepPathB", 0x4},
                    StepCase{"DrillingAtTheCutWidth", 2, 10, 0, 4, 4, 0, nullptr, nullptr, nullptr, 0}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.pszName); });

// Either way in is enough: access from outside removes the finding first, and later a plunge point
// does, with outside access still off.
TEST_F(PlunRules, NoAccessWhileNibblingWithoutPlungePointsOrAccessFromOutside) {
    ASSERT_TRUE(edit("*OUTSIDE_IN", 1));
    EXPECT_FALSE(has("NoAccess"));
    ASSERT_TRUE(edit("*OUTSIDE_IN", 0));
    EXPECT_TRUE(has("NoAccess"));
    EXPECT_EQ(mpList->find("NoAccess")->msText, "Neither plungepoint nor access from outside specified");
    zxRef<zxCurveObject> point = zxPlunPoint({1, 1, 0});
    ASSERT_TRUE(mpSet->setPropValueAs("Plungepoints", zxPlunSetOf({point.get()})));
    EXPECT_FALSE(has("NoAccess"));
}

// The message gives the inaccessible points against the total, so one usable point beside a bad
// one does not silence it. Changing to Drilling takes it away although the points are unchanged.
TEST_F(PlunRules, InaccessiblePlungePointsAreCountedWhileNibblingAcrossTheAxes) {
    zxRef<zxCurveObject> a = zxPlunPoint({1, 1, 0});
    zxRef<zxCurveObject> b = zxPlunPoint({2, 2, 0}, false);
    ASSERT_TRUE(mpSet->setPropValueAs("Plungepoints", zxPlunSetOf({a.get(), b.get()})));
    ASSERT_TRUE(has("NoPpAcc"));
    EXPECT_EQ(mpList->find("NoPpAcc")->msText, "1 of 2 Plungepoints are not accessible");
    EXPECT_EQ(mpList->find("NoPpAcc")->mnSeverity, 4);
    drilling();
    EXPECT_FALSE(has("NoPpAcc"));
}

// The two findings exclude each other here: an empty profile is missing, while a profile that is
// present but erased is not accessible.
TEST_F(PlunRules, AlongTheProfileAMissingOrInaccessibleProfileIsReported) {
    drilling();
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    ASSERT_TRUE(has("MissingProfile"));
    EXPECT_EQ(mpList->find("MissingProfile")->msText, "Missing profile");
    zxRef<zxCurveObject> erased = zxPlunContour({{0, 0, 0}, {1, 0, 0}}, false);
    mpSet->clearUndoRecords();
    ASSERT_TRUE(mpSet->setPropValueAs("Profile", zxPlunSetOf({erased.get()})));
    EXPECT_FALSE(has("MissingProfile"));
    ASSERT_TRUE(has("NoPrfAcc"));
    EXPECT_EQ(mpList->find("NoPrfAcc")->msText, "Profile not accessible");
    EXPECT_FALSE(mpSet->isUndoDisabled()) << "undo is back on after the count";
    // The erased profile is still in the set; leaving direction 3 is what makes it irrelevant.
    ASSERT_TRUE(edit("*BEARBEITRICHT", 1));
    EXPECT_FALSE(has("MissingProfile"));
    EXPECT_FALSE(has("NoPrfAcc")) << "no profiles to check across the axes";
}

// A rapid retract needs no feedrate of its own, so the two are opposites. The boundary offset is
// open in mode 0 and closed in mode 2.
TEST_F(PlunRules, RetractFeedrateAndBoundaryOffsetFollowTheirSwitches) {
    ASSERT_TRUE(edit("RapidRetract", 0));
    EXPECT_TRUE(enabled("RetractFeedrate"));
    ASSERT_TRUE(edit("RapidRetract", 1));
    EXPECT_FALSE(enabled("RetractFeedrate"));
    ASSERT_TRUE(edit("*BOUND_MODE", 0));
    EXPECT_TRUE(enabled("BoundaryOffset"));
    ASSERT_TRUE(edit("*BOUND_MODE", 2));
    EXPECT_FALSE(enabled("BoundaryOffset"));
}

} // namespace
