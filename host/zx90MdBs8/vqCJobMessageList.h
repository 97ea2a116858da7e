// A job's message list as the stand-in keeps it, the record of what was posted and removed, and the
// scripted user who answers the questions.
#pragma once

#include "vqPlatform.h"

#include <cstddef>
#include <string>
#include <vector>

class vqIZxObjMessages1;

// The person at the screen, as tests and the command-line host script them. Process-wide, like the
// user: every job's list asks the same one.
//
// A message asks the user exactly when its flags carry the question bit 0x8000 (the cycles' questions
// post 0x8014) or the yes/no bit 0x4000 (0x4003). A question gets, in this order: the next answer
// queued for its key, the next answer queued for any key, the standing answer for its key, the
// standing answer for any key; a question without a key takes the standing answer for its text
// before the one for any key. Any answer but 4 lets the change stand; 4 refuses it. A message
// without either bit (flags 0, or 0x10) asks nothing: it answers 0 and takes no queued answer.
//
// A question nobody scripted is not taken as consent: a real host waits for the user, and a user who
// has not agreed has not agreed. It gets the answer that changes nothing, 4 (refused) to a question
// that may refuse an edit and 2 (declined) to a yes/no question, and its key is noted among the
// unscripted questions, which the test runner reports as a failure of the test that asked.
class VQ_SDK vqCMessageUser {
public:
    enum : int {
        eAnswerNone = 0, // a message that asks nothing
        eAnswerYes = 1,
        eAnswerDeclined = 2, // "no" to a yes/no question
        eAnswerNo = 4,       // the refusing answer
        // Scripted only: whatever declines the question it meets, 4 to a question that may refuse an
        // edit, 2 to a yes/no question (the unscripted answer, but scripted).
        eAnswerDecline = -1,
    };
    // A question that may refuse an edit (0x8014), and a yes/no question (0x4003, such as whether to
    // take a reference job's parameters over); both are put to the scripted user.
    static constexpr int kQuestionBit = 0x8000;
    static constexpr int kYesNoBit = 0x4000;

    static bool asks(int flags) { return (flags & (kQuestionBit | kYesNoBit)) != 0; }
    // What a user who was not asked to agree answers a question of these flags.
    static int unscriptedAnswer(int flags) {
        return (flags & kQuestionBit) != 0 ? int(eAnswerNo) : int(eAnswerDeclined);
    }

    // Queues one answer for the next question of key (null: of any key).
    static void queueAnswer(const char* key, int answer);
    // The answer for every question of key (null: of any key) that no queued answer meets.
    static void setStandingAnswer(const char* key, int answer);
    // The answer for every question without a key whose text is text.
    static void setStandingAnswerForText(const char* text, int answer);
    // Forgets every queued and standing answer (not the unscripted questions).
    static void reset();
    // The answer to a question of key (and, without a key, of text) with flags, taking a queued answer
    // when there is one; the unscripted answer, noted, when nothing is scripted for it.
    static int answer(const char* key, int flags, const char* text = nullptr);
    // Queued answers not yet taken.
    static std::size_t queuedAnswers();
    // The keys of the questions asked that nobody scripted, since the last call; the note is cleared.
    static std::vector<std::string> takeUnscripted();
};

// A freshly scripted user for the length of a scope (tests): reset when it begins and when it ends.
class VQ_SDK vqCMessageUserScope {
public:
    vqCMessageUserScope() { vqCMessageUser::reset(); }
    ~vqCMessageUserScope() { vqCMessageUser::reset(); }
    vqCMessageUserScope(const vqCMessageUserScope&) = delete;
    vqCMessageUserScope& operator=(const vqCMessageUserScope&) = delete;
};

struct vqCJobMessage {
    std::string msKey;
    int mnLevel = 0;
    int mnSeverity = 0;
    std::string msText;
    int mnFlags = 0;
};

// One entry of a list's record: a post with its answer, or a removal.
struct vqCJobMessageEvent {
    enum eWhat { ePosted, eRemoved };
    eWhat meWhat;
    vqCJobMessage mMessage; // a removal carries the key only
    bool mbAsked = false;   // a post that asked the user
    bool mbScripted = true; // a question: whether a scripted answer met it
    int mnAnswer = 0;       // what the post answered
    bool mbListed = false;  // a post: whether it stands in the list; a removal: whether one was there
};

// The messages of one job, one per key, in the order their keys were first posted.
//
// A post of a key already listed replaces that message in place (level, severity, text and flags
// are the new ones) and asks again if it is a question. A question answered 4 is not listed: the
// user refused the change it reports, so the list stays as it was before the post. Nor is a question
// without a key, which is only a dialog. Every post and
// every removal is recorded, also the removal of a key that is not listed.
class VQ_SDK vqCJobMessageList {
public:
    int post(const char* key, int level, int severity, const char* text, int flags);
    void remove(const char* key);
    bool has(const char* key) const;
    std::size_t count() const { return mMessages.size(); }
    // The message at index, or null past the last.
    const vqCJobMessage* at(std::size_t index) const;
    // The message of key, or null.
    const vqCJobMessage* find(const char* key) const;

    // The host's display level of the list; the stand-in only keeps it.
    void setLevel(int level) { mnLevel = level; }
    int level() const { return mnLevel; }

    const std::vector<vqCJobMessageEvent>& record() const { return mRecord; }
    void clearRecord() { mRecord.clear(); }

private:
    std::vector<vqCJobMessage> mMessages;
    std::vector<vqCJobMessageEvent> mRecord;
    int mnLevel = 0;
};

// The list behind a job's vqIZxObjMessages1 face. Every such face of the stand-in belongs to a
// vqCCycleJobDefImp; null gives null.
VQ_SDK vqCJobMessageList* vqJobMessageList(vqIZxObjMessages1* face);
