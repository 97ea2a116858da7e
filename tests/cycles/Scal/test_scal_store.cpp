// A Scal job in the document: its stored form of version 4 with the profile block chosen by what the
// job machines and the sync-line block, restores of every stored version, of foreign profile tags
// and of a missing sync-line tag, and streams cut at every byte. The class tag, the blocks save
// writes, failing save and restore blocks and null streams are tested with every cycle's
// (../test_shared_store.cpp).
#include "scalJob.h"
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

class ScalStore : public ::testing::Test, protected zxStoredFormFixture {
protected:
    // The stored items from the profile block's tag to the sync-line block's last reference, as
    // "text" for the tags, "#n" for the counts and "@" for each reference.
    static std::vector<std::string> objectBlocks(const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
        std::vector<std::string> items;
        bool inside = false;
        vqCDbItem item;
        while (in->readItem(item) == 0) {
            const std::string text = item.msText.str();
            if (item.mnKind == vqCDbItem::eString && (text == "*PRFSET" || text == "*PRFSETF")) inside = true;
            if (!inside) continue;
            if (item.mnKind == vqCDbItem::eString && text == "MODEL") break;
            if (item.mnKind == vqCDbItem::eString) items.push_back(text);
            if (item.mnKind == vqCDbItem::eCount) items.push_back("#" + text);
            if (item.mnKind == vqCDbItem::eObjectRef) items.push_back("@");
        }
        return items;
    }
    static int count(const ScalJob& job, const char* name) {
        vqCContourSet set;
        EXPECT_TRUE(propGet(job.set(), name, set)) << name;
        return set.count();
    }

    zxRef<zxCurveObject> mFirst = zxScalSquare(0, 0, 10);
    zxRef<zxCurveObject> mSecond = zxScalSquare(20, 0, 10);
    zxRef<zxCurveObject> mLine = zxScalLine({10, 5, 0}, {20, 5, 0});
};

// The class tag, the version and the host's blocks in order are the shared suites' (SharedStoreBlocks);
// here the two object blocks of a new job, which stand in the place of the boundary.
TEST_F(ScalStore, ANewJobStoresAnEmptyProfileBlockAndAnEmptySyncLineBlock) {
    ScalJob job(mDocument->model());
    EXPECT_EQ(objectBlocks(save(job)), (std::vector<std::string>{"*PRFSET", "#0", "*SNCSET", "#0"}));
}

// The profile block follows what the rules enabled: along one profile only "Profile", in the flow
// only "ProfilesFlow"; disabled sync lines are stored as none, whatever the property holds.
TEST_F(ScalStore, TheProfileBlockFollowsTheEnabledSetAndDisabledSyncLinesStoreNone) {
    struct Case {
        short nDirection;
        short nSyncStrategy;
        std::vector<std::string> blocks;
    };
    const Case cases[] = {
        {3, 0, {"*PRFSET", "#1", "@", "*SNCSET", "#0"}},
        {9, 0, {"*PRFSETF", "#2", "@", "@", "*SNCSET", "#1", "@"}},
        {9, 1, {"*PRFSETF", "#2", "@", "@", "*SNCSET", "#0"}},
    };
    for (const Case& c : cases) {
        ScalJob job(mDocument->model());
        ASSERT_TRUE(job.set()->setPropValueAs("Profile", zxScalSet({mFirst.get()})));
        ASSERT_TRUE(job.set()->setPropValueAs("ProfilesFlow", zxScalSet({mFirst.get(), mSecond.get()})));
        ASSERT_TRUE(job.set()->setPropValueAs("Synclines", zxScalSet({mLine.get()})));
        ASSERT_TRUE(propSet(job.set(), "*BEARBEITRICHT", c.nDirection));
        ASSERT_TRUE(propSet(job.set(), "SyncStrategy", c.nSyncStrategy));
        EXPECT_EQ(objectBlocks(save(job)), c.blocks) << "direction " << c.nDirection;
    }
}

