// The geometry-file step of a cycle's parameter file: a file of the job's own beside the file (the
// boundary, profile, plunge-point or synchronization file) and the key that names it.
#pragma once

#include "vqCFile.h"
#include "vqCString.h"
#include "zxCfgWriter.h"

#include <functional>

class zxCycleJobDef;

// One kind of geometry file of a cycle: the key that names it in the parameter file, the
// extension of its name (".bnd", ".prf", ".pr2", ".pnt", ".snc") and whether mode 4 tags its key.
struct zxGeometryFile {
    const char* pszKey;
    const char* pszExtension;
    bool bTagged = true;
};

// The file's name for the job: "*JOBID" read as a long (1 when it cannot be read) as decimal text,
// then the extension. With "*JOBID" 17 and ".bnd": "17.bnd".
vqCString zxGeometryFileName(zxCycleJobDef& job, const char* extension);

// The mode whose key carries the tag "fc"; the other modes write it untagged.
inline constexpr int kzxGeometryTagMode = 4;
inline constexpr char kzxGeometryTag[] = "fc";

// The step in a write of mode 3 or 4: the directory is the write's argument (the assertion "tmpPath",
// naming source and line, when it gives none); a file of the job's name there is removed first;
// write(file) writes the new one (the cycle's own part, through the host's file writers); then the
// key is written with the file's full path, tagged in mode 4 (unless the file's key is never tagged).
// A refused key write throws false.
// write throws false when the host's writer refuses the file (it cannot be opened, or a part of it
// cannot be written): what it left of the file is removed and the key is not written, so the write
// request fails rather than have the calculation read a missing or partial file.
void zxWriteGeometryFile(zxCfgWriter& w, zxCycleJobDef& job, const zxGeometryFile& file, const char* source,
                         int line, const std::function<void(const vqCFile&)>& write);
