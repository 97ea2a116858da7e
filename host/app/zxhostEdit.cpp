// The command-line host's edits: typed input into a job's set, scripted answers, printed changes.
#include "zxhostEdit.h"

#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCGenValue.h"
#include "vqCJobMessageList.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknown.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIZxJobDef1.h"
#include "vqIZxObjMessages1.h"
#include "vqPrPropSetReactor.h"
#include "vqPrProperty.h"
#include "zxJobList.h"
#include "zxJobPrinter.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <system_error>

namespace {

// The answer WORD: yes, no or a number from 0 to INT_MAX. False with why for anything else.
bool parseAnswer(const std::string& word, int& answer, std::string& why) {
    if (word == "yes") {
        answer = vqCMessageUser::eAnswerYes;
        return true;
    }
    if (word == "no") {
        answer = vqCMessageUser::eAnswerDecline;
        return true;
    }
    long long n = 0;
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" convert nothing, and
    // "12x" stops before the end of the word; the next test turns them all away.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // An overflow passes this test on purpose: 99999999999999999999 is a number, so it gets the
    // range message below and not the one that asks for a number.
    if (word.empty() || end != word.data() + word.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        why = "needs yes, no or a number, optionally after KEY=, not " + zxEscaped(word);
        return false;
    }
    // On overflow from_chars leaves n at 0, which looks like a valid answer, so ec has to be
    // tested along with the bounds.
    if (ec == std::errc::result_out_of_range || n < 0 || n > std::numeric_limits<int>::max()) {
        why = zxEscaped(word) + " is out of range (0 to " + std::to_string(std::numeric_limits<int>::max()) +
              ")";
        return false;
    }
    answer = static_cast<int>(n);
    return true;
}

// One parameter as the printout compares it.
struct Shown {
    // The fields hold what the printout shows, so two values that print alike count as unchanged.
    std::string msValue;
    short mnFlags = 0;
    std::string msAllowed;

    bool operator==(const Shown& o) const {
        return msValue == o.msValue && mnFlags == o.mnFlags && msAllowed == o.msAllowed;
    }
};

using Snapshot = std::vector<std::pair<std::string, Shown>>;

// Turns the set into texts before and after a step, in the set's own order. The copy shares
// nothing with the set, so the earlier snapshot still holds the old values once the job has
// changed its parameters.
Snapshot snapshot(const vqCPrPropertySet& set) {
    Snapshot s;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        Shown shown;
        // A link is shown by the name of the set it points to; a parameter that has no value shows
        // as "-".
        if (p.isLink()) {
            shown.msValue = zxLinkTargetName(p.target());
        } else {
            shown.msValue = p.value() ? zxValueText(*p.value()) : "-";
        }
        shown.mnFlags = p.getFlags();
        shown.msAllowed = zxAllowedText(p.restrictions());
        s.emplace_back(p.getName(), shown);
    }
    return s;
}

// The cast through unsigned short keeps a negative short from being sign-extended: -1 prints as
// 0xFFFF and not 0xFFFFFFFF.
std::string flagText(short flags) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(static_cast<unsigned short>(flags)));
    return buffer;
}

// A message text on one line, escaped.
std::string oneLine(const std::string& text) {
    return zxEscaped(text);
}

// Bits of a parameter's flags on which typeIn takes no input.
constexpr short kDisabled = 0x1;
constexpr short kFixed = 0x2;

