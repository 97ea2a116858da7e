// The write made in memory and the calculation's geometry files compared with it.
#include "zxWritePreview.h"

#include "vqAssert.h"
#include "vqCCycleJobDefImp.h"
#include "vqICfgIO1.h"
#include "vqIfPtr.h"
#include "zxFileIO.h"
#include "zxJobPrinter.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// What stands at the path as the system sees it: not_found for nothing, and for a path that can name
// nothing (on Windows one whose bytes do not convert to a name), none when the system cannot tell.
fs::file_type typeAt(const std::string& path) {
    if (path.empty()) return fs::file_type::not_found;
    try {
        std::error_code ec;
        return fs::status(path, ec).type();
    } catch (...) {
        return fs::file_type::not_found;
    }
}

bool standsAt(fs::file_type type) {
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

} // namespace

// ---- zxMemoryStaging ----

class zxMemoryStaging::Output : public vqIFileOutput {
public:
    explicit Output(std::shared_ptr<File> file) : mpFile(std::move(file)) {}
    bool write(const std::string& bytes) override {
        if (mpFile->mbClosed) return false;
        mpFile->msBytes += bytes;
        return true;
    }
    bool close() override {
        if (mpFile->mbClosed) return false;
        mpFile->mbClosed = true;
        return true;
    }

private:
    // The content of this creation: a later creation of the path gets a content of its own.
    std::shared_ptr<File> mpFile;
};

zxMemoryStaging::zxMemoryStaging() {
    vqInstallFileStaging(this);
}

zxMemoryStaging::~zxMemoryStaging() {
    vqRemoveFileStaging(this);
}

void zxMemoryStaging::touch(const std::string& path) {
    if (std::find(mTouched.begin(), mTouched.end(), path) == mTouched.end()) mTouched.push_back(path);
}

std::unique_ptr<vqIFileOutput> zxMemoryStaging::create(const std::string& path) {
    touch(path);
    const fs::file_type type = typeAt(path);
    if (path.empty() || (standsAt(type) && type != fs::file_type::regular)) {
        // The writer names the system's reason, as the disk's layer gives it.
        errno = type == fs::file_type::directory ? EISDIR : EINVAL;
        mbFailed = true;
        return nullptr;
    }
    auto file = std::make_shared<File>();
    mFiles[path] = file;
    mRemoved.erase(path);
    return std::make_unique<Output>(std::move(file));
}

bool zxMemoryStaging::remove(const std::string& path) {
    if (mFiles.erase(path) != 0) {
        mRemoved.insert(path);
        return true;
    }
    if (mRemoved.count(path) != 0) return false;
    if (typeAt(path) != fs::file_type::regular) return false;
    touch(path);
    mRemoved.insert(path);
    return true;
}

bool zxMemoryStaging::exists(const std::string& path) const {
    if (mFiles.count(path) != 0) return true;
    if (mRemoved.count(path) != 0) return false;
    return standsAt(typeAt(path));
}

void zxMemoryStaging::failed(const std::string& path) {
    touch(path);
    mbFailed = true;
}

std::map<std::string, std::string> zxMemoryStaging::files() const {
    std::map<std::string, std::string> completed;
    for (const auto& [path, file] : mFiles)
        if (file->mbClosed) completed.emplace(path, file->msBytes);
    return completed;
}

// ---- the preview ----

zxWritePreview zxPreviewJobWrite(vqIUnknown* job, const std::string& directory, int mode) {
    zxWritePreview preview;
    vqIfPtr<vqICfgIO1> io(job);
    if (io.isNull()) return preview;
    vqIfPtr<vqIZxCycleJobDef1> face(job);
    auto* base = dynamic_cast<vqCCycleJobDefImp*>(face.typed());
    // A write posts and removes messages of its own (a file it cannot make); the job's list, and the
    // record the host reports from, are the job's as they were before.
    std::optional<vqCJobMessageList> messages;
    if (base) messages = base->messageList();
    const std::vector<std::string> assertions = vqAssertLog();
    std::vector<std::string> failures = vqGeometryFileFailures();
    vqGeometryFileFailuresClear();
    {
        zxMemoryStaging staging;
        zxRef<zxCfgOStream> stream = zxCfgOStream::overMemory();
        int status = 2;
        try {
            status = io->cfgWrite(stream->unknown(), mode, reinterpret_cast<vqLongArg>(directory.c_str()));
        } catch (...) {
            status = 2;
        }
        // As the write over a file: a geometry file that could not be written whole fails it, and so
        // does a parameter file past the readers' bounds.
        preview.mbWritten = status == 0 && !stream->isBroken() && !staging.anyFailed();
        preview.mRecords = stream->records();
        preview.mFiles = staging.files();
        preview.mRemoved = staging.removed();
        preview.mTouched = staging.touched();
        preview.mFailures = vqGeometryFileFailures();
    }
    vqGeometryFileFailuresRestore(std::move(failures));
    vqAssertLogClear();
    for (const std::string& text : assertions)
        vqAssertMsg(text.c_str());
    if (base) base->messageList() = *messages;
    return preview;
}

// ---- the comparison ----

namespace {

// Whether two paths name one file: as texts, as the same path once "." and ".." are taken out, or,
// where both stand, as one file by any path to it. Paths of different file names are told apart by
// their texts alone, so that the entries of a large file cost little.
bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const std::size_t na = a.find_last_of("/\\") + 1, nb = b.find_last_of("/\\") + 1;
    if (na == a.size() || a.compare(na, std::string::npos, b, nb, std::string::npos) != 0) return false;
    try {
        const fs::path pa(a), pb(b);
        if (pa.lexically_normal() == pb.lexically_normal()) return true;
        std::error_code ec;
        return fs::equivalent(pa, pb, ec);
    } catch (...) {
        return false;
    }
}

