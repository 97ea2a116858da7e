// The host's job list, second face: brings the list's state up to date before a calculation.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class VQ_SDK vqIZxJoblist2 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxJoblist2";

    // Brings the list's jobs and their toolpath output up to date: 0 on success, 2 on failure.
    virtual nQarn::ifErrorStatus update() = 0;

protected:
    ~vqIZxJoblist2() = default;
};