// Compares by name: each name found in both snapshots is struck from old, so what is left there at
// the end was removed. This relies on a name standing once in a snapshot, as the map keeps one
// entry per name.
void printChanges(const Snapshot& before, const Snapshot& after, std::FILE* out) {
    std::map<std::string, Shown> old(before.begin(), before.end());
    for (const auto& [name, now] : after) {
        auto it = old.find(name);
        if (it == old.end()) {
            std::fprintf(out, "  added    %s = %s, flags %s, allowed %s\n", zxEscaped(name).c_str(),
                         now.msValue.c_str(), flagText(now.mnFlags).c_str(), now.msAllowed.c_str());
            continue;
        }
        // A copy, because erasing the entry on the next line ends the life of what the iterator
        // points to.
        const Shown was = it->second;
        old.erase(it);
        if (was == now) continue;
        std::fprintf(out, "  changed  %s:", zxEscaped(name).c_str());
        if (was.msValue != now.msValue)
            std::fprintf(out, " value %s -> %s", was.msValue.c_str(), now.msValue.c_str());
        if (was.mnFlags != now.mnFlags)
            std::fprintf(out, " flags %s -> %s", flagText(was.mnFlags).c_str(),
                         flagText(now.mnFlags).c_str());
        if (was.msAllowed != now.msAllowed)
            std::fprintf(out, " allowed %s -> %s", was.msAllowed.c_str(), now.msAllowed.c_str());
        std::fprintf(out, "\n");
    }
    // Walks before instead of old, so that removed parameters print in the set's order and not in
    // the map's alphabetical one.
    for (const auto& [name, was] : before) {
        if (old.count(name)) std::fprintf(out, "  removed  %s\n", zxEscaped(name).c_str());
    }
}

void printEvent(const vqCJobMessageEvent& e, std::FILE* out) {
    const vqCJobMessage& m = e.mMessage;
    if (e.meWhat == vqCJobMessageEvent::eRemoved) {
        // The removal of a message that was not listed prints nothing.
        if (e.mbListed) std::fprintf(out, "  message  removed %s\n", zxEscaped(m.msKey).c_str());
        return;
    }
    std::fprintf(out, "  message  %s %s level %d severity %d flags %s", e.mbAsked ? "asked" : "posted",
                 zxEscaped(m.msKey).c_str(), m.mnLevel, m.mnSeverity,
                 flagText(static_cast<short>(m.mnFlags)).c_str());
    // An answer that no script gave is still printed with its number, but marked, so that a
    // missing --answer shows in the output.
    if (e.mbAsked) std::fprintf(out, " answered %d%s", e.mnAnswer, e.mbScripted ? "" : " (unanswered)");
    std::fprintf(out, ": \"%s\"\n", oneLine(m.msText).c_str());
}

// The count line is printed for an empty list too, as "job messages: 0".
void printList(const vqCJobMessageList& list, std::FILE* out) {
    std::fprintf(out, "job messages: %zu\n", list.count());
    for (std::size_t i = 0; i < list.count(); ++i) {
        const vqCJobMessage& m = *list.at(i);
        std::fprintf(out, "  %s level %d severity %d flags %s: \"%s\"\n", zxEscaped(m.msKey).c_str(),
                     m.mnLevel, m.mnSeverity, flagText(static_cast<short>(m.mnFlags)).c_str(),
                     oneLine(m.msText).c_str());
    }
}

// Three numbers separated by blanks or a comma, in parentheses or not: "1 2 3", "1, 2, 3", "(1, 2, 3)"
// as the table prints a point.
bool pointOf(const std::string& text, vqCGePoint& point) {
    std::string inner = text;
    // The parentheses go only as an outer pair: "(1, 2, 3)" has open 0 and close 8, so substr(1,
    // 7) leaves "1, 2, 3". A lone parenthesis stays in, and an empty or blank text is passed on as
    // it is; convert decides on both.
    const std::size_t open = inner.find_first_not_of(' ');
    const std::size_t close = inner.find_last_not_of(' ');
    if (open != std::string::npos && inner[open] == '(' && inner[close] == ')')
        inner = inner.substr(open + 1, close - open - 1);
    vqCGeVector xyz;
    // A failed conversion returns before point is written, so the caller's point keeps its value.
    if (!convert(xyz, vqCString(inner))) return false;
    point = vqCGePoint(xyz.x(), xyz.y(), xyz.z());
    return true;
}

