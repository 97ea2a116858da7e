// Cast's change rules, driven through its property set as a user's edits: the message map, the
// handler families, the allowance and stock-height checks with their questions and refusals, the
// re-entrancy guards, and the tool's own parameters reaching the job through its reference.
#include "castDef.h"
#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqPrProperty.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxHandlerHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Indexed by message row, so the order is fixed: AllowanceCase::row picks one of the first three,
// the stock-height tests use 3 and the macro note uses 6.
const char* const kRowText[] = {
    "Tooltype is Endmill->\nallowance must be bigger or equal to '0'",
    "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius",
    "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius",
    "Stockheight must be bigger than allowance",
    "Plungeradius should be small than tooldiameter",
    "Tool with thick shaft is used->\nCalculation of toollength not possible",
    "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled",
};

// The parameters that the stock mode switches together: disabled for 0, enabled for 1 and 2.
const char* const kMacros[] = {"*MACRO_START", "*MACRO_SRAD", "*MACRO_END",
                               "*MACRO_ERAD",  "MacAppFeed",  "MacRetFeed"};

using CastJob = zxFactoryJob<vqCCastDefImp, &vqZxNewCastDef, kcCastId>;

// A Cast job made by its factory in a metric document, edited through its set, as the shared rules
// fixture has it.
using CastRules = zxRulesFixture<CastJob>;

// The map.

template <void (vqCCastDefImp::*member)(const char*)> vqPrPropHandler handler() {
    // The member is a template argument, so each rule gets its own plain function, which can stand
    // in the expected table as a map handler.
    return &vqPrPropThunk<vqCCastDefImp, member>;
}

// The sequence is part of what is checked, and a name may occur more than once: "Tool" leads to
// both the tool rule and the plunge-radius rule, so one change of tool has to run both.
TEST_F(CastRules, TheMapListsCastsEntriesInOrderAfterTheBaseClasssMap) {
    const auto type = handler<&vqCCastDefImp::onTypeChanged>();
    const auto tool = handler<&vqCCastDefImp::onToolChanged>();
    const auto stock = handler<&vqCCastDefImp::onStockmodeChanged>();
    const auto allowance = handler<&vqCCastDefImp::onAllowanceChanged>();
    const auto height = handler<&vqCCastDefImp::onStockHeightChanged>();
    const auto feeds = handler<&vqCCastDefImp::onUseAddFeedsChanged>();
    const auto tmode = handler<&vqCCastDefImp::onMacroTmodeChanged>();
    const auto plunge = handler<&vqCCastDefImp::onPlungeRadiusChanged>();
    const auto holder = handler<&vqCCastDefImp::onHoldercheckChanged>();
    // clang-format off
    const std::vector<zxExpectedMapEntry> expected = {
        {2, "Type", type},
        {2, "Tool", tool},
        {3, "Tool", tool},
        {2, "Stockmode", stock},
        {2, "*AUFMASS", allowance},
        ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(allowance),
        {2, "*GUSSAUFMASS", height},
        {2, "UseAddFeeds", feeds},
        {2, "*MACRO_TMODE", tmode},
        {2, "*MACRO_TRAD", plunge},
        {2, "Tool", plunge},
        {3, "Tool", plunge},
        {4, "Tool", plunge},
        {2, "Tool/Diameter", plunge},
        {2, "Holdercheck", holder},
    };
    // clang-format on
    zxExpectMessageMapEntries(mJob->GetMessageMap(), expected);
}

// The note about disabled macros comes from the change rule, not from the value 0 itself. Nothing
// has been edited yet, so the list is empty although the macros are already off.
TEST_F(CastRules, ANewJobHasNoMessagesThoughItsStockmodeIs0) {
    EXPECT_EQ(value<short>("Stockmode"), 0);
    EXPECT_EQ(mpList->count(), 0u);
    EXPECT_FALSE(enabled("*MACRO_START")) << "disabled by the schema itself";
}

// The stock modes and the macros: the edits in order, then the enabled state of the parameters named.

struct FlagCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* label;
    std::vector<std::pair<const char*, double>> edits;
    std::vector<std::pair<const char*, bool>> enabled;
};

