// Curv's change rules, driven through its property set as a user's edits: the message map, the
// allowance questions against the tool, the tool position and type, the chamfer, the trochoid, the
// step strategy with the approach macro and its ramp, the holder check and the model check.
#include "curvJob.h"

#include "zxHandlerHelp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The three texts are compared whole, and each names its own limit: zero for the end mill, half
// the diameter for the ball mill, the corner radius for the bullnose.
const char* const kEndMillText = "Tooltype is Endmill->\nallowance must be bigger or equal to '0'";
const char* const kBallMillText =
    "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius";
const char* const kBullNoseText =
    "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius";
// These four are enabled and disabled as one group, by the start macro and by the step strategy,
// so the tests loop over them.
const char* const kRamp[] = {"MacApproachRampAngle", "MacApproachRampHeight", "MacApproachRampLength",
                             "MacApproachRampIncrement"};
// Only a full holder check (1) enables all four. Mode 2 leaves out the two clearances, and with
// the holder check or the model check at 0 the whole group is off.
const char* const kHolderGroup[] = {"HoldercheckMode", "HCClearanceFactor", "HolderClearance",
                                    "HeadClearance"};

// The milling areas of the two approximations exist once the job refers to one.
class CurvRules : public zxRulesFixture<CurvJob> {
protected:
    // The base fixture has to run first because it provides the job's set that both references go
    // into. The schema alone creates neither property, so without this step the enable rules for
    // the milling areas would have nothing to act on.
    void SetUp() override {
        zxRulesFixture<CurvJob>::SetUp();
        ASSERT_TRUE(mpSet->set(vqPrPropRef("MillAreaRef", mpSet, &mArea)));
        ASSERT_TRUE(mpSet->set(vqPrPropRef("MillAreaRefClipStock", mpSet, &mClipArea)));
    }
    // The two area sets are members of this class and are destroyed before the base fixture's
    // members. Taking the references out here keeps the job's set from pointing at sets that are
    // already gone.
    void TearDown() override {
        mpSet->remove("MillAreaRef");
        mpSet->remove("MillAreaRefClipStock");
    }
    vqCPrPropertySet mArea{"area"};
    vqCPrPropertySet mClipArea{"clipArea"};
};

// The member function is a template argument, so each handler gets a plain function of its own.
// That lets the map test compare entries by address and notice two handlers that have been
// swapped.
template <void (vqCCurvDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCCurvDefImp, member>;
}

TEST_F(CurvRules, TheMapListsCurvsTwentyNineEntriesInOrderAfterTheBaseClasssMap) {
    const VQPROP_MSGMAP* map = mJob->GetMessageMap();
    ASSERT_EQ(map, vqCCurvDefImp::sGetMessageMap());
    // The base class's map is reached through this function pointer and not copied into Curv's own
    // entries, so the list below holds only what Curv adds.
    EXPECT_EQ(map->pfnGetBaseMap, &vqCCycleJobDefImp::sGetMessageMap);
    const auto check = handler<&vqCCurvDefImp::checkContourState>();
    const auto al = handler<&vqCCurvDefImp::onAllowanceChanged>();
    // The order is part of the expectation. "Type" and "Toolposition" are each listed twice,
    // because an entry carries one handler and the chamfer condition is a second reaction to the
    // same change.
    zxExpectMessageMapEntries(
        map, {
                 {2, "Toolposition", handler<&vqCCurvDefImp::onToolpositionChanged>()},
                 {2, "Contour", check},
                 {2, "*ZOFFSET", check},
                 {2, "*STOCK_HEIGHT", check},
                 {2, "*SICHDIST", check},
                 {2, "*SICHEBENE", check},
                 {2, "Type", handler<&vqCCurvDefImp::onToolTypeChanged>()},
                 {10, "3DFAllowance", al},
                 {2, "3DFAllowance", al},
                 ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(al),
                 {2, "Type", handler<&vqCCurvDefImp::onChamferConditionChanged>()},
                 {2, "Toolposition", handler<&vqCCurvDefImp::onChamferConditionChanged>()},
                 {2, "TrochoidalStepover", handler<&vqCCurvDefImp::onTrochoidalStepoverChanged>()},
                 {2, "StepStrategy", handler<&vqCCurvDefImp::onStepStrategyChanged>()},
                 {2, "*MACRO_START", handler<&vqCCurvDefImp::onMacroStartChanged>()},
                 {2, "MacApproachRampAngle", handler<&vqCCurvDefImp::computeRampIncrement>()},
                 {2, "MacApproachRampLength", handler<&vqCCurvDefImp::computeRampIncrement>()},
                 {2, "UseAddFeeds", handler<&vqCCurvDefImp::onUseAddFeedsChanged>()},
                 {2, "Holdercheck", handler<&vqCCurvDefImp::onHoldercheckChanged>()},
                 {2, "ModelCheck", handler<&vqCCurvDefImp::onModelCheckChanged>()},
             });
}

