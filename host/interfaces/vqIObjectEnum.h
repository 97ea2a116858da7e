// The host's enumeration of objects (children or references of a generic object).
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

// Walks a list of objects fixed when the enumeration was made, each once, in the host's order.
class VQ_SDK vqIObjectEnum : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIObjectEnum";

    // The next object, with one reference for the caller: 0, or 2 and null past the last one.
    virtual nQarn::ifErrorStatus next(vqIUnknown** object) = 0;
    // Back to the first object.
    virtual void reset() = 0;

protected:
    ~vqIObjectEnum() = default;
};
