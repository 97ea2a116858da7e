// The host's enumeration of objects (children or references of a generic object).
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIObjectEnum : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIObjectEnum";

protected:
    ~vqIObjectEnum() = default;
};
