// An object stored in and restored from the host's document.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqIDbIStream1;
class vqIDbOStream1;

class VQ_SDK vqIPersistent1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIPersistent1";

    // The class tag the document stores the object under; never null.
    virtual const char* persistentClassName() = 0;
    // 0 on success, 2 on failure.
    virtual nQarn::ifErrorStatus save(vqIDbOStream1* stream) = 0;
    virtual nQarn::ifErrorStatus restore(vqIDbIStream1* stream) = 0;

protected:
    ~vqIPersistent1() = default;
};
