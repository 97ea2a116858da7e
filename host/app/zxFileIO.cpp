// Whole-file writes by temporary and rename, and bounded whole-file reads.
#include "zxFileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
int openExclusive(const std::string& path, int mode) {
    (void)mode;
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long writeSome(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(size > 0x40000000u ? 0x40000000u : size));
}
int syncFile(int fd) {
    return _commit(fd);
}
int closeFile(int fd) {
    return _close(fd);
}
int processId() {
    return _getpid();
}
bool replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}
#else
int openExclusive(const std::string& path, int mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // The new file keeps the old one's permission bits; a failure here leaves the default ones.
    if (fd >= 0 && mode >= 0) (void)::fchmod(fd, static_cast<mode_t>(mode));
    return fd;
}
long writeSome(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}
int syncFile(int fd) {
    return ::fsync(fd);
}
int closeFile(int fd) {
    return ::close(fd);
}
int processId() {
    return static_cast<int>(::getpid());
}
bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

std::string reason(int code) {
    return std::strerror(code);
}

} // namespace

zxAtomicFile::zxAtomicFile(std::string path) : msPath(std::move(path)) {}

zxAtomicFile::~zxAtomicFile() {
    abandon();
}

bool zxAtomicFile::fail(const std::string& what, int code, std::string& error) {
    error = what + " " + msPath + ": " + reason(code);
    abandon();
    return false;
}

bool zxAtomicFile::open(std::string& error) {
    abandon();
    msTarget = msPath;
    mnMode = -1;
    struct stat info;
#if !defined(_WIN32)
    // A link is followed, so that the file it names is replaced and the link stays a link.
    char resolved[PATH_MAX];
    if (::lstat(msPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(msPath.c_str(), resolved))
        msTarget = resolved;
#endif
    if (::stat(msTarget.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            error = "cannot write " + msPath +
                    (S_ISDIR(info.st_mode) ? ": is a directory" : ": not a regular file");
            return false;
        }
        mnMode = static_cast<int>(info.st_mode & 07777);
    } else if (errno != ENOENT) {
        return fail("cannot write", errno, error);
    }
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp =
            msTarget + "." + std::to_string(processId()) + "-" + std::to_string(++counter) + ".tmp";
        mnFd = openExclusive(temp, mnMode);
        if (mnFd >= 0) {
            msTemp = temp;
            return true;
        }
        if (errno != EEXIST) break;
    }
    return fail("cannot write", errno, error);
}

bool zxAtomicFile::write(const std::string& bytes, std::string& error) {
    if (mnFd < 0) {
        error = "cannot write " + msPath + ": not open";
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = writeSome(mnFd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write", n < 0 ? errno : EIO, error);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool zxAtomicFile::commit(std::string& error) {
    if (mnFd < 0) {
        error = "cannot write " + msPath + ": not open";
        return false;
    }
    // The data reaches the disk before the rename makes it the file; a crash in between leaves the old
    // file and a temporary, never a file that is half old and half new.
    if (syncFile(mnFd) != 0) return fail("cannot write", errno, error);
    const int fd = mnFd;
    mnFd = -1;
    if (closeFile(fd) != 0) return fail("cannot write", errno, error);
    if (!replaceFile(msTemp, msTarget)) return fail("cannot replace", errno, error);
    msTemp.clear();
    return true;
}

void zxAtomicFile::abandon() {
    const int saved = errno;
    if (mnFd >= 0) closeFile(mnFd);
    mnFd = -1;
    if (!msTemp.empty()) std::remove(msTemp.c_str());
    msTemp.clear();
    errno = saved;
}

bool zxWriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    zxAtomicFile file(path);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}

bool zxReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& content,
                       std::string& error,
                       const std::function<bool(const std::string& content, std::string& why)>& check) {
    content.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path + ": " + reason(errno);
        return false;
    }
    char block[65536];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(block, 1, sizeof block, file);
        if (n == 0) {
            if (std::ferror(file)) {
                error = "cannot read " + path + ": " + reason(errno);
                ok = false;
            }
            break;
        }
        if (content.size() + n > maxBytes) {
            error = path + ": longer than " + std::to_string(maxBytes) + " bytes";
            ok = false;
            break;
        }
        content.append(block, n);
        std::string why;
        if (check && !check(content, why)) {
            error = path + ": " + why;
            ok = false;
            break;
        }
    }
    std::fclose(file);
    if (!ok) content.clear();
    return ok;
}

zxFileReader::zxFileReader(std::string path) : msPath(std::move(path)) {}

zxFileReader::~zxFileReader() {
    if (mpFile) std::fclose(mpFile);
}

bool zxFileReader::open(std::string& error) {
    if (!mpFile) mpFile = std::fopen(msPath.c_str(), "rb");
    if (!mpFile) error = "cannot read " + msPath + ": " + reason(errno);
    return mpFile != nullptr;
}

long zxFileReader::read(std::string& out, std::size_t n, std::string& error) {
    if (!mpFile) {
        error = "cannot read " + msPath + ": not open";
        return -1;
    }
    const std::size_t at = out.size();
    out.resize(at + n);
    const std::size_t got = std::fread(&out[at], 1, n, mpFile);
    out.resize(at + got);
    if (got == 0 && std::ferror(mpFile)) {
        error = "cannot read " + msPath + ": " + reason(errno);
        return -1;
    }
    return static_cast<long>(got);
}
