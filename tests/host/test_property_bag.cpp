// The property bag's name index and the contour data's named values: every name found, every other
// name (before the first, between, after the last) ends the search, corrupt indexes throw.
#include "vqCContourData.h"
#include "vqCGenValue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bag = vqTPropertyBag<vqCProperty>;

// Wraps the number in a generic value, as the bag stores whole properties and looks them up by
// name.
vqCProperty named(const char* name, double value) {
    return vqCProperty(name, vqCGenValue<double>(value));
}

TEST(PropertyBag, OneEntryIsFoundAndNamesBeforeAndAfterItAreNot) {
    Bag bag;
    bag.add(named("M", 1.0));
    ASSERT_NE(bag.find("M"), nullptr);
    EXPECT_EQ(bag.find("A"), nullptr) << "a key before the first name ends the search";
    EXPECT_EQ(bag.find("Z"), nullptr);
    EXPECT_EQ(bag.find(nullptr), nullptr) << "a null key sorts before every name";
    EXPECT_EQ(Bag().find("M"), nullptr) << "an empty bag";
}

TEST(PropertyBag, EveryNameOfALargerBagIsFoundWhateverTheOrderAdded) {
    Bag bag;
    // Deliberately unsorted, so a search that relied on the order of adding would miss names.
    const std::vector<std::string> names = {"Offset", "Depth", "Zlevel", "Angle",
                                            "Mode",   "Base",  "Tol",    "Cut"};
    for (std::size_t i = 0; i < names.size(); ++i)
        bag.add(named(names[i].c_str(), double(i)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const vqCProperty* p = bag.find(names[i].c_str());
        ASSERT_NE(p, nullptr) << names[i];
        double v = -1;
        EXPECT_TRUE(p->getValue(v));
        EXPECT_DOUBLE_EQ(v, double(i));
    }
    // In byte order these fall before the first name, between neighbours and after the last one.
    // Offse and Offsets lie on either side of Offset, and the lower-case offset shows that case
    // counts.
    for (const char* absent : {"", "AA", "Aa", "B", "Offse", "Offsets", "offset", "Zz", "\x7f"})
        EXPECT_EQ(bag.find(absent), nullptr) << absent;

    const Bag copy(bag);
    EXPECT_NE(copy.find("Cut"), nullptr) << "a copy keeps its own index";
    // Different addresses prove that the copy holds properties of its own and does not point into
    // the first bag.
    EXPECT_NE(copy.find("Cut"), bag.find("Cut"));
}

TEST(PropertyBag, ACorruptIndexThrowsItsCodes) {
    Bag zero;
    zero.add(named("M", 1.0));
    // An index entry of 0 refers to no property, and the search reports that itself with code 2.
    zero.index().entries().at(0) = 0;
    EXPECT_THROW(zero.find("M"), Bag::Index::possibleExceptions);
    try {
        // The throw is already proven above; this second search only reads the code.
        zero.find("M");
    } catch (Bag::Index::possibleExceptions e) {
        EXPECT_EQ(e, 2);
    }

    Bag beyond;
    beyond.add(named("M", 1.0));
    // With one property stored, 5 lies past the end. Here the array's own range check throws,
    // which is another exception type with code 1.
    beyond.index().entries().at(0) = 5;
    try {
        beyond.find("M");
        ADD_FAILURE() << "no exception";
    } catch (vqTArray<vqCProperty>::eExcept e) {
        EXPECT_EQ(e, 1);
    }
}

TEST(ContourData, NamedValuesReadAsDoubles) {
    vqCContourData data;
    // The preset 7.0 shows that a failed read, whether for a missing, empty or unconvertible
    // entry, leaves the caller's variable alone.
    double offset = 7.0;
    EXPECT_FALSE(data.getValue("Offset", offset)) << "no such name";
    data.bag().add(vqCProperty("Offset", vqCGenValue<vqCString>("2.5")));
    data.bag().add(vqCProperty("Empty"));
    data.bag().add(vqCProperty("Text", vqCGenValue<vqCString>("abc")));
    EXPECT_FALSE(data.getValue("Empty", offset)) << "an entry that holds nothing";
    EXPECT_FALSE(data.getValue("Text", offset)) << "a value that does not convert";
    EXPECT_DOUBLE_EQ(offset, 7.0);
    EXPECT_TRUE(data.getValue("Offset", offset));
    EXPECT_DOUBLE_EQ(offset, 2.5);
}

} // namespace
