// Job messages as the change handlers post them: the flags and answers, the keys and fixed texts
// several cycles share, one handler run's messages and a finding that may refuse the edit.
#pragma once

#include "vqCString.h"
#include "vqIZentroxApp1.h"
#include "vqIfPtr.h"
#include "zxMessageTable.h"

class zxCycleJobDef;

// Flags and answers of job messages as the handlers use them. A question may refuse the edit: its
// answer 4 makes the handler throw false out of the change notification. A note asks nothing. While a
// job restores, a question is asked as usual but its refusal refuses nothing: the values come from the
// user's own stored job, and a refusal would leave the job unloadable. Only a rule that a refusal ends
// without refusing the change (zxRefusalEndsTheRule) ends there while restoring too, as it did when
// the user refused it while editing, so that the job comes back as it was saved.
enum : int {
    zxMsgNote = 0,
    zxMsgQuestion = 0x8014,
    zxAnswerRefused = 4,
    zxLevelShownBefore = 6, // the level of a finding posted again while it was listed
};

// Job-message keys that several cycles post or remove.
inline constexpr char kmAlTooSmall[] = "AlTooSmall";
inline constexpr char kmAllowNegAls[] = "AllowNegAls";
inline constexpr char kmNoAppRetMacs[] = "NoAppRetMacs";
inline constexpr char kmPlungeRadiusWrong[] = "PlungeRadiusWrong";
inline constexpr char kmNoCalclen[] = "NoCalclen";
inline constexpr char kmHorAlTooSmall[] = "HorAlTooSmall";
inline constexpr char kmBndModeFix[] = "BndModeFix";
inline constexpr char kmStepfac[] = "Stepfac";
inline constexpr char kmMacDisabled[] = "MacDisabled";
// The fixed text of the note "AllowNegAls", not from the catalogue.
inline constexpr char kcAllowNegAlsText[] = "Special parameter *ALLOW_NEG_ALLOWANCES used";
// The fixed text of the note "Stepfac" while "BigStepOutIn" lifts the outside-in stepover limit.
inline constexpr char kcBigStepfactorText[] =
    "Stepfactor unrestricted due to setting \"*BIG_STEPFACTOR_OUTIN\"";

// For its lifetime, a refused question ends the rule that runs, which catches it and lets the change
// stand, also while the job restores.
class zxRefusalEndsTheRule {
public:
    zxRefusalEndsTheRule();
    ~zxRefusalEndsTheRule();
    zxRefusalEndsTheRule(const zxRefusalEndsTheRule&) = delete;
    zxRefusalEndsTheRule& operator=(const zxRefusalEndsTheRule&) = delete;

    static bool active();
};

// The job's message list and its cycle's message table, as one handler run uses them. Every text is
// looked up with the application the job gives at that moment (null is passed on as it is: the
// catalogue lookup then gives the default text).
class zxRuleMessages {
public:
    zxRuleMessages(zxCycleJobDef& job, const zxMessageTable& table) : mJob(job), mTable(table) {}

    bool has(const char* key) const;
    void remove(const char* key) const;

    // The job's application, counted for the holder; null when the job has none.
    vqIfPtr<vqIZentroxApp1> application() const;
    vqCString text(int row) const;
    vqCString textWithValue(int row, const vqCString& value) const;

    // Posts the message and answers the user's answer, untested.
    int post(const char* key, int level, int severity, const char* text, int flags) const;
    // Posts the message, whatever its flags, and throws false on the refusing answer, unless the job
    // is restoring outside a zxRefusalEndsTheRule.
    void postTested(const char* key, int level, int severity, const char* text, int flags) const;
    // A note: flags 0, the answer ignored.
    void note(const char* key, int level, int severity, const char* text) const;
    // A question: flags 0x8014; the answer 4 throws false (not while the job restores).
    void ask(const char* key, int level, int severity, const char* text) const;

private:
    zxCycleJobDef& mJob;
    const zxMessageTable& mTable;
};

// A checked condition with its message. Built before the check: it notes whether the message is
// listed and removes it. raise() posts it as a question (the answer 4 throws false); when it had been
// listed before, it is posted again with level 6 and flags 0 and asks nothing.
class zxFinding {
public:
    zxFinding(const zxRuleMessages& messages, const char* key);

    bool wasListed() const { return mbWasListed; }
    void raise(int level, int severity, const char* text) const;
    // The same, but the repeat's answer is tested too: 4 throws false also when it had been listed.
    void raiseTestingRepeat(int level, int severity, const char* text) const;

private:
    const zxRuleMessages& mMessages;
    const char* mpszKey;
    bool mbWasListed;
};
