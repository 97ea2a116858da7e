// A Plun job in the document: its class tag, version 4 with the profile and plunge-point blocks
// after the boundary set, the profile stored only along the profile and while the host lets it,
// references that no longer resolve, restores of every stored version, a damaged tag, and cut
// streams. Failing restore blocks are tested with every cycle's (../test_shared_store.cpp).
#include "plunJob.h"
#include "zxStoredFormKit.h"

#include "vqAssert.h"
#include "vqCfgBlockProbe.h"
#include "vqIDbIStream1.h"
#include "vqIPersistent1.h"
#include "vqStoredBlockProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kSaveBlocks = {"saveVersion",  "saveStandardCfgParams", "saveFrameRef",
                                              "saveToolRef",  "saveBoundaryset",       "saveApprox",
                                              "saveSafeSrfs", "saveGeneralParams",     "saveExtensionParams"};

class PlunStore : public zxStoredFormFixture, public testing::Test {
protected:
    static int count(const zxCycleJob& job, const char* name) {
        vqCContourSet set;
        EXPECT_TRUE(propGet(job.set(), name, set)) << name;
        return set.count();
    }
    // The items of the stored bytes from the profile block's tag on, as texts.
    static std::vector<std::string> itemsFrom(const std::string& bytes, const char* tag, std::size_t n) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
        std::vector<std::string> items;
        vqCDbItem item;
        bool found = false;
        while (items.size() < n && in->readItem(item) == 0) {
            found = found || (item.mnKind == vqCDbItem::eString && item.msText.str() == tag);
            if (found) items.push_back(std::to_string(item.mnKind) + ":" + item.msText.str());
        }
        return items;
    }
    // A job in direction 3 (through Drilling) with profile and plunge points.
    void alongProfile(PlunJob& job, const vqCContourSet& profile, const vqCContourSet& points) {
        ASSERT_TRUE(job.set()->setPropValueAs("PlunStrat", 2.0));
        ASSERT_TRUE(job.set()->setPropValueAs("*BEARBEITRICHT", 3.0));
        ASSERT_TRUE(job.set()->setPropValueAs("Profile", profile));
        ASSERT_TRUE(job.set()->setPropValueAs("Plungepoints", points));
    }

    zxRef<zxCurveObject> mProfile = zxPlunContour({{0, 0, 0}, {10, 0, 0}});
    zxRef<zxCurveObject> mPoint1 = zxPlunPoint({1, 1, 0});
    zxRef<zxCurveObject> mPoint2 = zxPlunPoint({2, 2, 0});
};

// A new job's "Type" 1 lies outside its own {2, 3}: a new job, which holds that value too, restores
// it; a job that holds another refuses it.
TEST_F(PlunStore, ANewJobsToolTypeOfOneRestoresIntoANewJob) {
    PlunJob job(mDocument->model());
    const std::string bytes = save(job);
    PlunJob restored(mDocument->model());
    EXPECT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);
    PlunJob other(mDocument->model());
    ASSERT_TRUE(other.set()->setPropValueAs("Type", 3));
    EXPECT_EQ(restore(other, bytes), 2);
    EXPECT_EQ(other.value<int>("Type"), 3);
}

TEST_F(PlunStore, ClassTagIsJobdefAtPlunAndSaveWritesVersionFour) {
    PlunJob job(mDocument->model());
    EXPECT_STREQ(job.persistent()->persistentClassName(), "Jobdef@Plun");
    const std::string bytes = save(job);
    EXPECT_EQ(calls(), kSaveBlocks);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCDbItem item;
    ASSERT_EQ(in->readItem(item), 0);
    EXPECT_STREQ(item.msText, "4");
    EXPECT_EQ(itemsFrom(bytes, "*PRFSET", 4),
              (std::vector<std::string>{"2:*PRFSET", "3:0", "2:*PPSET", "3:0"}));
}

TEST_F(PlunStore, AlongTheProfileBothBlocksHoldTheirObjectsAndComeBackInOrder) {
    PlunJob job(mDocument->model());
    alongProfile(job, zxPlunSetOf({mProfile.get()}), zxPlunSetOf({mPoint1.get(), mPoint2.get()}));
    const std::string bytes = save(job);
    const std::vector<std::string> items = itemsFrom(bytes, "*PRFSET", 7);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[1], "3:1");
    EXPECT_EQ(items[3], "2:*PPSET");
    EXPECT_EQ(items[4], "3:2");

    PlunJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    vqCContourSet points;
    ASSERT_TRUE(propGet(restored.set(), "Plungepoints", points));
    ASSERT_EQ(points.count(), 2);
    EXPECT_EQ(points.find(mPoint1->identity()), 0);
    EXPECT_EQ(points.find(mPoint2->identity()), 1);
    EXPECT_EQ(count(restored, "Profile"), 1);
    EXPECT_EQ(save(restored), bytes);
}

