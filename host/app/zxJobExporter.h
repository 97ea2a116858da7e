// The in-memory host's job exporter, as a mode-5 parameter-file write is given it.
#pragma once

#include "vqIUnknownImp.h"
#include "vqIZxJobExport.h"
#include "zxRef.h"

#include <string>

// Answers "vqIZxJobExport" and "vqIUnknown" with its one face; its export flags are the ones it was
// made with. The reference text of a job is its "*JOBID" in decimal, "|" and its "Name", cut to the
// buffer (zxJobImporter resolves the number before the "|"); a job without a set or "*JOBID" is not
// exported. A write gets it as the further argument, the pointer carried in a vqLongArg (arg()).
class zxJobExporter : public vqIZxJobExport, public vqIUnknownImp {
public:
    static zxRef<zxJobExporter> create(unsigned flags = 0);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    unsigned exportFlags() override { return mnFlags; }
    bool referenceText(vqIZxCycleJobDef1* job, char* buffer, int size) override;

    // From now on referenceText answers false for every job (an exporter that exports no reference).
    void refuseReferences(bool refuse) { mbRefuse = refuse; }
    unsigned referenceCalls() const { return mnCalls; }
    // The size the last referenceText was given.
    int lastSize() const { return mnLastSize; }

    // The exporter as the further argument of cfgWrite.
    vqLongArg arg() {
        return reinterpret_cast<vqLongArg>(static_cast<vqIUnknown*>(static_cast<vqIZxJobExport*>(this)));
    }

private:
    explicit zxJobExporter(unsigned flags) : mnFlags(flags) {}
    ~zxJobExporter() override = default;

    unsigned mnFlags;
    bool mbRefuse = false;
    unsigned mnCalls = 0;
    int mnLastSize = 0;
};