// The value a text gives a parameter: bool as true or false (1 or 0), a point as pointOf, point data
// as none or a point; every other type as the set's typed input converts a text. Null when it does
// not convert.
std::unique_ptr<vqCGenVal> converted(const vqPrProperty& target, const std::string& text) {
    // Needs a target with a value, which both callers check first. The type of that current value,
    // not the look of the text, picks the conversion: "1" becomes true for a bool parameter.
    const vqCGenVal& current = *target.value();
    if (exactGenValue<bool>(current)) {
        if (text != "true" && text != "false" && text != "1" && text != "0") return nullptr;
        return std::make_unique<vqCGenValue<bool>>(text == "true" || text == "1");
    }
    if (exactGenValue<vqCGePoint>(current)) {
        vqCGePoint point;
        if (!pointOf(text, point)) return nullptr;
        return std::make_unique<vqCGenValue<vqCGePoint>>(point);
    }
    if (exactGenValue<vqCPointData>(current)) {
        vqCGePoint point;
        // The flag tells "none" from a real point: none carries false and a default point, while
        // "0 0 0" carries true and the origin.
        if (text == "none") return std::make_unique<vqCGenValueNc<vqCPointData>>(vqCPointData(false, point));
        if (!pointOf(text, point)) return nullptr;
        return std::make_unique<vqCGenValueNc<vqCPointData>>(vqCPointData(true, point));
    }
    // The clone supplies the right type to convert into, and the assignment changes the clone, not
    // the parameter's own value.
    std::unique_ptr<vqCGenVal> value(current.clone());
    if (!value) return nullptr;
    try {
        const vqCString source(text);
        vqCGenValueConstRef<vqCString> from(source);
        value->assign(from, true);
    } catch (...) {
        return nullptr;
    }
    return value;
}

// A parameter without restrictions allows everything. A check that throws counts as a refusal, so
// a value that cannot be judged is not handed to the job.
bool allowed(const vqPrProperty& target, const vqCGenVal& value) {
    if (!target.restrictions()) return true;
    try {
        return target.restrictions()->isValid(value);
    } catch (...) {
        return false;
    }
}

// One typed input, checked first as the host's dialog checks it: a fixed or disabled parameter takes
// no input, a text that does not convert or a value the allowed values refuse is not handed over.
// Answers the outcome's text; applied is true when the job took the value.
std::string typeIn(vqCPrPropertySet& set, const zxHostEditPlan::Edit& edit, bool& applied) {
    // Cleared first, so that each early return below reports an input that was not taken.
    applied = false;
    const vqPrProperty* target = set.find(edit.msName.c_str());
    // A parameter that find answers but another set owns is treated as absent, as are links and
    // parameters without a value. The later steps rely on this: converted reads the current value
    // without a check.
    if (!target || target->owner() != &set || target->isLink() || !target->value())
        return "no such parameter";
    const short flags = target->getFlags();
    // With both bits set, as in flags 0x3, the text says fixed.
    if (flags & (kFixed | kDisabled))
        return std::string("refused: the parameter is ") + (flags & kFixed ? "fixed" : "disabled") +
               " (flags " + flagText(flags) + "), so it takes no input";
    // Gives the reason in words; the conversion is then repeated below, because this check answers
    // a text and not the value.
    const std::string refusal = zxInputRefusal(*target, edit.msValue);
    if (!refusal.empty()) return "not accepted: " + refusal;
    // The converted value goes in, so that types the set converts no text into (bool, point) can be typed.
    const std::unique_ptr<vqCGenVal> value = converted(*target, edit.msValue);
    // A temporary set that carries just the one typed parameter, so the job sees input for nothing
    // else.
    vqCPrPropertySet input("TMP");
    if (!value || !input.setPropValue(edit.msName.c_str(), *value)) return "not accepted";
    try {
        // A refusal comes in two ways: simulateInput answers false, or it throws a bool. The two
        // get different texts, and in both applied stays false.
        if (!set.simulateInput(&input)) return "not accepted: the job's set refused the value";
    } catch (bool) {
        return "refused by the job's rules";
    }
    applied = true;
    return "accepted";
}

// Answers a counted reference, or null when the job lacks the interface; the caller must call
// relRef on it once it is done. The job itself must not be null.
template <class I> I* faceOf(vqIUnknown* job) {
    return static_cast<I*>(job->queryInterface(I::kName));
}

// The questions the job asks without a message key, by the names the command line gives them: the
// keys of their texts in the message catalogue.
struct NamedQuestion {
    // What the user writes before the equals sign, as in --answer QOvrPar=yes.
    const char* pszName;
    // The text handed to setStandingAnswerForText in place of a key.
    const char* pszText;
};
constexpr NamedQuestion kNamedQuestions[] = {
    {"QOvrPar", "Overwrite parameters with referencejobparameters?"},
    {"DelJb", "Job will be removed!"},
};

} // namespace

