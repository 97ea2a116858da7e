// Generic values over the basic types: kinds, the conversion table, comparison, copies and placement.
#include "vqAllocProbe.h"
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCGenValue.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using ValuePtr = std::unique_ptr<vqCGenVal>;

// The enumerators index kKindNames, so both must keep the same order.
enum Kind { kNc, kRefNc, kConstRefNc };
const char* const kKindNames[] = {"Nc", "RefNc", "ConstRefNc"};

// The two reference kinds keep pointing at storage, so it must outlive the value returned; the
// caller owns that value.
template <class S> ValuePtr makeValue(Kind kind, S& storage) {
    switch (kind) {
    case kNc:
        return ValuePtr(new vqCGenValueNc<S>(storage));
    case kRefNc:
        return ValuePtr(new vqCGenValueRefNc<S>(storage));
    case kConstRefNc:
        return ValuePtr(new vqCGenValueConstRefNc<S>(storage));
    }
    // Reached only by a number outside the enumeration, as the cases above return for the three
    // kinds.
    return nullptr;
}

// Every sample source holds one, in its own type.
template <class S> S sampleOne() {
    return S(1);
}
// The text source holds the digit 1, so that it reads as the same number as the other sources and
// one expected value serves a whole row of the table.
template <> vqCString sampleOne<vqCString>() {
    return vqCString("1");
}

template <class S> ValuePtr makeSample(Kind kind) {
    // The variable is static because values of the reference kinds still point to it after this
    // function returns. There is one per type, shared by the tests, so nothing may assign to it.
    static S value = sampleOne<S>();
    return makeValue(kind, value);
}

using SampleMaker = ValuePtr (*)(Kind);
// The position in this list is the column number: kSourceNames and the cells string of each table
// row follow the same order. A new source needs an entry in all of them, and the column range
// given to the test suite has to grow with it.
const SampleMaker kSources[] = {
    makeSample<bool>,         makeSample<short>,    makeSample<unsigned short>, makeSample<int>,
    makeSample<unsigned int>, makeSample<long>,     makeSample<unsigned long>,  makeSample<float>,
    makeSample<double>,       makeSample<vqCString>};
const char* const kSourceNames[] = {"bool", "short", "ushort", "int",    "uint",
                                    "long", "ulong", "float",  "double", "text"};

// A refusal that has already written to its destination gets its own outcome, so that it cannot
// pass for a proper one.
enum class Outcome { Taken, Refused, RefusedButChanged, WrongValue, OtherThrow };

// The start value of a destination must differ from expectedOne for the same type; otherwise an
// assignment that writes nothing would look as if it had been taken.
template <class D> D sentinel() {
    return D(99);
}
template <> vqCString sentinel<vqCString>() {
    return vqCString("old");
}
template <> vqCGePoint sentinel<vqCGePoint>() {
    return vqCGePoint(9, 9, 9);
}
template <> vqCGeVector sentinel<vqCGeVector>() {
    return vqCGeVector(9, 9, 9);
}
template <class D> D expectedOne() {
    return sampleOne<D>();
}
// The point's row in the table is refused throughout, so this value is looked at only if an
// assignment gets through that should not.
template <> vqCGePoint expectedOne<vqCGePoint>() {
    return vqCGePoint(1, 1, 1);
}

// Assigns the source into a referring value over a variable of type D.
template <class D> Outcome assignInto(const vqCGenVal& source, bool convert) {
    D variable = sentinel<D>();
    vqCGenValueRefNc<D> target(variable);
    try {
        // The call must return the target itself, not the source or a copy, so the addresses are
        // compared.
        vqCGenVal& result = target.assign(source, convert);
        if (&result != &target) return Outcome::WrongValue;
    } catch (bool thrown) {
        // A refusal is signalled by throwing the bool false. A thrown true, or an exception of
        // another type, is not a refusal and is reported as such.
        if (thrown) return Outcome::OtherThrow;
        return variable == sentinel<D>() ? Outcome::Refused : Outcome::RefusedButChanged;
    } catch (...) {
        return Outcome::OtherThrow;
    }
    return variable == expectedOne<D>() ? Outcome::Taken : Outcome::WrongValue;
}

using DestinationTester = Outcome (*)(const vqCGenVal&, bool);

