// A job's status check: whether its calculated toolpath still fits its parameters.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

struct _pofStatCfg;

class VQ_SDK vqIPofStatusCheck1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIPofStatusCheck1";

    // Writes the gathered status into *status: 0; 2 when the check failed.
    virtual nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) = 0;

protected:
    ~vqIPofStatusCheck1() = default;
};
