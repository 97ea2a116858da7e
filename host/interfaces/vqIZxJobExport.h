// The host's job exporter, handed to a job's parameter-file write in mode 5 (job export), and its
// geometry exporter, which names the geometry objects the exported file refers to.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqIZxCycleJobDef1;

class VQ_SDK vqIZxGeometryExport : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxGeometryExport";

    // Whether the object is one the exporter can take.
    virtual bool canExport(vqIUnknown* object) = 0;
    // Exports the object and writes the name it is known by into the buffer of `size` characters:
    // a shorter name with its terminator, a longer one cut to size characters without one (the
    // caller ends the text). False, the buffer unchanged, when it cannot (the object is refused, no
    // buffer or a size below 1).
    virtual bool exportObject(vqIUnknown* object, char* buffer, int size) = 0;

protected:
    ~vqIZxGeometryExport() = default;
};

class VQ_SDK vqIZxJobExport : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxJobExport";

    // Bit 0x8 asks the job to write its geometry into the exported file (plunge point, profiles)
    // through the geometry exporter.
    enum : unsigned { eExportGeometry = 0x8 };

    // What the export is to write.
    virtual unsigned exportFlags() = 0;
    // The geometry exporter into *exporter with one reference for the caller: 0. None: null and 2.
    virtual nQarn::ifErrorStatus geometryExport(vqIZxGeometryExport** exporter) = 0;
    // The text by which the importer finds the job again (its resolveReference), into buffer of size
    // characters: a shorter text with its terminator, a longer one cut to size characters without one
    // (the caller ends the text). False, buffer untouched, for a null job or buffer, a size below 1, or
    // a job the exporter does not export.
    virtual bool referenceText(vqIZxCycleJobDef1* job, char* buffer, int size) = 0;

protected:
    ~vqIZxJobExport() = default;
};
