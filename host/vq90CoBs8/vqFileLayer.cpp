// The stand-in's file layer: the staging in force, or the file system directly.
#include "vqFileLayer.h"

#include "vqFileWriteProbe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#if !defined(_WIN32)
#include <climits>
#include <unistd.h>
#endif

namespace {

// Routes creating, removing and testing files to the staging installed last, or to the file system
// when there is none, and builds the text writers on top of that. A writer opens its output and
// writes the head, gathers items in memory, and writes them in one go on closing. Failures from
// any step meet in refuse, which fills a list shared by all writers and informs the staging. The
// stagings, open writers, failures and fault count are function-local statics without locks of
// their own.
int& closesBeforeFailure() {
    static int count = -1;
    return count;
}

std::vector<vqIFileStaging*>& stagings() {
    static std::vector<vqIFileStaging*> installed;
    return installed;
}

vqIFileStaging* current() {
    return stagings().empty() ? nullptr : stagings().back();
}

} // namespace

std::string vqFollowedPath(const std::string& path) {
    std::string at = path;
#if !defined(_WIN32)
    // A chain of links is followed to its end; a loop ends after as many steps as the system allows.
    for (int step = 0; step < 40; ++step) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), link, sizeof link - 1);
        if (n <= 0) break;
        const std::string to(link, static_cast<std::size_t>(n));
        const std::size_t slash = at.find_last_of('/');
        // A relative link is read from the directory holding it: dir/a.bnd linking to b.bnd gives
        // dir/b.bnd. An absolute target, or a path without a slash, is replaced whole.
        at = to[0] == '/' || slash == std::string::npos ? to : at.substr(0, slash + 1) + to;
    }
#endif
    return at;
}

namespace {

// 1 a regular file, 0 none, -1 something else (a directory, a device, a pipe).
int kindOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    if ((info.st_mode & S_IFMT) == S_IFREG) return 1;
    // stat succeeded and left no error, so one is set here for openFile to report as the reason.
    errno = (info.st_mode & S_IFMT) == S_IFDIR ? EISDIR : EINVAL;
    return -1;
}

class DirectOutput : public vqIFileOutput {
public:
    explicit DirectOutput(std::FILE* file) : mpFile(file) {}
    ~DirectOutput() override {
        if (mpFile) std::fclose(mpFile);
    }
    bool write(const std::string& bytes) override {
        // Flushing at each write brings a full disk to light here rather than at close.
        return mpFile && std::fwrite(bytes.data(), 1, bytes.size(), mpFile) == bytes.size() &&
               std::fflush(mpFile) == 0;
    }
    bool close() override {
        if (!mpFile) return false;
        const bool ok = std::fflush(mpFile) == 0;
        const bool closed = std::fclose(mpFile) == 0;
        // Cleared even when fclose fails, since the stream is gone either way and the destructor
        // must not close it again.
        mpFile = nullptr;
        return ok && closed;
    }

private:
    std::FILE* mpFile;
};

} // namespace

void vqFailFileClose(int after) {
    closesBeforeFailure() = after;
}

// Counts down to the injected fault: after vqFailFileClose(2) two calls answer false, and the
// third and later ones true until the count is set again. A negative count never fails.
bool vqFileCloseFaultDue() {
    int& count = closesBeforeFailure();
    if (count == 0) return true;
    if (count > 0) --count;
    return false;
}

vqIFileOutput::~vqIFileOutput() = default;
vqIFileStaging::~vqIFileStaging() = default;

void vqInstallFileStaging(vqIFileStaging* staging) {
    if (staging) stagings().push_back(staging);
}

void vqRemoveFileStaging(vqIFileStaging* staging) {
    std::vector<vqIFileStaging*>& all = stagings();
    all.erase(std::remove(all.begin(), all.end(), staging), all.end());
}

std::unique_ptr<vqIFileOutput> vqCreateFile(const std::string& path) {
    if (vqIFileStaging* staging = current()) return staging->create(path);
    const std::string target = vqFollowedPath(path);
    if (path.empty() || kindOf(target) < 0) return nullptr;
    std::FILE* file = std::fopen(target.c_str(), "wb");
    return file ? std::make_unique<DirectOutput>(file) : nullptr;
}

