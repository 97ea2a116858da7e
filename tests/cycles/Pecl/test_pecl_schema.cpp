// Pecl's parameter schema on a bare property set: the rows in order are checked with every cycle's
// (../test_shared_job.cpp); here the allowed values at their edges and the parameters left free.
#include "../zxSchemaExpect.h"

#include "PeclCfg.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

namespace {

using Probe = zxSchemaProbe;

// A probe holds a parameter name, a letter for the value's type ('s' for short, 'd' for double),
// the value to try and whether the set must take it.
class PeclRestriction : public testing::TestWithParam<Probe> {};

TEST_P(PeclRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildPeclSchema, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Probes, PeclRestriction,
    testing::Values(Probe{"ToolRef", 's', 1, true}, Probe{"ToolRef", 's', 2, true},
                    Probe{"ToolRef", 's', 0, false}, Probe{"*SLOPE_ANGLE", 'd', 0.0, false},
                    Probe{"*SLOPE_ANGLE", 'd', 90.0, false}, Probe{"*SLOPE_ANGLE", 'd', 89.9, true},
                    Probe{"ReducingZAngle", 'd', 0.0, true}, Probe{"ReducingZAngle", 'd', 90.0, false},
                    Probe{"*SICHDIST", 'd', 0.0, true}, Probe{"*SICHDIST", 'd', -1.0, false},
                    Probe{"*PRECISION", 'd', 0.000001, false}, Probe{"*PRECISION", 'd', 0.00001, true},
                    Probe{"ReftoolDiameter", 'd', 0.0, false}, Probe{"ReftoolDiameter", 'd', 0.001, true},
                    Probe{"*SLOPE_MODE", 's', 3, true}, Probe{"*SLOPE_MODE", 's', 4, false},
                    Probe{"*BOUND_MODE", 's', 2, false}, Probe{"HoldercheckMode", 's', 3, true},
                    Probe{"*MACRO_START", 's', 8, false}, Probe{"*STEP_MAX", 'd', 0.0001, false},
                    Probe{"AllowMultipleFrames", 's', 7, true}));

// These take any value, negative ones included.
TEST(PeclSchema, FreeParametersTakeNegativeValues) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildPeclSchema(&set));
    for (const char* name : {"*AUFMASS", "BoundaryOffset", "*OBERFL", "*TIEF", "*SICHEBENE", "*STOCK_HEIGHT",
                             "*STEP_DOWN", "*RIF_TOL"}) {
        EXPECT_TRUE(propSet(&set, name, -1234.5)) << name;
        // Declared afresh as null for each name, so a pointer found for one parameter cannot carry
        // over into the check of the next.
        const vqCValResBase* restriction = nullptr;
        set.getRestrictions(name, restriction);
        EXPECT_EQ(restriction, nullptr) << name;
    }
}

// "ToolRef" offers its values in the order 2, 1.
TEST(PeclSchema, ToolRefListsTwoBeforeOne) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildPeclSchema(&set));
    const vqCValResBase* restriction = nullptr;
    ASSERT_TRUE(set.getRestrictions("ToolRef", restriction));
    // The cast gives null for any restriction that is not a list of shorts, and the assertion then
    // ends the test before the pointer is used.
    const auto* list = dynamic_cast<const vqCValConcrete<short>*>(restriction);
    ASSERT_NE(list, nullptr);
    // Asserted first because both positions are read below. The ToolRef probes above accept 1 and
    // 2 in either order, so only these reads notice a swap.
    ASSERT_EQ(list->values().count(), 2u);
    EXPECT_EQ(list->values().at(0), 2);
    EXPECT_EQ(list->values().at(1), 1);
}

} // namespace
