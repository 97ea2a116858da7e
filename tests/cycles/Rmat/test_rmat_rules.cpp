// Rmat's change rules, driven through its property set as a user's edits: the message map, the
// allowance against the tool, the strategy parameters by slope mode, the holder check, the reference
// tool against the job's tool, and the boundaries checked to be disjoint.
#include "rmatJob.h"

#include "vqCIUnknownSet.h"
#include "vqIfGenValue.h"
#include "zxGeomObjects.h"
#include "zxHandlerHelp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives an Rmat job through single property edits and checks what its change handlers leave
// behind: posted messages, flag bits, enabled states and allowed values. A typical test brings the
// job to a start state, calls mark, makes one more edit and then looks at what was posted since.
// The message list tells what stands now, while posts and removals tell what happened on the way,
// so a message that is gone and one that was never posted can be told apart. Rows 0 to 2 of this
// table are picked by AllowanceCase::row, and rows 3 and 4 belong to the reference tool and the
// boundaries.
const char* const kRowText[] = {
    "Tooltype is Endmill->\nallowance must be bigger or equal to '0'",
    "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius",
    "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius",
    "Diameter of referencetool is too small",
    "Boundaries are not disjoint!",
};

class RmatRules : public zxRulesFixture<RmatJob> {
protected:
    // A closed square of the side, its lower left corner at (x, y).
    static zxRef<zxCurveObject> square(const char* name, double x, double y, double side) {
        // The corner (x, y) must stay first, because the boundary check looks at start points. A
        // square at (10, 10) with side 20 runs (10, 10), (30, 10), (30, 30), (10, 30).
        return zxCurveObject::contour(name,
                                      {{vqCGePoint(x, y, 0), 0},
                                       {vqCGePoint(x + side, y, 0), 0},
                                       {vqCGePoint(x + side, y + side, 0), 0},
                                       {vqCGePoint(x, y + side, 0), 0}},
                                      true);
    }
    // Adds the curves in the order given, which lets a test try both orders of a pair; an empty
    // list stores an empty set. The pointers are raw, so the caller's references must outlive the
    // call.
    bool setBoundaries(std::initializer_list<zxCurveObject*> curves) {
        vqCContourSet set;
        for (zxCurveObject* c : curves)
            set.add(c->identity());
        return mpSet->setPropValueAs("Boundary", set);
    }
};

// The member is a template argument, so each handler has its own thunk and map entries can be
// compared by function address.
template <void (vqCRmatDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCRmatDefImp, member>;
}

// "Tool" appears three times with different leading numbers, all leading to the reference tool
// check, so dropping one would leave a kind of tool change unchecked. "Tool/Diameter" reaches
// through the link to a property of the tool itself.
TEST_F(RmatRules, TheMapListsRmatsThirtyOneEntriesInOrderAfterTheBaseClasssMap) {
    const auto al = handler<&vqCRmatDefImp::onAllowanceChanged>();
    const auto cut = handler<&vqCRmatDefImp::onCutStrategyChanged>();
    const auto hc = handler<&vqCRmatDefImp::onHoldercheckChanged>();
    const auto ref = handler<&vqCRmatDefImp::checkReftoolDiameter>();
    const auto bnd = handler<&vqCRmatDefImp::checkBoundariesDisjoint>();
    zxExpectMessageMapEntries(vqCRmatDefImp::sGetMessageMap(),
                              {{2, "*AUFMASS", al},
                               ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(al),
                               {2, "*SLOPE_MODE", cut},
                               {2, "HorStrategy", cut},
                               {2, "HorStepovertype", cut},
                               {2, "HorCutType", cut},
                               {2, "VertCutType", cut},
                               {2, "Infeedmode", handler<&vqCRmatDefImp::onInfeedModeChanged>()},
                               {2, "ZStrategy", cut},
                               {2, "Reftooltype", handler<&vqCRmatDefImp::onReftoolTypeChanged>()},
                               {2, "Holdercheck", hc},
                               {2, "HoldercheckMode", hc},
                               {3, "Tool", ref},
                               {2, "Tool", ref},
                               {4, "Tool", ref},
                               {2, "Tool/Diameter", ref},
                               {2, "ReftoolDiameter", ref},
                               {2, "UseAddFeeds", handler<&vqCRmatDefImp::onUseAddFeedsChanged>()},
                               {2, "*BOUND_MODE", handler<&vqCRmatDefImp::onBoundModeChanged>()},
                               {2, "Boundary", bnd},
                               {2, "FrameRef", bnd},
                               {2, "FrameRef/Matrix", bnd}});
}

