// The schema builder: every row form it supports, the common head blocks, and what a null set gets.
#include "../cycles/zxSchemaExpect.h"

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCheckcfg.h"
#include "zxPropAccess.h"
#include "zxSchema.h"

#include <gtest/gtest.h>

namespace {

// One row of every type and every restriction form, including those Cast does not use.
constexpr zxParamRow kEveryForm[] = {
    {"aLong", zxLong, 7, 0x0, none},
    {"aULong", zxULong, 9, 0x1, none},
    {"anInt", zxInt, -3, 0x2, oneOf(-3, 5, 7)},
    {"aUInt", zxUInt, 254, 0x20, oneOf(0, 1, 2, 3, 4, 5, 6, 254)},
    {"aShort", zxShort, 4, 0x21, oneOf(4, 1, 4)},
    {"aBool", zxBool, true, 0x22, none},
    {"aReal", zxDouble, -0.25, 0xA0, ge(-0.25)},
    {"aBelow", zxDouble, 1.5, 0xA1, lt(2)},
    {"anAngle", zxDouble, 90.0, 0x20, gt(0) && lt(90.000001)},
    {"aText", zxString, "mtol", 0x0, none},
    {"anId", zxString, zxTheTypeId, 0x2, none},
    {"aPoint", zxPoint, zxEmpty, 0x0, none},
    {"someContours", zxContourSet, zxEmpty, 0x0, none},
    {"someSurfaces", zxSurfaceSet, zxEmpty, 0x0, none},
    {"aPlungePoint", zxPointData, zxEmpty, 0x20, none},
};
constexpr zxParamBlock kEveryFormBlocks[] = {{kEveryForm, "test"}};

// One line per row of kEveryForm, in the same order, with index, name, type, default, flags and
// restriction. Three cells differ from the way the rows are written above: 90.0 is listed as 90,
// zxTheTypeId as the id passed to the build, and the doubled 4 in {4, 1, 4} stays because a list
// is kept as given. A new row form needs a line here at the same position.
constexpr const char* kEveryFormExpected = R"(
1  | aLong        | long      | 7     | 0x0  | none
2  | aULong       | ulong     | 9     | 0x1  | none
3  | anInt        | int       | -3    | 0x2  | {-3, 5, 7}
4  | aUInt        | uint      | 254   | 0x20 | {0, 1, 2, 3, 4, 5, 6, 254}
5  | aShort       | short     | 4     | 0x21 | {4, 1, 4}
6  | aBool        | bool      | true  | 0x22 | none
7  | aReal        | double    | -0.25 | 0xA0 | >= -0.25
8  | aBelow       | double    | 1.5   | 0xA1 | < 2
9  | anAngle      | double    | 90    | 0x20 | > 0 and < 90.000001
10 | aText        | string    | mtol  | 0x0  | none
11 | anId         | string    | Zfin  | 0x2  | none
12 | aPoint       | point     | empty | 0x0  | none
13 | someContours | contours  | empty | 0x0  | none
14 | someSurfaces | surfaces  | empty | 0x0  | none
15 | aPlungePoint | pointdata | empty | 0x20 | none
)";

TEST(SchemaBuilder, BuildsEveryRowFormInOrder) {
    vqCPrPropertySet set("bare");
    // The third argument is the type id that takes the place of zxTheTypeId, so "anId" in row 11
    // ends up with "Zfin" as its default.
    ASSERT_TRUE(zxBuildSchema(&set, zxSchema(kEveryFormBlocks), "Zfin"));
    const std::vector<zxExpectedRow> rows = zxParseExpected(kEveryFormExpected);
    // The loop below uses one index for both the set and the table, so a difference in length has
    // to stop the test here. It also shows that the build adds nothing beyond the 15 rows.
    ASSERT_EQ(set.count(), rows.size());
    for (unsigned i = 0; i < rows.size(); ++i)
        zxExpectParam(set, i, rows[i]);
    EXPECT_EQ(zxSchema(kEveryFormBlocks).rowCount(), rows.size());
}

// Writes go to a freshly built set at and just beyond the limits, which shows that the
// restrictions are active on the properties and not merely stored for display.
TEST(SchemaBuilder, RestrictionsBoundTheBuiltValues) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(zxBuildSchema(&set, zxSchema(kEveryFormBlocks), "Zfin"));
    // ge includes its limit: -0.25 passes, and -0.2500001 is just below it.
    EXPECT_TRUE(propSet(&set, "aReal", -0.25));
    EXPECT_FALSE(propSet(&set, "aReal", -0.2500001));
    EXPECT_TRUE(propSet(&set, "aBelow", 1.999));
    // lt leaves its limit out, so 2.0 is refused where 1.999 passed.
    EXPECT_FALSE(propSet(&set, "aBelow", 2.0));
    // The upper limit is 90.000001 and exclusive, which lets exactly 90.0 through. The lower limit
    // is exclusive too, so 0.0 fails on the next line.
    EXPECT_TRUE(propSet(&set, "anAngle", 90.0));
    EXPECT_FALSE(propSet(&set, "anAngle", 0.0));
    EXPECT_TRUE(propSet(&set, "aUInt", 254u));
    EXPECT_FALSE(propSet(&set, "aUInt", 255u));
    // A list allows its members and not the range between them: 6 lies between 5 and 7 but is not
    // in {-3, 5, 7}.
    EXPECT_FALSE(propSet(&set, "anInt", 6));
}