// The conversion table: s = the same type (copied whatever the flag), C = converted only when allowed,
// n = never taken. unsigned int is the core library's own destination; a point stands for every class
// type other than the vector.
struct TableRow {
    const char* name;
    DestinationTester assign;
    const char* cells; // bool short ushort int uint long ulong float double text
};
// In the first row a bool never goes into a double, the s stands in the ninth column, where the
// source is itself a double, and the other columns convert when allowed. The names become part of
// the test names, so they may hold only letters, digits and underscores.
const TableRow kTable[] = {
    {"double", assignInto<double>, "nCCCCCCCsC"},       {"int", assignInto<int>, "CCCsCCCCCC"},
    {"short", assignInto<short>, "CsCCCCCCCC"},         {"long", assignInto<long>, "CCCCCsCCCC"},
    {"ulong", assignInto<unsigned long>, "CCCCCCsCCC"}, {"text", assignInto<vqCString>, "CCCCCCCCCs"},
    {"uint", assignInto<unsigned int>, "CCCCsCCCCC"},   {"point", assignInto<vqCGePoint>, "nnnnnnnnnn"},
};

class ConversionTable : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ConversionTable, AssignmentFollowsTheTableForEveryKindAndFlag) {
    const TableRow& row = kTable[std::get<0>(GetParam())];
    const int column = std::get<1>(GetParam());
    const char cell = row.cells[column];
    // Each pair of types is tried six times, over the three kinds of source and both flags. The
    // kind must make no difference: the outcome depends on the cell and the flag alone.
    for (Kind kind : {kNc, kRefNc, kConstRefNc}) {
        for (bool convert : {true, false}) {
            SCOPED_TRACE(std::string(kKindNames[kind]) + (convert ? " convert" : " exact"));
            ValuePtr source = kSources[column](kind);
            // The same type is taken with either flag, C only with convert set, and n not at all.
            const Outcome expected =
                cell == 's' || (cell == 'C' && convert) ? Outcome::Taken : Outcome::Refused;
            EXPECT_EQ(row.assign(*source, convert), expected);
        }
    }
}

// Eight rows and ten columns give 80 tests. The 10 is written out and has to match the length of
// kSources.
INSTANTIATE_TEST_SUITE_P(AllPairs, ConversionTable,
                         testing::Combine(testing::Range(0, int(std::size(kTable))), testing::Range(0, 10)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Test names must be unique within the suite; the pair of row and
                             // column gives names such as int_from_text.
                             return std::string(kTable[std::get<0>(info.param)].name) + "_from_" +
                                    kSourceNames[std::get<1>(info.param)];
                         });

// ---- The core library's conversions at their edges ----------------------------------------------

template <class D, class S> testing::AssertionResult converts(const S& source, const D& expected) {
    // The destination starts at the sentinel, so a conversion that reports success without writing
    // anything is caught by the comparison. D is named by the caller, while S is deduced from the
    // source and picks the overload of convert.
    D destination = sentinel<D>();
    if (!convert(destination, source)) return testing::AssertionFailure() << "refused";
    if (!(destination == expected)) return testing::AssertionFailure() << "gave another value";
    return testing::AssertionSuccess();
}

template <class D, class S> testing::AssertionResult refuses(const S& source) {
    D destination = sentinel<D>();
    if (convert(destination, source)) return testing::AssertionFailure() << "converted";
    // A refusal must also leave the destination untouched, since a caller may go on using its old
    // value.
    if (!(destination == sentinel<D>())) return testing::AssertionFailure() << "changed the destination";
    return testing::AssertionSuccess();
}

