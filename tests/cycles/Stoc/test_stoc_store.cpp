// A Stoc job in the document, in what only Stoc stores: both approximation groups and its own
// parameters in the round trip, and the old stock approximation keys of every stored version. What
// every cycle's stored form does is in ../test_shared_store.cpp.
#include "stocJob.h"
#include "vqCfgBlockProbe.h"
#include "vqStoredBlockProbe.h"
#include "zxStoredFormKit.h"

#include "vqAssert.h"
#include "vqCfgBlocks.h"
#include "vqIfGenValue.h"
#include "vqStoredBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StocStore : public testing::Test, protected zxStoredFormFixture {
protected:
    // A job that differs from a new one in its own parameters, both approximation groups and every
    // block.
    void edit(StocJob& job) {
        vqCPrPropertySet& set = *job.set();
        EXPECT_TRUE(propSet(&set, "Stepfactor", 0.25));
        EXPECT_TRUE(propSet(&set, "*3DFMODE", short(1)));
        EXPECT_TRUE(propSet(&set, "*APPROX", vqCString("0.01")));
        EXPECT_TRUE(propSet(&set, "3DFModeStock", short(2)));
        EXPECT_TRUE(propSet(&set, "StockApprox", vqCString("0.02")));
        EXPECT_TRUE(propSet(&set, "BigStepOutIn", short(1)));
        vqCSurfaceSet surfaces;
        surfaces.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("AddSurfs", surfaces));
        zxTestSetOwner* tool = mObjects.owner("tool");
        EXPECT_TRUE(propSet(tool->getPropertySet(), "Diameter", 10.0));
        EXPECT_TRUE(set.set(vqPrPropRef("Tool", &set, tool->getPropertySet())));
        EXPECT_EQ(job->addExtension("Formula", mObjects.object()), 0);
    }
};

TEST_F(StocStore, RestoreGivesTheSavedJobAndSavingItAgainTheSameBytes) {
    StocJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);

    StocJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);
    EXPECT_EQ(value<double>(restored, "Stepfactor"), 0.25);
    EXPECT_EQ(value<short>(restored, "*3DFMODE"), 1);
    EXPECT_EQ(value<vqCString>(restored, "*APPROX"), vqCString("0.01"));
    EXPECT_EQ(value<short>(restored, "3DFModeStock"), 2);
    EXPECT_EQ(value<vqCString>(restored, "StockApprox"), vqCString("0.02"));
    EXPECT_EQ(value<short>(restored, "BigStepOutIn"), 1);
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*restored.set()->find("AddSurfs")->value());
    EXPECT_EQ(surfaces->count(), 1);
    EXPECT_EQ(value<double>(restored, "Tool/Diameter"), 10.0);
    EXPECT_EQ(restored->numExtensions(), 1u);
}

// A Stoc job stored in the layout of the given version, with both approximations' settings in the
// old keys of the standard block.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry, vqIUnknown* surface,
                      vqIUnknown* extension) {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard({{"Stepfactor", "double", "0.3"},
                   {"*3DFMODE", "short", "1", 0},
                   {"*APPROX", "text", "0.01", 0},
                   {"*3DFMODE_STOCK", "short", "2", 0},
                   {"*STOCK_3DF", "text", "0.02", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0, {});
    if (version >= 2) w.noLink("MODEL").noLink("STOCK").objects("SafeSrfs", 0x20, {surface});
    if (version >= 3) w.extensions({{"Formula", extension}});
    return w.bytes();
}

class StocStoreVersions : public StocStore, public testing::WithParamInterface<unsigned long> {};

// The blocks of every stored version and both conversions are every cycle's; Stoc's old jobs hold
// the stock approximation's settings in old keys, which move to the control's own.
TEST_P(StocStoreVersions, MovesTheOldStockApproximationKeysToTheControls) {
    StocJob job(mDocument->model());
    ASSERT_EQ(restore(job, storedJob(GetParam(), mRegistry, mObjects.object(), mObjects.object())), 0);
    expectIdle(job);
    EXPECT_EQ(value<short>(job, "*3DFMODE"), 1);
    EXPECT_EQ(value<vqCString>(job, "*APPROX"), vqCString("0.01"));
    EXPECT_EQ(value<short>(job, "3DFModeStock"), 2) << "moved from *3DFMODE_STOCK";
    EXPECT_EQ(value<vqCString>(job, "StockApprox"), vqCString("0.02")) << "moved from *STOCK_3DF";
    EXPECT_FALSE(job.set()->exists("*3DFMODE_STOCK"));
    EXPECT_FALSE(job.set()->exists("*STOCK_3DF"));
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, StocStoreVersions, testing::Values(1ul, 2ul, 3ul),
                         [](const testing::TestParamInfo<unsigned long>& info) {
                             return "Version" + std::to_string(info.param);
                         });

// A version the job does not know runs no conversion, so the old keys stay where they are.
TEST_F(StocStore, AnUnknownVersionLeavesTheOldStockKeysUnread) {
    StocJob job(mDocument->model());
    EXPECT_EQ(restore(job, storedJob(4, mRegistry, mObjects.object(), mObjects.object())), 2);
    expectIdle(job);
    EXPECT_FALSE(job.set()->exists("*3DFMODE_STOCK"));
}

// The stored Stoc jobs of versions 1 and 2 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes. Both approximations' settings are in the old keys.
TEST_F(StocStore, DISABLED_WriteRestoreFuzzSeeds) {
    zxWriteOlderStoredJobs(
        "stoc", "Stoc", 2, {{"Stepfactor", "double", "0.3"}},
        {{"*3DFMODE_STOCK", "short", "2", 0}, {"*STOCK_3DF", "text", "0.02", 0}},
        [](zxStoredJobWriter& w, unsigned long v) {
            w.objects("Boundaryset", 0, {});
            if (v >= 2) w.noLink("MODEL").noLink("STOCK").objects("SafeSrfs", 0x20, {});
        },
        [this](unsigned long v, const std::string& bytes) {
            StocJob old(mDocument->model());
            EXPECT_EQ(restore(old, bytes), 0) << "version " << v;
            EXPECT_EQ(value<short>(old, "3DFModeStock"), 2) << "version " << v;
        });
}

} // namespace