TEST_F(ScalStore, RestoreGivesTheSavedFlowJobAndSavingItAgainTheSameBytes) {
    ScalJob saved(mDocument->model());
    ASSERT_TRUE(propSet(saved.set(), "*BEARBEITRICHT", short(9)));
    ASSERT_TRUE(saved.set()->setPropValueAs("ProfilesFlow", zxScalSet({mFirst.get(), mSecond.get()})));
    ASSERT_TRUE(saved.set()->setPropValueAs("Synclines", zxScalSet({mLine.get()})));
    ASSERT_TRUE(propSet(saved.set(), "*SICHDIST", 7.25));
    ASSERT_TRUE(propSet(saved.set(), "TFBIncHead", short(1)));
    const std::string bytes = save(saved);

    ScalJob restored(mDocument->model());
    ASSERT_TRUE(propSet(restored.set(), "*BEARBEITRICHT", short(9)));
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(count(restored, "ProfilesFlow"), 2);
    EXPECT_EQ(count(restored, "Profile"), 0);
    EXPECT_EQ(count(restored, "Synclines"), 1);
    EXPECT_EQ(restored.value<double>("*SICHDIST"), 7.25);
    EXPECT_EQ(restored.value<short>("TFBIncHead"), 1);
    EXPECT_EQ(save(restored), bytes);
}

// Sync lines the rules enabled where the stored values alone do not (a sync strategy set to 1 and back
// to 0 along one profile) are stored, and come back enabled: the restored job saves them again.
TEST_F(ScalStore, StoredSyncLinesComeBackEnabledAndAreSavedAgain) {
    ScalJob saved(mDocument->model());
    ASSERT_TRUE(saved.set()->setPropValueAs("Profile", zxScalSet({mFirst.get()})));
    ASSERT_TRUE(saved.set()->setPropValueAs("Synclines", zxScalSet({mLine.get()})));
    ASSERT_TRUE(propSet(saved.set(), "SyncStrategy", short(1)));
    ASSERT_TRUE(propSet(saved.set(), "SyncStrategy", short(0)));
    const std::string bytes = save(saved);
    ASSERT_EQ(objectBlocks(bytes), (std::vector<std::string>{"*PRFSET", "#1", "@", "*SNCSET", "#1", "@"}));

    ScalJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(count(restored, "Synclines"), 1);
    EXPECT_EQ(save(restored), bytes);
}

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> after; // the restore blocks after the sync lines, before the conversion
    bool bGeneral, bExtension;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << "version " << c.nStored;
}

