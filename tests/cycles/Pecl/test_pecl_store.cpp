// Pecl's stored form: what every cycle's stored form does is in ../test_shared_store.cpp; here what
// only a job with a reference tool shows.
#include "peclJob.h"
#include "zxStoredFormKit.h"

#include <gtest/gtest.h>

namespace {

class PeclStore : public ::testing::Test, protected zxStoredFormFixture {};

// A reference the user lowered below the tool is stored with its error mark and restored as it was:
// linking the stored tool again raises nothing.
TEST_F(PeclStore, ALoweredReferenceToolIsRestoredAsSaved) {
    PeclJob saved(mDocument->model());
    vqCPrPropertySet* set = saved.set();
    zxTestSetOwner* tool = mObjects.owner("tool");
    ASSERT_TRUE(propSet(tool->getPropertySet(), "Diameter", 10.0));
    ASSERT_TRUE(set->set(vqPrPropRef("Tool", set, tool->getPropertySet())));
    ASSERT_TRUE(propSet(set, "ReftoolDiameter", 8.0));
    const std::string bytes = save(saved);

    PeclJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    double reference = 0;
    ASSERT_TRUE(propGet(restored.set(), "ReftoolDiameter", reference));
    EXPECT_EQ(reference, 8.0);
    short flags = 0;
    ASSERT_TRUE(restored.set()->getFlags("ReftoolDiameter", flags));
    EXPECT_EQ(flags & 0x8, 0x8);
    EXPECT_EQ(save(restored), bytes);

    // Outside a restore a new tool still raises it.
    zxTestSetOwner* larger = mObjects.owner("larger tool");
    ASSERT_TRUE(propSet(larger->getPropertySet(), "Diameter", 14.0));
    ASSERT_TRUE(restored.set()->set(vqPrPropRef("Tool", restored.set(), larger->getPropertySet())));
    ASSERT_TRUE(propGet(restored.set(), "ReftoolDiameter", reference));
    EXPECT_EQ(reference, 14.0);
}

// The stored Pecl jobs of versions 1 to 3 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes.
TEST_F(PeclStore, DISABLED_WriteRestoreFuzzSeeds) {
    zxWriteOlderStoredJobs(
        "pecl", "Pecl", 3, {{"*STOCK_HEIGHT", "double", "2.5"}}, {},
        [](zxStoredJobWriter& w, unsigned long v) {
            w.objects("Boundaryset", 0, {});
            if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
            if (v >= 3) w.extensions({});
        },
        [this](unsigned long v, const std::string& bytes) {
            PeclJob old(mDocument->model());
            EXPECT_EQ(restore(old, bytes), 0) << "version " << v;
            EXPECT_EQ(value<double>(old, "*STOCK_HEIGHT"), 2.5) << "version " << v;
        });
}

} // namespace
