// The host's parameter-file output stream: the entries a job writes for the toolpath calculation.
#pragma once

#include "vqIUnknown.h"

// Each write appends one entry: a key and its value, and an options text that tags the entry for the
// calculation (null or empty for an untagged entry; only some entries of mode 4 carry one, such as
// "fc" on a file key). Every write answers 0 when the entry was written and non-zero when it was not;
// a job treats non-zero as a failed write. A key must be a non-empty text without blanks or control
// characters, a text value must not be null, and numbers must be finite: any other argument is
// refused with a non-zero answer and nothing is written.
class VQ_SDK vqICfgOStream1 : public vqIUnknown {
public:
    // The name queryInterface answers this interface to.
    static constexpr const char* kName = "vqICfgOStream1";

    // A point: its three coordinates, read back as three numbers.
    virtual int writePoint(const char* key, double x, double y, double z, const char* options) = 0;
    // A number, written so that it reads back as the same double (and an integral value as an integer).
    virtual int writeDouble(const char* key, double value, const char* options) = 0;
    // A text, read back character for character.
    virtual int writeString(const char* key, const char* text, const char* options) = 0;

protected:
    ~vqICfgOStream1() = default;
};
