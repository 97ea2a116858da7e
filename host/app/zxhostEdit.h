// The command-line host's edits of a new job: parameter values typed in order, scripted answers to
// the job's questions, and what each edit changed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class vqIUnknown;

// What the command line asks of a job after it is built:
//   --set NAME=VALUE     one typed input of VALUE into the job's parameter NAME; the edits run in
//                        the order given.
//   --answer WORD        the answer to every question of the job (position does not matter: all
//   --answer KEY=WORD    answers stand before the first edit); with KEY, to the questions posted
//                        under that message key only, which goes before an answer for every key.
// WORD is "yes" (1), "no" (4, which refuses the edit that asked) or a number. Without an answer
// every question is answered 0, which refuses nothing.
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

// Scripts the answers, then applies each edit to the job's set as typed input (a temporary set with
// the text, handed over by simulateInput, so the job's change rules run as if a user typed it), and
// prints for each edit its outcome, the messages posted and removed while it ran, and every parameter
// whose value, flags or allowed values changed; at the end the job's message list. Outcomes:
// "accepted", "refused" (a rule refused it, for instance on the answer 4), "not accepted" (the value
// does not convert or is not allowed), "no such parameter" (only the job's own parameters can be
// typed into). Answers 0 when every edit was accepted or refused, 1 when one could not be applied
// or the job has no set. The scripted answers are forgotten again at the end.
int zxApplyEdits(vqIUnknown* job, const zxHostEditPlan& plan, std::FILE* out);
