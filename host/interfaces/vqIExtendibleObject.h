// The host's interface of an object that carries named extension objects.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

// The object holds one reference on each extension. The status answers are 0 on success and 2 on
// failure (a null or unknown extension, a name already used, an index out of range); out pointers
// receive one counted reference, or null.
class VQ_SDK vqIExtendibleObject : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIExtendibleObject";

    virtual nQarn::ifErrorStatus addExtension(const char* name, vqIUnknown* extension) = 0;
    virtual nQarn::ifErrorStatus removeExtension(vqIUnknown* extension) = 0;
    virtual nQarn::ifErrorStatus removeExtension(const char* name) = 0;
    virtual unsigned numExtensions() = 0;
    virtual nQarn::ifErrorStatus getExtension(const char* name, vqIUnknown** extension) = 0;
    virtual nQarn::ifErrorStatus getExtension(unsigned index, vqIUnknown** extension) = 0;

protected:
    ~vqIExtendibleObject() = default;
};
