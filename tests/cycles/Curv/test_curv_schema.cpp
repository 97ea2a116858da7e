// Curv's parameter schema: every row against the expected table on a bare set and on factory-made jobs in
// metric and inch documents, the allowed values probed just inside and just outside, its own accessor
// operations, the static property addresses and the offset of a contour entry.
#include "../zxSchemaExpect.h"
#include "curvSchemaExpected.h"

#include "CurvCfg.h"
#include "CurvCfgOps.h"
#include "curvDef.h"
#include "vqCContourData.h"
#include "vqCGenValue.h"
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

using CurvJob = zxFactoryJob<vqCCurvDefImp, vqZxNewCurvDef, kcCurvId>;

TEST(CurvSchema, BareSetHoldsEveryRowInOrder) {
    const std::vector<zxExpectedRow> rows = zxParseExpected(kCurvExpected);
    // The number of parsed rows is checked on its own, so a table that was read short cannot agree
    // with a schema that is short in the same way.
    ASSERT_EQ(rows.size(), 85u);
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildCurvSchema(&set));
    // Has to hold before the loop, which reads the set by the index of the expected row.
    ASSERT_EQ(set.count(), 85u);
    for (unsigned i = 0; i < rows.size(); ++i) {
        // The expected table numbers its rows from 1. Comparing that number with the position
        // finds a row that was dropped or moved in the table itself.
        EXPECT_EQ(rows[i].nNo, static_cast<int>(i + 1));
        zxExpectParam(set, i, rows[i]);
    }
    // What the job's controls, lifecycle and contour check put into the set, not the schema.
    for (const char* name : {"MillAreaRef", "MillAreaRefClipStock", "HCCollCheckTol", "ContourState",
                             "TopBottomClearanceCheck", "IntendedModel", "RestoreFromVersion"})
        EXPECT_FALSE(set.exists(name)) << name;
}

// The builder reports a missing set through its result, so a caller can test for it before using
// the schema.
TEST(CurvSchema, NullSetFailsAndCreatesNothing) {
    EXPECT_FALSE(buildCurvSchema(nullptr));
}

// A new job: the schema, then "ContourState" (empty), "TopBottomClearanceCheck" 0 and the message that
// it has no contours yet; "HCCollCheckTol" only in an inch document, before the two.
TEST(CurvSchema, NewJobsHoldTheSchemaThenTheirStateInMetricAndInchDocuments) {
    for (const bool inch : {false, true}) {
        SCOPED_TRACE(inch ? "inch" : "metric");
        // The document is declared before the job and so outlives it. Locals are destroyed in
        // reverse order, and the job works on this document's model.
        zxRef<zxDocument> document = inch ? zxDocument::inch() : zxDocument::metric();
        CurvJob job(document->model());
        const vqCPrPropertySet* set = job.set();
        ASSERT_NE(set, nullptr);
        zxExpectParamsInOrder(*set, zxParseExpected(kCurvExpected));
        // The checks below count back from the end by up to three. On a shorter set the unsigned
        // index would wrap round to a huge one.
        ASSERT_GE(set->count(), 3u);
        EXPECT_STREQ(set->property(set->count() - 1)->getName(), "TopBottomClearanceCheck");
        EXPECT_STREQ(set->property(set->count() - 2)->getName(), "ContourState");
        // Starts at -1 so that the 0 expected below must have come from the set.
        int check = -1;
        ASSERT_TRUE(propGet(set, "TopBottomClearanceCheck", check));
        EXPECT_EQ(check, 0);
        // The value must be of exactly this type. A null pointer here means that the property
        // holds something else, which is why it is checked before count() is called.
        const zxContourStates* states = exactGenValue<zxContourStates>(*set->find("ContourState")->value());
        ASSERT_NE(states, nullptr);
        EXPECT_EQ(states->count(), 0u);
        EXPECT_TRUE(job->messageList().has("MissingContours"));
        double tolerance = 0;
        // propGet answers whether the property could be read, so this one line checks that it is
        // present in an inch document and absent in a metric one.
        EXPECT_EQ(propGet(set, "HCCollCheckTol", tolerance), inch);
        if (inch) {
            EXPECT_EQ(tolerance, 0.01);
            EXPECT_STREQ(set->property(set->count() - 3)->getName(), "HCCollCheckTol");
        }
        EXPECT_FALSE(set->exists("IntendedModel"));
    }
}

