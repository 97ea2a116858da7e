// The growable array: growth steps, growing access, removal, copy, comparison and its failure codes.
#include "vqCString.h"
#include "vqTArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using IntArray = vqTArray<int>;

// Reads through data() and count() alone, so it never uses the growing operator[] and cannot
// change what it inspects. A cleared array gives a null pointer and count 0, which makes an empty
// range.
template <class A> std::vector<int> elements(const A& a) {
    return std::vector<int>(a.data(), a.data() + a.count());
}

IntArray arrayOf(std::initializer_list<int> values) {
    IntArray a;
    for (int v : values)
        a.append(v);
    return a;
}

// Turns the outcome into a number: 0 means nothing was thrown. Only the int array's exception is
// caught; one from another instance passes through and fails the test.
template <class F> int codeOf(F&& f) {
    try {
        f();
    } catch (IntArray::eExcept e) {
        return static_cast<int>(e);
    }
    return 0;
}

TEST(TArray, NewArrayHasRoomForEight) {
    IntArray a;
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.capacity(), 8u);
    EXPECT_EQ(a.growBy(), 8u);
    EXPECT_NE(a.data(), nullptr);
}

// The first eight elements fill the initial block, and the ninth adds one step of 8, giving 16.
// The seventeenth gives 24, where doubling would have given 32, so the last check tells the two
// growth rules apart.
TEST(TArray, GrowsByItsStepAndKeepsTheElements) {
    IntArray a;
    for (int i = 0; i < 8; ++i)
        a.append(i);
    EXPECT_EQ(a.capacity(), 8u);
    a.append(8);
    EXPECT_EQ(a.count(), 9u);
    EXPECT_EQ(a.capacity(), 16u);
    EXPECT_EQ(elements(a), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 9; i < 17; ++i)
        a.append(i);
    EXPECT_EQ(a.capacity(), 24u);
}

TEST(TArray, ClearedArrayGrowsByDoubling) {
    IntArray a;
    a.append(1);
    // Besides dropping the elements, clear() gives up the block and sets the step to 0, which
    // switches later growth to doubling.
    a.clear();
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
    EXPECT_EQ(a.growBy(), 0u);
    EXPECT_EQ(a.data(), nullptr);
    std::vector<unsigned> capacities;
    for (int i = 0; i < 17; ++i) {
        a.append(i);
        // Entry i is the capacity after i + 1 appends, so entries 8 and 16 belong to the ninth and
        // seventeenth elements, the first that no longer fit in 8 and 16.
        capacities.push_back(a.capacity());
    }
    EXPECT_EQ(capacities[0], 8u);
    EXPECT_EQ(capacities[8], 16u);
    EXPECT_EQ(capacities[16], 32u);
}

TEST(TArray, GrowingAccessRaisesTheCount) {
    IntArray a = arrayOf({1, 2});
    // Writing at index 5 raises the count from 2 to 6 within the block of 8. Index 9 then needs
    // ten places and takes a second step, while index 3 lies below the count and changes nothing.
    a[5] = 6;
    EXPECT_EQ(a.count(), 6u);
    EXPECT_EQ(a.capacity(), 8u);
    a[9] = 10;
    EXPECT_EQ(a.count(), 10u);
    EXPECT_EQ(a.capacity(), 16u);
    a[3] = 4;
    EXPECT_EQ(a.count(), 10u);

    IntArray fresh;
    // Eleven places are needed at once, so the capacity goes to the next multiple of the step, 16,
    // and not to exactly 11.
    fresh[10] = 1;
    EXPECT_EQ(fresh.count(), 11u);
    EXPECT_EQ(fresh.capacity(), 16u);
    EXPECT_EQ(fresh.data()[0], 0); // gained plain elements are zeroed
}

