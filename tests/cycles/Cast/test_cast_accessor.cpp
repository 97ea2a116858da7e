// Cast's own accessor operations, on a set built by Cast's schema.
#include "CastCfg.h"
#include "CastCfgOps.h"
#include "vqCPrPropertySet.h"

#include <gtest/gtest.h>

namespace {

// Marking toggles one bit: 0x20 with 0x8 added gives 0x28, and clearing the mark returns to 0x20
// without touching the other bit.
TEST(CastAccessor, ReadsAndMarksTheStockHeight) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(buildCastSchema(&set));
    zxCastAccessor cfg(&set);
    EXPECT_EQ(cfg.getGussAufmass(), 10.0);
    cfg.setGussAufmassErrorMark(true);
    short flags = 0;
    ASSERT_TRUE(set.getFlags("*GUSSAUFMASS", flags));
    EXPECT_EQ(flags, 0x28);
    cfg.setGussAufmassErrorMark(false);
    ASSERT_TRUE(set.getFlags("*GUSSAUFMASS", flags));
    EXPECT_EQ(flags, 0x20);
}

TEST(CastAccessor, FailsWithoutTheStockHeight) {
    // With no set bound, reading and marking both throw a bool. Over an empty set only the read
    // throws: marking does nothing and must not create the parameter.
    zxCastAccessor unbound;
    EXPECT_THROW(unbound.getGussAufmass(), bool);
    EXPECT_THROW(unbound.setGussAufmassErrorMark(true), bool);
    vqCPrPropertySet empty("empty");
    zxCastAccessor cfg(&empty);
    EXPECT_THROW(cfg.getGussAufmass(), bool);
    EXPECT_NO_THROW(cfg.setGussAufmassErrorMark(true));
    EXPECT_FALSE(empty.exists("*GUSSAUFMASS"));
}

} // namespace
