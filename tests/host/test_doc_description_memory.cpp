// The document description's memory when it refuses a text: the fault is worded from the one walk
// over the text, never from a tree of it, so a refused description costs a few times its size (Linux
// only, as zxPeakMemory.h measures it).
#if !defined(_WIN32)
#include "zxDocDescription.h"
#include "zxDocument.h"
#include "zxPeakMemory.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The peak of reading the file as zxhost reads a description, in whole multiples of the file's size;
// 100 when the read took it.
int peakOfRefusal(const std::filesystem::path& file, std::size_t bytes) {
    return zxPeakMultiple(bytes, [&] {
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        return !zxLoadDocDescription(file.string(), *document, description, error, "Cast");
    });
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