// GoogleTest prints the parameter of a failing case with this; without it the output would be a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const FlagCase& c) {
    return os << c.label;
}

// CastRules is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CastFlagRules : public CastRules, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(CastFlagRules, EditsEnableAndDisableTheirDependents) {
    // All edits are made before anything is checked, so only the final state counts:
    // "Stockmode1Then0" expects the macros off again after they were on.
    for (const auto& [name, v] : GetParam().edits)
        ASSERT_TRUE(edit(name, v)) << name << " " << v;
    for (const auto& [name, on] : GetParam().enabled)
        EXPECT_EQ(enabled(name), on) << name;
}

// Expects the same state of every name in kMacros, since the stock mode never switches them singly
// in these cases.
const std::vector<std::pair<const char*, bool>> macrosAre(bool on) {
    std::vector<std::pair<const char*, bool>> v;
    for (const char* name : kMacros)
        v.emplace_back(name, on);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Families, CastFlagRules,
    ::testing::Values(FlagCase{"Stockmode1", {{"Stockmode", 1}}, macrosAre(true)},
                      FlagCase{"Stockmode2", {{"Stockmode", 2}}, macrosAre(true)},
                      FlagCase{"Stockmode1Then0", {{"Stockmode", 1}, {"Stockmode", 0}}, macrosAre(false)}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.label); });

// A new job already has stock mode 0, so it goes to 1 first to make the later edit to 0 a real
// change. Each mark() starts the counting of posts and removals afresh, which is why the post at 0
// no longer shows up after the edit to 2.
TEST_F(CastRules, StockmodeZeroPostsTheMacroNoteAndOtherModesRemoveIt) {
    ASSERT_TRUE(edit("Stockmode", 1));
    mark();
    ASSERT_TRUE(edit("Stockmode", 0));
    expectPost("NoAppRetMacs", 5, 0, kRowText[6], 0, false);
    EXPECT_TRUE(mpList->has("NoAppRetMacs"));
    mark();
    ASSERT_TRUE(edit("Stockmode", 2));
    EXPECT_EQ(removals("NoAppRetMacs"), 1u);
    EXPECT_TRUE(posts("NoAppRetMacs").empty());
    EXPECT_FALSE(mpList->has("NoAppRetMacs"));
}

// The tool.

TEST_F(CastRules, AttachingABullNoseToolMakesTheJobsTypeThreeAndEnablesConsiderTooltype) {
    // The arguments after the set are type, diameter and corner radius. The tool's type is carried
    // over to the job's "Type", and that change in turn switches "considerTooltype": on for 3, off
    // for 2.
    ASSERT_TRUE(attachTool(mTool, 3, 10, 2));
    EXPECT_EQ(value<int>("Type"), 3);
    EXPECT_TRUE(enabled("considerTooltype"));
    vqCPrPropertySet endMill("end mill");
    ASSERT_TRUE(attachTool(endMill, 2, 10, 0)) << "another tool: a change of \"Tool\"";
    EXPECT_EQ(value<int>("Type"), 2);
    EXPECT_FALSE(enabled("considerTooltype"));
    // The local tool set is destroyed before the fixture's job, so the job's reference to it is
    // taken out first.
    ASSERT_TRUE(mpSet->remove("Tool"));
}

// Three tools that give no usable type: one of type 12, which the job's "Type" does not accept, a
// set without any type parameter, and a null reference. In each case the attachment succeeds and
// the 3 set by hand stays.
TEST_F(CastRules, AToolTypeTheJobDoesNotAllowOrCannotReadLeavesTheJobsType) {
    ASSERT_TRUE(edit("Type", 3));
    ASSERT_TRUE(attachTool(mTool, 12, 10, 2)) << "the refused write of \"Type\" is not tested";
    EXPECT_EQ(value<int>("Type"), 3);
    vqCPrPropertySet bare("bare");
    ASSERT_TRUE(mpSet->set(vqPrPropRef("Tool", mpSet, &bare)));
    EXPECT_EQ(value<int>("Type"), 3);
    ASSERT_TRUE(mpSet->set(vqPrPropRef("Tool", mpSet, nullptr))) << "a reference to no tool";
    EXPECT_EQ(value<int>("Type"), 3);
    EXPECT_TRUE(enabled("considerTooltype"));
}

