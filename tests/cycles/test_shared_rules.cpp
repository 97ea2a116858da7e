// The change rules several cycles share, run over the cycles that have them and driven through each
// job's set as a user's edits: the tool type and the plunge macro's mode (Cast, Rupp, Stoc, Zres), the
// holder check (eight cycles, each with its lists of modes) and the planar stock modes (Rupp and
// Stoc). What a cycle does around a shared rule stays in its own folder.
#include "zxCycleTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const zxCycleTraits& traitsOf(const char* id) {
    for (const zxCycleTraits& cycle : zxCycleTable())
        if (std::strcmp(cycle.pszId, id) == 0) return cycle;
    throw std::invalid_argument(id);
}

// A job of the cycle the row names (its pszId), made in a metric document, with the rules kit.
template <class Row> class SharedRulesFixture : public ::testing::TestWithParam<Row>, public zxRulesKit {
protected:
    void SetUp() override {
        ASSERT_NE(mJob.set(), nullptr);
        bind(mJob.set(), &mJob->messageList());
    }
    const zxCycleTraits& cycle() const { return traitsOf(this->GetParam().pszId); }
    // The text of the cycle's message row with the key (the table's key, not the posted one).
    const char* messageText(const char* key) const {
        for (const zxExpectedMessageRow& row : cycle().expectedMessages)
            if (std::strcmp(row.key, key) == 0) return row.text;
        ADD_FAILURE() << cycle().pszId << " has no message " << key;
        return "";
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    zxCycleJob mJob{cycle(), mDocument->model()};
};

struct CycleRow {
    const char* pszId;
};

template <class Row> std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.pszId;
}

// ---- The tool type and the plunge macro's mode ----

const zxStates kRampNeither{{"*MACRO_TSWIN", false}, {"*MACRO_TRAD", false}};
const zxStates kRampBoth{{"*MACRO_TSWIN", true}, {"*MACRO_TRAD", true}};
const zxStates kRampAngleOnly{{"*MACRO_TSWIN", true}, {"*MACRO_TRAD", false}};

using SharedToolAndMacroRules = SharedRulesFixture<CycleRow>;

TEST_P(SharedToolAndMacroRules, OnlyTypeThreeEnablesConsiderTooltype) {
    ASSERT_TRUE(edit("Type", 3));
    EXPECT_TRUE(enabled("considerTooltype"));
    for (double other : {1.0, 2.0, 3.0}) {
        ASSERT_TRUE(edit("Type", other));
        EXPECT_EQ(enabled("considerTooltype"), other == 3.0) << other;
    }
}

TEST_P(SharedToolAndMacroRules, TheMacroModeSwitchesTheRampsAngleAndRadius) {
    for (const auto& [mode, states] : std::vector<std::pair<double, zxStates>>{
             {2, kRampBoth}, {3, kRampAngleOnly}, {2, kRampBoth}, {1, kRampNeither}, {3, kRampAngleOnly}}) {
        ASSERT_TRUE(edit("*MACRO_TMODE", mode));
        SCOPED_TRACE(mode);
        expectStates(states);
    }
}

TEST_P(SharedToolAndMacroRules, AMacroModeOutsideOneToThreeChangesNeitherButRemovesThePlungeRadiusMessage) {
    ASSERT_TRUE(edit("*MACRO_TMODE", 2));
    ASSERT_TRUE(mpSet->removeRestrictions("*MACRO_TMODE"));
    for (double mode : {0.0, 4.0}) {
        mJob->objMessage("PlungeRadiusWrong", 4, 0, "radius", 0);
        mark();
        ASSERT_TRUE(edit("*MACRO_TMODE", mode));
        EXPECT_TRUE(enabled("*MACRO_TSWIN")) << mode;
        EXPECT_TRUE(enabled("*MACRO_TRAD")) << mode;
        EXPECT_EQ(removals("PlungeRadiusWrong"), 1u) << mode;
        EXPECT_FALSE(mpList->has("PlungeRadiusWrong"));
    }
}

TEST_P(SharedToolAndMacroRules, UseAddFeedsChangesNothing) {
    mark();
    const short before = flags("UseAddFeeds");
    ASSERT_TRUE(edit("UseAddFeeds", 0));
    EXPECT_EQ(mpList->record().size(), mnSeen);
    EXPECT_EQ(flags("UseAddFeeds"), before);
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedToolAndMacroRules,
                         ::testing::Values(CycleRow{"Cast"}, CycleRow{"Rupp"}, CycleRow{"Stoc"},
                                           CycleRow{"Zres"}),
                         rowName<CycleRow>);

