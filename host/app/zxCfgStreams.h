// The in-memory host's parameter-file streams, over memory or over a file, in the host's text format.
#pragma once

#include "vqICfgIStream1.h"
#include "vqICfgOStream1.h"
#include "vqIUnknownImp.h"
#include "zxFileIO.h"
#include "zxRef.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The parameter-file format (version 1). Text, one line per entry, every line ended by LF (a writer
// writes LF; a reader takes CR LF as a line end as well, since a raw CR can stand nowhere else):
//
//   #zxcfg 1                    the first line, always
//   KEY<TAB>VALUE               an entry
//   KEY<TAB>VALUE<TAB>OPTIONS   an entry with a tag for the calculation (mode 4: "fc", "cfc pofout")
//   #end                        the last line, always: a file without it was cut short
//
// KEY is printable ASCII without blanks, not beginning with '#'. VALUE and OPTIONS are texts in which
// a backslash, TAB, LF and CR are written as \\, \t, \n and \r, and any other control character as \xHH;
// bytes from 0x80 up stand as they are. A number is written as its shortest text that reads back as
// the same double, an integral one below 2^63 in plain digits ("100000", "-0"), so that it reads back
// as an integer too; a point is its three numbers separated by single blanks ("1 2.5 -3"). The value
// text carries no type: a reader converts it (vqCCfgEntry::getValue), so a number written as a text
// reads the same as one written as a number. Duplicate keys are kept, in file order. The entry that
// nextEntry hands out (vqCCfgEntry) holds the key and the value text, and for the host's log of reads
// (vqCCfgEntryLog) the line it stands on, the header being line 1; an entry's tag stays with the
// stream (lastTaken, remaining), since tags only go to the calculation and nothing reads them back.
//
// Reading is strict and all or nothing: any line that is not of this form (a missing header or
// trailer, a line without its TAB, an empty or bad key, an unknown escape, a control character, a
// line after the trailer, a last line without LF, a line longer than 64 KiB, a file larger than 64 MiB)
// refuses the whole file, naming the line, before a job sees a single entry. A job's read therefore never
// runs on half a file, and a refused file leaves the job as it was.
struct zxCfgRecord {
    std::string msKey;
    std::string msValue;
    std::string msOptions; // empty: the entry carries no tag

    friend bool operator==(const zxCfgRecord& a, const zxCfgRecord& b) {
        return a.msKey == b.msKey && a.msValue == b.msValue && a.msOptions == b.msOptions;
    }
};

namespace zxCfgFormat {
extern const char* const kHeader;  // "#zxcfg 1"
extern const char* const kTrailer; // "#end"

// The text of a number as writeDouble writes it; empty for a value that is not finite.
std::string numberText(double value);
// Whether key may stand as an entry's key.
bool isValidKey(const char* key);
// One entry's line, with its LF.
std::string line(const zxCfgRecord& record);
// The whole file: header, the entries' lines, trailer.
std::string text(const std::vector<zxCfgRecord>& records);
// The bounds of what a reader takes: a file of at most kMaxFileBytes, lines of at most kMaxLineBytes
// without their line end. A writer refuses an entry that would pass either (zxCfgOStream).
constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20; // 64 MiB
constexpr std::size_t kMaxLineBytes = std::size_t(64) << 10; // 64 KiB
// Parses a whole file. False, with error as "line N: what is wrong" and records unchanged, when the
// text is not in the format or past the bounds.
bool parse(const std::string& text, std::vector<zxCfgRecord>& records, std::string& error);

// The compact form a reader holds a file in, a few times the file's size at most: the entries' texts
// one after another in one buffer, each ended by a NUL, and one slot of offsets into it per entry.
// The key runs from mnKey to the NUL before mnValue, the value from mnValue to mnValueEnd, the
// options (when mnOptionsEnd is past mnValueEnd) from mnValueEnd + 1 to mnOptionsEnd. A file is at
// most kMaxFileBytes, so the offsets fit in 32 bits.
struct Slot {
    std::uint32_t mnKey;
    std::uint32_t mnValue;
    std::uint32_t mnValueEnd;
    std::uint32_t mnOptionsEnd;
};
// parse over the file's own text, which becomes the buffer of the entries' texts (they never take
// more room than their lines); text is unusable after a failure.
bool parseInPlace(std::string& text, std::vector<Slot>& slots, std::string& error);
// The slot's entry as a record; a record appended as a slot.
zxCfgRecord record(const std::string& text, const Slot& slot);
void append(std::string& text, const zxCfgRecord& record, Slot& slot);
// The early test of a file being read block by block: called with the text read so far, it refuses a
// file whose first line is not the header or that holds a line past kMaxLineBytes as soon as the text
// shows it, so that a file without an end (/dev/zero) is refused after its first block. Remembers how
// far it looked.
struct PrefixCheck {
    bool operator()(const std::string& text, std::string& why);

