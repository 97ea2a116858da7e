// One entry of a parameter file: a key and the text of its value, with typed readers.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

#include <cstddef>

// The typed readers convert the value text with the core library's convert (text to number): a
// reader answers true when it set its variables and false, leaving every variable as it was, when
// the text does not read as the type. An integer reader takes a decimal text as well and rounds it
// (a count written as a double reads back). The three-number reader takes exactly three numbers
// separated by blanks or single commas ("1 2 3", "1, 2, 3"), all or none.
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
    }
    // The same over texts whose lengths the caller knows.
    void set(const char* key, std::size_t keyLength, const char* value, std::size_t valueLength) {
        mKey.assign(key, keyLength);
        mValue.assign(value, valueLength);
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
    vqCString mKey;
    vqCString mValue;
};
