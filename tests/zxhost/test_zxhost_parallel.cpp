// Several zxhost processes writing Curv jobs into one folder at once: every job of a new document has
// the job id 1, so they all write "zxCurv.cfg" and "1.bnd", and what is left is one writer's whole set.
// The same for the files of a reference chain ("zxRupp_1.cfg" and "zxZres.cfg"), raced, with a
// second writer started between two files of a chain this process writes, and with another writer
// trying the folder at every call of the chain's write.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "vqCString.h"
#include "zxFileCalls.h"
#include "zxFileIO.h"
#include "zxFolderLockProbe.h"
#include "zxHostExec.h"
#include "zxHostFiles.h"
#include "zxRefJobDocument.h"
#include "zxhostCfg.h"
#include "zxhostStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the built zxhost in dir with args, its output thrown away; the process id.
pid_t startHost(const fs::path& dir, const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int null = ::open("/dev/null", O_WRONLY);
    if (::chdir(dir.c_str()) != 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(120);
    ::alarm(60);
    zxExecHost(args);
}

TEST(ZxhostParallel, WritersIntoOneFolderLeaveOneWritersWholeSet) {
    const fs::path dir = fs::temp_directory_path() / ("zxParallel_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    constexpr int kWriters = 8;
    // Writer i: a contour ending at x = 100 + i in its boundary file, and a clearance plane of 50 + i
    // in its parameter file.
    for (int i = 0; i < kWriters; ++i) {
        std::ofstream(dir / ("w" + std::to_string(i) + ".json"))
            << "{\"contours\": [{\"name\": \"C\", \"points\": [[0, 0, 0], [" << 100 + i
            << ", 0, 0]]}], \"job\": {\"Contour\": [\"C\"]}}\n";
    }
    for (int round = 0; round < 12; ++round) {
        std::vector<pid_t> running;
        for (int i = 0; i < kWriters; ++i)
            running.push_back(
                startHost(dir, {"new", "Curv", "--doc", "w" + std::to_string(i) + ".json", "--set",
                                "*SICHEBENE=" + std::to_string(50 + i), "--write", "out"}));
        for (const pid_t child : running) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        const std::string cfg = textOf(dir / "out" / "zxCurv.cfg");
        const std::string boundary = textOf(dir / "out" / "1.bnd");
        int writers = 0;
        for (int i = 0; i < kWriters; ++i) {
            const bool inCfg = cfg.find("*SICHEBENE\t" + std::to_string(50 + i) + "\n") != std::string::npos;
            const bool inBoundary =
                boundary.find("P " + std::to_string(100 + i) + " 0 0\n") != std::string::npos;
            EXPECT_EQ(inCfg, inBoundary) << "round " << round << ", writer " << i;
            writers += inCfg ? 1 : 0;
        }
        EXPECT_EQ(writers, 1) << "round " << round;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 2)
            << "round " << round << ": no temporary and no lock file is left";
    }
    fs::remove_all(dir);
}

// A document of a Rupp job 1 and a Zres job 2 that follows it, as `new Zres --refjob Rupp` makes them,
// whose comments tell the writer apart: "<W>0" for the Rupp job's and "<W>1" for the Zres job's, in the
// files of their chain.
class ZxhostParallelChain : public zxRefJobDocument {
protected:
    void SetUp() override {
        zxRefJobDocument::SetUp();
        mDir = fs::temp_directory_path() / ("zxParallelChain_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "out");
        mpRef = placeRupp(1);
        mpJob = place(&vqZxNewZresDef, kcZresId, 2);
        ASSERT_TRUE(refer(mpJob, mpRef));
    }
    void TearDown() override {
        zxSetChainWriteHook({});
        fs::remove_all(mDir);
        zxRefJobDocument::TearDown();
    }

    void name(const std::string& writer) {
        ASSERT_TRUE(mpRef->cfg.mpProp->setPropValueAs("*COMMENT", vqCString(writer + "0")));
        ASSERT_TRUE(mpJob->cfg.mpProp->setPropValueAs("*COMMENT", vqCString(writer + "1")));
    }
    // The document file "<writer>.zxdb" of the jobs named for the writer.
    void save(const std::string& writer) {
        name(writer);
        std::FILE* sink = std::tmpfile();
        ASSERT_EQ(zxSaveJobDocument(nullptr, false, (mDir / (writer + ".zxdb")).string(), sink, sink,
                                    mDocument.get()),
                  0)
            << zxReadAll(sink);
        std::fclose(sink);
    }
    // The writer whose comment the chain's file in the output folder holds ("?" for none, "mixed" for
    // more than one).
    std::string writerOf(const char* file, char part, const std::vector<std::string>& writers) const {
        const std::string text = textOf(mDir / "out" / file);
        std::string found = "?";
        for (const std::string& writer : writers)
            if (text.find("*COMMENT\t" + writer + part + "\n") != std::string::npos)
                found = found == "?" ? writer : "mixed";
        return found;
    }
    std::vector<std::string> outFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(mDir / "out"))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path mDir;
    zxCycleJobDef* mpRef = nullptr;
    zxCycleJobDef* mpJob = nullptr;
};

TEST_F(ZxhostParallelChain, WritersOfChainsIntoOneFolderLeaveOneWritersWholeChain) {
    const std::vector<std::string> writers = {"A", "B"};
    for (const std::string& writer : writers)
        save(writer);
    for (int round = 0; round < 10; ++round) {
        std::vector<pid_t> running;
        for (int i = 0; i < 8; ++i)
            running.push_back(startHost(mDir, {"load", writers[i % 2] + ".zxdb", "--write", "out"}));
        for (const pid_t child : running) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        const std::string far = writerOf("zxRupp_1.cfg", '0', writers);
        EXPECT_TRUE(far == "A" || far == "B") << "round " << round << ": " << far;
        EXPECT_EQ(writerOf("zxZres.cfg", '1', writers), far) << "round " << round;
        EXPECT_EQ(outFiles(), (std::vector<std::string>{"zxRupp_1.cfg", "zxZres.cfg"}))
            << "round " << round << ": no temporary and no lock file is left";
    }
}

// A second writer started once the chain's far end is in place waits for the chain's last file: it
// puts none of its files in place before, and after it the folder holds its whole chain.
TEST_F(ZxhostParallelChain, ASecondWriterWaitsTillTheChainIsWritten) {
    const std::vector<std::string> writers = {"A", "B"};
    save("B");
    name("A");
    pid_t second = -1;
    bool ended = false;
    int status = 0;
    std::vector<std::string> seen;
    zxSetChainWriteHook([&](const std::string& file) {
        second = startHost(mDir, {"load", "B.zxdb", "--write", "out"});
        // Long enough for the second writer to write both its files (a few ms), were the lock not held.
        for (int wait = 0; wait < 20 && !ended; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            ended = ::waitpid(second, &status, WNOHANG) == second;
        }
        seen.push_back(fs::path(file).filename().string() +
                       (ended ? ": second writer ended" : ": second writer waits"));
        seen.push_back("far end " + writerOf("zxRupp_1.cfg", '0', writers) + ", job " +
                       writerOf("zxZres.cfg", '1', writers));
    });
    std::FILE* sink = std::tmpfile();
    EXPECT_EQ(zxWriteJobCfg(static_cast<vqIPofStatusCheck1*>(mpJob), (mDir / "out").string(), sink, sink), 0)
        << zxReadAll(sink);
    std::fclose(sink);
    EXPECT_EQ(seen, (std::vector<std::string>{"zxRupp_1.cfg: second writer waits", "far end A, job ?"}));
    ASSERT_GT(second, 0);
    if (!ended) {
        ASSERT_EQ(::waitpid(second, &status, 0), second);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(writerOf("zxRupp_1.cfg", '0', writers), "B");
    EXPECT_EQ(writerOf("zxZres.cfg", '1', writers), "B");
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"zxRupp_1.cfg", "zxZres.cfg"}));
}