// A Scal job stored in the layout of the given version, with one profile and one sync line under
// the tags given.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry, vqIUnknown* profile,
                      vqIUnknown* line, vqIUnknown* extension, const char* profileTag = "*PRFSET",
                      const char* lineTag = "*SNCSET") {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard(
            {{"*SICHDIST", "double", "6.5"}, {"*3DFMODE", "short", "1", 0}, {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef");
    w.text(profileTag).count(2).objectRef(profile).objectRef(nullptr);
    w.text(lineTag).count(1).objectRef(line);
    if (version >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
    if (version >= 4) w.general({{"TFBIncHead", "short", "1"}});
    if (version >= 3) w.extensions({{"Formula", extension}});
    return w.bytes();
}

class ScalStoreVersions : public ScalStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(ScalStoreVersions, ReadsTheBlocksOfTheStoredVersion) {
    const VersionCase& c = GetParam();
    ScalJob job(mDocument->model());
    const std::string bytes =
        storedJob(c.nStored, mRegistry, mFirst->identity(), mLine->identity(), mObjects.object());
    EXPECT_EQ(restoreRecorded(job, bytes), restoredBlocks({c.after}));

    EXPECT_EQ(job.value<double>("*SICHDIST"), 6.5);
    EXPECT_EQ(count(job, "Profile"), 1) << "the null reference is left out";
    EXPECT_EQ(count(job, "Synclines"), 1);
    EXPECT_EQ(job.value<short>("TFBIncHead"), c.bGeneral ? 1 : 0);
    EXPECT_EQ(job->numExtensions(), c.bExtension ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, ScalStoreVersions,
    testing::Values(
        VersionCase{1, {}, false, false}, VersionCase{2, {"restoreApprox", "restoreSafeSrfs"}, false, false},
        VersionCase{3, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}, false, true},
        VersionCase{4,
                    {"restoreApprox", "restoreSafeSrfs", "restoreGeneralParams", "restoreExtensionParams"},
                    true,
                    true}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        return "Version" + std::to_string(info.param.nStored);
    });

// The flow's tag fills "ProfilesFlow"; a tag of no profile block is read past with its objects and
// the restore goes on; the sync-line block must carry its tag.
TEST_F(ScalStore, TheProfileTagNamesThePropertyAndTheSyncLineTagIsRequired) {
    struct Case {
        const char* pszProfileTag;
        const char* pszLineTag;
        int nAnswer;
        int nProfile, nFlow;
    };
    const Case cases[] = {
        {"*PRFSETF", "*SNCSET", 0, 0, 1},
        {"*PPSET", "*SNCSET", 0, 0, 0},
        {"*PRFSET", "*SNCSETX", 2, 1, 0},
    };
    for (const Case& c : cases) {
        vqAssertLogClear();
        ScalJob job(mDocument->model());
        const std::string bytes = storedJob(4, mRegistry, mFirst->identity(), mLine->identity(),
                                            mObjects.object(), c.pszProfileTag, c.pszLineTag);
        EXPECT_EQ(restore(job, bytes), c.nAnswer) << c.pszProfileTag << " " << c.pszLineTag;
        expectIdle(job);
        EXPECT_EQ(count(job, "Profile"), c.nProfile) << c.pszProfileTag;
        EXPECT_EQ(count(job, "ProfilesFlow"), c.nFlow) << c.pszProfileTag;
        if (c.nAnswer == 0) continue;
        EXPECT_EQ(count(job, "Synclines"), 0);
        ASSERT_EQ(vqAssertLog().size(), 1u);
        EXPECT_EQ(
            vqAssertLog()[0].rfind("Assertion failed:\nstr==_TEXT(\"*SNCSET\")\n\nFile: scalDef\nLine: ", 0),
            0u)
            << vqAssertLog()[0];
    }
    vqAssertLogClear();
}

// The shared suites cut a job whose object blocks are empty; a flow job's hold references, which a cut
// may split.
TEST_F(ScalStore, AStoredJobCutAtAnyByteAnswersTwoAndLeavesTheJobIdle) {
    ScalJob saved(mDocument->model());
    ASSERT_TRUE(propSet(saved.set(), "*BEARBEITRICHT", short(9)));
    ASSERT_TRUE(saved.set()->setPropValueAs("ProfilesFlow", zxScalSet({mFirst.get(), mSecond.get()})));
    ASSERT_TRUE(saved.set()->setPropValueAs("Synclines", zxScalSet({mLine.get()})));
    const std::string whole = save(saved);
    ScalJob job(mDocument->model());
    expectCutsRefused(job, whole);
}

// The stored Scal jobs of versions 1 to 3 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes. Both object blocks are empty: a reference needs the document's
// objects.
TEST_F(ScalStore, DISABLED_WriteRestoreFuzzSeeds) {
    zxWriteOlderStoredJobs(
        "scal", "Scal", 3, {{"*SICHDIST", "double", "6.5"}}, {},
        [](zxStoredJobWriter& w, unsigned long v) {
            w.text("*PRFSET").count(0).text("*SNCSET").count(0);
            if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
            if (v >= 3) w.extensions({});
        },
        [this](unsigned long v, const std::string& bytes) {
            ScalJob old(mDocument->model());
            EXPECT_EQ(restore(old, bytes), 0) << "version " << v;
            EXPECT_EQ(old.value<double>("*SICHDIST"), 6.5) << "version " << v;
        });
}

} // namespace
