// The pieces of the machining library's stored blocks: parameters of every stored type with their
// flags and restrictions, links, and the approximation control's block and old-setting conversion.
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCJobApproxCtrl.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqIfGenValue.h"
#include "vqPrPropSetReactor.h"
#include "vqPrProperty.h"
#include "vqStoredBlockProbe.h"
#include "vqStoredBlocks.h"
#include "zxDbStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns void because ASSERT_TRUE can only leave a function that returns nothing. A failed
// assertion ends this helper alone: the calling test is marked failed but goes on with the
// parameter unset.
template <class T> void put(vqCPrPropertySet& set, const char* name, const T& value) {
    ASSERT_TRUE(set.setPropValueAs(name, value)) << name;
}
// A vector does not go through setPropValueAs. It is wrapped as a generic value built in the
// storage temp offers and handed to setPropValue, so temp has to stay alive until that call is
// over.
template <> void put(vqCPrPropertySet& set, const char* name, const vqCGeVector& value) {
    vqCGenValTemp temp;
    ASSERT_TRUE(set.setPropValue(name, *temp.set(placeGenValueConstRef(value, temp.place())))) << name;
}

// The items a parameter list of the set's properties writes.
std::string storedParams(const vqCPrPropertySet& set) {
    // The list follows the set's own property order, so comparing two results also compares the
    // order of the parameters, along with values, flags and restrictions. A writer that fails
    // marks the test failed here, but the bytes are still returned.
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    vqCStoredWriter writer(*out);
    std::vector<const vqPrProperty*> properties;
    for (unsigned i = 0; i < set.count(); ++i)
        properties.push_back(set.property(i));
    vqWriteStoredParams(writer, properties);
    EXPECT_TRUE(writer.ok());
    return out->bytes();
}

// Reads a parameter list, checks it against the set and applies it: true when all three pass.
bool restoreParams(const std::string& bytes, vqCPrPropertySet& set) {
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCStoredReader reader(*in);
    vqCStoredParams params;
    // The order matters: each step runs only when the one before it passed, so the set is not
    // applied to after a failed read or check. The tests of refused input rely on this when they
    // expect the set unchanged.
    return vqReadStoredParams(reader, params) && vqCheckStoredParams(set, params) &&
           vqApplyStoredParams(set, params);
}

// The texts of the items in the bytes.
std::vector<std::string> texts(const std::string& bytes) {
    // Reads until readItem answers something other than 0. A count comes out as its decimal text
    // beside the strings, so a list of eleven parameters starts with "11".
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    std::vector<std::string> out;
    vqCDbItem item;
    while (in->readItem(item) == 0)
        out.push_back(item.msText.str());
    return out;
}

// One stored parameter's items, built by hand.
std::string oneParam(const std::vector<std::string>& items) {
    // The items are name, type, value, flags and then the restriction's words. {"x", "int", "1",
    // "0", "none"} becomes the count 1, then x, int, 1, the count 0 and none. Index 3 is the
    // flags, which are stored as a count and not as a string, so that item must be a number or
    // std::stoul throws.
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    out->writeCount(1);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (i == 3)
            out->writeCount(std::stoul(items[i]));
        else
            out->writeString(items[i].c_str());
    return out->bytes();
}