// Each answer goes one of three ways: a name from kNamedQuestions sets the answer for that
// question's text, another key sets it for that message key, and an answer without a key is passed
// with a null key. The callers here open a vqCMessageUserScope before the call.
void zxScriptAnswers(const zxHostEditPlan& plan) {
    for (const zxHostEditPlan::Answer& a : plan.mAnswers) {
        const NamedQuestion* named = nullptr;
        for (const NamedQuestion& q : kNamedQuestions)
            if (a.msKey == q.pszName) named = &q;
        if (named)
            vqCMessageUser::setStandingAnswerForText(named->pszText, a.mnAnswer);
        else
            vqCMessageUser::setStandingAnswer(a.msKey.empty() ? nullptr : a.msKey.c_str(), a.mnAnswer);
    }
}

// An empty text means the input is acceptable. The checks run from cheap to specific, and each
// relies on the one before: the value must exist before a text is converted to its type, and must
// be converted before the restrictions can judge it. Flags are not looked at here; typeIn tests
// them.
std::string zxInputRefusal(const vqPrProperty& target, const std::string& text) {
    if (target.isLink() || !target.value()) return "the parameter takes no value";
    // No saved text carries a NUL: a text parameter that took one would fail every save of the job.
    if (text.find('\0') != std::string::npos)
        return "\"" + zxEscaped(text) + "\" holds a NUL character, which no saved text can carry";
    const std::unique_ptr<vqCGenVal> value = converted(target, text);
    if (!value) return "\"" + zxEscaped(text) + "\" does not convert to " + zxValueTypeName(*target.value());
    if (!allowed(target, *value))
        return zxValueText(*value) + " is not allowed (allowed: " + zxAllowedText(target.restrictions()) +
               ")";
    return std::string();
}

// Answers how many arguments were used: 0 when args[i] is not an edit option, so that the caller
// can try others, 2 for the option and its argument, and -1 with error set. The plan is extended
// only on success.
int zxTakeEditOption(const std::vector<std::string>& args, std::size_t i, zxHostEditPlan& plan,
                     std::string& error) {
    const std::string& option = args[i];
    if (option != "--set" && option != "--answer") return 0;
    if (i + 1 >= args.size()) {
        error = option + " needs an argument";
        return -1;
    }
    const std::string& arg = args[i + 1];
    // The first equals sign splits, so --set A=B=C gives A the text "B=C", and --set A= gives it
    // an empty text. An empty name is refused.
    const std::size_t eq = arg.find('=');
    if (option == "--set") {
        if (eq == std::string::npos || eq == 0) {
            error = "--set needs NAME=VALUE, not " + zxEscaped(arg);
            return -1;
        }
        plan.mEdits.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
        return 2;
    }
    // Without an equals sign the whole argument is the answer and the key stays empty: "yes" has
    // no key, "K=3" answers 3 to K.
    zxHostEditPlan::Answer answer{eq == std::string::npos ? std::string() : arg.substr(0, eq), 0};
    // Filled in beforehand for the case "=yes", where the empty key ends the test before
    // parseAnswer runs; parseAnswer replaces it with its own reason when it fails.
    std::string why = "needs yes, no or a number, optionally after KEY=, not " + zxEscaped(arg);
    if ((eq != std::string::npos && eq == 0) ||
        !parseAnswer(eq == std::string::npos ? arg : arg.substr(eq + 1), answer.mnAnswer, why)) {
        error = "--answer " + why;
        return -1;
    }
    plan.mAnswers.push_back(answer);
    return 2;
}

