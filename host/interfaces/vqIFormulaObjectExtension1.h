// The host's formula extension of a job: the formulas its parameters may carry, which may also read
// the parameters of a reference object.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class VQ_SDK vqIFormulaObjectExtension1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIFormulaObjectExtension1";

    // The object whose parameters the formulas may read besides the job's own (its "vqIUnknown"), or
    // null for none: 0 on success, 2 on failure.
    virtual nQarn::ifErrorStatus setReferenceObject(vqIUnknown* reference) = 0;

protected:
    ~vqIFormulaObjectExtension1() = default;
};
