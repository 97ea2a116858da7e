// Rmat's parameter schema: every row against the expected table on a bare set and on factory-made
// jobs, the step factor's range in metric and inch documents, and the allowed values probed just
// inside and just outside.
#include "../zxSchemaExpect.h"
#include "rmatJob.h"
#include "rmatSchemaExpected.h"

#include "RmatCfg.h"
#include "vqCPrPropertySet.h"
#include "zxDocument.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Compares the schema Rmat builds with a parsed table of expected rows, first on a bare property
// set and then on jobs whose document decides the unit. The table describes the metric form, which
// is also what the builder gives a bare set; an inch job departs from it in two rows. Single
// values are then probed against the restrictions, mostly at their limits. A change to the schema
// therefore has to be made in the expected table too, and in the counts here.
TEST(RmatSchema, BareSetHoldsEveryRowInOrder) {
    const std::vector<zxExpectedRow> rows = zxParseExpected(kRmatExpected);
    ASSERT_EQ(rows.size(), 84u);
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildRmatSchema(&set));
    // Both counts are asserted before the loop, since the same index is used for the table and the
    // set.
    ASSERT_EQ(set.count(), 84u);
    unsigned restricted = 0;
    for (unsigned i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].nNo, static_cast<int>(i + 1));
        zxExpectParam(set, i, rows[i]);
        // Adds 1 for each row with a restriction. The total of 58 leaves 26 of the 84 rows without
        // one, so a restriction lost or gained shows here.
        restricted += set.property(i)->restrictions() != nullptr;
    }
    EXPECT_EQ(restricted, 58u);
    EXPECT_FALSE(set.exists("HolderClearance"));
    EXPECT_FALSE(set.exists("HeadClearance"));
}

TEST(RmatSchema, NullSetFailsAndCreatesNothing) {
    EXPECT_FALSE(buildRmatSchema(nullptr));
}

// The lower bound is the double just above 0.009999, so 0.009999 itself is refused.
TEST(RmatSchema, MetricStepfactorBoundIsOneUnitAbove0_009999) {
    EXPECT_EQ(kzxRmatMetricStepfactorBound, 0.009999000000000001);
    EXPECT_GT(kzxRmatMetricStepfactorBound, 0.009999);
    // No double lies between the two values, so the bound cannot be moved closer to 0.009999.
    EXPECT_EQ(std::nextafter(0.009999, 1.0), kzxRmatMetricStepfactorBound);
}

// What "Stepfactor" takes and where "HCCollCheckTol" starts, by the document a job is made in.
struct UnitCase {
    const char* name;
    // A function instead of a document, so that the document is made when the test runs and not
    // when the cases are registered.
    zxRef<zxDocument> (*document)();
    // The unit the job is expected to work in, which is not always that of the document's data.
    bool inch;
};

// Found by GoogleTest through the argument's namespace, so a failure prints the case's name
// instead of its raw bytes.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class RmatUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(RmatUnits, StepfactorRangeAndCollisionToleranceFollowTheDocumentsUnit) {
    const UnitCase& c = GetParam();
    zxRef<zxDocument> document = c.document();
    RmatJob job(document->model());
    vqCPrPropertySet* set = job.set();
    ASSERT_NE(set, nullptr);
    // An inch job differs from the table in these two rows only, checked below.
    std::vector<zxExpectedRow> rows = zxParseExpected(kRmatExpected);
    // Only the inch job drops the two rows from the comparison; their values are tested directly
    // further down, so nothing goes unchecked.
    if (c.inch)
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const zxExpectedRow& r) {
                                      return r.name == "Stepfactor" || r.name == "HCCollCheckTol";
                                  }),
                   rows.end());
    zxExpectParamsInOrder(*set, rows);
    EXPECT_EQ(set->count(), 84u) << "the tolerance is the schema's own row, not an extra property";
    EXPECT_EQ(job.value<double>("HCCollCheckTol"), c.inch ? 0.01 : 0.2);
    // Metric refuses all four and inch takes all four. The last value is the metric bound itself,
    // so that bound is exclusive.
    for (double v : {0.004, 0.005, 0.009999, 0.009999000000000001})
        EXPECT_EQ(propSet(set, "Stepfactor", v), c.inch) << v;
    // Refused in both units: 0.003999 is below even the inch range, and 1.0 is an excluded upper
    // limit, as 0.999 is still taken.
    for (double v : {0.003999, 0.0, 1.0, 1.5})
        EXPECT_FALSE(propSet(set, "Stepfactor", v)) << v;
    for (double v : {0.01, 0.5, 0.999})
        EXPECT_TRUE(propSet(set, "Stepfactor", v)) << v;
}

