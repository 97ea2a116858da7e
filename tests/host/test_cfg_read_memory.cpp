// The parameter-file reader's memory: a file of many short entries is held in a few times its size.
// Linux only, as zxPeakMemory.h measures it.
#if !defined(_WIN32)
#include "vqCCfgEntry.h"
#include "zxCfgStreams.h"
#include "zxPeakMemory.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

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
    // The peak in whole multiples of the file's size, or 100 when the read failed.
    const int peak = zxPeakMultiple(bytes, [&] {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromFile(file.string());
        vqCCfgEntry entry;
        std::size_t entries = 0;
        while (in && in->nextEntry(entry) == vqICfgIStream1::eEntry)
            ++entries;
        return entries != 0;
    });
    std::filesystem::remove(file);
    EXPECT_LT(peak, 6) << "peak memory in multiples of the file's size";
}

} // namespace

#endif