// The allowance check.

struct AllowanceCase {
    // Also the test's name through allowanceLabel, so it must be unique and alphanumeric.
    const char* label;
    int type;
    double allowance;
    bool tool;
    double diameter;
    double cornerRadius;
    // Nonzero does not suppress a finding; it lowers its weight from level 2, severity 3 to level
    // 4, severity 2 and changes the mark.
    short negativeAllowed;
    int row; // -1: no finding
    int level;
    int severity;
};

std::ostream& operator<<(std::ostream& os, const AllowanceCase& c) {
    return os << c.label;
}

class CastAllowance : public CastRules, public ::testing::WithParamInterface<AllowanceCase> {
protected:
    // The tool (whose type becomes the job's) or the job's type alone, then the allowance edit.
    void prepare() {
        const AllowanceCase& c = GetParam();
        // Starting at 1.0 makes even the case that edits to 0.0 a real change, and gives a refused
        // edit a value to fall back to that differs from the initial 0.0. It is positive and below
        // the stock height of 10, so the preparation itself causes no finding.
        ASSERT_TRUE(edit("*AUFMASS", 1.0));
        ASSERT_TRUE(edit("AllowNegativeAllowance", c.negativeAllowed));
        if (c.tool) {
            ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.cornerRadius));
        } else {
            // Without a tool the job knows its type but neither a diameter nor a corner radius,
            // which are the limits for types 1 and 3.
            ASSERT_TRUE(edit("Type", c.type));
        }
        // The check judges by the job's type, so a type that did not arrive would make the case
        // test the wrong limit.
        ASSERT_EQ(value<int>("Type"), c.type);
        mark();
    }
};

TEST_P(CastAllowance, AFindingIsAskedAndMarksTheAllowance) {
    const AllowanceCase& c = GetParam();
    prepare();
    ASSERT_TRUE(edit("*AUFMASS", c.allowance));
    // Both messages are withdrawn once per check before the outcome is known, even if neither was
    // listed, so the counts are the same with and without a finding.
    EXPECT_EQ(removals("AlTooSmall"), 1u);
    EXPECT_EQ(removals("AllowNegAls"), 1u);
    if (c.row < 0) {
        EXPECT_TRUE(posts("AlTooSmall").empty());
        EXPECT_EQ(flags("*AUFMASS"), 0x20);
        return;
    }
    expectPost("AlTooSmall", c.level, c.severity, kRowText[c.row], 0x8014, true);
    EXPECT_TRUE(mpList->has("AlTooSmall"));
    // When negative allowances are permitted the finding is still asked, but a second note goes
    // with it and the mark is 0x4 instead of 0x8: 0x24 rather than 0x28.
    if (c.negativeAllowed) {
        expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
        EXPECT_EQ(flags("*AUFMASS"), 0x24);
    } else {
        EXPECT_TRUE(posts("AllowNegAls").empty());
        EXPECT_EQ(flags("*AUFMASS"), 0x28);
    }
}

// The cases with a finding.
class CastAllowanceRefusal : public CastAllowance {};

TEST_P(CastAllowanceRefusal, TheRefusingAnswerRefusesTheEditAndMarksNothing) {
    const AllowanceCase& c = GetParam();
    prepare();
    // Queued before the edit because the question is asked while the edit is still being decided.
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    EXPECT_FALSE(edit("*AUFMASS", c.allowance));
    EXPECT_EQ(value<double>("*AUFMASS"), 1.0);
    // The question was posted, but a refused finding does not enter the job's list. The note about
    // the special parameter is not posted either, so it has to come after the answer.
    EXPECT_EQ(posts("AlTooSmall").size(), 1u);
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    EXPECT_TRUE(posts("AllowNegAls").empty());
    EXPECT_EQ(flags("*AUFMASS"), 0x20);
}

