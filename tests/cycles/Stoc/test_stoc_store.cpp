// A Stoc job in the document: its class tag, what save writes (version 3, two approximation blocks,
// no general block), restores of every stored version with the conversions of both approximations,
// the loading state while restoring, and restores of failing and cut streams.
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

const std::vector<std::string> kSaveBlocks = {"saveVersion", "saveStandardCfgParams", "saveFrameRef",
                                              "saveToolRef", "saveBoundaryset",       "saveApprox",
                                              "saveApprox",  "saveSafeSrfs",          "saveExtensionParams"};

class StocStore : public testing::Test {
protected:
    StocStore() {
        vqClearStoredBlockFaults();
        vqClearStoredBlockCalls();
        vqRecordStoredBlocks(true);
    }
    ~StocStore() override {
        vqRecordStoredBlocks(false);
        vqClearStoredBlockCalls();
        vqClearStoredBlockFaults();
        vqClearCfgBlockFaults();
    }

    static vqIPersistent1* persistent(const StocJob& job) { return static_cast<vqIPersistent1*>(job.get()); }
    std::string save(const StocJob& job, int* status = nullptr) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        const int answer = persistent(job)->save(out->stream());
        if (status) {
            *status = answer;
        } else {
            EXPECT_EQ(answer, 0);
        }
        return out->bytes();
    }
    int restore(const StocJob& job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return persistent(job)->restore(in->stream());
    }
    static std::vector<std::string> calls() {
        std::vector<std::string> out = vqStoredBlockCalls();
        vqClearStoredBlockCalls();
        return out;
    }
    static void expectIdle(const StocJob& job) {
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job.set()->exists("RestoreFromVersion"));
    }
    template <class T> static T value(const StocJob& job, const char* name) {
        T v{};
        EXPECT_TRUE(propGet(job.set(), name, v)) << name;
        return v;
    }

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

    zxRef<zxDocument> mDocument = zxDocument::metric();
    std::shared_ptr<zxObjectRegistry> mRegistry = std::make_shared<zxObjectRegistry>();
    zxTestObjects mObjects;
};

TEST_F(StocStore, ClassTagIsJobdefAtStocAndSaveWritesVersionThreeWithoutAGeneralBlock) {
    StocJob job(mDocument->model());
    EXPECT_STREQ(persistent(job)->persistentClassName(), "Jobdef@Stoc");
    const std::string bytes = save(job);
    EXPECT_EQ(calls(), kSaveBlocks);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCDbItem item;
    ASSERT_EQ(in->readItem(item), 0);
    EXPECT_EQ(item.mnKind, vqCDbItem::eCount);
    EXPECT_STREQ(item.msText, "3");
}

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

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> blocks; // the restore blocks read after the boundary set
    bool bSurfaces, bExtension;
};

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

class StocStoreVersions : public StocStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(StocStoreVersions, ReadsTheBlocksOfTheStoredVersionAndConvertsBothApproximations) {
    const VersionCase& c = GetParam();
    StocJob job(mDocument->model());
    const std::string bytes = storedJob(c.nStored, mRegistry, mObjects.object(), mObjects.object());
    vqClearCfgBlockCalls();
    vqRecordCfgBlocks(true);
    ASSERT_EQ(restore(job, bytes), 0);
    vqRecordCfgBlocks(false);

    std::vector<std::string> expected = {"restoreVersion", "restoreStandardCfgParams", "restoreFrameRef",
                                         "restoreToolRef", "restoreBoundaryset"};
    expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
    expected.insert(expected.end(), {"convertV8ApproxToMArea", "convertV8ApproxToMArea"});
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(vqCfgBlockCalls(), std::vector<std::string>{"convertV6TcsToFrame"});
    vqClearCfgBlockCalls();
    expectIdle(job);

