// Where the stand-in's file classes (vqCFile's existence and removal, the geometry and sync-line
// writers) act: on the file system at once, or, while the host writes a parameter file over a file,
// through the staging of that write, which puts every file in place together with the parameter
// file or none of them.
#pragma once

#include "vqPlatform.h"

#include <memory>
#include <string>
#include <vector>

// The new content of one file: write appends, close completes it. An output that goes without a
// successful close leaves no part of its content in place of the old file.
class VQ_SDK vqIFileOutput {
public:
    virtual ~vqIFileOutput();
    virtual bool write(const std::string& bytes) = 0;
    virtual bool close() = 0;
};

// A write of a set of files that is put in place as a whole later (the host's parameter-file stream
// over a file holds one). While one is installed, creating, removing and testing a file go to it:
//   create   a new content for the path, put in place later; null when the target is refused
//   remove   the file is removed when the set is put in place; false when there is no regular file
//   exists   the set's view: a file created is there, a file removed is not
//   failed   a writer could not complete the file at path: the set is not put in place
class VQ_SDK vqIFileStaging {
public:
    virtual ~vqIFileStaging();
    virtual std::unique_ptr<vqIFileOutput> create(const std::string& path) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual void failed(const std::string& path) = 0;
};

// Installs a staging (the last one installed is in force) and takes it out again; the host's
// parameter-file stream does both for its write.
VQ_SDK void vqInstallFileStaging(vqIFileStaging* staging);
VQ_SDK void vqRemoveFileStaging(vqIFileStaging* staging);

// The file a path names: the end of a chain of symbolic links (a link whose file is missing names that
// file, which a write then creates), the path itself otherwise. Links are a POSIX matter: on Windows
// every path names itself.
VQ_SDK std::string vqFollowedPath(const std::string& path);

// The file layer's operations, through the staging in force or on the file system. Without a staging,
// a target that exists and is not a regular file (a directory, a device, a pipe) is neither created
// nor removed, and a symbolic link is followed (vqFollowedPath): the file it names is written or removed, and
// the link stays.
VQ_SDK std::unique_ptr<vqIFileOutput> vqCreateFile(const std::string& path);
VQ_SDK bool vqRemoveFile(const std::string& path);
VQ_SDK bool vqFileExists(const std::string& path);
VQ_SDK void vqFileFailed(const std::string& path);

// The geometry files the stand-in's text writers could not create or write since the last clear,
// oldest first, each as its path and the reason: the system's ("./1.bnd: Is a directory"), or the
// item the writer refused ("./1.bnd: point 2 of the contour Arc is not finite: nan nan 0"), as a host
// tells its user; the command-line host names them when a write is refused.
VQ_SDK const std::vector<std::string>& vqGeometryFileFailures();
VQ_SDK void vqGeometryFileFailuresClear();
// Puts back a list taken from vqGeometryFileFailures, in place of what is there: for a look of the host's
// own at a write (the status check's preview) that must leave the list as the user's last write left it.
VQ_SDK void vqGeometryFileFailuresRestore(std::vector<std::string> failures);

// The host's geometry operations work for the geometry file being written while one is open (opened
// and not yet closed or let go, the one opened last when there are several): one that cannot give what
// it is asked for, so that the file cannot hold the geometry its caller builds (a trim that leaves
// nothing of a contour, an offset that cannot be computed), fails that file with why, as a writer's
// refused item does ("./1.bnd: the offset 1 of the contour Big cannot be computed: ..."). The caller
// then learns it from the writer's next step, and the user from the failures above. False, nothing
// noted, when no geometry file is being written (a check or a drawing that trims or offsets).
VQ_SDK bool vqFailGeometryFileBeingWritten(const std::string& reason);

// The part the stand-in's text writers (vqCBndFileWrite, vqCSyncFileWrite) share: open creates the
// file through the file layer and writes the head "<format> 1 <kind>"; the writer's items are kept
// until close writes them, so that a writer that goes without close leaves the head only (and, in a
// staged write, no file at all). A failure of the file at any step is told to the file layer. A
// writer refuses an item that holds a number that is not finite (a nan or an infinity, which no
// calculation reads as a coordinate): the file fails as a file that cannot be written does.
class VQ_SDK vqCTextFileWriter {
public:
    vqCTextFileWriter(const char* path, int kind, const char* format);
    virtual ~vqCTextFileWriter();
    vqCTextFileWriter(const vqCTextFileWriter&) = delete;
    vqCTextFileWriter& operator=(const vqCTextFileWriter&) = delete;

    bool isOpen() const { return mpOut != nullptr; }
    const std::string& path() const { return msPath; }
    int kind() const { return mnKind; }

protected:
    // False for a mode other than 1, a writer already open, or a file that cannot be created; refused
    // is the writer's injected fault.
    bool openFile(int mode, bool refused);
    // Appends to the items that close writes; false when not open or failed.
    bool append(const std::string& text);
    bool closeFile();
    // Fails the file for an item it cannot hold, noted with the reason (a file's first failure only);
    // always false.
    bool refuse(const std::string& reason);

private:
    friend bool vqFailGeometryFileBeingWritten(const std::string& reason);

    bool failFile(int error);
    // While the file is open, it is the file the geometry operations work for.
    void setBeingWritten(bool open);

    std::string msPath;
    int mnKind;
    const char* mpszFormat;
    std::unique_ptr<vqIFileOutput> mpOut;
    std::string msPending;
    bool mbFailed = false;
};
