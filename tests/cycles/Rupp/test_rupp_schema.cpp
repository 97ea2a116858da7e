// Rupp's parameter schema on a bare property set: every row against the expected table, the allowed
// values probed just inside and just outside, and the two static stepover ranges.
#include "../zxSchemaExpect.h"
#include "ruppSchemaExpected.h"

#include "RuppCfg.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

namespace {

using Probe = zxSchemaProbe;

// Runs single values against freshly built Rupp property sets and compares acceptance with the
// expected answer. One suite probes the ranges the schema itself attaches, the other replaces the
// range of "Stepfactor" with one of the two static ranges first. The last test attaches the same
// static range to two sets in turn.
class RuppRestriction : public testing::TestWithParam<Probe> {};

TEST_P(RuppRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildRuppSchema, GetParam());
}

// The pairs pin down which bounds have a tolerance. "*MACRO_ERAD" takes -0.0000005 but not
// -0.000002, so it reaches slightly below zero, while "PlaneFactor" takes 0.0 and already refuses
// -0.0000001. "*VERTZUSTEL" and "*PRECISION" refuse 0.000001 itself and take 0.000002.
INSTANTIATE_TEST_SUITE_P(
    Probes, RuppRestriction,
    testing::Values(Probe{"Stepfactor", 'd', 0.5, true}, Probe{"Stepfactor", 'd', 0.999, true},
                    Probe{"Stepfactor", 'd', 0.0, false}, Probe{"Stepfactor", 'd', 1.0, false},
                    Probe{"PlaneFactor", 'd', 0.0, true}, Probe{"PlaneFactor", 'd', -0.0000001, false},
                    Probe{"*MACRO_ERAD", 'd', 0.0, true}, Probe{"*MACRO_ERAD", 'd', -0.0000005, true},
                    Probe{"*MACRO_ERAD", 'd', -0.000002, false}, Probe{"*FINISH_PASS", 's', 3, true},
                    Probe{"*FINISH_PASS", 's', 2, false}, Probe{"*STEP_MODE", 's', 3, true},
                    Probe{"*STEP_MODE", 's', 1, false}, Probe{"*BOUND_MODE", 's', 3, true},
                    Probe{"*BOUND_MODE", 's', 1, false}, Probe{"*VERTZUSTEL", 'd', 0.000002, true},
                    Probe{"*VERTZUSTEL", 'd', 0.000001, false}, Probe{"*PRECISION", 'd', 0.000002, true},
                    Probe{"*PRECISION", 'd', 0.000001, false},
                    Probe{"TrochoideRadiusFactor", 'd', 1.25, true},
                    Probe{"TrochoideRadiusFactor", 'd', 1.0, false}, Probe{"*CLEAR_ANGLE", 'd', 359.9, true},
                    Probe{"*CLEAR_ANGLE", 'd', 360.0, false}, Probe{"FullcutStrategy", 's', 1, true},
                    Probe{"FullcutStrategy", 's', 2, false}, Probe{"*BEARBEITRICHT", 's', 3, true},
                    Probe{"*BEARBEITRICHT", 's', 0, false}, Probe{"HorizontalOffset", 'd', -7.5, true},
                    Probe{"AllowMultipleFrames", 's', 7, true}, Probe{"ToolRef", 's', 0, false}));

// A value under one of the static ranges, attached to "Stepfactor" the way the change rules do.
struct RangeProbe {
    bool outsideIn; // stepfactorOutsideInRange, else stepfactorRange
    double value;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeProbe; without it a failing case would be printed as raw bytes.
void PrintTo(const RangeProbe& p, std::ostream* os) {
    *os << (p.outsideIn ? "outside-in " : "full ") << p.value << (p.accepted ? " accepted" : " refused");
}

class RuppStepfactorRange : public testing::TestWithParam<RangeProbe> {};

TEST_P(RuppStepfactorRange, BoundsAreExact) {
    const RangeProbe& p = GetParam();
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildRuppSchema(&set));
    // 0.25 lies inside both ranges, so the set holds a permitted value whichever range is attached
    // next.
    ASSERT_TRUE(propSet(&set, "Stepfactor", 0.25));
    set.setRestrictions("Stepfactor",
                        p.outsideIn ? zxRupp::stepfactorOutsideInRange : zxRupp::stepfactorRange);
    EXPECT_EQ(propSet(&set, "Stepfactor", p.value), p.accepted);
}

// 0.500001 is the value that tells the ranges apart: outside-in refuses it, the full range takes
// it. Outside-in still takes 0.5000005, so its upper bound lies a little above 0.5.
INSTANTIATE_TEST_SUITE_P(Ranges, RuppStepfactorRange,
                         testing::Values(RangeProbe{true, 0.5, true}, RangeProbe{true, 0.5000005, true},
                                         RangeProbe{true, 0.500001, false}, RangeProbe{true, 0.0, false},
                                         RangeProbe{true, 1.0, false}, RangeProbe{false, 0.999, true},
                                         RangeProbe{false, 0.500001, true}, RangeProbe{false, 1.0, false},
                                         RangeProbe{false, 0.0, false}));

// The set keeps its own copy: a range attached to one job's set serves unchanged in the next.
TEST(RuppStepfactorRange, SharedRangesOutliveTheSetsTheyWereGivenTo) {
    // The first set is destroyed at the end of its pass, so the second pass shows that the static
    // range survived it. The value 0.6 is refused only because of the attached range; the schema's
    // own range reaches up to 0.999.
    for (int i = 0; i < 2; ++i) {
        vqCPrPropertySet set("bare");
        ASSERT_TRUE(buildRuppSchema(&set));
        set.setRestrictions("Stepfactor", zxRupp::stepfactorOutsideInRange);
        EXPECT_FALSE(propSet(&set, "Stepfactor", 0.6));
    }
}

} // namespace
