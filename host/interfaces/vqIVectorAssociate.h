// The host's direction object: an object that supplies a vector, such as the boundary projection of a job.
#pragma once

#include "vqIUnknown.h"

// The operations sit in the host's slot order: accessState is the first after those of vqIUnknown and
// getVector the seventh. The five between them are the host's and are never called by a cycle; they
// are kept so that both slots stay where the host has them.
class VQ_SDK vqIVectorAssociate : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIVectorAssociate";

    // 1 when the object cannot be reached (its source is gone); other values are the host's.
    virtual int accessState() = 0;
    virtual void reserved2() {}
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}
    // The direction, written into x, y and z.
    virtual void getVector(double& x, double& y, double& z) = 0;

protected:
    ~vqIVectorAssociate() = default;
};
