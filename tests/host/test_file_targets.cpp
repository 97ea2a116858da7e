// What the host's file layer refuses and what it follows: a pipe or a device given as any input (a
// parameter file, a document, a document description) is refused at once, without waiting for a
// writer; a read-only target is refused and keeps its bytes; a symbolic link whose file is missing
// gets that file and stays a link.
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxDocDescription.h"
#include "zxDocument.h"
#include "zxFileIO.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileTargets : public testing::Test {
protected:
    FileTargets() : mDir(zxTestTempDir("zxFileTargets_")) { fs::create_directories(mDir); }
    ~FileTargets() override {
        std::error_code ignored;
        fs::permissions(mDir / "old", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(mDir, ignored);
    }

    fs::path mDir;
};

#if !defined(_WIN32)
// Each input the host reads: the error it gives for path.
struct Input {
    const char* label;
    std::function<std::string(const std::string& path)> read;
};

std::vector<Input> inputs() {
    return {{"parameter file (--read)",
             [](const std::string& path) {
                 std::string error;
                 EXPECT_FALSE(zxCfgIStream::fromFile(path, &error));
                 return error;
             }},
            {"document (load)",
             [](const std::string& path) {
                 std::string error;
                 EXPECT_FALSE(zxDbIStream::fromFile(path, nullptr, &error));
                 return error;
             }},
            {"document description (--doc)", [](const std::string& path) {
                 zxRef<zxDocument> document = zxDocument::metric();
                 zxDocDescription description;
                 std::string error;
                 EXPECT_FALSE(zxLoadDocDescription(path, *document, description, error));
                 return error;
             }}};
}

TEST_F(FileTargets, EveryInputRefusesAPipeOrADeviceWithoutWaiting) {
    const std::string fifo = (mDir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A read that waited for a writer would never end: the alarm ends the test instead.
    ::alarm(20);
    for (const Input& input : inputs()) {
        for (const std::string& path : {fifo, std::string("/dev/null"), std::string("/dev/zero")})
            EXPECT_EQ(input.read(path), "cannot read " + path + ": not a regular file") << input.label;
    }
    ::alarm(0);
}

TEST_F(FileTargets, ALinkWhoseFileIsMissingGetsThatFileAndStaysALink) {
    fs::create_directory(mDir / "real");
    fs::create_symlink("real/job.zxdb", mDir / "link.zxdb");
    std::string error;
    ASSERT_TRUE(zxWriteFileAtomically((mDir / "link.zxdb").string(), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(mDir / "link.zxdb"));
    EXPECT_EQ(bytesOf(mDir / "real" / "job.zxdb"), "new");
    // A link to a folder that is not there is refused like any path in a missing folder.
    fs::create_symlink("nowhere/job.zxdb", mDir / "lost.zxdb");
    EXPECT_FALSE(zxWriteFileAtomically((mDir / "lost.zxdb").string(), "new", error));
    EXPECT_TRUE(fs::is_symlink(mDir / "lost.zxdb"));
}
#endif

// Read-only for its owner: the rename would replace it all the same, so it is refused as cp refuses
// it, for the superuser too.
TEST_F(FileTargets, AReadOnlyTargetIsRefusedAndKeepsItsBytes) {
    const std::string old = (mDir / "old").string();
    std::ofstream(old, std::ios::binary) << "old";
    fs::permissions(old, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string error;
    EXPECT_FALSE(zxWriteFileAtomically(old, "new", error));
    EXPECT_EQ(error, "cannot write " + old + ": Permission denied (the file is read-only)");
    zxRef<zxCfgOStream> cfg = zxCfgOStream::overFile(old, &error);
    EXPECT_FALSE(cfg);
    EXPECT_EQ(bytesOf(old), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1) << "no temporary";
}

} // namespace
