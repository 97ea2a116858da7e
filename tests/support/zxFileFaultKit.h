// What the tests of failed and killed writes share: a folder's files by name and bytes, zxhost's
// commands run in this process, and the file layer's calls counted and one of them failed.
#pragma once

#include "zxFileCalls.h"
#include "zxHostFiles.h"
#include "zxhostCommand.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The regular files of a folder, by name, with their bytes.
using zxFolderFiles = std::map<std::string, std::string>;

inline zxFolderFiles zxFilesIn(const std::filesystem::path& dir) {
    zxFolderFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = zxFileBytes(entry.path().string());
    return files;
}

// Empties the folder and writes the files into it.
inline void zxPutFiles(const std::filesystem::path& dir, const zxFolderFiles& files) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : files)
        std::ofstream(dir / name, std::ios::binary) << bytes;
}

struct zxCommandRun {
    int mnCode = -1;
    std::string msOut;
    std::string msErr;
};

// Runs a zxhost command line in this process, with the built module.
inline zxCommandRun zxRunCommand(const std::vector<std::string>& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    zxCommandRun run;
    run.mnCode = zxRunHostCommand(args, ZX_MODULE_PATH, out, err);
    run.msOut = zxReadAll(out);
    run.msErr = zxReadAll(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

// While it lives, counts the file layer's calls, and fails the one numbered failAt (from 1; none for
// 0) with the error, noting which call that was; calls for which skip answers true are neither counted
// nor failed.
class zxFileCallFault {
public:
    explicit zxFileCallFault(int failAt = 0, int error = EIO,
                             std::function<bool(zxFileCall, const std::string&)> skip = {}) {
        zxSetFileCallHook([this, failAt, error, skip](zxFileCall call, const std::string& path) {
            if (skip && skip(call, path)) return 0;
            if (++mnCalls != failAt) return 0;
            meFailed = call;
            msFailedPath = path;
            return error;
        });
    }
    ~zxFileCallFault() { zxSetFileCallHook({}); }
    zxFileCallFault(const zxFileCallFault&) = delete;
    zxFileCallFault& operator=(const zxFileCallFault&) = delete;

    int calls() const { return mnCalls; }
    // The failed call, "unlink d/1.snc", for a report.
    std::string failed() const {
        return msFailedPath.empty() ? "no call" : zxFileCallName(meFailed) + std::string(" ") + msFailedPath;
    }
    zxFileCall failedCall() const { return meFailed; }
    const std::string& failedPath() const { return msFailedPath; }

private:
    int mnCalls = 0;
    zxFileCall meFailed = zxFileCall::eOpen;
    std::string msFailedPath;
};
