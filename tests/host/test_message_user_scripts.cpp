// The scripted user's answers that decline whatever they meet, and the answers for questions without a
// message key, which are known by their texts.
#include "vqCJobMessageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks two special kinds of scripted answer: a decline that adapts to the question, and a
// standing answer tied to a text. The two flag words both ask a question but differ in the answer
// that refuses it: kMayRefuse is declined with eAnswerNo, kYesNo with eAnswerDeclined. Each test
// opens its own user scope before it scripts anything.
constexpr int kMayRefuse = 0x8014;
constexpr int kYesNo = 0x4003;

TEST(MessageUserScripts, ADeclineAnswersEachQuestionWithItsOwnDecliningAnswerAndCountsAsScripted) {
    const vqCMessageUserScope user;
    vqCJobMessageList list;
    // eAnswerDecline is never returned itself; post turns it into the declining answer that fits
    // the flags of the question.
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerDecline);
    EXPECT_EQ(list.post("A", 2, 3, "a", kMayRefuse), vqCMessageUser::eAnswerNo);
    EXPECT_EQ(list.post(nullptr, 1, 1, "take over?", kYesNo), vqCMessageUser::eAnswerDeclined);
    vqCMessageUser::queueAnswer("B", vqCMessageUser::eAnswerDecline);
    EXPECT_EQ(list.post("B", 1, 1, "b", kYesNo), vqCMessageUser::eAnswerDeclined) << "queued as well";
    EXPECT_TRUE(list.record().back().mbScripted);
    EXPECT_TRUE(vqCMessageUser::takeUnscripted().empty());
}

TEST(MessageUserScripts, AnAnswerForATextMeetsOnlyTheQuestionsWithoutAKeyOfThatText) {
    const vqCMessageUserScope user;
    vqCJobMessageList list;
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerYes);
    // The text rule wins over the general Yes only when the key is null and the whole text
    // matches.
    vqCMessageUser::setStandingAnswerForText("Job will be removed!", vqCMessageUser::eAnswerNo);
    EXPECT_EQ(list.post(nullptr, 0, 2, "Job will be removed!", kMayRefuse), vqCMessageUser::eAnswerNo);
    EXPECT_EQ(list.post(nullptr, 1, 1, "take over?", kYesNo), vqCMessageUser::eAnswerYes) << "another text";
    EXPECT_EQ(list.post("K", 0, 2, "Job will be removed!", kMayRefuse), vqCMessageUser::eAnswerYes)
        << "a question with a key is known by its key";
    vqCMessageUser::queueAnswer(nullptr, 7);
    EXPECT_EQ(list.post(nullptr, 0, 2, "Job will be removed!", kMayRefuse), 7)
        << "a queued answer goes first";
    // The general Yes is dropped along with the text rule, otherwise the next post would answer
    // Yes.
    vqCMessageUser::reset();
    EXPECT_EQ(list.post(nullptr, 0, 2, "Job will be removed!", kMayRefuse), vqCMessageUser::eAnswerNo)
        << "reset forgets it: unscripted";
    EXPECT_EQ(vqCMessageUser::takeUnscripted(), (std::vector<std::string>{""}));
}

} // namespace