// Runs the edits in the order given, each on the state the one before left. An edit that is not
// taken makes the result 1 but does not stop the rest, and the message list is printed once at the
// end.
int zxApplyEdits(vqIUnknown* job, const zxHostEditPlan& plan, std::FILE* out, std::FILE* err) {
    if (!job) return 1;
    vqIPropertySetObject* object = faceOf<vqIPropertySetObject>(job);
    vqIZxObjMessages1* messages = faceOf<vqIZxObjMessages1>(job);
    vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
    vqCJobMessageList* list = vqJobMessageList(messages);
    int result = 0;
    if (set && list) {
        // The scope spans the whole loop, so the answers scripted once hold for each edit.
        const vqCMessageUserScope user;
        zxScriptAnswers(plan);
        for (const zxHostEditPlan::Edit& edit : plan.mEdits) {
            const Snapshot before = snapshot(*set);
            // The record grows as messages come, so its size before the edit is the index of the
            // first event that belongs to it. Taking this and the snapshot anew in each round ties
            // the printed events and changes to the right edit.
            const std::size_t seen = list->record().size();
            bool applied = false;
            const std::string outcome = typeIn(*set, edit, applied);
            if (!applied) result = 1;
            std::fprintf(out, "set %s=%s: %s\n", zxEscaped(edit.msName).c_str(),
                         zxEscaped(edit.msValue).c_str(), outcome.c_str());
            for (std::size_t k = seen; k < list->record().size(); ++k)
                printEvent(list->record()[k], out);
            printChanges(before, snapshot(*set), out);
        }
        printList(*list, out);
    } else {
        std::fprintf(err, "zxhost: the job has no property set or message list to edit\n");
        result = 1;
    }
    // The set and the list were reached through these two interfaces, so the references are given
    // back after their last use.
    if (messages) messages->relRef();
    if (object) object->relRef();
    return result;
}

namespace {

// One change of the job's reference as the user makes it: the plan's answers scripted, the step run on
// the job's set, then the messages posted and removed while it ran, every parameter that changed and
// the message list. The step prints its own outcome line and answers whether it went through.
int changeReference(vqIUnknown* job, const zxHostEditPlan& plan, std::FILE* out, std::FILE* err,
                    const std::function<bool(vqCPrPropertySet&)>& step) {
    vqIPropertySetObject* object = faceOf<vqIPropertySetObject>(job);
    vqIZxObjMessages1* messages = faceOf<vqIZxObjMessages1>(job);
    vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
    vqCJobMessageList* list = vqJobMessageList(messages);
    // Starts as a failure, so a job without a set or list answers 1 without running the step.
    int result = 1;
    if (set && list) {
        const vqCMessageUserScope user;
        zxScriptAnswers(plan);
        const Snapshot before = snapshot(*set);
        // Mark and snapshot must both be taken before the step, or its messages and changes would
        // be missing from the printout.
        const std::size_t seen = list->record().size();
        result = step(*set) ? 0 : 1;
        for (std::size_t k = seen; k < list->record().size(); ++k)
            printEvent(list->record()[k], out);
        printChanges(before, snapshot(*set), out);
        printList(*list, out);
    } else {
        std::fprintf(err, "zxhost: the job has no property set or message list\n");
    }
    if (messages) messages->relRef();
    if (object) object->relRef();
    return result;
}

// The answered set is not owned by the caller: the interface is released here, so the pointer is
// good only while something else keeps the object alive. A null object gives null.
vqCPrPropertySet* setOf(vqIUnknown* object) {
    vqIPropertySetObject* face = object ? faceOf<vqIPropertySetObject>(object) : nullptr;
    vqCPrPropertySet* set = face ? face->getPropertySet() : nullptr;
    if (face) face->relRef();
    return set;
}

} // namespace

// An exact, case-sensitive comparison; a null type id holds no reference job.
bool zxHoldsReferenceJob(const char* typeId) {
    if (!typeId) return false;
    for (const char* type : kzxReferenceJobTypes)
        if (std::strcmp(type, typeId) == 0) return true;
    return false;
}

std::string zxReferenceJobTypesText() {
    return zxJoinedList(
        std::vector<std::string>(std::begin(kzxReferenceJobTypes), std::end(kzxReferenceJobTypes)));
}

// The job is reached through the set's controller. The result is empty for a null set, a set
// without a controller, or a controller that does not answer the interface.
vqIUnknownPtr zxJobOfSet(const vqCPrPropertySet* set) {
    vqIUnknownPtr job;
    vqPrPropSetReactor* controller = set ? set->controller() : nullptr;
    if (controller) controller->queryInterface("vqIUnknown", reinterpret_cast<void**>(job.outPtr()));
    return job;
}