// Building the string here makes S deduce to vqCString; a bare literal would be deduced as an
// array of char and pick another conversion.
vqCString text(const char* t) {
    return vqCString(t);
}
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct EdgeCase {
    const char* name;
    std::function<testing::AssertionResult()> check;
};
// Range checks apply after rounding: 2147483647.4 rounds to the largest int and fits, while
// 2147483647.5 rounds to one more and is refused. In the same way -0.4 becomes 0 and goes into an
// unsigned long, but -0.6 becomes -1 and does not. The smallest int is written as -2147483647 - 1
// because the literal 2147483648 does not fit an int before the minus is applied.
const EdgeCase kEdges[] = {
    {"IntIntoDouble", [] { return converts<double>(3, 3.0); }},
    {"HalfRoundsAwayFromZero", [] { return converts<int>(2.5, 3); }},
    {"NegativeHalfRoundsAwayFromZero", [] { return converts<int>(-2.5, -3); }},
    {"BelowHalfRoundsDown", [] { return converts<int>(2.4999, 2); }},
    {"DoubleAtIntMaxRounds", [] { return converts<int>(2147483647.4, 2147483647); }},
    {"DoubleRoundingPastIntMax", [] { return refuses<int>(2147483647.5); }},
    {"DoubleAtIntMin", [] { return converts<int>(-2147483648.4, int(-2147483647 - 1)); }},
    {"NaNIntoInt", [] { return refuses<int>(kNaN); }},
    {"InfinityIntoLong", [] { return refuses<long>(kInf); }},
    {"DoubleBeyondLong", [] { return refuses<long>(9.3e18); }},
    {"FloatIntoShort", [] { return converts<short>(7.6f, short(8)); }},
    {"IntAtShortMax", [] { return converts<short>(32767, short(32767)); }},
    {"IntPastShortMax", [] { return refuses<short>(32768); }},
    {"IntPastShortMin", [] { return refuses<short>(-32769); }},
    {"UnsignedIntPastShort", [] { return refuses<short>(40000u); }},
    {"HugeUnsignedLongIntoInt", [] { return refuses<int>(std::numeric_limits<unsigned long>::max()); }},
    {"NegativeIntIntoUnsignedLong", [] { return refuses<unsigned long>(-1); }},
    {"NegativeLongIntoUnsignedInt", [] { return refuses<unsigned int>(-1L); }},
    {"SmallNegativeRoundsToZero", [] { return converts<unsigned long>(-0.4, 0ul); }},
    {"NegativeRoundsBelowZero", [] { return refuses<unsigned long>(-0.6); }},
    {"UnsignedLongMaxIntoLong", [] { return refuses<long>(std::numeric_limits<unsigned long>::max()); }},
    {"BoolIntoInt", [] { return converts<int>(true, 1); }},
    {"BoolIntoUnsignedInt", [] { return converts<unsigned int>(false, 0u); }},
    {"TextIntoInt", [] { return converts<int>(text("42"), 42); }},
    {"TextWithBlanksIntoInt", [] { return converts<int>(text(" 42\t"), 42); }},
    {"TextWithPlusIntoInt", [] { return converts<int>(text("+42"), 42); }},
    {"DecimalTextIntoIntRounds", [] { return converts<int>(text("4.6"), 5); }},
    {"ExponentTextIntoInt", [] { return converts<int>(text("1e3"), 1000); }},
    {"TextPastIntMax", [] { return refuses<int>(text("2147483648")); }},
    {"TextAtUnsignedIntMax", [] { return converts<unsigned int>(text("4294967295"), 4294967295u); }},
    {"TextPastUnsignedIntMax", [] { return refuses<unsigned int>(text("4294967296")); }},
    // long is 64 bits here and 32 bits on Windows: its largest value, past what a double holds exactly
    // where long is 64 bits, reads back digit for digit, and one more is refused.
    {"LongTextKeepsAllDigits",
     [] {
         // Read through a double, the 64-bit text would round up to 9223372036854775808, one past
         // the largest long, and be refused, so whole numbers have to be read as integers.
         return converts<long>(text(sizeof(long) == 8 ? "9223372036854775807" : "2147483647"),
                               std::numeric_limits<long>::max());
     }},
    {"TextPastLongMax",
     [] { return refuses<long>(text(sizeof(long) == 8 ? "9223372036854775808" : "2147483648")); }},
    {"NoNumberIntoShort", [] { return refuses<short>(text("x")); }},
    {"EmptyTextIntoInt", [] { return refuses<int>(text("")); }},
    {"TrailingGarbageIntoInt", [] { return refuses<int>(text("42x")); }},
    {"DoublePlusIntoInt", [] { return refuses<int>(text("++4")); }},
    {"TextIntoDouble", [] { return converts<double>(text("2.5"), 2.5); }},
    {"TinyTextIntoDouble", [] { return converts<double>(text("1e-300"), 1e-300); }},
    {"NaNTextIntoDouble", [] { return refuses<double>(text("nan")); }},
    {"InfinityTextIntoDouble", [] { return refuses<double>(text("inf")); }},
    {"WordIntoDouble", [] { return refuses<double>(text("abc")); }},
    {"CommaDecimalIntoDouble", [] { return refuses<double>(text("2,5")); }},
    {"DoubleIntoText", [] { return converts<vqCString>(0.1, text("0.1")); }},
    {"WholeDoubleIntoText", [] { return converts<vqCString>(2.0, text("2")); }},
    {"NegativeDoubleIntoText", [] { return converts<vqCString>(-1.5, text("-1.5")); }},
    {"FloatIntoText", [] { return converts<vqCString>(0.1f, text("0.1")); }},
    {"TrueIntoText", [] { return converts<vqCString>(true, text("1")); }},
    {"FalseIntoText", [] { return converts<vqCString>(false, text("0")); }},
    {"NegativeIntIntoText", [] { return converts<vqCString>(-7, text("-7")); }},
    {"UnsignedLongMaxIntoText",
     [] {
         return converts<vqCString>(std::numeric_limits<unsigned long>::max(),
                                    text(sizeof(long) == 8 ? "18446744073709551615" : "4294967295"));
     }},
    {"InfinityIntoText", [] { return refuses<vqCString>(kInf); }},
    {"NaNIntoText", [] { return refuses<vqCString>(kNaN); }},
    {"NegativeInfinityFloatIntoText",
     [] { return refuses<vqCString>(-std::numeric_limits<float>::infinity()); }},
    {"DoubleTextReadsBackExactly",
     [] {
         // One third needs many digits to read back as the same double, while the case above wants
         // 0.1 written as just 0.1. The text therefore has to carry as many digits as the number
         // needs and no more.
         vqCString t;
         double back = 0.0;
         // The second conversion runs only if the first succeeded, so an unwritten text is never
         // read.
         if (!convert(t, 1.0 / 3.0) || !convert(back, t)) return testing::AssertionFailure() << "refused";
         return back == 1.0 / 3.0 ? testing::AssertionSuccess() : testing::AssertionFailure() << t.c_str();
     }},
    {"BlankSeparatedVector", [] { return converts<vqCGeVector>(text("1 2 3"), vqCGeVector(1, 2, 3)); }},
    {"CommaSeparatedVector", [] { return converts<vqCGeVector>(text(" 0,0, -1 "), vqCGeVector(0, 0, -1)); }},
    {"VectorWithTwoNumbers", [] { return refuses<vqCGeVector>(text("1 2")); }},
    {"VectorWithFourNumbers", [] { return refuses<vqCGeVector>(text("1 2 3 4")); }},
    {"VectorWithDoubleComma", [] { return refuses<vqCGeVector>(text("1,,2,3")); }},
    {"VectorOfWords", [] { return refuses<vqCGeVector>(text("a b c")); }},
    {"TextIntoPoint", [] { return refuses<vqCGePoint>(text("1 2 3")); }},
};

