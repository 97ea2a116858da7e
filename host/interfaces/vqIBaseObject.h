// The host's base interface of a document object: whether it has been erased from the document.
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIBaseObject : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIBaseObject";

    // True once the object is erased: it stays alive for those who hold it, but is not to be used.
    virtual bool isErased() = 0;

protected:
    ~vqIBaseObject() = default;
};
