// Rupp's own accessor operations, on a set built by Rupp's schema: each reaches its property with its
// shape and type.
#include "RuppCfg.h"
#include "RuppCfgOps.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs Rupp's accessor against a real property set and compares what lands in the set by property
// name, so an operation wired to the wrong property, flag bit or type shows up. The fixture builds
// the schema first and the accessor then works on that set through a pointer. A last test calls
// the operations on an accessor with no set and expects each to throw. This macro turns every row
// of the operation list into +1.
#define ZX_COUNT_ROW(shape, op, prop, T) +1
// Expands to 0 +1 +1 and so on, giving the number of listed operations at compile time.
constexpr int kRuppOps = 0 ZX_CFG_RUPP_OPS(ZX_COUNT_ROW);
#undef ZX_COUNT_ROW

// If getFlags leaves f untouched, -1 comes back; the flag test then fails, since clearing a bit of
// -1 cannot give -1 again.
short flagsOf(const vqCPrPropertySet& set, const char* name) {
    short f = -1;
    set.getFlags(name, f);
    return f;
}

class RuppAccessor : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a half-built set.
    void SetUp() override { ASSERT_TRUE(buildRuppSchema(&set)); }
    // Must stay declared before cfg, which takes its address.
    vqCPrPropertySet set{"bare"};
    zxRuppAccessor cfg{&set};
};

// A flag operation, the property it must change and the bit it sets for true (0x1 is cleared by an
// enable operation for true).
struct FlagRow {
    void (zxRuppAccessor::*op)(bool) const;
    const char* property;
    short bit;
};

TEST_F(RuppAccessor, FlagOperationsChangeTheirPropertysBit) {
    const FlagRow rows[] = {
        {&zxRuppAccessor::setPlaneFactorEnabled, "PlaneFactor", 0x1},
        {&zxRuppAccessor::setClearAngleEnabled, "*CLEAR_ANGLE", 0x1},
        {&zxRuppAccessor::setMacroStartFixed, "*MACRO_START", 0x2},
        {&zxRuppAccessor::setMacroEndFixed, "*MACRO_END", 0x2},
        {&zxRuppAccessor::setMacroEradFixed, "*MACRO_ERAD", 0x2},
        {&zxRuppAccessor::setTrochoideMaxRadiusEnabled, "TrochoideMaxRadius", 0x1},
        {&zxRuppAccessor::setTrochoideMinRadiusEnabled, "TrochoideMinRadius", 0x1},
        {&zxRuppAccessor::setTrochoideMaxStepEnabled, "TrochoideMaxStep", 0x1},
        {&zxRuppAccessor::setTrochoideMinStepEnabled, "TrochoideMinStep", 0x1},
        {&zxRuppAccessor::setTrochoideRadiusFactorEnabled, "TrochoideRadiusFactor", 0x1},
        {&zxRuppAccessor::setTrochoideStepFactorEnabled, "TrochoideStepFactor", 0x1},
    };
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.property);
        const short start = flagsOf(set, row.property);
        // Enable operations work inverted: true clears 0x1, while the fixing operations set 0x2
        // for true.
        const bool enable = row.bit == 0x1;
        (cfg.*row.op)(true);
        // Comparing whole flag words also proves the other bits survive: "PlaneFactor" goes from
        // 0x21 to 0x20, "*MACRO_START" from 0x20 to 0x22.
        EXPECT_EQ(flagsOf(set, row.property), enable ? short(start & ~0x1) : short(start | row.bit));
        (cfg.*row.op)(false);
        EXPECT_EQ(flagsOf(set, row.property), enable ? short(start | 0x1) : short(start & ~row.bit));
    }
}

TEST_F(RuppAccessor, ReadsAndWritesTakeTheirPropertyAsTheirType) {
    EXPECT_EQ(cfg.getPlaneFactor(), 0.5);
    cfg.setPlaneFactor(0.3);
    EXPECT_EQ(cfg.getPlaneFactor(), 0.3);
    EXPECT_THROW(cfg.setPlaneFactor(-0.1), bool) << "PlaneFactor >= 0";

    EXPECT_EQ(cfg.getAllowTrochoide(), 0);
    EXPECT_EQ(cfg.getFullcutStrategy(), 0);
    cfg.setFullcutStrategy(1);
    EXPECT_EQ(cfg.getFullcutStrategy(), 1);
    EXPECT_THROW(cfg.setFullcutStrategy(2), bool) << "2 only once the rules admit it";

    // Both values differ from the schema defaults 2 and 3, so the reads below prove that the
    // writes arrived.
    cfg.setMacroEnd(3);
    cfg.setMacroErad(0.0);
    short end = 0;
    double erad = -1;
    ASSERT_TRUE(set.getPropValueAs("*MACRO_END", end));
    ASSERT_TRUE(set.getPropValueAs("*MACRO_ERAD", erad));
    EXPECT_EQ(end, 3);
    EXPECT_EQ(erad, 0.0);
    // Checks the type held in the property itself, apart from the value read above.
    EXPECT_TRUE(set.find("*MACRO_END")->value()->isType(typeid(short)));
    EXPECT_TRUE(set.find("*MACRO_ERAD")->value()->isType(typeid(double)));
}

TEST_F(RuppAccessor, PlaneFactorTestFollowsItsDisabledFlag) {
    EXPECT_FALSE(cfg.isPlaneFactorEnabled()) << "starts 0x21";
    cfg.setPlaneFactorEnabled(true);
    EXPECT_TRUE(cfg.isPlaneFactorEnabled());
    EXPECT_EQ(flagsOf(set, "PlaneFactor"), 0x20);
}

TEST(RuppAccessorUnbound, EveryOperationFailsWithoutASet) {
    // A new operation breaks this count, a reminder to add its call below; the list's own length
    // is not checked.
    EXPECT_EQ(kRuppOps, 19);
    const zxRuppAccessor unbound;
    const std::function<void()> calls[] = {
        [&] { unbound.isPlaneFactorEnabled(); },
        [&] { unbound.getPlaneFactor(); },
        [&] { unbound.setPlaneFactor(0.1); },
        [&] { unbound.setPlaneFactorEnabled(true); },
        [&] { unbound.setClearAngleEnabled(true); },
        [&] { unbound.getAllowTrochoide(); },
        [&] { unbound.getFullcutStrategy(); },
        [&] { unbound.setFullcutStrategy(1); },
        [&] { unbound.setMacroStartFixed(true); },
        [&] { unbound.setMacroEnd(3); },
        [&] { unbound.setMacroEndFixed(true); },
        [&] { unbound.setMacroErad(0.0); },
        [&] { unbound.setMacroEradFixed(true); },
        [&] { unbound.setTrochoideMaxRadiusEnabled(true); },
        [&] { unbound.setTrochoideMinRadiusEnabled(true); },
        [&] { unbound.setTrochoideMaxStepEnabled(true); },
        [&] { unbound.setTrochoideMinStepEnabled(true); },
        [&] { unbound.setTrochoideRadiusFactorEnabled(true); },
        [&] { unbound.setTrochoideStepFactorEnabled(true); },
    };
    // Expects the same exception type, bool, that a value outside the allowed range raises.
    for (const auto& call : calls)
        EXPECT_THROW(call(), bool);
}

} // namespace