TEST(TArray, AtTestsTheIndex) {
    IntArray a = arrayOf({1, 2});
    EXPECT_EQ(a.at(1), 2);
    // An index equal to the count is the first one refused. Unlike operator[], at() must not grow
    // the array, which the unchanged elements and capacity confirm below.
    EXPECT_EQ(codeOf([&] { a.at(2); }), 1);
    const IntArray& c = a;
    EXPECT_EQ(codeOf([&] { c.at(7); }), 1);
    EXPECT_EQ(elements(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.capacity(), 8u);
}

// The exception enum is nested in the template, so vqTArray<short> and vqTArray<int> throw
// unrelated types. The inner handler must let the short array's exception go by to the outer one.
TEST(TArray, EachInstanceThrowsItsOwnCode) {
    vqTArray<short> shorts;
    bool caughtByOther = false;
    try {
        try {
            shorts.at(0);
        } catch (IntArray::eExcept) {
            caughtByOther = true;
        }
    } catch (vqTArray<short>::eExcept e) {
        EXPECT_EQ(e, vqTArray<short>::eOutOfRange);
    }
    EXPECT_FALSE(caughtByOther);
}

TEST(TArray, SetSizeResetsTheDroppedElementsAndKeepsTheBlock) {
    int x = 0;
    vqTArray<int*> pointers;
    pointers.append(&x);
    pointers.append(&x);
    // Kept so that the slots beyond the count can still be read after shrinking, which is valid
    // only because setSize(0) does not free the block.
    int** block = pointers.data();
    pointers.setSize(0);
    EXPECT_EQ(pointers.count(), 0u);
    EXPECT_EQ(pointers.data(), block);
    EXPECT_EQ(block[0], nullptr);
    EXPECT_EQ(block[1], nullptr);
    pointers.setSize(12);
    EXPECT_EQ(pointers.count(), 12u);
    EXPECT_EQ(pointers.capacity(), 16u);
}

TEST(TArray, RemoveAtMovesTheLaterElementsDown) {
    IntArray a = arrayOf({5, 6, 7});
    a.removeAt(0);
    EXPECT_EQ(elements(a), (std::vector<int>{6, 7}));
    // The slot vacated at the end is reset, so no stale 7 stays behind the count.
    EXPECT_EQ(a.data()[2], 0);
    a.removeAt(1);
    EXPECT_EQ(elements(a), (std::vector<int>{6}));

    IntArray empty;
    // Removing from an empty array does nothing and throws nothing, unlike a bad index on a
    // non-empty one.
    empty.removeAt(0);
    EXPECT_EQ(empty.count(), 0u);

    // Past the end of a non-empty array: refused, nothing dropped.
    IntArray b = arrayOf({1, 2});
    EXPECT_EQ(codeOf([&] { b.removeAt(2); }), 1);
    EXPECT_EQ(elements(b), (std::vector<int>{1, 2}));
}

TEST(TArray, AssignmentReplacesTheElementsAndTheStep) {
    IntArray target = arrayOf({4, 5, 6});
    IntArray source = arrayOf({1});
    source.clear();
    source.append(1); // step 0 now
    target = source;
    EXPECT_EQ(elements(target), (std::vector<int>{1}));
    EXPECT_EQ(target.growBy(), 0u);
    // The target shrinks from three elements to one in its block, and the two slots left over are
    // reset to zero.
    EXPECT_EQ(target.data()[1], 0);
    EXPECT_EQ(target.data()[2], 0);

    IntArray& self = target;
    target = self;
    EXPECT_EQ(elements(target), (std::vector<int>{1}));
}

TEST(TArray, EqualityComparesCountsAndElementsOnly) {
    IntArray a = arrayOf({1, 2, 3});
    IntArray b;
    b.clear();
    for (int v : {1, 2, 3})
        b.append(v);
    EXPECT_NE(a.growBy(), b.growBy());
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == a);
    b.append(4);
    EXPECT_FALSE(a == b);
    // Brings b back to three elements, so the next inequality comes from the changed first element
    // and not from the count.
    b.removeAt(3);
    b[0] = 9;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
}

