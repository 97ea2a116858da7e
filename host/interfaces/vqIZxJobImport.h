// The host's job importer, handed to a job's parameter-file read in mode 5 (job import).
#pragma once

#include "vqIUnknown.h"

class VQ_SDK vqIZxJobImport : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxJobImport";

    // Bit 0x8 asks the job to take over the geometry of the imported file (plunge point, profiles).
    enum : unsigned { eImportGeometry = 0x8 };

    // What the import is to take over.
    virtual unsigned importFlags() = 0;
    // The object a reference text of the job exporter names (vqIZxJobExport::referenceText), with one
    // reference for the caller; null for a null or unknown text.
    virtual vqIUnknown* resolveReference(const char* text) = 0;

protected:
    ~vqIZxJobImport() = default;
};