// ---- The allowance against the tool ----

struct AllowanceCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* label;
    // 1 is a ball mill, 2 an end mill and 3 a bull nose end mill, as the message texts and labels
    // pair them.
    int type;
    double diameter;
    double cornerRadius;
    double allowance;
    int row; // the "AlTooSmall" row, -1 for none
};

class RmatAllowance : public RmatRules, public ::testing::WithParamInterface<AllowanceCase> {};

// Tool and type are set before mark, so only the allowance edit is judged. The edit succeeds even
// where the question is posted; a refused answer is tested separately.
TEST_P(RmatAllowance, OnlyANegativeAllowanceBeyondTheToolAsks) {
    const AllowanceCase& c = GetParam();
    ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.cornerRadius));
    ASSERT_TRUE(edit("Type", c.type));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", c.allowance));
    if (c.row < 0) {
        EXPECT_TRUE(posts("AlTooSmall").empty());
        // 0xC covers the bits 0x4 and 0x8. The question sets 0x8, the mere warning of a later test
        // sets 0x4, and an acceptable allowance must leave neither.
        EXPECT_EQ(flags("*AUFMASS") & 0xC, 0);
    } else {
        expectPost("AlTooSmall", 2, 3, kRowText[c.row], 0x8014, true);
        EXPECT_EQ(flags("*AUFMASS") & 0xC, 0x8);
    }
    // This note belongs to "AllowNegativeAllowance", which is not switched on here, so it must
    // stay away even when the allowance is negative.
    EXPECT_FALSE(mpList->has("AllowNegAls"));
}

// The limit itself is still accepted. With diameter 10 a ball mill has radius 5, so -5 passes and
// -5.01 asks; a bull nose with corner radius 2 passes at -2 and asks at -2.01; an end mill asks at
// anything below 0.
INSTANTIATE_TEST_SUITE_P(Cases, RmatAllowance,
                         ::testing::Values(AllowanceCase{"EndMillZero", 2, 10, 0, 0.0, -1},
                                           AllowanceCase{"EndMillNegative", 2, 10, 0, -0.1, 0},
                                           AllowanceCase{"BallMillAtRadius", 1, 10, 0, -5, -1},
                                           AllowanceCase{"BallMillBeyondRadius", 1, 10, 0, -5.01, 1},
                                           AllowanceCase{"BullNoseAtCornerRadius", 3, 10, 2, -2, -1},
                                           AllowanceCase{"BullNoseBeyondCornerRadius", 3, 10, 2, -2.01, 2},
                                           AllowanceCase{"PositiveAllowance", 2, 10, 0, 0.5, -1}),
                         [](const ::testing::TestParamInfo<AllowanceCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(RmatRules, ARefusedAnswerKeepsTheOldAllowanceAndAShownMessageIsNotAskedAgain) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    refuse("AlTooSmall", "*AUFMASS", -0.1);
    EXPECT_EQ(value<double>("*AUFMASS"), 0.0);

    ASSERT_TRUE(edit("*AUFMASS", -0.1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -0.2));
    expectPost("AlTooSmall", 6, 3, kRowText[0], 0, false);
}

TEST_F(RmatRules, WithNegativeAllowancesAllowedTheQuestionOnlyWarns) {
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    ASSERT_TRUE(edit("Type", 2));
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -0.1));
    // The text is that of the question, but the numbers are 4 and 2 instead of 2 and 3, and the
    // flag left on the property is 0x4 instead of 0x8.
    expectPost("AlTooSmall", 4, 2, kRowText[0], 0x8014, true);
    expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
    EXPECT_EQ(flags("*AUFMASS") & 0xC, 0x4);
    // Going back to 0 must take away both messages and both flag bits, not just the warning about
    // the tool.
    ASSERT_TRUE(edit("*AUFMASS", 0));
    EXPECT_FALSE(mpList->has("AlTooSmall"));
    EXPECT_FALSE(mpList->has("AllowNegAls"));
    EXPECT_EQ(flags("*AUFMASS") & 0xC, 0);
}

