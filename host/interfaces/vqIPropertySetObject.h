// The host's interface of an object that keeps its parameters in a property set.
#pragma once

#include "vqIUnknown.h"

class vqCPrPropertySet;

class VQ_SDK vqIPropertySetObject : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIPropertySetObject";

    // The object's set, not counted and not handed over; null while it has none.
    virtual vqCPrPropertySet* getPropertySet() = 0;

protected:
    ~vqIPropertySetObject() = default;
};
