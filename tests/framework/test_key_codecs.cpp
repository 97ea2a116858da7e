// Key codecs: the file's value of a scaled key, and its inverse back into the parameter.
#include "zxKeyCodecs.h"

#include <gtest/gtest.h>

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
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaledKey,
                         testing::Values(ScaledCase{"Doubled", 2.0, 0.25, 0.5},
                                         ScaledCase{"Negated", -1.0, 2.5, -2.5},
                                         ScaledCase{"NegatedZero", -1.0, 0.0, -0.0},
                                         ScaledCase{"DoubledNegative", 2.0, -0.75, -1.5}),
                         [](const testing::TestParamInfo<ScaledCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