// ---- The strategy parameters ----

struct StrategyCase {
    short slope, strategy, cutType, vertCut, zStrategy;
};

// Spells out all five values, for example S2H1C3V0Z1, so every combination has its own name and a
// failing test can be read back into its case.
std::string strategyName(const ::testing::TestParamInfo<StrategyCase>& info) {
    const StrategyCase& c = info.param;
    return "S" + std::to_string(c.slope) + "H" + std::to_string(c.strategy) + "C" +
           std::to_string(c.cutType) + "V" + std::to_string(c.vertCut) + "Z" + std::to_string(c.zStrategy);
}

// The states the documentation's table gives for the slope mode, read off its columns.
zxStates expectedStrategyStates(const StrategyCase& c) {
    const bool h2 = c.strategy == 2;
    const bool c1 = c.cutType == 1;
    const bool v1 = c.vertCut == 1;
    const bool level = c.slope == 2;
    const bool z = c.zStrategy != 0;
    bool infeed = false;
    bool climb = false;
    // Modes 0 and 3 look at the horizontal settings only: the infeed needs "HorCutType" 1 and the
    // climb setting needs "HorStrategy" 2.
    if (c.slope == 0 || c.slope == 3) {
        infeed = c1;
        climb = h2;
    } else if (c.slope == 1) {
        infeed = c1 || v1;
        // Climb is off in one combination only, a "HorStrategy" other than 2 together with
        // "VertCutType" 1. Strategy 1 with vertical cut 1 gives false, strategy 2 with vertical
        // cut 1 gives true.
        climb = !(!h2 && v1);
    } else {
        // With a Z strategy both apply whatever the vertical cut is. Without one exactly one
        // applies: infeed for "VertCutType" 1, climb otherwise.
        infeed = z || v1;
        climb = z || !v1;
    }
    return {{"*SLOPE_ANGLE", c.slope != 0},
            {"HorStrategy", !level},
            {"HorStepovertype", !level && h2},
            {"HorCutType", !level},
            {"VertCutType", c.slope == 1 || (level && !z)},
            {"Infeedmode", infeed},
            {"*CLIMB", climb},
            {"ZStrategy", level},
            {"ZDynamic", level && z},
            {"*FILLET_RADIUS", c.slope == 1 || (level && !z)},
            {"InfeedFeedrate", infeed}};
}

class RmatStrategy : public RmatRules, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(RmatStrategy, TheSlopeModeDecidesWhichStrategyParametersApply) {
    const StrategyCase& c = GetParam();
    ASSERT_TRUE(edit("*SLOPE_MODE", 2)); // enables "ZStrategy", so that its value can be set
    // The slope mode under test comes last, so that "ZStrategy" is written while mode 2 still
    // enables it.
    apply({{"ZStrategy", c.zStrategy},
           {"HorStrategy", c.strategy},
           {"HorCutType", c.cutType},
           {"VertCutType", c.vertCut},
           {"*SLOPE_MODE", c.slope}});
    expectStates(expectedStrategyStates(c));
}

// Gives the full product, 4 * 2 * 3 * 2 * 2 = 96 cases, including values the slope mode ignores,
// so a handler that wrongly reacts to one of them is noticed.
std::vector<StrategyCase> everyStrategy() {
    std::vector<StrategyCase> cases;
    for (short s : {0, 1, 2, 3})
        for (short h : {1, 2})
            for (short ct : {1, 2, 3})
                for (short v : {0, 1})
                    for (short z : {0, 1})
                        cases.push_back({s, h, ct, v, z});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, RmatStrategy, ::testing::ValuesIn(everyStrategy()), strategyName);

// ---- Reference tool, boundary mode, holder check ----

TEST_F(RmatRules, OnlyABullNoseReferenceToolHasACornerRadius) {
    EXPECT_FALSE(enabled("ReftoolCornerradius"));
    // The order covers each transition: on from the disabled start, off, still off for another
    // type, and on again.
    for (int type : {3, 1, 2, 3}) {
        ASSERT_TRUE(edit("Reftooltype", type));
        EXPECT_EQ(enabled("ReftoolCornerradius"), type == 3) << type;
    }
}

