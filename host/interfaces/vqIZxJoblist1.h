// The host's job list, which holds a document's jobs.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZxJoblist1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxJoblist1";

protected:
    ~vqIZxJoblist1() = default;
};