// Three checks build on each other: the exact items written, the same bytes when the restored set
// is written again, and the same value class for each parameter. The last is needed because equal
// text alone would not show a change of class behind it.
TEST(StoredParams, EveryStoredTypeComesBackAsTheSameClassInItsOwnForm) {
    vqCPrPropertySet saved("saved");
    put(saved, "b", true);
    put(saved, "s", short(-3));
    put(saved, "i", -70000);
    put(saved, "u", 4000000000u);
    put(saved, "l", -5L);
    put(saved, "ul", 7UL);
    put(saved, "d", 0.1);
    put(saved, "t", vqCString("two words"));
    put(saved, "p", vqCGePoint(1.5, -2, 1e-7));
    put(saved, "v", vqCGeVector(0, 0, 1));
    put(saved, "pd", vqCPointData(true, vqCGePoint(1, 2, 3)));
    // Flags are written in decimal: 0xA1 is 128 + 32 + 1, which is the 161 expected below. The
    // other parameters keep their flags of 0.
    saved.setFlags("d", static_cast<short>(0xA1));
    const std::string bytes = storedParams(saved);

    const std::vector<std::string> items = texts(bytes);
    // After the count 11 come five items for each parameter, 56 in all: name, type word, value,
    // flags, and "none" for no restriction. A point or vector is one item with its numbers
    // separated by single spaces, and point data puts its flag, as 1, in front of the three
    // coordinates.
    const std::vector<std::string> expected = {"11",        "b",       "bool",       "1",
                                               "0",         "none",    "s",          "short",
                                               "-3",        "0",       "none",       "i",
                                               "int",       "-70000",  "0",          "none",
                                               "u",         "uint",    "4000000000", "0",
                                               "none",      "l",       "long",       "-5",
                                               "0",         "none",    "ul",         "ulong",
                                               "7",         "0",       "none",       "d",
                                               "double",    "0.1",     "161",        "none",
                                               "t",         "text",    "two words",  "0",
                                               "none",      "p",       "point",      "1.5 -2 1e-07",
                                               "0",         "none",    "v",          "vector",
                                               "0 0 1",     "0",       "none",       "pd",
                                               "pointdata", "1 1 2 3", "0",          "none"};
    EXPECT_EQ(items, expected);

    vqCPrPropertySet restored("restored");
    ASSERT_TRUE(restoreParams(bytes, restored));
    EXPECT_EQ(storedParams(restored), bytes);
    for (unsigned i = 0; i < saved.count(); ++i) {
        // typeid on the dereferenced pointers compares the classes of the value objects
        // themselves, not the declared pointer type. Pairing them by index relies on both sets
        // having the same order, which the byte comparison before the loop checks.
        const vqCGenVal* a = saved.property(i)->value();
        const vqCGenVal* b = restored.property(i)->value();
        EXPECT_EQ(typeid(*a), typeid(*b)) << saved.property(i)->getName();
    }
}

// A value has to be spelled as the writer spells it; being readable as a number is not enough.
// "0.10" is refused because 0.1 is written "0.1", and "1.5e1" because 15 is written without an
// exponent. Others fail on range (70000 is above the largest short, 32767), on the number of parts
// (point data needs four), or on an unknown type word.
TEST(StoredParams, ValuesOutsideTheirOneFormAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"short", "+1"},        {"short", "01"},      {"short", "70000"},    {"uint", "-1"},
        {"int", " 1"},          {"double", "0.10"},   {"double", "1e0"},     {"double", ".5"},
        {"bool", "2"},          {"point", "1  2 3"},  {"point", "1 2"},      {"vector", "1,2,3"},
        {"pointdata", "1 2 3"}, {"long", ""},         {"thing", "1"},        {"int", "-0"},
        {"int", "007"},         {"double", "0.0"},    {"double", "5."},      {"double", "00.5"},
        {"double", "-.5"},      {"double", "0.0001"}, {"double", "1000000"}, {"double", "1.5e1"}};
    for (const auto& c : cases) {
        vqCPrPropertySet set("job");
        EXPECT_FALSE(restoreParams(oneParam({"x", c.first, c.second, "0", "none"}), set))
            << c.first << " " << c.second;
        // The refusal has to come before the parameter is created, so the empty set stays empty
        // and does not gain an "x" with some default value.
        EXPECT_EQ(set.count(), 0u) << c.first << " " << c.second;
    }
}

// Numbers in the one form the writer gives them come back and are written again as they were.
TEST(StoredParams, NumbersInTheirWrittenFormComeBackAsTheyWere) {
    // These sit on the edges of the form. -32768 and 4294967295 are the ends of their ranges, and
    // 0.30000000000000004 needs all its digits to come back as the same double. In these cases the
    // shorter spelling wins: 0.0001 takes six characters and is written 1e-04, while 0.001 is no
    // longer than 1e-03 and stays plain. A double keeps the sign of "-0", which an int is refused
    // for.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"int", "0"},          {"int", "-7"},       {"short", "-32768"}, {"uint", "4294967295"},
        {"double", "-0"},      {"double", "0.05"},  {"double", "-0.05"}, {"double", "9999"},
        {"double", "1e+06"},   {"double", "1e-04"}, {"double", "0.001"}, {"double", "0.30000000000000004"},
        {"double", "123456.5"}};
    for (const auto& c : cases) {
        vqCPrPropertySet set("job");
        const std::string bytes = oneParam({"x", c.first, c.second, "0", "none"});
        ASSERT_TRUE(restoreParams(bytes, set)) << c.first << " " << c.second;
        EXPECT_EQ(storedParams(set), bytes) << c.first << " " << c.second;
    }
}

