// The stand-in's job message list and its scripted user: who answers what, what a second post of a
// key does, what a refused question leaves, and the record of posts and removals.
#include "vqCJobMessageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Posts messages to a job message list and checks what the scripted user answers, what is then
// listed and what the record keeps. Answers are scripted through static functions of
// vqCMessageUser, so the script is shared state outside the list and has to be set before the post
// that is to meet it. The scope object is declared ahead of the list and therefore outlives it in
// each test. keys() walks the list by index, so comparing its result checks the order of the
// messages as well as their presence.
class JobMessages : public ::testing::Test {
protected:
    vqCMessageUserScope mUser;
    vqCJobMessageList mList;

    std::vector<std::string> keys() const {
        std::vector<std::string> k;
        for (std::size_t i = 0; i < mList.count(); ++i)
            k.push_back(mList.at(i)->msKey);
        return k;
    }
};

TEST_F(JobMessages, AnswersComeFromTheKeysQueueThenAnyQueueThenStandingRules) {
    vqCMessageUser::setStandingAnswer(nullptr, 7);
    EXPECT_EQ(mList.post("A", 2, 3, "a", 0x8014), 7) << "the standing answer for every key";
    vqCMessageUser::setStandingAnswer("A", 5);
    EXPECT_EQ(mList.post("A", 2, 3, "a", 0x8014), 5) << "a key's own rule goes before the general one";
    // The general 3 is queued before A's 4, yet A's next post takes the 4. B has no queue of its
    // own and takes the 3, after which both queues are empty and A falls back to its rule 5.
    vqCMessageUser::queueAnswer(nullptr, 3);
    vqCMessageUser::queueAnswer("A", 4);
    EXPECT_EQ(mList.post("A", 2, 3, "a", 0x8014), 4) << "the key's queue first";
    EXPECT_EQ(mList.post("B", 2, 3, "b", 0x8014), 3) << "then the queue for any key";
    EXPECT_EQ(mList.post("A", 2, 3, "a", 0x8014), 5) << "queues empty: the rules again";
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 0u);
    EXPECT_TRUE(vqCMessageUser::takeUnscripted().empty());
}

// Nobody agreed, so nothing changes: the edit is refused, the reference job's parameters are not taken
// over, and the keys are noted for the test runner, which fails a test that relied on this.
TEST_F(JobMessages, AQuestionNobodyScriptedGetsTheAnswerThatChangesNothingAndIsNoted) {
    // A rule for another key does not cover A, so both questions below count as unscripted
    // although the user has a script.
    vqCMessageUser::setStandingAnswer("Other", vqCMessageUser::eAnswerYes);
    EXPECT_EQ(mList.post("A", 2, 3, "a", 0x8014), vqCMessageUser::eAnswerNo);
    EXPECT_FALSE(mList.has("A")) << "a refused question is not listed";
    EXPECT_FALSE(mList.record().back().mbScripted);
    // The answer that changes nothing depends on the flags: 0x8014 above gave eAnswerNo, 0x4003
    // gives eAnswerDeclined.
    EXPECT_EQ(mList.post(nullptr, 1, 1, "take over?", 0x4003), vqCMessageUser::eAnswerDeclined);
    EXPECT_EQ(mList.post("N", 6, 0, "note", 0), 0) << "a note asks nothing and is not noted";
    EXPECT_TRUE(mList.record().back().mbScripted);
    // The null key is noted as an empty text, in the order of the questions; the note N does not
    // appear.
    EXPECT_EQ(vqCMessageUser::takeUnscripted(), (std::vector<std::string>{"A", ""}));
    EXPECT_TRUE(vqCMessageUser::takeUnscripted().empty()) << "taking clears the note";
}

