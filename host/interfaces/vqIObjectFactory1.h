// The application's object factory: makes a host object of a class named by its persistent class
// name, as a stored document names it.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqIAppDocument1;

class VQ_SDK vqIObjectFactory1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIObjectFactory1";

    // A new object of the class for the document (context, which may be null) into *object with one
    // reference for the caller: 0. A class the factory cannot make: *object null and 2.
    virtual nQarn::ifErrorStatus createObject(vqIAppDocument1* context, const char* className,
                                              vqIUnknown** object) = 0;

protected:
    ~vqIObjectFactory1() = default;
};
