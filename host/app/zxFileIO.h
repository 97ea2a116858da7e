// Whole files for the in-memory host: written so that a failure never costs the file already there,
// and read with a bound on their size, so that input without an end cannot take all memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// A file replaced as a whole. open creates a temporary file next to the target (same directory, so
// the rename stays on one file system), write appends to it, and commit flushes it to the disk and
// renames it over the target in one step. Until commit succeeds the target keeps its old bytes; a
// write or commit that fails, abandon, and the object going without a commit remove the temporary
// again, so nothing is left behind either way.
//
// A target that exists and is not a regular file (a directory, a device such as /dev/null, a pipe) is
// refused by open: renaming over it would replace the device, not write into it. A symbolic link is
// followed, so the file it names is replaced and the link stays. The new file takes the old one's
// permission bits.
//
// Every failure answers false with error set to the path and the system's reason ("cannot write
// /tmp/x/job.zxdb: No space left on device").
class zxAtomicFile {
public:
    explicit zxAtomicFile(std::string path);
    ~zxAtomicFile();
    zxAtomicFile(const zxAtomicFile&) = delete;
    zxAtomicFile& operator=(const zxAtomicFile&) = delete;

    bool open(std::string& error);
    bool write(const std::string& bytes, std::string& error);
    bool commit(std::string& error);
    void abandon();

    const std::string& path() const { return msPath; }
    // The temporary's path while one is open; empty otherwise.
    const std::string& temporaryPath() const { return msTemp; }

private:
    bool fail(const std::string& what, int code, std::string& error);

    std::string msPath;   // as given, for messages
    std::string msTarget; // the file that is replaced (a link's target)
    std::string msTemp;
    int mnFd = -1;
    int mnMode = -1; // the old file's permission bits, -1 for a new file
};

// Writes bytes as the whole new content of path through a zxAtomicFile.
bool zxWriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Reads the whole file into content, in blocks. The file may hold at most maxBytes; a longer one is
// refused once maxBytes + 1 bytes have come, without reading the rest. check, when given, sees the
// content after every block and may refuse it early (answering false with why), so that a reader that
// knows its format stops at the first wrong line instead of at the size bound. False with error set to
// the path and the reason (the system's, "longer than N bytes", or check's why).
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
