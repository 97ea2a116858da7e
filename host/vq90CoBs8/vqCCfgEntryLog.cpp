// The host's log of what the readers of parameter-file entries met.
#include "vqCCfgEntryLog.h"

#include <utility>

namespace {
// The log the readers record into; the host runs on one thread.
vqCCfgEntryLog* gOpen = nullptr;
} // namespace

// Logs nest: the newest one records, and the one before it takes over again when it goes. They
// must therefore be destroyed in the reverse order of their making.
vqCCfgEntryLog::vqCCfgEntryLog() : mpPrevious(gOpen) {
    gOpen = this;
}

vqCCfgEntryLog::~vqCCfgEntryLog() {
    gOpen = mpPrevious;
}

vqCCfgEntryLog::Use vqCCfgEntryLog::use(const std::string& key) const {
    const auto found = mUses.find(key);
    // Looked up with find, so asking about an unknown key gives a default Use and adds no entry.
    return found == mUses.end() ? Use() : found->second;
}

std::string vqCCfgEntryLog::keyTakenLast() {
    return gOpen ? gOpen->msTakenLast : std::string();
}

void vqCCfgEntryLog::noteGathered(const vqCCfgEntry& entry) {
    if (!gOpen) return;
    ++gOpen->mUses[entry.key()].mnGathered;
    gOpen->msTakenLast = entry.key();
}

void vqCCfgEntryLog::noteRejected(const vqCCfgEntry& entry, const char* parameter, Rejection::eWhy why) {
    Rejection rejection;
    rejection.msParameter = parameter ? parameter : "";
    rejection.meWhy = why;
    noteRejected(entry, std::move(rejection));
}

void vqCCfgEntryLog::noteRejected(const vqCCfgEntry& entry, Rejection rejection) {
    vqCCfgEntryLog* log = gOpen;
    // The count rises even past the limit, so mnRejections tells how many there were while the
    // list keeps the first kMaxRejections.
    if (!log || log->mnRejections++ >= kMaxRejections) return;
    // Key, line and text come from the entry, replacing whatever the caller put there.
    rejection.msKey = entry.key();
    rejection.mnLine = entry.mnLine;
    rejection.msText = entry.value();
    log->mRejections.push_back(std::move(rejection));
}

void vqCCfgEntryLog::noteRead(const vqCCfgEntry& entry, bool converted, Failure::eKind kind,
                              const double* kept, long integer) {
    vqCCfgEntryLog* log = gOpen;
    if (!log) return;
    // Counted before the outcome is looked at, so a failed read is a use of the key too.
    ++log->mUses[entry.key()].mnRead;
    log->msTakenLast = entry.key();
    if (converted) return;
    // A file full of such entries costs a count, not a record each.
    if (log->mnFailures++ >= kMaxFailures) return;
    Failure failure;
    failure.msKey = entry.key();
    failure.mnLine = entry.mnLine;
    failure.meKind = kind;
    failure.mnKept = integer;
    // A point keeps three numbers, other kinds one; integer readers pass null and their value goes
    // into mnKept.
    for (int i = 0; kept && i < (kind == Failure::ePoint ? 3 : 1); ++i)
        failure.mdKept[i] = kept[i];
    log->mFailures.push_back(failure);
}
