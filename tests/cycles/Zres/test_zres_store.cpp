// Zres's stored form: the blocks of every stored version with the reference job's block after the
// boundary, the link restored between the jobs of one document, the frame that follows it, a wrong
// tag and a stream cut at any byte.
#include "zresJob.h"

#include "vqStoredBlockProbe.h"
#include "zxDbStreams.h"
#include "zxDocObjects.h"
#include "zxObjectRegistry.h"
#include "zxStoredFormKit.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// storedAs spells out the expected layout block by block, independently of save, so the two can be
// compared byte for byte. Streams share mRegistry, which turns object references into ids and
// back.
class ZresStore : public ZresDocument, public zxStoredFormFixture {
protected:
    using ZresDocument::value;

    // The job stored as version v lays its blocks out, written by the blocks themselves.
    std::string storedAs(vqCZresDefImp* job, unsigned long v) {
        // The version number is written as given, and v then decides which later blocks follow.
        // Version 5 therefore carries the number 5 but has the same blocks as version 4.
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        vqIDbOStream1* s = out->stream();
        EXPECT_EQ(job->saveVersion(s, v), 0);
        EXPECT_EQ(job->saveStandardCfgParams(s), 0);
        EXPECT_EQ(job->saveFrameRef(s), 0);
        EXPECT_EQ(job->saveToolRef(s), 0);
        EXPECT_EQ(job->saveBoundaryset(s), 0);
        // The reference job's block belongs to every version, so it stands outside the version
        // checks, directly after the boundary.
        EXPECT_EQ(zxSaveRefJobBlock(*job, s), 0);
        if (v >= 2) {
            EXPECT_EQ(job->mModelApproxCtrl.saveApprox("MODEL", s), 0);
            EXPECT_EQ(job->mSafetySrfsCtrl.saveSafeSrfs(s), 0);
        }
        // The general parameters came with version 4 but stand before the extension block of
        // version 3, so the checks are not in rising order. Sorting them would change the layout.
        if (v >= 4) {
            EXPECT_EQ(job->saveGeneralParams(s), 0);
        }
        if (v >= 3) {
            EXPECT_EQ(job->saveExtensionParams(s), 0);
        }
        return out->bytes();
    }
    // Returns the job's own result: 0 for a full restore and 2 for a stream it cannot read. Stored
    // ids are looked up in the registry that is current at the time of the call.
    int restoreInto(zxCycleJobDef* job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return job->restore(in->stream());
    }
    std::string saved(zxCycleJobDef* job) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        EXPECT_EQ(job->save(out->stream()), 0);
        return out->bytes();
    }
    // A restore must leave no trace, even when it fails. A loading mode other than 0 would keep
    // later changes of the reference job from asking and copying.
    static void expectIdle(zxCycleJobDef* job) {
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job->cfg.mpProp->exists("RestoreFromVersion"));
    }
};

TEST_F(ZresStore, SaveWritesVersionFourAndTheReferenceBlockAfterTheBoundary) {
    vqCZresDefImp* job = placeZres(8);
    saved(job);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef",
                                        "saveBoundaryset", "saveApprox", "saveSafeSrfs", "saveGeneralParams",
                                        "saveExtensionParams"}));
    EXPECT_STREQ(job->persistentClassName(), "Jobdef@Zres");
    // The call log does not name the reference job's block, so only this comparison of the bytes
    // shows that it is written and where.
    EXPECT_EQ(saved(job), storedAs(job, 4)) << "the reference block stands after the boundary";
}

TEST_F(ZresStore, EachVersionRestoresItsBlocks) {
    vqCZresDefImp* job = placeZres(8);
    job->cfg.mpProp->setPropValueAs("*AUFMASS", 0.5);
    // The list of calls grows with the version: version 1 makes six, version 2 eight, version 3
    // nine, and versions 4 and 5 ten. The conversion at the end runs for all of them.
    for (unsigned long v = 1; v <= 5; ++v) {
        const std::string bytes = storedAs(job, v);
        vqCZresDefImp* restored = placeZres(9);
        // Reading the log empties it; this drops the calls made by storedAs, so that only those of
        // the restore are compared.
        calls();
        ASSERT_EQ(restoreInto(restored, bytes), 0) << v;
        std::vector<std::string> expected = {"restoreVersion", "restoreStandardCfgParams", "restoreFrameRef",
                                             "restoreToolRef", "restoreBoundaryset"};
        if (v >= 2) expected.insert(expected.end(), {"restoreApprox", "restoreSafeSrfs"});
        if (v >= 4) expected.push_back("restoreGeneralParams");
        if (v >= 3) expected.push_back("restoreExtensionParams");
        expected.push_back("convertV8ApproxToMArea");
        EXPECT_EQ(calls(), expected) << "version " << v << (v == 5 ? " is read as 4" : "");
        EXPECT_EQ(value<double>(restored, "*AUFMASS"), 0.5) << v;
        expectIdle(restored);
    }
}

