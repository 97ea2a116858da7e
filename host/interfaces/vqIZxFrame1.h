// The host's frame (coordinate system) object of a job.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZxFrame1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxFrame1";

protected:
    ~vqIZxFrame1() = default;
};
