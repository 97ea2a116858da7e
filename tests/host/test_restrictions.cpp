// Value restrictions: acceptance tables (with values that need conversion and bounds at the limit),
// list contents and edits, deep copies through the restriction heap.
#include "vqAllocProbe.h"
#include "vqCGePoint.h"
#include "vqCValRestrict.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using ValuePtr = std::shared_ptr<vqCGenVal>;
using RestrictionPtr = std::shared_ptr<vqCValResBase>;

// The template argument fixes the stored type, which decides whether a restriction has to convert:
// v<int>(1) and v<short>(1) take different paths through a list of shorts.
template <class T> ValuePtr v(T x) {
    return ValuePtr(new vqCGenValue<T>(x));
}
ValuePtr text(const char* t) {
    return ValuePtr(new vqCGenValue<vqCString>(vqCString(t)));
}
// A value with no numeric meaning, for the case where conversion has to fail and the restriction
// must answer false.
ValuePtr point() {
    return ValuePtr(new vqCGenValueNc<vqCGePoint>(vqCGePoint(1, 1, 1)));
}

// Every ordered comparison with NaN is false, so a bound written as "refuse if not greater"
// refuses it, while one written as "refuse if smaller or equal" would let it through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Probe {
    const char* what;
    ValuePtr value;
    bool allowed;
};

// The pointers are shared because the table is built from initializer lists, whose elements are
// copied into the vectors; a sole owner could not be copied out of them.
struct RestrictionCase {
    const char* name;
    RestrictionPtr restriction;
    std::vector<Probe> probes;
};

const std::vector<RestrictionCase>& restrictionCases() {
    // In the lists built with parentheses the first argument is an end marker, and its next
    // appearance closes the list: (-1, 0, 1, -1) holds 0 and 1, (-1, -1) holds nothing, and the
    // marker itself is not allowed. Bounds are strict unless the type says OrEq, so a margin lets
    // the limit in: a bound of -1e-06 admits 0 but not -1e-06, and 90.000001 admits 90. The 0.6
    // probe does not tell rounding from truncation, as both 0 and 1 are listed.
    static const std::vector<RestrictionCase> cases = {
        {"ShortList",
         RestrictionPtr(new vqCValConcrete<short>(-1, 0, 1, -1)),
         {{"0", v<short>(0), true},
          {"1", v<short>(1), true},
          {"2", v<short>(2), false},
          {"-1", v<short>(-1), false}}},
        {"EmptyShortList",
         RestrictionPtr(new vqCValConcrete<short>(-1, -1)),
         {{"0", v<short>(0), false}, {"-1", v<short>(-1), false}, {"1", v<short>(1), false}}},
        {"SingleShort",
         RestrictionPtr(new vqCValConcrete<short>(-1, 2, -1)),
         {{"2", v<short>(2), true}, {"1", v<short>(1), false}, {"3", v<short>(3), false}}},
        {"ShortListGivenOtherTypes",
         RestrictionPtr(new vqCValConcrete<short>(-1, 0, 1, -1)),
         {{"int 1", v<int>(1), true},
          {"int 65537", v<int>(65537), false}, // out of the short range: no conversion, not a wrapped 1
          {"text 1", text("1"), true},
          {"text x", text("x"), false},
          {"double 0.6", v<double>(0.6), true},
          {"bool true", v<bool>(true), true},
          {"point", point(), false}}},
        {"UnsignedList",
         RestrictionPtr(new vqCValConcrete<unsigned int>(255, 0, 1, 2, 3, 255)),
         {{"0", v<unsigned int>(0), true},
          {"3", v<unsigned int>(3), true},
          {"255", v<unsigned int>(255), false},
          {"4", v<unsigned int>(4), false},
          {"int 2", v<int>(2), true},
          {"int -1", v<int>(-1), false},
          {"bool true", v<bool>(true), true}}},
        {"IntList",
         RestrictionPtr(new vqCValConcrete<int>(-1, 10, 20, -1)),
         {{"10", v<int>(10), true},
          {"20", v<int>(20), true},
          {"-1", v<int>(-1), false},
          {"short 10", v<short>(10), true}}},
        {"Positive",
         RestrictionPtr(new vqCValBigger<double>(0)),
         {{"1e-300", v(1e-300), true},
          {"0", v(0.0), false},
          {"-1", v(-1.0), false},
          {"NaN", v(kNaN), false},
          {"text 5", text("5"), true},
          {"int 0", v<int>(0), false},
          {"bool true", v<bool>(true), false}}},
        {"ZeroOrPositiveWithMargin",
         RestrictionPtr(new vqCValBigger<double>(-1e-06)),
         {{"0", v(0.0), true},
          {"-5e-07", v(-5e-07), true},
          {"-2e-06", v(-2e-06), false},
          {"-1e-06", v(-1e-06), false}}},
        {"ZeroOrPositiveExactly",
         RestrictionPtr(new vqCValBiggerOrEq<double>(0)),
         {{"0", v(0.0), true},
          {"-1e-300", v(-1e-300), false},
          {"NaN", v(kNaN), false},
          {"int 0", v<int>(0), true}}},
        {"Below90",
         RestrictionPtr(new vqCValSmaller<double>(90)),
         {{"89.9", v(89.9), true}, {"90", v(90.0), false}, {"NaN", v(kNaN), false}}},
        {"UpToAndIncluding90",
         RestrictionPtr(new vqCValSmaller<double>(90.000001)),
         {{"90", v(90.0), true}, {"int 90", v<int>(90), true}, {"90.00001", v(90.00001), false}}},
        {"FactorBetween0And1",
         RestrictionPtr(new vqCAnd(vqCValBigger<double>(0), vqCValSmaller<double>(1))),
         {{"0.5", v(0.5), true},
          {"0", v(0.0), false},
          {"1", v(1.0), false},
          {"NaN", v(kNaN), false},
          {"text 0.5", text("0.5"), true},
          {"text x", text("x"), false}}},
        {"FactorFromOneHundredth",
         RestrictionPtr(new vqCAnd(vqCValBigger<double>(0.01 - 1e-06), vqCValSmaller<double>(1))),
         {{"0.01", v(0.01), true}, {"0.0099", v(0.0099), false}}},
    };
    return cases;
}