TEST_F(ZresStore, TheLinkComesBackBetweenTheJobsOfADocumentWithoutAQuestion) {
    zxCycleJobDef* ref = placeRupp(7);
    const zxRef<zxSetObject> frameObject = zxSetObject::create(zxSetObject::eFrame, "frame");
    vqCPrPropertySet& frame = frameObject->set();
    ref->cfg.mpProp->set(vqPrPropRef("FrameRef", ref->cfg.mpProp, &frame));
    ref->cfg.mpProp->setPropValueAs("*AUFMASS", 0.4);
    vqCZresDefImp* job = placeZres(8);
    ASSERT_TRUE(refer(job, ref));
    // Set after the link, so the two jobs differ: 0.1 here and 0.4 in the reference job. If the
    // restore copied parameters, the new job would end up with 0.4.
    job->cfg.mpProp->setPropValueAs("*AUFMASS", 0.1);
    job->cfg.mpProp->setPropValueAs("UseDSM", short(0));
    std::uint32_t refId = 0, frameId = 0;
    // The ids are noted while the first registry exists, because the stored bytes refer to the
    // frame and the reference job by these numbers only.
    ASSERT_TRUE(mRegistry->idFor(frameObject->identity(), frameId));
    ASSERT_TRUE(mRegistry->idFor(static_cast<vqIPofStatusCheck1*>(ref), refId));
    const std::string refBytes = saved(ref);
    const std::string jobBytes = saved(job);

    // Another document: the reference job under the same id, then the Zres job.
    mRegistry = std::make_shared<zxObjectRegistry>();
    zxCycleJobDef* newRef = placeRupp(17);
    // The old id now leads to the new reference job, so the stored link resolves to newRef and not
    // to the job it was saved with. The frame keeps both its object and its id.
    ASSERT_TRUE(mRegistry->bind(refId, static_cast<vqIPofStatusCheck1*>(newRef)));
    ASSERT_TRUE(mRegistry->bind(frameId, frameObject->identity()));
    // The reference job is restored first, so its frame is already there when the Zres job
    // restores its link and has to follow it.
    ASSERT_EQ(restoreInto(newRef, refBytes), 0);
    vqCZresDefImp* newJob = placeZres(18);
    mark(newJob);
    calls();
    ASSERT_EQ(restoreInto(newJob, jobBytes), 0)
        << ::testing::PrintToString(calls()) << ::testing::PrintToString(vqAssertLog());
    EXPECT_EQ(referenceOf(newJob), newRef->cfg.mpProp);
    EXPECT_TRUE(posts(newJob, nullptr).empty()) << "no question while restoring";
    EXPECT_EQ(value<double>(newJob, "*AUFMASS"), 0.1) << "nothing copied";
    EXPECT_FALSE(newJob->messageList().has("MissingRefjob"));
    vqCPrPropertySet* followed = nullptr;
    EXPECT_TRUE(propGet<vqCPrPropertySet*>(newJob->cfg.mpProp, "FrameRef", followed));
    EXPECT_EQ(followed, &frame) << "the frame follows the restored reference job";
    expectIdle(newJob);
    // The registry is let go while the objects bound in it still exist.
    mRegistry.reset();
}

TEST_F(ZresStore, AnotherTagOrACutStreamFailsWithTwoAndLeavesTheJobIdle) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCZresDefImp* job = placeZres(8);
    ASSERT_TRUE(refer(job, ref));
    std::string bytes = saved(job);
    const std::size_t tag = bytes.find("*REFJOB");
    ASSERT_NE(tag, std::string::npos);
    std::string wrong = bytes;
    // Offset 6 is the last letter of the tag, which becomes *REFJOX. The length stays the same, so
    // the restore fails on the comparison and not on shifted data.
    wrong[tag + 6] = 'X';
    vqCZresDefImp* other = placeZres(9);
    EXPECT_EQ(restoreInto(other, wrong), 2);
    expectIdle(other);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("strBuffer==_TEXT(\"*REFJOB\")"), std::string::npos);
    EXPECT_NE(vqAssertLog()[0].find("zresDef"), std::string::npos);
    vqAssertLogClear();
    // Each proper prefix is tried, from the empty stream to one byte short of the whole. The same
    // job is used throughout, so a failed restore must not spoil the next one, and the full stream
    // has to succeed at the end.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(restoreInto(other, bytes.substr(0, n)), 2) << n;
        EXPECT_EQ(other->mnLoadingMode, 0) << n;
    }
    vqAssertLogClear();
    EXPECT_EQ(restoreInto(other, bytes), 0);
    EXPECT_EQ(referenceOf(other), ref->cfg.mpProp);
}

// The stored Zres jobs of versions 1 to 3 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes. The reference job's block holds the null reference: a reference
// needs the document's objects.
TEST_F(ZresStore, DISABLED_WriteRestoreFuzzSeeds) {
    // The first lambda writes the blocks that are special to Zres, with the same version checks as
    // storedAs up to version 3. The second restores each result, so a layout the job cannot read
    // is noticed when the seeds are written.
    zxWriteOlderStoredJobs(
        "zres", "Zres", 3, {{"*AUFMASS", "double", "0.5"}}, {},
        [](zxStoredJobWriter& w, unsigned long v) {
            w.objects("Boundaryset", 0, {}).text("*REFJOB").objectRef(nullptr);
            if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
            if (v >= 3) w.extensions({});
        },
        [this](unsigned long v, const std::string& bytes) {
            // Each version goes into a fresh job, numbered 10 to 12 for versions 1 to 3, so that
            // no value is left over from the version before.
            vqCZresDefImp* old = placeZres(9 + static_cast<long>(v));
            EXPECT_EQ(restoreInto(old, bytes), 0) << "version " << v;
            EXPECT_EQ(value<double>(old, "*AUFMASS"), 0.5) << "version " << v;
        });
}

} // namespace