TEST(SchemaBuilder, SetsTheFlagWordWholeEvenWhenZero) {
    // Both arrays are static because a constexpr block that refers to the rows needs an address
    // fixed at compile time.
    static constexpr zxParamRow rows[] = {{"x", zxShort, 1, 0x0, none}};
    static constexpr zxParamBlock blocks[] = {{rows, "test"}};
    vqCPrPropertySet set("bare");
    // The property exists before the build, with value 5 and flags 0x21, so the build must
    // overwrite both. On an empty set, a builder that skipped a zero flag word could go unnoticed.
    ASSERT_TRUE(propSet(&set, "x", short(5)));
    ASSERT_TRUE(set.setFlags("x", 0x21));
    // No row here uses zxTheTypeId, and the build succeeds with a null type id.
    ASSERT_TRUE(zxBuildSchema(&set, zxSchema(blocks), nullptr));
    // The start value -1 differs from the expected 0, so a read that left the variable alone would
    // not pass.
    short flags = -1;
    ASSERT_TRUE(set.getFlags("x", flags));
    EXPECT_EQ(flags, 0);
    short value = 0;
    ASSERT_TRUE(propGet(&set, "x", value));
    EXPECT_EQ(value, 1);
}

TEST(SchemaBuilder, NullSetIsRefusedByEveryBuilder) {
    EXPECT_FALSE(zxBuildSchema(nullptr, zxSchema(kEveryFormBlocks), "Cast"));
    EXPECT_FALSE(buildJobHead(nullptr, "Cast"));
    EXPECT_FALSE(buildGenSetup(nullptr));
    EXPECT_FALSE(buildAutoCheck(nullptr));
}

// The rows that the three head builders make together, in order. TYPEID in row 3 is a placeholder
// that the test replaces with the id of the cycle under test.
constexpr const char* kHeadExpected = R"(
1  | *JOBID                     | long   | 1        | 0x0  | none
2  | Name                       | string | empty    | 0x0  | none
3  | JobType                    | string | TYPEID   | 0x2  | none
4  | *COMMENT                   | string | empty    | 0x20 | none
5  | JobState                   | int    | 2        | 0x0  | none
6  | G0Color                    | uint   | 255      | 0x0  | none
7  | G1Color                    | uint   | 65535    | 0x0  | none
8  | collColor                  | uint   | 16711935 | 0x0  | none
9  | tAxesColor                 | uint   | 16711680 | 0x0  | none
10 | tAxesSize                  | uint   | 0        | 0x0  | {0, 1, 2, 3}
11 | collSize                   | uint   | 1        | 0x0  | {0, 1, 2, 3}
12 | TFBIncHead                 | short  | 0        | 0x20 | {0, 1}
13 | TFBPointEnable             | bool   | false    | 0x20 | none
14 | TFBPoint                   | point  | empty    | 0x20 | none
15 | TFBPointEnable2            | bool   | false    | 0x20 | none
16 | TFBPoint2                  | point  | empty    | 0x20 | none
17 | PofAutoCheckPrecision      | double | 0.08     | 0x1  | > 0
18 | PofAutoCheckModelPrecision | double | 0.064    | 0x1  | > 0
19 | PofAutoCheckTip            | short  | 1        | 0x1  | {0, 1}
20 | PofAutoCheckTipTol         | short  | 1        | 0x1  | {0, 1}
21 | PofAutoCheckHolder         | short  | 1        | 0x1  | {0, 1}
22 | PofAutoCheckStep           | double | 0.8      | 0x1  | > 0
)";

class CommonHead : public testing::TestWithParam<const char*> {};

// The head is the same for every cycle but for the default of "JobType", the cycle's type id.
TEST_P(CommonHead, IsTheSameRowsWithTheTypeId) {
    const char* typeId = GetParam();
    vqCPrPropertySet set("bare");
    // The three builders fill the same set one after another. Rows are compared by position, so
    // the order of these calls has to match the order of the table.
    ASSERT_TRUE(buildJobHead(&set, typeId));
    ASSERT_TRUE(buildGenSetup(&set));
    ASSERT_TRUE(buildAutoCheck(&set));
    std::vector<zxExpectedRow> rows = zxParseExpected(kHeadExpected);
    // Index 2 is row 3, "JobType", counted from zero. A row inserted before it in the table moves
    // this index as well.
    rows[2].def = typeId;
    ASSERT_EQ(set.count(), rows.size());
    for (unsigned i = 0; i < rows.size(); ++i)
        zxExpectParam(set, i, rows[i]);
}

INSTANTIATE_TEST_SUITE_P(AllCycles, CommonHead,
                         testing::Values("Cast", "Curv", "Iso", "Pecl", "Plun", "Rmat", "Rupp", "Rwrk",
                                         "Scal", "Stoc", "Zfin", "Zres"));

} // namespace
