// The in-memory host's job list: the jobs of one document, in the order they were placed.
#pragma once

#include "nQarn.h"
#include "vqCPrPropertySet.h"
#include "vqIUnknownImp.h"
#include "vqIZxJoblist1.h"
#include "vqIZxJoblist2.h"
#include "vqPrPropSetReactor.h"
#include "zxRef.h"

#include <vector>

class vqIZxCycleJobDef1;

// Holds one reference on each job's vqIZxCycleJobDef1 face and gives them back when it is cleared
// or destroyed. The jobs keep their document without a reference, so a document that holds its job
// list holds no cycle: releasing the document releases its jobs.
//
// The list has a property set of its own, "Joblist", whose children are the placed jobs' sets (under
// their own names); the list's reactor controls it, so a job climbing from its set through parent()
// finds the list by asking the set's controller for "vqIZxJoblist1" or "vqIZxJoblist2".
//
// Removing a job takes its set out of the list's set, which first asks every set that refers to it
// (kind 5 on "<reference>/.", a dependent job's "Refjob/."): a refusal vetoes the removal and both jobs
// stay. A dependent job that accepts may take its own set out of the list's set while it is asked; the
// set carries that out once the job asked about is out, and the list then drops that job too, so a
// chain of dependent jobs leaves one after another. A job whose set leaves the list's set, by the list
// or by anyone, is no longer listed; the list gives its reference back only once the outermost
// remove() has ended (a set taken out some other way, at the next remove() or clear()), so that no job
// is destroyed while one of its own handlers runs (a job's set lives as long as its job). clear()
// gives the jobs back the last placed first.
class zxJobList : public vqIZxJoblist1, public vqIZxJoblist2, public vqIUnknownImp {
public:
    static zxRef<zxJobList> create();

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    // "vqIZxJoblist1" (also for "vqIUnknown") and "vqIZxJoblist2".
    void* queryInterface(const char* name) override;
    // Counts the calls; 0.
    nQarn::ifErrorStatus update() override;

    // Places the job at the end of the list, its set as a child of the list's set, and runs its
    // first-time set-up with this list, as the host does with a job it has just made: the set-up's
    // answer (0 on success, 2 on failure). A job that does not answer "vqIZxCycleJobDef1", has no set or
    // whose set already has a parent is refused with 2 and not placed.
    nQarn::ifErrorStatus place(vqIUnknown* job);
    // Takes the job out as the host does when the user erases it (see the class comment): true when it
    // went, false when a dependent job vetoed or the job is not listed.
    bool remove(vqIZxCycleJobDef1* job);

    std::size_t count() const { return mJobs.size(); }
    // The job at the index, not counted; null outside the list.
    vqIZxCycleJobDef1* job(std::size_t index) const { return index < mJobs.size() ? mJobs[index] : nullptr; }
    // The first job whose "*JOBID" is id, not counted; null for none.
    vqIZxCycleJobDef1* findById(long id) const;
    // The index of the job, or count() when it is not listed.
    std::size_t indexOf(const vqIZxCycleJobDef1* job) const;
    vqCPrPropertySet& set() { return mSet; }
    unsigned updates() const { return mnUpdates; }
    void clear();

private:
    // The controller of the list's set.
    class Reactor : public vqPrPropSetReactor {
    public:
        explicit Reactor(zxJobList& list) : mList(list) {}
        bool queryInterface(const char* name, void** out) override;
        void propertyRemoved(const char* name, vqCPrPropertySet* set) override;

    private:
        zxJobList& mList;
    };

    zxJobList();
    ~zxJobList() override;

    void dropJobOf(const char* setName);
    void releaseDropped();

    std::vector<vqIZxCycleJobDef1*> mJobs;
    std::vector<vqIZxCycleJobDef1*> mDropped;
    unsigned mnRemoving = 0;
    unsigned mnUpdates = 0;
    Reactor mReactor{*this};
    vqCPrPropertySet mSet{"Joblist"};
};
