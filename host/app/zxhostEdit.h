// The command-line host's edits of a new job: parameter values typed in order, scripted answers to
// the job's questions, and what each edit changed.
#pragma once

#include "vqIfPtr.h"

#include <cstdio>
#include <string>
#include <vector>

class vqCPrPropertySet;
class vqIUnknown;
class vqPrProperty;
class zxJobList;

// The cycles whose jobs hold a reference job: a link "Refjob" to the set of the job they follow, which
// they keep in the document and in their files. A job of any other type stores, writes and reads no
// such link, so the host neither makes one for it nor follows one it finds.
inline constexpr const char* kzxReferenceJobTypes[] = {"Rwrk", "Zres"};
// Whether a job of the type id ("Zres") holds a reference job; false for null.
bool zxHoldsReferenceJob(const char* typeId);
// The types of kzxReferenceJobTypes as a text tells them: "Rwrk and Zres".
std::string zxReferenceJobTypesText();
// Whether the job whose set it is holds a reference job, by the type id the job itself answers
// (vqIZxJobDef1::jobTypeId, which no edit, read or restore changes); false for a set of no job.
bool zxSetHoldsReferenceJob(const vqCPrPropertySet& set);
// The job whose set it is, as its controller answers for it; null for a set of no job.
vqIUnknownPtr zxJobOfSet(const vqCPrPropertySet* set);

// What the command line asks of a job after it is built:
//   --set NAME=VALUE     one typed input of VALUE into the job's parameter NAME; the edits run in
//                        the order given.
//   --answer WORD        the answer to every question of the job (position does not matter: all
//   --answer KEY=WORD    answers stand before the first edit); with KEY, to the questions posted
//                        under that message key only, which goes before an answer for every key.
// WORD is "yes" (1), "no" (the answer that declines the question it meets: 4 to a question that may
// refuse an edit, which refuses it, 2 to a yes/no question) or a number from 0 to 2147483647; anything
// else, a number out of that range included, is a wrong command line. KEY is a message key, or for a
// question without one the name of its text: "QOvrPar" ("Overwrite parameters with
// referencejobparameters?") or "DelJb" ("Job will be removed!"). Without an answer a question gets the
// answer that changes nothing.
struct zxHostEditPlan {
    struct Edit {
        std::string msName;
        std::string msValue;
    };
    struct Answer {
        std::string msKey; // empty: every key
        int mnAnswer;
    };
    std::vector<Edit> mEdits;
    std::vector<Answer> mAnswers;

    bool empty() const { return mEdits.empty() && mAnswers.empty(); }
};

// Takes the option at args[i] (and its argument) into the plan when it is --set or --answer and
// answers how many arguments it used: 0 for another option, -1 (with error set) for a malformed one.
int zxTakeEditOption(const std::vector<std::string>& args, std::size_t i, zxHostEditPlan& plan,
                     std::string& error);

// The plan's answers as the scripted user's standing answers, for the questions of any request (a
// read's change rules ask as typed input does); a vqCMessageUserScope around the request forgets them.
void zxScriptAnswers(const zxHostEditPlan& plan);

// Why the text, typed into the parameter, would not go in: "\"abc\" does not convert to double",
// "5 is not allowed (allowed: > 0 and < 1)"; empty when it converts and the allowed values take it.
std::string zxInputRefusal(const vqPrProperty& target, const std::string& text);

// Scripts the answers, then applies each edit to the job's set as typed input (a temporary set with
// the text, handed over by simulateInput, so the job's change rules run as if a user typed it), and
// prints for each edit its outcome, the messages posted and removed while it ran, and every parameter
// whose value, flags or allowed values changed; at the end the job's message list. An edit is first
// checked as the host's dialog checks what a user types: a fixed (0x2) or disabled (0x1) parameter
// takes no input, and a text that does not convert or a value outside the allowed values is not handed
// over (the job's rules still write such parameters; only typing is refused). Outcomes:
//   "accepted";
//   "refused: the parameter is fixed (flags 0x2), so it takes no input" (or disabled);
//   "refused by the job's rules" (a rule refused it, for instance on the answer 4);
//   "not accepted: WHY" (zxInputRefusal);
//   "no such parameter" (only the job's own value parameters can be typed into).
// Texts are printed escaped (zxEscaped). Answers 0 when every edit was accepted, 1 when one was not
// or the job has no set (the reason on err). The scripted answers are forgotten again at the end.
int zxApplyEdits(vqIUnknown* job, const zxHostEditPlan& plan, std::FILE* out, std::FILE* err = stderr);

// Links the job to its reference job as the host does when the user chooses one: the job's "Refjob"
// becomes a reference to the reference job's set, with the plan's answers scripted for the questions
// this asks (the job may ask whether to take the reference job's parameters over: 2 declines, any
// other answer takes them). Prints the link, the messages posted and removed, every parameter that
// changed, and the job's message list. 0 when the job took the link, 1 otherwise; a job that holds no
// reference job (zxSetHoldsReferenceJob) is refused before anything changes, with the reason on err.
int zxLinkReferenceJob(vqIUnknown* job, vqIUnknown* reference, const zxHostEditPlan& plan, std::FILE* out,
                       std::FILE* err = stderr);

// Takes the job's reference job out of the job list as the host does when the user erases it, with
// the plan's answers scripted for the question the dependent job asks ("DelJb", "Job will be
// removed!": 4 vetoes, and the reference job stays). Prints the outcome ("remove-refjob Rupp job 1:
// removed" or "vetoed"), the messages posted and removed, every parameter that changed and the job's
// message list. 0 when the reference job went; 1 when it was vetoed, the job has no reference job or
// the reference job is not in the list (the reason on err).
int zxRemoveReferenceJob(vqIUnknown* job, zxJobList& list, const zxHostEditPlan& plan, std::FILE* out,
                         std::FILE* err);

// Where the job's record of posted and removed messages stands now (0 for a job without one).
std::size_t zxMessageMark(vqIUnknown* job);
// Prints the messages posted and removed since the mark, as the edits print them; answers the keys
// posted since, each with its text ("MissingProfile \"Missing profile\"").
std::vector<std::string> zxPrintMessagesSince(vqIUnknown* job, std::size_t mark, std::FILE* out);
// The messages the job's list holds, each as its key and text.
std::vector<std::string> zxListedMessages(vqIUnknown* job);
// Prints the job's message list as the edits end with it ("job messages: 1", then a line a message);
// nothing for a job without a list.
void zxPrintMessageList(vqIUnknown* job, std::FILE* out);
// Prints every assertion the module reported since the last call on err, one line each ("zxhost: the
// module reported: pBndProj (zfinCfgIO, line 120)"), forgets them and answers their expressions.
std::vector<std::string> zxReportAssertions(std::FILE* err);

// What a failed write leaves at path, to end its report: "; PATH is left as it was" where a file
// stood there before the write, "; no file is written" where none did or a directory does.
std::string zxKeptText(const std::string& path);
// Whether a file stands at the path that a write would replace: a directory there is none.
bool zxFileStands(const std::string& path);

// Brings a job in line with the document it was made in or opened from, as a host does before it shows
// or calculates it (vqIZxCycleJobDef1::consistencyCheck): the job's rules settle what depends on the
// attached objects (a Zfin job without a direction object turns its boundary projection off). What
// the check throws fails it: false, with the reason on err.
bool zxCheckConsistency(vqIUnknown* job, std::FILE* err);