class RestrictionTable : public testing::TestWithParam<int> {};

TEST_P(RestrictionTable, AllowsExactlyTheListedValues) {
    const RestrictionCase& c = restrictionCases()[GetParam()];
    for (const Probe& probe : c.probes) {
        // Starts as the wrong answer, so a call that throws before assigning cannot pass the
        // comparison below.
        bool answer = !probe.allowed;
        EXPECT_NO_THROW(answer = c.restriction->isValid(*probe.value)) << probe.what;
        EXPECT_EQ(answer, probe.allowed) << probe.what;
    }
}

TEST_P(RestrictionTable, CloneAnswersTheSameAfterTheSourceIsGone) {
    const RestrictionCase& c = restrictionCases()[GetParam()];
    std::unique_ptr<vqCValResBase> copy;
    {
        std::unique_ptr<vqCValResBase> source(c.restriction->clone());
        ASSERT_NE(source, nullptr);
        // Copies the copy, then lets the first copy die at the end of this block. A clone that
        // still pointed into its source would read freed memory in the probes below.
        copy.reset(source->clone());
    }
    ASSERT_NE(copy, nullptr);
    for (const Probe& probe : c.probes)
        EXPECT_EQ(copy->isValid(*probe.value), probe.allowed) << probe.what;
}

// The range excludes its end, so the indices run from 0 to one less than the table's size, and a
// case added to the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Schemas, RestrictionTable, testing::Range(0, int(restrictionCases().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // in the table and hold only letters, digits or underscores.
                             return restrictionCases()[info.param].name;
                         });

// Copies the entries out in their stored order, duplicates included, so tests can compare content
// and order at once. An empty list gives an empty vector.
std::vector<short> listOf(const vqCValConcrete<short>& list) {
    return std::vector<short>(list.values().data(), list.values().data() + list.values().count());
}

TEST(ValConcrete, KeepsTheGivenOrderAndDuplicates) {
    vqCValConcrete<short> list(-1, 2, 1, 2, -1);
    EXPECT_EQ(listOf(list), (std::vector<short>{2, 1, 2}));
    // Three entries sit in a block of eight: capacity is room reserved, not the number of values.
    EXPECT_EQ(list.values().capacity(), 8u);
    // Removal takes out every equal entry, so both 2s go and only the 1 is left. A value that is
    // not in the list, such as the 5 below, changes nothing.
    list.remove(2);
    EXPECT_EQ(listOf(list), (std::vector<short>{1}));
    list.remove(5);
    EXPECT_EQ(listOf(list), (std::vector<short>{1}));
}

