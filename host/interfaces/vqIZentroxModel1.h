// The host's model: what a factory is given to build a job for. It is asked for its document faces.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZentroxModel1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZentroxModel1";

protected:
    ~vqIZentroxModel1() = default;
};
