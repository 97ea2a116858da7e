// The in-memory host's job list.
#include "zxJobList.h"

#include "vqCPrPropValueAs.h"
#include "vqIZxCycleJobDef1.h"

#include <algorithm>
#include <cstring>

// Keeps each placed job twice: as a counted pointer in a vector, in placing order, and through its
// property set as a child of the list's own set. place() fills both. Removal starts at the set,
// whose controller, the reactor, calls dropJobOf() so that the vector follows. A dropped job's
// reference waits in mDropped until releaseDropped() gives it back.
zxRef<zxJobList> zxJobList::create() {
    return zxRef<zxJobList>(new zxJobList);
}

zxJobList::zxJobList() {
    mSet.setController(&mReactor);
}

zxJobList::~zxJobList() {
    clear();
    mSet.setController(nullptr);
}

void* zxJobList::queryInterface(const char* name) {
    if (!name) return nullptr;
    if (std::strcmp(name, "vqIZxJoblist1") == 0 || std::strcmp(name, "vqIUnknown") == 0) {
        _addRef();
        return static_cast<vqIZxJoblist1*>(this);
    }
    if (std::strcmp(name, "vqIZxJoblist2") == 0) {
        _addRef();
        return static_cast<vqIZxJoblist2*>(this);
    }
    return nullptr;
}

nQarn::ifErrorStatus zxJobList::update() {
    ++mnUpdates;
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxJobList::place(vqIUnknown* job) {
    auto* def = job ? static_cast<vqIZxCycleJobDef1*>(job->queryInterface("vqIZxCycleJobDef1")) : nullptr;
    if (!def) return nQarn::ifError;
    vqCPrPropertySet* set = def->getPropertySet();
    // The parent is checked first, so a set that already belongs somewhere is not hung into this
    // one. On refusal the reference from queryInterface goes back; on success the list keeps it.
    if (!set || set->parent() || !mSet.setChild(set->getName(), set)) {
        def->relRef();
        return nQarn::ifError;
    }
    mJobs.push_back(def);
    // The job is listed before its set-up runs, and it stays listed when the set-up answers with
    // an error.
    return def->firstTimeInit(this);
}

bool zxJobList::remove(vqIZxCycleJobDef1* job) {
    // The pointer is only compared until it is known to be listed, so null or an unlisted job is
    // never dereferenced.
    if (indexOf(job) == mJobs.size()) return false;
    vqCPrPropertySet* set = job->getPropertySet();
    if (!set) return false;
    // A count and not a flag, since a handler may call remove() again: the inner call brings it
    // from 2 to 1 and releases nothing, the outer one reaches 0 and releases all.
    ++mnRemoving;
    const bool removed = mSet.remove(set->getName());
    --mnRemoving;
    if (mnRemoving == 0) releaseDropped();
    return removed;
}

vqIZxCycleJobDef1* zxJobList::findById(long id) const {
    for (vqIZxCycleJobDef1* def : mJobs) {
        long jobId = 0;
        const vqCPrPropertySet* set = def->getPropertySet();
        if (set && set->getPropValueAs("*JOBID", jobId) && jobId == id) return def;
    }
    return nullptr;
}

std::size_t zxJobList::indexOf(const vqIZxCycleJobDef1* job) const {
    return static_cast<std::size_t>(std::find(mJobs.begin(), mJobs.end(), job) - mJobs.begin());
}

void zxJobList::dropJobOf(const char* setName) {
    for (auto it = mJobs.begin(); it != mJobs.end(); ++it) {
        const vqCPrPropertySet* set = (*it)->getPropertySet();
        if (!set || std::strcmp(set->getName(), setName) != 0) continue;
        // The list's reference moves along with the pointer, so nothing is counted here.
        mDropped.push_back(*it);
        mJobs.erase(it);
        break;
    }
}

void zxJobList::releaseDropped() {
    std::vector<vqIZxCycleJobDef1*> dropped;
    // Swapped out first, because releasing a job can drop others and so change mDropped during the
    // walk.
    dropped.swap(mDropped);
    for (vqIZxCycleJobDef1* def : dropped)
        def->relRef();
}

void zxJobList::clear() {
    std::vector<vqIZxCycleJobDef1*> jobs;
    // mJobs is empty before the first release, so a removal reported meanwhile finds no entry in
    // dropJobOf() and no reference is given back twice.
    jobs.swap(mJobs);
    // The last placed first: each job's set then leaves the end of the list's set, which moves
    // nothing, and a dependent job goes before the reference job it follows.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it)
        (*it)->relRef();
    releaseDropped();
}

bool zxJobList::Reactor::queryInterface(const char* name, void** out) {
    if (!out) return false;
    *out = mList.queryInterface(name);
    return *out != nullptr;
}

void zxJobList::Reactor::propertyRemoved(const char* name, vqCPrPropertySet* set) {
    if (set == &mList.mSet && name) mList.dropJobOf(name);
}
