// Whole-file writes by temporary and rename, and bounded whole-file reads.
#include "zxFileIO.h"

#include "zxFileCalls.h"
#include "zxJobPrinter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <csignal>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

std::function<int(zxFileCall, const std::string&)>& callHook() {
    static std::function<int(zxFileCall, const std::string&)> hook;
    return hook;
}

// Whether the tests' hook fails the call, with errno set to its error.
bool hookFails(zxFileCall call, const std::string& path) {
    const std::function<int(zxFileCall, const std::string&)>& hook = callHook();
    if (!hook) return false;
    const int code = hook(call, path);
    if (code == 0) return false;
    errno = code;
    return true;
}

// The system calls a write makes, each through the hook. Each answers as the system's call does: -1
// (or false) with errno set on a failure.
#if defined(_WIN32)
int openExclusive(const std::string& path, int mode) {
    (void)mode;
    if (hookFails(zxFileCall::eOpen, path)) return -1;
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long writeSome(int fd, const std::string& path, const char* data, std::size_t size) {
    if (hookFails(zxFileCall::eWrite, path)) return -1;
    return _write(fd, data, static_cast<unsigned>(size > 0x40000000u ? 0x40000000u : size));
}
int syncFile(int fd, const std::string& path) {
    if (hookFails(zxFileCall::eSync, path)) return -1;
    return _commit(fd);
}
int closeFile(int fd, const std::string& path) {
    const bool failed = hookFails(zxFileCall::eClose, path);
    const int saved = errno;
    const int closed = _close(fd);
    if (!failed) return closed;
    errno = saved;
    return -1;
}
int processId() {
    return _getpid();
}
// A process of that id runs on this machine (or cannot be asked about, which counts as running).
bool processRuns(long id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool runs = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}
bool isReadOnly(const struct stat& info, const std::string&) {
    return (info.st_mode & _S_IWRITE) == 0;
}
int openForRead(const std::string& path) {
    return _open(path.c_str(), _O_RDONLY | _O_BINARY);
}
int closeRead(int fd) {
    return _close(fd);
}
int errorOf(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}
bool replaceFile(const std::string& from, const std::string& to) {
    if (hookFails(zxFileCall::eRename, from)) return false;
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errorOf(GetLastError());
    return false;
}
// A second name for the file from: to, a hard link.
bool linkFile(const std::string& from, const std::string& to) {
    if (hookFails(zxFileCall::eLink, from)) return false;
    if (CreateHardLinkA(to.c_str(), from.c_str(), nullptr)) return true;
    errno = errorOf(GetLastError());
    return false;
}
#else
int openExclusive(const std::string& path, int mode) {
    if (hookFails(zxFileCall::eOpen, path)) return -1;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // The new file keeps the old one's permission bits; a failure here leaves the default ones.
    if (fd >= 0 && mode >= 0) (void)::fchmod(fd, static_cast<mode_t>(mode));
    return fd;
}
long writeSome(int fd, const std::string& path, const char* data, std::size_t size) {
    if (hookFails(zxFileCall::eWrite, path)) return -1;
    return static_cast<long>(::write(fd, data, size));
}
int syncFile(int fd, const std::string& path) {
    if (hookFails(zxFileCall::eSync, path)) return -1;
    return ::fsync(fd);
}
int closeFile(int fd, const std::string& path) {
    const bool failed = hookFails(zxFileCall::eClose, path);
    const int saved = errno;
    const int closed = ::close(fd);
    if (!failed) return closed;
    errno = saved;
    return -1;
}
int processId() {
    return static_cast<int>(::getpid());
}
// A process of that id runs on this machine (or one that this user may not signal, which runs too).
bool processRuns(long id) {
    return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH);
}
bool isReadOnly(const struct stat& info, const std::string& path) {
    // The owner's write bit as well, so that a file its owner made read-only is refused for root too.
    return (info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}
// Without waiting: a pipe opened for reading would wait for a writer.
int openForRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int closeRead(int fd) {
    return ::close(fd);
}
bool replaceFile(const std::string& from, const std::string& to) {
    if (hookFails(zxFileCall::eRename, from)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}
// A second name for the file from: to, a hard link.
bool linkFile(const std::string& from, const std::string& to) {
    if (hookFails(zxFileCall::eLink, from)) return false;
    return ::link(from.c_str(), to.c_str()) == 0;
}
#endif

bool removeFile(const std::string& path) {
    if (hookFails(zxFileCall::eRemove, path)) return false;
    return std::remove(path.c_str()) == 0;
}

std::string reason(int code) {
    return std::strerror(code);
}

// The folder of a file's path, whose lock its writer takes.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

const char* zxFileCallName(zxFileCall call) {
    switch (call) {
    case zxFileCall::eOpen:
        return "open";
    case zxFileCall::eWrite:
        return "write";
    case zxFileCall::eSync:
        return "fsync";
    case zxFileCall::eClose:
        return "close";
    case zxFileCall::eRename:
        return "rename";
    case zxFileCall::eLink:
        return "link";
    case zxFileCall::eRemove:
        return "unlink";
    case zxFileCall::eLock:
        return "flock";
    }
    return "?";
}

void zxSetFileCallHook(std::function<int(zxFileCall call, const std::string& path)> hook) {
    callHook() = std::move(hook);
}

zxAtomicFile::zxAtomicFile(std::string path) : msPath(std::move(path)) {}

zxAtomicFile::~zxAtomicFile() {
    abandon();
}

bool zxAtomicFile::fail(const std::string& what, int code, std::string& error) {
    error = what + " " + zxShown(msPath) + ": " + reason(code);
    const std::string left = abandon();
    if (!left.empty()) error += "; " + left;
    return false;
}

bool zxAtomicFile::open(std::string& error) {
    abandon();
    msTarget = msPath;
    mnMode = -1;
    mbSealed = false;
    // A link is followed, so that the file it names is replaced and the link stays a link.
    msTarget = vqFollowedPath(msPath);
    struct stat info;
    if (::stat(msTarget.c_str(), &info) == 0) {
        // errno tells the caller's record why, as a failed open would.
        if (!S_ISREG(info.st_mode)) {
            errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
            error = "cannot write " + zxShown(msPath) +
                    (S_ISDIR(info.st_mode) ? ": is a directory" : ": not a regular file");
            return false;
        }
        if (isReadOnly(info, msTarget)) {
            errno = EACCES;
            error = "cannot write " + zxShown(msPath) + ": Permission denied (the file is read-only)";
            return false;
        }
        mnMode = static_cast<int>(info.st_mode & 07777);
    } else if (errno != ENOENT) {
        return fail("cannot write", errno, error);
    }
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tag = std::to_string(processId()) + "-" + std::to_string(++counter);
        const std::string temp = msTarget + "." + tag + ".tmp";
        mnFd = openExclusive(temp, mnMode);
        if (mnFd >= 0) {
            msTemp = temp;
            msTag = tag;
            return true;
        }
        if (errno != EEXIST) break;
    }
    return fail("cannot write", errno, error);
}

bool zxAtomicFile::write(const std::string& bytes, std::string& error) {
    if (mnFd < 0) {
        error = "cannot write " + zxShown(msPath) + ": not open";
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = writeSome(mnFd, msTemp, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write", n < 0 ? errno : EIO, error);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool zxAtomicFile::commit(std::string& error) {
    if (!seal(error)) return false;
    const zxFolderLock lock(folderOf(msPath));
    if (lock.held(error) && place(error)) return true;
    const std::string left = abandon();
    if (!left.empty()) error += "; " + left;
    return false;
}

bool zxAtomicFile::seal(std::string& error) {
    if (mbSealed) return true;
    if (mnFd < 0) {
        error = "cannot write " + zxShown(msPath) + ": not open";
        return false;
    }
    // The data reaches the disk before the rename makes it the file; a crash in between leaves the old
    // file and a temporary, never a file that is half old and half new.
    if (syncFile(mnFd, msTemp) != 0) return fail("cannot write", errno, error);
    const int fd = mnFd;
    mnFd = -1;
    if (closeFile(fd, msTemp) != 0) return fail("cannot write", errno, error);
    mbSealed = true;
    return true;
}

bool zxAtomicFile::place(std::string& error) {
    if (!mbSealed) {
        error = "cannot write " + zxShown(msPath) + ": not sealed";
        return false;
    }
    // The temporary stays for the caller: a set that puts its old files back removes its temporaries
    // only after them (zxFileSet).
    if (!replaceFile(msTemp, msTarget)) {
        error = "cannot replace " + zxShown(msPath) + ": " + reason(errno);
        return false;
    }
    msTemp.clear();
    mbSealed = false;
    return true;
}

std::string zxAtomicFile::abandon() {
    const int saved = errno;
    if (mnFd >= 0) closeFile(mnFd, msTemp);
    mnFd = -1;
    std::string left;
    if (!msTemp.empty() && !removeFile(msTemp))
        left = "the temporary " + zxShown(msTemp) + " could not be removed (" + reason(errno) + ")";
    msTemp.clear();
    mbSealed = false;
    errno = saved;
    return left;
}

std::string zxAtomicFile::keep() {
    std::string temp;
    temp.swap(msTemp);
    if (mnFd >= 0) closeFile(mnFd, temp);
    mnFd = -1;
    mbSealed = false;
    return temp;
}

bool zxWriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    zxAtomicFile file(path);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}

namespace {

// The file opened for reading when it is a regular file; null with error set otherwise. size is its
// length, for the buffer.
std::FILE* openRegular(const std::string& path, std::size_t& size, std::string& error) {
    const int fd = openForRead(path);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        error = "cannot read " + zxShown(path) + ": " + reason(errno);
        if (fd >= 0) closeRead(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot read " + zxShown(path) +
                (S_ISDIR(info.st_mode) ? ": Is a directory" : ": not a regular file");
        closeRead(fd);
        return nullptr;
    }
    size = static_cast<std::size_t>(info.st_size);
#if defined(_WIN32)
    std::FILE* file = _fdopen(fd, "rb");
#else
    std::FILE* file = ::fdopen(fd, "rb");
#endif
    if (!file) {
        error = "cannot read " + zxShown(path) + ": " + reason(errno);
        closeRead(fd);
    }
    return file;
}

} // namespace

bool zxReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& content,
                       std::string& error,
                       const std::function<bool(const std::string& content, std::string& why)>& check) {
    content.clear();
    std::size_t size = 0;
    std::FILE* file = openRegular(path, size, error);
    if (!file) return false;
    // Room for the whole file at once (a file still growing grows the buffer as usual), so that a
    // large file is not copied on the way in.
    content.reserve(std::min(size, maxBytes) + 1);
    char block[65536];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(block, 1, sizeof block, file);
        if (n == 0) {
            if (std::ferror(file)) {
                error = "cannot read " + zxShown(path) + ": " + reason(errno);
                ok = false;
            }
            break;
        }
        if (content.size() + n > maxBytes) {
            error = zxShown(path) + ": longer than " + std::to_string(maxBytes) + " bytes";
            ok = false;
            break;
        }
        content.append(block, n);
        std::string why;
        if (check && !check(content, why)) {
            error = zxShown(path) + ": " + why;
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

// A pipe or a device is refused as every input is, without waiting for a writer.
bool zxFileReader::open(std::string& error) {
    std::size_t size = 0;
    if (!mpFile) mpFile = openRegular(msPath, size, error);
    return mpFile != nullptr;
}

long zxFileReader::read(std::string& out, std::size_t n, std::string& error) {
    if (!mpFile) {
        error = "cannot read " + zxShown(msPath) + ": not open";
        return -1;
    }
    const std::size_t at = out.size();
    out.resize(at + n);
    const std::size_t got = std::fread(&out[at], 1, n, mpFile);
    out.resize(at + got);
    if (got == 0 && std::ferror(mpFile)) {
        error = "cannot read " + zxShown(msPath) + ": " + reason(errno);
        return -1;
    }
    return static_cast<long>(got);
}

// ---- zxFolderLock ----

struct zxFolderLock::System {
    std::string msPath;
#if defined(_WIN32)
    HANDLE mpHandle = nullptr;
#else
    int mnFd = -1;
#endif
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    ~System() {
#if defined(_WIN32)
        if (mpHandle) CloseHandle(mpHandle);
#else
        // Removed before it is unlocked, so that a writer waiting for this file finds it gone and takes
        // the next one. A lock file that cannot be removed stays, unlocked: the next writer locks it and
        // removes it, so it costs nothing.
        if (mnFd >= 0) {
            removeFile(msPath);
            closeFile(mnFd, msPath);
        }
#endif
    }

    // Takes the lock of the file at msPath, waiting for another holder or, without wait, failing at
    // once with busy set. False with error set to the reason otherwise.
    bool take(bool wait, int& error, bool& busy) {
#if defined(_WIN32)
        // An exclusive create that no other handle can share, deleted when it is closed; a writer that
        // finds it taken tries again, for up to a minute.
        const int attempts = wait ? 12000 : 1;
        DWORD code = 0;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (hookFails(zxFileCall::eOpen, msPath)) {
                error = errno;
                return false;
            }
            HANDLE handle = CreateFileA(msPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
            if (handle != INVALID_HANDLE_VALUE) {
                mpHandle = handle;
                return true;
            }
            code = GetLastError();
            if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED) break;
            if (attempt + 1 < attempts) Sleep(5);
        }
        busy = !wait && (code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED);
        error = EACCES;
        return false;
#else
        // The lock file is removed by the writer that holds it when it is done, so a writer that got the
        // lock of a file already removed tries again on the file now in its place.
        for (;;) {
            mnFd = hookFails(zxFileCall::eOpen, msPath)
                       ? -1
                       : ::open(msPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (mnFd < 0) break;
            const int locked =
                hookFails(zxFileCall::eLock, msPath) ? -1 : ::flock(mnFd, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
            if (locked != 0 && !wait && errno == EWOULDBLOCK) {
                busy = true;
                break;
            }
            if (locked != 0 && errno != EINTR) break;
            struct stat held, named;
            if (locked == 0 && ::fstat(mnFd, &held) == 0 && ::stat(msPath.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return true;
            closeFile(mnFd, msPath);
        }
        error = errno;
        if (mnFd >= 0) closeFile(mnFd, msPath);
        mnFd = -1;
        return false;
#endif
    }
};

namespace {

// A folder as this thread holds it: the lock its locks share while one lives, the lock its holds keep,
// and how many holds there are.
struct HeldFolder {
    std::weak_ptr<zxFolderLock::System> mLive;
    std::shared_ptr<zxFolderLock::System> mpKept;
    int mnHolds = 0;
};

// By thread: a lock is re-entrant for the thread that holds it, and another thread's lock of the
// folder is another holder's, which waits as another process's does.
std::map<std::string, HeldFolder>& heldFolders() {
    static thread_local std::map<std::string, HeldFolder> held;
    return held;
}

void forgetUnheld(const std::string& key) {
    std::map<std::string, HeldFolder>& held = heldFolders();
    const auto at = held.find(key);
    if (at != held.end() && at->second.mnHolds == 0 && at->second.mLive.expired()) held.erase(at);
}

// The folder by its absolute path with links resolved, so that every path to one folder (the chain's
// directory as given, a set's file's folder, "." and "") names the one lock file.
std::string folderKey(const std::string& folder) {
    const std::filesystem::path given(folder.empty() ? std::string(".") : folder);
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(given, ec);
    if (ec) key = std::filesystem::absolute(given, ec);
    if (ec) key = given;
    key = key.lexically_normal();
    if (!key.has_filename() && key.has_relative_path()) key = key.parent_path();
    return key.string();
}

} // namespace

namespace {

// A file that a writer of the host left in a folder by its naming: "NAME.PID-N.tmp", a temporary it
// wrote, or "NAME.PID-N.bak", the old file NAME that a set keeps while it puts its files in place; N
// is the number of the temporary of the set's parameter file. msTag is "PID-N".
struct Leftover {
    std::string msPath;
    std::string msTarget; // the file NAME beside it
    std::string msTag;
    bool mbBackup = false;
};

bool allDigits(const std::string& text) {
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The leftover a directory entry's name makes, with its writer's process id; false for any other name.
bool leftoverOf(const std::filesystem::path& folder, const std::string& name, Leftover& leftover, long& pid) {
    if (name.size() < 4) return false;
    const std::string kind = name.substr(name.size() - 4);
    if (kind != ".tmp" && kind != ".bak") return false;
    const std::string stem = name.substr(0, name.size() - 4);
    const std::size_t dot = stem.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return false;
    const std::string tag = stem.substr(dot + 1);
    const std::size_t dash = tag.find('-');
    if (dash == std::string::npos || !allDigits(tag.substr(0, dash)) || !allDigits(tag.substr(dash + 1)))
        return false;
    pid = std::stol(tag.substr(0, dash));
    leftover.msPath = (folder / name).string();
    leftover.msTarget = (folder / stem.substr(0, dot)).string();
    leftover.msTag = tag;
    leftover.mbBackup = kind == ".bak";
    return true;
}

// Clears what writers that no longer run left in the folder, which its new holder of the lock does
// before it puts anything in place. A writer's backup goes back over its file where the file is
// missing, or where the writer's set was never put in place (the temporary of its parameter file, the
// last one renamed, is still there), so that the files an old parameter file names stand again; any
// other backup, and every temporary, is removed. A process id names a process of this machine only:
// a writer on another machine that writes into the folder at the same time may lose its temporaries
// to this, and fail its write. What cannot be cleared stays for the next writer.
void clearLeftovers(const std::string& folder) {
    std::vector<Leftover> found;
    std::error_code ec;
    const std::filesystem::path at(folder);
    for (std::filesystem::directory_iterator entry(at, ec), end; !ec && entry != end; entry.increment(ec)) {
        std::error_code kindError;
        if (!std::filesystem::is_regular_file(entry->symlink_status(kindError))) continue;
        Leftover leftover;
        long pid = 0;
        if (!leftoverOf(at, entry->path().filename().string(), leftover, pid)) continue;
        if (pid == processId() || processRuns(pid)) continue;
        found.push_back(std::move(leftover));
    }
    const auto unplaced = [&found](const std::string& tag) {
        return std::any_of(found.begin(), found.end(),
                           [&tag](const Leftover& other) { return !other.mbBackup && other.msTag == tag; });
    };
    for (const Leftover& backup : found) {
        if (!backup.mbBackup) continue;
        std::error_code same;
        const bool standing = std::filesystem::exists(backup.msTarget, same);
        if (standing && std::filesystem::equivalent(backup.msPath, backup.msTarget, same))
            removeFile(backup.msPath);
        else if (!standing || unplaced(backup.msTag))
            replaceFile(backup.msPath, backup.msTarget);
        else
            removeFile(backup.msPath);
    }
    for (const Leftover& temporary : found)
        if (!temporary.mbBackup) removeFile(temporary.msPath);
}

} // namespace

zxFolderLock::zxFolderLock(const std::string& folder, bool wait)
    : msPath((folder.empty() ? std::string(".") : folder) + "/" + zxFileSet::kLockName),
      msKey(folderKey(folder)) {
    HeldFolder& held = heldFolders()[msKey];
    mpSystem = held.mLive.lock();
    if (mpSystem) return;
    auto system = std::make_shared<System>();
    system->msPath = msPath;
    if (!system->take(wait, mnError, mbBusy)) {
        forgetUnheld(msKey);
        return;
    }
    mpSystem = std::move(system);
    held.mLive = mpSystem;
    if (held.mnHolds > 0) held.mpKept = mpSystem;
    clearLeftovers(folder.empty() ? std::string(".") : folder);
}

zxFolderLock::~zxFolderLock() {
    mpSystem.reset();
    forgetUnheld(msKey);
}

bool zxFolderLock::held(std::string& error) const {
    if (mpSystem) return true;
    error = "cannot lock " + zxShown(msPath) + ": " + (mbBusy ? "another writer holds it" : reason(mnError));
    return false;
}

zxFolderHold::zxFolderHold(const std::string& folder) : msKey(folderKey(folder)) {
    HeldFolder& held = heldFolders()[msKey];
    ++held.mnHolds;
    if (!held.mpKept) held.mpKept = held.mLive.lock();
}

zxFolderHold::~zxFolderHold() {
    HeldFolder& held = heldFolders()[msKey];
    if (--held.mnHolds == 0) held.mpKept.reset();
    forgetUnheld(msKey);
}

// ---- zxFileSet ----

namespace {

// The output of one file of a set: its temporary, sealed by close. Going without a close that
// succeeded fails the set, as the file is not whole.
class SetOutput : public vqIFileOutput {
public:
    SetOutput(zxFileSet& set, std::shared_ptr<zxAtomicFile> file) : mSet(set), mpFile(std::move(file)) {}
    ~SetOutput() override {
        if (!mbClosed) mSet.failed(mpFile->path());
    }
    bool write(const std::string& bytes) override {
        std::string error;
        return !mbClosed && (mpFile->write(bytes, error) || fail(error));
    }
    bool close() override {
        std::string error;
        if (mbClosed || !mpFile->seal(error)) return fail(error);
        mbClosed = true;
        return true;
    }

private:
    bool fail(const std::string& error) {
        if (error.empty()) mSet.failed(mpFile->path());
        mSet.refuse(error);
        return false;
    }

    zxFileSet& mSet;
    std::shared_ptr<zxAtomicFile> mpFile;
    bool mbClosed = false;
};

} // namespace

zxFileSet::zxFileSet() {
    vqInstallFileStaging(this);
    mbInstalled = true;
}

zxFileSet::~zxFileSet() {
    abandon();
}

zxFileSet::Entry* zxFileSet::find(const std::string& path) {
    for (Entry& entry : mEntries)
        if (entry.msPath == path) return &entry;
    return nullptr;
}

const zxFileSet::Entry* zxFileSet::find(const std::string& path) const {
    return const_cast<zxFileSet*>(this)->find(path);
}

std::unique_ptr<vqIFileOutput> zxFileSet::create(const std::string& path) {
    auto file = std::make_shared<zxAtomicFile>(path);
    std::string error;
    if (!file->open(error)) {
        refuse(error);
        return nullptr;
    }
    Entry* entry = find(path);
    if (!entry) entry = &mEntries.emplace_back(Entry{path, nullptr});
    entry->mpFile = file;
    return std::make_unique<SetOutput>(*this, std::move(file));
}

bool zxFileSet::remove(const std::string& path) {
    if (!exists(path)) return false;
    Entry* entry = find(path);
    if (!entry) {
        struct stat info;
        if (::stat(vqFollowedPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
        entry = &mEntries.emplace_back(Entry{path, nullptr});
    }
    entry->mpFile.reset();
    return true;
}

bool zxFileSet::exists(const std::string& path) const {
    if (const Entry* entry = find(path)) return entry->mpFile != nullptr;
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

void zxFileSet::failed(const std::string& path) {
    refuse("cannot write " + zxShown(path) + ": the file could not be written whole");
}

void zxFileSet::refuse(const std::string& why) {
    if (msFailure.empty() && !why.empty()) msFailure = why;
}

bool zxFileSet::commit(zxAtomicFile& last, std::string& error) {
    vqRemoveFileStaging(this);
    mbInstalled = false;
    meLeft = zxFilesLeft::eOld;
    const bool ok = putInPlace(last, error);
    abandon();
    return ok;
}

namespace {

// A geometry file of a set renamed over its target, and the old file kept beside it until the set is
// in place.
struct Replacement {
    zxAtomicFile* mpFile = nullptr;
    std::string msBackup; // empty: no old file stood at the target
    bool mbAside = false; // the old file was renamed to msBackup, since no link could be made
    bool mbPlaced = false;
};

// Keeps the old file at the replacement's target, where one stands, under the set's name for it.
bool keepOld(Replacement& replacement, const std::string& tag, std::string& error) {
    const std::string& target = replacement.mpFile->target();
    struct stat info;
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        error = "cannot keep the old " + zxShown(replacement.mpFile->path()) + ": " + reason(errno);
        return false;
    }
    const std::string backup = target + "." + tag + ".bak";
    if (linkFile(target, backup)) {
        replacement.msBackup = backup;
        return true;
    }
    // Renamed aside, the old file is missing until the new one is renamed in; a writer killed in
    // between leaves it to the next holder of the folder's lock, who puts it back.
    if (replaceFile(target, backup)) {
        replacement.msBackup = backup;
        replacement.mbAside = true;
        return true;
    }
    error = "cannot keep the old " + zxShown(replacement.mpFile->path()) + " as " + zxShown(backup) + ": " +
            reason(errno);
    return false;
}

// What a rollback could not undo, in the words of a report: where an old file could not be put back
// (restored false), where a new file could not be removed, and the temporaries and copies that stay
// beside the old set.
struct Undone {
    std::vector<std::string> mMixed; // files that stand where the old set's should
    std::vector<std::string> mLeft;  // temporaries and copies the old set does not name
    bool mbRestored = true;
};

// Undoes the replacements, the last first.
void putBack(const std::vector<Replacement>& done, Undone& undone) {
    for (auto at = done.rbegin(); at != done.rend(); ++at) {
        const std::string& target = at->mpFile->target();
        const std::string shown = zxShown(at->mpFile->path());
        if (at->msBackup.empty()) {
            if (at->mbPlaced && !removeFile(target))
                undone.mMixed.push_back("the new " + shown + " could not be removed (" + reason(errno) + ")");
        } else if (at->mbPlaced || at->mbAside) {
            if (replaceFile(at->msBackup, target)) continue;
            const std::string why = reason(errno);
            undone.mbRestored = false;
            undone.mMixed.push_back(
                "the old " + shown + " could not be put back (" + why + "): " +
                (at->mbPlaced ? shown + " holds the new one and " + zxShown(at->msBackup) + " the old one"
                              : zxShown(at->msBackup) + " holds it"));
        } else if (!removeFile(at->msBackup)) {
            // A second name of the old file, which stands.
            undone.mLeft.push_back("the copy " + zxShown(at->msBackup) + " of the old " + shown +
                                   " could not be removed (" + reason(errno) + ")");
        }
    }
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

} // namespace

// The set's temporaries and the parameter file's go; what could not be removed is named after error.
bool zxFileSet::dropTemporaries(zxAtomicFile& last, std::string& error) {
    std::vector<std::string> left;
    for (Entry& entry : mEntries)
        if (entry.mpFile) left.push_back(entry.mpFile->abandon());
    left.push_back(last.abandon());
    left.erase(std::remove(left.begin(), left.end(), std::string()), left.end());
    if (!left.empty()) error += "; " + joined(left, "; ");
    return false;
}

bool zxFileSet::putInPlace(zxAtomicFile& last, std::string& error) {
    if (!msFailure.empty()) {
        error = msFailure;
        return dropTemporaries(last, error);
    }
    if (!last.seal(error)) return dropTemporaries(last, error);
    const std::string folder = folderOf(last.path());
    const zxFolderLock lock(folder);
    if (!lock.held(error)) return dropTemporaries(last, error);
    std::vector<Replacement> done;
    bool placed = true;
    for (Entry& entry : mEntries) {
        if (!entry.mpFile) continue;
        Replacement& replacement = done.emplace_back();
        replacement.mpFile = entry.mpFile.get();
        placed =
            keepOld(replacement, last.tag(), error) && (replacement.mbPlaced = entry.mpFile->place(error));
        if (!placed) break;
    }
    // The parameter file's rename puts the new set in place; before it, every old file is put back.
    if (placed && last.place(error)) {
        for (const Replacement& replacement : done)
            if (!replacement.msBackup.empty()) mBackups.push_back(replacement.msBackup);
        return clearAfter(last, error);
    }
    Undone undone;
    putBack(done, undone);
    if (undone.mMixed.empty()) {
        if (!undone.mLeft.empty()) error += "; " + joined(undone.mLeft, "; ");
        return dropTemporaries(last, error);
    }
    meLeft = zxFilesLeft::eMixed;
    struct stat info;
    const bool old = ::stat(last.target().c_str(), &info) == 0;
    // An old file that could not be put back is put back by the next holder of the folder's lock,
    // which sees by the parameter file's temporary, kept, that this set never was in place.
    const std::string kept = undone.mbRestored ? std::string() : last.keep();
    std::string tail;
    dropTemporaries(last, tail);
    error +=
        "; " +
        (old ? zxShown(last.path()) + " is left as it was" : std::string("no parameter file is written")) +
        ", but " + joined(undone.mMixed, ", and ") +
        (undone.mLeft.empty() ? "" : "; " + joined(undone.mLeft, "; ")) + tail +
        (kept.empty() ? ""
                      : "; " + zxShown(kept) + " is kept, so that the next write into " + zxShown(folder) +
                            " puts the old files back");
    return false;
}

bool zxFileSet::clearAfter(zxAtomicFile& last, std::string& error) {
    std::vector<std::string> failures, strays;
    for (const Entry& entry : mEntries) {
        if (entry.mpFile) continue;
        const std::string target = vqFollowedPath(entry.msPath);
        struct stat info;
        if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || removeFile(target)) continue;
        failures.push_back("cannot remove " + zxShown(entry.msPath) + ": " + reason(errno));
        strays.push_back(zxShown(entry.msPath) + ", which it does not name,");
    }
    const std::string folder = folderOf(last.path());
    for (const std::string& backup : mBackups) {
        if (removeFile(backup) || errno == ENOENT) continue;
        failures.push_back("cannot remove " + zxShown(backup) + ": " + reason(errno));
        strays.push_back(zxShown(backup) + ", a copy of an old file that the next write into " +
                         zxShown(folder) + " removes,");
    }
    mBackups.clear();
    if (failures.empty()) return true;
    meLeft = zxFilesLeft::eNew;
    error = joined(failures, "; ") + "; the new " + zxShown(last.path()) +
            " and its files are in place, and " + joined(strays, " and ") +
            (strays.size() == 1 ? " is" : " are") + " left beside them";
    return false;
}

void zxFileSet::abandon() {
    if (mbInstalled) vqRemoveFileStaging(this);
    mbInstalled = false;
    mEntries.clear();
}