class ConversionEdge : public testing::TestWithParam<int> {};

TEST_P(ConversionEdge, GivesTheStandInsResult) {
    // The parameter is an index into kEdges; the case's own message says whether the conversion
    // was refused, gave another value or changed its destination.
    EXPECT_TRUE(kEdges[GetParam()].check());
}

INSTANTIATE_TEST_SUITE_P(Core, ConversionEdge, testing::Range(0, int(std::size(kEdges))),
                         [](const testing::TestParamInfo<int>& info) { return kEdges[info.param].name; });

// Number into text and text into number agree: a number becomes a text exactly when that text reads
// back as the same number, so nothing written as text is refused when it is read.
TEST(ConversionRoundTrip, ANumberBecomesTextExactlyWhenTheTextReadsBack) {
    // The list takes in the ends of the range, the smallest subnormal number and negative zero,
    // where digits, exponent or sign are most easily lost. The infinities and NaN are there to be
    // refused.
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              -1.0 / 3.0,
                              1e300,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::denorm_min(),
                              kInf,
                              -kInf,
                              kNaN};
    for (double number : doubles) {
        vqCString t;
        // Seven is not in the list, so a read that claims success without writing is noticed.
        double back = 7.0;
        const bool written = convert(t, number);
        EXPECT_EQ(written, std::isfinite(number)) << number;
        if (written) {
            EXPECT_TRUE(convert(back, t)) << t.c_str();
            EXPECT_EQ(back, number) << t.c_str();
            // Negative zero compares equal to zero, so the line above would not see a lost sign.
            EXPECT_EQ(std::signbit(back), std::signbit(number)) << t.c_str();
        }
    }
    const float floats[] = {0.1f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float number : floats) {
        vqCString t;
        const bool written = convert(t, number);
        EXPECT_EQ(written, std::isfinite(number)) << number;
        double back = 0.0;
        if (written) {
            EXPECT_TRUE(convert(back, t)) << t.c_str();
            // The text of 0.1f is 0.1, which reads back as the double 0.1. That differs from 0.1f
            // widened to double, so the two can agree only after narrowing to float again.
            EXPECT_EQ(static_cast<float>(back), number) << t.c_str();
        }
    }
}

// ---- Values ------------------------------------------------------------------------------------

TEST(GenValue, ExactSourceIsCopiedWithEitherFlag) {
    double variable = 0.0;
    vqCGenValueRefNc<double> target(variable);
    vqCGenValue<double> source(2.5);
    target.assign(source, false);
    EXPECT_EQ(variable, 2.5);
    // The variable is reset so that the second assignment has to write it, and the 2.5 left by the
    // first cannot hide a missing copy.
    variable = 0.0;
    target.assign(source, true);
    EXPECT_EQ(variable, 2.5);
}

