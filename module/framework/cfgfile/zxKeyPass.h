// Key passes over a parameter-file stream: each rewinds the stream, takes the entries of its keys
// and gives every other entry back.
#pragma once

#include "vqCCfgEntry.h"
#include "vqICfgIStream1.h"

#include <initializer_list>

// One key of a key pass: the variable its entry's value is converted into (the caller presets the
// value of an absent key), whether the key was seen, or only consumed.
struct zxPassKey {
    enum eKind { eInt, eLong, eDouble, ePoint, eDrop };
    zxPassKey(const char* key, int& value, bool* seen = nullptr) : zxPassKey(key, eInt, &value, seen) {}
    zxPassKey(const char* key, long& value, bool* seen = nullptr) : zxPassKey(key, eLong, &value, seen) {}
    zxPassKey(const char* key, double& value, bool* seen = nullptr) : zxPassKey(key, eDouble, &value, seen) {}
    // Three numbers (a point), all or none.
    zxPassKey(const char* key, double (&point)[3], bool* seen = nullptr)
        : zxPassKey(key, ePoint, point, seen) {}
    static zxPassKey drop(const char* key) { return zxPassKey(key, eDrop, nullptr, nullptr); }

    const char* mpszKey;
    eKind meKind;
    void* mpValue;
    bool* mpbSeen;

private:
    zxPassKey(const char* key, eKind kind, void* value, bool* seen)
        : mpszKey(key), meKind(kind), mpValue(value), mpbSeen(seen) {}
};

// A key pass: rewind, take every entry; an entry of one of the keys is converted and consumed (for
// duplicates the last one wins), every other entry is given back with keepEntry. An entry of the keys
// whose text does not convert is bad input, as a mapped entry that does not convert is: it throws
// false, so the read fails instead of taking a made-up value or none. A stream that fails to rewind,
// to give an entry or to take one back throws false.
void zxKeyPass(vqICfgIStream1& stream, std::initializer_list<zxPassKey> keys);
// A key pass that consumes every key of a list ended by null.
void zxDropKeys(vqICfgIStream1& stream, const char* const* keys);

// The additional feed-rate keys that a restore from version 1 or 2 drops unless they were in use,
// alike in every cycle that has the approach and retract feed rates.
inline constexpr const char* kzxAddFeedKeys[] = {"*MACRO_SFEED", "*MACRO_EFEED", nullptr};
// The keys of the cycles that write "*HORIZUSTEL": worked out afresh at every write and read back
// into none.
inline constexpr const char* kzxHorizontalStepRecomputed[] = {"*HORIZUSTEL", nullptr};

// A key pass with a test of its own: take(entry) answers true to consume the entry. A stream that
// fails to rewind, to give an entry or to take one back throws false.
template <class Take> void zxKeyPassWith(vqICfgIStream1& stream, Take take) {
    if (stream.rewind() != 0) throw false;
    vqCCfgEntry entry;
    for (;;) {
        const int next = stream.nextEntry(entry);
        if (next == vqICfgIStream1::eEnd) return;
        if (next != vqICfgIStream1::eEntry) throw false;
        if (!take(entry) && stream.keepEntry() != 0) throw false;
    }
}
