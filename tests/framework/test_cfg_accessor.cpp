// The typed accessor: every shared operation against its property and type (a table written from
// the accessor's documented operations, independent of the row list the operations are generated from),
// the flag bits of each shape, failures thrown as false, and the quiet mode.
#include "vqCCfgAccessor.h"
#include "vqCValRestrict.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One row per reading operation. The member pointer has the exact return type T, so a row placed
// in the table of another type does not compile.
template <class T> struct GetRow {
    T (vqCCfgAccessor::*op)() const;
    const char* property;
};
template <class T> struct SetRow {
    // The setters are const because they write into the bound set, which the accessor holds by
    // pointer in mpProp, and not into the accessor itself.
    void (vqCCfgAccessor::*op)(const T&) const;
    const char* property;
};
struct FlagRow {
    void (vqCCfgAccessor::*op)(bool) const;
    const char* property;
    // A mask to combine with the flags, not a bit number: 0x8 stands for the fourth bit.
    short bit;
    bool onSets; // true: on sets the bit; false: on clears it (the enable operations)
};
struct TestRow {
    bool (vqCCfgAccessor::*op)() const;
    const char* property;
    short bit;
    // False for the "enabled" tests, whose bit 0x1 means disabled: they answer true while the bit
    // is clear.
    bool trueWhenSet;
};

// Builds one brace initializer from an operation's bare name. It serves the get and the set tables
// alike, since the vector's element type decides which member pointer is expected.
#define ROW(op, prop)                                                                                        \
    { &vqCCfgAccessor::op, prop }
const std::vector<GetRow<short>> kShortGets = {
    ROW(getAllowNegativeAllowance, "AllowNegativeAllowance"),
    ROW(getBoundMode, "*BOUND_MODE"),
    ROW(getFinishPass, "*FINISH_PASS"),
    ROW(getHoldercheck, "Holdercheck"),
    ROW(getHoldercheckMode, "HoldercheckMode"),
    ROW(getInfeedMode, "InfeedMode"),
    ROW(getMachiningDirection, "*BEARBEITRICHT"),
    ROW(getMacroTmode, "*MACRO_TMODE"),
    ROW(getModelCheck, "ModelCheck"),
    ROW(getMultiPoly, "*MULTI_POLY"),
    ROW(getSlopeMode, "*SLOPE_MODE"),
    ROW(getStepMode, "*STEP_MODE"),
    ROW(getStockmode, "Stockmode"),
    ROW(getUseMinG0Dist, "UseMinG0Dist"),
};
const std::vector<GetRow<double>> kDoubleGets = {
    ROW(getAllowance, "*AUFMASS"),
    ROW(getHorizontalOffset, "HorizontalOffset"),
    ROW(getReftoolDiameter, "ReftoolDiameter"),
    ROW(getStepfactor, "Stepfactor"),
};
const std::vector<GetRow<int>> kIntGets = {ROW(getToolType, "Type")};
const std::vector<GetRow<long>> kLongGets = {ROW(getJobId, "*JOBID")};

const std::vector<SetRow<short>> kShortSets = {
    ROW(setAllowNegativeAllowance, "AllowNegativeAllowance"),
    ROW(setBoundMode, "*BOUND_MODE"),
    ROW(setHoldercheckMode, "HoldercheckMode"),
    ROW(setInfeedMode, "InfeedMode"),
    ROW(setMacroStart, "*MACRO_START"),
    ROW(setStockmode, "Stockmode"),
};
const std::vector<SetRow<double>> kDoubleSets = {
    ROW(setHeadClearance, "HeadClearance"),
    ROW(setHolderClearance, "HolderClearance"),
    ROW(setReftoolDiameter, "ReftoolDiameter"),
    ROW(setStepfactor, "Stepfactor"),
};
#undef ROW

// Bit 0x1 marks a property as disabled, so switching on clears it and switching off sets it.
#define ENABLE(op, prop)                                                                                     \
    { &vqCCfgAccessor::op, prop, 0x1, false }
