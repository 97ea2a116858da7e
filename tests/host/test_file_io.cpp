// Whole-file writes by temporary and rename, and bounded reads: a failure at any step leaves the old
// file byte for byte and no temporary.
// Linux only: fork, setrlimit, the immutable attribute and /dev/zero are POSIX (Linux) only.
#if !defined(_WIN32)
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxFileIO.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Sets or clears the file system's immutable attribute; false where it cannot be set.
bool setImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A directory of its own per test, so that a leftover temporary shows in its listing.
class FileIO : public testing::Test {
protected:
    FileIO() {
        char pattern[] = "/tmp/zx_file_io_XXXXXX";
        msDir = mkdtemp(pattern);
        msPath = msDir + "/job.zxdb";
        std::ofstream(msPath, std::ios::binary) << kOld;
    }
    ~FileIO() override {
        setImmutable(msDir, false);
        setImmutable(msPath, false);
        ::chmod(msDir.c_str(), 0755);
        for (const std::string& name : names())
            std::remove((msDir + "/" + name).c_str());
        ::rmdir(msDir.c_str());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        if (DIR* dir = ::opendir(msDir.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    found.push_back(entry->d_name);
            ::closedir(dir);
        }
        return found;
    }
    // The old file is there as it was, and nothing else.
    void expectOldFileOnly() const {
        EXPECT_EQ(fileText(msPath), kOld);
        EXPECT_EQ(names(), std::vector<std::string>{"job.zxdb"});
    }

    const std::string kOld = "the old file's bytes\n";
    std::string msDir;
    std::string msPath;
};

TEST_F(FileIO, ACommitReplacesTheFileWholeAndKeepsItsPermissions) {
    ASSERT_EQ(::chmod(msPath.c_str(), 0600), 0);
    zxAtomicFile file(msPath);
    std::string error;
    ASSERT_TRUE(file.open(error)) << error;
    ASSERT_TRUE(file.write("new ", error)) << error;
    ASSERT_TRUE(file.write("bytes", error)) << error;
    EXPECT_EQ(fileText(msPath), kOld); // nothing changes before the commit
    EXPECT_EQ(names().size(), 2u);
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(fileText(msPath), "new bytes");
    EXPECT_EQ(names(), std::vector<std::string>{"job.zxdb"});
    struct stat info;
    ASSERT_EQ(::stat(msPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileIO, AnAbandonedOrUncommittedWriteLeavesTheOldFile) {
    std::string error;
    {
        zxAtomicFile file(msPath);
        ASSERT_TRUE(file.open(error));
        ASSERT_TRUE(file.write("half", error));
    }
    expectOldFileOnly();
    zxAtomicFile file(msPath);
    ASSERT_TRUE(file.open(error));
    file.abandon();
    EXPECT_FALSE(file.commit(error));
    expectOldFileOnly();
}

TEST_F(FileIO, ALinkIsFollowedAndStaysALink) {
    const std::string link = msDir + "/link.zxdb";
    ASSERT_EQ(::symlink(msPath.c_str(), link.c_str()), 0);
    std::string error;
    ASSERT_TRUE(zxWriteFileAtomically(link, "through the link", error)) << error;
    EXPECT_EQ(fileText(msPath), "through the link");
    struct stat info;
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// Targets that are no regular file are refused before anything is created: a rename would replace a
// device or fail on a directory.
TEST_F(FileIO, ADeviceOrDirectoryIsNoTarget) {
    std::string error;
    EXPECT_FALSE(zxWriteFileAtomically("/dev/null", "x", error));
    EXPECT_EQ(error, "cannot write /dev/null: not a regular file");
    struct stat info;
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_FALSE(zxWriteFileAtomically(msDir, "x", error));
    EXPECT_EQ(error, "cannot write " + msDir + ": is a directory");
    EXPECT_FALSE(zxWriteFileAtomically(msDir + "/no/such/dir/f", "x", error));
    EXPECT_EQ(error, "cannot write " + msDir + "/no/such/dir/f: No such file or directory");
    expectOldFileOnly();
}

// The immutable attribute stops the superuser too (CI runs as root, for whom a directory without write
// permission is no obstacle): on the directory the temporary cannot be made, on the file the rename
// cannot replace it. Where the attribute cannot be set, the permission bits stand in for an ordinary
// user; as root without the attribute there is no way to make the case, and it is skipped.
TEST_F(FileIO, AReadOnlyDirectoryOrFileLeavesTheOldFile) {
    std::string error;
    if (setImmutable(msPath, true)) {
        EXPECT_FALSE(zxWriteFileAtomically(msPath, "new", error));
        EXPECT_EQ(error, "cannot write " + msPath + ": Permission denied (the file is read-only)");
        ASSERT_TRUE(setImmutable(msPath, false));
        expectOldFileOnly();
        ASSERT_TRUE(setImmutable(msDir, true));
        EXPECT_FALSE(zxWriteFileAtomically(msPath, "new", error));
        EXPECT_EQ(error, "cannot write " + msPath + ": Operation not permitted");
        ASSERT_TRUE(setImmutable(msDir, false));
        expectOldFileOnly();
        return;
    }
    if (::geteuid() == 0) GTEST_SKIP() << "running as root where the immutable attribute cannot be set";
    ASSERT_EQ(::chmod(msDir.c_str(), 0555), 0);
    EXPECT_FALSE(zxWriteFileAtomically(msPath, "new", error));
    EXPECT_EQ(error, "cannot write " + msPath + ": Permission denied");
    ::chmod(msDir.c_str(), 0755);
    expectOldFileOnly();
}

// A full disk, made by a file-size limit in a child process (the limit would hold for the whole test
// run otherwise). With SIGXFSZ ignored the write fails with its reason instead of ending the process.
TEST_F(FileIO, AFullDiskFailsTheWriteAndLeavesTheOldFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        std::string error;
        const bool cfgFailed = [&] {
            zxRef<zxCfgOStream> out = zxCfgOStream::overFile(msPath, &error);
            if (!out) return false;
            for (int i = 0; i < 1000; ++i)
                if (out->writeDouble(("*KEY" + std::to_string(i)).c_str(), i * 0.25, nullptr) != 0)
                    return false;
            return out->close() != 0 && out->error() == "cannot write " + msPath + ": File too large";
        }();
        const bool dbFailed = [&] {
            zxRef<zxDbOStream> out = zxDbOStream::overFile(msPath, nullptr, &error);
            if (!out) return false;
            for (int i = 0; i < 1000; ++i)
                if (out->writeString("a text of some length") != 0) return false;
            return out->close() != 0 && !out->error().empty();
        }();
        ::_exit(cfgFailed && dbFailed ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectOldFileOnly();
}

// A stream failing after some writes, or a job's write that fails, never reaches the file.
TEST_F(FileIO, ABrokenDocumentStreamLeavesTheOldFile) {
    std::string error;
    {
        zxRef<zxDbOStream> out = zxDbOStream::overFile(msPath, nullptr, &error);
        ASSERT_TRUE(out) << error;
        out->failAfter(3);
        for (int i = 0; i < 5; ++i)
            out->writeCount(i);
        EXPECT_TRUE(out->isBroken());
        EXPECT_NE(out->close(), 0);
    }
    expectOldFileOnly();
    {
        zxRef<zxDbOStream> out = zxDbOStream::overFile(msPath, nullptr, &error);
        ASSERT_TRUE(out) << error;
        EXPECT_EQ(out->writeCount(1), 0);
    } // released without close
    expectOldFileOnly();
    {
        zxRef<zxDbOStream> out = zxDbOStream::overFile(msPath, nullptr, &error);
        ASSERT_TRUE(out) << error;
        EXPECT_EQ(out->writeCount(1), 0);
        EXPECT_EQ(out->close(), 0);
    }
    EXPECT_EQ(fileText(msPath).substr(0, 4), "ZXDB");
}

TEST_F(FileIO, ReadsAreBoundedAndStopAtTheFirstBlockACheckRefuses) {
    std::string content, error;
    EXPECT_TRUE(zxReadFileBounded(msPath, kOld.size(), content, error)) << error;
    EXPECT_EQ(content, kOld);
    EXPECT_FALSE(zxReadFileBounded(msPath, kOld.size() - 1, content, error));
    EXPECT_EQ(error, msPath + ": longer than " + std::to_string(kOld.size() - 1) + " bytes");
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(zxReadFileBounded(msDir, 100, content, error));
    EXPECT_EQ(error, "cannot read " + msDir + ": Is a directory");
    // Longer than its bound (a sparse file of zeros): the bound ends it, and a check refuses it after
    // one block.
    const std::string zeros = msDir + "/zeros";
    std::ofstream(zeros, std::ios::binary).close();
    std::filesystem::resize_file(zeros, std::size_t(2) << 20);
    EXPECT_FALSE(zxReadFileBounded(zeros, 1 << 20, content, error));
    EXPECT_EQ(error, zeros + ": longer than 1048576 bytes");
    int blocks = 0;
    EXPECT_FALSE(zxReadFileBounded(zeros, std::size_t(1) << 30, content, error,
                                   [&blocks](const std::string&, std::string& why) {
                                       why = "refused";
                                       return ++blocks < 1;
                                   }));
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(error, zeros + ": refused");
    std::string text;
    EXPECT_FALSE(zxCfgIStream::fromFile(zeros, &text));
    EXPECT_EQ(text, zeros + ": line 1: not a parameter file (no \"#zxcfg 1\" header)");
    EXPECT_FALSE(zxDbIStream::fromFile(zeros, nullptr, &text));
    EXPECT_EQ(text, zeros + ": not a document file (no \"ZXDB\" header)");
}

// A parameter file whose lines never end is refused at the first line past the bound, not at the end.
TEST_F(FileIO, AnEndlessLineIsRefusedEarly) {
    {
        std::ofstream file(msPath, std::ios::binary);
        file << "#zxcfg 1\n*A\t";
    }
    ASSERT_EQ(::truncate(msPath.c_str(), 1 << 20), 0); // a megabyte of NUL bytes on line 2
    std::string error;
    EXPECT_FALSE(zxCfgIStream::fromFile(msPath, &error));
    EXPECT_EQ(error, msPath + ": line 2: longer than 65536 bytes");
    std::remove(msPath.c_str());
}

} // namespace
#endif
