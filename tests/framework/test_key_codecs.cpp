// Key codecs: the file's value of a scaled key, and its inverse back into the parameter; computed
// numbers without a negative zero.
#include "zxKeyCodecs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ScaledCase {
    const char* name;
    double factor;
    double parameter;
    double file;
};

class ScaledKey : public testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledKey, WritesTheScaledValueAndReadsItBack) {
    const ScaledCase& c = GetParam();
    const zxScaledKey codec{"*KEY", c.factor};
    const zxCfgValue value = codec.forward(c.parameter);
    EXPECT_EQ(value.msKey, "*KEY");
    EXPECT_EQ(value.meKind, zxCfgValue::eNumber);
    EXPECT_EQ(value.mdValue[0], c.file);
    EXPECT_EQ(codec.inverse(c.file), c.parameter);
    // A zero is 0 both ways, never -0 (which the file would show as "-0").
    EXPECT_EQ(std::signbit(value.mdValue[0]), std::signbit(c.file));
    EXPECT_EQ(std::signbit(codec.inverse(c.file)), std::signbit(c.parameter));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaledKey,
                         testing::Values(ScaledCase{"Doubled", 2.0, 0.25, 0.5},
                                         ScaledCase{"Negated", -1.0, 2.5, -2.5},
                                         ScaledCase{"NegatedZero", -1.0, 0.0, 0.0},
                                         ScaledCase{"DoubledNegativeZero", 2.0, 0.0, 0.0},
                                         ScaledCase{"DoubledNegative", 2.0, -0.75, -1.5}),
                         [](const testing::TestParamInfo<ScaledCase>& info) {
                             return std::string(info.param.name);
                         });

// Every computed number goes to the file and the status check as 0 where it came out as -0, in a
// point too; every other number stands as it is, the smallest ones included.
TEST(ComputedValue, HoldsNoNegativeZero) {
    const zxCfgValue number = zxCfgValue::number("*N", -0.0);
    EXPECT_FALSE(std::signbit(number.mdValue[0]));
    const zxCfgValue point = zxCfgValue::point("*P", -0.0, 2.0, -0.0);
    EXPECT_FALSE(std::signbit(point.mdValue[0]) || std::signbit(point.mdValue[2]));
    EXPECT_EQ(point.mdValue[1], 2.0);
    for (double v : {-0.25, -5e-324, 5e-324, 1e300})
        EXPECT_EQ(zxCfgValue::number("*N", v).mdValue[0], v);
}

} // namespace
