// The key pass: one pass over the stream, converting the entries of its keys.
#include "zxKeyPass.h"

namespace {

// Answers whether the entry converted. A dropped key answers true without touching mpValue, which
// is null for it.
bool takeInto(const zxPassKey& key, const vqCCfgEntry& entry) {
    switch (key.meKind) {
    case zxPassKey::eInt:
        return entry.getValue(*static_cast<int*>(key.mpValue));
    case zxPassKey::eLong:
        return entry.getValue(*static_cast<long*>(key.mpValue));
    case zxPassKey::eDouble:
        return entry.getValue(*static_cast<double*>(key.mpValue));
    case zxPassKey::ePoint: {
        double* point = static_cast<double*>(key.mpValue);
        return entry.getValue(point[0], point[1], point[2]);
    }
    case zxPassKey::eDrop:
        break;
    }
    return true;
}

} // namespace

void zxKeyPass(vqICfgIStream1& stream, std::initializer_list<zxPassKey> keys) {
    zxKeyPassWith(stream, [&keys](const vqCCfgEntry& entry) {
        for (const zxPassKey& key : keys) {
            if (!entry.hasKey(key.mpszKey)) continue;
            // This flag is only ever set, never cleared: the caller presets it to false, and a
            // later duplicate that fails to convert leaves it true.
            if (takeInto(key, entry) && key.mpbConverted) *key.mpbConverted = true;
            // Seen is set even when the text did not convert, and the entry is consumed all the
            // same. The first listed key that matches takes the entry, so listing a key twice
            // fills only the first variable.
            if (key.mpbSeen) *key.mpbSeen = true;
            return true;
        }
        return false;
    });
}

void zxDropKeys(vqICfgIStream1& stream, const char* const* keys) {
    // A missing or empty list returns before the pass starts, so the stream is not even rewound.
    if (!keys || !*keys) return;
    zxKeyPassWith(stream, [keys](const vqCCfgEntry& entry) {
        for (const char* const* key = keys; *key; ++key)
            if (entry.hasKey(*key)) return true;
        return false;
    });
}
