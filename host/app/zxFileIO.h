// Whole files for the in-memory host: written so that a failure never costs the file already there,
// and read with a bound on their size, so that input without an end cannot take all memory.
#pragma once

#include "vqFileLayer.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A file replaced as a whole. open creates a temporary file next to the target (same directory, so
// the rename stays on one file system), write appends to it, and commit flushes it to the disk and
// renames it over the target in one step. Until commit succeeds the target keeps its old bytes; a
// write or commit that fails, abandon, and the object going without a commit remove the temporary
// again, so nothing is left behind either way.
//
// A target that exists and is not a regular file (a directory, a device such as /dev/null, a pipe) is
// refused by open: renaming over it would replace the device, not write into it. So is a read-only
// file ("Permission denied", as cp refuses it), which the rename would replace all the same. A
// symbolic link is followed (vqFollowedPath), so the file it names is replaced and the link stays; a
// link whose file is missing gets that file. The new file takes the old one's permission bits.
//
// commit is seal (the bytes flushed to the disk, the temporary closed) and then place (the rename),
// holding the lock of the file's folder (zxFolderLock), whose taking clears what killed writers left
// there; a set of files put in place together (zxFileSet) seals them all before it places the first,
// under the lock of its own.
//
// The temporary is named "TARGET.PID-N.tmp", by the writer's process id and a count of its
// temporaries, so that writers never meet on one; a writer that is killed leaves it, and the next
// holder of the folder's lock removes it (zxFolderLock).
//
// Every failure answers false with error set to the path and the system's reason ("cannot write
// /tmp/x/job.zxdb: No space left on device"), and names the temporary where it could not be removed
// again ("; the temporary X could not be removed (REASON)").
class zxAtomicFile {
public:
    explicit zxAtomicFile(std::string path);
    ~zxAtomicFile();
    zxAtomicFile(const zxAtomicFile&) = delete;
    zxAtomicFile& operator=(const zxAtomicFile&) = delete;

    bool open(std::string& error);
    bool write(const std::string& bytes, std::string& error);
    bool commit(std::string& error);
    bool seal(std::string& error);
    // The rename; a failure keeps the temporary, for abandon.
    bool place(std::string& error);
    // Removes the temporary; answers, where it could not, "the temporary X could not be removed
    // (REASON)", empty otherwise.
    std::string abandon();
    // Lets the temporary go without removing it, and answers its path (empty where none was open).
    std::string keep();

    const std::string& path() const { return msPath; }
    // The file that is replaced: the path, or the file a link at the path names.
    const std::string& target() const { return msTarget; }
    // The temporary's path while one is open; empty otherwise.
    const std::string& temporaryPath() const { return msTemp; }
    // "PID-N" of the temporary's name, once one was opened.
    const std::string& tag() const { return msTag; }

private:
    bool fail(const std::string& what, int code, std::string& error);

    std::string msPath;   // as given, for messages
    std::string msTarget; // the file that is replaced (a link's target)
    std::string msTemp;
    std::string msTag;
    int mnFd = -1;
    int mnMode = -1; // the old file's permission bits, -1 for a new file
    bool mbSealed = false;
};

// What a failed write of files left (zxFileSet::commit, zxCfgOStream::close): the old files as they
// were; the new files in place, beside a file the write had to remove and could not; or, where a step
// that puts an old file back failed as well, some of each. The error names every file that stands
// where it should not and what it holds.
enum class zxFilesLeft { eOld, eNew, eMixed };

// The files of one write of a parameter file over a file, put in place together: while the set is
// installed (the parameter-file stream over a file installs one from its start to its close), the
// stand-in's geometry and sync-line writers write each file into a temporary beside its target, and
// a removal waits as well. commit then, only when every file was written whole, seals the parameter
// file's temporary and, holding the lock file of the parameter file's folder (kLockName) so that two
// writers into one folder put their sets in place one after the other (a set of a writer whose
// thread holds the folder already, as a chain's write does, shares that lock):
//   - keeps each old file that a geometry file replaces under a second name beside it, a hard link
//     "NAME.PID-N.bak" (N the number of the parameter file's temporary), so that the file never goes
//     missing; where no link can be made, the old file is renamed to that name;
//   - renames the geometry files over their targets, and the parameter file last: that rename puts
//     the new set in place. A failure before it puts every old file back (and removes the new ones that
//     had no old file), so that the folder holds the old set;
//   - after it, carries out the removals (files the new parameter file does not name) and removes the
//     kept old files. A failure there leaves the new set whole and the file that could not be removed
//     beside it, named.
// A set that is abandoned, or in which a file could not be written whole, leaves every old file as it
// was and no temporary. A writer killed while it puts its set in place leaves its kept old files and
// temporaries; the next holder of the folder's lock puts the kept files back where the killed write
// never reached its parameter file, and removes them otherwise, so that the folder holds one set whole
// again (a geometry file the killed write added, at a name where no file was, stays, named by no
// parameter file until a write names it).
class zxFileSet : public vqIFileStaging {
public:
    static constexpr const char* kLockName = ".zxhost.lock";