// Row 4 takes two counts and row 6 takes one. An index past the table (10) or below it (-1) gives
// an empty text, so a caller with a bad index gets no message instead of a wrong one.
TEST(CurvMessages, TheRowsWithCountsFillThem) {
    EXPECT_EQ(zxCurv::cycleMessageWithCounts(nullptr, 4, 2, 5).str(), "2 of 5 contours are not accessible");
    EXPECT_EQ(zxCurv::cycleMessageWithCount(nullptr, 6, 3).str(), "Clearance plane belop top for 3 contours");
    EXPECT_EQ(zxCurv::cycleMessageWithCount(nullptr, 10, 3).str(), "") << "outside the table";
    EXPECT_EQ(zxCurv::cycleMessageWithCounts(nullptr, -1, 1, 1).str(), "");
}

// The limit comes from a different field for each type: half of diameter for type 1, cornerRadius
// for type 3, neither for type 2.
struct AllowanceCase {
    const char* label;
    int type;
    double diameter;
    double cornerRadius;
    double allowance;
    const char* text; // the question's text, null for none
};

// CurvRules is already a test fixture, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in the Test base a second time.
class CurvAllowance : public CurvRules, public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(CurvAllowance, AsksAboutANegativeAllowanceTheToolCannotMake) {
    const AllowanceCase& c = GetParam();
    // The attached tool and the job's "Type" are given the same type, and the allowance is still 0
    // here, so nothing is out of range before the edit under test.
    ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.cornerRadius));
    ASSERT_TRUE(edit("Type", c.type));
    // Set after the preparation, so that the posts looked at below come from the allowance edit
    // alone.
    mark();
    ASSERT_TRUE(edit("3DFAllowance", c.allowance));
    // 0x4 is the warning mark and 0x8 the error mark. The mask leaves out the enabled and fixed
    // bits, which this rule does not decide.
    const short marks = flags("3DFAllowance") & 0xC;
    if (!c.text) {
        EXPECT_TRUE(posts("AlTooSmall").empty());
        EXPECT_EQ(marks, 0);
        return;
    }
    expectPost("AlTooSmall", 2, 3, c.text, 0x8014, true);
    EXPECT_EQ(marks, 0x8);
    // This second message belongs to the case where negative allowances are permitted, so it must
    // stay away while "AllowNegativeAllowance" is off.
    EXPECT_TRUE(posts("AllowNegAls").empty());
}

// Each limit is probed on both sides. With diameter 10 the ball mill may go to -5 and is asked
// about at -5.01. The bullnose stops at its corner radius, so -2 passes and -2.01 does not,
// although half its diameter is 5. Types 16 and 17 pass even at -50, beyond either radius.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurvAllowance,
    ::testing::Values(AllowanceCase{"EndMillZero", 2, 10, 0, 0.0, nullptr},
                      AllowanceCase{"EndMillAnyNegative", 2, 10, 0, -0.001, kEndMillText},
                      AllowanceCase{"BallMillAtRadius", 1, 10, 0, -5, nullptr},
                      AllowanceCase{"BallMillBeyondRadius", 1, 10, 0, -5.01, kBallMillText},
                      AllowanceCase{"BullNoseAtCornerRadius", 3, 10, 2, -2, nullptr},
                      AllowanceCase{"BullNoseBeyondCornerRadius", 3, 10, 2, -2.01, kBullNoseText},
                      AllowanceCase{"ChamferToolNever", 16, 10, 2, -50, nullptr},
                      AllowanceCase{"Type17Never", 17, 10, 2, -50, nullptr}),
    [](const ::testing::TestParamInfo<AllowanceCase>& info) { return std::string(info.param.label); });

