// What the readers of parameter-file entries met while the host application keeps a log: the core
// library's own bookkeeping for the host, on no module's include path. A host tells its user from it
// of an entry whose text did not convert and of what the reader held for it, and of what the readers
// did with a key the file gives more than once.
#pragma once

#include "vqCCfgEntry.h"
#include "vqPlatform.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class VQ_SDK vqCCfgEntryLog {
public:
    // A typed read (vqCCfgEntry::getValue into an int, a long, a double or three doubles) whose text
    // did not convert: the entry's key, its line (0 for an entry that comes from no stream), what was
    // asked for, and what the variables held after the read, which it left as they were.
    struct Failure {
        enum eKind { eInteger, eNumber, ePoint };
        std::string msKey;
        std::size_t mnLine = 0;
        eKind meKind = eNumber;
        long mnKept = 0;                    // eInteger
        double mdKept[3] = {0.0, 0.0, 0.0}; // eNumber (the first), ePoint
    };
    // How the readers took the entries of one key: read, each a typed read (converted or not) or a
    // read of the text; gathered, each collected by a block reader that keeps every entry of its keys
    // in file order (a contour set's exchange).
    struct Use {
        std::size_t mnRead = 0;
        std::size_t mnGathered = 0;
    };
    static constexpr std::size_t kMaxFailures = 100;

    // Opens the log: the readers record into it from now until it goes; one opened meanwhile takes over
    // until it goes in turn. Without an open log nothing is recorded.
    vqCCfgEntryLog();
    ~vqCCfgEntryLog();
    vqCCfgEntryLog(const vqCCfgEntryLog&) = delete;
    vqCCfgEntryLog& operator=(const vqCCfgEntryLog&) = delete;

    // The failures in the order they happened, the first kMaxFailures of them; failureCount counts
    // every one.
    const std::vector<Failure>& failures() const { return mFailures; }
    std::size_t failureCount() const { return mnFailures; }
    // The use of the key's entries (none for a key no reader took).
    Use use(const std::string& key) const;

    // For a stream: the line of its text the entry it hands out stands on (the header is line 1).
    static void setLine(vqCCfgEntry& entry, std::size_t line) { entry.mnLine = line; }
    static std::size_t lineOf(const vqCCfgEntry& entry) { return entry.mnLine; }
    // For a block reader that collects every entry of its keys.
    static void noteGathered(const vqCCfgEntry& entry);

private:
    friend class vqCCfgEntry;
    // For the entry's readers: one read, with what the variables hold after it (kept: one or three
    // numbers, integer: the integer's value).
    static void noteRead(const vqCCfgEntry& entry, bool converted, Failure::eKind kind, const double* kept,
                         long integer);

    vqCCfgEntryLog* mpPrevious;
    std::vector<Failure> mFailures;
    std::size_t mnFailures = 0;
    std::map<std::string, Use> mUses;
};