// ---- The holder check ----
// The check enables its modes and clearances; the shank-only check (2) takes mode 4 back to 0, narrows
// the modes and disables the clearances; switching it off disables them all and leaves the modes'
// list as it was. A cycle whose holder check follows rules of its own (Zfin, Curv, Rmat, Rwrk) has no
// row and its own tests.

struct HolderCheckRow {
    const char* pszId;
    std::vector<short> narrow; // with "Holdercheck" 2
    std::vector<short> wide;   // with 1
};

const std::vector<short> kNarrow{0, 2};
const std::vector<short> kWide{0, 2, 4};
const std::vector<short> kNarrowWithThree{0, 2, 3};
const std::vector<short> kWideWithThree{0, 2, 3, 4};

class SharedHolderCheck : public SharedRulesFixture<HolderCheckRow> {
protected:
    // The clearances the cycle has.
    void expectClearances(bool on) const {
        for (const char* name : {"HolderClearance", "HeadClearance"})
            if (mpSet->exists(name)) {
                EXPECT_EQ(enabled(name), on) << name;
            }
    }
};

TEST_P(SharedHolderCheck, TheShankCheckTakesModeFourToZeroNarrowsTheModesAndDisablesTheClearances) {
    const HolderCheckRow& row = GetParam();
    ASSERT_TRUE(edit("Holdercheck", 1));
    EXPECT_EQ(allowed("HoldercheckMode"), row.wide);
    expectStates({{"HoldercheckMode", true}, {"HCClearanceFactor", true}});
    expectClearances(true);
    ASSERT_TRUE(edit("HoldercheckMode", 4));

    mJob->objMessage("NoCalclen", 5, 0, "thick shaft", 0);
    mark();
    ASSERT_TRUE(edit("Holdercheck", 2));
    EXPECT_EQ(value<short>("HoldercheckMode"), 0);
    EXPECT_EQ(allowed("HoldercheckMode"), row.narrow);
    EXPECT_FALSE(edit("HoldercheckMode", 4)) << "4 is no longer allowed";
    EXPECT_EQ(removals("NoCalclen"), 1u);
    EXPECT_FALSE(mpList->has("NoCalclen"));
    expectStates({{"HoldercheckMode", true}, {"HCClearanceFactor", true}});
    expectClearances(false);

    ASSERT_TRUE(edit("HoldercheckMode", 2));
    ASSERT_TRUE(edit("Holdercheck", 1));
    EXPECT_EQ(value<short>("HoldercheckMode"), 2) << "only 4 is taken back to 0";
    EXPECT_EQ(allowed("HoldercheckMode"), row.wide);
    expectClearances(true);
}