TEST_F(RmatRules, TheBoundaryOffsetBelongsToBoundMode0) {
    // Mode 1 goes first so that mode 0 has to enable the offset again instead of merely finding it
    // enabled.
    ASSERT_TRUE(edit("*BOUND_MODE", 1));
    EXPECT_FALSE(enabled("BoundaryOffset"));
    ASSERT_TRUE(edit("*BOUND_MODE", 0));
    EXPECT_TRUE(enabled("BoundaryOffset"));
}

TEST_F(RmatRules, TheHolderCheckEnablesItsModeFactorAndCollisionTolerance) {
    ASSERT_TRUE(edit("Holdercheck", 1));
    expectStates({{"HoldercheckMode", true}, {"HCClearanceFactor", true}, {"HCCollCheckTol", true}});
    EXPECT_EQ(allowed("HoldercheckMode"), (std::vector<short>{0, 2, 3, 4}));
    // Picks the one mode that the next value of "Holdercheck" does not allow, which forces the
    // handler to replace it with 0.
    ASSERT_TRUE(edit("HoldercheckMode", 4));

    ASSERT_TRUE(edit("Holdercheck", 2));
    EXPECT_EQ(value<short>("HoldercheckMode"), 0) << "mode 4 is not one of the holder-only check's";
    EXPECT_EQ(allowed("HoldercheckMode"), (std::vector<short>{0, 2, 3}));
    EXPECT_FALSE(edit("HoldercheckMode", 4));
    expectStates({{"HoldercheckMode", true}, {"HCClearanceFactor", true}, {"HCCollCheckTol", false}});

    // Returning to 1 must widen the allowed list again, or mode 4 would stay refused after one
    // visit to 2.
    ASSERT_TRUE(edit("Holdercheck", 1));
    EXPECT_TRUE(edit("HoldercheckMode", 4));
    EXPECT_TRUE(enabled("HCCollCheckTol"));

    ASSERT_TRUE(edit("Holdercheck", 0));
    expectStates({{"HoldercheckMode", false}, {"HCClearanceFactor", false}, {"HCCollCheckTol", false}});
}

// Equal diameters count as too small: 10 against 10 posts the message and 10.5 against 10 clears
// it. Raising the tool to 12 brings it back, since 10.5 is now the smaller one.
TEST_F(RmatRules, TheReferenceToolMustBeLargerThanTheJobsTool) {
    ASSERT_TRUE(edit("ReftoolDiameter", 10));
    mark();
    ASSERT_TRUE(attachTool(mTool, 2, 10, 0));
    expectPost("RefdiaTooSmall", 2, 4, kRowText[3], 0, false);
    EXPECT_EQ(flags("ReftoolDiameter") & 0x8, 0x8);

    ASSERT_TRUE(edit("ReftoolDiameter", 10.5));
    EXPECT_FALSE(mpList->has("RefdiaTooSmall"));
    EXPECT_EQ(flags("ReftoolDiameter") & 0x8, 0);

    // Edits the tool's own set, not the job's, so the job hears of it only through the link.
    ASSERT_TRUE(mTool.setPropValueAs("Diameter", 12.0));
    EXPECT_TRUE(mpList->has("RefdiaTooSmall"));
    EXPECT_EQ(flags("ReftoolDiameter") & 0x8, 0x8);

    mark();
    // Without a tool there is nothing to compare with, so message and flag go and nothing new is
    // posted.
    ASSERT_TRUE(mpSet->remove("Tool"));
    EXPECT_FALSE(mpList->has("RefdiaTooSmall"));
    EXPECT_TRUE(posts("RefdiaTooSmall").empty());
    EXPECT_EQ(flags("ReftoolDiameter") & 0x8, 0);
}

// ---- Disjoint boundaries ----

TEST_F(RmatRules, ABoundaryInsideAnotherIsReportedAndSeparateOnesClearIt) {
    zxRef<zxCurveObject> outer = square("outer", 0, 0, 100);
    zxRef<zxCurveObject> inner = square("inner", 10, 10, 20);
    zxRef<zxCurveObject> apart = square("apart", 200, 0, 20);
    mark();
    ASSERT_TRUE(setBoundaries({outer.get(), inner.get()}));
    expectPost("BndNDisjunct", 0, 2, kRowText[4], 0, false);
    // Whichever comes first in the set.
    ASSERT_TRUE(setBoundaries({inner.get(), outer.get()}));
    // Only inner's start (10, 10) lies in the other square; outer's start (0, 0) is outside inner.
    // The check therefore has to compare a pair both ways to find this in either order.
    EXPECT_TRUE(mpList->has("BndNDisjunct"));

    mark();
    ASSERT_TRUE(setBoundaries({outer.get(), apart.get()}));
    EXPECT_FALSE(mpList->has("BndNDisjunct"));
    // An empty list alone would not show that the handler took the message away, hence the look at
    // the removals; how often it removes is left open.
    EXPECT_GE(removals("BndNDisjunct"), 1u);
    EXPECT_TRUE(posts("BndNDisjunct").empty());
}

