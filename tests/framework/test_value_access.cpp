// Class-type values and restrictions through a real property set: point data read and written by the
// typed accessors, and the change rules' edit of a lent list restriction.
#include "vqAllocProbe.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqIfGenValue.h"
#include "zxGenValues.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ValueAccess, PointDataComesBackWithFlagAndPoint) {
    vqCPrPropertySet set("job");
    // The first write creates the property with default point data; the second replaces the value
    // of a property that already exists.
    ASSERT_TRUE(propSet(&set, "Plungepoint", vqCPointData()));
    ASSERT_TRUE(propSet(&set, "Plungepoint", vqCPointData(true, vqCGePoint(1, 2, 3))));
    vqCPointData out;
    ASSERT_TRUE(propGet(&set, "Plungepoint", out));
    EXPECT_TRUE(out.mbFlag);
    EXPECT_EQ(out.mPoint, vqCGePoint(1, 2, 3));
}

TEST(ValueAccess, PointDataFromAPropertyOfAnotherTypeIsRefused) {
    vqCPrPropertySet set("job");
    ASSERT_TRUE(propSet(&set, "TFBPoint", vqCGePoint(4, 5, 6)));
    ASSERT_TRUE(propSet(&set, "Stepfactor", 0.5));
    // The target starts with values found in neither property, so the checks below show that a
    // refused read leaves it untouched.
    vqCPointData out(true, vqCGePoint(7, 7, 7));
    // A bare point is not turned into point data when read, and the last line shows that point
    // data cannot be written to a point either.
    EXPECT_FALSE(propGet(&set, "TFBPoint", out));
    EXPECT_FALSE(propGet(&set, "Stepfactor", out));
    EXPECT_TRUE(out.mbFlag);
    EXPECT_EQ(out.mPoint, vqCGePoint(7, 7, 7));
    EXPECT_FALSE(propSet(&set, "TFBPoint", vqCPointData()));
}

TEST(ValueAccess, VectorPropertyTakesTextThatConverts) {
    vqCPrPropertySet set("job");
    // The first write settles the type as a vector. Later text has to convert to one: "1 0 0"
    // does, while "east" is refused and leaves (1, 0, 0) in place.
    ASSERT_TRUE(propSet(&set, "FACENORM", vqCGeVector(0, 0, 1)));
    EXPECT_TRUE(propSet(&set, "FACENORM", vqCString("1 0 0")));
    EXPECT_FALSE(propSet(&set, "FACENORM", vqCString("east")));
    vqCGeVector out;
    ASSERT_TRUE(propGet(&set, "FACENORM", out));
    EXPECT_EQ(out, vqCGeVector(1, 0, 0));
}

TEST(ValueAccess, ReadsTakeNoHeapMemoryForTheirTemporaries) {
    vqCPrPropertySet set("job");
    ASSERT_TRUE(propSet(&set, "Stepfactor", 0.5));
    ASSERT_TRUE(propSet(&set, "Plungepoint", vqCPointData(true, vqCGePoint(1, 2, 3))));
    // The count is taken after the writes, so the comparison at the end covers the three reads
    // alone.
    const long made = vqGenValAllocCounts().mnMade;
    double factor = 0.0;
    short truncated = 0;
    vqCPointData point;
    EXPECT_TRUE(propGet(&set, "Stepfactor", factor));
    // Reading a double into a short goes through a conversion, which must not allocate either. The
    // converted number itself is not checked.
    EXPECT_TRUE(propGet(&set, "Stepfactor", truncated));
    EXPECT_TRUE(propGet(&set, "Plungepoint", point));
    EXPECT_EQ(vqGenValAllocCounts().mnMade, made);
}

TEST(ValueAccess, RestrictionsGuardWritesAfterConversion) {
    vqCPrPropertySet set("job");
    ASSERT_TRUE(propSet(&set, "Stepfactor", 0.5));
    set.setRestrictions("Stepfactor", vqCAnd(vqCValBigger<double>(0), vqCValSmaller<double>(1)));
    EXPECT_FALSE(propSet(&set, "Stepfactor", 1.0));
    // The text is converted first and the number then tested: "0" becomes 0, which the exclusive
    // lower limit refuses, while "0.25" lies between 0 and 1.
    EXPECT_FALSE(propSet(&set, "Stepfactor", vqCString("0")));
    EXPECT_TRUE(propSet(&set, "Stepfactor", vqCString("0.25")));
    double out = 0.0;
    ASSERT_TRUE(propGet(&set, "Stepfactor", out));
    EXPECT_EQ(out, 0.25);
}

// Copies out the members of a list of shorts. A null pointer or another kind of restriction gives
// an empty vector, as the dynamic_cast then yields null.
std::vector<short> listOf(const vqCValResBase* restriction) {
    const auto* list = dynamic_cast<const vqCValConcrete<short>*>(restriction);
    if (!list) return {};
    return std::vector<short>(list->values().data(), list->values().data() + list->values().count());
}

TEST(ValueAccess, EditingALentListStoresAFreshCopy) {
    vqCPrPropertySet set("job");
    ASSERT_TRUE(propSet(&set, "InfeedMode", short(0)));
    // The first argument is the value that ends the list, so -1, 0, 1, 2, -1 gives the members {0,
    // 1, 2}.
    set.setRestrictions("InfeedMode", vqCValConcrete<short>(-1, 0, 1, 2, -1));

    const vqCValResBase* lent = nullptr;
    ASSERT_TRUE(set.getRestrictions("InfeedMode", lent));
    const auto* list = dynamic_cast<const vqCValConcrete<short>*>(lent);
    ASSERT_NE(list, nullptr);
    // The pointer handed out is const and belongs to the set, so the edit is made on a copy. The
    // set notices nothing until the copy is passed back with setRestrictions.
    vqCValConcrete<short> edited(*list);
    edited.remove(2);
    EXPECT_EQ(listOf(lent), (std::vector<short>{0, 1, 2}));
    set.setRestrictions("InfeedMode", edited);

    const vqCValResBase* now = nullptr;
    ASSERT_TRUE(set.getRestrictions("InfeedMode", now));
    // The set keeps its own copy and not the address of the local object, which may therefore go
    // out of scope.
    EXPECT_NE(now, &edited);
    EXPECT_EQ(listOf(now), (std::vector<short>{0, 1}));
    EXPECT_FALSE(propSet(&set, "InfeedMode", short(2)));
    EXPECT_TRUE(propSet(&set, "InfeedMode", 1)); // an int, converted before the test
}

} // namespace