TEST_F(JobMessages, AMessageWithoutTheQuestionBitAsksNothingAndNeverAnswersFour) {
    // Both a standing and a queued 4 are in place, so a note that consulted either of them would
    // return 4 instead of 0.
    vqCMessageUser::setStandingAnswer(nullptr, 4);
    vqCMessageUser::queueAnswer("N", 4);
    for (int flags : {0, 0x10, 0x14}) {
        EXPECT_EQ(mList.post("N", 6, 0, "note", flags), 0) << flags;
        EXPECT_FALSE(mList.record().back().mbAsked);
        EXPECT_TRUE(mList.record().back().mbListed);
    }
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 1u) << "a note takes no queued answer";
    EXPECT_EQ(mList.post("N", 2, 3, "question", 0x8014), 4);
}

TEST_F(JobMessages, ASecondPostOfAKeyReplacesTheFirstInPlace) {
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerYes);
    mList.post("First", 2, 3, "one", 0x8014);
    mList.post("Second", 5, 0, "two", 0);
    // Flags 0 ask nothing, so this post is accepted without an answer and overwrites level,
    // severity, text and flags of the listed question, which keeps its place before Second.
    mList.post("First", 6, 3, "again", 0);
    EXPECT_EQ(keys(), (std::vector<std::string>{"First", "Second"}));
    const vqCJobMessage* m = mList.find("First");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mnLevel, 6);
    EXPECT_EQ(m->mnSeverity, 3);
    EXPECT_EQ(m->msText, "again");
    EXPECT_EQ(m->mnFlags, 0);
    ASSERT_EQ(mList.record().size(), 3u) << "every post is recorded";
    EXPECT_TRUE(mList.record()[0].mbAsked);
    EXPECT_FALSE(mList.record()[2].mbAsked);
}

TEST_F(JobMessages, ARefusedQuestionIsNotListedAndLeavesAnEarlierMessageOfItsKey) {
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerNo);
    // The scripted eAnswerNo comes back as the number 4, so this also pins the value of that
    // constant.
    EXPECT_EQ(mList.post("Q", 2, 3, "asked", 0x8014), 4);
    EXPECT_FALSE(mList.has("Q"));
    mList.post("Q", 5, 0, "earlier note", 0);
    EXPECT_EQ(mList.post("Q", 2, 3, "asked again", 0x8014), 4);
    ASSERT_NE(mList.find("Q"), nullptr);
    EXPECT_EQ(mList.find("Q")->msText, "earlier note");
    ASSERT_EQ(mList.record().size(), 3u);
    EXPECT_TRUE(mList.record()[2].mbAsked);
    EXPECT_EQ(mList.record()[2].mnAnswer, 4);
    EXPECT_FALSE(mList.record()[2].mbListed);
}

TEST_F(JobMessages, EveryRemovalIsRecordedWithWhetherTheKeyWasListed) {
    // This post is record entry 0, so the two removals are entries 1 and 2.
    mList.post("Listed", 5, 0, "x", 0);
    mList.remove("Listed");
    mList.remove("NeverPosted");
    EXPECT_EQ(mList.count(), 0u);
    ASSERT_EQ(mList.record().size(), 3u);
    EXPECT_EQ(mList.record()[1].meWhat, vqCJobMessageEvent::eRemoved);
    EXPECT_EQ(mList.record()[1].mMessage.msKey, "Listed");
    EXPECT_TRUE(mList.record()[1].mbListed);
    EXPECT_EQ(mList.record()[2].mMessage.msKey, "NeverPosted");
    EXPECT_FALSE(mList.record()[2].mbListed);
}

TEST_F(JobMessages, NullKeysAndTextsAreEmptyTexts) {
    EXPECT_EQ(mList.post(nullptr, 1, 1, nullptr, 0), 0);
    EXPECT_TRUE(mList.has(""));
    EXPECT_TRUE(mList.has(nullptr));
    EXPECT_EQ(mList.find(nullptr)->msText, "");
    mList.remove(nullptr);
    EXPECT_EQ(mList.count(), 0u);
    EXPECT_EQ(mList.at(0), nullptr);
    EXPECT_EQ(vqJobMessageList(nullptr), nullptr);
}

} // namespace