// A number that is not finite, a value of another type than the parameter the set holds, and one its
// restriction does not allow are refused, named: the reader's refusal or the check's says which
// parameter and value, and the set is left as it was.
TEST(StoredParams, ValuesNoJobTakesAreRefusedNamed) {
    // Fifteen of a matrix's sixteen numbers, with a space at the end, so that the case below can
    // append "nan" as the last one.
    const std::string matrix = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 ";
    // The refusal is looked for as a part of the message told, so a case can give just the piece
    // that matters, as the matrix case does without its long value.
    const struct Case {
        std::vector<std::string> items;
        const char* refusal;
    } cases[] = {
        {{"d", "double", "nan", "0", "none"}, "d nan: nan is not a finite number"},
        {{"d", "double", "-inf", "0", "none"}, "d -inf: -inf is not a finite number"},
        {{"p", "point", "1 nan 2", "0", "none"}, "p 1 nan 2: nan is not a finite number"},
        {{"pd", "pointdata", "1 0 0 inf", "0", "none"}, "pd 1 0 0 inf: inf is not a finite number"},
        {{"m", "matrix", matrix + "nan", "0", "none"}, "nan is not a finite number"},
        {{"d", "double", "0.5", "0", "gt", "double", "nan"},
         "the bound of d nan: nan is not a finite number"},
        {{"d", "text", "0.5", "0", "none"}, "d as text \"0.5\", where its d is of type double"},
        {{"d", "int", "1", "0", "none"}, "d as int 1, where its d is of type double"},
        {{"s", "int", "1", "0", "none"}, "s as int 1, where its s is of type short"},
        {{"d", "double", "2", "0", "keep"}, "d double 2: its restriction does not allow it"},
    };
    for (const Case& c : cases) {
        vqCPrPropertySet set("job");
        put(set, "d", 0.5);
        // This limit serves the last case: its word "keep" leaves the parameter's own restriction
        // in force, so 2 is held against "smaller than 1" and refused. The starting value 0.5
        // satisfies it.
        set.setRestrictions("d", vqCValSmaller<double>(1));
        put(set, "s", short(0));
        put(set, "p", vqCGePoint());
        put(set, "pd", vqCPointData());
        put(set, "m", vqCGeMatrix());
        // Taken as stored bytes, so the comparison after the refusal covers the flags and
        // restrictions of all five parameters as well as their values.
        const std::string before = storedParams(set);
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(oneParam(c.items));
        vqCStoredReader reader(*in);
        vqCStoredParams params;
        std::string refusal;
        // Two stages can refuse. Numbers that are not finite already stop the reader; a wrong type
        // or a value outside the restriction needs the set to compare with and so is found by the
        // check. The result is kept to know which of the two messages to look at.
        const bool read = vqReadStoredParams(reader, params);
        EXPECT_FALSE(read && vqCheckStoredParams(set, params, {}, nullptr, &refusal)) << c.refusal;
        const std::string& told = read ? refusal : reader.refusal();
        EXPECT_NE(told.find(c.refusal), std::string::npos) << told;
        EXPECT_EQ(storedParams(set), before) << c.refusal;
    }
}

// A value that is not finite has no stored form: the writer fails rather than store what the reader
// refuses.
TEST(StoredParams, AValueThatIsNotFiniteFailsTheWriter) {
    // The three parameters put the bad number in different places: as the value itself, as one
    // coordinate of a point, and as the bound of a restriction on a value that is finite.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    vqCPrPropertySet set("job");
    put(set, "d", std::numeric_limits<double>::infinity());
    put(set, "p", vqCGePoint(1, nan, 2));
    put(set, "bounded", 1.0);
    set.setRestrictions("bounded", vqCValSmaller<double>(nan));
    // Each property gets a stream and writer of its own, since with a shared writer the first
    // failure would hide whether the later ones fail too.
    for (unsigned i = 0; i < set.count(); ++i) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory();
        vqCStoredWriter writer(*out);
        vqWriteStoredParams(writer, {set.property(i)});
        EXPECT_FALSE(writer.ok()) << set.property(i)->getName();
    }
}

TEST(StoredParams, NamesThatReachFurtherOrAreTemporaryAreRefused) {
    // The type, value, flags and restriction are the same valid ones each time, so the name alone
    // can be the reason for the refusal. "Tool/Diameter" is a path that goes through a link into
    // another set.
    for (const char* name : {"", "Tool/Diameter", "IntendedModel", "RestoreFromVersion"}) {
        vqCPrPropertySet set("job");
        EXPECT_FALSE(restoreParams(oneParam({name, "double", "1", "0", "none"}), set)) << name;
    }
}

