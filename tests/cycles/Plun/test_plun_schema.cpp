// Plun's parameter schema beyond the shared suites: the values its restrictions take and refuse, the
// one "Boundary" of the two writes, its own accessor operations and its static addresses and
// direction restrictions.
#include "plunSchemaExpected.h"

#include "PlunCfg.h"
#include "PlunCfgOps.h"
#include "plunJob.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCPropAddress.h"
#include "vqCValRestrict.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value is kept as a double for all parameters, also for whole-number ones, so that one table
// can serve them all.
struct Probe {
    const char* pszName;
    double dValue;
    bool bTaken;
};

// Each value written into a fresh bare set, as a typed input of the parameter's own type.
TEST(PlunSchema, RestrictionsTakeAndRefuseAtTheirBounds) {
    // The pairs show which bounds belong to the range: ReducingZAngle takes 0 but not 90,
    // *MACRO_EWIN takes 90 but not 0, and *PRECISION must be above 1e-06. Direction 3 is refused
    // because a bare set starts with Nibbling's directions.
    const Probe probes[] = {
        {"Type", 1, false},
        {"Type", 2, true},
        {"Type", 3, true},
        {"*BEARBEITRICHT", 1, true},
        {"*BEARBEITRICHT", 2, true},
        {"*BEARBEITRICHT", 3, false},
        {"PlunStrat", 0, false},
        {"PlunStrat", 2, true},
        {"ToolRef", 0, false},
        {"ReducingZAngle", 0, true},
        {"ReducingZAngle", 89.9, true},
        {"ReducingZAngle", 90, false},
        {"*MACRO_EWIN", 90, true},
        {"*MACRO_EWIN", 0, false},
        {"*MACRO_EWIN", 90.000001, false},
        {"*SICHDIST", 0, true},
        {"*SICHDIST", -1e-06, false},
        {"*PRECISION", 2e-06, true},
        {"*PRECISION", 1e-06, false},
        {"*MIN_STEPDOWN", 2e-06, true},
        {"*MIN_STEPDOWN", 1e-06, false},
        {"StepPathB", 0.001, true},
        {"StepPathB", 0, false},
        {"RetractFeedrate", 0.5, true},
        {"RetractFeedrate", 0, false},
        {"*BOUND_MODE", 3, true},
        {"*BOUND_MODE", 4, false},
        {"RetractLengthSaved", -5, true},
        {"*TIEF", -1000, true},
    };
    for (const Probe& p : probes) {
        // A new set for each probe, so that a value taken earlier cannot influence the next
        // result.
        vqCPrPropertySet set("bare");
        ASSERT_TRUE(buildPlunSchema(&set));
        EXPECT_EQ(set.setPropValueAs(p.pszName, p.dValue), p.bTaken) << p.pszName << " " << p.dValue;
    }
}

// The restriction is applied to writes, not to the default: the set starts with 1, yet writing
// that same 1 is refused.
TEST(PlunSchema, TypeKeepsItsDefaultOfOneThatItsRestrictionRefuses) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildPlunSchema(&set));
    int type = 0;
    ASSERT_TRUE(propGet(&set, "Type", type));
    EXPECT_EQ(type, 1);
    EXPECT_FALSE(propSet(&set, "Type", 1));
}

// The second write of the name must land on the existing property. A duplicate would show in both
// numbers, as 2 and 72.
TEST(PlunSchema, BoundaryWrittenTwiceIsOneProperty) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildPlunSchema(&set));
    unsigned boundaries = 0;
    for (unsigned i = 0; i < set.count(); ++i)
        boundaries += std::string(set.property(i)->getName()) == "Boundary";
    EXPECT_EQ(boundaries, 1u);
    EXPECT_EQ(set.count(), 71u);
}

