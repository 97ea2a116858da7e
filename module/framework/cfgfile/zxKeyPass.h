// Key passes over a parameter-file stream: each rewinds the stream, takes the entries of its keys
// and gives every other entry back.
#pragma once

#include "vqCCfgEntry.h"
#include "vqICfgIStream1.h"

#include <initializer_list>

// One key of a key pass: the variable its entry's value is converted into (the caller presets its
// fallback, which stands for an absent key and for a text that does not convert), whether the key was
// seen, or only consumed.
struct zxPassKey {
    enum eKind { eInt, eLong, eDouble, ePoint, eDrop };
    zxPassKey(const char* key, int& value, bool* seen = nullptr) : zxPassKey(key, eInt, &value, seen) {}
    zxPassKey(const char* key, long& value, bool* seen = nullptr) : zxPassKey(key, eLong, &value, seen) {}
    zxPassKey(const char* key, double& value, bool* seen = nullptr) : zxPassKey(key, eDouble, &value, seen) {}
    // Three numbers (a point), all or none.
    zxPassKey(const char* key, double (&point)[3], bool* seen = nullptr)
        : zxPassKey(key, ePoint, point, seen) {}
    static zxPassKey drop(const char* key) { return zxPassKey(key, eDrop, nullptr, nullptr); }
    // The same key, also telling whether any of its entries converted: for a value whose fallback the
    // reader must not take for the user's (a point that would be valid at the origin).
    zxPassKey converted(bool* any) const {
        zxPassKey key = *this;
        key.mpbConverted = any;
        return key;
    }

    const char* mpszKey;
    eKind meKind;
    void* mpValue;
    bool* mpbSeen;
    bool* mpbConverted = nullptr;

private:
    zxPassKey(const char* key, eKind kind, void* value, bool* seen)
        : mpszKey(key), meKind(kind), mpValue(value), mpbSeen(seen) {}
};

// A key pass: rewind, take every entry; an entry of one of the keys is converted and consumed (for
// duplicates the last one wins), every other entry is given back with keepEntry. The conversion's
// answer is not tested: a text that does not convert leaves the variable as it was, its fallback or
// the value of an earlier entry of the key (the host keeps its own note of such an entry). A stream
// that fails to rewind, to give an entry or to take one back throws false.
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
