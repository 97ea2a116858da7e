// Scal's parameter schema on a bare property set: the rows in order are checked with every cycle's
// (../test_shared_job.cpp); here the allowed values at their edges, the parameters left free and
// what a new job reads.
#include "../zxSchemaExpect.h"
#include "scalJob.h"

#include "ScalCfg.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

namespace {

using Probe = zxSchemaProbe;

class ScalRestriction : public testing::TestWithParam<Probe> {};

TEST_P(ScalRestriction, TakesOnlyAllowedValues) {
    zxExpectProbe(&buildScalSchema, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Probes, ScalRestriction,
    testing::Values(Probe{"*BEARBEITRICHT", 's', 3, true}, Probe{"*BEARBEITRICHT", 's', 9, true},
                    Probe{"*BEARBEITRICHT", 's', 1, false}, Probe{"*BEARBEITRICHT", 's', 2, false},
                    Probe{"InfeedMode", 's', 1, true}, Probe{"InfeedMode", 's', 5, true},
                    Probe{"InfeedMode", 's', 0, false}, Probe{"InfeedMode", 's', 6, false},
                    Probe{"*INV_RICHT", 's', 1, true}, Probe{"*INV_ZUST", 's', 2, false},
                    Probe{"*MACRO_SRAD", 'd', 0.0, true}, Probe{"*MACRO_SRAD", 'd', -0.0001, false},
                    Probe{"*MACRO_ERAD", 'd', 0.0, true}, Probe{"*MACRO_ERAD", 'd', -0.0001, false},
                    Probe{"ReducingZAngle", 'd', 0.0, true}, Probe{"ReducingZAngle", 'd', 89.99, true},
                    Probe{"ReducingZAngle", 'd', 90.0, false}, Probe{"ReducingZAngle", 'd', -0.000001, false},
                    Probe{"ToolRef", 's', 1, true}, Probe{"ToolRef", 's', 2, true},
                    Probe{"ToolRef", 's', 0, false}, Probe{"*SICH_MAXDIST", 'd', 0.0002, true},
                    Probe{"*SICH_MAXDIST", 'd', 0.0001, false}, Probe{"*STEP_MAX", 'd', 0.0002, true},
                    Probe{"*STEP_MAX", 'd', 0.0001, false}, Probe{"SyncStrategy", 's', 2, false},
                    Probe{"HoldercheckMode", 's', 3, true}, Probe{"HoldercheckMode", 's', 1, false}));

// These take any value, negative ones included.
TEST(ScalSchema, FreeParametersTakeAnyValue) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildScalSchema(&set));
    for (const char* name : {"Offset", "ConncectFactor", "*TIEF", "*AUFMASS", "HorizontalOffset",
                             "*SICHEBENE", "*HORIZUSTELL"}) {
        EXPECT_TRUE(propSet(&set, name, -1234.5)) << name;
        const vqCValResBase* restriction = nullptr;
        set.getRestrictions(name, restriction);
        EXPECT_EQ(restriction, nullptr) << name;
    }
    EXPECT_TRUE(propSet(&set, "AllowNegativeAllowance", short(-3)));
}

TEST(ScalSchema, ANullSetBuildsNothing) {
    EXPECT_FALSE(buildScalSchema(nullptr));
}

// A new job machines along one profile: what only the flow uses is disabled, and so is the infeed
// feed rate, which only the flow's first two infeed modes use.
TEST(ScalSchema, ANewJobIsSetUpForOneProfile) {
    zxRef<zxDocument> document = zxDocument::metric();
    ScalJob job(document->model());
    EXPECT_EQ(job.value<short>("*BEARBEITRICHT"), 3);
    EXPECT_EQ(job.value<short>("InfeedMode"), 1);
    EXPECT_EQ(job.value<short>("*INV_RICHT"), 1);
    EXPECT_EQ(job.value<short>("*INV_ZUST"), 0);
    for (const char* name : {"ProfilesFlow", "Synclines", "RevProf1", "RevProf2", "InfeedMode"}) {
        short flags = 0;
        ASSERT_TRUE(job.set()->getFlags(name, flags)) << name;
        EXPECT_EQ(flags & 0x1, 0x1) << name;
    }
    EXPECT_TRUE(job->messageList().has("MissingProfile")) << "initialize checks the profile";
}

} // namespace