TEST(GenValue, OwningValuesAssignIntoTheirOwnCopy) {
    vqCGenValue<int> target(1);
    vqCGenValueNc<vqCString> source(text("12"));
    // The target owns its int, so the converted 12 lands inside the value and is read back through
    // data().
    target.assignConverted(source);
    EXPECT_EQ(target.data(), 12);
    // Without permission to convert, a text is refused by an int even though its digits would fit,
    // and the earlier 12 stays.
    EXPECT_THROW(target.assign(source, false), bool);
    EXPECT_EQ(target.data(), 12);
}

TEST(GenValue, ConstReferenceRefusesEveryAssignment) {
    const double constant = 1.0;
    vqCGenValueConstRef<double> target(constant);
    vqCGenValueConstRefNc<double> plain(constant);
    vqCGenValue<double> same(2.0);
    // Both classes are reached through the base class, as a caller holding a plain vqCGenVal would
    // do. The casts give the list one element type.
    for (vqCGenVal* value : {static_cast<vqCGenVal*>(&target), static_cast<vqCGenVal*>(&plain)}) {
        // The source has the very type of the target, which another value would take with either
        // flag, so a refusal here can come only from the constness.
        for (bool convert : {true, false}) {
            try {
                value->assign(same, convert);
                ADD_FAILURE() << "assigned";
            } catch (bool thrown) {
                // The refusal is the same thrown false as for a conversion that is not allowed.
                EXPECT_FALSE(thrown);
            }
        }
    }
    EXPECT_EQ(constant, 1.0);
}

TEST(GenValue, IsTypeNamesExactlyTheValueType) {
    double variable = 0.0;
    vqCGenValueRefNc<double> value(variable);
    // The type asked about is that of the value referred to, without the reference or the wrapping
    // class. A float does not count as a double although it would convert.
    EXPECT_TRUE(value.isType(typeid(double)));
    EXPECT_FALSE(value.isType(typeid(int)));
    EXPECT_FALSE(value.isType(typeid(float)));
}

TEST(GenValue, OnlyTheComparingClassesCompare) {
    const double d = 2.5;
    vqCGenValueNc<double> a(2.5), b(2.5);
    // Values of the Nc classes answer false even when compared with themselves, so a false from
    // isEqual does not prove that two values differ.
    EXPECT_FALSE(a.isEqual(b));
    EXPECT_FALSE(a.isEqual(a));
    double variable = 2.5;
    vqCGenValueRefNc<double> ref(variable);
    EXPECT_FALSE(ref.isEqual(ref));
    vqCGenValueConstRefNc<double> constRefNc(d);
    EXPECT_FALSE(constRefNc.isEqual(a));

    vqCGenValue<double> value(2.5);
    vqCGenValueConstRef<double> constRef(d);
    // The class on the left decides whether a comparison takes place; the right side may be of the
    // Nc family. The relation is therefore not symmetric: value equals ref, yet ref does not even
    // equal itself.
    EXPECT_TRUE(value.isEqual(value));
    EXPECT_TRUE(value.isEqual(a));
    EXPECT_TRUE(value.isEqual(ref));
    EXPECT_TRUE(value.isEqual(constRefNc));
    EXPECT_TRUE(constRef.isEqual(value));
}

struct CompareCase {
    const char* name;
    std::function<bool()> compare;
    bool expected;
};
// The outcomes follow the conversion table, from the right side's type into the left's. A bool
// goes into an int but never into a double, so 1 equals true while 1.0 does not. A source that
// cannot be converted, such as the text x or a point, makes the answer false instead of an
// exception.
const CompareCase kComparisons[] = {
    {"DoubleWithEqualInt", [] { return vqCGenValue<double>(2.0).isEqual(vqCGenValueNc<int>(2)); }, true},
    {"DoubleWithOtherInt", [] { return vqCGenValue<double>(2.0).isEqual(vqCGenValueNc<int>(3)); }, false},
    {"DoubleWithBool", [] { return vqCGenValue<double>(1.0).isEqual(vqCGenValueNc<bool>(true)); }, false},
    {"IntWithBool", [] { return vqCGenValue<int>(1).isEqual(vqCGenValueNc<bool>(true)); }, true},
    {"IntWithText", [] { return vqCGenValue<int>(7).isEqual(vqCGenValueNc<vqCString>(text(" 7"))); }, true},
    {"IntWithNoNumber", [] { return vqCGenValue<int>(0).isEqual(vqCGenValueNc<vqCString>(text("x"))); },
     false},
    {"TextWithDouble", [] { return vqCGenValue<vqCString>(text("0.5")).isEqual(vqCGenValueNc<double>(0.5)); },
     true},
    {"ShortWithPoint", [] { return vqCGenValue<short>(0).isEqual(vqCGenValueNc<vqCGePoint>(vqCGePoint())); },
     false},
    {"NaNWithItself", [] { return vqCGenValue<double>(kNaN).isEqual(vqCGenValue<double>(kNaN)); }, false},
};