// The limits sit at the edge. A ball mill of diameter 10 allows down to -5, so -5.0 passes and
// -5.01 is a finding; a bull nose with corner radius 2 passes -2.0 and not -2.1. An end mill takes
// nothing below 0 and needs no tool measure, so it is judged without a tool, while the other two
// types are then skipped.
const AllowanceCase kAllowanceCases[] = {
    {"EndMillAnyNegative", 2, -0.1, true, 10, 2, 0, 0, 2, 3},
    {"EndMillWithoutTool", 2, -0.1, false, 0, 0, 0, 0, 2, 3},
    {"EndMillZero", 2, 0.0, true, 10, 2, 0, -1, 0, 0},
    {"BallMillHalfDiameter", 1, -5.0, true, 10, 2, 0, -1, 0, 0},
    {"BallMillBeyondHalfDiameter", 1, -5.01, true, 10, 2, 0, 1, 2, 3},
    {"BallMillWithoutDiameter", 1, -5.01, false, 0, 0, 0, -1, 0, 0},
    {"BullNoseCornerRadius", 3, -2.0, true, 10, 2, 0, -1, 0, 0},
    {"BullNoseBeyondCornerRadius", 3, -2.1, true, 10, 2, 0, 2, 2, 3},
    {"BullNoseWithoutCornerRadius", 3, -2.1, false, 0, 0, 0, -1, 0, 0},
    {"EndMillNegativeAllowed", 2, -0.1, true, 10, 2, 1, 0, 4, 2},
    {"BallMillNegativeAllowed", 1, -5.01, true, 10, 2, 1, 1, 4, 2},
};

// Cases without a finding ask nothing, so there would be no question to refuse.
std::vector<AllowanceCase> findingCases() {
    std::vector<AllowanceCase> cases;
    for (const AllowanceCase& c : kAllowanceCases)
        if (c.row >= 0) cases.push_back(c);
    return cases;
}

std::string allowanceLabel(const ::testing::TestParamInfo<AllowanceCase>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(ByTool, CastAllowance, ::testing::ValuesIn(kAllowanceCases), allowanceLabel);
INSTANTIATE_TEST_SUITE_P(ByTool, CastAllowanceRefusal, ::testing::ValuesIn(findingCases()), allowanceLabel);

TEST_F(CastRules, AFindingAlreadyListedIsPostedAgainAtLevelSixAndCannotRefuse) {
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("*AUFMASS", -0.1));
    ASSERT_TRUE(mpList->has("AlTooSmall"));
    // This answer must remain unused: a finding that is still listed is repeated without a
    // question, so -0.2 is accepted and one answer is left in the queue.
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -0.2)) << "the re-post asks nothing";
    expectPost("AlTooSmall", 6, 3, kRowText[0], 0, false);
    EXPECT_EQ(value<double>("*AUFMASS"), -0.2);
    EXPECT_EQ(flags("*AUFMASS"), 0x28);
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 1u);
}

// The stock-height check.

TEST_F(CastRules, AnAllowanceReachingTheStockHeightIsAskedAndMarksBoth) {
    mark();
    // Equality already counts: the stock height starts at 10 and has to be bigger than the
    // allowance. The finding concerns the pair, so both parameters are marked, and lowering the
    // allowance to 5 clears both.
    ASSERT_TRUE(edit("*AUFMASS", 10));
    expectPost("SthTooSmall", 2, 3, kRowText[3], 0x8014, true);
    EXPECT_EQ(flags("*AUFMASS"), 0x28);
    EXPECT_EQ(flags("*GUSSAUFMASS"), 0x28);
    mark();
    ASSERT_TRUE(edit("*AUFMASS", 5));
    EXPECT_EQ(removals("SthTooSmall"), 1u);
    EXPECT_TRUE(posts("SthTooSmall").empty());
    EXPECT_FALSE(mpList->has("SthTooSmall"));
    EXPECT_EQ(flags("*AUFMASS"), 0x20);
    EXPECT_EQ(flags("*GUSSAUFMASS"), 0x20);
}

