// Job messages as the change handlers post them.
#include "zxRuleMessages.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxCycleJobDef.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

// Posts, removes and looks up job messages, and decides when a refused one ends the running rule.
// Texts come from the cycle's table through the job's application. zxFinding builds on this: it
// clears its key when constructed, and a later raise posts a question for a new finding or a note
// for one that was already listed.
bool zxRuleMessages::has(const char* key) const {
    return mJob.hasObjMessage(key);
}

void zxRuleMessages::remove(const char* key) const {
    mJob.removeObjMessage(key);
}

vqIfPtr<vqIZentroxApp1> zxRuleMessages::application() const {
    vqIfPtr<vqIZentroxApp1> application;
    mJob.getApplication(application.out());
    return application;
}

vqCString zxRuleMessages::text(int row) const {
    const vqIfPtr<vqIZentroxApp1> app = application();
    return mTable.text(app.typed(), row);
}

vqCString zxRuleMessages::textWithValue(int row, const vqCString& value) const {
    const vqIfPtr<vqIZentroxApp1> app = application();
    return mTable.textWithValue(app.typed(), row, value);
}

int zxRuleMessages::post(const char* key, int level, int severity, const char* text, int flags) const {
    return mJob.objMessage(key, level, severity, text, flags);
}

namespace {
// The rules of one thread run one inside another, never side by side.
thread_local int tnRefusalEndsTheRule = 0;
} // namespace

zxRefusalEndsTheRule::zxRefusalEndsTheRule() {
    // A count rather than a flag lets scopes nest: with two open, closing the inner one leaves 1,
    // so active() still holds.
    ++tnRefusalEndsTheRule;
}

zxRefusalEndsTheRule::~zxRefusalEndsTheRule() {
    --tnRefusalEndsTheRule;
}

bool zxRefusalEndsTheRule::active() {
    return tnRefusalEndsTheRule > 0;
}

void zxRuleMessages::postTested(const char* key, int level, int severity, const char* text, int flags) const {
    const int answer = post(key, level, severity, text, flags);
    if (answer != zxAnswerRefused) return;
    // During restoring a refusal is swallowed and the rule carries on, unless a
    // zxRefusalEndsTheRule scope is open on this thread. In other loading modes it throws.
    if (mJob.mnLoadingMode == zxCycleJobDef::kRestoring && !zxRefusalEndsTheRule::active()) return;
    // The exception is a plain bool, so a caller has to catch bool to stop it.
    throw false;
}

void zxRuleMessages::note(const char* key, int level, int severity, const char* text) const {
    post(key, level, severity, text, zxMsgNote);
}

void zxRuleMessages::ask(const char* key, int level, int severity, const char* text) const {
    postTested(key, level, severity, text, zxMsgQuestion);
}

zxFinding::zxFinding(const zxRuleMessages& messages, const char* key)
    : mMessages(messages), mpszKey(key), mbWasListed(messages.has(key)) {
    // The initialiser has already recorded whether the key was listed; after this removal has()
    // could no longer tell.
    mMessages.remove(key);
}

void zxFinding::raise(int level, int severity, const char* text) const {
    if (mbWasListed) {
        // A repeat replaces the caller's level with zxLevelShownBefore and ignores the answer, so
        // it cannot end the rule by refusal.
        mMessages.note(mpszKey, zxLevelShownBefore, severity, text);
        return;
    }
    mMessages.ask(mpszKey, level, severity, text);
}

void zxFinding::raiseTestingRepeat(int level, int severity, const char* text) const {
    if (mbWasListed) {
        // Unlike in raise, the answer to the repeated note is tested, so a refusal here can throw
        // as well.
        mMessages.postTested(mpszKey, zxLevelShownBefore, severity, text, zxMsgNote);
        return;
    }
    mMessages.ask(mpszKey, level, severity, text);
}
