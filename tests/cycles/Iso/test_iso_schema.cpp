// Iso's parameter schema: every row against the expected table on a bare set and on factory-made jobs in
// metric and inch documents, the allowed values probed just inside and just outside, its own accessor
// operations and the static property addresses.
#include "../zxSchemaExpect.h"
#include "isoSchemaExpected.h"

#include "IsoCfg.h"
#include "IsoCfgOps.h"
#include "isoDef.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCPropAddress.h"
#include "vqIfGenValue.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using IsoJob = zxFactoryJob<vqCIsoDefImp, vqZxNewIsoDef, kcIsoId>;

// Builds Iso's parameter schema and compares it row by row with a parsed table of expected rows,
// first on a bare property set and then on jobs made by the factory. Probes then enter single
// values to find where the restrictions begin to refuse. The accessor tests work on a set filled
// by the same schema builder and check values, flag bits and the exception thrown when no set is
// bound. The set must be built before an accessor reads from it, since the schema creates the
// properties.
TEST(IsoSchema, BareSetHoldsEveryRowInOrder) {
    const std::vector<zxExpectedRow> rows = zxParseExpected(kIsoExpected);
    ASSERT_EQ(rows.size(), 82u);
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildIsoSchema(&set));
    ASSERT_EQ(set.count(), 82u);
    unsigned restricted = 0;
    for (unsigned i = 0; i < rows.size(); ++i) {
        // The table numbers its rows from 1 while the set counts from 0. A row dropped or doubled
        // in the table shows up here.
        EXPECT_EQ(rows[i].nNo, static_cast<int>(i + 1));
        zxExpectParam(set, i, rows[i]);
        restricted += set.property(i)->restrictions() != nullptr;
    }
    // Leaves 29 of the 82 properties without a restriction. The total catches a restriction gained
    // or lost even where the row comparison does not point to it.
    EXPECT_EQ(restricted, 53u);
    // Run-time properties the face-point update creates later.
    EXPECT_FALSE(set.exists("FACEPOINT"));
    EXPECT_FALSE(set.exists("FACENORM"));
}

TEST(IsoSchema, NullSetFailsAndCreatesNothing) {
    EXPECT_FALSE(buildIsoSchema(nullptr));
}

TEST(IsoSchema, MetricJobHoldsTheSchemaWithoutCollisionTolerance) {
    zxRef<zxDocument> document = zxDocument::metric();
    IsoJob job(document->model());
    ASSERT_NE(job.set(), nullptr);
    zxExpectParamsInOrder(*job.set(), zxParseExpected(kIsoExpected));
    // Checked by name, since the comparison in order also accepts a set with more properties than
    // rows, as the inch job shows.
    EXPECT_FALSE(job.set()->exists("HCCollCheckTol"));
    EXPECT_FALSE(job.set()->exists("FACEPOINT"));
    EXPECT_FALSE(job.set()->exists("FACENORM"));
}

TEST(IsoSchema, InchJobAddsTheCollisionToleranceAfterTheSchema) {
    zxRef<zxDocument> document = zxDocument::inch();
    IsoJob job(document->model());
    const vqCPrPropertySet* set = job.set();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(kIsoExpected));
    double tolerance = 0;
    ASSERT_TRUE(propGet(set, "HCCollCheckTol", tolerance));
    EXPECT_EQ(tolerance, 0.01);
    // The tolerance has to come last: placed earlier, it would shift the properties after it
    // against the expected rows.
    EXPECT_STREQ(set->property(set->count() - 1)->getName(), "HCCollCheckTol");
}

// The default of "*HORIZUSTEL" lies outside its own restriction: it was stored before the restriction
// was attached, and the same value entered afterwards is refused.
TEST(IsoSchema, StepoverKeepsItsZeroDefaultButRefusesZeroAsInput) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildIsoSchema(&set));
    double stepover = -1;
    ASSERT_TRUE(propGet(&set, "*HORIZUSTEL", stepover));
    EXPECT_EQ(stepover, 0.0);
    // An accepted value first, so that the refusal of 0 is known to come from the restriction and
    // not from a property that takes no input.
    EXPECT_TRUE(propSet(&set, "*HORIZUSTEL", 0.5));
    EXPECT_FALSE(propSet(&set, "*HORIZUSTEL", 0.0));
}

using Probe = zxSchemaProbe;

class IsoRestriction : public testing::TestWithParam<Probe> {};

TEST_P(IsoRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildIsoSchema, GetParam());
}