TEST_F(CastRules, AStockHeightEditRunsTheSameCheckAndRepostsItAtLevelSix) {
    ASSERT_TRUE(edit("*AUFMASS", 5));
    mark();
    // Height 5 against allowance 5 is a new finding and is asked. Height 4 finds it still listed
    // and only repeats it, and height 6 clears it.
    ASSERT_TRUE(edit("*GUSSAUFMASS", 5));
    expectPost("SthTooSmall", 2, 3, kRowText[3], 0x8014, true);
    mark();
    ASSERT_TRUE(edit("*GUSSAUFMASS", 4));
    expectPost("SthTooSmall", 6, 3, kRowText[3], 0, false);
    EXPECT_EQ(flags("*GUSSAUFMASS"), 0x28);
    ASSERT_TRUE(edit("*GUSSAUFMASS", 6));
    EXPECT_FALSE(mpList->has("SthTooSmall"));
    EXPECT_EQ(flags("*AUFMASS"), 0x20);
    EXPECT_EQ(flags("*GUSSAUFMASS"), 0x20);
}

// The guards.

TEST_F(CastRules, OneChangeRunsEachCheckExactlyOnce) {
    // Type 2 makes -0.5 a finding, which still stands when the loop comes to the stock height.
    ASSERT_TRUE(edit("Type", 2));
    for (const char* name : {"*AUFMASS", "*GUSSAUFMASS"}) {
        mark();
        // The character after the star tells the two names apart: 'A' takes -0.5 as allowance,
        // otherwise 20 is the height.
        ASSERT_TRUE(edit(name, name[1] == 'A' ? -0.5 : 20));
        // Each check starts the other, and the guards stop the second from calling back. Every run
        // withdraws its own message once, so the removals count the runs: 1 means no repeat and 0
        // would mean a skipped check.
        EXPECT_EQ(removals("AlTooSmall"), 1u) << name;
        EXPECT_EQ(removals("SthTooSmall"), 1u) << name;
    }
}

