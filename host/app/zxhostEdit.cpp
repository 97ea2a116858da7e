// The command-line host's edits: typed input into a job's set, scripted answers, printed changes.
#include "zxhostEdit.h"

#include "vqCGenValue.h"
#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknown.h"
#include "vqIZxObjMessages1.h"
#include "vqPrProperty.h"
#include "zxJobPrinter.h"

#include <cstdlib>
#include <map>

namespace {

bool parseAnswer(const std::string& word, int& answer) {
    if (word == "yes") {
        answer = vqCMessageUser::eAnswerYes;
        return true;
    }
    if (word == "no") {
        answer = vqCMessageUser::eAnswerNo;
        return true;
    }
    if (word.empty()) return false;
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0') return false;
    answer = static_cast<int>(n);
    return true;
}

// One parameter as the printout compares it.
struct Shown {
    std::string msValue;
    short mnFlags = 0;
    std::string msAllowed;

    bool operator==(const Shown& o) const {
        return msValue == o.msValue && mnFlags == o.mnFlags && msAllowed == o.msAllowed;
    }
};

using Snapshot = std::vector<std::pair<std::string, Shown>>;

Snapshot snapshot(const vqCPrPropertySet& set) {
    Snapshot s;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        Shown shown;
        if (p.isLink()) {
            shown.msValue = p.target() ? p.target()->getName() : "-";
        } else {
            shown.msValue = p.value() ? zxValueText(*p.value()) : "-";
        }
        shown.mnFlags = p.getFlags();
        shown.msAllowed = zxAllowedText(p.restrictions());
        s.emplace_back(p.getName(), shown);
    }
    return s;
}

std::string flagText(short flags) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(static_cast<unsigned short>(flags)));
    return buffer;
}

// A message text on one line: line breaks as \n.
std::string oneLine(const std::string& text) {
    std::string s;
    for (char c : text)
        s += c == '\n' ? std::string("\\n") : std::string(1, c);
    return s;
}

void printChanges(const Snapshot& before, const Snapshot& after, std::FILE* out) {
    std::map<std::string, Shown> old(before.begin(), before.end());
    for (const auto& [name, now] : after) {
        auto it = old.find(name);
        if (it == old.end()) {
            std::fprintf(out, "  added    %s = %s, flags %s, allowed %s\n", name.c_str(), now.msValue.c_str(),
                         flagText(now.mnFlags).c_str(), now.msAllowed.c_str());
            continue;
        }
        const Shown was = it->second;
        old.erase(it);
        if (was == now) continue;
        std::fprintf(out, "  changed  %s:", name.c_str());
        if (was.msValue != now.msValue)
            std::fprintf(out, " value %s -> %s", was.msValue.c_str(), now.msValue.c_str());
        if (was.mnFlags != now.mnFlags)
            std::fprintf(out, " flags %s -> %s", flagText(was.mnFlags).c_str(),
                         flagText(now.mnFlags).c_str());
        if (was.msAllowed != now.msAllowed)
            std::fprintf(out, " allowed %s -> %s", was.msAllowed.c_str(), now.msAllowed.c_str());
        std::fprintf(out, "\n");
    }
    for (const auto& [name, was] : before) {
        if (old.count(name)) std::fprintf(out, "  removed  %s\n", name.c_str());
    }
}

void printEvent(const vqCJobMessageEvent& e, std::FILE* out) {
    const vqCJobMessage& m = e.mMessage;
    if (e.meWhat == vqCJobMessageEvent::eRemoved) {
        if (e.mbListed) std::fprintf(out, "  message  removed %s\n", m.msKey.c_str());
        return;
    }
    std::fprintf(out, "  message  %s %s level %d severity %d flags %s", e.mbAsked ? "asked" : "posted",
                 m.msKey.c_str(), m.mnLevel, m.mnSeverity, flagText(static_cast<short>(m.mnFlags)).c_str());
    if (e.mbAsked) std::fprintf(out, " answered %d", e.mnAnswer);
    std::fprintf(out, ": \"%s\"\n", oneLine(m.msText).c_str());
}

