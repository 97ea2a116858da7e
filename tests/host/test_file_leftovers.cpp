// What a writer that was killed, or that could not undo its write, leaves in a folder, and how the next
// writer into the folder clears it: the temporaries go, and the old files a set kept beside their
// names go back where the killed write never reached its parameter file, so that the folder holds one
// write's files whole again.
// Linux only: the killed writers are child processes made by fork.
#if !defined(_WIN32)
#include "zxFileFaultKit.h"
#include "zxFileIO.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The id of a process that ran and has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Runs body in a child process, which ends when body returns (or ends it) or is killed inside it;
// answers the child's status as waitpid gives it.
template <typename Body> int inChild(Body body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Fails the rename of the Scal job's parameter file while it lives.
struct FailedParameterFile {
    FailedParameterFile() {
        zxSetFileCallHook([](zxFileCall call, const std::string& path) {
            return call == zxFileCall::eRename && path.find("zxScal.cfg.") != std::string::npos ? EIO : 0;
        });
    }
    ~FailedParameterFile() { zxSetFileCallHook({}); }
};

class FileLeftovers : public testing::Test {
protected:
    void SetUp() override {
        mScratch = zxTestTempDir("zxFileLeftovers_");
        fs::remove_all(mScratch);
        fs::create_directories(mDir = mScratch / "d");
        fs::copy_file(fs::path(ZX_TEST_DATA_DIR) / "doc" / "scal-flow.json", mScratch / "sync.json");
        std::ofstream(mScratch / "nosync.json")
            << R"({"contours": [{"name": "Inner", "closed": true, "points": [[0,0,0],[10,0,0],[10,12,0],[0,12,0]]},)"
            << R"( {"name": "Outer", "closed": true, "points": [[20,0,0],[30,0,0],[30,12,0],[20,12,0]]}],)"
            << R"( "job": {"ProfilesFlow": ["Inner", "Outer"]}})";
    }
    void TearDown() override {
        zxSetFileCallHook({});
        fs::remove_all(mScratch);
    }
    std::vector<std::string> scal(const char* doc) const {
        return {"new",     "Scal",       "--doc", (mScratch / doc).string(), "--set", "*BEARBEITRICHT=9",
                "--write", mDir.string()};
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(mDir / name, std::ios::binary) << bytes;
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& file : zxFilesIn(mDir))
            found.insert(file.first);
        return found;
    }

    fs::path mScratch;
    fs::path mDir;
};

TEST_F(FileLeftovers, TheNextLockClearsWhatEndedWritersLeftAndNothingElse) {
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    // An ended writer's temporary goes.
    put("a.cfg", "a");
    put("a.cfg." + ended + "-5.tmp", "half a");
    // Its kept old file goes back where its set never was in place (the parameter file's temporary of
    // the same number is still there) or where its file is missing, and goes otherwise.
    put("b.prf", "new b");
    put("b.prf." + ended + "-7.bak", "old b");
    put("b.cfg." + ended + "-7.tmp", "b's parameter file");
    put("c.prf", "new c");
    put("c.prf." + ended + "-9.bak", "old c");
    put("d.prf." + ended + "-11.bak", "old d");
    // A kept old file that is still its file's second name goes, whatever the set did.
    put("e.prf", "e");
    fs::create_hard_link(mDir / "e.prf", mDir / ("e.prf." + ended + "-13.bak"));
    put("e.cfg." + ended + "-13.tmp", "e's parameter file");
    // A running writer's files, this one's own, and every other name, stay.
    const std::vector<std::string> staying = {"f.cfg." + running + "-3.tmp",
                                              "g.prf." + running + "-3.bak",
                                              "h.cfg." + own + "-3.tmp",
                                              "notes.tmp",
                                              "i.1-2.txt",
                                              "j.-1.tmp",
                                              "k.12.tmp",
                                              "l.1-2x.bak",
                                              "." + ended + "-1.tmp"};
    for (const std::string& name : staying)
        put(name, "stays");
    {
        const zxFolderLock lock(mDir.string());
        std::string why;
        ASSERT_TRUE(lock.held(why)) << why;
    }
    std::set<std::string> expected(staying.begin(), staying.end());
    expected.insert({"a.cfg", "b.prf", "c.prf", "d.prf", "e.prf"});
    EXPECT_EQ(names(), expected);
    const zxFolderFiles files = zxFilesIn(mDir);
    EXPECT_EQ(files.at("b.prf"), "old b");
    EXPECT_EQ(files.at("c.prf"), "new c");
    EXPECT_EQ(files.at("d.prf"), "old d");
    EXPECT_EQ(files.at("e.prf"), "e");
}

