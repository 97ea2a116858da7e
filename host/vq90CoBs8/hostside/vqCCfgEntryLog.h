// What the readers of parameter-file entries met while the host application keeps a log: the core
// library's own bookkeeping for the host, on no module's include path. A host tells its user from it
// of an entry whose text did not convert and of what the reader held for it, of what the readers
// did with a key the file gives more than once, and of the entries of a block that a reader took
// out of the file but did not put into the job.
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
    // An entry of a block (a contour set's exchange) that its reader took out of the file and did not
    // put into the job: skipped, while the reader took the rest of the block, or the reason the reader
    // refused the whole read. The entry's key, line and text, the parameter the block is for (empty
    // when its head names none the job has), why, and what the why is about.
    struct Rejection {
        enum eWhy {
            // Skipped:
            eNoName,         // an object entry that names no object
            eNoObject,       // an object entry whose name the host's geometry importer does not know
            eNotGeometry,    // an object entry whose object is no curve or point
            eUnknownValue,   // a value entry of a name a contour's entry has no value of (msPart: the name)
            eNoContour,      // a value entry with no object entry before it
            eContourSkipped, // a value entry of an object entry that was skipped
            eValueAgain,     // a value entry whose value a later entry of its contour gives again (msPart:
                             // the value's name; mnOther: the later entry's line, which is taken)
            eNoHead,         // an exchange entry with no head of its block before it (msPart: the head's key)
            eHeadNotRead,    // an exchange entry of a block whose head does not read (mnOther: its line)
            eSecondHead,     // a head after the block's first (mnOther: the first's line)
            eHeadForm,       // a head that is not a contour set's name, a blank and a count
            eNoSuchSet,      // a head that names no contour set of the job (msPart: the name)
            eNotACount,      // a head or export count whose count is no count (msPart: the count's text)
            eSecondCount,    // an export count after the block's first (mnOther: the first's line)
            eCountDiffers,   // a head or export count that differs from the block's object entries
                             // (mnCount: the count it gives; mnOther: the object entries), which are
                             // taken all the same
            // Refusing the read:
            eValueForm,      // a value entry that is not a name, a blank and a number
            eValueNumber,    // a value entry whose number is not a decimal number (msPart: the number)
            eValueNotFinite, // a value entry whose number is nan or an infinity (msPart: the number)
            eValueRange      // a value entry whose number is past what a double holds (msPart: the number)
        };
        std::string msKey;
        std::size_t mnLine = 0;
        std::string msText;
        std::string msParameter;
        eWhy meWhy = eNoObject;
        std::string msPart;
        std::size_t mnOther = 0;
        std::size_t mnCount = 0;
        bool refuses() const { return meWhy >= eValueForm; }
    };
    static constexpr std::size_t kMaxFailures = 100;
    static constexpr std::size_t kMaxRejections = 100;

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
    // The rejected entries in the order they were met, the first kMaxRejections of them;
    // rejectionCount counts every one.
    const std::vector<Rejection>& rejections() const { return mRejections; }
    std::size_t rejectionCount() const { return mnRejections; }
    // The key of the entry a reader took last, read or gathered, in the open log; empty without an
    // open log or before a reader took one. A reader takes the entries of its keys and then asks for
    // what they name, so a host's importer tells by it which key a request comes from.
    static std::string keyTakenLast();

    // For a stream: the line of its text the entry it hands out stands on (the header is line 1).
    static void setLine(vqCCfgEntry& entry, std::size_t line) { entry.mnLine = line; }
    static std::size_t lineOf(const vqCCfgEntry& entry) { return entry.mnLine; }
    // For a block reader that collects every entry of its keys.
    static void noteGathered(const vqCCfgEntry& entry);
    // For a block reader: the entry it did not put into the job, for the parameter, and why.
    static void noteRejected(const vqCCfgEntry& entry, const char* parameter, Rejection::eWhy why);
    // The same with what the why is about (msParameter, meWhy, msPart, mnOther and mnCount of the
    // rejection); the entry gives its key, line and text.
    static void noteRejected(const vqCCfgEntry& entry, Rejection rejection);

private:
    friend class vqCCfgEntry;
    // For the entry's readers: one read, with what the variables hold after it (kept: one or three
    // numbers, integer: the integer's value).
    static void noteRead(const vqCCfgEntry& entry, bool converted, Failure::eKind kind, const double* kept,
                         long integer);

    vqCCfgEntryLog* mpPrevious;
    std::vector<Failure> mFailures;
    std::size_t mnFailures = 0;
    std::vector<Rejection> mRejections;
    std::size_t mnRejections = 0;
    std::map<std::string, Use> mUses;
    std::string msTakenLast;
};
