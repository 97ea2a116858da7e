// The document description's memory when it refuses a text: the fault is worded from the one walk
// over the text, never from a tree of it, so a refused description costs a few times its size. Linux
// only: the peak is the kernel's count of the process's resident memory (VmHWM), measured in a child
// process of its own so that nothing else the suite does counts.
#if !defined(_WIN32)
#include "zxDocDescription.h"
#include "zxDocument.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The peak resident memory of reading the file as zxhost reads a description, in whole multiples of
// the file's size; 100 when the read took it or the system does not tell.
int peakOfRefusal(const std::filesystem::path& file, std::size_t bytes) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKiB("VmRSS:");
        bool taken = true;
        {
            zxRef<zxDocument> document = zxDocument::metric();
            zxDocDescription description;
            std::string error;
            taken = zxLoadDocDescription(file.string(), *document, description, error, "Cast");
        }
        const long peak = statusKiB("VmHWM:") - before;
        ::_exit(taken || before < 0 ? 100 : static_cast<int>(std::min(99.0, peak * 1024.0 / bytes)));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 100;
    return WEXITSTATUS(status);
}

TEST(DocDescriptionMemory, ARefusedDescriptionPeaksAtAFewTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own bookkeeping is part of every allocation";
#endif
    // Malformed at its end, nested past the bound from its 33rd byte: a tree of it took over 60 times its
    // size.
    const std::filesystem::path file = zxTestTempDir("zxDocMemory_").replace_extension(".json");
    const std::size_t bytes = std::size_t(4) << 20;
    std::ofstream(file, std::ios::binary) << std::string(bytes, '[');
    const int peak = peakOfRefusal(file, bytes);
    std::filesystem::remove(file);
    EXPECT_LT(peak, 25) << "peak memory in multiples of the description's size";
}

} // namespace

#endif