// The marks work the plain way round, each with its own bit: on sets the bit, off clears it.
#define MARK(op, prop, bit)                                                                                  \
    { &vqCCfgAccessor::op, prop, bit, true }
const std::vector<FlagRow> kFlagOps = {
    ENABLE(setAddSurfsEnabled, "AddSurfs"),
    ENABLE(setBoundaryOffsetEnabled, "BoundaryOffset"),
    ENABLE(setClimbEnabled, "*CLIMB"),
    ENABLE(setConsiderTooltypeEnabled, "considerTooltype"),
    ENABLE(setFilletCornersEnabled, "*FILLET_CORNERS"),
    ENABLE(setFilletRadiusEnabled, "*FILLET_RADIUS"),
    ENABLE(setFinishPassEnabled, "*FINISH_PASS"),
    ENABLE(setGenerateArcsEnabled, "*GENERATE_ARCS"),
    ENABLE(setHCClearanceFactorEnabled, "HCClearanceFactor"),
    ENABLE(setHeadClearanceEnabled, "HeadClearance"),
    ENABLE(setHolderClearanceEnabled, "HolderClearance"),
    ENABLE(setHoldercheckEnabled, "Holdercheck"),
    ENABLE(setHoldercheckModeEnabled, "HoldercheckMode"),
    ENABLE(setInfeedFeedrateEnabled, "InfeedFeedrate"),
    ENABLE(setInfeedRadiusEnabled, "*INFEED_RADIUS"),
    ENABLE(setMacAppFeedEnabled, "MacAppFeed"),
    ENABLE(setMacRetFeedEnabled, "MacRetFeed"),
    ENABLE(setMacroEndEnabled, "*MACRO_END"),
    ENABLE(setMacroEradEnabled, "*MACRO_ERAD"),
    ENABLE(setMacroNormalEnabled, "*MACRO_NORMAL"),
    ENABLE(setMacroSradEnabled, "*MACRO_SRAD"),
    ENABLE(setMacroStartEnabled, "*MACRO_START"),
    ENABLE(setMacroTradEnabled, "*MACRO_TRAD"),
    ENABLE(setMacroTswinEnabled, "*MACRO_TSWIN"),
    ENABLE(setPlanesOnlyEnabled, "*PLANES_ONLY"),
    ENABLE(setPlungepointEnabled, "Plungepoint"),
    ENABLE(setSafetyMaxDistEnabled, "*SICH_MAXDIST"),
    ENABLE(setSlopeAngleEnabled, "*SLOPE_ANGLE"),
    ENABLE(setStockmodeEnabled, "Stockmode"),
    MARK(setBoundModeFixed, "*BOUND_MODE", 0x2),
    MARK(setAllowanceWarningMark, "*AUFMASS", 0x4),
    MARK(setAllowanceErrorMark, "*AUFMASS", 0x8),
    MARK(setHorizontalOffsetErrorMark, "HorizontalOffset", 0x8),
    MARK(setReftoolDiameterErrorMark, "ReftoolDiameter", 0x8),
};
#undef ENABLE
#undef MARK

const std::vector<TestRow> kFlagTests = {
    {&vqCCfgAccessor::isFinishPassEnabled, "*FINISH_PASS", 0x1, false},
    {&vqCCfgAccessor::isHoldercheckEnabled, "Holdercheck", 0x1, false},
    {&vqCCfgAccessor::isInfeedModeEnabled, "InfeedMode", 0x1, false},
    {&vqCCfgAccessor::isMacroStartEnabled, "*MACRO_START", 0x1, false},
    {&vqCCfgAccessor::isBoundModeFixed, "*BOUND_MODE", 0x2, true},
};

// Turns each generated row into "+1" whatever its arguments, so the list expands to 0 +1 +1 ...
// and the constant below is the number of rows, known at compile time.
#define ZX_COUNT_ROW(shape, op, prop, T) +1
constexpr int kGeneratedShared = 0 ZX_CFG_SHARED_OPS(ZX_COUNT_ROW);
#undef ZX_COUNT_ROW