    std::size_t mnScanned = 0;
    std::size_t mnLineStart = 0;
    std::size_t mnLine = 1;
};
} // namespace zxCfgFormat

// A parameter file being written. It keeps the entries in memory; over a file, close writes the whole
// text into a temporary next to the file and renames it over the file (zxAtomicFile), so that the file
// is replaced only by a complete text. A stream that is broken when it is closed, that is discarded or
// released without close, or whose file cannot be completed leaves the file as it was and no
// temporary: a job whose cfgWrite fails must not cost the file of its last good write.
//
// Over a file the stream holds the set of the write's files (zxFileSet) from overFile to its close:
// the geometry files that the job writes meanwhile (boundaries, profiles, plunge points, sync lines)
// go to temporaries, and close puts them in place together with the parameter file, which goes
// last, or, when any of them or the parameter file could not be written whole, none of them.
//
// Failures: a refused argument (see vqICfgOStream1) fails that write only. The faults below, and an
// entry past the readers' bounds (a line longer than zxCfgFormat::kMaxLineBytes, escaped and without
// its line end, or a text growing past zxCfgFormat::kMaxFileBytes), break the stream: that write and
// every later one answer non-zero, and close fails, so that no file is written that its reader would
// refuse; error() names the entry, its line and the bound. For tests:
//   failAfter(n)   the writes after the first n from now fail and break the stream;
//   failOnKey(k)   every write of the key k fails (and is not written); the stream stays usable;
//   failClose()    close fails as a full disk would fail the file's text.
class zxCfgOStream : public vqICfgOStream1, public vqIUnknownImp {
public:
    static zxRef<zxCfgOStream> overMemory();
    // Null, with error telling why, when the file cannot be created.
    static zxRef<zxCfgOStream> overFile(const std::string& path, std::string* error = nullptr);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    int writePoint(const char* key, double x, double y, double z, const char* options) override;
    int writeDouble(const char* key, double value, const char* options) override;
    int writeString(const char* key, const char* text, const char* options) override;

    // The stream as the argument a job's cfgWrite takes.
    vqIUnknown* unknown() { return static_cast<vqICfgOStream1*>(this); }

    // The entries written so far, in order.
    const std::vector<zxCfgRecord>& records() const { return mRecords; }
    // The file's text: header, entries and, unless the stream is broken, the trailer.
    std::string text() const;
    bool isBroken() const { return mbBroken; }
    // Replaces the file by the text; answers 0, or non-zero when the stream is broken or the file could
    // not be completed (error() tells why), leaving the old file, or when a file of the set could not
    // be removed once the new one was in place: left() tells which. Over memory, and when already
    // closed, it only answers.
    int close();
    // What a close that failed left: the old files (error() ends with the reason, for the caller to say
    // that they stand), the new ones beside a file that could not be removed, or some of each (error()
    // says which files stand, and what they hold).
    zxFilesLeft left() const { return meLeft; }
    // Closes without writing: the file stays as it was.
    void discard();
    // Why the file could not be completed, with the system's reason; empty otherwise.
    const std::string& error() const { return msError; }

