// The built command-line host under a memory limit: a command that runs out of memory ends with a
// message and exit 1, not with an uncaught exception, and the files it would have replaced stay whole.
// Linux only (the limit is RLIMIT_AS in a forked child); not under the address sanitizer, whose
// reserved shadow memory no address-space limit admits.
#if !defined(_WIN32)
#if defined(__SANITIZE_ADDRESS__)
#define ZX_NO_MEMORY_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZX_NO_MEMORY_LIMIT 1
#endif
#endif

#include "vqIZxCycleJobDef1.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxHostFiles.h"
#include "zxhostRun.h"
#include "zxhostStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs zxhost in dir with args and at most limit bytes of address space.
HostRun runLimited(const std::string& dir, const std::vector<std::string>& args, rlim_t limit) {
    HostLimits limits;
    limits.mnAddressSpace = limit;
    limits.mnSeconds = 60;
    return runHost(dir, args, limits);
}

class HostMemory : public testing::Test {
protected:
    HostMemory() : mDir(testing::TempDir() + "zxhost_memory_" + std::to_string(::getpid())) {
        ::mkdir(mDir.c_str(), 0755);
    }
    ~HostMemory() override {
        for (const char* name : {"small.zxdb", "large.zxdb", "job.zxdb", "large.cfg"})
            std::remove((mDir + "/" + name).c_str());
        ::rmdir(mDir.c_str());
    }

    // A document of n Cast jobs, saved with its list.
    void saveCasts(const std::string& name, std::size_t n) {
        zxRef<zxDocument> document = zxDocument::metric();
        for (std::size_t i = 0; i < n; ++i) {
            vqIUnknown* job = nullptr;
            ASSERT_TRUE(vqZxNewCastDef("Cast", document->model(), &job));
            ASSERT_EQ(document->jobList().place(job), nQarn::ifOk);
            job->relRef();
        }
        std::FILE* sink = std::tmpfile();
        ASSERT_EQ(zxSaveJobDocument(document->jobList().job(0), false, mDir + "/" + name, sink, sink,
                                    document.get()),
                  0);
        std::fclose(sink);
        document->jobList().clear();
    }
    // The smallest limit, in steps of 16 MiB, under which zxhost loads the small document: what the
    // host itself takes.
    rlim_t baseline() {
        for (rlim_t limit = rlim_t(32) << 20; limit <= rlim_t(4) << 30; limit += rlim_t(16) << 20)
            if (runLimited(mDir, {"load", "small.zxdb"}, limit).mnExit == 0) return limit;
        return 0;
    }

    std::string mDir;
};

TEST_F(HostMemory, RunningOutOfMemoryIsAnErrorWithExitOneAndLosesNoFile) {
#if defined(ZX_NO_MEMORY_LIMIT)
    GTEST_SKIP() << "the address sanitizer admits no address-space limit";
#endif
    saveCasts("small.zxdb", 1);
    saveCasts("large.zxdb", 3000);
    saveCasts("job.zxdb", 1);
    const std::string job = zxFileBytes(mDir + "/job.zxdb");
    {
        // Parameter-file entries that a read takes many times their size to hold.
        std::ofstream cfg(mDir + "/large.cfg", std::ios::binary);
        cfg << "#zxcfg 1\n";
        for (int i = 0; i < 3000000; ++i)
            cfg << "*K" << i << "\t1\n";
    }
    const rlim_t base = baseline();
    ASSERT_NE(base, 0u) << "zxhost does not load a one-job document under 4 GiB";
    const rlim_t limit = base + (rlim_t(48) << 20);

    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"loading a large document", {"load", "large.zxdb"}},
        {"reading a large parameter file before a save",
         {"new", "Cast", "--read", "large.cfg", "--save", "job.zxdb"}},
    };
    for (const Case& c : cases) {
        const HostRun run = runLimited(mDir, c.args, limit);
        EXPECT_EQ(run.mnExit, 1) << c.what << ": " << run.msErr;
        EXPECT_EQ(run.msErr.rfind("zxhost: ", 0), 0u) << c.what << ": " << run.msErr;
        EXPECT_EQ(zxFileBytes(mDir + "/job.zxdb"), job) << c.what;
    }
    EXPECT_EQ(runLimited(mDir, {"load", "job.zxdb"}, limit).mnExit, 0) << "the saved file still loads";
}

} // namespace
#endif