// A writer killed at each call of its write in turn, over a Scal job's files that it replaces, removes
// (the old ".snc", in the first direction) or adds (the new one, in the other). The next write into the
// folder, even one that fails and puts back what it found, leaves one write's files whole and nothing
// of the killed writer's but a geometry file it added or was to remove, which no parameter file names;
// the write after it leaves its own files alone.
class FileLeftoversOfAKilledWriter : public FileLeftovers,
                                     public testing::WithParamInterface<std::pair<const char*, const char*>> {
};

TEST_P(FileLeftoversOfAKilledWriter, TheNextWriteMakesTheFolderWholeAgain) {
    const std::vector<std::string> before = scal(GetParam().first);
    const std::vector<std::string> write = scal(GetParam().second);
    ASSERT_EQ(zxRunCommand(before).mnCode, 0);
    const zxFolderFiles old = zxFilesIn(mDir);
    int calls = 0;
    {
        const zxFileCallFault counting;
        ASSERT_EQ(zxRunCommand(write).mnCode, 0);
        calls = counting.calls();
    }
    const zxFolderFiles fresh = zxFilesIn(mDir);
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE("killed at call " + std::to_string(n) + " of " + std::to_string(calls));
        zxPutFiles(mDir, old);
        const int status = inChild([&] {
            zxSetFileCallHook([n, count = 0](zxFileCall, const std::string&) mutable {
                if (++count == n) ::kill(::getpid(), SIGKILL);
                return 0;
            });
            zxRunCommand(write);
        });
        EXPECT_TRUE(WIFSIGNALED(status));
        zxCommandRun failed;
        {
            // The write puts back what it found once it cleared the killed writer's files.
            const FailedParameterFile failing;
            failed = zxRunCommand(write);
        }
        EXPECT_EQ(failed.mnCode, 1) << failed.msErr;
        const zxFolderFiles now = zxFilesIn(mDir);
        const bool isOld = now.count("zxScal.cfg") && now.at("zxScal.cfg") == old.at("zxScal.cfg");
        const zxFolderFiles& state = isOld ? old : fresh;
        const zxFolderFiles& other = isOld ? fresh : old;
        for (const auto& [name, bytes] : now) {
            if (state.count(name)) {
                EXPECT_EQ(bytes, state.at(name)) << name << " is not of the write its parameter file is of";
            } else {
                EXPECT_TRUE(other.count(name) && other.at(name) == bytes) << name << " is left";
            }
        }
        for (const auto& file : state)
            EXPECT_TRUE(now.count(file.first)) << file.first << " is missing";
        ASSERT_EQ(zxRunCommand(write).mnCode, 0);
        EXPECT_EQ(zxFilesIn(mDir), fresh);
    }
}

INSTANTIATE_TEST_SUITE_P(Scal, FileLeftoversOfAKilledWriter,
                         testing::Values(std::pair<const char*, const char*>{"sync.json", "nosync.json"},
                                         std::pair<const char*, const char*>{"nosync.json", "sync.json"}),
                         [](const testing::TestParamInfo<std::pair<const char*, const char*>>& info) {
                             return info.index == 0 ? std::string("RemovingTheSyncLines")
                                                    : std::string("AddingTheSyncLines");
                         });

// A write whose parameter file could not replace the old one, and that then could not put an old
// geometry file back, keeps its parameter file's temporary: once it has ended, the next write into the
// folder sees by it that the set never was in place, and puts the old file back.
TEST_F(FileLeftovers, AnOldFileAWriteCouldNotPutBackGoesBackWithTheNextWrite) {
    ASSERT_EQ(zxRunCommand(scal("sync.json")).mnCode, 0);
    const zxFolderFiles old = zxFilesIn(mDir);
    const int status = inChild([&] {
        int failures = 0;
        zxSetFileCallHook([&failures](zxFileCall call, const std::string& path) {
            const char* wanted = failures == 0 ? "zxScal.cfg." : "1.pr2.";
            if (failures >= 2 || call != zxFileCall::eRename || path.find(wanted) == std::string::npos)
                return 0;
            ++failures;
            return EIO;
        });
        const zxCommandRun ran = zxRunCommand(scal("nosync.json"));
        ::_exit(ran.msErr.find("could not be put back") != std::string::npos ? 0 : 3);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(zxFilesIn(mDir).at("1.pr2"), old.at("1.pr2"));
    zxCommandRun failed;
    {
        const FailedParameterFile failing;
        failed = zxRunCommand(scal("nosync.json"));
    }
    EXPECT_EQ(failed.mnCode, 1);
    EXPECT_EQ(zxFilesIn(mDir), old);
}

} // namespace
#endif