TEST(TArray, CopyGrowsFromNothingByTheSourcesStep) {
    IntArray empty;
    IntArray emptyCopy(empty);
    // The source has capacity 8 but no elements, so the copy allocates no block. It still takes
    // over the step of 8.
    EXPECT_EQ(emptyCopy.count(), 0u);
    EXPECT_EQ(emptyCopy.capacity(), 0u);
    EXPECT_EQ(emptyCopy.data(), nullptr);
    EXPECT_EQ(emptyCopy.growBy(), 8u);

    IntArray nine;
    for (int i = 0; i < 9; ++i)
        nine.append(i);
    IntArray nineCopy(nine);
    EXPECT_EQ(nineCopy.capacity(), 16u);
    EXPECT_EQ(elements(nineCopy), elements(nine));

    IntArray doubling;
    doubling.clear();
    for (int i = 0; i < 17; ++i)
        doubling.append(i);
    IntArray doublingCopy(doubling);
    // Seventeen elements at step 0 go through 8 and 16 to 32; the copy repeats that growth instead
    // of allocating exactly 17.
    EXPECT_EQ(doublingCopy.capacity(), 32u);
    EXPECT_EQ(doublingCopy.growBy(), 0u);
}

// An element whose block allocation can be made to fail.
struct Scarce {
    static inline bool sbFail = false;
    int mnValue = 0;
    bool operator==(const Scarce& o) const { return mnValue == o.mnValue; }
    // Being noexcept, this form lets a null result make the whole new-expression null, with no
    // element constructed.
    static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
        return sbFail ? nullptr : ::operator new[](size, std::nothrow);
    }
    static void operator delete[](void* p) noexcept { ::operator delete[](p); }
};

TEST(TArray, FailedAllocationThrowsTwoAndKeepsTheOldBlock) {
    vqTArray<Scarce> a;
    // Eight elements fill the block, so the next append has to allocate.
    for (int i = 0; i < 8; ++i)
        a.append(Scarce{i});
    Scarce* block = a.data();
    Scarce::sbFail = true;
    int code = 0;
    try {
        a.append(Scarce{8});
    } catch (vqTArray<Scarce>::eExcept e) {
        code = e;
    }
    // The flag is static and outlives the test, so it is switched off before anything else can
    // allocate.
    Scarce::sbFail = false;
    EXPECT_EQ(code, 2);
    EXPECT_EQ(a.data(), block);
    EXPECT_EQ(a.count(), 8u);
    EXPECT_EQ(a.capacity(), 8u);
    EXPECT_EQ(a.at(7).mnValue, 7);
}

TEST(TArray, CapacitiesThatCannotBeRepresentedAreRefused) {
    IntArray stepped;
    // Rounding this up to a multiple of 8 would need 0x100000000, one more than 32 bits hold.
    EXPECT_EQ(codeOf([&] { stepped.ensureCapacity(0xFFFFFFFFu); }), 2);
    // The count would have to be the index plus one, which wraps to 0, so the index itself is
    // refused with code 1.
    EXPECT_EQ(codeOf([&] { stepped[0xFFFFFFFFu]; }), 1);
    IntArray doubling;
    doubling.clear();
    // Doubling from 8 reaches 0x80000000, one too few, and the next doubling wraps to 0.
    EXPECT_EQ(codeOf([&] { doubling.ensureCapacity(0x80000001u); }), 2);
    EXPECT_EQ(stepped.capacity(), 8u);
    EXPECT_EQ(doubling.capacity(), 0u);
}

TEST(TArray, PointsAreCopiedWithAllThreeCoordinates) {
    using Points = vqTArray<double[3], vqTMemCopy<double[3]>>;
    // A built-in array cannot be assigned with =, so the second template argument supplies the
    // copying. Nine points also carry the copy across a growth.
    Points points;
    for (int i = 0; i < 9; ++i) {
        const double p[3] = {i + 0.25, i + 0.5, i + 0.75};
        points.append(p);
    }
    Points copy(points);
    Points assigned;
    assigned = points;
    for (const Points* a : {&copy, &assigned}) {
        ASSERT_EQ(a->count(), 9u);
        for (unsigned i = 0; i < 9; ++i) {
            EXPECT_EQ(a->data()[i][0], i + 0.25);
            EXPECT_EQ(a->data()[i][1], i + 0.5);
            EXPECT_EQ(a->data()[i][2], i + 0.75);
        }
    }
    points.removeAt(0);
    // The former second point is now first, and its last coordinate is 1 + 0.75. All these
    // fractions are exact in binary, so exact comparison works.
    EXPECT_EQ(points.data()[0][2], 1.75);
    EXPECT_EQ(points.data()[8][0], 0.0);
}

