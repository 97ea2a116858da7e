// An Rmat job in the document: what save writes (version 4) and the blocks every stored version
// holds, a version-2 store holding the model approximation and the safety surfaces twice.
#include "rmatJob.h"
#include "zxStoredFormKit.h"

#include "vqCfgBlockProbe.h"
#include "vqStoredBlockProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <string>
#include <vector>

namespace {

class RmatStore : public testing::Test, protected zxStoredFormFixture {};

TEST_F(RmatStore, SaveWritesVersionFourWithEveryBlockOnce) {
    RmatJob job(mDocument->model());
    EXPECT_STREQ(job->persistentClassName(), "Jobdef@Rmat");
    save(job);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef",
                                        "saveBoundaryset", "saveApprox", "saveSafeSrfs", "saveGeneralParams",
                                        "saveExtensionParams"}));
}

// A stored job in the layout of its version; the safety surfaces' last copy holds the surface the
// job must end up with.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry, vqIUnknown* first,
                      vqIUnknown* last, vqIUnknown* extension) {
    zxStoredJobWriter w(std::move(registry));
    w.version(version)
        .standard(
            {{"*SICHDIST", "double", "6.5"}, {"*3DFMODE", "short", "1", 0}, {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0, {});
    if (version >= 2) {
        w.noLink("MODEL");
        w.objects("SafeSrfs", 0x20, {version == 2 ? first : last});
    }
    if (version == 2) {
        w.noLink("MODEL");
        w.objects("SafeSrfs", 0x20, {last});
    }
    if (version >= 4) w.general({{"TFBIncHead", "short", "1"}});
    if (version >= 3) w.extensions({{"Formula", extension}});
    return w.bytes();
}

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> blocks; // after the boundary set
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << "version " << c.nStored;
}

class RmatStoreVersions : public RmatStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(RmatStoreVersions, ReadsTheBlocksOfTheStoredVersionInOrder) {
    const VersionCase& c = GetParam();
    RmatJob job(mDocument->model());
    vqIUnknown* last = mObjects.object();
    const std::string bytes = storedJob(c.nStored, mRegistry, mObjects.object(), last, mObjects.object());
    EXPECT_EQ(restoreRecorded(job, bytes), restoredBlocks({{"restoreBoundaryset"}, c.blocks}));

    EXPECT_EQ(job.value<double>("*SICHDIST"), 6.5);
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*job.set()->find("AddSurfs")->value());
    ASSERT_NE(surfaces, nullptr);
    if (c.nStored >= 2) {
        ASSERT_EQ(surfaces->count(), 1);
        EXPECT_EQ(surfaces->object(0), last) << "the second copy of a version-2 store is the one kept";
    } else {
        EXPECT_EQ(surfaces->count(), 0);
    }
    EXPECT_EQ(job.value<short>("TFBIncHead"), c.nStored >= 4 ? 1 : 0);
    EXPECT_EQ(job->numExtensions(), c.nStored >= 3 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, RmatStoreVersions,
    testing::Values(VersionCase{1, {}},
                    VersionCase{2, {"restoreApprox", "restoreSafeSrfs", "restoreApprox", "restoreSafeSrfs"}},
                    VersionCase{3, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}},
                    VersionCase{4,
                                {"restoreApprox", "restoreSafeSrfs", "restoreGeneralParams",
                                 "restoreExtensionParams"}}));

// A version-2 store cut after its first copy of the two blocks is refused: the second copy is part
// of that version's layout.
TEST_F(RmatStore, AVersionTwoStoreWithoutTheSecondCopyAnswersTwo) {
    RmatJob job(mDocument->model());
    zxStoredJobWriter w(mRegistry);
    w.version(2)
        .standard({{"*SICHDIST", "double", "6.5"}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0, {})
        .noLink("MODEL")
        .objects("SafeSrfs", 0x20, {});
    EXPECT_EQ(restore(job, w.bytes()), 2);
    expectIdle(job);
}

TEST_F(RmatStore, VersionFiveIsRefusedBeforeAnythingIsRead) {
    RmatJob job(mDocument->model());
    calls();
    EXPECT_EQ(restore(job, storedJob(5, mRegistry, mObjects.object(), mObjects.object(), mObjects.object())),
              2);
    EXPECT_EQ(calls(), std::vector<std::string>{"restoreVersion"});
    expectIdle(job);
}

// The seeds of the restore fuzz target: a new and an edited Rmat job as saved now, and the layouts of
// versions 1 to 3 (ZX_RESTORE_SEEDS names the directory).
TEST_F(RmatStore, DISABLED_WriteRestoreFuzzSeeds) {
    const auto write = &zxWriteFirstFormatJob;
    mRegistry = nullptr;
    RmatJob job(mDocument->model());
    write("rmat-v4-new", save(job));
    EXPECT_TRUE(job.set()->setPropValueAs("*SLOPE_MODE", short(2)));
    EXPECT_TRUE(job.set()->setPropValueAs("ReftoolDiameter", 12.0));
    write("rmat-v4-edited", save(job));
    for (unsigned long v = 1; v <= 3; ++v) {
        zxStoredJobWriter w(nullptr);
        w.version(v)
            .standard({{"JobType", "text", "Rmat", 0x2}, {"HorCutType", "short", "2"}})
            .noLink("FrameRef")
            .noLink("ToolRef")
            .objects("Boundaryset", 0, {});
        if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
        if (v == 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
        if (v >= 3) w.extensions({});
        write("rmat-v" + std::to_string(v), w.bytes());
        RmatJob old(mDocument->model());
        EXPECT_EQ(restore(old, w.bytes()), 0) << "version " << v;
    }
}

} // namespace