// A value written into a freshly built set, and whether the set must take it.
struct Probe {
    const char* name;
    char type; // 'd' double, 's' short, 'i' int
    // Held as double for each type and cast when it is written. The probes for 's' and 'i' are
    // whole numbers, so the cast loses nothing.
    double value;
    bool accepted;
};

// GoogleTest finds this function by the argument's namespace and prints a failed probe in words
// instead of as raw bytes.
void PrintTo(const Probe& p, std::ostream* os) {
    *os << p.name << " = " << p.value << (p.accepted ? " accepted" : " refused");
}

// Writes the value in the type the probe names, since the parameters are not all doubles. A letter
// other than 'd' or 'i' is written as short.
bool write(vqCPrPropertySet& set, const Probe& p) {
    if (p.type == 'd') return propSet(&set, p.name, p.value);
    if (p.type == 'i') return propSet(&set, p.name, static_cast<int>(p.value));
    return propSet(&set, p.name, static_cast<short>(p.value));
}

class CurvRestriction : public testing::TestWithParam<Probe> {};

// A refused write must also leave the parameter as it was, so the value is read before and after.
// Reading as double works for the short and int parameters too, which allows one comparison for
// all of them.
TEST_P(CurvRestriction, TakesOnlyAllowedValues) {
    const Probe& p = GetParam();
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildCurvSchema(&set));
    double before = 0;
    ASSERT_TRUE(propGet(&set, p.name, before));
    EXPECT_EQ(write(set, p), p.accepted);
    double stored = 0;
    ASSERT_TRUE(propGet(&set, p.name, stored));
    EXPECT_EQ(stored, p.accepted ? p.value : before);
}

// The pairs show which bounds belong to the range. "*STEP_MAX" refuses 0.0001 itself and takes
// 0.00011, "ReducingZAngle" takes 0 but not 90, and the ramp angle takes neither end. "SpindleRPM"
// has a small tolerance below zero: -0.0000005 passes and -0.000001 does not. The negative
// allowances pass because the schema does not limit them; the tool decides in the change rules.
INSTANTIATE_TEST_SUITE_P(
    Probes, CurvRestriction,
    testing::Values(
        Probe{"Type", 'i', 16, true}, Probe{"Type", 'i', 17, true}, Probe{"Type", 'i', 4, false},
        Probe{"ToolRef", 's', 2, true}, Probe{"ToolRef", 's', 0, false}, Probe{"ToolRef", 's', 3, false},
        Probe{"Chamferheight", 'd', 0, true}, Probe{"Chamferheight", 'd', -0.001, false},
        Probe{"*STEP_MAX", 'd', 0.0001, false}, Probe{"*STEP_MAX", 'd', 0.00011, true},
        Probe{"ReducingZAngle", 'd', 0, true}, Probe{"ReducingZAngle", 'd', 89.999, true},
        Probe{"ReducingZAngle", 'd', 90, false}, Probe{"ReducingZAngle", 'd', -0.000001, false},
        Probe{"MacApproachRampAngle", 'd', 45, true}, Probe{"MacApproachRampAngle", 'd', 0, false},
        Probe{"MacApproachRampAngle", 'd', 90, false}, Probe{"SpindleRPM", 'd', 0, true},
        Probe{"SpindleRPM", 'd', -0.0000005, true}, Probe{"SpindleRPM", 'd', -0.000001, false},
        Probe{"*MACRO_START", 's', 8, true}, Probe{"*MACRO_START", 's', 4, false},
        Probe{"StepStrategy", 's', 3, true}, Probe{"StepStrategy", 's', 4, false},
        Probe{"Toolposition", 's', 2, true}, Probe{"Toolposition", 's', 3, false},
        Probe{"CheckPlane", 's', 0, true}, Probe{"CheckPlane", 's', 2, false},
        Probe{"HoldercheckMode", 's', 3, true}, Probe{"HoldercheckMode", 's', 1, false},
        Probe{"*AUFMASS", 'd', -7, true}, Probe{"3DFAllowance", 'd', -1.5, true},
        Probe{"*SICHEBENE", 'd', -40, true}, Probe{"*SICHDIST", 'd', -2, true},
        Probe{"*STOCK_HEIGHT", 'd', -3, true}, Probe{"*ZOFFSET", 'd', -0.5, true},
        Probe{"AllowMultipleFrames", 's', 5, true}, Probe{"MacApproachRampIncrement", 'd', -12, true}));

