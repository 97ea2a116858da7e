// The geometry-file step: the file's name and place, the old file removed, the key that names it.
#include "zxGeometryFile.h"

#include "vqCGenValue.h"
#include "zxAssert.h"
#include "zxCycleJobDef.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <string>

vqCString zxGeometryFileName(zxCycleJobDef& job, const char* extension) {
    long id = 1;
    // Set again on failure, so the name does not depend on what a failed read leaves in id.
    if (!propGet(job.cfg.mpProp, kpJOBID, id)) id = 1;
    vqCString text;
    convert(text, id);
    return std::string(text.c_str()) + (extension ? extension : "");
}

void zxWriteGeometryFile(zxCfgWriter& w, zxCycleJobDef& job, const zxGeometryFile& file, const char* source,
                         int line, const std::function<void(const vqCFile&)>& write) {
    // The write's argument is untyped here, so whoever starts the write must pass the directory as
    // a char text.
    const char* directory = reinterpret_cast<const char*>(w.arg());
    zxAssert(directory != nullptr, "tmpPath", source, line);
    const vqCFile target(directory, zxGeometryFileName(job, file.pszExtension));
    if (target.exists()) target.remove();
    try {
        write(target);
    } catch (...) {
        // The partial file goes first, then the same exception continues to the caller, which
        // skips the key write below.
        if (target.exists()) target.remove();
        throw;
    }
    // Both conditions are needed for the tag; otherwise the key is written with null options.
    const char* options = w.mode() == kzxGeometryTagMode && file.bTagged ? kzxGeometryTag : nullptr;
    zxCfgWriter::check(w.out().writeString(file.pszKey, target.fullPath(), options));
}
