// The parameter-file reader's memory: a file of many short entries is held in a few times its size.
// Linux only: the peak is the kernel's count of the process's resident memory (VmHWM), measured in a
// child process of its own so that nothing else the suite does counts.
#if !defined(_WIN32)
#include "vqCCfgEntry.h"
#include "zxCfgStreams.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long statusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

TEST(CfgReadMemory, AFileOfShortEntriesIsHeldInAFewTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own bookkeeping is part of every allocation";
#endif
    const std::filesystem::path file = zxTestTempDir("zxCfgMemory_").replace_extension(".cfg");
    std::size_t bytes = 0;
    {
        // Written line by line, so that no large buffer of the writing is left to the heap.
        std::ofstream out(file, std::ios::binary);
        out << "#zxcfg 1\n";
        for (unsigned n = 0; bytes < (std::size_t(8) << 20); ++n) {
            const std::string line = "K" + std::to_string(n % 1000) + "\t1\n";
            out << line;
            bytes += line.size();
        }
        out << "#end\n";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKiB("VmRSS:");
        zxRef<zxCfgIStream> in = zxCfgIStream::fromFile(file.string());
        vqCCfgEntry entry;
        std::size_t entries = 0;
        while (in && in->nextEntry(entry) == vqICfgIStream1::eEntry)
            ++entries;
        const long peak = statusKiB("VmHWM:") - before;
        // The child's answer: the peak in whole multiples of the file's size, or 100 when the read failed.
        ::_exit(entries == 0 || before < 0 ? 100 : static_cast<int>(std::min(99.0, peak * 1024.0 / bytes)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::remove(file);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_LT(WEXITSTATUS(status), 6) << "peak memory in multiples of the file's size";
}

} // namespace

#endif