// Starts at -1, which has every bit set, so a read that delivers nothing does not look like a
// parameter without flags.
short flagsOf(const vqCPrPropertySet& set, const char* name) {
    short f = -1;
    set.getFlags(name, f);
    return f;
}

class CurvAccessor : public ::testing::Test {
protected:
    // The accessor is bound to the set while it is still empty. This works because it looks its
    // properties up when it is called, not when it is made.
    void SetUp() override { ASSERT_TRUE(buildCurvSchema(&set)); }
    vqCPrPropertySet set{"bare"};
    // Must stay below the set, because members are initialised in the order of their declaration
    // and this one takes the set's address.
    zxCurvAccessor cfg{&set};
};

// The first block reads the defaults of a fresh schema, so a changed default shows up here as well
// as in the expected table.
TEST_F(CurvAccessor, ReadsTakeTheirPropertyAsTheirTypeAndWritesGoUnderTheRestrictions) {
    EXPECT_EQ(cfg.getContour().count(), 0);
    EXPECT_EQ(cfg.getToolposition(), 0);
    EXPECT_EQ(cfg.getStockHeight(), 0.0);
    EXPECT_EQ(cfg.getStepStrategy(), 1);
    EXPECT_EQ(cfg.getZoffset(), 0.0);
    EXPECT_EQ(cfg.get3DFAllowance(), 0.0);
    EXPECT_TRUE(cfg.is3DFAllowanceEnabled());
    EXPECT_EQ(cfg.getTrochoidalStepover(), 0);
    EXPECT_EQ(cfg.getClearancePlane(), 20.0);
    EXPECT_EQ(cfg.getSafetyDistance(), 5.0);
    EXPECT_EQ(cfg.getMacroStart(), 2);
    EXPECT_EQ(cfg.getMacApproachRampAngle(), 5.0);
    EXPECT_EQ(cfg.getMacApproachRampLength(), 3.0);
    cfg.setStepStrategy(3);
    EXPECT_EQ(cfg.getStepStrategy(), 3);
    // A write that the restriction refuses is reported by throwing a bool, not by a return value.
    // Callers that can offer a value outside the list have to expect that.
    EXPECT_THROW(cfg.setStepStrategy(4), bool);
    cfg.setZoffset(-2.5);
    EXPECT_EQ(cfg.getZoffset(), -2.5);
    cfg.setZustEilgang(1);
    EXPECT_THROW(cfg.setZustEilgang(2), bool);
    cfg.setMacApproachRampIncrement(0.5249);
    // Read back by name, which shows that the accessor writes to the property the ramp rules and
    // the schema use.
    double increment = 0;
    ASSERT_TRUE(propGet(&set, "MacApproachRampIncrement", increment));
    EXPECT_EQ(increment, 0.5249);
}