// A probe holds the property, a letter for the value's type, the value, and whether it must be
// taken. Pairs enclose a limit closely: "*BND_REDUCTION" refuses 0.000001 and takes 0.000002,
// while "InfeedFeedrate" still takes -0.0000005 but refuses -0.000002. The negative values near
// the end must be taken, which shows that those properties have no lower limit at 0.
INSTANTIATE_TEST_SUITE_P(
    Probes, IsoRestriction,
    testing::Values(Probe{"Type", 'i', 3, true}, Probe{"Type", 'i', 12, false},
                    Probe{"ToolRef", 's', 2, true}, Probe{"ToolRef", 's', 0, false},
                    Probe{"*HORIZUSTEL", 'd', 0.000001, true}, Probe{"*BND_REDUCTION", 'd', 0.000001, false},
                    Probe{"*BND_REDUCTION", 'd', 0.000002, true}, Probe{"*STEP_MAX", 'd', 0.0001, false},
                    Probe{"*SICH_MAXDIST", 'd', 0.0002, true}, Probe{"*PRECISION", 'd', 0.000001, false},
                    Probe{"InfeedMode", 's', 4, true}, Probe{"InfeedMode", 's', 0, false},
                    Probe{"*AUFSTIEG", 's', 3, true}, Probe{"*AUFSTIEG", 's', 4, false},
                    Probe{"*BEARBEITRICHT", 's', 3, false}, Probe{"*MACRO_START", 's', 8, false},
                    Probe{"HoldercheckMode", 's', 3, true}, Probe{"InfeedFeedrate", 'd', -0.0000005, true},
                    Probe{"InfeedFeedrate", 'd', -0.000002, false}, Probe{"*AUFMASS", 'd', -1.5, true},
                    Probe{"BoundaryOffset", 'd', -3, true}, Probe{"ClipOffset", 'd', -0.25, true},
                    Probe{"*SICHEBENE", 'd', -40, true}, Probe{"AllowNegativeAllowance", 's', -2, true},
                    Probe{"AllowMultipleFrames", 's', 5, true}));

short flagsOf(const vqCPrPropertySet& set, const char* name) {
    // If getFlags writes nothing, the -1 comes back, which matches none of the flag values
    // expected below.
    short f = -1;
    set.getFlags(name, f);
    return f;
}

class IsoAccessor : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(buildIsoSchema(&set)); }
    vqCPrPropertySet set{"bare"};
    // Declared after the set it points to, so it is constructed later and destroyed earlier.
    zxIsoAccessor cfg{&set};
};

TEST_F(IsoAccessor, ReadsTakeTheirPropertyAsTheirType) {
    EXPECT_EQ(cfg.getSurfaces().count(), 0);
    EXPECT_EQ(cfg.getClipSurfaces().count(), 0);
    EXPECT_EQ(cfg.getUseTcs(), 1);
    EXPECT_EQ(cfg.getInvertFace(), 0);
    EXPECT_EQ(cfg.getUseAddFeeds(), 1);
    EXPECT_EQ(cfg.getMacroNormal(), 0);
    EXPECT_EQ(cfg.getAcceptUndercut(), 0);
}

TEST_F(IsoAccessor, MacroNormalIsWrittenUnderItsRestrictionAndFixed) {
    cfg.setMacroNormal(1);
    EXPECT_EQ(cfg.getMacroNormal(), 1);
    // The refusal is thrown as a bool and must leave the earlier 1 in place, which the next check
    // confirms.
    EXPECT_THROW(cfg.setMacroNormal(2), bool);
    EXPECT_EQ(cfg.getMacroNormal(), 1);
    cfg.setMacroNormalFixed(true);
    // Fixing sets bit 0x2 and releasing it clears that bit again; 0x20 is there in both states and
    // must be kept.
    EXPECT_EQ(flagsOf(set, "*MACRO_NORMAL"), 0x22);
    cfg.setMacroNormalFixed(false);
    EXPECT_EQ(flagsOf(set, "*MACRO_NORMAL"), 0x20);
}

// The disabled bit is 0x1, so enabling gives 0x20 and disabling 0x21. The bit means the opposite
// of the argument, which is easy to turn round by mistake.
TEST_F(IsoAccessor, EnableOperationsClearAndSetTheDisabledBit) {
    cfg.setInvertFaceEnabled(true);
    EXPECT_EQ(flagsOf(set, "InvertFace"), 0x20);
    cfg.setInvertFaceEnabled(false);
    EXPECT_EQ(flagsOf(set, "InvertFace"), 0x21);
    cfg.setBndReductionEnabled(true);
    EXPECT_EQ(flagsOf(set, "*BND_REDUCTION"), 0x20);
    cfg.setBndReductionEnabled(false);
    EXPECT_EQ(flagsOf(set, "*BND_REDUCTION"), 0x21);
}

TEST(IsoAccessorUnbound, EveryOperationFailsWithoutASet) {
    // Const on purpose of the calls below: the setters must be const members too, since they
    // change the property set and not the accessor.
    const zxIsoAccessor unbound;
    const std::function<void()> calls[] = {
        [&] { unbound.getSurfaces(); },
        [&] { unbound.getClipSurfaces(); },
        [&] { unbound.getUseTcs(); },
        [&] { unbound.getInvertFace(); },
        [&] { unbound.setInvertFaceEnabled(true); },
        [&] { unbound.getUseAddFeeds(); },
        [&] { unbound.setBndReductionEnabled(true); },
        [&] { unbound.getMacroNormal(); },
        [&] { unbound.setMacroNormal(0); },
        [&] { unbound.setMacroNormalFixed(true); },
        [&] { unbound.getAcceptUndercut(); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), bool);
}

// The part before the slash names the link in the job's set, the part after it the property in the
// linked set. Renaming either one breaks the rules that read through these addresses.
TEST(IsoSchema, StaticAddressesPointIntoToolAndMillingArea) {
    EXPECT_STREQ(zxIso::toolTypeAddress().text(), "Tool/Type");
    EXPECT_STREQ(zxIso::toolDiameterAddress().text(), "Tool/Diameter");
    EXPECT_STREQ(zxIso::toolCornerRadiusAddress().text(), "Tool/CornerRadius");
    EXPECT_STREQ(zxIso::millAreaAllowanceAddress().text(), "MillAreaRef/MinMaAllowance");
    EXPECT_STREQ(zxIso::millAreaModeAddress().text(), "MillAreaRef/MAMode");
}

} // namespace