// Directions 1 and 2 do not use the profile, and flag 0x40 keeps it out of the document: a restored
// job's "Profile" is empty then; the plunge points are stored whatever the strategy and direction.
TEST_F(PlunStore, TheProfileIsLeftOutAcrossTheAxesAndUnderFlag40) {
    for (bool flag40 : {false, true}) {
        PlunJob job(mDocument->model());
        alongProfile(job, zxPlunSetOf({mProfile.get()}), zxPlunSetOf({mPoint1.get()}));
        if (flag40) {
            short flags = 0;
            job.set()->getFlags("Profile", flags);
            job.set()->setFlags("Profile", short(flags | 0x40));
        } else {
            ASSERT_TRUE(job.set()->setPropValueAs("*BEARBEITRICHT", 1.0));
        }
        const std::string bytes = save(job);
        const std::vector<std::string> items = itemsFrom(bytes, "*PRFSET", 4);
        EXPECT_EQ(items, (std::vector<std::string>{"2:*PRFSET", "3:0", "2:*PPSET", "3:1"})) << flag40;
        PlunJob restored(mDocument->model());
        ASSERT_EQ(restore(restored, bytes), 0);
        EXPECT_EQ(count(restored, "Profile"), 0) << flag40;
        EXPECT_EQ(count(restored, "Plungepoints"), 1) << flag40;
    }
}

