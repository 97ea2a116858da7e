// Rupp's change rules during a parameter-file read: "*BIG_STEPFACTOR_OUTIN" reaches "BigStepOutIn"
// before the file's values are typed in, so it decides how the planar outside-in stepover is limited,
// and a question refused while reading fails the read.
#include "ruppCfgFixture.h"

#include "vqCJobMessageList.h"

#include <gtest/gtest.h>

namespace {

// Drives whole reads of in-memory parameter files and then looks at the job's values, its message
// list and the read's return code. The shared record list sets up outside-in work with a stepover
// of 0.8, which is kept or refused depending on the big-stepover key. The second fixture starts
// from a job that already holds 0.8, so there the limit acts on old values and has to ask first.
const char kBigStepText[] = "Stepfactor unrestricted due to setting \"*BIG_STEPFACTOR_OUTIN\"";

const std::vector<zxCfgRecord> kOutsideInFile = {
    {"*BEARBEITRICHT", "3", ""},
    {"*STOCK_MODE", "1", ""},
    {"*STOCK_MOVEMENT", "0", ""},
    {"*STEP_FACTOR", "0.8", ""},
};

class RuppRulesRead : public zxRuppCfgTest {
protected:
    zxAgreeingUser mUser;

    // Counts only posted events that were asked, because a plain note can carry the same key: the
    // big-stepover test finds a "Stepfac" message and still counts 0 questions.
    static std::size_t questions(const zxRuppJob& job, const char* key) {
        std::size_t n = 0;
        for (const vqCJobMessageEvent& e : job->messageList().record())
            n += e.meWhat == vqCJobMessageEvent::ePosted && e.mMessage.msKey == key && e.mbAsked;
        return n;
    }
};

TEST_F(RuppRulesRead, TheBigStepoverKeyKeepsALargeOutsideInStepoverFromTheSameFile) {
    auto job = newJob();
    std::vector<zxCfgRecord> file = kOutsideInFile;
    // The key goes in as the last record, after the 0.8 it permits, so the result cannot depend on
    // the order of the records.
    file.push_back({"*BIG_STEPFACTOR_OUTIN", "1", ""});
    ASSERT_EQ(job.read(file, 3), 0);
    EXPECT_EQ(job.value<short>("Stockmode"), 1);
    EXPECT_DOUBLE_EQ(job.value<double>("Stepfactor"), 0.8);
    EXPECT_EQ(questions(job, "Stepfac"), 0u);
    const vqCJobMessage* note = job->messageList().find("Stepfac");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->msText, kBigStepText);
    EXPECT_TRUE(job->messageList().has("BndModeFix"));
    EXPECT_EQ(job.value<short>("*BOUND_MODE"), 3);
}

TEST_F(RuppRulesRead, WithoutTheKeyTheOutsideInLimitKeepsOutTheFilesLargeStepover) {
    auto job = newJob();
    EXPECT_EQ(job.read(kOutsideInFile, 3), 0) << "a value the range refuses is skipped like a user's";
    EXPECT_EQ(job.value<short>("Stockmode"), 1);
    EXPECT_DOUBLE_EQ(job.value<double>("Stepfactor"), 0.5) << "0.8 is beyond the outside-in range";
    EXPECT_EQ(questions(job, "Stepfac"), 0u) << "the stepover was 0.5 when the stock mode came in";
}

// A job left in the outside-in mode with a large stepover that "BigStepOutIn" allowed.
class RuppRulesReadLifted : public RuppRulesRead {
protected:
    void SetUp() override {
        RuppRulesRead::SetUp();
        // The switch has to come first: with it off, outside-in mode refuses 0.8 and the last
        // assertion would fail.
        ASSERT_TRUE(propSet(&mJob.set(), "BigStepOutIn", short(1)));
        ASSERT_TRUE(propSet(&mJob.set(), "*BEARBEITRICHT", short(3)));
        ASSERT_TRUE(propSet(&mJob.set(), "Stockmode", short(1)));
        ASSERT_TRUE(propSet(&mJob.set(), "Stepfactor", 0.8));
    }
    zxRuppJob mJob = newJob();
};

TEST_F(RuppRulesReadLifted, AFileWithoutTheKeyAsksToLimitTheStepoverOnTheJobsOldValues) {
    ASSERT_EQ(mJob.read({{"*COMMENT", "no switch", ""}}, 3), 0);
    EXPECT_EQ(mJob.value<short>("BigStepOutIn"), 0);
    EXPECT_EQ(questions(mJob, "Stepfac"), 1u);
    EXPECT_DOUBLE_EQ(mJob.value<double>("Stepfactor"), 0.5);
}

TEST_F(RuppRulesReadLifted, ARefusedStepoverQuestionFailsTheReadAndKeepsTheSwitch) {
    vqCMessageUser::queueAnswer("Stepfac", vqCMessageUser::eAnswerNo);
    EXPECT_EQ(mJob.read({{"*COMMENT", "no switch", ""}}, 3), 2);
    // An empty queue proves that the refusal was consumed by a question, so the 2 comes from that
    // answer.
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 0u);
    EXPECT_EQ(mJob.value<short>("BigStepOutIn"), 1) << "the refused change is put back";
    EXPECT_DOUBLE_EQ(mJob.value<double>("Stepfactor"), 0.8);
    EXPECT_EQ(mJob->mnLoadingMode, 0);
}

} // namespace
