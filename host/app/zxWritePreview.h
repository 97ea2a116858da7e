// What a job's write would put into its files now, made in memory, and the geometry files of a
// calculation compared with it: the status check's view of the files its calculation read beside the
// parameter file.
#pragma once

#include "vqFileLayer.h"
#include "zxCfgStreams.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class vqIUnknown;

// A staging of the host's file layer that keeps a write's files in memory and touches no file on disk:
// installed while it lives (the last one installed is in force), it takes every file the write creates
// as its bytes, by the path the write names it with, and notes every file the write removes. Its view,
// which exists answers, is the disk's with the write's files on it: a file created is there, one
// removed is not. As the disk's own layer, it refuses to create a file where something that is not a
// regular file stands (a directory), and removes only a regular file or one it holds.
class zxMemoryStaging : public vqIFileStaging {
public:
    zxMemoryStaging();
    ~zxMemoryStaging() override;
    zxMemoryStaging(const zxMemoryStaging&) = delete;
    zxMemoryStaging& operator=(const zxMemoryStaging&) = delete;

    std::unique_ptr<vqIFileOutput> create(const std::string& path) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) const override;
    void failed(const std::string& path) override;

    // The files the write created and completed (their output closed), by path.
    std::map<std::string, std::string> files() const;
    // The files the write removed and did not create again.
    const std::set<std::string>& removed() const { return mRemoved; }
    // Every path the write created, removed or failed, in the order it first did.
    const std::vector<std::string>& touched() const { return mTouched; }
    // Whether a writer failed a file, or a file could not be created.
    bool anyFailed() const { return mbFailed; }

private:
    struct File {
        std::string msBytes;
        bool mbClosed = false;
    };
    class Output;
    void touch(const std::string& path);

    std::map<std::string, std::shared_ptr<File>> mFiles;
    std::set<std::string> mRemoved;
    std::vector<std::string> mTouched;
    bool mbFailed = false;
};

// The job's write in the mode, made as its calculation's write would make it now with the directory
// for its geometry files, into a parameter file in memory and a zxMemoryStaging: what it wrote, and
// whether the write went through. The preview leaves no trace: the messages it posts to the job, the
// assertions it reports and the geometry-file failures it meets are taken back from the job and the
// host's logs (the failures are kept here), and no file on disk is created, changed or removed.
struct zxWritePreview {
    bool mbWritten = false;
    std::vector<zxCfgRecord> mRecords;
    std::map<std::string, std::string> mFiles; // created, by path
    std::set<std::string> mRemoved;            // removed and not created again
    std::vector<std::string> mTouched;
    std::vector<std::string> mFailures; // the geometry-file failures, as vqGeometryFileFailures tells them
};
zxWritePreview zxPreviewJobWrite(vqIUnknown* job, const std::string& directory, int mode);

// A geometry file of a calculation that no longer fits the job: the key of the entry that names it, the
// path (the entry's, or the one the job writes now where the calculation holds no entry) and why:
//   eNoEntry     the job writes the file now, and the calculation's file holds no entry of its key;
//   eMissing     no file stands at the entry's path;
//   eUnreadable  the file cannot be read (detail: the system's reason);
//   eDiffers     its bytes are not the ones the job writes now;
//   eRemoved     the job writes no such file now and removes it;
//   eUnwritable  the job cannot write its files now, and this is one it would write or remove (detail:
//                what the failed write met, when it names this file).
struct zxGeometryFileChange {
    enum eWhy { eNoEntry, eMissing, eUnreadable, eDiffers, eRemoved, eUnwritable };
    std::string msKey;
    std::string msPath;
    eWhy meWhy = eDiffers;
    std::string msDetail;
};

// The calculation's geometry files against the preview, in the order of the preview's entries, then of
// the calculation's: every entry of the preview whose value is the path of a file it created must have an
// entry of its key in the calculation (the first not yet matched) that names a file holding the same
// bytes, read no further than those bytes and one more; every entry of the calculation that names a
// file the preview removed and did not create is changed; and when the preview's write failed, every
// entry of the calculation that names a file it touched is changed, and nothing else is compared.
std::vector<zxGeometryFileChange>
zxCompareGeometryFiles(const zxWritePreview& preview,
                       const std::vector<std::pair<std::string, std::string>>& calculated);

// The job's geometry-file changes against its calculation (zxPreviewJobWrite, then
// zxCompareGeometryFiles), the geometry files going into the directory.
std::vector<zxGeometryFileChange>
zxGeometryFileChanges(vqIUnknown* job, const std::string& directory, int mode,
                      const std::vector<std::pair<std::string, std::string>>& calculated);

// The change as a report tells it, after its key: "c/1.bnd is missing", "c/1.bnd differs from what the
// job writes now", the path shown as a path is (zxShown), the rest escaped.
std::string zxGeometryChangeText(const zxGeometryFileChange& change);