void printList(const vqCJobMessageList& list, std::FILE* out) {
    std::fprintf(out, "job messages: %zu\n", list.count());
    for (std::size_t i = 0; i < list.count(); ++i) {
        const vqCJobMessage& m = *list.at(i);
        std::fprintf(out, "  %s level %d severity %d flags %s: \"%s\"\n", m.msKey.c_str(), m.mnLevel,
                     m.mnSeverity, flagText(static_cast<short>(m.mnFlags)).c_str(),
                     oneLine(m.msText).c_str());
    }
}

// One typed input: answers the outcome's word and whether it counts as applied or refused.
const char* typeIn(vqCPrPropertySet& set, const zxHostEditPlan::Edit& edit, bool& ok) {
    ok = false;
    const vqPrProperty* target = set.find(edit.msName.c_str());
    if (!target || target->owner() != &set || target->isLink()) return "no such parameter";
    vqCPrPropertySet input("TMP");
    if (!input.setPropValueAs(edit.msName.c_str(), vqCString(edit.msValue))) return "not accepted";
    try {
        if (!set.simulateInput(&input)) return "not accepted";
    } catch (bool) {
        ok = true;
        return "refused";
    }
    ok = true;
    return "accepted";
}

template <class I> I* faceOf(vqIUnknown* job) {
    return static_cast<I*>(job->queryInterface(I::kName));
}

} // namespace

int zxTakeEditOption(const std::vector<std::string>& args, std::size_t i, zxHostEditPlan& plan,
                     std::string& error) {
    const std::string& option = args[i];
    if (option != "--set" && option != "--answer") return 0;
    if (i + 1 >= args.size()) {
        error = option + " needs an argument";
        return -1;
    }
    const std::string& arg = args[i + 1];
    const std::size_t eq = arg.find('=');
    if (option == "--set") {
        if (eq == std::string::npos || eq == 0) {
            error = "--set needs NAME=VALUE, not " + arg;
            return -1;
        }
        plan.mEdits.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
        return 2;
    }
    zxHostEditPlan::Answer answer{eq == std::string::npos ? std::string() : arg.substr(0, eq), 0};
    if ((eq != std::string::npos && eq == 0) ||
        !parseAnswer(eq == std::string::npos ? arg : arg.substr(eq + 1), answer.mnAnswer)) {
        error = "--answer needs yes, no or a number, optionally after KEY=, not " + arg;
        return -1;
    }
    plan.mAnswers.push_back(answer);
    return 2;
}

int zxApplyEdits(vqIUnknown* job, const zxHostEditPlan& plan, std::FILE* out) {
    if (!job) return 1;
    vqIPropertySetObject* object = faceOf<vqIPropertySetObject>(job);
    vqIZxObjMessages1* messages = faceOf<vqIZxObjMessages1>(job);
    vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
    vqCJobMessageList* list = vqJobMessageList(messages);
    int result = 0;
    if (set && list) {
        const vqCMessageUserScope user;
        for (const zxHostEditPlan::Answer& a : plan.mAnswers)
            vqCMessageUser::setStandingAnswer(a.msKey.empty() ? nullptr : a.msKey.c_str(), a.mnAnswer);
        for (const zxHostEditPlan::Edit& edit : plan.mEdits) {
            const Snapshot before = snapshot(*set);
            const std::size_t seen = list->record().size();
            bool ok = false;
            const char* outcome = typeIn(*set, edit, ok);
            if (!ok) result = 1;
            std::fprintf(out, "set %s=%s: %s\n", edit.msName.c_str(), edit.msValue.c_str(), outcome);
            for (std::size_t k = seen; k < list->record().size(); ++k)
                printEvent(list->record()[k], out);
            printChanges(before, snapshot(*set), out);
        }
        printList(*list, out);
    } else {
        std::fprintf(stderr, "zxhost: the job has no property set or message list to edit\n");
        result = 1;
    }
    if (messages) messages->relRef();
    if (object) object->relRef();
    return result;
}