// True only if f throws a bool that is false. A thrown true and a normal return both give false,
// and an exception of another type is not caught here and reaches the test.
bool throwsFalse(const std::function<void()>& f) {
    try {
        f();
    } catch (bool b) {
        return !b;
    }
    return false;
}

short flagsOf(const vqCPrPropertySet& set, const char* name) {
    // The start value is no flag combination the tests expect, so a getFlags that left f alone
    // would show up as a mismatch.
    short f = -1;
    set.getFlags(name, f);
    return f;
}

// Each test gets a fresh fixture. The set is declared before cfg, so it is constructed before cfg
// is bound to its address and is destroyed after it.
class Accessor : public ::testing::Test {
protected:
    vqCPrPropertySet set{"Job"};
    vqCCfgAccessor cfg{&set};
    vqCCfgAccessor unbound;
};

TEST_F(Accessor, TheTableCoversEverySharedOperation) {
    // The sum is 14 + 4 + 1 + 1 reads, 6 + 4 writes, 34 flag changes and 5 flag tests, which makes
    // 69. A new shared operation needs a row in one of these tables and a new number in both
    // checks below.
    const std::size_t tabled = kShortGets.size() + kDoubleGets.size() + kIntGets.size() + kLongGets.size() +
                               kShortSets.size() + kDoubleSets.size() + kFlagOps.size() + kFlagTests.size();
    EXPECT_EQ(tabled, 69u);
    EXPECT_EQ(kGeneratedShared, 69);
    EXPECT_TRUE(unbound.mbThrow);
    EXPECT_EQ(unbound.mpProp, nullptr);
}

// Takes each row through four states: property missing, accessor unbound, value convertible, value
// not convertible. The order matters, as the first check needs a set that does not hold the
// property yet. An ASSERT that fails ends only this function, so the caller goes on with its next
// table.
template <class T>
void checkGets(const std::vector<GetRow<T>>& rows, vqCPrPropertySet& set, vqCCfgAccessor& cfg,
               vqCCfgAccessor& unbound) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.property);
        EXPECT_TRUE(throwsFalse([&] { (cfg.*row.op)(); })) << "missing property";
        EXPECT_TRUE(throwsFalse([&] { (unbound.*row.op)(); })) << "unbound";
        // 3.0 is exact in short, int, long and double, so the read can be compared with T(3)
        // without a tolerance.
        ASSERT_TRUE(set.setPropValueAs(row.property, 3.0)) << "stored as a double, read as the row's type";
        EXPECT_EQ((cfg.*row.op)(), T(3));
        // Removed first, so that the string makes a new property and does not meet the one holding
        // a double.
        set.remove(row.property);
        set.setPropValueAs(row.property, vqCString("x"));
        EXPECT_TRUE(throwsFalse([&] { (cfg.*row.op)(); })) << "a value that does not convert";
        // Leaves the set as it was found, so the next row and the next table start with their
        // property missing again.
        set.remove(row.property);
    }
}

TEST_F(Accessor, ReadsTakeTheirPropertyAsTheirTypeAndThrowFalseOnFailure) {
    checkGets(kShortGets, set, cfg, unbound);
    checkGets(kDoubleGets, set, cfg, unbound);
    checkGets(kIntGets, set, cfg, unbound);
    checkGets(kLongGets, set, cfg, unbound);
}

// Writes 2 to create the property, then has 4 refused by a restriction and checks that 2 is still
// there. The two values differ so that a write that went through despite the exception would be
// noticed.
template <class T>
void checkSets(const std::vector<SetRow<T>>& rows, vqCPrPropertySet& set, vqCCfgAccessor& cfg,
               vqCCfgAccessor& unbound) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.property);
        EXPECT_TRUE(throwsFalse([&] { (unbound.*row.op)(T(1)); }));
        (cfg.*row.op)(T(2));
        // An ASSERT, because the next line dereferences what find returns.
        ASSERT_NE(set.find(row.property), nullptr) << "created";
        EXPECT_TRUE(set.find(row.property)->value()->isType(typeid(T)));
        // The limit is set after the 2 is stored and is broken by the 2 as well as by the 4. The
        // stored value is nevertheless expected to stay, since only the new write is refused.
        set.setRestrictions(row.property, vqCValBigger<double>(5));
        EXPECT_TRUE(throwsFalse([&] { (cfg.*row.op)(T(4)); })) << "refused by the restriction";
        T back{};
        set.getPropValueAs(row.property, back);
        EXPECT_EQ(back, T(2));
    }
}

