// An Iso job's own stored form in the document: the round trip with its surface set and milling
// surfaces, restores of every stored version and of newer ones, and restores of cut streams. The
// class tag, the blocks save writes, failing restore blocks, null and failing streams and malformed
// stores are tested with every cycle's (../test_shared_store.cpp).
#include "isoJob.h"
#include "zxStoredFormKit.h"

#include "vqAssert.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqStoredBlockProbe.h"
#include "vqStoredBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class IsoStore : public testing::Test, protected zxStoredFormFixture {
protected:
    static int surfaceCount(const IsoJob& job, const char* name) {
        const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*job.set()->find(name)->value());
        return surfaces ? surfaces->count() : -1;
    }

    // A job that differs from a new one in its own parameters, its surfaces and every block.
    void edit(IsoJob& job) {
        vqCPrPropertySet& set = *job.set();
        EXPECT_TRUE(propSet(&set, "*HORIZUSTEL", 1.5));
        EXPECT_TRUE(propSet(&set, "*SICHDIST", 7.25));
        EXPECT_TRUE(propSet(&set, "*3DFMODE", short(1)));
        EXPECT_TRUE(propSet(&set, "*APPROX", vqCString("0.01")));
        EXPECT_TRUE(propSet(&set, "TFBIncHead", short(1)));
        vqCSurfaceSet surfaces;
        surfaces.add(mObjects.object());
        surfaces.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("Surfaces", surfaces));
        vqCSurfaceSet safety;
        safety.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("AddSurfs", safety));
        zxTestSetOwner* tool = mObjects.owner("tool");
        EXPECT_TRUE(propSet(tool->getPropertySet(), "Diameter", 10.0));
        EXPECT_TRUE(set.set(vqPrPropRef("Tool", &set, tool->getPropertySet())));
        EXPECT_EQ(job->addExtension("Formula", mObjects.object()), 0);
    }
};

// A new job's stepover of 0 lies outside the restriction attached after the default; the job still
// restores what it saved, while a stored 0 over an edited stepover stays refused.
TEST_F(IsoStore, AnUneditedJobRestoresItsOwnStepoverOfZero) {
    IsoJob job(mDocument->model());
    const std::string bytes = save(job);
    IsoJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(value<double>(restored, "*HORIZUSTEL"), 0.0);
    EXPECT_EQ(save(restored), bytes);

    IsoJob edited(mDocument->model());
    ASSERT_TRUE(propSet(edited.set(), "*HORIZUSTEL", 2.5));
    EXPECT_EQ(restore(edited, bytes), 2);
    EXPECT_EQ(value<double>(edited, "*HORIZUSTEL"), 2.5) << "a refused restore changed the job";
}

TEST_F(IsoStore, RestoreGivesTheSavedJobAndSavingItAgainTheSameBytes) {
    IsoJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);

    IsoJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);
    EXPECT_EQ(value<double>(restored, "*SICHDIST"), 7.25);
    EXPECT_EQ(value<short>(restored, "*3DFMODE"), 1);
    EXPECT_EQ(value<short>(restored, "TFBIncHead"), 1);
    EXPECT_EQ(surfaceCount(restored, "Surfaces"), 2);
    EXPECT_EQ(surfaceCount(restored, "AddSurfs"), 1);
    EXPECT_EQ(value<double>(restored, "Tool/Diameter"), 10.0);
    EXPECT_EQ(restored->numExtensions(), 1u);
    EXPECT_FALSE(restored->messageList().has("MissingSurfs"))
        << "the restored surfaces ran the surface check";
}

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> blocks; // the restore blocks read after the surface set
    bool bApprox, bGeneral, bExtension;
};

// An Iso job stored in the layout of the given version.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry, vqIUnknown* surface,
                      vqIUnknown* extension) {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard(
            {{"*SICHDIST", "double", "6.5"}, {"*3DFMODE", "short", "1", 0}, {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0, {})
        .objects("Surfaceset", 0x20, {surface});
    if (version >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
    if (version >= 5) w.general({{"TFBIncHead", "short", "1"}});
    if (version >= 3) w.extensions({{"Formula", extension}});
    if (version >= 4) w.objects("MillSrfs", 0, {});
    return w.bytes();
}

class IsoStoreVersions : public IsoStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(IsoStoreVersions, ReadsTheBlocksOfTheStoredVersion) {
    const VersionCase& c = GetParam();
    IsoJob job(mDocument->model());
    const std::string bytes = storedJob(c.nStored, mRegistry, mObjects.object(), mObjects.object());
    EXPECT_EQ(restoreRecorded(job, bytes),
              restoredBlocks({{"restoreBoundaryset", "restoreSurfaceset"}, c.blocks}));

    EXPECT_EQ(value<double>(job, "*SICHDIST"), 6.5);
    EXPECT_EQ(surfaceCount(job, "Surfaces"), 1);
    EXPECT_EQ(value<short>(job, "TFBIncHead"), c.bGeneral ? 1 : 0);
    EXPECT_EQ(job->numExtensions(), c.bExtension ? 1u : 0u);
}

const std::vector<std::string> kSince2 = {"restoreApprox", "restoreSafeSrfs"};

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, IsoStoreVersions,
    testing::Values(
        VersionCase{1, {}, false, false, false},
        VersionCase{2, {"restoreApprox", "restoreSafeSrfs"}, true, false, false},
        VersionCase{3, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}, true, false, true},
        VersionCase{4,
                    {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams", "restoreMillSurfs"},
                    true,
                    false,
                    true},
        VersionCase{5,
                    {"restoreApprox", "restoreSafeSrfs", "restoreGeneralParams", "restoreExtensionParams",
                     "restoreMillSurfs"},
                    true,
                    true,
                    true},
        // A newer job's store reads as version 5's.
        VersionCase{6,
                    {"restoreApprox", "restoreSafeSrfs", "restoreGeneralParams", "restoreExtensionParams",
                     "restoreMillSurfs"},
                    true,
                    true,
                    true}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        return "Version" + std::to_string(info.param.nStored);
    });

TEST_F(IsoStore, AStoredJobCutAtAnyByteAnswersTwoAndLeavesTheJobIdle) {
    IsoJob saved(mDocument->model());
    edit(saved);
    const std::string whole = save(saved);
    IsoJob job(mDocument->model());
    expectCutsRefused(job, whole);
}

// The stored Iso jobs of versions 1 to 4 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes. Each holds the old approximation setting in the standard block.
TEST_F(IsoStore, DISABLED_WriteRestoreFuzzSeeds) {
    zxWriteOlderStoredJobs(
        "iso", "Iso", 4, {{"*SICHDIST", "double", "6.5"}}, {},
        [](zxStoredJobWriter& w, unsigned long v) {
            w.objects("Boundaryset", 0, {}).objects("Surfaceset", 0x20, {});
            if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
            if (v >= 3) w.extensions({});
            if (v >= 4) w.objects("MillSrfs", 0, {});
        },
        [this](unsigned long v, const std::string& bytes) {
            IsoJob old(mDocument->model());
            EXPECT_EQ(restore(old, bytes), 0) << "version " << v;
            EXPECT_EQ(value<double>(old, "*SICHDIST"), 6.5) << "version " << v;
        });
}

} // namespace