    zxFileSet();
    ~zxFileSet() override;
    zxFileSet(const zxFileSet&) = delete;
    zxFileSet& operator=(const zxFileSet&) = delete;

    std::unique_ptr<vqIFileOutput> create(const std::string& path) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) const override;
    void failed(const std::string& path) override;
    // The set cannot be put in place, for the reason why (the first one given stands).
    void refuse(const std::string& why);

    // Puts the set in place with last (opened and written, not yet committed) after every other file.
    // False, with error telling why, where the set could not be put in place whole or a file could not
    // be removed after it; left() then tells what stands. Where it is the old files (eOld), error
    // ends with the reason, for the caller to say that they stand; otherwise error says it.
    bool commit(zxAtomicFile& last, std::string& error);
    void abandon();
    zxFilesLeft left() const { return meLeft; }

private:
    struct Entry {
        std::string msPath;
        std::shared_ptr<zxAtomicFile> mpFile; // null: the file is removed
    };
    Entry* find(const std::string& path);
    const Entry* find(const std::string& path) const;
    bool putInPlace(zxAtomicFile& last, std::string& error);
    // The temporaries go (false, for a failure's return); those that cannot be removed are named after
    // error.
    bool dropTemporaries(zxAtomicFile& last, std::string& error);
    // After last is in place: the removals and the kept old files go.
    bool clearAfter(zxAtomicFile& last, std::string& error);

    std::vector<Entry> mEntries;
    std::vector<std::string> mBackups; // the kept old files, once the set is in place
    std::string msFailure;             // why the set cannot be put in place; empty while it can
    zxFilesLeft meLeft = zxFilesLeft::eOld;
    bool mbInstalled = false;
};

// The lock of a folder's lock file, held while the object lives (flock on POSIX, an exclusive create
// on Windows); another process's lock of the same folder, or another thread's, waits for it, or with
// wait false fails at once ("another writer holds it"). It is re-entrant on one thread: a lock of a
// folder that a lock of the same thread holds (the same folder by any path to it) shares that lock
// and takes nothing itself, so that a set put in place while its writer holds the folder does not wait
// for its own writer. A lock that takes the folder clears first what writers that no longer run left
// there: their temporaries ("NAME.PID-N.tmp") are removed, and their kept old files ("NAME.PID-N.bak",
// see zxFileSet) put back or removed. A process id names a process of this machine only, so writers of
// other machines must not write into one folder at the same time.
class zxFolderLock {
public:
    explicit zxFolderLock(const std::string& folder, bool wait = true);
    ~zxFolderLock();
    zxFolderLock(const zxFolderLock&) = delete;
    zxFolderLock& operator=(const zxFolderLock&) = delete;

    // False, with error telling why, when the lock file cannot be made or locked.
    bool held(std::string& error) const;

    struct System; // the lock file's handle, shared by the thread's locks of the folder

private:
    std::string msPath;
    std::string msKey;
    std::shared_ptr<System> mpSystem; // null when not held
    int mnError = 0;
    bool mbBusy = false; // not waited for, and another writer held it
};

// Keeps the lock of a folder once it is taken: while the hold lives, a zxFolderLock of the folder that
// this thread takes is kept after the lock object goes, until the hold goes. So the sets of files one
// writer puts in place one after another under a hold (the files of a job's reference chain, each its
// own set with its own lock) are put in place with no other writer's set between them: from the first
// set's lock to the hold's end, other writers into the folder wait. The hold takes nothing itself, so
// that a failure to lock is told where a set takes the lock; holds may nest.
class zxFolderHold {
public:
    explicit zxFolderHold(const std::string& folder);
    ~zxFolderHold();
    zxFolderHold(const zxFolderHold&) = delete;
    zxFolderHold& operator=(const zxFolderHold&) = delete;

private:
    std::string msKey;
};

// Writes bytes as the whole new content of path through a zxAtomicFile.
bool zxWriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Reads the whole file into content, in blocks. Only a regular file is read: a directory, a device or
// a pipe is refused ("not a regular file") without waiting for a writer at its other end. The file may hold
// at most maxBytes; a longer one is refused once maxBytes + 1 bytes have come, without reading the rest.
// check, when given, sees the content after every block and may refuse it early (answering false with why),
// so that a reader that knows its format stops at the first wrong line instead of at the size bound. False
// with error set to the path and the reason (the system's, "longer than N bytes", or check's why).
bool zxReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& content,
                       std::string& error,
                       const std::function<bool(const std::string& content, std::string& why)>& check = {});

// A file read a block at a time, for readers that refuse their input at its first wrong item instead
// of holding it whole first. Every failure answers with error set to the path and the system's reason.
class zxFileReader {
public:
    explicit zxFileReader(std::string path);
    ~zxFileReader();
    zxFileReader(const zxFileReader&) = delete;
    zxFileReader& operator=(const zxFileReader&) = delete;

    bool open(std::string& error);
    // Appends up to n bytes to out: the number appended, 0 at the end of the file, -1 on a failure.
    long read(std::string& out, std::size_t n, std::string& error);

    const std::string& path() const { return msPath; }

private:
    std::string msPath;
    std::FILE* mpFile = nullptr;
};
