// The host application, as a job reaches it.
#pragma once

#include "vqIApplication1.h"

// A job's application is handed on to the message lookup as its vqIApplication1 face, an upcast.
class VQ_SDK vqIZentroxApp1 : public vqIApplication1 {
public:
    static constexpr const char* kName = "vqIZentroxApp1";

protected:
    ~vqIZentroxApp1() = default;
};
