// The host's document output stream: what a job (and the host's blocks) write to store it.
#pragma once

#include "vqIUnknown.h"

// Items are appended in order; each write answers 0 when the item was written and non-zero when it
// was not (a null text, a count beyond 32 bits, an object the stream cannot refer to, or a failed
// stream). The stored layout is the host's; readers take the items back in the same order through
// vqIDbIStream1.
class VQ_SDK vqIDbOStream1 : public vqIUnknown {
public:
    // The name queryInterface answers this interface to.
    static constexpr const char* kName = "vqIDbOStream1";

    virtual int writeString(const char* text) = 0;
    virtual int writeCount(unsigned long count) = 0;
    // A reference to an object stored elsewhere in the document (by its id), or a null reference.
    // The object is identified by its "vqIUnknown" face, so any interface of it gives the same id.
    virtual int writeObjectRef(vqIUnknown* object) = 0;

protected:
    ~vqIDbOStream1() = default;
};
