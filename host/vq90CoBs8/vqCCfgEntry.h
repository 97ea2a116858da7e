// One entry of a parameter file: a key and the text of its value, with typed readers.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

#include <cstddef>

// The typed readers convert the value text with the core library's convert (text to number): a
// reader answers true when it set its variables and false, leaving every variable as it was, when
// the text does not read as the type. An integer reader takes a decimal text as well and rounds it
// (a count written as a double reads back). The three-number reader takes exactly three numbers
// separated by blanks or single commas ("1 2 3", "1, 2, 3"), all or none. While the host keeps a log
// of the reads (vqCCfgEntryLog, the host's own), every read is noted there, a failed one with the
// entry's line and what its variables still hold.
class vqCCfgEntryLog;

class VQ_SDK vqCCfgEntry {
public:
    vqCCfgEntry() = default;
    // Null key or value count as empty.
    vqCCfgEntry(const char* key, const char* value) : mKey(key), mValue(value) {}

    const char* key() const { return mKey.c_str(); }
    const char* value() const { return mValue.c_str(); }
    void set(const char* key, const char* value) {
        mKey.assign(key);
        mValue.assign(value);
        mnLine = 0;
    }
    // The same over texts whose lengths the caller knows.
    void set(const char* key, std::size_t keyLength, const char* value, std::size_t valueLength) {
        mKey.assign(key, keyLength);
        mValue.assign(value, valueLength);
        mnLine = 0;
    }

    // Keys compare exactly, with regard to case; a null key is no key.
    bool hasKey(const char* key) const;

    bool getValue(int& out) const;
    bool getValue(long& out) const;
    bool getValue(double& out) const;
    bool getValue(double& x, double& y, double& z) const;
    // Copies the value text; always true.
    bool getValue(vqCString& out) const;

private:
    friend class vqCCfgEntryLog;

    vqCString mKey;
    vqCString mValue;
    std::size_t mnLine = 0; // where a stream took the entry from, for the host's log; 0: nowhere
};
