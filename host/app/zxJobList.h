// The in-memory host's job list: the jobs of one document, in the order they were placed.
#pragma once

#include "nQarn.h"
#include "vqIUnknownImp.h"
#include "vqIZxJoblist1.h"
#include "zxRef.h"

#include <vector>

class vqIZxCycleJobDef1;

// Holds one reference on each job's vqIZxCycleJobDef1 face and gives them back when it is cleared
// or destroyed. The jobs keep their document without a reference, so a document that holds its job
// list holds no cycle: releasing the document releases its jobs.
class zxJobList : public vqIZxJoblist1, public vqIUnknownImp {
public:
    static zxRef<zxJobList> create();

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    // Places the job at the end of the list and runs its first-time set-up with this list, as the
    // host does with a job it has just made: the set-up's answer (0 on success, 2 on failure). A
    // job that does not answer "vqIZxCycleJobDef1" is refused with 2 and not placed.
    nQarn::ifErrorStatus place(vqIUnknown* job);

    std::size_t count() const { return mJobs.size(); }
    // The job at the index, not counted; null outside the list.
    vqIZxCycleJobDef1* job(std::size_t index) const { return index < mJobs.size() ? mJobs[index] : nullptr; }
    void clear();

private:
    zxJobList() = default;
    ~zxJobList() override;

    std::vector<vqIZxCycleJobDef1*> mJobs;
};