namespace {
// The type id the set's job answers; empty for a set of no job.
std::string jobTypeOf(const vqCPrPropertySet& set) {
    const vqIfPtr<vqIZxJobDef1> job(zxJobOfSet(&set).get());
    return job.isNull() ? std::string() : std::string(job->jobTypeId());
}
} // namespace

bool zxSetHoldsReferenceJob(const vqCPrPropertySet& set) {
    return zxHoldsReferenceJob(jobTypeOf(set).c_str());
}

int zxLinkReferenceJob(vqIUnknown* job, vqIUnknown* reference, const zxHostEditPlan& plan, std::FILE* out,
                       std::FILE* err) {
    // Both sets are checked before changeReference starts, so a refused request prints no events
    // and changes nothing.
    vqCPrPropertySet* targetSet = setOf(reference);
    vqCPrPropertySet* ownSet = setOf(job);
    if (!ownSet || !targetSet) {
        std::fprintf(err, "zxhost: the job or its reference job has no property set\n");
        return 1;
    }
    // A link the job does not keep would be written into the chain's files and lost at the next save.
    if (!zxSetHoldsReferenceJob(*ownSet)) {
        const std::string type = jobTypeOf(*ownSet);
        std::fprintf(err, "zxhost: %s holds no reference job, only %s jobs do: it is not linked to %s\n",
                     type.empty() ? "a set of no job" : ("a " + zxEscaped(type) + " job").c_str(),
                     zxReferenceJobTypesText().c_str(), zxLinkTargetName(targetSet).c_str());
        return 1;
    }
    return changeReference(job, plan, out, err, [&](vqCPrPropertySet& set) {
        // The link is stored under the name "Refjob", by which zxRemoveReferenceJob finds it
        // again.
        const bool linked = set.set(vqPrPropRef("Refjob", &set, targetSet), nullptr, false);
        std::fprintf(out, "refjob %s: %s\n", zxLinkTargetName(targetSet).c_str(),
                     linked ? "linked" : "refused by the job's rules");
        return linked;
    });
}

int zxRemoveReferenceJob(vqIUnknown* job, zxJobList& jobs, const zxHostEditPlan& plan, std::FILE* out,
                         std::FILE* err) {
    vqCPrPropertySet* set = setOf(job);
    const vqPrProperty* link = set ? set->find("Refjob") : nullptr;
    // Stays null when the parameter is missing or is no link; the search below then does not run
    // and the message says there is no reference job.
    vqCPrPropertySet* target = link && link->isLink() ? link->target() : nullptr;
    vqIZxCycleJobDef1* reference = nullptr;
    // The link knows only a set, while the list removes jobs, so the job is found by comparing set
    // pointers; the first match ends the search.
    for (std::size_t k = 0; target && k < jobs.count() && !reference; ++k)
        if (jobs.job(k)->getPropertySet() == target) reference = jobs.job(k);
    if (!reference) {
        std::fprintf(err, "zxhost: --remove-refjob: the job has %s\n",
                     target ? "a reference job that is not in the job list" : "no reference job");
        return 1;
    }
    // Taken now because the step prints it after jobs.remove has run, when the target set may be
    // gone.
    const std::string name = zxLinkTargetName(target);
    return changeReference(job, plan, out, err, [&](vqCPrPropertySet&) {
        const bool removed = jobs.remove(reference);
        std::fprintf(out, "remove-refjob %s: %s\n", name.c_str(),
                     removed ? "removed" : "vetoed, the reference job stays");
        return removed;
    });
}

// Take the mark before an action and pass it to zxPrintMessagesSince afterwards: with a mark of 5
// and a record grown to 8, events 5, 6 and 7 are printed. A job without a list gives 0.
std::size_t zxMessageMark(vqIUnknown* job) {
    vqIZxObjMessages1* messages = job ? faceOf<vqIZxObjMessages1>(job) : nullptr;
    const vqCJobMessageList* list = vqJobMessageList(messages);
    const std::size_t mark = list ? list->record().size() : 0;
    if (messages) messages->relRef();
    return mark;
}