TEST(ValConcrete, AddMovesTheValueToTheEnd) {
    vqCValConcrete<short> list(-1, 1, 2, -1);
    // A value already present is taken out and appended again, not doubled: {1, 2} becomes {2, 1}.
    // A new value such as 3 is simply appended.
    list.add(1);
    EXPECT_EQ(listOf(list), (std::vector<short>{2, 1}));
    list.add(3);
    EXPECT_EQ(listOf(list), (std::vector<short>{2, 1, 3}));
    EXPECT_TRUE(list.isValidValue(3));
}

// A list edited with one of its own entries: the entry moves (or goes) while the edit runs, so the
// edit must work with the value as it was when it was given.
TEST(ValConcrete, EditsGivenAnEntryOfTheListItselfUseItsValue) {
    struct Case {
        vqCValConcrete<short> list;
        bool bAdd;
        // The index of the entry that is handed back to the list as the argument of its own edit.
        std::uint32_t nEntry;
        std::vector<short> after;
    };
    // In the last case the argument refers to slot 2 of {3, 0, 3}. Once the first 3 is taken out
    // the entries move up, so reading the argument again would no longer give a dependable 3; the
    // expected {0} needs its value taken beforehand. The cases with eight entries move the first
    // and the last entry of a longer list.
    const Case cases[] = {
        {vqCValConcrete<short>{1, 2}, true, 0, {2, 1}},
        {vqCValConcrete<short>{0, 1}, true, 1, {0, 1}},
        {vqCValConcrete<short>{0, 1, 2, 3, 4, 5, 6, 7}, true, 0, {1, 2, 3, 4, 5, 6, 7, 0}},
        {vqCValConcrete<short>{0, 1, 2, 3, 4, 5, 6, 7}, true, 7, {0, 1, 2, 3, 4, 5, 6, 7}},
        {vqCValConcrete<short>{1, 2, 1}, false, 1, {1, 1}},
        {vqCValConcrete<short>{3, 0, 3}, false, 2, {0}},
    };
    for (const Case& c : cases) {
        vqCValConcrete<short> list(c.list);
        // Has to stay a reference into the list's storage. A plain short would hand over an
        // independent copy and the test would no longer exercise the overlap.
        const short& entry = list.values().at(c.nEntry);
        if (c.bAdd) {
            list.add(entry);
        } else {
            list.remove(entry);
        }
        EXPECT_EQ(listOf(list), c.after) << (c.bAdd ? "add of entry " : "remove of entry ") << c.nEntry;
    }
}

TEST(ValConcrete, CheckedListTakesExactlyTheValuesGiven) {
    // With braces there is no end marker: each value given is an entry, so -1 is allowed here
    // although it closes the lists built with parentheses.
    vqCValConcrete<short> list{-1, 0, 4};
    EXPECT_EQ(listOf(list), (std::vector<short>{-1, 0, 4}));
    EXPECT_TRUE(list.isValidValue(-1));
    // Empty braces make a list that allows nothing, not one without limits.
    vqCValConcrete<unsigned int> none{};
    EXPECT_FALSE(none.isValidValue(0));
}

TEST(ValConcrete, ListCopiesAreDeep) {
    vqCValConcrete<short> source(-1, 0, 1, -1);
    std::unique_ptr<vqCValResBase> copy(source.clone());
    // Edits the source after copying; if the two shared one block, the copy would lose its 0 as
    // well.
    source.remove(0);
    vqCGenValue<short> zero(0);
    EXPECT_TRUE(copy->isValid(zero));
    EXPECT_FALSE(source.isValid(zero));
}

// The host frees its copies through the base class; the list's block and the conjunction's parts must
// go with them.
TEST(ValResHeap, DeletingThroughTheBaseFreesEverythingACopyOwns) {
    // The checks are relative to this count, because restrictions held elsewhere, such as those of
    // the static table, may still be alive.
    const vqCAllocCounts before = vqValResAllocCounts();
    // The bounds passed in are temporaries, so the conjunction keeps its own copies of them, and
    // those are the two live blocks expected below.
    vqCAnd range(vqCValBigger<double>(0), vqCValSmaller<double>(1));
    vqCValConcrete<short> list(-1, 0, 1, -1);
    EXPECT_EQ(vqValResAllocCounts().mnLive, before.mnLive + 2); // the two parts
    vqCValResBase* copies[] = {range.clone(), list.clone()};
    // The copied conjunction counts 3, itself and its two parts, and the copied list counts 1. The
    // originals on the stack add only the two parts counted before.
    EXPECT_EQ(vqValResAllocCounts().mnLive, before.mnLive + 2 + 3 + 1);
    for (vqCValResBase* copy : copies)
        delete copy;
    // Deleting through the base must give back all four blocks of the copies, leaving the two
    // parts that the original range still owns.
    EXPECT_EQ(vqValResAllocCounts().mnLive, before.mnLive + 2);
}

