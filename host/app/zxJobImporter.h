// The in-memory host's job importer, as a mode-5 parameter-file read is given it.
#pragma once

#include "vqIUnknownImp.h"
#include "vqIZxJobImport.h"
#include "zxJobList.h"
#include "zxRef.h"

#include <string>
#include <vector>

// Answers "vqIZxJobImport" and "vqIUnknown" with its one face; its import flags are the ones it was
// made with. It resolves reference texts (zxJobExporter's form: the job id before a "|") to the job
// of that "*JOBID" in the job list it was given (it holds a reference on the list); without a list,
// or for a text that names no listed job, it resolves nothing. A read gets it as the further
// argument, the pointer carried in a vqLongArg (arg()).
class zxJobImporter : public vqIZxJobImport, public vqIUnknownImp {
public:
    static zxRef<zxJobImporter> create(unsigned flags, zxJobList* jobs = nullptr);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    unsigned importFlags() override { return mnFlags; }
    vqIUnknown* resolveReference(const char* text) override;

    // The texts resolveReference was asked, in order.
    const std::vector<std::string>& resolved() const { return mResolved; }

    // The importer as the further argument of cfgRead.
    vqLongArg arg() {
        return reinterpret_cast<vqLongArg>(static_cast<vqIUnknown*>(static_cast<vqIZxJobImport*>(this)));
    }

private:
    zxJobImporter(unsigned flags, zxJobList* jobs) : mnFlags(flags), mJobs(jobs) {}
    ~zxJobImporter() override = default;

    unsigned mnFlags;
    zxRef<zxJobList> mJobs;
    std::vector<std::string> mResolved;
};
