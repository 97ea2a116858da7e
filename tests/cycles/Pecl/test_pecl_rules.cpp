// Pecl's change rules, driven through its property set as a user's edits: the message map, the
// allowance against the tool's tip with the slope mode it fixes off, the reference tool raised with
// a new tool and checked against it, the holder check, the boundary offset and the slope angle.
#include "peclJob.h"
#include "peclMessagesExpected.h"

#include "zxHandlerHelp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const char kAllowNegAlsText[] = "Special parameter *ALLOW_NEG_ALLOWANCES used";

class PeclRules : public zxRulesFixture<PeclJob> {
protected:
    // The job's own tool type and a tool of that type with its measures.
    void useTool(int type, double diameter, double cornerRadius) {
        ASSERT_TRUE(edit("Type", type));
        ASSERT_TRUE(attachTool(mTool, type, diameter, cornerRadius));
    }
    bool warned(const char* name) const { return (flags(name) & 0x4) != 0; }
    bool errored(const char* name) const { return (flags(name) & 0x8) != 0; }
};

template <void (vqCPeclDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCPeclDefImp, member>;
}

TEST_F(PeclRules, TheMapListsPeclsEntriesInOrderAfterTheBaseClasssMap) {
    const auto allowance = handler<&vqCPeclDefImp::onAllowanceChanged>();
    const auto feeds = handler<&vqCPeclDefImp::onUseAddFeedsChanged>();
    const auto bound = handler<&vqCPeclDefImp::onBoundModeChanged>();
    const auto slope = handler<&vqCPeclDefImp::onSlopeModeChanged>();
    const auto tool = handler<&vqCPeclDefImp::onToolChanged>();
    const auto reference = handler<&vqCPeclDefImp::checkReftoolDiameter>();
    const auto holder = handler<&vqCPeclDefImp::onHoldercheckChanged>();
    zxExpectMessageMapEntries(mJob->GetMessageMap(), {{2, "*AUFMASS", allowance},
                                                      ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(allowance),
                                                      {2, "UseAddFeeds", feeds},
                                                      {2, "*BOUND_MODE", bound},
                                                      {2, "*SLOPE_MODE", slope},
                                                      {3, "Tool", tool},
                                                      {2, "Tool", tool},
                                                      {2, "Tool/Diameter", tool},
                                                      {2, "ReftoolDiameter", reference},
                                                      {2, "Holdercheck", holder}});
}

// ---- The allowance against the tool's tip ----

struct AllowanceCase {
    const char* label;
    int type;
    double diameter, cornerRadius, allowance;
    int allowanceRow; // -1: not reported
    int slopeRow;     // -1: the slope mode stays free
};

std::ostream& operator<<(std::ostream& os, const AllowanceCase& c) {
    return os << c.label;
}

class PeclAllowance : public PeclRules, public ::testing::WithParamInterface<AllowanceCase> {};

// Both questions accepted: a reported allowance carries the error mark; a tip at or below zero fixes
// the slope mode off, which disables the slope angle.
TEST_P(PeclAllowance, TheTipDecidesBothQuestions) {
    const AllowanceCase& c = GetParam();
    ASSERT_TRUE(edit("*AUFMASS", 1.0));
    useTool(c.type, c.diameter, c.cornerRadius);
    ASSERT_TRUE(edit("*SLOPE_MODE", 2));
    ASSERT_TRUE(enabled("*SLOPE_ANGLE"));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", c.allowance));
    if (c.allowanceRow < 0) {
        EXPECT_TRUE(posts("AlTooSmall").empty());
    } else {
        expectPost("AlTooSmall", 2, 3, kPeclExpectedMessages[c.allowanceRow].text, 0x8014, true);
    }
    EXPECT_EQ(errored("*AUFMASS"), c.allowanceRow >= 0);
    EXPECT_FALSE(warned("*AUFMASS"));
    if (c.slopeRow < 0) {
        EXPECT_TRUE(posts("SlopeFixed").empty());
        EXPECT_EQ(value<short>("*SLOPE_MODE"), 2);
        EXPECT_FALSE(fixed("*SLOPE_MODE"));
        EXPECT_TRUE(enabled("*SLOPE_ANGLE"));
        return;
    }
    expectPost("SlopeFixed", 5, 0, kPeclExpectedMessages[c.slopeRow].text, 0x8014, true);
    EXPECT_EQ(value<short>("*SLOPE_MODE"), 0);
    EXPECT_TRUE(fixed("*SLOPE_MODE"));
    EXPECT_FALSE(enabled("*SLOPE_ANGLE"));
}