TEST_F(Accessor, WritesCreateTheirPropertyAsTheirTypeAndThrowFalseWhenRefused) {
    // The rows leave their properties and restrictions in the shared set. That works because no
    // name occurs twice in the two tables: a repeated one would meet the limit of 5 and have its
    // first write of 2 refused.
    checkSets(kShortSets, set, cfg, unbound);
    checkSets(kDoubleSets, set, cfg, unbound);
}

TEST_F(Accessor, FlagChangesMoveOneBitAndPassEveryOtherThrough) {
    for (const FlagRow& row : kFlagOps) {
        SCOPED_TRACE(row.property);
        set.setPropValueAs(row.property, 0);
        // The starts cover no flag, high bits only, every low bit set, and bit 0x1 beside a
        // foreign bit. From 0xEF, for example, setAllowanceErrorMark(true) leaves 0xEF and (false)
        // gives 0xE7.
        for (short start : {short(0x0), short(0xE0), short(0xEF), short(0x21)}) {
            set.setFlags(row.property, start);
            (cfg.*row.op)(true);
            // The cast is needed because | and ~ work on int. For setClimbEnabled from 0x21, on
            // gives 0x20 and off gives 0x21.
            const short on = row.onSets ? short(start | row.bit) : short(start & ~row.bit);
            EXPECT_EQ(flagsOf(set, row.property), on) << std::hex << start;
            (cfg.*row.op)(false);
            // The flags are not reset between the two calls, yet the expectation is still worked
            // out from start: the first call may have changed only row.bit, and this one decides
            // that bit anew.
            const short off = row.onSets ? short(start & ~row.bit) : short(start | row.bit);
            EXPECT_EQ(flagsOf(set, row.property), off) << std::hex << start;
        }
        // Flag changes differ from writes here: with the property gone they do nothing and create
        // nothing, while an unbound accessor still throws.
        set.remove(row.property);
        EXPECT_NO_THROW((cfg.*row.op)(true)) << "a missing property";
        EXPECT_FALSE(set.exists(row.property)) << "is not created";
        EXPECT_TRUE(throwsFalse([&] { (unbound.*row.op)(true); }));
    }
}

TEST_F(Accessor, FlagTestsReadOneBitAndTreatAMissingPropertyAsFlagsZero) {
    for (const TestRow& row : kFlagTests) {
        SCOPED_TRACE(row.property);
        // Flags of zero mean enabled for the four tests of bit 0x1 and not fixed for
        // isBoundModeFixed, hence the negation. The names in this table are distinct, so the
        // property is missing for each row although none is removed.
        EXPECT_EQ((cfg.*row.op)(), !row.trueWhenSet) << "missing";
        set.setPropValueAs(row.property, 0);
        // 0x21 and 0x22 carry one of the two tested bits each, so a test that read the other bit
        // would fail on them.
        for (short flags : {short(0x0), short(0x20), short(0x21), short(0x22), short(0x23), short(0xE3)}) {
            set.setFlags(row.property, flags);
            const bool bitSet = (flags & row.bit) != 0;
            EXPECT_EQ((cfg.*row.op)(), row.trueWhenSet ? bitSet : !bitSet) << std::hex << flags;
        }
        EXPECT_TRUE(throwsFalse([&] { (unbound.*row.op)(); }));
    }
}

