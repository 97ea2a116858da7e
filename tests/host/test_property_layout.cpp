// The property set's layout count: what a caller keeping properties found by name relies on to know
// that they are still the ones its names find.
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyLayout, MovesWhenANameMayFindAnotherPropertyAndOnlyThen) {
    vqCPrPropertySet set("job");
    ASSERT_TRUE(set.setPropValueAs("a", 1.0));
    ASSERT_TRUE(set.setPropValueAs("b", short(2)));
    const vqPrProperty* a = set.find("a");
    const std::uint64_t layout = set.layoutChanges();

    // Values, flags and restrictions change the property in place.
    ASSERT_TRUE(set.setPropValueAs("a", 5.0));
    ASSERT_TRUE(set.setFlags("a", 3));
    ASSERT_TRUE(set.setRestrictions("a", vqCValBigger<double>(0)));
    ASSERT_TRUE(set.removeRestrictions("a"));
    EXPECT_EQ(set.layoutChanges(), layout);
    EXPECT_EQ(set.find("a"), a);
    EXPECT_GT(set.changes(), 0u);

    ASSERT_TRUE(set.setPropValueAs("c", 3.0));
    EXPECT_GT(set.layoutChanges(), layout);
    const std::uint64_t added = set.layoutChanges();
    ASSERT_TRUE(set.remove("a"));
    EXPECT_GT(set.layoutChanges(), added);
    EXPECT_EQ(set.find("a"), nullptr);
}

} // namespace
