// The host application, as a job reaches it.
#pragma once

#include "nQarn.h"
#include "vqIApplication1.h"

class vqIObjectFactory1;

// A job's application is handed on to the message lookup as its vqIApplication1 face, an upcast.
class VQ_SDK vqIZentroxApp1 : public vqIApplication1 {
public:
    static constexpr const char* kName = "vqIZentroxApp1";

    // The application's object factory into *factory with one reference for the caller: 0. An
    // application without one: *factory null and 2.
    virtual nQarn::ifErrorStatus getObjectFactory(vqIObjectFactory1** factory) = 0;

protected:
    ~vqIZentroxApp1() = default;
};