class GenValueCompare : public testing::TestWithParam<int> {};

TEST_P(GenValueCompare, AnswersWithoutThrowing) {
    // The result starts as the opposite of what is expected, so a comparison that throws before
    // giving an answer cannot pass the check below by chance.
    bool result = !kComparisons[GetParam()].expected;
    EXPECT_NO_THROW(result = kComparisons[GetParam()].compare());
    EXPECT_EQ(result, kComparisons[GetParam()].expected);
}

INSTANTIATE_TEST_SUITE_P(Values, GenValueCompare, testing::Range(0, int(std::size(kComparisons))),
                         [](const testing::TestParamInfo<int>& info) {
                             return kComparisons[info.param].name;
                         });

// The class a clone has, per class of the source: the Nc family gives vqCGenValueNc, the comparing
// classes give vqCGenValue.
TEST(GenValue, CloneKeepsWhetherTheValueCompares) {
    int variable = 7;
    const int constant = 8;
    struct Case {
        ValuePtr source;
        int held;
        bool compares;
    };
    // The held numbers differ from case to case, so a clone that took its value from the wrong
    // place would show. The two locals must outlive the list, as three of the sources refer to
    // them.
    Case cases[] = {
        {ValuePtr(new vqCGenValueNc<int>(5)), 5, false},
        {ValuePtr(new vqCGenValue<int>(6)), 6, true},
        {ValuePtr(new vqCGenValueRefNc<int>(variable)), 7, false},
        {ValuePtr(new vqCGenValueConstRefNc<int>(constant)), 8, false},
        {ValuePtr(new vqCGenValueConstRef<int>(constant)), 8, true},
    };
    for (Case& c : cases) {
        ValuePtr copy(c.source->clone());
        ASSERT_NE(copy, nullptr);
        // This cast succeeds for both classes a clone can have, since a vqCGenValue is also a
        // vqCGenValueNc. It shows that the clone owns its data; the second cast below tells the
        // comparing class apart.
        auto* owning = dynamic_cast<vqCGenValueNc<int>*>(copy.get());
        ASSERT_NE(owning, nullptr);
        EXPECT_EQ(owning->data(), c.held);
        EXPECT_EQ(dynamic_cast<vqCGenValue<int>*>(copy.get()) != nullptr, c.compares);
    }
}

TEST(GenValue, CloneOfAReferenceIsIndependentOfTheVariable) {
    int variable = 7;
    vqCGenValueRefNc<int> ref(variable);
    ValuePtr copy(ref.clone());
    // The variable changes after the clone was made. A clone that still referred to it would now
    // read 9 instead of 7.
    variable = 9;
    ASSERT_NE(dynamic_cast<vqCGenValueNc<int>*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<vqCGenValueNc<int>*>(copy.get())->data(), 7);
}

TEST(GenValue, CloneAnswersNullWhenNoMemoryIsObtained) {
    vqCGenValue<vqCString> value(text("kept"));
    // One allocation is made to fail. The first clone uses that up and answers null instead of
    // throwing, and the second one succeeds, which also shows that the source was not harmed by
    // the failure.
    vqGenValFailAllocations(1);
    EXPECT_EQ(value.clone(), nullptr);
    ValuePtr copy(value.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEqual(value));
}

// A copy constructor that throws after the memory was obtained: the memory goes back and the exception
// passes on.
struct ThrowingCopy {
    ThrowingCopy() = default;
    // The copy throws an int, so the test can tell this exception from the bool that stands for a
    // refused assignment.
    ThrowingCopy(const ThrowingCopy&) { throw 7; }
    ThrowingCopy& operator=(const ThrowingCopy&) = default;
};

TEST(GenValue, CloneWhoseCopyThrowsReturnsTheMemory) {
    const ThrowingCopy constant;
    // A const reference value only refers to the constant, so building it copies nothing. The
    // first copy is made by clone(), after its memory was obtained.
    vqCGenValueConstRefNc<ThrowingCopy> value(constant);
    const vqCAllocCounts before = vqGenValAllocCounts();
    EXPECT_THROW(value.clone(), int);
    // The live count is compared, not the number made, because the failed clone did obtain memory
    // and must only have given it back.
    EXPECT_EQ(vqGenValAllocCounts().mnLive, before.mnLive);
}

