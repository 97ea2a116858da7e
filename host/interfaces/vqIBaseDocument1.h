// The host's base document behind an application document: its views' temporary graphics.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqIBaseTmpGraphics;

class VQ_SDK vqIBaseDocument1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIBaseDocument1";

    // A new, empty temporary graphics object into *graphics with one reference for the caller: 0.
    // A document without views: *graphics null and 2.
    virtual nQarn::ifErrorStatus getTmpGraphics(vqIBaseTmpGraphics** graphics) = 0;

protected:
    ~vqIBaseDocument1() = default;
};
