// The in-memory host's job importer, as a mode-5 parameter-file read is given it.
#pragma once

#include "vqIUnknownImp.h"
#include "vqIZxJobImport.h"
#include "zxRef.h"

// Answers "vqIZxJobImport" and "vqIUnknown" with its one face; its import flags are the ones it was
// made with. A read gets it as the further argument, the pointer carried in a vqLongArg (arg()).
class zxJobImporter : public vqIZxJobImport, public vqIUnknownImp {
public:
    static zxRef<zxJobImporter> create(unsigned flags);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    unsigned importFlags() override { return mnFlags; }

    // The importer as the further argument of cfgRead.
    vqLongArg arg() {
        return reinterpret_cast<vqLongArg>(static_cast<vqIUnknown*>(static_cast<vqIZxJobImport*>(this)));
    }

private:
    explicit zxJobImporter(unsigned flags) : mnFlags(flags) {}
    ~zxJobImporter() override = default;

    unsigned mnFlags;
};