namespace {
std::string keyAndText(const vqCJobMessage& m) {
    return (m.msKey.empty() ? std::string("(no key)") : zxEscaped(m.msKey)) + " \"" + oneLine(m.msText) +
           "\"";
}
} // namespace

// Hands every event since the mark to printEvent, but answers just the ePosted ones, so removals
// do not appear in the result. A mark at or past the end of the record gives an empty result.
std::vector<std::string> zxPrintMessagesSince(vqIUnknown* job, std::size_t mark, std::FILE* out) {
    std::vector<std::string> posted;
    vqIZxObjMessages1* messages = job ? faceOf<vqIZxObjMessages1>(job) : nullptr;
    const vqCJobMessageList* list = vqJobMessageList(messages);
    for (std::size_t k = mark; list && k < list->record().size(); ++k) {
        const vqCJobMessageEvent& e = list->record()[k];
        printEvent(e, out);
        if (e.meWhat == vqCJobMessageEvent::ePosted) posted.push_back(keyAndText(e.mMessage));
    }
    if (messages) messages->relRef();
    return posted;
}

// Reads the list as it stands now, not the record of events, and prints nothing.
std::vector<std::string> zxListedMessages(vqIUnknown* job) {
    std::vector<std::string> listed;
    vqIZxObjMessages1* messages = job ? faceOf<vqIZxObjMessages1>(job) : nullptr;
    const vqCJobMessageList* list = vqJobMessageList(messages);
    for (std::size_t k = 0; list && k < list->count(); ++k)
        listed.push_back(keyAndText(*list->at(k)));
    if (messages) messages->relRef();
    return listed;
}

void zxPrintMessageList(vqIUnknown* job, std::FILE* out) {
    vqIZxObjMessages1* messages = job ? faceOf<vqIZxObjMessages1>(job) : nullptr;
    if (const vqCJobMessageList* list = vqJobMessageList(messages)) printList(*list, out);
    if (messages) messages->relRef();
}

// Prints each logged report, empties the log and answers the bare expressions, without file and
// line and not escaped.
std::vector<std::string> zxReportAssertions(std::FILE* err) {
    std::vector<std::string> expressions;
    for (const std::string& text : vqAssertLog()) {
        // "Assertion failed:\n<expression>\n\nFile: <file>\nLine: <n>", shown on one line.
        std::string expression = text, where;
        const std::size_t head = text.find('\n'), file = text.find("\n\nFile: ");
        if (head != std::string::npos && file != std::string::npos && file > head) {
            expression = text.substr(head + 1, file - head - 1);
            const std::size_t line = text.find("\nLine: ", file);
            where = " (" +
                    text.substr(file + 8, line == std::string::npos ? std::string::npos : line - file - 8) +
                    (line == std::string::npos ? "" : ", line " + text.substr(line + 7)) + ")";
        }
        std::fprintf(err, "zxhost: the module reported: %s%s\n", zxEscaped(expression).c_str(),
                     zxEscaped(where).c_str());
        expressions.push_back(expression);
    }
    vqAssertLogClear(); // each report once
    return expressions;
}

bool zxCheckConsistency(vqIUnknown* job, std::FILE* err) {
    auto* def = job ? faceOf<vqIZxCycleJobDef1>(job) : nullptr;
    // A job without this interface has nothing to check and passes.
    if (!def) return true;
    bool ok = true;
    try {
        // The check fails by throwing. The exception is held here so that the reference is still
        // released and the reports are still printed.
        def->consistencyCheck();
    } catch (...) {
        ok = false;
    }
    def->relRef();
    // Reported assertions are printed but do not change the answer; whether the check threw
    // decides it.
    zxReportAssertions(err);
    if (!ok) std::fprintf(err, "zxhost: the job's consistency check failed\n");
    return ok;
}

bool zxFileStands(const std::string& path) {
    std::error_code ec;
    // The error_code form reports a missing path through the status instead of throwing. Links are
    // followed, so a link to a missing file answers false, as a directory does.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// A clause to append to a failure message, hence the leading semicolon. It looks at the disk at
// the time of the call, so it belongs after the failed attempt.
std::string zxKeptText(const std::string& path) {
    return zxFileStands(path) ? "; " + zxShown(path) + " is left as it was" : "; no file is written";
}