bool vqRemoveFile(const std::string& path) {
    if (vqIFileStaging* staging = current()) return staging->remove(path);
    const std::string target = vqFollowedPath(path);
    return !path.empty() && kindOf(target) == 1 && std::remove(target.c_str()) == 0;
}

bool vqFileExists(const std::string& path) {
    if (vqIFileStaging* staging = current()) return staging->exists(path);
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

void vqFileFailed(const std::string& path) {
    if (vqIFileStaging* staging = current()) staging->failed(path);
}

vqCTextFileWriter::vqCTextFileWriter(const char* path, int kind, const char* format)
    : msPath(path ? path : ""), mnKind(kind), mpszFormat(format) {}

vqCTextFileWriter::~vqCTextFileWriter() {
    // A writer destroyed without closeFile must leave the list, or vqFailGeometryFileBeingWritten
    // would call a dead object.
    setBeingWritten(false);
}

namespace {

std::vector<std::string>& geometryFailures() {
    static std::vector<std::string> failures;
    return failures;
}

// The writers whose files are open, in the order they were opened.
std::vector<vqCTextFileWriter*>& beingWritten() {
    static std::vector<vqCTextFileWriter*> writers;
    return writers;
}

} // namespace

void vqCTextFileWriter::setBeingWritten(bool open) {
    std::vector<vqCTextFileWriter*>& writers = beingWritten();
    writers.erase(std::remove(writers.begin(), writers.end(), this), writers.end());
    if (open) writers.push_back(this);
}

namespace {

bool& operationsFailFiles() {
    static bool fail = true;
    return fail;
}

} // namespace

void vqGeometryOperationsFailFiles(bool fail) {
    operationsFailFiles() = fail;
}

bool vqFailGeometryFileBeingWritten(const std::string& reason) {
    const std::vector<vqCTextFileWriter*>& writers = beingWritten();
    if (writers.empty() || !operationsFailFiles()) return false;
    writers.back()->refuse(reason);
    return true;
}

const std::vector<std::string>& vqGeometryFileFailures() {
    return geometryFailures();
}

void vqGeometryFileFailuresClear() {
    geometryFailures().clear();
}

void vqGeometryFileFailuresRestore(std::vector<std::string> failures) {
    geometryFailures() = std::move(failures);
}

// The first failure of a file is noted, with the system's error when there is one to tell.
bool vqCTextFileWriter::failFile(int error) {
    return refuse(error != 0 ? std::strerror(error) : "cannot be written");
}

bool vqCTextFileWriter::refuse(const std::string& reason) {
    // Only the first failure since the last successful open is listed, but the staging is told of
    // each one.
    if (!mbFailed) geometryFailures().push_back(msPath + ": " + reason);
    mbFailed = true;
    vqFileFailed(msPath);
    return false;
}

bool vqCTextFileWriter::openFile(int mode, bool refused) {
    if (mpOut || mode != 1 || msPath.empty()) return false;
    if (refused) return failFile(0);
    // Cleared so that an error left by an earlier call is not taken for this one's; if it stays 0,
    // failFile gives its general text.
    errno = 0;
    mpOut = vqCreateFile(msPath);
    if (!mpOut) return failFile(errno);
    mbFailed = false;
    msPending.clear();
    setBeingWritten(true);
    // When the head fails, the output stays open but append refuses items, and closeFile later
    // releases it and returns false.
    if (!mpOut->write(std::string(mpszFormat) + " 1 " + std::to_string(mnKind) + "\n"))
        return failFile(errno);
    return true;
}

bool vqCTextFileWriter::append(const std::string& text) {
    if (!mpOut || mbFailed) return false;
    msPending += text;
    return true;
}

bool vqCTextFileWriter::closeFile() {
    if (!mpOut) return false;
    errno = 0;
    // The order counts: a failed file neither uses up the fault count nor gets its items written,
    // and close is reached only after a complete write.
    const bool ok = !mbFailed && !vqFileCloseFaultDue() && mpOut->write(msPending) && mpOut->close();
    // Saved before the reset, because destroying an unclosed output may change errno.
    const int error = errno;
    mpOut.reset();
    msPending.clear();
    setBeingWritten(false);
    return ok || failFile(error);
}