    void failAfter(std::size_t writes);
    void failOnKey(const std::string& key);
    void failClose();
    void clearFaults();

private:
    zxCfgOStream() = default;
    ~zxCfgOStream() override;

    int put(const char* key, std::string value, const char* options);
    // "cannot write FILE: its entry KEY" (over memory "the parameter file's entry KEY"), as error() begins
    // for an entry it refuses.
    std::string entryText(const char* key) const;

    std::vector<zxCfgRecord> mRecords;
    std::size_t mnBytes = 0;
    std::unique_ptr<zxAtomicFile> mpFile;
    std::unique_ptr<zxFileSet> mpSet;
    std::string msError;
    zxFilesLeft meLeft = zxFilesLeft::eOld;
    bool mbClosed = false;
    bool mbBroken = false;
    bool mbFailed = false; // the close failed, its text whole all the same
    bool mbFailClose = false;
    bool mbCountdown = false;
    std::size_t mnWritesLeft = 0;
    std::vector<std::string> mFailKeys;
};

// A parameter file being read: every entry of the file, parsed and checked when the stream is made.
//
// For tests:
//   failAfter(n)   after n more entries have been taken, nextEntry answers eFailed from then on;
//   failOnKey(k)   nextEntry answers eFailed instead of handing out an entry with the key k (which
//                  the stream keeps).
class zxCfgIStream : public vqICfgIStream1, public vqIUnknownImp {
public:
    // Null, with error as "line N: what is wrong", when text is not a parameter file.
    static zxRef<zxCfgIStream> fromText(const std::string& text, std::string* error = nullptr);
    // Null, with error naming the file and what is wrong, when it cannot be read (with the system's
    // reason), is malformed or is past the bounds; a file whose first block shows it is no parameter
    // file is refused without reading the rest.
    static zxRef<zxCfgIStream> fromFile(const std::string& path, std::string* error = nullptr);
    static zxRef<zxCfgIStream> fromRecords(const std::vector<zxCfgRecord>& records);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    int rewind() override;
    int nextEntry(vqCCfgEntry& entry) override;
    int keepEntry() override;

    // The stream as the argument a job's cfgRead takes.
    vqIUnknown* unknown() { return static_cast<vqICfgIStream1*>(this); }

    // The entries the stream still holds (neither consumed nor taken), in file order.
    std::vector<zxCfgRecord> remaining() const;
    // The entry the last successful nextEntry took, with its options text; null when there is none.
    const zxCfgRecord* lastTaken() const;

    void failAfter(std::size_t entries);
    void failOnKey(const std::string& key);
    void clearFaults();

private:
    zxCfgIStream(std::string text, std::vector<zxCfgFormat::Slot> slots);
    ~zxCfgIStream() override = default;
    // Parses text in place and keeps it as the stream's buffer.
    static zxRef<zxCfgIStream> fromStore(std::string& text, std::string* error);

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The entries in the compact form (zxCfgFormat::Slot), which holds a large file in a few times its
    // size, where a record of strings each would take some thirty.
    std::string mText;
    std::vector<zxCfgFormat::Slot> mSlots;
    std::vector<bool> mHeld; // false once an entry is taken, true again when it is kept
    // For an entry gone (taken, not kept): an index after it where the search for the next held entry
    // goes on; every entry in between is gone too.
    std::vector<std::uint32_t> mSkip;
    mutable zxCfgRecord mLastTaken; // lastTaken's record
    std::size_t mnCursor = 0;
    std::size_t mnLast = npos;
    bool mbFailed = false;
    bool mbCountdown = false;
    std::size_t mnEntriesLeft = 0;
    std::vector<std::string> mFailKeys;
};