// From the first lock the chain's write takes to the rename that puts the job's own file in place,
// another writer finds the folder busy at every call of the write: between the chain's files, and
// between the last of them and the job's own, whose temporary is written then.
TEST_F(ZxhostParallelChain, AnotherWriterFindsTheFolderBusyAtEveryCallUpToTheJobsOwnFile) {
    name("A");
    const fs::path out = mDir / "out";
    const std::thread::id writer = std::this_thread::get_id();
    struct Call {
        std::string msText; // "rename zxZres.cfg.123-4.tmp"
        bool mbBusy;
    };
    std::vector<Call> calls;
    zxSetFileCallHook([&](zxFileCall call, const std::string& path) {
        // The probe's own calls are another thread's. Between the writer's opening of the lock file and
        // its lock the probe would take the lock and remove the file, again at every try.
        if (std::this_thread::get_id() != writer) return 0;
        std::string why;
        const bool busy =
            fs::path(path).filename() == zxFileSet::kLockName || !zxAnotherThreadGetsLock(out, why);
        calls.push_back({zxFileCallName(call) + std::string(" ") + fs::path(path).filename().string(), busy});
        return 0;
    });
    std::FILE* sink = std::tmpfile();
    const int written = zxWriteJobCfg(static_cast<vqIPofStatusCheck1*>(mpJob), out.string(), sink, sink);
    zxSetFileCallHook({});
    EXPECT_EQ(written, 0) << zxReadAll(sink);
    std::fclose(sink);
    const auto starts = [](const Call& call, const std::string& text) {
        return call.msText.rfind(text, 0) == 0;
    };
    const auto firstLock = std::find_if(calls.begin(), calls.end(), [&](const Call& call) {
        return starts(call, std::string("flock ") + zxFileSet::kLockName);
    });
    const auto ownFile = std::find_if(calls.rbegin(), calls.rend(),
                                      [&](const Call& call) { return starts(call, "rename zxZres.cfg."); });
    ASSERT_NE(firstLock, calls.end());
    ASSERT_NE(ownFile, calls.rend());
    const auto last = ownFile.base();
    ASSERT_LT(firstLock, last);
    std::vector<std::string> free, between;
    for (auto call = firstLock + 1; call != last; ++call) {
        between.push_back(call->msText);
        if (!call->mbBusy) free.push_back(call->msText);
    }
    EXPECT_EQ(free, std::vector<std::string>()) << "another writer got the folder at these calls";
    // The window holds the chain's next file and the job's own temporary.
    EXPECT_TRUE(std::any_of(between.begin(), between.end(),
                            [](const std::string& text) { return text.rfind("open zxZres.cfg.", 0) == 0; }));
    std::string why;
    EXPECT_TRUE(zxAnotherThreadGetsLock(out, why)) << why;
    EXPECT_EQ(writerOf("zxRupp_1.cfg", '0', {"A"}), "A");
    EXPECT_EQ(writerOf("zxZres.cfg", '1', {"A"}), "A");
}

} // namespace

#endif