// The first -1 leaves "AlTooSmall" in the list. While it stands there, a further bad value such as
// -2 is only noted and the user is not asked again.
TEST_F(CurvRules, AQuestionShownBeforeIsANoteAndNegativeAllowancesAllowedOnlyWarn) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("3DFAllowance", -1));
    mark();
    ASSERT_TRUE(edit("3DFAllowance", -2));
    expectPost("AlTooSmall", 6, 3, kEndMillText, 0, false);

    // Going back to an allowed value clears both the message and the marks. Without this step the
    // next -1 would meet the old message and be treated as already shown.
    ASSERT_TRUE(edit("3DFAllowance", 0));
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    EXPECT_EQ(flags("3DFAllowance") & 0xC, 0);
    // With negative allowances permitted, the same finding sets the warning mark 0x4 in place of
    // the error mark 0x8, and a second message records that the permission was used.
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    mark();
    ASSERT_TRUE(edit("3DFAllowance", -1));
    expectPost("AlTooSmall", 4, 2, kEndMillText, 0x8014, true);
    expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
    EXPECT_EQ(flags("3DFAllowance") & 0xC, 0x4);

    // A type that is never judged takes the earlier findings and marks away.
    ASSERT_TRUE(edit("Type", 16));
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    EXPECT_FALSE(mpList->has("AllowNegAls"));
    EXPECT_EQ(flags("3DFAllowance") & 0xC, 0);
}

// A refusal has to undo the edit completely: the value is 0 again, and neither the message nor a
// mark stays behind for a value that was never taken.
TEST_F(CurvRules, ARefusedQuestionRefusesTheAllowanceAndSetsNoMark) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    refuse("AlTooSmall", "3DFAllowance", -1);
    EXPECT_EQ(value<double>("3DFAllowance"), 0.0);
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    EXPECT_EQ(flags("3DFAllowance") & 0xC, 0);
}

TEST_F(CurvRules, ADisabledAllowanceIsNeverJudged) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    // Switching the model check off disables "3DFAllowance". The edit to -3 still succeeds, but
    // the rule skips a disabled parameter, although an end mill allows nothing below 0.
    ASSERT_TRUE(edit("ModelCheck", 0));
    mark();
    ASSERT_TRUE(edit("3DFAllowance", -3));
    EXPECT_TRUE(posts("AlTooSmall").empty());
    EXPECT_EQ(flags("3DFAllowance") & 0xC, 0);
}

// The tool's own change of size runs the judgement too.
TEST_F(CurvRules, TheToolsDiameterRunsTheJudgement) {
    // With diameter 20 the radius is 10 and -6 is allowed. Reducing the diameter to 10 makes the
    // radius 5, so the unchanged -6 is now too small and must be found without any edit of the
    // allowance.
    ASSERT_TRUE(attachTool(mTool, 1, 20, 0));
    ASSERT_TRUE(edit("Type", 1));
    ASSERT_TRUE(edit("3DFAllowance", -6));
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    ASSERT_TRUE(mTool.setPropValueAs("Diameter", 10.0));
    EXPECT_TRUE(mpList->has("AlTooSmall"));
}

struct EnableCase {
    const char* label;
    short position;
    int type;
    // "*AUFMASS" is expected to be enabled only beside the contour (position 1 or 2),
    // "Chamferheight" only there and with type 16, and the clip stock area with each type tried
    // except 16.
    bool allowance, chamfer, clipStock;
};

