// The root of every host interface: reference counting and queries by interface name.
#pragma once

#include "vqPlatform.h"

// Every interface begins with these three slots. queryInterface takes the interface's class name
// ("vqICfgIO1") and answers the matching face with one reference already added, or null.
class VQ_SDK vqIUnknown {
public:
    virtual bool addRef() = 0;
    virtual bool relRef() = 0;
    virtual void* queryInterface(const char* name) = 0;

protected:
    ~vqIUnknown() = default;
};
