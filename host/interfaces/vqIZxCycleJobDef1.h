// The host's interface of a cycle's job definition.
#pragma once

#include "vqIZxJobDef1.h"

class VQ_SDK vqIZxCycleJobDef1 : public vqIZxJobDef1 {
public:
    static constexpr const char* kName = "vqIZxCycleJobDef1";

    // The set-up of a job newly placed in a job list: 0 on success, 2 on failure.
    virtual nQarn::ifErrorStatus firstTimeInit(vqIZxJoblist1* joblist) = 0;
    // Brings the job's parameters and controls in line with each other; what it throws reaches the
    // caller.
    virtual void consistencyCheck() = 0;

protected:
    ~vqIZxCycleJobDef1() = default;
};
