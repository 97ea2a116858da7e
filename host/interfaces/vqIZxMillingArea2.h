// The host's milling-area object of a job ("MillAreaRef"): its mode, allowance and surface groups are
// properties of its set ("MAMode", "MinMaAllowance", "GroupSurfs0" to "GroupSurfs4"), read through
// vqIGenericObject or the set; the cycles only ask whether the object is a milling area.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZxMillingArea2 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxMillingArea2";

protected:
    ~vqIZxMillingArea2() = default;
};