TEST(PlunSchema, StaticAddressesAndDirectionsAreThePlunOnes) {
    EXPECT_STREQ(zxPlun::toolCenterCuttingAddress().text(), "Tool/CenterCutting");
    EXPECT_STREQ(zxPlun::toolUpwardCuttingAddress().text(), "Tool/UpwardCutting");
    EXPECT_STREQ(zxPlun::toolCutWidthAddress().text(), "Tool/CutWidth");
    EXPECT_STREQ(zxPlun::toolDiameterAddress().text(), "Tool/Diameter");
    // Directions 1 and 2 are common to both strategies; the difference lies in 3, along the
    // profile.
    for (short d : {1, 2}) {
        EXPECT_TRUE(zxPlun::nibblingDirections().isValidValue(d)) << d;
        EXPECT_TRUE(zxPlun::drillingDirections().isValidValue(d)) << d;
    }
    EXPECT_FALSE(zxPlun::nibblingDirections().isValidValue(short(3)));
    EXPECT_TRUE(zxPlun::drillingDirections().isValidValue(short(3)));
}

// The accessor's own operations on a bare set: values, flags, and the tool's three over a tool set.
TEST(PlunSchema, AccessorReadsWritesAndMarksItsParameters) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildPlunSchema(&set));
    // The accessor works on the set it is given and keeps no values itself, so a const accessor
    // can still write, and the set has to outlive it.
    const zxPlunAccessor c(&set);
    c.setPlunStrat(2);
    EXPECT_EQ(c.getPlunStrat(), 2);
    c.setMacroErad(4.5);
    EXPECT_EQ(c.getMacroErad(), 4.5);
    c.setRetractLengthSaved(6.0);
    EXPECT_EQ(c.getRetractLengthSaved(), 6.0);
    c.setInvertDirection(1);
    c.setInvertStepover(1);
    EXPECT_EQ(c.getInvertDirection(), 1);
    EXPECT_EQ(c.getInvertStepover(), 1);
    // A refused write is thrown as a bool. The strategy was set to 2 above, but a bare set has no
    // job whose rules would widen the list of directions, so 3 is still not allowed.
    EXPECT_THROW(c.setMachiningDirection(3), bool) << "refused until Drilling allows it";

    EXPECT_TRUE(c.isProfileStorable());
    // The flags are read first and written back with 0x40 added, so the other bits survive.
    short flags = 0;
    set.getFlags("Profile", flags);
    set.setFlags("Profile", short(flags | 0x40));
    EXPECT_FALSE(c.isProfileStorable());

    c.setPlunStratFixed(true);
    c.setStepPathNErrorMark(true);
    c.setStepSideWarningMark(true);
    c.setStepPathBWarningMark(true);
    c.setPlungepointsEnabled(false);
    c.setRetractFeedrateEnabled(true);
    // Whole flag words are compared, not single bits, so a setter that disturbs a neighbouring bit
    // fails too. The error mark shows as 0x28 = 0x20 + 0x8 and the warning mark as 0x24 = 0x20 +
    // 0x4.
    const std::pair<const char*, short> expected[] = {{"PlunStrat", 0x22},    {"StepPathN", 0x28},
                                                      {"StepSide", 0x24},     {"StepPathB", 0x25},
                                                      {"Plungepoints", 0x21}, {"RetractFeedrate", 0xA0}};
    for (const auto& [name, f] : expected) {
        short got = 0;
        set.getFlags(name, got);
        EXPECT_EQ(got, f) << name;
    }

    // This set is filled by hand without the schema: the accessor needs just the properties it is
    // asked for. A getter whose property does not exist throws a bool, as a refused write does.
    vqCPrPropertySet tool("tool");
    tool.setPropValueAs("Diameter", 10.0);
    tool.setPropValueAs("CenterCutting", short(0));
    tool.setPropValueAs("CutWidth", 7.0);
    const zxPlunAccessor t(&tool);
    EXPECT_EQ(t.getDiameter(), 10.0);
    EXPECT_EQ(t.getCenterCutting(), 0);
    EXPECT_EQ(t.getCutWidth(), 7.0);
    EXPECT_THROW(t.getPlunStrat(), bool) << "the tool's set has no job parameters";
}

} // namespace