class CurvEnables : public CurvRules, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(CurvEnables, FollowTheToolPositionAndType) {
    const EnableCase& c = GetParam();
    // Both parameters are first moved to some other value, so that the two edits that follow are
    // real changes whatever the defaults are. Type 1 starts from 2, and position 0 starts from 1.
    ASSERT_TRUE(edit("Type", c.type == 1 ? 2 : 1));
    ASSERT_TRUE(edit("Toolposition", c.position == 0 ? 1 : 0));
    ASSERT_TRUE(edit("Type", c.type));
    ASSERT_TRUE(edit("Toolposition", c.position));
    EXPECT_EQ(enabled("*AUFMASS"), c.allowance);
    EXPECT_EQ(enabled("Chamferheight"), c.chamfer);
    EXPECT_EQ(enabled("MillAreaRefClipStock"), c.clipStock);
}

// Type 17 is tried next to the chamfer tool 16 to show that the chamfer rule depends on that one
// type and not on a range of types.
INSTANTIATE_TEST_SUITE_P(Cases, CurvEnables,
                         ::testing::Values(EnableCase{"OnTheContourBallMill", 0, 1, false, false, true},
                                           EnableCase{"BesideBallMill", 1, 1, true, false, true},
                                           EnableCase{"OnTheContourChamfer", 0, 16, false, false, false},
                                           EnableCase{"LeftChamfer", 1, 16, true, true, false},
                                           EnableCase{"RightChamfer", 2, 16, true, true, false},
                                           EnableCase{"RightType17", 2, 17, true, false, true}),
                         [](const ::testing::TestParamInfo<EnableCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(CurvRules, TheTrochoidsParametersFollowItsSwitch) {
    ASSERT_TRUE(edit("TrochoidalStepover", 1));
    expectStates({{"TrochoideRadius", true}, {"TrochoideStep", true}});
    ASSERT_TRUE(edit("TrochoidalStepover", 0));
    expectStates({{"TrochoideRadius", false}, {"TrochoideStep", false}});
}

TEST_F(CurvRules, TheRampMacroSwitchesTheRampOnAndTheStartRadiusOff) {
    // Macro 8 is the ramp. It uses its own four parameters instead of the start radius, so the two
    // sides are switched against each other.
    ASSERT_TRUE(edit("*MACRO_START", 8));
    for (const char* name : kRamp)
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("*MACRO_SRAD"));
    // The increment is twice the ramp length times the tangent of the angle, rounded to four
    // places: 2 * 3 * tan 5 degrees = 0.52493, stored as 0.5249.
    EXPECT_EQ(value<double>("MacApproachRampIncrement"), 0.5249) << "round(6 tan 5 degrees, 4)";
    ASSERT_TRUE(edit("*MACRO_START", 3));
    for (const char* name : kRamp)
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("*MACRO_SRAD"));
}

TEST_F(CurvRules, TheIncrementFollowsAngleAndLengthWhateverTheMacro) {
    // Macro 2 is not the ramp, so the ramp parameters are disabled here. The increment must still
    // follow, or it would be out of date when the ramp is chosen later.
    ASSERT_EQ(value<short>("*MACRO_START"), 2);
    // The tangent of 45 degrees is 1, which leaves twice the length: 2 * 3 = 6. With length 1.25
    // it becomes 2.5, and with 30 degrees 2.5 * 0.57735 gives 1.4434.
    ASSERT_TRUE(edit("MacApproachRampAngle", 45));
    EXPECT_EQ(value<double>("MacApproachRampIncrement"), 6.0);
    ASSERT_TRUE(edit("MacApproachRampLength", 1.25));
    EXPECT_EQ(value<double>("MacApproachRampIncrement"), 2.5);
    ASSERT_TRUE(edit("MacApproachRampAngle", 30));
    EXPECT_EQ(value<double>("MacApproachRampIncrement"),
              std::round(2.5 * std::tan(30 * 3.141592653589793 / 180.0) * 1e4) / 1e4);
}

