// Stoc's parameter schema on a bare property set: every row against the expected table, what the
// older job definition leaves out, the allowed values at their edges, and the two stepover ranges.
#include "../zxSchemaExpect.h"
#include "stocSchemaExpected.h"

#include "StocCfg.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

namespace {

// The rows in order are checked with every cycle's; what the older job definition leaves out of them:
TEST(StocSchema, BareSetHoldsNoneOfTheNewerCyclesParameters) {
    // The set has no job around it, so a name found here can only come from buildStocSchema. That
    // call is asserted first because a set left empty by a failed build would pass the absence
    // checks just as well.
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildStocSchema(&set));
    for (const char* absent : {"TFBIncHead", "PofAutoCheckPrecision", "CheckPlane", "*STEP_MODE",
                               "*GUSSAUFMASS", "Plungepoint", "BigStepOutIn", "*3DFMODE", "3DFModeStock"})
        EXPECT_FALSE(set.exists(absent)) << absent;
}

using Probe = zxSchemaProbe;

// Carries no state of its own. zxExpectProbe gets the schema builder rather than a finished set,
// and one probe makes one test, so a refused value in one row has no bearing on the next.
class StocRestriction : public testing::TestWithParam<Probe> {};

TEST_P(StocRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildStocSchema, GetParam());
}

// The probes stand in pairs on both sides of a limit, so a changed limit needs both moved:
// "Stepfactor" takes 0.999 and refuses 1.0, "*SICH_MAXDIST" takes 0.0002 and refuses 0.0001. Zero
// is allowed for "*MACRO_SRAD" but -0.0000001 is not, while "MacAppFeed" still takes -0.0000005.
INSTANTIATE_TEST_SUITE_P(
    Probes, StocRestriction,
    testing::Values(Probe{"Stepfactor", 'd', 0.5, true}, Probe{"Stepfactor", 'd', 0.999, true},
                    Probe{"Stepfactor", 'd', 0.0, false}, Probe{"Stepfactor", 'd', 1.0, false},
                    Probe{"*MACRO_SRAD", 'd', 0.0, true}, Probe{"*MACRO_SRAD", 'd', -0.0000001, false},
                    Probe{"*MACRO_ERAD", 'd', 0.0, true}, Probe{"*MACRO_ERAD", 'd', -0.0000001, false},
                    Probe{"MacAppFeed", 'd', -0.0000005, true}, Probe{"Stockmode", 's', 3, true},
                    Probe{"Stockmode", 's', 4, false}, Probe{"*FINISH_PASS", 's', 3, false},
                    Probe{"*VERTZUSTEL", 'd', 0.0000001, true}, Probe{"*VERTZUSTEL", 'd', 0.0, false},
                    Probe{"*SICH_MAXDIST", 'd', 0.0002, true}, Probe{"*SICH_MAXDIST", 'd', 0.0001, false},
                    Probe{"*BOUND_MODE", 's', 1, false}, Probe{"ToolRef", 's', 0, false},
                    Probe{"AllowMultipleFrames", 's', 7, true}));

// "ToolRef" offers its values in the order 2, 1.
TEST(StocSchema, ToolRefListsTwoBeforeOne) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildStocSchema(&set));
    const vqCValResBase* restriction = nullptr;
    ASSERT_TRUE(set.getRestrictions("ToolRef", restriction));
    // The order can be read only from a list of single values; with a restriction of another class
    // the cast gives null and the test ends before values() is called.
    const auto* list = dynamic_cast<const vqCValConcrete<short>*>(restriction);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->values().count(), 2u);
    EXPECT_EQ(list->values().at(0), 2);
    EXPECT_EQ(list->values().at(1), 1);
}

struct RangeProbe {
    bool outsideIn; // stepfactorOutsideInRange, else stepfactorRange
    double value;
    bool accepted;
};

// GoogleTest picks this up for its failure text, so a row reads "outside-in 0.5 accepted" instead
// of a dump of bytes.
void PrintTo(const RangeProbe& p, std::ostream* os) {
    *os << (p.outsideIn ? "outside-in " : "full ") << p.value << (p.accepted ? " accepted" : " refused");
}

class StocStepfactorRange : public testing::TestWithParam<RangeProbe> {};

TEST_P(StocStepfactorRange, BoundsAreExact) {
    const RangeProbe& p = GetParam();
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildStocSchema(&set));
    // 0.25 lies inside both ranges, so the property holds a valid value when its restriction is
    // exchanged below.
    ASSERT_TRUE(propSet(&set, "Stepfactor", 0.25));
    set.setRestrictions("Stepfactor",
                        p.outsideIn ? zxStoc::stepfactorOutsideInRange : zxStoc::stepfactorRange);
    EXPECT_EQ(propSet(&set, "Stepfactor", p.value), p.accepted);
}

// 0.500001 is refused outside-in and accepted in the full range, which shows that the exchange
// took effect. Outside-in, 0.5000005 still passes, so the upper limit has a tolerance smaller than
// 0.000001.
INSTANTIATE_TEST_SUITE_P(Ranges, StocStepfactorRange,
                         testing::Values(RangeProbe{true, 0.5, true}, RangeProbe{true, 0.5000005, true},
                                         RangeProbe{true, 0.500001, false}, RangeProbe{true, 0.0, false},
                                         RangeProbe{true, 1.0, false}, RangeProbe{false, 0.999, true},
                                         RangeProbe{false, 0.500001, true}, RangeProbe{false, 1.0, false},
                                         RangeProbe{false, 0.0, false}));

} // namespace
