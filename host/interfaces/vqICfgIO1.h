// A job's parameter file: written for the toolpath calculation and for job export, and read back.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class VQ_SDK vqICfgIO1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqICfgIO1";

    // stream is the host's parameter-file stream (asked for vqICfgOStream1 or vqICfgIStream1);
    // mode selects what is written or read; arg carries the mode's further argument (a directory
    // text, or the host's job exporter or importer). 0 on success, 2 on failure.
    virtual nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) = 0;
    virtual nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) = 0;
    // The parameter file's name ("zxCast.cfg"); never null.
    virtual const char* cfgFileName() = 0;

protected:
    ~vqICfgIO1() = default;
};
