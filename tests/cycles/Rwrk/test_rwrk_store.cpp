// Rwrk's stored form: the blocks of every stored version with the reference job's block after the
// tool, the link restored between the jobs of one document, a save that fails with any block, a wrong
// tag and a stream cut at any byte.
#include "rwrkJob.h"

#include "vqStoredBlockProbe.h"
#include "zxDbStreams.h"
#include "zxObjectRegistry.h"
#include "zxStoredFormKit.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class RwrkStore : public RwrkDocument, public zxStoredFormFixture {
protected:
    using RwrkDocument::value;
    // The job stored as version v lays its blocks out, written by the blocks themselves.
    std::string storedAs(vqCRwrkDefImp* job, unsigned long v) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        vqIDbOStream1* s = out->stream();
        EXPECT_EQ(job->saveVersion(s, v), 0);
        EXPECT_EQ(job->saveStandardCfgParams(s), 0);
        EXPECT_EQ(job->saveFrameRef(s), 0);
        EXPECT_EQ(job->saveToolRef(s), 0);
        EXPECT_EQ(zxSaveRefJobBlock(*job, s), 0);
        if (v >= 2) {
            EXPECT_EQ(job->mModelApproxCtrl.saveApprox("MODEL", s), 0);
            EXPECT_EQ(job->mSafetySrfsCtrl.saveSafeSrfs(s), 0);
        }
        if (v >= 6) {
            EXPECT_EQ(job->saveGeneralParams(s), 0);
        }
        if (v >= 3) {
            EXPECT_EQ(job->saveExtensionParams(s), 0);
        }
        if (v >= 4) {
            EXPECT_EQ(job->saveBoundaryset(s), 0);
        }
        if (v >= 5) {
            EXPECT_EQ(job->mMillSrfsCtrl.saveMillSurfs(s, 4), 0);
            EXPECT_EQ(job->mClipStockApproxCtrl.saveApprox("CLIPSTOCK", s), 0);
        }
        return out->bytes();
    }
    int restoreInto(zxCycleJobDef* job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return job->restore(in->stream());
    }
    std::string saved(zxCycleJobDef* job) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        EXPECT_EQ(job->save(out->stream()), 0);
        return out->bytes();
    }
    static void expectIdle(zxCycleJobDef* job) {
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job->cfg.mpProp->exists("RestoreFromVersion"));
    }
};

TEST_F(RwrkStore, SaveWritesVersionSixWithTheReferenceBlockAfterTheTool) {
    vqCRwrkDefImp* job = placeRwrk(8);
    saved(job);
    EXPECT_EQ(calls(), (std::vector<std::string>{"saveVersion", "saveStandardCfgParams", "saveFrameRef",
                                                 "saveToolRef", "saveApprox", "saveSafeSrfs",
                                                 "saveGeneralParams", "saveExtensionParams",
                                                 "saveBoundaryset", "saveMillSurfs", "saveApprox"}));
    EXPECT_STREQ(job->persistentClassName(), "Jobdef@Rwrk");
    EXPECT_EQ(saved(job), storedAs(job, 6)) << "the reference block stands after the tool";
}

TEST_F(RwrkStore, EachVersionRestoresItsBlocks) {
    vqCRwrkDefImp* job = placeRwrk(8);
    job->cfg.mpProp->setPropValueAs("*ZOFFSET", 0.25);
    for (unsigned long v = 1; v <= 7; ++v) {
        const std::string bytes = storedAs(job, v);
        vqCRwrkDefImp* restored = placeRwrk(9);
        calls();
        ASSERT_EQ(restoreInto(restored, bytes), 0) << v;
        std::vector<std::string> expected = {"restoreVersion", "restoreStandardCfgParams", "restoreFrameRef",
                                             "restoreToolRef"};
        if (v >= 2) expected.insert(expected.end(), {"restoreApprox", "restoreSafeSrfs"});
        if (v >= 6) expected.push_back("restoreGeneralParams");
        if (v >= 3) expected.push_back("restoreExtensionParams");
        if (v >= 4) expected.push_back("restoreBoundaryset");
        if (v >= 5) expected.insert(expected.end(), {"restoreMillSurfs", "restoreApprox"});
        expected.push_back("convertV8ApproxToMArea");
        EXPECT_EQ(calls(), expected) << "version " << v << (v == 7 ? " is read as 6" : "");
        EXPECT_EQ(value<double>(restored, "*ZOFFSET"), 0.25) << v;
        expectIdle(restored);
    }
}

// A save whose stream refuses any one write fails, also in the milling surfaces and the clip-stock
// approximation, the last two blocks: a store cut there would not restore.
TEST_F(RwrkStore, AWriteRefusedInAnyBlockFailsTheSave) {
    vqCRwrkDefImp* job = placeRwrk(8);
    std::size_t writes = 0;
    for (;; ++writes) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        out->failAfter(writes);
        if (job->save(out->stream()) == 0) break;
        ASSERT_LT(writes, 10000u);
    }
    ASSERT_GT(writes, 0u);
    for (const char* block : {"saveMillSurfs", "saveApprox", "saveBoundaryset", "saveGeneralParams"}) {
        vqClearStoredBlockFaults();
        vqFailStoredBlock(block);
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        EXPECT_EQ(job->save(out->stream()), 2) << block;
    }
    vqClearStoredBlockFaults();
    // The last write of all is the clip-stock approximation's: refused alone, the save fails.
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
    out->failAfter(writes - 1);
    EXPECT_EQ(job->save(out->stream()), 2);
}