// Strategy 3 must do more than remove 8 from the choices: a job that already uses the ramp is
// moved to macro 2, so the stored value is never outside its own list.
TEST_F(CurvRules, TheSpiralStrategyTakesTheRampAwayAndTheOthersOfferItAgain) {
    ASSERT_TRUE(edit("*MACRO_START", 8));
    ASSERT_TRUE(edit("StepStrategy", 3));
    EXPECT_EQ(value<short>("*MACRO_START"), 2);
    EXPECT_EQ(allowed("*MACRO_START"), (std::vector<short>{1, 2, 3}));
    for (const char* name : kRamp)
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("*MACRO_SRAD"));
    EXPECT_FALSE(edit("*MACRO_START", 8));

    // Leaving the spiral gives back the choice but not the earlier value. The user has to pick the
    // ramp again.
    ASSERT_TRUE(edit("StepStrategy", 1));
    EXPECT_EQ(value<short>("*MACRO_START"), 2) << "the ramp is not brought back";
    EXPECT_EQ(allowed("*MACRO_START"), (std::vector<short>{1, 2, 3, 8}));
    EXPECT_TRUE(edit("*MACRO_START", 8));
    // A change between strategies that both offer the ramp must leave a chosen ramp alone.
    ASSERT_TRUE(edit("StepStrategy", 2));
    EXPECT_EQ(value<short>("*MACRO_START"), 8);
}

TEST_F(CurvRules, TheHolderCheckSwitchesItsGroupAndModes) {
    ASSERT_TRUE(edit("Holdercheck", 1));
    expectStates({{"HoldercheckMode", true},
                  {"HCClearanceFactor", true},
                  {"HolderClearance", true},
                  {"HeadClearance", true}});
    EXPECT_EQ(allowed("HoldercheckMode"), (std::vector<short>{0, 2, 3, 4}));
    // Mode 4 is chosen because it is the one that check 2 does not offer. The switch then has to
    // fall back to mode 0 as well as shorten the list.
    ASSERT_TRUE(edit("HoldercheckMode", 4));
    ASSERT_TRUE(edit("Holdercheck", 2));
    EXPECT_EQ(value<short>("HoldercheckMode"), 0);
    EXPECT_EQ(allowed("HoldercheckMode"), (std::vector<short>{0, 2, 3}));
    EXPECT_FALSE(edit("HoldercheckMode", 4));
    expectStates({{"HoldercheckMode", true},
                  {"HCClearanceFactor", true},
                  {"HolderClearance", false},
                  {"HeadClearance", false}});
    ASSERT_TRUE(edit("Holdercheck", 1));
    EXPECT_TRUE(edit("HoldercheckMode", 4));
    // Limits the count at the end to the last switch, which must take "NoCalclen" away exactly
    // once.
    mark();
    ASSERT_TRUE(edit("Holdercheck", 0));
    for (const char* name : kHolderGroup)
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(removals("NoCalclen"), 1u);
}

TEST_F(CurvRules, WithoutTheModelCheckTheModelOptionsAreOffAndTheRapidInfeedFixed) {
    // Both values are set away from their off state first, so that the reset to 0 and the
    // disabling of the holder group can be seen.
    ASSERT_TRUE(edit("*ZUST_EILGANG", 1));
    ASSERT_TRUE(edit("Holdercheck", 1));
    ASSERT_TRUE(edit("ModelCheck", 0));
    for (const char* name :
         {"MillAreaRef", "AddSurfs", "3DFAllowance", "*MULTI_POLY", "Holdercheck", "*MACRO_NORMAL"})
        EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : kHolderGroup)
        EXPECT_FALSE(enabled(name)) << name;
    // The value is reset and then also fixed. Switching the model check on again lifts the fixing
    // but does not bring the earlier 1 back.
    EXPECT_EQ(value<short>("*ZUST_EILGANG"), 0);
    EXPECT_TRUE(fixed("*ZUST_EILGANG"));

    ASSERT_TRUE(edit("ModelCheck", 1));
    for (const char* name :
         {"MillAreaRef", "AddSurfs", "3DFAllowance", "*MULTI_POLY", "Holdercheck", "*MACRO_NORMAL"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_EQ(value<short>("*ZUST_EILGANG"), 0) << "the value stays";
    EXPECT_FALSE(fixed("*ZUST_EILGANG"));
    // "Holdercheck" kept its value 1 while it was disabled, so the group comes back in the state
    // for 1. "HolderClearance" shows this, as it would stay off for 2.
    expectStates({{"HoldercheckMode", true}, {"HolderClearance", true}});
}

} // namespace