// An element of the array appended to a full one: the growth moves the block, and the value must be
// read before the old block goes (with texts the old elements are destroyed with it).
TEST(TArray, AnElementAppendedToItsOwnFullArrayArrivesWhole) {
    for (std::uint32_t k = 0; k < 8; ++k) {
        IntArray numbers;
        vqTArray<vqCString> texts;
        for (int i = 0; i < 8; ++i) {
            numbers.append(100 + i);
            texts.append(vqCString(std::string(40, char('a' + i)).c_str()));
        }
        numbers.append(numbers.at(k));
        texts.append(texts.at(k));
        // Capacity 16 shows that the append really moved the block, the case under test.
        ASSERT_EQ(numbers.capacity(), 16u);
        EXPECT_EQ(numbers.at(8), int(100 + k));
        ASSERT_EQ(texts.count(), 9u);
        EXPECT_EQ(texts.at(8), vqCString(std::string(40, char('a' + k)).c_str()));
        EXPECT_EQ(texts.at(k), texts.at(8));
    }
    vqTArray<double[3], vqTMemCopy<double[3]>> points;
    for (int i = 0; i < 8; ++i) {
        const double p[3] = {double(i), i + 0.5, -i - 0.25};
        points.append(p);
    }
    points.append(points.at(3));
    EXPECT_EQ(points.data()[8][0], 3.0);
    EXPECT_EQ(points.data()[8][1], 3.5);
    EXPECT_EQ(points.data()[8][2], -3.25);
}

TEST(TArray, TextsAreFilledByIndex) {
    vqTArray<vqCString> texts;
    // Writing index 2 first makes the count 3 at once, leaving slots 0 and 1 as default texts; the
    // later write to slot 0 keeps the count.
    texts[2] = "c";
    texts[0] = "a";
    ASSERT_EQ(texts.count(), 3u);
    EXPECT_EQ(texts.at(0), vqCString("a"));
    EXPECT_TRUE(texts.at(1).isEmpty());
    texts.setSize(1);
    EXPECT_TRUE(texts.data()[2].isEmpty());
}

TEST(TTriple, DefaultNumbersAreZeroAndEqualityTakesAllThree) {
    using ToolRef = vqTTriple<vqCString, double, double>;
    ToolRef t;
    EXPECT_TRUE(t.first().isEmpty());
    EXPECT_EQ(t.second(), 0.0);
    EXPECT_EQ(t.third(), 0.0);
    ToolRef a(vqCString("T1"), 1.0, 2.0);
    // The comparisons that follow each change one member of the triple, so an equality that
    // skipped a member would be noticed.
    EXPECT_TRUE(a == ToolRef(vqCString("T1"), 1.0, 2.0));
    EXPECT_FALSE(a == ToolRef(vqCString("T2"), 1.0, 2.0));
    EXPECT_FALSE(a == ToolRef(vqCString("T1"), 1.5, 2.0));
    EXPECT_TRUE(a != ToolRef(vqCString("T1"), 1.0, 2.5));
    ToolRef& self = a;
    a = self;
    EXPECT_EQ(a.first(), vqCString("T1"));

    vqTArray<ToolRef> refs;
    refs.append(a);
    vqTArray<ToolRef> other(refs);
    EXPECT_TRUE(refs == other);
    // Changing the copy must leave refs alone; if the two shared a block, they would still compare
    // equal.
    other[0].third() = 3.0;
    EXPECT_FALSE(refs == other);

    using Texts = vqTTriple<vqCString, vqCString, vqCString>;
    Texts texts(vqCString("a"), vqCString("b"), vqCString("c"));
    Texts copy;
    copy = texts;
    EXPECT_EQ(copy.third(), vqCString("c"));
}

} // namespace
