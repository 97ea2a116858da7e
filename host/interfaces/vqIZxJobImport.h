// The host's job importer, handed to a job's parameter-file read in mode 5 (job import), and its
// geometry importer, which gives back the geometry objects an exported file names.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class VQ_SDK vqIZxGeometryImport : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxGeometryImport";

    // The object known by the export name into *object with one reference for the caller: 0. A name
    // it does not know (or null): *object null and 2.
    virtual nQarn::ifErrorStatus importObject(const char* name, vqIUnknown** object) = 0;

protected:
    ~vqIZxGeometryImport() = default;
};

class VQ_SDK vqIZxJobImport : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxJobImport";

    // Bit 0x8 asks the job to take over the geometry of the imported file (plunge point, profiles).
    enum : unsigned { eImportGeometry = 0x8 };

    // What the import is to take over.
    virtual unsigned importFlags() = 0;
    // The geometry importer into *importer with one reference for the caller: 0. None: null and 2.
    virtual nQarn::ifErrorStatus geometryImport(vqIZxGeometryImport** importer) = 0;
    // The object a reference text of the job exporter names (vqIZxJobExport::referenceText), with one
    // reference for the caller; null for a null or unknown text.
    virtual vqIUnknown* resolveReference(const char* text) = 0;

protected:
    ~vqIZxJobImport() = default;
};