// A value under the name of a link the set holds, or of one the job names (its block comes later), is
// refused and pointed at; a value of another name is not.
TEST(StoredParams, AValueUnderTheNameOfALinkIsRefusedAndPointedAt) {
    // "Refjob" is known only from this list, while "Tool" is a link the set really holds, though
    // to no set. "Refjobs" differs by one letter at its end and shows that whole names are
    // compared, not beginnings.
    const std::vector<std::string> links = {"Refjob"};
    struct Case {
        const char* name;
        bool refused;
    } cases[] = {{"Tool", true}, {"Refjob", true}, {"Refjobs", false}};
    for (const Case& c : cases) {
        vqCPrPropertySet set("job");
        ASSERT_TRUE(set.set(vqPrPropRef("Tool", &set, nullptr)));
        const std::string bytes = oneParam({c.name, "double", "1", "0", "none"});
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
        vqCStoredReader reader(*in);
        vqCStoredParams params;
        ASSERT_TRUE(vqReadStoredParams(reader, params));
        // Starts as a pointer that is not null, so the passing case proves that the check clears
        // it instead of leaving it alone.
        const vqCStoredParam* underLink = &params[0];
        EXPECT_EQ(vqCheckStoredParams(set, params, links, &underLink), !c.refused) << c.name;
        EXPECT_EQ(underLink, c.refused ? &params[0] : nullptr) << c.name;
    }
}

// A restriction of a class the library does not know.
class EvenOnly : public vqCValRestrict<int> {
public:
    // The stored form has no word for this class, so a parameter under it is written with "keep"
    // and the restoring job's own restriction stays.
    bool isValidValue(const int& value) const override { return value % 2 == 0; }
    // Copies the whole object, so a copy made through the base pointer is still an EvenOnly.
    vqCValResBase* clone() const override { return new EvenOnly(*this); }
};

TEST(StoredParams, RestrictionsOfEveryKindComeBackAndUnknownOnesStayTheJobsOwn) {
    vqCPrPropertySet saved("saved");
    put(saved, "list", short(2));
    saved.setRestrictions("list", vqCValConcrete<short>({short(2), short(1), short(5)}));
    put(saved, "uints", 1u);
    saved.setRestrictions("uints", vqCValConcrete<unsigned int>({1u, 255u}));
    put(saved, "above", 1.0);
    saved.setRestrictions("above", vqCValBigger<double>(-1e-6));
    put(saved, "atLeast", 3);
    saved.setRestrictions("atLeast", vqCValBiggerOrEq<int>(3));
    put(saved, "between", 0.5);
    saved.setRestrictions("between", vqCAnd(vqCValBigger<double>(0), vqCValSmaller<double>(1)));
    put(saved, "even", 4);
    saved.setRestrictions("even", EvenOnly());
    put(saved, "free", 9.0);
    const std::string bytes = storedParams(saved);

    vqCPrPropertySet restored("restored");
    // The job's own rule for "even" is unlike the saved one on purpose: 3 is above 0 but not even,
    // so testing 3 tells which of the two stands after the restore.
    put(restored, "even", 8);
    restored.setRestrictions("even", vqCValBigger<int>(0));
    put(restored, "free", 1.0);
    // The stored value 9 would break this limit of 2. The restore can succeed only if the stored
    // "none" is taken into account when the value is checked and set, not just afterwards.
    restored.setRestrictions("free", vqCValSmaller<double>(2));
    ASSERT_TRUE(restoreParams(bytes, restored));

    // A parameter without a restriction allows every value here, so the expectations of false are
    // the ones that show a restriction came back. The pointer r is used only after getRestrictions
    // found one.
    auto allows = [&restored](const char* name, const vqCGenVal& value) {
        const vqCValResBase* r = nullptr;
        return !restored.getRestrictions(name, r) || r->isValid(value);
    };
    EXPECT_TRUE(allows("list", vqCGenValue<short>(5)));
    EXPECT_FALSE(allows("list", vqCGenValue<short>(3)));
    EXPECT_TRUE(allows("uints", vqCGenValue<unsigned int>(255u)));
    EXPECT_FALSE(allows("above", vqCGenValue<double>(-1)));
    EXPECT_TRUE(allows("atLeast", vqCGenValue<int>(3)));
    EXPECT_FALSE(allows("between", vqCGenValue<double>(1)));
    EXPECT_TRUE(allows("between", vqCGenValue<double>(0.75)));
    // "keep": the job's own restriction (> 0) stays, so 3 passes where the saved one refused it.
    EXPECT_TRUE(allows("even", vqCGenValue<int>(3)));
    // "none": the job's own restriction goes with the stored job's lack of one.
    const vqCValResBase* none = nullptr;
    EXPECT_FALSE(restored.getRestrictions("free", none));
    double free = 0;
    EXPECT_TRUE(restored.getPropValueAs("free", free));
    EXPECT_EQ(free, 9.0);
}

