// The host application, as a job reaches it.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZentroxApp1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZentroxApp1";

protected:
    ~vqIZentroxApp1() = default;
};