// Each flag operation changes its one bit and leaves the others.
TEST_F(CurvAccessor, FlagOperationsChangeOneBit) {
    struct Case {
        const char* name;
        std::function<void(bool)> op;
        short bit;
        bool setMeansOn; // true when op(true) sets the bit (marks, fixed); false for enable
    };
    // Bit 0x1 means disabled, so enabling clears it, while fixed (0x2), warning (0x4) and error
    // (0x8) are set by true. Each entry therefore also says in which direction its operation
    // works.
    const Case cases[] = {
        {"Chamferheight", [&](bool on) { cfg.setChamferheightEnabled(on); }, 0x1, false},
        {"*AUFMASS", [&](bool on) { cfg.setAllowanceEnabled(on); }, 0x1, false},
        {"3DFAllowance", [&](bool on) { cfg.set3DFAllowanceEnabled(on); }, 0x1, false},
        {"TrochoideRadius", [&](bool on) { cfg.setTrochoideRadiusEnabled(on); }, 0x1, false},
        {"TrochoideStep", [&](bool on) { cfg.setTrochoideStepEnabled(on); }, 0x1, false},
        {"MacApproachRampAngle", [&](bool on) { cfg.setMacApproachRampAngleEnabled(on); }, 0x1, false},
        {"MacApproachRampHeight", [&](bool on) { cfg.setMacApproachRampHeightEnabled(on); }, 0x1, false},
        {"MacApproachRampLength", [&](bool on) { cfg.setMacApproachRampLengthEnabled(on); }, 0x1, false},
        {"MacApproachRampIncrement", [&](bool on) { cfg.setMacApproachRampIncrementEnabled(on); }, 0x1,
         false},
        {"*MULTI_POLY", [&](bool on) { cfg.setMultiPolyEnabled(on); }, 0x1, false},
        {"*ZUST_EILGANG", [&](bool on) { cfg.setZustEilgangFixed(on); }, 0x2, true},
        {"*STOCK_HEIGHT", [&](bool on) { cfg.setStockHeightWarningMark(on); }, 0x4, true},
        {"*STOCK_HEIGHT", [&](bool on) { cfg.setStockHeightErrorMark(on); }, 0x8, true},
        {"*ZOFFSET", [&](bool on) { cfg.setZoffsetWarningMark(on); }, 0x4, true},
        {"*ZOFFSET", [&](bool on) { cfg.setZoffsetErrorMark(on); }, 0x8, true},
        {"3DFAllowance", [&](bool on) { cfg.set3DFAllowanceWarningMark(on); }, 0x4, true},
        {"3DFAllowance", [&](bool on) { cfg.set3DFAllowanceErrorMark(on); }, 0x8, true},
        {"*SICHEBENE", [&](bool on) { cfg.setClearancePlaneWarningMark(on); }, 0x4, true},
        {"*SICHEBENE", [&](bool on) { cfg.setClearancePlaneErrorMark(on); }, 0x8, true},
        {"*SICHDIST", [&](bool on) { cfg.setSafetyDistanceWarningMark(on); }, 0x4, true},
    };
    // The whole flag word is compared, not just the one bit, so an operation that also touches a
    // neighbouring bit fails. Both directions are tried, since one of them may change nothing from
    // the starting state.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " bit " + std::to_string(c.bit));
        const short before = flagsOf(set, c.name);
        c.op(true);
        EXPECT_EQ(flagsOf(set, c.name), c.setMeansOn ? (before | c.bit) : (before & ~c.bit));
        c.op(false);
        EXPECT_EQ(flagsOf(set, c.name), c.setMeansOn ? (before & ~c.bit) : (before | c.bit));
        // Some names come up again further down, "3DFAllowance" three times in all. Putting the
        // flags back lets each case start from the schema's own state.
        set.setFlags(c.name, before);
    }
    // The comma operator runs the disabling first and then yields the reading, so the getter is
    // tested against a state that was just changed.
    EXPECT_FALSE((cfg.set3DFAllowanceEnabled(false), cfg.is3DFAllowanceEnabled()));
}

// An accessor made without a set can exist, but using it throws the same bool as a refused write.
// The list takes samples of the different kinds: reads, writes, enables, marks and fixing.
TEST(CurvAccessorUnbound, EveryOperationFailsWithoutASet) {
    // It can be const and still offer the setters, because they change the set it refers to and
    // not the accessor itself.
    const zxCurvAccessor unbound;
    const std::function<void()> calls[] = {
        [&] { unbound.getContour(); },
        [&] { unbound.getStockHeight(); },
        [&] { unbound.setStepStrategy(1); },
        [&] { unbound.setZoffsetErrorMark(true); },
        [&] { unbound.is3DFAllowanceEnabled(); },
        [&] { unbound.getClearancePlane(); },
        [&] { unbound.setZustEilgangFixed(true); },
        [&] { unbound.setMacApproachRampIncrement(1.0); },
        [&] { unbound.setMultiPolyEnabled(true); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), bool);
}

// Each address is a path: first the job's reference to its tool, then the property inside that
// tool. A misspelt part would be no compile error, so the texts are compared here.
TEST(CurvSchema, StaticAddressesPointIntoTheTool) {
    EXPECT_STREQ(zxCurv::toolTypeAddress().text(), "Tool/Type");
    EXPECT_STREQ(zxCurv::toolDiameterAddress().text(), "Tool/Diameter");
    EXPECT_STREQ(zxCurv::toolCornerRadiusAddress().text(), "Tool/CornerRadius");
    EXPECT_STREQ(zxCurv::toolThickShaftAddress().text(), "Tool/ThickShaft");
}

TEST(CurvSchema, ContourDataOffsetIsTheEntrysOffsetOrZero) {
    vqCContourData data;
    EXPECT_EQ(contourDataOffset(data), 0.0);
    // Stored as text on purpose. An entry of the right name but the wrong type must count as no
    // offset, just like a missing one, and must not fail.
    data.bag().add(vqCProperty("Offset", vqCGenValue<vqCString>("nothing")));
    EXPECT_EQ(contourDataOffset(data), 0.0) << "a value that is no number";
    data.setValue("Offset", 0.5);
    EXPECT_EQ(contourDataOffset(data), 0.5);
}

} // namespace