INSTANTIATE_TEST_SUITE_P(Tools, PeclAllowance,
                         ::testing::Values(AllowanceCase{"EndMillNegative", 2, 10, 0, -0.1, 0, 3},
                                           AllowanceCase{"EndMillZero", 2, 10, 0, 0.0, -1, 3},
                                           AllowanceCase{"EndMillPositive", 2, 10, 0, 0.1, -1, -1},
                                           AllowanceCase{"BallMillAtHalfDiameter", 1, 10, 0, -5.0, -1, 4},
                                           AllowanceCase{"BallMillBeyondHalf", 1, 10, 0, -5.1, 1, 4},
                                           AllowanceCase{"BallMillAboveTip", 1, 10, 0, -4.9, -1, -1},
                                           AllowanceCase{"BullNoseAtCorner", 3, 10, 2, -2.0, -1, 5},
                                           AllowanceCase{"BullNoseBeyondCorner", 3, 10, 2, -2.1, 2, 5}),
                         [](const ::testing::TestParamInfo<AllowanceCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(PeclRules, NegativeAllowancesTurnTheReportIntoAWarning) {
    useTool(2, 10, 0);
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -1.0));
    expectPost("AlTooSmall", 4, 2, kPeclExpectedMessages[0].text, 0x8014, true);
    expectPost("AllowNegAls", 6, 0, kAllowNegAlsText, 0, false);
    EXPECT_TRUE(warned("*AUFMASS"));
    EXPECT_FALSE(errored("*AUFMASS"));
}

// While "AlTooSmall" is listed and the slope mode already off, both are posted again as notes that
// ask nothing, so a queued refusal is never given.
TEST_F(PeclRules, ARunWhileShownPostsBothAgainAsNotes) {
    useTool(2, 10, 0);
    ASSERT_TRUE(edit("*AUFMASS", -1.0));
    ASSERT_TRUE(mpList->has("AlTooSmall"));
    vqCMessageUser::queueAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    vqCMessageUser::queueAnswer("SlopeFixed", vqCMessageUser::eAnswerNo);
    mark();
    EXPECT_TRUE(edit("*AUFMASS", -2.0));
    expectPost("AlTooSmall", 6, 3, kPeclExpectedMessages[0].text, 0, false);
    expectPost("SlopeFixed", 6, 0, kPeclExpectedMessages[3].text, 0, false);
    EXPECT_EQ(value<double>("*AUFMASS"), -2.0);
    vqCMessageUser::reset();
}

TEST_F(PeclRules, RefusingEitherQuestionRefusesTheEdit) {
    useTool(2, 10, 0);
    ASSERT_TRUE(edit("*AUFMASS", 0.5));
    ASSERT_TRUE(edit("*SLOPE_MODE", 1));
    refuse("AlTooSmall", "*AUFMASS", -1.0);
    EXPECT_EQ(value<double>("*AUFMASS"), 0.5);
    EXPECT_EQ(value<short>("*SLOPE_MODE"), 1);

    refuse("SlopeFixed", "*AUFMASS", 0.0);
    EXPECT_EQ(value<double>("*AUFMASS"), 0.5);
    EXPECT_EQ(value<short>("*SLOPE_MODE"), 1) << "a refused slope question leaves the slope mode";
    EXPECT_FALSE(fixed("*SLOPE_MODE"));
}

// A later acceptable allowance frees the slope mode again; its value stays 0.
TEST_F(PeclRules, AnAcceptableAllowanceFreesTheSlopeModeAndClearsTheMarks) {
    useTool(2, 10, 0);
    ASSERT_TRUE(edit("*AUFMASS", -1.0));
    ASSERT_TRUE(fixed("*SLOPE_MODE"));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", 0.5));
    EXPECT_FALSE(fixed("*SLOPE_MODE"));
    EXPECT_EQ(value<short>("*SLOPE_MODE"), 0);
    EXPECT_FALSE(errored("*AUFMASS"));
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    EXPECT_FALSE(mpList->has("SlopeFixed"));
    EXPECT_TRUE(posts("SlopeFixed").empty());
}

// Without a tool a ball mill's tip cannot be found: nothing is asked.
TEST_F(PeclRules, ATipThatCannotBeFoundAsksNothing) {
    ASSERT_TRUE(edit("Type", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -20.0));
    EXPECT_TRUE(posts("AlTooSmall").empty());
    EXPECT_TRUE(posts("SlopeFixed").empty());
    EXPECT_FALSE(errored("*AUFMASS"));
}

// ---- The reference tool ----

struct ReferenceCase {
    const char* label;
    double reference; // set before the tool
    double tool;
    double after; // "ReftoolDiameter" once the tool is there
    int severity; // of "RefTd"; 0: none
};

