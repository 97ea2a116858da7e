// The host application as its message catalogue is reached: the face msgGet takes.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIApplication1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIApplication1";

protected:
    ~vqIApplication1() = default;
};