TEST_F(RmatRules, ASingleEmptyDisabledOrInaccessibleBoundaryPostsNothing) {
    zxRef<zxCurveObject> outer = square("outer", 0, 0, 100);
    zxRef<zxCurveObject> inner = square("inner", 10, 10, 20);
    struct Case {
        const char* what;
        std::function<bool()> change;
    };
    // The lambdas hold the curves by reference and run within this test, while those references
    // are alive.
    const std::vector<Case> cases = {
        {"single", [&] { return setBoundaries({outer.get()}); }},
        {"empty", [&] { return setBoundaries({}); }},
        {"inaccessible inner",
         [&] {
             inner->setAccessible(false);
             const bool ok = setBoundaries({outer.get(), inner.get()});
             // Access is given back before the next round, which needs inner to count again when
             // it sets up its message.
             inner->setAccessible(true);
             return ok;
         }},
        {"disabled",
         [&] {
             // Bit 0x1 is what disables the property; the loop writes 0x20 before each case to
             // clear it again.
             mpSet->setFlags("Boundary", 0x21);
             return setBoundaries({outer.get(), inner.get()});
         }},
    };
    for (const Case& c : cases) {
        mpSet->setFlags("Boundary", 0x20);
        // Every case starts with the message standing, so the checks below show that the change
        // clears it, not just that it posts nothing.
        ASSERT_TRUE(setBoundaries({outer.get(), inner.get()})) << c.what;
        ASSERT_TRUE(mpList->has("BndNDisjunct")) << c.what;
        mark();
        ASSERT_TRUE(c.change()) << c.what;
        EXPECT_FALSE(mpList->has("BndNDisjunct")) << c.what;
        EXPECT_TRUE(posts("BndNDisjunct").empty()) << c.what;
    }
}

// The check compares start points only: boundaries that cross, each starting outside the other, pass.
TEST_F(RmatRules, CrossingBoundariesWhoseStartPointsLieOutsideEachOtherPass) {
    // a covers 0 to 20 both ways and b covers x 10 to 30, y -10 to 10, so they overlap. Yet (0, 0)
    // is left of b and (10, -10) is below a.
    zxRef<zxCurveObject> a = square("a", 0, 0, 20);
    zxRef<zxCurveObject> b = square("b", 10, -10, 20);
    ASSERT_TRUE(setBoundaries({a.get(), b.get()}));
    EXPECT_FALSE(mpList->has("BndNDisjunct"));
}

TEST_F(RmatRules, TheConsistencyCheckRunsTheBoundaryCheckWithUndoRecordingOff) {
    zxRef<zxCurveObject> outer = square("outer", 0, 0, 100);
    zxRef<zxCurveObject> inner = square("inner", 10, 10, 20);
    ASSERT_TRUE(setBoundaries({outer.get(), inner.get()}));
    // Taken out by hand, so its return can only come from the consistency check and not from the
    // edit before.
    mpList->remove("BndNDisjunct");
    const std::size_t undoSteps = mpSet->undoRecords().size();
    mJob->consistencyCheck();
    EXPECT_TRUE(mpList->has("BndNDisjunct"));
    EXPECT_EQ(mpSet->undoRecords().size(), undoSteps) << "the check leaves no step to undo";
    // disableUndo answers the state before the call, so false means recording was on.
    EXPECT_FALSE(mpSet->disableUndo(false)) << "undo recording is on again afterwards";

    // Recording that was off before stays off.
    mpSet->disableUndo(true);
    mJob->consistencyCheck();
    // True shows the check restored the state it found instead of always switching recording on;
    // this call also turns it on again.
    EXPECT_TRUE(mpSet->disableUndo(false));
}

} // namespace
