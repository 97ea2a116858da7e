// Zfin's parameter schema: every row against the expected table on a bare set and on factory-made jobs in
// metric and inch documents, the allowed values probed just inside and just outside, and the static
// property addresses.
#include "../zxSchemaExpect.h"
#include "zfinSchemaExpected.h"

#include "ZfinCfg.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCPropAddress.h"
#include "vqIGenericObject.h"
#include "zfinDef.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZfinJob = zxFactoryJob<vqCZfinDefImp, vqZxNewZfinDef, kcZfinId>;

TEST(ZfinSchema, BareSetHoldsEveryRowInOrder) {
    const std::vector<zxExpectedRow> rows = zxParseExpected(kZfinExpected);
    // The loop below runs over the parsed rows, so a table that parsed to nothing would pass
    // without one comparison; the size is therefore asserted first.
    ASSERT_EQ(rows.size(), 110u);
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildZfinSchema(&set));
    // An extra parameter at the end of the set is caught only here, because the loop stops at the
    // last expected row.
    ASSERT_EQ(set.count(), 110u);
    for (unsigned i = 0; i < rows.size(); ++i) {
        // Row numbers count from 1 and set positions from 0: position 0 must carry number 1,
        // position 109 number 110.
        EXPECT_EQ(rows[i].nNo, static_cast<int>(i + 1));
        zxExpectParam(set, i, rows[i]);
    }
    // The parameters of the other surface cycles that Zfin does not have.
    for (const char* absent : {"considerTooltype", "*MACRO_TMODE", "Stockmode", "Stepfactor", "BigStepOutIn"})
        EXPECT_FALSE(set.exists(absent)) << absent;
}

TEST(ZfinSchema, NullSetFailsAndCreatesNothing) {
    EXPECT_FALSE(buildZfinSchema(nullptr));
}

// The job's own set: the schema, then what set-up adds; only an inch document adds the collision
// tolerance, after every schema row.
TEST(ZfinSchema, MetricJobHoldsTheSchemaWithoutCollisionTolerance) {
    // Locals are destroyed in reverse order, so the document, declared first, keeps its reference
    // until the job built on its model is gone.
    zxRef<zxDocument> document = zxDocument::metric();
    ZfinJob job(document->model());
    ASSERT_NE(job.set(), nullptr);
    // Unlike on the bare set, no total of 110 is asserted, since a job's set may hold further
    // parameters behind the schema rows.
    zxExpectParamsInOrder(*job.set(), zxParseExpected(kZfinExpected));
    EXPECT_FALSE(job.set()->exists("HCCollCheckTol"));
    EXPECT_FALSE(job.set()->exists("IntendedModel"));
}

TEST(ZfinSchema, InchJobAddsTheCollisionToleranceAfterTheSchema) {
    zxRef<zxDocument> document = zxDocument::inch();
    ZfinJob job(document->model());
    const vqCPrPropertySet* set = job.set();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(kZfinExpected));
    double tolerance = 0;
    ASSERT_TRUE(propGet(set, "HCCollCheckTol", tolerance));
    // The comparison is exact: a tolerance that differed from 0.01 only in its last bit would
    // fail.
    EXPECT_EQ(tolerance, 0.01);
    EXPECT_STREQ(set->property(set->count() - 1)->getName(), "HCCollCheckTol");
}

// The status check's two flag tests work on the job's generic-object face.
TEST(ZfinSchema, GenericFaceTestsTheStartingFlags) {
    zxRef<zxDocument> document = zxDocument::metric();
    ZfinJob job(document->model());
    vqIGenericObject& generic = *job.get();
    EXPECT_FALSE(generic.isEnabled("*SCAL_HEIGHT"));
    EXPECT_FALSE(generic.isEnabled("MinVertStepdown"));
    EXPECT_TRUE(generic.isEnabled("Plungepoint"));
    // One shared bit is enough for a match. These three answers pin it down: 0x2 is set and 0x1 is
    // clear, yet mask 0x3 still matches because 0x2 & 0x3 is not zero.
    EXPECT_TRUE(generic.testFlagMask("CheckPlane", 0x2));
    EXPECT_TRUE(generic.testFlagMask("CheckPlane", 0x3));
    EXPECT_FALSE(generic.testFlagMask("CheckPlane", 0x1));
    EXPECT_FALSE(generic.testFlagMask("Boundary", 0xFF)) << "Boundary carries no flags";
    EXPECT_FALSE(generic.testFlagMask("missing", 0xFF));
    EXPECT_TRUE(generic.isEnabled("missing")) << "flags that cannot be read count as 0";
}

using Probe = zxSchemaProbe;