TEST(GenValue, ConvertToReadsAnyValueThatConverts) {
    short s = 5;
    // A refused conversion is reported as false here, where assign would throw, and the variable
    // keeps its 5.
    EXPECT_FALSE(vqCGenValueNc<vqCString>(text("x")).convertTo(s));
    EXPECT_EQ(s, 5);
    EXPECT_TRUE(vqCGenValueNc<vqCString>(text("12")).convertTo(s));
    EXPECT_EQ(s, 12);
    unsigned int u = 3;
    EXPECT_TRUE(vqCGenValueNc<bool>(true).convertTo(u));
    EXPECT_EQ(u, 1u);
    double d = 0.0;
    // A bool is not taken by a double, as in the table, although the unsigned int above accepts it
    // as 1.
    EXPECT_FALSE(vqCGenValueNc<bool>(true).convertTo(d));
    EXPECT_TRUE(vqCGenValueNc<float>(0.5f).convertTo(d));
    EXPECT_EQ(d, 0.5);
    int i = 0;
    EXPECT_FALSE(vqCGenValueNc<vqCGePoint>(vqCGePoint()).convertTo(i));
    EXPECT_TRUE(vqCGenValueNc<int>(-4).convertTo(i));
    EXPECT_EQ(i, -4);
}

// Values over bool, unsigned short, unsigned int and float are built only by the host; the module's
// destinations must take them.
TEST(GenValue, HostOnlyTypesConvertIntoEveryBasicDestination) {
    vqCGenValue<unsigned short> ushortValue(3);
    vqCGenValue<float> floatValue(3.0f);
    for (const vqCGenVal* source :
         {static_cast<const vqCGenVal*>(&ushortValue), static_cast<const vqCGenVal*>(&floatValue)}) {
        double d = 0;
        int i = 0;
        short s = 0;
        long l = 0;
        unsigned long ul = 0;
        vqCString t;
        // Each destination is wrapped in a short-lived reference value that writes through to the
        // local variable, so the locals can be checked once the wrappers are gone.
        vqCGenValueRefNc<double>(d).assignConverted(*source);
        vqCGenValueRefNc<int>(i).assignConverted(*source);
        vqCGenValueRefNc<short>(s).assignConverted(*source);
        vqCGenValueRefNc<long>(l).assignConverted(*source);
        vqCGenValueRefNc<unsigned long>(ul).assignConverted(*source);
        vqCGenValueRefNc<vqCString>(t).assignConverted(*source);
        EXPECT_EQ(d, 3.0);
        EXPECT_EQ(i, 3);
        EXPECT_EQ(s, 3);
        EXPECT_EQ(l, 3);
        EXPECT_EQ(ul, 3u);
        // The float 3.0f must be written as a bare 3, just like the unsigned short, with no
        // decimal point or zeros.
        EXPECT_EQ(t, text("3"));
    }
}

// ---- Placement and the core library's factories --------------------------------------------------

TEST(GenValuePlacement, CoreFactoriesPlaceValuesTheTemplatesRecognise) {
    // Built inside the core library, recognised here: the downcasts agree across the library boundary.
    vqCGenValTemp temp;
    const bool flag = true;
    // place() supplies the memory the factory builds in, and set() hands the finished value to
    // temp, which then acts as a pointer to it. The same temp is used below for an unsigned int, a
    // text and a double in turn.
    temp.set(newGenValueConstRef(flag, temp.place()));
    EXPECT_NE(dynamic_cast<const vqCGenValueConstRefNc<bool>*>(temp.get()), nullptr);
    EXPECT_NE(exactGenValue<bool>(*temp), nullptr);
    int i = 0;
    vqCGenValueRefNc<int>(i).assignConverted(*temp);
    EXPECT_EQ(i, 1);

    // 40000 is above 32767, the largest short, but well within a long, so the same placed value is
    // refused by one destination and taken by the other.
    const unsigned int u = 40000;
    temp.set(newGenValueConstRef(u, temp.place()));
    short s = 0;
    EXPECT_THROW(vqCGenValueRefNc<short>(s).assignConverted(*temp), bool);
    long l = 0;
    vqCGenValueRefNc<long>(l).assignConverted(*temp);
    EXPECT_EQ(l, 40000);

    const vqCString t("2.5");
    temp.set(newGenValueConstRef(t, temp.place()));
    EXPECT_TRUE(temp->isEqual(vqCGenValue<vqCString>(text("2.5"))));
    // A placed const reference refuses to be assigned even from its own type with conversion
    // allowed, although it does compare.
    EXPECT_THROW(temp->assign(vqCGenValue<vqCString>(text("1")), true), bool);

    double d = 0.0;
    // This factory gives a value that can be written: assigning the text to it converts it and
    // stores 2.5 in d itself.
    temp.set(newGenValueRef(d, temp.place()));
    ASSERT_NE(dynamic_cast<vqCGenValueRefNc<double>*>(temp.get()), nullptr);
    temp->assignConverted(vqCGenValue<vqCString>(text("2.5")));
    EXPECT_EQ(d, 2.5);
}

