// The in-memory host's job list.
#include "zxJobList.h"

#include "vqIZxCycleJobDef1.h"

#include <cstring>

zxRef<zxJobList> zxJobList::create() {
    return zxRef<zxJobList>(new zxJobList);
}

zxJobList::~zxJobList() {
    clear();
}

void* zxJobList::queryInterface(const char* name) {
    if (!name || (std::strcmp(name, "vqIZxJoblist1") != 0 && std::strcmp(name, "vqIUnknown") != 0))
        return nullptr;
    _addRef();
    return static_cast<vqIZxJoblist1*>(this);
}

nQarn::ifErrorStatus zxJobList::place(vqIUnknown* job) {
    auto* def = job ? static_cast<vqIZxCycleJobDef1*>(job->queryInterface("vqIZxCycleJobDef1")) : nullptr;
    if (!def) return nQarn::ifError;
    mJobs.push_back(def);
    return def->firstTimeInit(this);
}

void zxJobList::clear() {
    std::vector<vqIZxCycleJobDef1*> jobs;
    jobs.swap(mJobs);
    for (vqIZxCycleJobDef1* def : jobs)
        def->relRef();
}
