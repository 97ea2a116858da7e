// The host's job exporter, handed to a job's parameter-file write in mode 5 (job export).
#pragma once

#include "vqIUnknown.h"

class vqIZxCycleJobDef1;

class VQ_SDK vqIZxJobExport : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxJobExport";

    // Bit 0x8 asks the job to write its geometry into the exported file (plunge point, profiles).
    enum : unsigned { eExportGeometry = 0x8 };

    // What the export is to write.
    virtual unsigned exportFlags() = 0;
    // The text by which the importer finds the job again (its resolveReference), into buffer of size
    // characters: at most size - 1 characters and always the terminator. False, buffer untouched, for a
    // null job or buffer, a size below 1, or a job the exporter does not export.
    virtual bool referenceText(vqIZxCycleJobDef1* job, char* buffer, int size) = 0;

protected:
    ~vqIZxJobExport() = default;
};