TEST(GenValuePlacement, TemporariesTakeNoHeapMemory) {
    const vqCAllocCounts before = vqGenValAllocCounts();
    {
        // The inner block ends both temporaries before the counts are read, so their release is
        // covered as well as their making.
        vqCGenValTemp get;
        vqCGenValTemp set;
        double out = 0.0;
        const double in = 4.0;
        get.set(newGenValueRefNc(out, get.place()));
        set.set(newGenValueConstRef(in, set.place()));
        get->assign(*set, true);
        EXPECT_EQ(out, 4.0);
        short converted = 0;
        EXPECT_TRUE(set->convertTo(converted));
    }
    // The number made only grows, so it would also betray an allocation that was freed again at
    // once; the live count would miss that.
    EXPECT_EQ(vqGenValAllocCounts().mnMade, before.mnMade);
}

TEST(GenValuePlacement, DeletingAPlacedValueFreesNothing) {
    const vqCAllocCounts before = vqGenValAllocCounts();
    vqCGenValBuffer buffer;
    vqCString variable("text");
    vqCGenVal* placed = newGenValueRefNc(variable, &buffer);
    delete placed; // the release a host-style caller might use: ends the value, frees nothing
    EXPECT_EQ(vqGenValAllocCounts().mnLive, before.mnLive);
    // Ending a reference value must not end the variable it refers to, so the text is still
    // intact.
    EXPECT_EQ(variable, text("text"));
}

// Placed values nest in their owners' frames; a thread holds at most 64 at a time, and a place beyond
// them is refused as memory that is not there, never handed out unknown to operator delete.
TEST(GenValuePlacement, NestedPlacesAreReleasedInAnyOrderAndTheSixtyFifthIsRefused) {
    const vqCAllocCounts before = vqGenValAllocCounts();
    // One buffer and one variable more than the limit, so that the last pair can be used for the
    // refused place.
    std::vector<vqCGenValBuffer> buffers(65);
    std::vector<double> variables(65, 1.5);
    std::vector<vqCGenVal*> placed;
    for (int i = 0; i < 64; ++i) {
        placed.push_back(newGenValueRefNc(variables[i], &buffers[i]));
        // The value has to sit exactly at the start of its buffer: an address elsewhere would mean
        // that the factory took other memory. The limit is per thread, so this loop relies on no
        // other placed value being alive on it.
        ASSERT_EQ(placed.back(), static_cast<void*>(&buffers[i])) << i;
    }
    // The buffer itself is good; only the thread's count is used up. The factory answers null and
    // does not fall back to the heap, as the count of values made at the end confirms.
    EXPECT_EQ(newGenValueRefNc(variables[64], &buffers[64]), nullptr);
    // Released out of order, each frees nothing; heap values made meanwhile are freed as theirs.
    for (int i = 0; i < 64; i += 2)
        delete placed[i];
    // At this point 32 placed values are still alive, so operator delete has to tell a heap value
    // from the placed ones while both exist.
    ValuePtr heap(newGenValueNc(2.5));
    ASSERT_NE(heap, nullptr);
    heap.reset();
    for (int i = 1; i < 64; i += 2)
        delete placed[i];
    EXPECT_EQ(vqGenValAllocCounts().mnLive, before.mnLive);
    vqCGenValTemp again;
    // With the 64 places given back, the variable refused earlier can be placed after all.
    EXPECT_NE(again.set(newGenValueRefNc(variables[64], again.place())), nullptr);
    // The single heap value above accounts for the one allocation; the placed values, released in
    // mixed order, add none.
    EXPECT_EQ(vqGenValAllocCounts().mnMade, before.mnMade + 1);
}

TEST(GenValuePlacement, HeapValuesAreCountedUntilDeleted) {
    const vqCAllocCounts before = vqGenValAllocCounts();
    ValuePtr value(newGenValueNc(vqCGeMatrix()));
    // The factory can answer null when memory runs out, so the pointer is checked before the
    // counts are trusted.
    ASSERT_NE(value, nullptr);
    // A value from the factory without a place lives on the heap and counts as live until it is
    // deleted, unlike the placed values in the tests above.
    EXPECT_EQ(vqGenValAllocCounts().mnLive, before.mnLive + 1);
    value.reset();
    EXPECT_EQ(vqGenValAllocCounts().mnLive, before.mnLive);
}

} // namespace
