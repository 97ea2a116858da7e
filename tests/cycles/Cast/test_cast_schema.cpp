// Cast's parameter schema on a bare property set: every row against the expected table, and the
// allowed values probed just inside and just outside.
#include "../zxSchemaExpect.h"
#include "castSchemaExpected.h"

#include "CastCfg.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

namespace {

// The set belongs to no job, so no change rule has run and the flags are those the schema itself
// gives.
TEST(CastSchema, DisabledAtCreationAreExactlyTheDependentParameters) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildCastSchema(&set));
    // Listed in schema order, because the loop below collects the names by index. A new dependent
    // parameter has to be entered at its place, not at the end.
    const std::vector<std::string> expected = {"PofAutoCheckPrecision",
                                               "PofAutoCheckModelPrecision",
                                               "PofAutoCheckTip",
                                               "PofAutoCheckTipTol",
                                               "PofAutoCheckHolder",
                                               "PofAutoCheckStep",
                                               "considerTooltype",
                                               "*MACRO_START",
                                               "*MACRO_SRAD",
                                               "*MACRO_END",
                                               "*MACRO_ERAD",
                                               "*MACRO_TSWIN",
                                               "*MACRO_TRAD",
                                               "MacAppFeed",
                                               "MacRetFeed",
                                               "HoldercheckMode",
                                               "HolderClearance",
                                               "HeadClearance",
                                               "HCClearanceFactor"};
    std::vector<std::string> disabled;
    // Bit 0x1 is the disabled flag; the other bits are ignored here.
    for (unsigned i = 0; i < set.count(); ++i)
        if (set.property(i)->getFlags() & 0x1) disabled.push_back(set.property(i)->getName());
    // Comparing whole vectors catches a parameter missing from the list, one too many, and a
    // changed order.
    EXPECT_EQ(disabled, expected);
}

using Probe = zxSchemaProbe;

// No fixture is needed, since each probe is given the schema builder and not a job.
class CastRestriction : public testing::TestWithParam<Probe> {};

TEST_P(CastRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildCastSchema, GetParam());
}

// A probe holds the parameter, a letter for the value's type, the value, and whether it must be
// accepted. Pairs close in on a bound: "Stepfactor" excludes both 0 and 1 but takes 0.999999,
// while "ReducingZAngle" includes 0 and excludes 90. "SpindleRPM" has some tolerance below zero:
// -0.0000005 passes and -0.000002 does not. "*STEP_MODE" is a list of values and not a range, as 0
// and 2 pass but 1 fails.
INSTANTIATE_TEST_SUITE_P(
    Probes, CastRestriction,
    testing::Values(Probe{"Stepfactor", 'd', 0.5, true}, Probe{"Stepfactor", 'd', 0.0, false},
                    Probe{"Stepfactor", 'd', 1.0, false}, Probe{"Stepfactor", 'd', 0.999999, true},
                    Probe{"ReducingZAngle", 'd', 0.0, true}, Probe{"ReducingZAngle", 'd', 90.0, false},
                    Probe{"ReducingZAngle", 'd', 89.9999, true}, Probe{"*MACRO_TRAD", 'd', 0.0001, false},
                    Probe{"*MACRO_TRAD", 'd', 0.00011, true}, Probe{"collSize", 'u', 4, false},
                    Probe{"collSize", 'u', 3, true}, Probe{"SpindleRPM", 'd', -0.0000005, true},
                    Probe{"SpindleRPM", 'd', -0.000002, false}, Probe{"*PRECISION", 'd', 0.000001, false},
                    Probe{"*PRECISION", 'd', 0.0000011, true}, Probe{"*STEP_MODE", 's', 0, true},
                    Probe{"*STEP_MODE", 's', 2, true}, Probe{"*STEP_MODE", 's', 1, false},
                    Probe{"*MACRO_START", 's', 8, true}, Probe{"*MACRO_START", 's', 4, false},
                    Probe{"ToolRef", 's', 2, true}, Probe{"ToolRef", 's', 0, false},
                    Probe{"*AUFMASS", 'd', -1e9, true}, Probe{"*AUFMASS", 'd', 1e9, true},
                    Probe{"*OBERFL", 'd', -123.5, true}, Probe{"*GUSSAUFMASS", 'd', 0.0, false},
                    Probe{"AllowMultipleFrames", 's', 7, true}, Probe{"HCClearanceFactor", 'd', 0.0, true}));

} // namespace
