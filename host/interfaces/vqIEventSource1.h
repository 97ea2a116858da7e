// The host's interface of an object that tells reactors about its changes.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class VQ_SDK vqIEventSource1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIEventSource1";

    // 0 when the reactor was added (or removed), 2 otherwise.
    virtual nQarn::ifErrorStatus addReactor(vqIUnknown* reactor) = 0;
    virtual nQarn::ifErrorStatus removeReactor(vqIUnknown* reactor) = 0;

protected:
    ~vqIEventSource1() = default;
};