std::ostream& operator<<(std::ostream& os, const ReferenceCase& c) {
    return os << c.label;
}

class PeclReference : public PeclRules, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(PeclReference, ANewToolRaisesTheReferenceAndTheCheckMarksIt) {
    const ReferenceCase& c = GetParam();
    ASSERT_TRUE(edit("ReftoolDiameter", c.reference));
    mark();
    useTool(2, c.tool, 0);
    EXPECT_EQ(value<double>("ReftoolDiameter"), c.after);
    EXPECT_EQ(warned("ReftoolDiameter"), c.severity == 2);
    EXPECT_EQ(errored("ReftoolDiameter"), c.severity == 4);
    EXPECT_EQ(mpList->has("RefTd"), c.severity != 0);
    if (c.severity == 2) {
        expectPost("RefTd", 0, 2, kPeclExpectedMessages[6].text, 0, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, PeclReference,
                         ::testing::Values(ReferenceCase{"MoreThanAFifthLarger", 12, 9, 12, 2},
                                           ReferenceCase{"AFifthLarger", 12, 10, 12, 0},
                                           ReferenceCase{"WithinAFifth", 12, 10.5, 12, 0},
                                           ReferenceCase{"Equal", 12, 12, 12, 0},
                                           ReferenceCase{"ToolLarger", 12, 13, 13, 0}),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                             return std::string(info.param.label);
                         });

// A reference the user lowers below the tool is kept and marked as an error; raising it again
// clears the mark.
TEST_F(PeclRules, AReferenceLoweredBelowTheToolIsAnError) {
    useTool(2, 10, 0);
    mark();
    ASSERT_TRUE(edit("ReftoolDiameter", 8));
    EXPECT_EQ(value<double>("ReftoolDiameter"), 8.0);
    expectPost("RefTd", 0, 4, kPeclExpectedMessages[7].text, 0, false);
    EXPECT_TRUE(errored("ReftoolDiameter"));
    EXPECT_FALSE(warned("ReftoolDiameter"));
    ASSERT_TRUE(edit("ReftoolDiameter", 15));
    EXPECT_TRUE(warned("ReftoolDiameter"));
    EXPECT_FALSE(errored("ReftoolDiameter"));
    ASSERT_TRUE(edit("ReftoolDiameter", 11));
    EXPECT_FALSE(warned("ReftoolDiameter"));
    EXPECT_FALSE(errored("ReftoolDiameter"));
    EXPECT_FALSE(mpList->has("RefTd"));
}

TEST_F(PeclRules, WithoutAToolBothMarksGoAndNothingIsPosted) {
    useTool(2, 10, 0);
    ASSERT_TRUE(edit("ReftoolDiameter", 8));
    ASSERT_TRUE(errored("ReftoolDiameter"));
    ASSERT_TRUE(mpSet->remove("Tool"));
    mark();
    ASSERT_TRUE(edit("ReftoolDiameter", 30));
    EXPECT_FALSE(warned("ReftoolDiameter"));
    EXPECT_FALSE(errored("ReftoolDiameter"));
    EXPECT_FALSE(mpList->has("RefTd"));
    EXPECT_TRUE(posts("RefTd").empty());
    EXPECT_EQ(value<double>("ReftoolDiameter"), 30.0);
}

// A tool diameter that is not a number passes neither test.
TEST_F(PeclRules, AToolDiameterThatIsNotANumberClearsBothMarks) {
    useTool(2, 10, 0);
    ASSERT_TRUE(edit("ReftoolDiameter", 8));
    ASSERT_TRUE(errored("ReftoolDiameter"));
    mTool.setPropValueAs("Diameter", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(value<double>("ReftoolDiameter"), 8.0);
    EXPECT_FALSE(warned("ReftoolDiameter"));
    EXPECT_FALSE(errored("ReftoolDiameter"));
    EXPECT_FALSE(mpList->has("RefTd"));
}

// ---- Boundary offset and slope angle (the holder check is the shared one) ----

TEST_F(PeclRules, BoundModeAndSlopeModeEnableTheirValues) {
    ASSERT_TRUE(edit("*BOUND_MODE", 1));
    EXPECT_FALSE(enabled("BoundaryOffset"));
    ASSERT_TRUE(edit("*BOUND_MODE", 0));
    EXPECT_TRUE(enabled("BoundaryOffset"));
    ASSERT_TRUE(edit("*SLOPE_MODE", 2));
    EXPECT_TRUE(enabled("*SLOPE_ANGLE"));
    ASSERT_TRUE(edit("*SLOPE_MODE", 0));
    EXPECT_FALSE(enabled("*SLOPE_ANGLE"));
}

} // namespace