zxRef<zxDocument> metricDocument() {
    return zxDocument::metric();
}
zxRef<zxDocument> inchDocument() {
    return zxDocument::inch();
}
// Covers a document that gives no unit, which has to end up as metric.
zxRef<zxDocument> documentWithoutGeneral() {
    return zxDocument::create();
}
// Rmat asks the document face for its unit; one that has only the application-document face counts
// as metric, whatever its data set says.
zxRef<zxDocument> inchWithoutZentroxDoc() {
    // Naming the faces leaves out the document face, so the inch setting is there but Rmat does
    // not get to it.
    return zxDocument::inch(zxDocument::eAppDocument | zxDocument::eApplication);
}

INSTANTIATE_TEST_SUITE_P(Documents, RmatUnits,
                         testing::Values(UnitCase{"metric", &metricDocument, false},
                                         UnitCase{"inch", &inchDocument, true},
                                         UnitCase{"noGeneral", &documentWithoutGeneral, false},
                                         UnitCase{"inchWithoutZentroxDoc", &inchWithoutZentroxDoc, false}),
                         [](const testing::TestParamInfo<UnitCase>& info) { return info.param.name; });

using Probe = zxSchemaProbe;

class RmatRestriction : public testing::TestWithParam<Probe> {};

TEST_P(RmatRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildRmatSchema, GetParam());
}

// Neighbouring values show where a limit lies: "*SLOPE_ANGLE" takes 89.9 but neither 0 nor 90, and
// "MinRmatHeight" refuses 0 but takes 0.000002. "HoldercheckMode" refuses 1 and takes 3, so its
// values are a list and not a range from 0. Far values such as -1e9 for "*OBERFL" must pass.
INSTANTIATE_TEST_SUITE_P(
    Probes, RmatRestriction,
    testing::Values(Probe{"Stepfactor", 'd', 0.009999, false},
                    Probe{"Stepfactor", 'd', 0.009999000000000001, false},
                    Probe{"Stepfactor", 'd', 0.01, true}, Probe{"Stepfactor", 'd', 0.5, true},
                    Probe{"Stepfactor", 'd', 1.0, false}, Probe{"*SLOPE_ANGLE", 'd', 0, false},
                    Probe{"*SLOPE_ANGLE", 'd', 90, false}, Probe{"*SLOPE_ANGLE", 'd', 89.9, true},
                    Probe{"ReducingZAngle", 'd', 0, true}, Probe{"*SICHDIST", 'd', 0, true},
                    Probe{"*PRECISION", 'd', 0, false}, Probe{"MaxG1", 'd', 0, false},
                    Probe{"MinRmatHeight", 'd', 0, false}, Probe{"MinRmatHeight", 'd', 0.000002, true},
                    Probe{"HCCollCheckTol", 'd', 0, false}, Probe{"ReftoolDiameter", 'd', 0, false},
                    Probe{"ReftoolCornerradius", 'd', 0, false}, Probe{"StepoverStepdown", 'd', 0, false},
                    Probe{"Coolant", 's', 2, false}, Probe{"Coolant", 's', 4, true},
                    Probe{"HoldercheckMode", 's', 1, false}, Probe{"HoldercheckMode", 's', 3, true},
                    Probe{"Type", 'i', 3, true}, Probe{"Type", 'i', 4, false}, Probe{"Type", 'i', 0, false},
                    Probe{"Reftooltype", 'i', 1, true}, Probe{"Reftooltype", 'i', 16, false},
                    Probe{"HorCutType", 's', 0, false}, Probe{"*SLOPE_MODE", 's', 3, true},
                    Probe{"*SLOPE_MODE", 's', 4, false}, Probe{"*OBERFL", 'd', -1e9, true},
                    Probe{"*TIEF", 'd', 1e9, true}, Probe{"*SICHEBENE", 'd', -5, true},
                    Probe{"*AUFMASS", 'd', -7.5, true}, Probe{"BoundaryOffset", 'd', -3, true},
                    Probe{"AllowNegativeAllowance", 's', 9, true}));

} // namespace
