// The handlers' shared helpers: the static guard, message tables with empty rows and values, and the
// short-list restriction.
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"

#include <gtest/gtest.h>

namespace {

// The guard that set the flag is the only one that may clear it, and only once. Otherwise a
// refused or already released guard could open the way while another is still running.
TEST(ReentryGuard, EntersOnceAndIsReleasedOnEveryWayOut) {
    bool running = false;
    {
        zxReentryGuard outer(running);
        EXPECT_TRUE(outer.entered());
        EXPECT_TRUE(running);
        zxReentryGuard inner(running);
        EXPECT_FALSE(inner.entered());
        inner.release();
        EXPECT_TRUE(running) << "a guard that did not enter releases nothing";
        outer.release();
        EXPECT_FALSE(running);
        // This guard holds the flag to the end of the block, where its destructor clears it.
        zxReentryGuard again(running);
        EXPECT_TRUE(again.entered());
        outer.release();
        EXPECT_TRUE(running) << "a second release of the first guard leaves the flag the new guard holds";
    }
    EXPECT_FALSE(running);
    try {
        zxReentryGuard guard(running);
        // Unwinding destroys the guard before the handler runs, so the flag is already clear
        // there.
        throw false;
    } catch (bool) {
    }
    EXPECT_FALSE(running) << "released when the nested call throws";
}

// The second column names the placeholders, separated by a bar, and the text holds the same names
// in brackets. The null row keeps its index, so the rows after it do not move up.
constexpr zxMessageRow kRows[] = {
    {"BndMdeF", "Value", "Planarmode is outside-in ->\nBoundarymode fixed to [Value]"},
    {nullptr, nullptr, nullptr},
    {"NoSurfAcc", "Nr|NrAll", "[Nr] of [NrAll] surfaces are not accessible"},
};
constexpr zxMessageTable kTable(kRows, "zxMdCyc");

TEST(MessageTable, AnEmptyRowAndRowsOutsideGiveNoKeyAndAnEmptyText) {
    EXPECT_EQ(kTable.size(), 3);
    EXPECT_STREQ(kTable.catalogue(), "zxMdCyc");
    // One index below the table, the empty row, and the first index past its three rows.
    for (int row : {-1, 1, 3}) {
        EXPECT_EQ(kTable.key(row), nullptr) << row;
        EXPECT_EQ(kTable.text(nullptr, row), vqCString("")) << row;
        EXPECT_EQ(kTable.textWithValue(nullptr, row, vqCString("x")), vqCString("")) << row;
        EXPECT_EQ(kTable.textWithCounts(nullptr, row, 1, 2), vqCString("")) << row;
    }
}

TEST(MessageTable, ValuesFillTheRowsPlaceholders) {
    EXPECT_EQ(kTable.textWithValue(nullptr, 0, vqCString("Past")),
              vqCString("Planarmode is outside-in ->\nBoundarymode fixed to Past"));
    // Values go to the placeholders in the order of the names: 2 fills Nr and 5 fills NrAll.
    EXPECT_EQ(kTable.textWithCounts(nullptr, 2, 2, 5), vqCString("2 of 5 surfaces are not accessible"));
}

TEST(RestrictShorts, AttachesExactlyTheListAndFailsWithoutASet) {
    vqCPrPropertySet set("job");
    ASSERT_TRUE(set.setPropValueAs("HoldercheckMode", short(2)));
    const vqCCfgAccessor cfg(&set);
    zxRestrictShorts(cfg, "HoldercheckMode", {0, 2});
    EXPECT_FALSE(set.setPropValueAs("HoldercheckMode", short(4)));
    EXPECT_TRUE(set.setPropValueAs("HoldercheckMode", short(0)));
    // The new list replaces the old one instead of narrowing it: 4 was refused under {0, 2} and is
    // now accepted, while 3 is still refused.
    zxRestrictShorts(cfg, "HoldercheckMode", kHoldercheckModes.wide);
    EXPECT_TRUE(set.setPropValueAs("HoldercheckMode", short(4)));
    EXPECT_FALSE(set.setPropValueAs("HoldercheckMode", short(3)));
    // An accessor bound to no set has nothing to restrict, and the call throws instead of passing
    // silently.
    const vqCCfgAccessor unbound;
    EXPECT_THROW(zxRestrictShorts(unbound, "HoldercheckMode", {0}), bool);
}

TEST(Restrict, AttachesACopyOfTheRangeAndFailsWithoutASet) {
    vqCPrPropertySet set("job");
    ASSERT_TRUE(set.setPropValueAs("Stepfactor", 0.5));
    const vqCCfgAccessor cfg(&set);
    {
        // The range lives only in this block, so the checks below run after it is destroyed. Both
        // bounds are strict: 0.5000005 lies below 0.500001 and passes, while 0.500001 itself is
        // refused.
        const vqCAnd range(vqCValBigger<double>(0.0), vqCValSmaller<double>(0.500001));
        zxRestrict(cfg, "Stepfactor", range);
    }
    EXPECT_TRUE(set.setPropValueAs("Stepfactor", 0.5000005)) << "the set keeps its own copy";
    EXPECT_FALSE(set.setPropValueAs("Stepfactor", 0.500001));
    const vqCCfgAccessor unbound;
    EXPECT_THROW(zxRestrict(unbound, "Stepfactor", vqCValBigger<double>(0.0)), bool);
}

TEST(ToolAddresses, AreTheTextFormsThePropertySetResolves) {
    EXPECT_STREQ(zxToolTypeAddress().text(), "Tool/Type");
    EXPECT_STREQ(zxToolDiameterAddress().text(), "Tool/Diameter");
    EXPECT_STREQ(zxToolCornerRadiusAddress().text(), "Tool/CornerRadius");
}

} // namespace