bool namesOneOf(const std::string& value, const std::vector<std::string>& paths) {
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return sameFile(value, p); });
}

// The reason of a reader's error, without the "cannot read PATH: " it begins with.
std::string readReason(const std::string& path, const std::string& error) {
    const std::string head = "cannot read " + zxShown(path) + ": ";
    return error.compare(0, head.size(), head) == 0 ? error.substr(head.size()) : error;
}

// Whether the file at the path holds the bytes; when not, why not in change. The file is read no
// further than the bytes and one byte more, so that a longer one, or one without an end, differs
// without being read whole; a pipe or a device is refused unread.
bool holds(const std::string& path, const std::string& bytes, zxGeometryFileChange& change) {
    zxFileReader reader(path);
    std::string error;
    if (!reader.open(error)) {
        const bool gone = typeAt(path) == fs::file_type::not_found;
        change.meWhy = gone ? zxGeometryFileChange::eMissing : zxGeometryFileChange::eUnreadable;
        change.msDetail = gone ? std::string() : readReason(path, error);
        return false;
    }
    const std::size_t bound = bytes.size() + 1;
    std::string got;
    while (got.size() < bound) {
        const std::size_t at = got.size();
        const long n = reader.read(got, std::min<std::size_t>(std::size_t(1) << 16, bound - at), error);
        if (n < 0) {
            change.meWhy = zxGeometryFileChange::eUnreadable;
            change.msDetail = readReason(path, error);
            return false;
        }
        if (n == 0) break;
        if (got.compare(at, std::string::npos, bytes, at, got.size() - at) != 0) break;
    }
    if (got == bytes) return true;
    change.meWhy = zxGeometryFileChange::eDiffers;
    return false;
}

// What the failed write met at the path, as the geometry-file failure of the path tells it without
// the path; empty for none.
std::string failureAt(const zxWritePreview& preview, const std::string& path) {
    const std::string head = path + ": ";
    for (const std::string& failure : preview.mFailures)
        if (failure.compare(0, head.size(), head) == 0) return failure.substr(head.size());
    return std::string();
}

} // namespace

std::vector<zxGeometryFileChange>
zxCompareGeometryFiles(const zxWritePreview& preview,
                       const std::vector<std::pair<std::string, std::string>>& calculated) {
    std::vector<zxGeometryFileChange> changes;
    if (!preview.mbWritten) {
        for (const auto& entry : calculated) {
            const auto touched =
                std::find_if(preview.mTouched.begin(), preview.mTouched.end(),
                             [&](const std::string& p) { return sameFile(entry.second, p); });
            if (touched == preview.mTouched.end()) continue;
            changes.push_back(
                {entry.first, entry.second, zxGeometryFileChange::eUnwritable, failureAt(preview, *touched)});
        }
        return changes;
    }
    std::vector<bool> matched(calculated.size(), false);
    for (const zxCfgRecord& record : preview.mRecords) {
        const auto file = preview.mFiles.find(record.msValue);
        if (file == preview.mFiles.end()) continue;
        std::size_t at = 0;
        while (at < calculated.size() && (matched[at] || calculated[at].first != record.msKey))
            ++at;
        if (at == calculated.size()) {
            changes.push_back({record.msKey, record.msValue, zxGeometryFileChange::eNoEntry, std::string()});
            continue;
        }
        matched[at] = true;
        zxGeometryFileChange change{record.msKey, calculated[at].second, zxGeometryFileChange::eDiffers,
                                    std::string()};
        if (!holds(calculated[at].second, file->second, change)) changes.push_back(std::move(change));
    }
    if (preview.mRemoved.empty()) return changes;
    const std::vector<std::string> removed(preview.mRemoved.begin(), preview.mRemoved.end());
    for (std::size_t i = 0; i < calculated.size(); ++i)
        if (!matched[i] && namesOneOf(calculated[i].second, removed))
            changes.push_back(
                {calculated[i].first, calculated[i].second, zxGeometryFileChange::eRemoved, std::string()});
    return changes;
}

std::vector<zxGeometryFileChange>
zxGeometryFileChanges(vqIUnknown* job, const std::string& directory, int mode,
                      const std::vector<std::pair<std::string, std::string>>& calculated) {
    return zxCompareGeometryFiles(zxPreviewJobWrite(job, directory, mode), calculated);
}

std::string zxGeometryChangeText(const zxGeometryFileChange& change) {
    // A path, though a file's text, is shown as a path is, so that a Windows path reads as written.
    const std::string path = zxShown(change.msPath);
    switch (change.meWhy) {
    case zxGeometryFileChange::eNoEntry:
        return "not in the file, and the job writes " + path + " now";
    case zxGeometryFileChange::eMissing:
        return path + " is missing";
    case zxGeometryFileChange::eUnreadable:
        return path + " cannot be read (" + zxEscaped(change.msDetail) + ")";
    case zxGeometryFileChange::eDiffers:
        return path + " differs from what the job writes now";
    case zxGeometryFileChange::eRemoved:
        return path + " is one the job no longer writes: it removes it now";
    case zxGeometryFileChange::eUnwritable:
        return "the job cannot write " + path + " now" +
               (change.msDetail.empty() ? std::string() : " (" + zxEscaped(change.msDetail) + ")");
    }
    return path + " differs from what the job writes now";
}