// Each probe runs as a test of its own, so a refused value that is wrongly taken does not hide the
// probes after it.
class ZfinRestriction : public testing::TestWithParam<Probe> {};

TEST_P(ZfinRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildZfinSchema, GetParam());
}

// The last field of a probe says whether the value must be taken. Pairs close in on a limit:
// "*VERTZUSTEL" refuses 0.000001 and takes 0.000002, while "*MACRO_ERAD" takes 0.0 and even
// -0.0000005 but refuses -0.000002, so its lower limit has a small tolerance. Allowed numbers need
// not start at 0 or 1: "HoldercheckMode" takes 3 and refuses 1.
INSTANTIATE_TEST_SUITE_P(
    Probes, ZfinRestriction,
    testing::Values(Probe{"Type", 'i', 12, true}, Probe{"Type", 'i', 13, true}, Probe{"Type", 'i', 4, false},
                    Probe{"ToolRef", 's', 2, true}, Probe{"ToolRef", 's', 0, false},
                    Probe{"*SLOPE_ANGLE", 'd', 200, true}, Probe{"*SLOPE_ANGLE", 'd', -45, true},
                    Probe{"BoundProjectMode", 's', 32767, true}, Probe{"BoundProjectMode", 's', -3, true},
                    Probe{"*SICH_MAXDIST", 'd', 0.0001, false}, Probe{"*SICH_MAXDIST", 'd', 0.0002, true},
                    Probe{"*STEP_MAX", 'd', 0.0001, false}, Probe{"*STEP_MAX", 'd', 0.0002, true},
                    Probe{"*VERTZUSTEL", 'd', 0.000001, false}, Probe{"*VERTZUSTEL", 'd', 0.000002, true},
                    Probe{"*MACRO_ERAD", 'd', 0.0, true}, Probe{"*MACRO_ERAD", 'd', -0.0000005, true},
                    Probe{"*MACRO_ERAD", 'd', -0.000002, false}, Probe{"*MACRO_SLENGTH", 'd', 0.0, true},
                    Probe{"*MACRO_SLENGTH", 'd', -0.000002, false}, Probe{"*STEP_MODE", 's', 0, true},
                    Probe{"*STEP_MODE", 's', 1, true}, Probe{"*STEP_MODE", 's', 2, true},
                    Probe{"*STEP_MODE", 's', 3, false}, Probe{"VerticalInfeed", 's', 0, false},
                    Probe{"VerticalInfeed", 's', 2, true}, Probe{"HoldercheckMode", 's', 3, true},
                    Probe{"HoldercheckMode", 's', 1, false}, Probe{"Pathmode", 's', 3, true},
                    Probe{"Pathmode", 's', 4, false}, Probe{"ReducingZAngle", 'd', 0.0, true},
                    Probe{"ReducingZAngle", 'd', 90.0, false}, Probe{"*SCAL_HEIGHT", 'd', 0.0, false},
                    Probe{"*MACRO_START", 's', 8, true}, Probe{"*MACRO_START", 's', 4, false},
                    Probe{"*AUFMASS", 'd', -2.5, true}, Probe{"AllowNegativeAllowance", 's', 9, true}));

TEST(ZfinSchema, StartsWithNoProjectionAndNoPlungePoint) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildZfinSchema(&set));
    vqIfPtr<vqIVectorAssociate> projection;
    // The parameter must exist and be readable although it holds no object; a missing one would
    // fail here rather than look like an empty projection.
    ASSERT_TRUE(propGet(&set, "BoundProjection", projection));
    EXPECT_TRUE(projection.isNull());
    // The point starts with its flag set, so a read that reported success without writing the
    // value would fail the last check.
    vqCPointData plunge(true, vqCGePoint(1, 2, 3));
    ASSERT_TRUE(propGet(&set, "Plungepoint", plunge));
    EXPECT_FALSE(plunge.mbFlag);
}

TEST(ZfinSchema, StaticAddressesPointIntoToolAndMillingArea) {
    EXPECT_STREQ(zxZfin::toolTypeAddress().text(), "Tool/Type");
    EXPECT_STREQ(zxZfin::toolDiameterAddress().text(), "Tool/Diameter");
    EXPECT_STREQ(zxZfin::toolCornerRadiusAddress().text(), "Tool/CornerRadius");
    EXPECT_STREQ(zxZfin::millAreaModeAddress().text(), "MillAreaRef/MAMode");
    // Pointers are compared because two separate objects with equal text would pass a text
    // comparison.
    EXPECT_EQ(&zxZfin::millAreaModeAddress(), &zxZfin::millAreaModeAddress()) << "one object for every job";
}

} // namespace