TEST_F(CastRules, ARefusalInTheNestedCheckLeavesBothGuardsClear) {
    vqCMessageUser::queueAnswer("SthTooSmall", vqCMessageUser::eAnswerNo);
    EXPECT_FALSE(edit("*AUFMASS", 10)) << "refused in the stock-height check nested in the allowance check";
    EXPECT_EQ(value<double>("*AUFMASS"), 0.0);
    mark();
    // The same edit again, now without a queued refusal. A guard left set by the refused attempt
    // would skip a check and its removal count would be 0.
    ASSERT_TRUE(edit("*AUFMASS", 10));
    EXPECT_EQ(removals("AlTooSmall"), 1u);
    EXPECT_EQ(removals("SthTooSmall"), 1u);
    EXPECT_EQ(posts("SthTooSmall").size(), 1u);

    // Clears the stock-height finding before the nesting is tried the other way round.
    ASSERT_TRUE(edit("*AUFMASS", 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("*AUFMASS", -0.1));
    // A listed finding would be repeated without a question, so it is taken off the list to let
    // the next check ask and be refused.
    mJob->removeObjMessage("AlTooSmall");
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    EXPECT_FALSE(edit("*GUSSAUFMASS", 20))
        << "refused in the allowance check nested in the stock-height check";
    EXPECT_EQ(value<double>("*GUSSAUFMASS"), 10.0);
    mark();
    // The allowance is still -0.1, so the nested check asks again; this time nothing refuses and
    // the height of 20 is kept.
    ASSERT_TRUE(edit("*GUSSAUFMASS", 20));
    EXPECT_EQ(removals("AlTooSmall"), 1u);
    EXPECT_EQ(removals("SthTooSmall"), 1u);
    ASSERT_EQ(posts("AlTooSmall").size(), 1u);
    EXPECT_TRUE(posts("AlTooSmall")[0]->mbAsked);
}

// A refusal restores the parameter but not the message list. At -0.1 the stock-height finding no
// longer applies and is withdrawn before the allowance question is answered, so after the refusal
// the allowance is 10 again while the message and both marks stay gone.
TEST_F(CastRules, WhatTheChecksRemovedBeforeARefusedQuestionStaysRemoved) {
    ASSERT_TRUE(edit("*AUFMASS", 10));
    ASSERT_TRUE(mpList->has("SthTooSmall"));
    ASSERT_TRUE(edit("Type", 2));
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    EXPECT_FALSE(edit("*AUFMASS", -0.1));
    EXPECT_EQ(value<double>("*AUFMASS"), 10.0) << "the edit is refused";
    EXPECT_FALSE(mpList->has("SthTooSmall"))
        << "though the restored allowance still reaches the stock height";
    EXPECT_EQ(flags("*AUFMASS"), 0x20);
    EXPECT_EQ(flags("*GUSSAUFMASS"), 0x20);
}

// Dispatch: every matching entry runs.

TEST_F(CastRules, ATypeChangeRunsTheTypeRuleAndTheAllowanceCheck) {
    ASSERT_TRUE(edit("Type", 3));
    ASSERT_TRUE(edit("*AUFMASS", -0.1)) << "no corner radius to judge it by";
    mark();
    // For type 2 the limit is 0 and needs no corner radius, so the unchanged -0.1 now becomes a
    // finding. The disabled "considerTooltype" shows the type rule ran, the post shows the
    // allowance check did.
    ASSERT_TRUE(edit("Type", 2));
    EXPECT_FALSE(enabled("considerTooltype"));
    EXPECT_EQ(posts("AlTooSmall").size(), 1u);
}

TEST_F(CastRules, TheToolsDiameterChangingInItsOwnSetReachesTheJob) {
    // Diameter 12 allows down to -6, so -5.01 is accepted. At 10 the limit is -5 and the same
    // allowance becomes a finding.
    ASSERT_TRUE(attachTool(mTool, 1, 12, 0));
    ASSERT_TRUE(edit("*AUFMASS", -5.01));
    mark();
    ASSERT_TRUE(mTool.setPropValueAs("Diameter", 10.0));
    expectPost("AlTooSmall", 2, 3, kRowText[1], 0x8014, true);
    EXPECT_EQ(removals("PlungeRadiusWrong"), 1u);
    EXPECT_EQ(flags("*AUFMASS"), 0x28);

    // Taken off the list so that the next change asks again and the queued refusal is used.
    mJob->removeObjMessage("AlTooSmall");
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    EXPECT_FALSE(mTool.setPropValueAs("Diameter", 9.0)) << "the job's refusal refuses the tool's change";
    double diameter = 0;
    ASSERT_TRUE(mTool.getPropValueAs("Diameter", diameter));
    EXPECT_EQ(diameter, 10.0);
}

TEST_F(CastRules, RemovingTheToolRunsTheChecksAgainWithoutIt) {
    ASSERT_TRUE(attachTool(mTool, 1, 10, 0));
    ASSERT_TRUE(edit("*AUFMASS", -5.01));
    ASSERT_TRUE(mpList->has("AlTooSmall"));
    // Up to here the diameter of 10 made -5.01 a finding; only what the removal itself causes is
    // counted from now on.
    mark();
    ASSERT_TRUE(mpSet->remove("Tool"));
    EXPECT_FALSE(mpList->has("AlTooSmall")) << "no diameter: the check is skipped";
    EXPECT_TRUE(posts("AlTooSmall").empty());
    EXPECT_EQ(removals("PlungeRadiusWrong"), 1u);
    EXPECT_EQ(flags("*AUFMASS"), 0x20);
}

TEST_F(CastRules, AParameterTheChecksCannotReadRefusesTheEdit) {
    {
        // Switched off for this block only, so that taking the parameter out does not itself run
        // the rules. The edit below needs the notifications back, because it is the check's failed
        // read that refuses it.
        vqCPrPropertySet::vqCPrTmpNotifOverwrite quiet(mpSet);
        quiet.enableNotifications(0);
        ASSERT_TRUE(mpSet->remove("AllowNegativeAllowance"));
    }
    EXPECT_FALSE(edit("*AUFMASS", -1));
    EXPECT_EQ(value<double>("*AUFMASS"), 0.0);
}

} // namespace
