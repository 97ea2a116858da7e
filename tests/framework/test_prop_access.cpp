// Typed property access: every value type the cycles read and write, creation on write, refused
// values, failed reads leaving the variable alone, no heap for the temporary values.
#include "vqAllocProbe.h"
#include "vqCGeMatrix.h"
#include "vqCValRestrict.h"
#include "vqIfGenValue.h"
#include "zxGenValues.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

namespace {

// Checks typed reads and writes on a property set: a write creates a missing property with the
// type it was given, a read converts where the types allow it, and a refused call leaves the
// variable or the stored value alone. One typed test runs the same body for each type in
// ValueTypes and takes its value from Sample. The primary template has no definition, so a type
// added to the list without a specialisation does not compile. Other tests cover whole sets and
// arrays, reads through a link, restrictions and allocation counts.
template <class T> struct Sample;
template <> struct Sample<long> {
    static long value() { return 123456L; }
};
template <> struct Sample<unsigned long> {
    // Above 2147483647 but within 32 unsigned bits, so a detour through a signed 32-bit value
    // would not give it back.
    static unsigned long value() { return 4000000000UL; }
};
template <> struct Sample<int> {
    static int value() { return -7; }
};
template <> struct Sample<unsigned int> {
    static unsigned int value() { return 255u; }
};
template <> struct Sample<short> {
    static short value() { return 3; }
};
template <> struct Sample<bool> {
    static bool value() { return true; }
};
template <> struct Sample<double> {
    static double value() { return 2.5; }
};
template <> struct Sample<vqCString> {
    static vqCString value() { return "mtol*10"; }
};
template <> struct Sample<vqCGePoint> {
    static vqCGePoint value() { return vqCGePoint(1, 2, 3); }
};
template <> struct Sample<vqCGeVector> {
    static vqCGeVector value() { return vqCGeVector(0, 0, 1); }
};

template <class T> class TypedAccess : public ::testing::Test {};
using ValueTypes = ::testing::Types<long, unsigned long, int, unsigned int, short, bool, double, vqCString,
                                    vqCGePoint, vqCGeVector>;
TYPED_TEST_SUITE(TypedAccess, ValueTypes);

TYPED_TEST(TypedAccess, AWriteOnAnEmptySetCreatesThePropertyAndTheValueReadsBack) {
    vqCPrPropertySet set("Job");
    const TypeParam written = Sample<TypeParam>::value();
    EXPECT_TRUE(propSet(&set, "P", written));
    // Starts as 0, false or an empty text for the plain types. Their samples differ from that, so
    // a read that wrote nothing would fail the comparison.
    TypeParam back{};
    EXPECT_TRUE(propGet(&set, "P", back));
    EXPECT_TRUE(back == written);
    // The property keeps the exact type written: a short stays a short and is not widened to long.
    EXPECT_TRUE(set.find("P")->value()->isType(typeid(TypeParam)));

    TypeParam untouched = written;
    EXPECT_FALSE(propGet(&set, "Missing", untouched));
    EXPECT_TRUE(untouched == written);
    EXPECT_FALSE(propGet(static_cast<vqCPrPropertySet*>(nullptr), "P", untouched));
    EXPECT_FALSE(propSet(static_cast<vqCPrPropertySet*>(nullptr), "P", written));
}

TEST(PropAccess, ObjectSetsAndArraysTravelAsCopies) {
    vqCPrPropertySet set("Job");
    EXPECT_TRUE(propSet(&set, "Boundary", vqCContourSet()));
    EXPECT_TRUE(propSet(&set, "AddSurfs", vqCSurfaceSet()));
    vqCContourSet contours;
    vqCSurfaceSet surfaces;
    EXPECT_TRUE(propGet(&set, "Boundary", contours));
    EXPECT_TRUE(propGet(&set, "AddSurfs", surfaces));
    EXPECT_FALSE(propGet(&set, "AddSurfs", contours)) << "a surface set is no contour set";

    zxToolRefs refs;
    refs.append(vqTTriple<vqCString, double, double>{"T1", 10.0, 2.0});
    EXPECT_TRUE(propSet(&set, "ToolRefs", refs));
    zxToolRefs back;
    EXPECT_TRUE(propGet(&set, "ToolRefs", back));
    EXPECT_TRUE(back == refs);
}

TEST(PropAccess, AFrameMatrixIsReadThroughTheFrameReference) {
    vqCPrPropertySet job("Job"), frame("Frame");
    frame.setPropValue("Matrix", vqCGenValueNc<vqCGeMatrix>(vqCGeMatrix()));
    job.set(vqPrPropRef("FrameRef", &job, &frame));
    vqCGeMatrix m;
    // The path follows the link "FrameRef" into the frame's set and reads "Matrix" there.
    EXPECT_TRUE(propGet(&job, "FrameRef/Matrix", m));
    vqCPrPropertySet* reached = nullptr;
    // Without a second part the path ends at the link itself, and reading it as a set pointer
    // gives the set it leads to.
    EXPECT_TRUE(propGet<vqCPrPropertySet*>(&job, "FrameRef", reached));
    EXPECT_EQ(reached, &frame);
}

TEST(PropAccess, ReadsConvertAndRefusedWritesKeepTheValue) {
    vqCPrPropertySet set("Job");
    short s = 9;
    EXPECT_FALSE(propGet(&set, "Missing", s));
    EXPECT_EQ(s, 9);

    ASSERT_TRUE(propSet(&set, "Type", 3));
    EXPECT_TRUE(propGet(&set, "Type", s)) << "an int reads as a short";
    EXPECT_EQ(s, 3);

    ASSERT_TRUE(propSet(&set, "Feed", 5.0));
    // Added after 5.0 is stored, so the set holds a valid value that the refused -1.0 must not
    // replace.
    set.setRestrictions("Feed", vqCValBigger<double>(0));
    EXPECT_FALSE(propSet(&set, "Feed", -1.0));
    double d = 0;
    propGet(&set, "Feed", d);
    EXPECT_DOUBLE_EQ(d, 5.0);
}

TEST(PropAccess, TheTemporaryValuesTakeNoHeap) {
    vqCPrPropertySet set("Job");
    // "D" is created before the first count is taken, so the later write replaces a value and does
    // not add a property.
    propSet(&set, "D", 1.0);
    const vqCAllocCounts before = vqGenValAllocCounts();
    double d = 0;
    propGet(&set, "D", d);
    // The failed read is inside the measured span too, so a miss must not allocate either.
    propGet(&set, "Missing", d);
    EXPECT_EQ(vqGenValAllocCounts().mnMade, before.mnMade) << "a read allocates nothing";
    propSet(&set, "D", 2.0);
    const vqCAllocCounts after = vqGenValAllocCounts();
    // Writing 2.0 makes one new value and frees the one holding 1.0: made rises by 1 while live
    // stays the same.
    EXPECT_EQ(after.mnMade - before.mnMade, 1) << "only the set's own copy of the new value";
    EXPECT_EQ(after.mnLive, before.mnLive) << "which replaced the old one";
}

} // namespace
