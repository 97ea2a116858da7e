// The stand-in's job message list and its scripted user.
#include "vqCJobMessageList.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {
// An answer scripted for a key, or for any key under the empty text.
struct Script {
    // A key keeps its place with an empty deque once its last answer is taken, so takeQueued tests
    // for a missing key and for an empty queue.
    std::map<std::string, std::deque<int>> queued;
    std::map<std::string, int> standing;
    std::map<std::string, int> standingForText; // questions without a key, by their text
    std::vector<std::string> unscripted;
};

// Built on first use and kept for the whole process, so answers can be scripted before the first
// list exists.
Script& script() {
    static Script s;
    return s;
}

const std::string kAnyKey;

// Null and the empty text become the same key, the slot of kAnyKey. Texts pass through here too,
// since a std::string must not be built from null.
std::string keyOf(const char* key) {
    return key ? std::string(key) : std::string();
}

// Takes the oldest answer first and leaves answer untouched when it returns false, so that
// answer() can try one source after another.
bool takeQueued(const std::string& key, int& answer) {
    auto it = script().queued.find(key);
    if (it == script().queued.end() || it->second.empty()) return false;
    answer = it->second.front();
    it->second.pop_front();
    return true;
}

// Looks an answer up without using it up, so it holds for later questions too.
bool standing(const std::map<std::string, int>& answers, const std::string& key, int& answer) {
    auto it = answers.find(key);
    if (it == answers.end()) return false;
    answer = it->second;
    return true;
}
} // namespace

void vqCMessageUser::queueAnswer(const char* key, int answer) {
    script().queued[keyOf(key)].push_back(answer);
}

void vqCMessageUser::setStandingAnswer(const char* key, int answer) {
    script().standing[keyOf(key)] = answer;
}

void vqCMessageUser::setStandingAnswerForText(const char* text, int answer) {
    script().standingForText[keyOf(text)] = answer;
}

// The unscripted notes stay, so they can still be collected after a vqCMessageUserScope has ended.
void vqCMessageUser::reset() {
    script().queued.clear();
    script().standing.clear();
    script().standingForText.clear();
}

int vqCMessageUser::answer(const char* key, int flags, const char* text) {
    // A question posted with the empty key is asked like any other; only a real key has its own
    // script, and a question without one may be scripted by its text.
    const std::string k = keyOf(key);
    int a = eAnswerNone;
    // The chain stops at the first source that answers, so one question uses up at most one queued
    // answer. With 1 queued for "K" and 4 for any key, two questions of "K" get 1 and then 4, and
    // a third falls to the standing answers. The tests on k keep an empty key from reading the
    // any-key slot ahead of the answer for its text.
    const bool scripted = (!k.empty() && takeQueued(k, a)) || takeQueued(kAnyKey, a) ||
                          (!k.empty() && standing(script().standing, k, a)) ||
                          (k.empty() && text && standing(script().standingForText, text, a)) ||
                          standing(script().standing, kAnyKey, a);
    // A scripted decline becomes 4 for flags 0x8014 and 2 for 0x4003, and is not noted as
    // unscripted.
    if (scripted) return a == eAnswerDecline ? unscriptedAnswer(flags) : a;
    script().unscripted.push_back(k);
    return unscriptedAnswer(flags);
}

std::vector<std::string> vqCMessageUser::takeUnscripted() {
    std::vector<std::string> keys;
    keys.swap(script().unscripted);
    return keys;
}

std::size_t vqCMessageUser::queuedAnswers() {
    std::size_t n = 0;
    for (const auto& entry : script().queued)
        n += entry.second.size();
    return n;
}

int vqCJobMessageList::post(const char* key, int level, int severity, const char* text, int flags) {
    vqCJobMessageEvent event{vqCJobMessageEvent::ePosted, {keyOf(key), level, severity, keyOf(text), flags}};
    event.mbAsked = vqCMessageUser::asks(flags);
    if (event.mbAsked) {
        // answer() adds one note exactly when nothing was scripted, so an unchanged size means
        // that a scripted answer was met.
        const std::size_t unscripted = script().unscripted.size();
        event.mnAnswer = vqCMessageUser::answer(key, flags, text);
        event.mbScripted = script().unscripted.size() == unscripted;
    }
    // A question without a key is a dialog the user answers, not a message the job shows afterwards.
    event.mbListed = !(event.mbAsked && (event.mnAnswer == vqCMessageUser::eAnswerNo || !key || !*key));
    if (event.mbListed) {
        auto it = std::find_if(mMessages.begin(), mMessages.end(),
                               [&event](const vqCJobMessage& m) { return m.msKey == event.mMessage.msKey; });
        // Replacing in place keeps the message's position and at most one message for each key.
        if (it != mMessages.end()) {
            *it = event.mMessage;
        } else {
            mMessages.push_back(event.mMessage);
        }
    }
    // Read before the event is moved into the record.
    const int answer = event.mnAnswer;
    mRecord.push_back(std::move(event));
    return answer;
}

void vqCJobMessageList::remove(const char* key) {
    const std::string k = keyOf(key);
    vqCJobMessageEvent event{vqCJobMessageEvent::eRemoved, {k, 0, 0, std::string(), 0}};
    auto it = std::remove_if(mMessages.begin(), mMessages.end(),
                             [&k](const vqCJobMessage& m) { return m.msKey == k; });
    // Must be read before erase, which invalidates the iterator.
    event.mbListed = it != mMessages.end();
    mMessages.erase(it, mMessages.end());
    mRecord.push_back(std::move(event));
}

bool vqCJobMessageList::has(const char* key) const {
    return find(key) != nullptr;
}

// The pointer leads into the list's vector, so a later post or remove can make it invalid.
const vqCJobMessage* vqCJobMessageList::at(std::size_t index) const {
    return index < mMessages.size() ? &mMessages[index] : nullptr;
}

const vqCJobMessage* vqCJobMessageList::find(const char* key) const {
    const std::string k = keyOf(key);
    for (const vqCJobMessage& m : mMessages) {
        if (m.msKey == k) return &m;
    }
    return nullptr;
}
