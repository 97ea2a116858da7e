// The host's tool object of a job.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZxTool1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxTool1";

protected:
    ~vqIZxTool1() = default;
};