TEST(ValResHeap, CloneAnswersNullWhenNoMemoryIsObtained) {
    vqCValBigger<double> bound(0);
    // Makes the next allocation from the restriction heap fail. The bound is built beforehand, so
    // the failure hits its clone, which answers null and does not throw.
    vqValResFailAllocations(1);
    EXPECT_EQ(bound.clone(), nullptr);
}

TEST(ValResHeap, ConjunctionWithAMissingPartAllowsNothing) {
    // Set before the conjunction is built, so the failure hits the copy of the first part. It is
    // used up there, which is why the second part exists.
    vqValResFailAllocations(1);
    vqCAnd range(vqCValBigger<double>(0), vqCValSmaller<double>(1));
    EXPECT_EQ(range.first(), nullptr);
    ASSERT_NE(range.second(), nullptr);
    EXPECT_FALSE(range.isValid(vqCGenValue<double>(0.5)));
    // Cloning has to cope with the null part: the copy is made, and it still refuses 0.5, which
    // both bounds would have allowed.
    std::unique_ptr<vqCValResBase> copy(range.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isValid(vqCGenValue<double>(0.5)));
}

// The second part is asked only when the first allows the value.
struct CountingBound : vqCValRestrict<double> {
    // Mutable because the check that counts its calls is const.
    mutable int mnAsked = 0;
    bool mbAllow;
    explicit CountingBound(bool allow) : mbAllow(allow) {}
    bool isValidValue(const double&) const override {
        ++mnAsked;
        return mbAllow;
    }
    // Answers null as a failed copy would, which leaves a conjunction built from this bound
    // without parts.
    vqCValResBase* clone() const override { return nullptr; }
};

TEST(ValAnd, AsksTheSecondPartOnlyAfterTheFirstAllows) {
    vqCAnd range(vqCValBigger<double>(0), vqCValSmaller<double>(1));
    // -1 already fails the lower bound, while 0.25 passes both and so needs the second part's
    // answer too.
    EXPECT_FALSE(range.isValid(vqCGenValue<double>(-1.0)));
    EXPECT_TRUE(range.isValid(vqCGenValue<double>(0.25)));
    // Parts that could not be copied are missing, whatever they would answer.
    CountingBound yes(true);
    vqCAnd none(yes, yes);
    EXPECT_FALSE(none.isValid(vqCGenValue<double>(0.5)));
    // The conjunction does not fall back on the object it was given, so the bound that would say
    // yes is not asked even once.
    EXPECT_EQ(yes.mnAsked, 0);
}

// The change rules' protocol: read the lent restriction, copy it as a short list, edit the copy, hand
// it back; the holder ends up with a fresh copy and the lent object never changes.
TEST(ValConcrete, EditingACopyOfALentListLeavesTheLentOneAlone) {
    // The list is a temporary that ends with this statement, so the holder takes ownership of a
    // clone.
    std::unique_ptr<vqCValResBase> stored(vqCValConcrete<short>(-1, 0, 1, 2, -1).clone());
    const vqCValResBase* lent = stored.get();
    // The lent pointer has only the base type, so the cast is what finds out whether it is a list
    // of shorts; for another kind of restriction it gives null.
    const auto* list = dynamic_cast<const vqCValConcrete<short>*>(lent);
    ASSERT_NE(list, nullptr);
    vqCValConcrete<short> edited(*list);
    // Traced on the copy: {0, 1, 2} becomes {0, 2}, and adding the 0 that is already there moves
    // it to the end, giving {2, 0}.
    edited.remove(1);
    edited.add(0);
    EXPECT_EQ(listOf(*list), (std::vector<short>{0, 1, 2}));
    // This destroys the object that lent and list point to, so neither may be used from here on,
    // and the check of the lent list has to come before it.
    stored.reset(edited.clone());
    // The holder must own a separate heap object, since the edited list lives on the stack and
    // must not be deleted through the pointer.
    ASSERT_NE(stored.get(), &edited);
    EXPECT_EQ(listOf(dynamic_cast<const vqCValConcrete<short>&>(*stored)), (std::vector<short>{2, 0}));
    EXPECT_EQ(dynamic_cast<const vqCValBigger<double>*>(stored.get()), nullptr);
}

} // namespace