TEST_P(SharedHolderCheck, SwitchedOffItDisablesItsGroupAndKeepsTheListOfModes) {
    for (double check : {1.0, 2.0}) {
        ASSERT_TRUE(edit("Holdercheck", check));
        ASSERT_TRUE(edit("Holdercheck", 0));
        expectStates({{"HoldercheckMode", false}, {"HCClearanceFactor", false}});
        expectClearances(false);
        EXPECT_EQ(allowed("HoldercheckMode"), check == 1.0 ? GetParam().wide : GetParam().narrow)
            << "the restriction stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedHolderCheck,
                         ::testing::Values(HolderCheckRow{"Cast", kNarrow, kWide},
                                           HolderCheckRow{"Rupp", kNarrow, kWide},
                                           HolderCheckRow{"Stoc", kNarrow, kWide},
                                           HolderCheckRow{"Zres", kNarrow, kWide},
                                           HolderCheckRow{"Iso", kNarrowWithThree, kWideWithThree},
                                           HolderCheckRow{"Pecl", kNarrowWithThree, kWideWithThree},
                                           HolderCheckRow{"Plun", kNarrowWithThree, kWideWithThree},
                                           HolderCheckRow{"Scal", kNarrowWithThree, kWideWithThree}),
                         rowName<HolderCheckRow>);

// ---- The planar stock modes ----
// Inside-outside disables the macros with a note; outside-in asks to fix the boundary mode and limits
// the stepover to half the tool, which "BigStepOutIn" lifts; leaving outside-in frees both again.

const char kBoundModeFixedText[] = "Planarmode is outside-in ->\nBoundarymode fixed to Past";
const char kBigStepText[] = "Stepfactor unrestricted due to setting \"*BIG_STEPFACTOR_OUTIN\"";
const char* const kMacros[] = {"*MACRO_START", "*MACRO_SRAD", "*MACRO_END", "*MACRO_ERAD"};
const char* const kMacroFeeds[] = {"MacAppFeed", "MacRetFeed"};

class SharedOutsideIn : public SharedRulesFixture<CycleRow> {
protected:
    // The planar strategy from outside in, its questions accepted.
    void planarOutsideIn(short stockmode) {
        ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
        ASSERT_TRUE(edit("Stockmode", stockmode));
        ASSERT_TRUE(mpList->has("BndModeFix"));
    }
    void expectMacros(bool on) const {
        zxStates s;
        zxAddStates(s, kMacros, on);
        zxAddStates(s, kMacroFeeds, on);
        expectStates(s);
    }
    const char* stepoverText() const { return messageText("HorStpRes"); }
};

TEST_P(SharedOutsideIn, InsideOutsideDisablesTheSixMacrosAndPostsTheNote) {
    mark();
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    expectPost("NoAppRetMacs", 5, 0, messageText("IOMacDis"), 0, false);
    expectMacros(false);
    EXPECT_TRUE(posts("BndModeFix").empty());
}

TEST_P(SharedOutsideIn, OutsideInAsksToFixTheBoundaryModeAndKeepsAHalfStepoverWithANote) {
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    ASSERT_TRUE(edit("*BOUND_MODE", 0));
    ASSERT_TRUE(enabled("BoundaryOffset"));
    mark();
    ASSERT_TRUE(edit("Stockmode", 1));
    expectPost("BndModeFix", 4, 0, kBoundModeFixedText, 0x8014, true);
    EXPECT_EQ(value<short>("*BOUND_MODE"), 3);
    EXPECT_TRUE(fixed("*BOUND_MODE"));
    EXPECT_FALSE(enabled("BoundaryOffset")) << "the new value's own notification runs its rule";
    expectPost("Stepfac", 6, 0, stepoverText(), 0, false);
    EXPECT_EQ(value<double>("Stepfactor"), 0.5) << "0.5 stays, with the note";
    EXPECT_TRUE(posts("NoAppRetMacs").empty());
    EXPECT_FALSE(mpList->has("NoAppRetMacs"));
    expectMacros(true);
}

TEST_P(SharedOutsideIn, OutsideInLimitsTheStepoverToHalfExclusiveOf0500001) {
    ASSERT_TRUE(edit("*BEARBEITRICHT", 3));
    ASSERT_TRUE(edit("Stepfactor", 0.51));
    mark();
    ASSERT_TRUE(edit("Stockmode", 2));
    expectPost("Stepfac", 4, 0, stepoverText(), 0x8014, true);
    EXPECT_EQ(value<double>("Stepfactor"), 0.5) << "the accepted question sets 0.5, no note follows";
    EXPECT_TRUE(stepfactorTakes(0.5000005));
    EXPECT_FALSE(stepfactorTakes(0.500001));
    EXPECT_FALSE(stepfactorTakes(0.0));
}

TEST_P(SharedOutsideIn, LeavingOutsideInFreesTheBoundaryModeAndTheStepover) {
    for (const zxEdits& leave : {zxEdits{{"Stockmode", 0}}, zxEdits{{"*BEARBEITRICHT", 1}}}) {
        planarOutsideIn(2);
        apply(leave);
        EXPECT_FALSE(fixed("*BOUND_MODE")) << leave[0].first;
        EXPECT_FALSE(mpList->has("Stepfac")) << leave[0].first;
        EXPECT_FALSE(mpList->has("BndModeFix")) << leave[0].first;
        EXPECT_TRUE(stepfactorTakes(0.9)) << leave[0].first;
        EXPECT_EQ(value<short>("*BOUND_MODE"), 3) << "the value stays, " << leave[0].first;
        apply({{"*BEARBEITRICHT", 1}, {"Stockmode", 0}});
    }
}

TEST_P(SharedOutsideIn, BigStepOutInLiftsTheOutsideInStepoverLimitAndZeroBringsItBack) {
    planarOutsideIn(1);
    mark();
    ASSERT_TRUE(edit("BigStepOutIn", 1)) << "created: kind 3";
    EXPECT_EQ(posts("BndModeFix").size(), 1u);
    expectPost("Stepfac", 6, 0, kBigStepText, 0, false);
    EXPECT_TRUE(stepfactorTakes(0.9));
    EXPECT_TRUE(stepfactorTakes(0.999));
    EXPECT_FALSE(stepfactorTakes(1.0));
    ASSERT_TRUE(edit("Stepfactor", 0.9));

    mark();
    ASSERT_TRUE(edit("BigStepOutIn", 0)) << "changed: kind 2";
    expectPost("Stepfac", 4, 0, stepoverText(), 0x8014, true);
    EXPECT_EQ(value<double>("Stepfactor"), 0.5);
    EXPECT_FALSE(stepfactorTakes(0.500001));
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedOutsideIn, ::testing::Values(CycleRow{"Rupp"}, CycleRow{"Stoc"}),
                         rowName<CycleRow>);

} // namespace