// Every block a version-6 store holds is read and tested: one that fails fails the restore.
TEST_F(RwrkStore, ABlockThatFailsFailsTheRestoreAndLeavesTheJobIdle) {
    vqCRwrkDefImp* job = placeRwrk(8);
    const std::string bytes = saved(job);
    for (const char* block :
         {"restoreStandardCfgParams", "restoreFrameRef", "restoreToolRef", "restoreApprox", "restoreSafeSrfs",
          "restoreGeneralParams", "restoreExtensionParams", "restoreBoundaryset", "restoreMillSurfs"}) {
        vqClearStoredBlockFaults();
        vqFailStoredBlock(block);
        vqCRwrkDefImp* other = placeRwrk(9);
        EXPECT_EQ(restoreInto(other, bytes), 2) << block;
        expectIdle(other);
    }
    vqClearStoredBlockFaults();
}

TEST_F(RwrkStore, TheLinkComesBackBetweenTheJobsOfADocumentWithoutAQuestion) {
    zxCycleJobDef* ref = placeRupp(7);
    ref->cfg.mpProp->setPropValueAs("*AUFMASS", 0.4);
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_TRUE(refer(job, ref));
    job->cfg.mpProp->setPropValueAs("*ZOFFSET", 0.1);
    std::uint32_t refId = 0;
    ASSERT_TRUE(mRegistry->idFor(static_cast<vqIPofStatusCheck1*>(ref), refId));
    const std::string refBytes = saved(ref);
    const std::string jobBytes = saved(job);

    // Another document: the reference job under the same id, then the Rwrk job.
    mRegistry = std::make_shared<zxObjectRegistry>();
    zxCycleJobDef* newRef = placeRupp(17);
    ASSERT_TRUE(mRegistry->bind(refId, static_cast<vqIPofStatusCheck1*>(newRef)));
    ASSERT_EQ(restoreInto(newRef, refBytes), 0);
    restrict(newRef, "HoldercheckMode", {0, 2});
    vqCRwrkDefImp* newJob = placeRwrk(18);
    mark(newJob);
    ASSERT_EQ(restoreInto(newJob, jobBytes), 0) << ::testing::PrintToString(vqAssertLog());
    EXPECT_EQ(referenceOf(newJob), newRef->cfg.mpProp);
    EXPECT_TRUE(posts(newJob, nullptr).empty()) << "no question while restoring";
    EXPECT_EQ(value<double>(newJob, "*ZOFFSET"), 0.1) << "nothing copied";
    EXPECT_EQ(allowed(newJob, "HoldercheckMode"), (std::vector<short>{0, 2, 4}))
        << "the stored modes, which the first link took, not the new reference job's";
    EXPECT_FALSE(newJob->messageList().has("MissingRefjob"));
    expectIdle(newJob);
    mRegistry.reset();
}

TEST_F(RwrkStore, AnotherTagOrACutStreamFailsWithTwoAndLeavesTheJobIdle) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_TRUE(refer(job, ref));
    const std::string bytes = saved(job);
    const std::size_t tag = bytes.find("*REFJOB");
    ASSERT_NE(tag, std::string::npos);
    std::string wrong = bytes;
    wrong[tag + 6] = 'X';
    vqCRwrkDefImp* other = placeRwrk(9);
    EXPECT_EQ(restoreInto(other, wrong), 2);
    expectIdle(other);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("strBuffer==_TEXT(\"*REFJOB\")"), std::string::npos);
    EXPECT_NE(vqAssertLog()[0].find("rwrkDef"), std::string::npos);
    vqAssertLogClear();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(restoreInto(other, bytes.substr(0, n)), 2) << n;
        expectIdle(other);
    }
    vqAssertLogClear();
    EXPECT_EQ(restoreInto(other, bytes), 0);
    EXPECT_EQ(referenceOf(other), ref->cfg.mpProp);
}

// The stored Rwrk jobs of versions 1 to 5 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes. The reference job's block holds the null reference: a reference
// needs the document's objects.
TEST_F(RwrkStore, DISABLED_WriteRestoreFuzzSeeds) {
    zxWriteOlderStoredJobs(
        "rwrk", "Rwrk", 5, {{"*ZOFFSET", "double", "0.25"}}, {},
        [](zxStoredJobWriter& w, unsigned long v) {
            w.text("*REFJOB").objectRef(nullptr);
            if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
            if (v >= 3) w.extensions({});
            if (v >= 4) w.objects("Boundaryset", 0, {});
            if (v >= 5) w.objects("MillSrfs", 0, {}).noLink("CLIPSTOCK");
        },
        [this](unsigned long v, const std::string& bytes) {
            vqCRwrkDefImp* old = placeRwrk(9 + static_cast<long>(v));
            EXPECT_EQ(restoreInto(old, bytes), 0) << "version " << v;
            EXPECT_EQ(value<double>(old, "*ZOFFSET"), 0.25) << "version " << v;
        });
}

} // namespace
