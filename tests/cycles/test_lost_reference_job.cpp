// A job that follows a reference job, restored from a document that no longer holds the reference job:
// the job opens without a reference and says so, while a stored job cut short is still refused.
#include "Rwrk/rwrkJob.h"
#include "Zres/zresJob.h"
#include "vqStoredBlockProbe.h"
#include "zxDbStreams.h"
#include "zxObjectRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

class LostReferenceJob : public zxFollowerDocument {
protected:

    // The follower of a Rupp job saved into a document whose registry knows the Rupp job.
    std::string savedFollower() {
        zxCycleJobDef* ref = placeRupp(7);
        zxCycleJobDef* job = placeFollower(8);
        EXPECT_TRUE(refer(job, ref));
        job->cfg.mpProp->setPropValueAs("*AUFMASS", 0.1);
        const auto registry = std::make_shared<zxObjectRegistry>();
        std::uint32_t id = 0;
        EXPECT_TRUE(registry->idFor(static_cast<vqIPofStatusCheck1*>(ref), id));
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
        EXPECT_EQ(job->save(out->stream()), 0);
        mDocument->jobList().clear();
        return out->bytes();
    }
    // The stored job restored into a new follower of a document that holds no reference job.
    int restoreWithoutReference(zxCycleJobDef* job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, std::make_shared<zxObjectRegistry>());
        return job->restore(in->stream());
    }
};

TEST_P(LostReferenceJob, TheJobOpensWithoutAReferenceAndShowsItIsMissing) {
    const std::string bytes = savedFollower();
    zxCycleJobDef* job = placeFollower(18);
    ASSERT_EQ(restoreWithoutReference(job, bytes), 0) << ::testing::PrintToString(vqAssertLog());
    EXPECT_EQ(referenceOf(job), nullptr);
    EXPECT_TRUE(job->messageList().has("MissingRefjob"));
    EXPECT_EQ(value<double>(job, "*AUFMASS"), 0.1) << "the rest of the job is restored";
    EXPECT_EQ(job->mnLoadingMode, 0);
    EXPECT_FALSE(job->cfg.mpProp->exists("RestoreFromVersion"));
}

// The reference item itself cut short is damage, not a lost job: the restore fails.
TEST_P(LostReferenceJob, AStoredJobCutInsideTheReferenceStillFails) {
    const std::string bytes = savedFollower();
    const std::size_t tag = bytes.find("*REFJOB");
    ASSERT_NE(tag, std::string::npos);
    const std::size_t reference = tag + std::string("*REFJOB").size();
    for (std::size_t cut = reference; cut < reference + 5; ++cut) {
        zxCycleJobDef* job = placeFollower(18);
        EXPECT_EQ(restoreWithoutReference(job, bytes.substr(0, cut)), 2) << cut;
        EXPECT_EQ(job->mnLoadingMode, 0);
        mDocument->jobList().clear();
    }
    vqAssertLogClear();
}

INSTANTIATE_TEST_SUITE_P(Followers, LostReferenceJob, ::testing::ValuesIn(kFollowers), zxFollowerName);

} // namespace
