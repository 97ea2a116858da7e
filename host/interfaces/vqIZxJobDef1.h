// The host's interface of a job definition: its type and the objects it works with.
#pragma once

#include "vqIZxFrame1.h"
#include "vqIZxJoblist1.h"
#include "vqIZxObject1.h"
#include "vqIZxTool1.h"
#include "vqIfPtr.h"

class VQ_SDK vqIZxJobDef1 : public vqIZxObject1 {
public:
    static constexpr const char* kName = "vqIZxJobDef1";

    // The cycle's type id ("Cast"); never null.
    virtual const char* jobTypeId() = 0;
    // The job's tool, frame and job list, each holding one reference; null when the job has none.
    virtual vqIfPtr<vqIZxTool1> tool() = 0;
    virtual vqIfPtr<vqIZxFrame1> frame() = 0;
    virtual vqIfPtr<vqIZxJoblist1> joblist() = 0;
    // Takes the job out of its job list.
    virtual void erase() = 0;

protected:
    ~vqIZxJobDef1() = default;
};