// A Plun job stored in the layout of a version, with the profile and plunge-point blocks given.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry,
                      const std::vector<vqIUnknown*>& profile, const std::vector<vqIUnknown*>& points,
                      const char* profileTag = "*PRFSET", const char* pointTag = "*PPSET") {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard(
            {{"*SICHDIST", "double", "6.5"}, {"*3DFMODE", "short", "1", 0}, {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0x20, {});
    w.text(profileTag).count(profile.size());
    for (vqIUnknown* o : profile)
        w.objectRef(o);
    w.text(pointTag).count(points.size());
    for (vqIUnknown* o : points)
        w.objectRef(o);
    if (version >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
    if (version >= 4) w.general({{"TFBIncHead", "short", "1"}});
    if (version >= 3) w.extensions({});
    return w.bytes();
}

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> blocks; // the restore blocks read after the boundary set
};

class PlunStoreVersions : public PlunStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(PlunStoreVersions, ReadsTheObjectBlocksThenTheBlocksOfTheVersion) {
    const VersionCase& c = GetParam();
    PlunJob job(mDocument->model());
    const std::string bytes = storedJob(c.nStored, mRegistry, {}, {mPoint1->identity()});
    ASSERT_EQ(restore(job, bytes), 0);
    std::vector<std::string> expected = {"restoreVersion", "restoreStandardCfgParams", "restoreFrameRef",
                                         "restoreToolRef", "restoreBoundaryset"};
    expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
    expected.push_back("convertV8ApproxToMArea");
    EXPECT_EQ(calls(), expected);
    expectIdle(job);
    EXPECT_EQ(job.value<double>("*SICHDIST"), 6.5);
    EXPECT_EQ(count(job, "Plungepoints"), 1);
    EXPECT_EQ(job.value<short>("TFBIncHead"), c.nStored >= 4 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, PlunStoreVersions,
    testing::Values(VersionCase{1, {}}, VersionCase{2, {"restoreApprox", "restoreSafeSrfs"}},
                    VersionCase{3, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}},
                    VersionCase{4,
                                {"restoreApprox", "restoreSafeSrfs", "restoreGeneralParams",
                                 "restoreExtensionParams"}}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        return "Version" + std::to_string(info.param.nStored);
    });

TEST_F(PlunStore, VersionsItDoesNotKnowAreRefused) {
    for (unsigned long v : {0ul, 5ul}) {
        PlunJob job(mDocument->model());
        EXPECT_EQ(restore(job, storedJob(v, mRegistry, {}, {})), 2) << v;
        expectIdle(job);
    }
}

// A reference the document no longer knows is left out; the others keep their order.
TEST_F(PlunStore, ReferencesThatNoLongerResolveAreSkipped) {
    std::shared_ptr<zxObjectRegistry> writing = std::make_shared<zxObjectRegistry>();
    zxRef<zxCurveObject> gone = zxPlunPoint({9, 9, 9});
    std::uint32_t id = 0;
    ASSERT_TRUE(writing->idFor(mPoint1->identity(), id));
    ASSERT_TRUE(writing->idFor(gone->identity(), id));
    ASSERT_TRUE(writing->idFor(mPoint2->identity(), id));
    const std::string bytes =
        storedJob(4, writing, {}, {mPoint1->identity(), gone->identity(), mPoint2->identity()});
    ASSERT_TRUE(mRegistry->bind(1, mPoint1->identity()));
    ASSERT_TRUE(mRegistry->bind(3, mPoint2->identity()));
    PlunJob job(mDocument->model());
    ASSERT_EQ(restore(job, bytes), 0);
    vqCContourSet points;
    ASSERT_TRUE(propGet(job.set(), "Plungepoints", points));
    ASSERT_EQ(points.count(), 2);
    EXPECT_EQ(points.find(mPoint1->identity()), 0);
    EXPECT_EQ(points.find(mPoint2->identity()), 1);
}

TEST_F(PlunStore, ADamagedTagReachesTheAssertionAndAnswersTwo) {
    const struct {
        const char* profileTag;
        const char* pointTag;
        const char* assertion;
    } cases[] = {{"*PRFSEX", "*PPSET", "buffer==_TEXT(\"*PRFSET\")"},
                 {"*PRFSET", "*PPSEX", "buffer==_TEXT(\"*PPSET\")"}};
    for (const auto& c : cases) {
        PlunJob job(mDocument->model());
        vqAssertLogClear();
        EXPECT_EQ(restore(job, storedJob(4, mRegistry, {}, {}, c.profileTag, c.pointTag)), 2);
        expectIdle(job);
        ASSERT_EQ(vqAssertLog().size(), 1u);
        EXPECT_EQ(vqAssertLog()[0].rfind(
                      std::string("Assertion failed:\n") + c.assertion + "\n\nFile: plunCtrl\n", 0),
                  0u)
            << vqAssertLog()[0];
        vqAssertLogClear();
    }
}

TEST_F(PlunStore, AStreamThatStopsTakingWritesFailsTheSaveAtEveryPoint) {
    PlunJob job(mDocument->model());
    alongProfile(job, zxPlunSetOf({mProfile.get()}), zxPlunSetOf({mPoint1.get(), mPoint2.get()}));
    const std::string whole = save(job);
    for (std::size_t writes = 0;; ++writes) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        out->failAfter(writes);
        const int status = job.persistent()->save(out->stream());
        if (out->bytes() == whole) {
            EXPECT_EQ(status, 0);
            break;
        }
        ASSERT_EQ(status, 2) << "after " << writes << " writes";
    }
}

TEST_F(PlunStore, AStoredJobCutAtAnyByteAnswersTwoAndLeavesTheJobIdle) {
    PlunJob saved(mDocument->model());
    alongProfile(saved, zxPlunSetOf({mProfile.get()}), zxPlunSetOf({mPoint1.get(), mPoint2.get()}));
    const std::string whole = save(saved);
    PlunJob job(mDocument->model());
    expectCutsRefused(job, whole);
}

// The stored Plun jobs of versions 1 to 3 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes. Both object blocks are empty: a reference needs the document's
// objects.
TEST_F(PlunStore, DISABLED_WriteRestoreFuzzSeeds) {
    zxWriteOlderStoredJobs(
        "plun", "Plun", 3, {{"*SICHDIST", "double", "6.5"}}, {},
        [](zxStoredJobWriter& w, unsigned long v) {
            w.objects("Boundaryset", 0x20, {}).text("*PRFSET").count(0).text("*PPSET").count(0);
            if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
            if (v >= 3) w.extensions({});
        },
        [this](unsigned long v, const std::string& bytes) {
            PlunJob old(mDocument->model());
            EXPECT_EQ(restore(old, bytes), 0) << "version " << v;
            EXPECT_EQ(old.value<double>("*SICHDIST"), 6.5) << "version " << v;
        });
}

} // namespace
