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
    // Exports the object and writes the name it is known by, with its terminator, into the buffer of
    // `size` characters. False, the buffer unchanged, when it cannot: the object is refused, there is
    // no buffer or a size below 1, or the object's name is one by which the importer would not find
    // this object again, since it does not fit the buffer with its terminator (more than size - 1
    // bytes) or it is another object's name. A name is never cut.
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
    // characters with its terminator: a text longer than size - 1 bytes is cut to fit at a character
    // boundary (never inside a UTF-8 sequence). False, buffer untouched, for a null job or buffer, a
    // size below 1, or a job the exporter does not export.
    virtual bool referenceText(vqIZxCycleJobDef1* job, char* buffer, int size) = 0;

protected:
    ~vqIZxJobExport() = default;
};