// A stored restriction the parameter already holds is no change: nothing is set or recorded. One that
// differs in any way the stored form tells apart is set, whichever restriction the parameter had.
TEST(StoredParams, OnlyARestrictionThatDiffersFromTheParametersOwnIsSet) {
    // The parameter "p" starts out with own, or with no restriction where own is null, and then a
    // block holding stored is restored into it. The member set says whether this has to record a
    // change of restriction.
    struct Case {
        const char* what;
        std::unique_ptr<vqCValResBase> own;
        std::unique_ptr<vqCValResBase> stored;
        bool set;
        void (*value)(vqCPrPropertySet&); // a value both restrictions allow
    };
    // The starting values satisfy both restrictions of their cases, so a refused value cannot get
    // in the way: 0 is in each short list, 0.75 lies inside each range of doubles, and 4 is even
    // and above 0. The lambdas capture nothing, as they must to convert to the plain function
    // pointer in Case.
    auto aShort = [](vqCPrPropertySet& set) { put(set, "p", short(0)); };
    auto aDouble = [](vqCPrPropertySet& set) { put(set, "p", 0.75); };
    auto anInt = [](vqCPrPropertySet& set) { put(set, "p", 4); };
    auto list = [](std::initializer_list<short> values) {
        return std::make_unique<vqCValConcrete<short>>(values);
    };
    auto above = [](double bound) { return std::make_unique<vqCValBigger<double>>(bound); };
    auto both = [](double low, double high) {
        return std::make_unique<vqCAnd>(vqCValBigger<double>(low), vqCValSmaller<double>(high));
    };
    // Equality here means equal stored form. -0.0 and 0.0 compare equal as numbers but are written
    // "-0" and "0", so that bound is set again; a list in another order counts as different too.
    // The ten-value lists differ at most in the last value, 9 against 10, so a comparison that
    // stopped early would miss it.
    Case cases[] = {
        {"the same list", list({0, 1, 2}), list({0, 1, 2}), false, aShort},
        {"the same bound", above(0.5), above(0.5), false, aDouble},
        {"the same conjunction", both(0, 1), both(0, 1), false, aDouble},
        {"none held", nullptr, list({0, 1}), true, aShort},
        {"a list in another order", list({1, 0}), list({0, 1}), true, aShort},
        {"a longer list", list({0, 1}), list({0, 1, 2}), true, aShort},
        {"another bound", above(0.5), above(0.25), true, aDouble},
        {"a zero bound of the other sign", above(-0.0), above(0.0), true, aDouble},
        {"another kind of bound", std::make_unique<vqCValBiggerOrEq<double>>(0.5), above(0.5), true, aDouble},
        {"a conjunction with another part", both(0, 1), both(0, 2), true, aDouble},
        {"a class of its own", std::make_unique<EvenOnly>(), std::make_unique<vqCValBigger<int>>(0), true,
         anInt},
        {"the same long list", list({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), list({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), false,
         aShort},
        {"a long list with another last value", list({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         list({0, 1, 2, 3, 4, 5, 6, 7, 8, 10}), true, aShort},
        {"a list of another type", std::make_unique<vqCValConcrete<int>>(std::initializer_list<int>{0, 1}),
         list({0, 1}), true, aShort},
        {"a conjunction of conjunctions",
         std::make_unique<vqCAnd>(*both(0, 1), vqCAnd(vqCValBiggerOrEq<double>(0.5), vqCValSmaller<double>(0.9))),
         std::make_unique<vqCAnd>(*both(0, 1), vqCAnd(vqCValBiggerOrEq<double>(0.5), vqCValSmaller<double>(0.9))),
         false, aDouble},
    };
    for (const Case& c : cases) {
        vqCPrPropertySet saved("saved");
        c.value(saved);
        ASSERT_TRUE(saved.setRestrictions("p", *c.stored)) << c.what;
        const std::string bytes = storedParams(saved);

        vqCPrPropertySet restored("restored");
        c.value(restored);
        if (c.own) {
            ASSERT_TRUE(restored.setRestrictions("p", *c.own)) << c.what;
        }
        // Setting up the value and the restriction leaves records of its own. They are dropped
        // here so that what is counted below comes from the restore alone.
        restored.clearUndoRecords();
        ASSERT_TRUE(restoreParams(bytes, restored)) << c.what;
        const auto& records = restored.undoRecords();
        // Only restriction records are counted, and the test asks whether there are any, not how
        // many.
        const auto changes = std::count_if(records.begin(), records.end(), [](const auto& r) {
            return r.nWhat == vqCPrPropertySet::eUndoRestrictions;
        });
        EXPECT_EQ(changes != 0, c.set) << c.what;
        EXPECT_EQ(storedParams(restored), bytes) << c.what << ": the stored restriction stands";
    }
}

// A stored short parameter "p" of 0 with the restriction given item by item ("#n" is a count).
std::string restrictedParam(const std::vector<std::string>& restriction) {
    // Writes the list's count of 1, the name, the type, the value and the flags 0, then the
    // restriction. With {"list", "short", "#2", "0", "1"} the third item becomes the count 2 and
    // the rest strings. The mark is needed because a count and a string of the same digits are
    // different items; a lone "#" stays a string.
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    out->writeCount(1);
    out->writeString("p");
    out->writeString("short");
    out->writeString("0");
    out->writeCount(0);
    for (const std::string& item : restriction)
        if (item.size() > 1 && item[0] == '#')
            out->writeCount(std::stoul(item.substr(1)));
        else
            out->writeString(item.c_str());
    return out->bytes();
}

// levels conjunctions, each of the next and "> -1", the innermost of "< 5" and "> -1".
std::vector<std::string> nestedConjunction(int levels) {
    // The stored form puts "and" before its two parts. Two levels give: and, and, lt short 5, gt
    // short -1, gt short -1. The inner "and" takes the first two bounds, and the outer one takes
    // that pair and the last bound.
    std::vector<std::string> items;
    for (int i = 0; i < levels; ++i)
        items.push_back("and");
    items.insert(items.end(), {"lt", "short", "5"});
    for (int i = 0; i < levels; ++i)
        items.insert(items.end(), {"gt", "short", "-1"});
    return items;
}

// The refused forms include an unknown word, a list whose count promises more values than follow,
// a value that is not a number, a missing bound and a conjunction with one part missing. "none"
// and "keep" are answers for a whole restriction and cannot be parts of a conjunction. Five nested
// conjunctions go one past the limit that the deep case below just meets.
TEST(StoredParams, AMalformedRestrictionIsRefusedAndARepeatedListValueCountsOnce) {
    const std::vector<std::string> refused[] = {
        {"odd"},
        {"list", "long", "#1", "0"},
        {"list", "short", "#2", "0"},
        {"list", "short", "#1", "x"},
        {"gt", "double", "0.50"},
        {"ge", "bool", "1"},
        {"lt", "short"},
        {"and", "none", "none"},
        {"and", "gt", "short", "-1"},
        {"and", "keep", "gt", "short", "-1"},
        nestedConjunction(5),
    };
    for (const auto& restriction : refused) {
        vqCPrPropertySet set("job");
        EXPECT_FALSE(restoreParams(restrictedParam(restriction), set)) << restriction.front();
    }

    // Four conjunctions deep is as deep as a restriction is written, and comes back as it was.
    vqCPrPropertySet deep("job");
    ASSERT_TRUE(restoreParams(restrictedParam(nestedConjunction(4)), deep));
    EXPECT_EQ(storedParams(deep), restrictedParam(nestedConjunction(4)));

    // The count 4 covers the values as given, repeats included. Each value is kept where it first
    // appears, so 0, 1, 0, 1 is written again as the count 2 with 0 and 1.
    vqCPrPropertySet repeated("job");
    ASSERT_TRUE(restoreParams(restrictedParam({"list", "short", "#4", "0", "1", "0", "1"}), repeated));
    EXPECT_EQ(storedParams(repeated), restrictedParam({"list", "short", "#2", "0", "1"}));
}

// A rule that answers one stored restriction by changing another parameter, which the block had found
// holding its stored flags and restriction already, does not keep its change: the stored ones stand.
TEST(StoredParams, WhatARuleChangesAfterAParameterWasSettledIsPutBack) {
    // The order is essential: B is stored before A, so B has already been dealt with when A's
    // restriction is set and the rule reacts to it.
    vqCPrPropertySet saved("saved");
    put(saved, "B", 1);
    saved.setFlags("B", 4);
    saved.setRestrictions("B", vqCValBigger<int>(0));
    put(saved, "A", 1);
    saved.setRestrictions("A", vqCValBigger<int>(-5));
    const std::string bytes = storedParams(saved);

    // Stands in for a job's rule. It gives B flags 9 and the bound -1, where the block stores 4
    // and 0, so a change that survived would show in both. It is declared before the restored set
    // and so is destroyed after it, even when an assertion leaves the test early.
    struct Rule : vqPrPropSetReactor {
        void propertyRestrictionsChanged(const char* name, vqCPrPropertySet* set) override {
            // Without this the rule would answer its own change of B's restriction and call itself
            // again.
            if (std::string(name) != "A") return;
            set->setFlags("B", 9);
            set->setRestrictions("B", vqCValBigger<int>(-1));
        }
    } rule;
    // B already matches the block in value, flags and restriction, so restoring has nothing to
    // change on it at first. A has the stored value but no restriction, so setting A's is what
    // wakes the rule.
    vqCPrPropertySet restored("restored");
    put(restored, "B", 1);
    restored.setFlags("B", 4);
    restored.setRestrictions("B", vqCValBigger<int>(0));
    put(restored, "A", 1);
    // The rule is attached after the set-up, so it reacts to the restore alone, and is taken off
    // again before the results are read.
    restored.addView(&rule);
    ASSERT_TRUE(restoreParams(bytes, restored));
    restored.removeView(&rule);
    short flags = 0;
    EXPECT_TRUE(restored.getFlags("B", flags));
    EXPECT_EQ(flags, 4);
    EXPECT_EQ(storedParams(restored), bytes);
}

// Covers two states of a link that are easily confused: "Tool" exists but points to no set, while
// "FrameRef" does not exist in the saved set at all. The first must come back as a link with a
// null target and its flags; the second must take away the link the restoring job has.
TEST(StoredLinks, ALinkToNoSetComesBackAndAMissingOneRemovesTheJobsOwn) {
    vqCPrPropertySet saved("saved");
    ASSERT_TRUE(saved.set(vqPrPropRef("Tool", &saved, nullptr)));
    saved.setFlags("Tool", 0x22);
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    vqCStoredWriter writer(*out);
    // Both links are written, the absent one too: its absence is stored as such and does not fail
    // the writer.
    vqWriteStoredLink(writer, saved, "Tool");
    vqWriteStoredLink(writer, saved, "FrameRef");
    ASSERT_TRUE(writer.ok());

    vqCPrPropertySet other("other");
    vqCPrPropertySet restored("restored");
    ASSERT_TRUE(restored.set(vqPrPropRef("FrameRef", &restored, &other)));
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(out->bytes());
    vqCStoredReader reader(*in);
    vqCStoredLink tool, frame;
    // The reading call is given no name, so the links have to be read in the order they were
    // written. The && keeps that order, and the names come in again when the links are applied.
    ASSERT_TRUE(vqReadStoredLink(reader, tool) && vqReadStoredLink(reader, frame));
    ASSERT_TRUE(vqApplyStoredLink(restored, "Tool", tool));
    ASSERT_TRUE(vqApplyStoredLink(restored, "FrameRef", frame));
    const vqPrProperty* link = restored.find("Tool");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->kind(), vqPrProperty::eReference);
    EXPECT_EQ(link->target(), nullptr);
    EXPECT_EQ(link->getFlags(), 0x22);
    EXPECT_FALSE(restored.exists("FrameRef"));
}

// The target here is a plain property set with no object behind it. The writer has to fail, unlike
// for a link to no set at all, which can be stored.
TEST(StoredLinks, ALinkToASetThatNoObjectControlsCannotBeStored) {
    vqCPrPropertySet tool("tool");
    vqCPrPropertySet job("job");
    ASSERT_TRUE(job.set(vqPrPropRef("Tool", &job, &tool)));
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    vqCStoredWriter writer(*out);
    vqWriteStoredLink(writer, job, "Tool");
    EXPECT_FALSE(writer.ok());
}

// Each test gets a new set and a control that begins without one, so a test decides itself when to
// attach mSet; one of them uses the control before that.
class ApproxControl : public testing::Test {
protected:
    // A fault asked for by one test is held outside the fixture and would also hit the next test,
    // so it is cleared here, where it happens even after a failed assertion. The control lets go
    // of the set before either is destroyed.
    ~ApproxControl() override {
        vqClearStoredBlockFaults();
        mControl.setData(nullptr);
    }
    vqCPrPropertySet mSet{"job"};
    // The stock arrangement: its own names differ from the old keys.
    vqCJobApproxCtrl mControl{nullptr, "3DFModeStock", "MillAreaRefStock", "StockApprox", true};
};

// Both values move: the mode 2 and the text "0.05" appear under the control's own names, and the
// old keys are gone, so a second conversion would find nothing to move.
TEST_F(ApproxControl, AnOldSettingMovesToTheControlsOwnNames) {
    mControl.setData(&mSet);
    put(mSet, "*3DFMODE_STOCK", short(2));
    put(mSet, "*STOCK_3DF", vqCString("0.05"));
    mControl.convertV8ApproxToMArea("*3DFMODE_STOCK", "*STOCK_3DF");
    short mode = 0;
    vqCString approx;
    EXPECT_TRUE(mSet.getPropValueAs("3DFModeStock", mode));
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(mSet.getPropValueAs("StockApprox", approx));
    EXPECT_EQ(approx, vqCString("0.05"));
    EXPECT_FALSE(mSet.exists("*3DFMODE_STOCK"));
    EXPECT_FALSE(mSet.exists("*STOCK_3DF"));
}

// Three reasons for a conversion to change nothing, one after the other: the own names are the old
// keys, the control has no set, or the block has been told to fail.
TEST_F(ApproxControl, ASettingUnderTheOwnNamesOrNoneAtAllStaysAsItIs) {
    // This control's own names are the very keys it is asked to convert from. Moving a value to
    // the name it already has and then removing the old key would lose the setting, so it must be
    // left alone. The missing "*APPROX" must not be created either.
    vqCJobApproxCtrl model(&mSet, "*3DFMODE", "MillAreaRef", "*APPROX", true);
    put(mSet, "*3DFMODE", short(1));
    model.convertV8ApproxToMArea("*3DFMODE", "*APPROX");
    EXPECT_TRUE(mSet.exists("*3DFMODE"));
    EXPECT_FALSE(mSet.exists("*APPROX"));
    mControl.convertV8ApproxToMArea("*3DFMODE_STOCK", "*STOCK_3DF"); // no set: nothing
    mControl.setData(&mSet);
    put(mSet, "*3DFMODE_STOCK", short(2));
    // With the fault in force, the same call that moves the value in the test above leaves the old
    // key in place and creates no new one. The fixture's destructor clears the fault.
    vqFailStoredBlock("convertV8ApproxToMArea");
    mControl.convertV8ApproxToMArea("*3DFMODE_STOCK", "*STOCK_3DF");
    EXPECT_TRUE(mSet.exists("*3DFMODE_STOCK"));
    EXPECT_FALSE(mSet.exists("3DFModeStock"));
    // This control is local and shares mSet with the fixture's, so it is detached here; the
    // fixture detaches its own.
    model.setData(nullptr);
}

// The block is the tag followed by the link, here three items for a link to no set. The answer is
// 0 when it is taken and 2 when the tag is another one or the control has no parameter for the
// stored link.
TEST_F(ApproxControl, TheBlockCarriesItsTagAndItsMillingAreaLink) {
    mControl.setData(&mSet);
    ASSERT_TRUE(mSet.set(vqPrPropRef("MillAreaRefStock", &mSet, nullptr)));
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    ASSERT_EQ(mControl.saveApprox("STOCK", out->stream()), 0);
    EXPECT_EQ(texts(out->bytes()), (std::vector<std::string>{"STOCK", "1", "0", "0"}));

    vqCPrPropertySet other("other");
    vqCJobApproxCtrl reader(&other, "3DFModeStock", "MillAreaRefStock", "StockApprox", true);
    // Each restore reads from a fresh stream over the same bytes, because the one before has used
    // up its items. The temporary stream lives until the end of the whole expression, long enough
    // for the call. A wrong tag must leave the set without the link, which is checked before the
    // right tag is tried.
    EXPECT_EQ(reader.restoreApprox("MODEL", zxDbIStream::fromBytes(out->bytes())->stream()), 2);
    EXPECT_FALSE(other.exists("MillAreaRefStock"));
    EXPECT_EQ(reader.restoreApprox("STOCK", zxDbIStream::fromBytes(out->bytes())->stream()), 0);
    EXPECT_TRUE(other.exists("MillAreaRefStock"));
    // A control without a milling-area parameter takes no stored link.
    vqCJobApproxCtrl clip(&other, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(clip.restoreApprox("STOCK", zxDbIStream::fromBytes(out->bytes())->stream()), 2);
    reader.setData(nullptr);
    clip.setData(nullptr);
}

} // namespace