    EXPECT_EQ(value<double>(job, "Stepfactor"), 0.3);
    EXPECT_EQ(value<short>(job, "*3DFMODE"), 1);
    EXPECT_EQ(value<vqCString>(job, "*APPROX"), vqCString("0.01"));
    EXPECT_EQ(value<short>(job, "3DFModeStock"), 2) << "moved from *3DFMODE_STOCK";
    EXPECT_EQ(value<vqCString>(job, "StockApprox"), vqCString("0.02")) << "moved from *STOCK_3DF";
    EXPECT_FALSE(job.set()->exists("*3DFMODE_STOCK"));
    EXPECT_FALSE(job.set()->exists("*STOCK_3DF"));
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*job.set()->find("AddSurfs")->value());
    EXPECT_EQ(surfaces->count(), c.bSurfaces ? 1 : 0);
    EXPECT_EQ(job->numExtensions(), c.bExtension ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, StocStoreVersions,
    testing::Values(
        VersionCase{1, {}, false, false},
        VersionCase{2, {"restoreApprox", "restoreApprox", "restoreSafeSrfs"}, true, false},
        VersionCase{
            3, {"restoreApprox", "restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}, true, true}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        return "Version" + std::to_string(info.param.nStored);
    });

// Versions 0 and above 3 are refused with the blocks that follow them unread and no conversion run,
// so the old approximation settings stay where they are.
TEST_F(StocStore, AVersionTheJobDoesNotKnowAnswersTwoAndReadsNothing) {
    StocJob job(mDocument->model());
    const double stepfactor = value<double>(job, "Stepfactor");
    for (unsigned long version : {0ul, 4ul}) {
        const std::string bytes = storedJob(version, mRegistry, mObjects.object(), mObjects.object());
        vqClearCfgBlockCalls();
        vqRecordCfgBlocks(true);
        EXPECT_EQ(restore(job, bytes), 2) << "version " << version;
        vqRecordCfgBlocks(false);
        EXPECT_EQ(calls(), std::vector<std::string>{"restoreVersion"}) << "version " << version;
        EXPECT_TRUE(vqCfgBlockCalls().empty()) << "version " << version;
        vqClearCfgBlockCalls();
        expectIdle(job);
        EXPECT_EQ(value<double>(job, "Stepfactor"), stepfactor) << "version " << version;
        EXPECT_FALSE(job.set()->exists("*3DFMODE_STOCK")) << "version " << version;
    }
}

// The reader of the parameter file consults the stored version while the restore runs; afterwards
// the job has no such property, whatever the restore's outcome.
TEST_F(StocStore, RestoreFromVersionIsThereOnlyWhileTheRestoreRuns) {
    StocJob job(mDocument->model());
    ASSERT_EQ(restore(job, storedJob(2, mRegistry, mObjects.object(), mObjects.object())), 0);
    expectIdle(job);
    EXPECT_EQ(restore(job, storedJob(2, mRegistry, mObjects.object(), mObjects.object()).substr(0, 20)), 2);
    expectIdle(job);
}

struct FailingBlock {
    const char* pszBlock;
    bool bStandardStays;
};

class StocStoreFailures : public StocStore, public testing::WithParamInterface<FailingBlock> {};

TEST_P(StocStoreFailures, RestoreAnswersTwoIdleAndKeepsWhatTheEarlierBlocksRead) {
    const FailingBlock& c = GetParam();
    StocJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);
    calls();

    StocJob job(mDocument->model());
    vqFailStoredBlock(c.pszBlock);
    EXPECT_EQ(restore(job, bytes), 2);
    expectIdle(job);
    EXPECT_EQ(value<double>(job, "Stepfactor"), c.bStandardStays ? 0.25 : 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    SomeBlocks, StocStoreFailures,
    testing::Values(FailingBlock{"restoreVersion", false}, FailingBlock{"restoreStandardCfgParams", false},
                    FailingBlock{"restoreBoundaryset", true}, FailingBlock{"restoreApprox", true},
                    FailingBlock{"restoreSafeSrfs", true}, FailingBlock{"restoreExtensionParams", true}),
    [](const testing::TestParamInfo<FailingBlock>& info) { return std::string(info.param.pszBlock); });

TEST_F(StocStore, AFailingSaveBlockEndsTheSave) {
    StocJob job(mDocument->model());
    vqFailStoredBlock("saveSafeSrfs");
    int status = 0;
    save(job, &status);
    EXPECT_EQ(status, 2);
    const std::vector<std::string> written = calls();
    EXPECT_EQ(written.back(), "saveSafeSrfs") << "nothing after the failing block";
}

TEST_F(StocStore, NullStreamsAnswerTwoAndSaveReportsPos) {
    StocJob job(mDocument->model());
    vqAssertLogClear();
    EXPECT_EQ(persistent(job)->save(nullptr), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npOS\n\nFile: stocDef\nLine: ", 0), 0u)
        << vqAssertLog()[0];
    vqAssertLogClear();
    EXPECT_EQ(persistent(job)->restore(nullptr), 2);
    expectIdle(job);
}

TEST_F(StocStore, AStoredJobCutAtAnyByteAnswersTwoAndLeavesTheJobIdle) {
    StocJob saved(mDocument->model());
    edit(saved);
    const std::string whole = save(saved);
    StocJob job(mDocument->model());
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        ASSERT_EQ(restore(job, whole.substr(0, cut)), 2) << "cut at " << cut;
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job.set()->exists("RestoreFromVersion"));
    }
    EXPECT_EQ(restore(job, whole), 0);
}

} // namespace
