// A file of the host's file system by its path: a directory and a name joined, or a whole path; its
// parts, whether it exists, and its removal.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

// The stand-in joins a directory and a name with the platform's separator ("\\" on Windows, "/"
// elsewhere) unless the directory already ends in "/" or "\\"; both separators count when a path is
// taken apart. A null directory or name counts as empty.
class VQ_SDK vqCFile {
public:
    vqCFile(const char* directory, const char* name);
    explicit vqCFile(const char* path);
    ~vqCFile();

    // The whole path.
    const vqCString& fullPath() const { return msPath; }
    // The directory part without its last separator; empty for a bare name.
    vqCString path() const;
    // The name without its directory and without its extension.
    vqCString nameWithoutExtension() const;
    // The extension without its dot; empty when the name has none.
    vqCString extension() const;

    // Both through the file layer (vqFileLayer.h): in the host's write of a parameter file, a removal
    // takes effect when that write's files are put in place, and not at all when it fails.
    bool exists() const;
    // Removes the file; true when it was there and is gone. A missing file answers false, and so does
    // a directory, a device or a pipe of the name, which stays; a symbolic link stays a link.
    bool remove() const;

private:
    vqCString msPath;
};
