// An object that depends on its document's paths and is told when they change.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZxPathDepObj : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxPathDepObj";

    // Swallows its own failures.
    virtual void pathsChanged() = 0;

protected:
    ~vqIZxPathDepObj() = default;
};