// The same rules with results written out as literals, so they do not depend on the formulas of
// the table-driven tests.
TEST_F(Accessor, TheTabledCasesOfTheFlagsAndValues) {
    set.setPropValueAs("MacRetFeed", 200.0);
    set.setFlags("MacRetFeed", 0xA0);
    cfg.setMacRetFeedEnabled(false);
    EXPECT_EQ(flagsOf(set, "MacRetFeed"), 0xA1);
    cfg.setMacRetFeedEnabled(true);
    EXPECT_EQ(flagsOf(set, "MacRetFeed"), 0xA0);

    set.setPropValueAs("*AUFMASS", 0.0);
    set.setFlags("*AUFMASS", 0x21);
    // 0x21 | 0x4 is 0x25: the disabled bit 0x1 and the foreign 0x20 stay. Below, clearing 0x8 in
    // 0x29 gives 0x21.
    cfg.setAllowanceWarningMark(true);
    EXPECT_EQ(flagsOf(set, "*AUFMASS"), 0x25);
    set.setFlags("*AUFMASS", 0x29);
    cfg.setAllowanceErrorMark(false);
    EXPECT_EQ(flagsOf(set, "*AUFMASS"), 0x21);

    set.setPropValueAs("*BOUND_MODE", short(0));
    set.setFlags("*BOUND_MODE", 0x20);
    cfg.setBoundModeFixed(true);
    EXPECT_EQ(flagsOf(set, "*BOUND_MODE"), 0x22);
    EXPECT_TRUE(cfg.isBoundModeFixed());
    // Bit 0x1 alone does not count as fixed, only 0x2 does.
    set.setFlags("*BOUND_MODE", 0x21);
    EXPECT_FALSE(cfg.isBoundModeFixed());
    EXPECT_TRUE(cfg.isMacroStartEnabled()) << "no \"*MACRO_START\" in the set";

    set.setPropValueAs("Stepfactor", 0.5);
    // Both limits are exclusive, so 1.5 is refused and the 0.5 stored before must still be read
    // afterwards.
    set.setRestrictions("Stepfactor", vqCAnd(vqCValBigger<double>(0), vqCValSmaller<double>(1)));
    EXPECT_TRUE(throwsFalse([&] { cfg.setStepfactor(1.5); }));
    EXPECT_DOUBLE_EQ(cfg.getStepfactor(), 0.5);
    // Stockmode was not stored in this test, so the bound accessor fails on the missing property
    // and the unbound one on having no set.
    EXPECT_TRUE(throwsFalse([&] { cfg.getStockmode(); }));
    EXPECT_TRUE(throwsFalse([&] { unbound.getStockmode(); }));
}

TEST_F(Accessor, QuietModeReadsZeroAndLetsRefusedWritesPass) {
    vqCPrPropertySet tmp("TMP");
    vqCCfgAccessor quiet(&tmp);
    // Switches this one accessor to quiet: a failed read gives zero and a failed write is dropped
    // without an exception.
    quiet.mbThrow = false;
    EXPECT_EQ(quiet.getStockmode(), 0);
    EXPECT_DOUBLE_EQ(quiet.getStepfactor(), 0.0);
    tmp.setPropValueAs("Stockmode", vqCString("x"));
    EXPECT_EQ(quiet.getStockmode(), 0) << "a value that does not convert reads as 0";
    tmp.setPropValueAs("Stepfactor", 0.5);
    tmp.setRestrictions("Stepfactor", vqCValSmaller<double>(1));
    EXPECT_NO_THROW(quiet.setStepfactor(1.5));
    EXPECT_DOUBLE_EQ(quiet.getStepfactor(), 0.5);
    // The property still holds the string that could not be read as a number, as changing flags
    // does not depend on the value.
    quiet.setStockmodeEnabled(false);
    EXPECT_EQ(flagsOf(tmp, "Stockmode"), 0x1) << "flag changes work as usual";

    vqCCfgAccessor quietUnbound;
    quietUnbound.mbThrow = false;
    EXPECT_NO_THROW(quietUnbound.setStepfactor(0.1));
    EXPECT_NO_THROW(quietUnbound.setStockmodeEnabled(false));
    // Without a set, a quiet flag test answers as for flags of zero: enabled, and not fixed.
    EXPECT_TRUE(quietUnbound.isMacroStartEnabled());
    EXPECT_FALSE(quietUnbound.isBoundModeFixed());
}

} // namespace
