// The host's file paths: a directory and a name joined, a path taken apart, removal of a missing file.
#include "vqCFile.h"

#include <gtest/gtest.h>

namespace {

TEST(FileParts, JoinsAndTakesPathsApart) {
    // Joined with the platform's separator, unless the directory ends in one of either kind.
#if defined(_WIN32)
    EXPECT_STREQ(vqCFile("C:\\a\\b", "17.bnd").fullPath(), "C:\\a\\b\\17.bnd");
#else
    EXPECT_STREQ(vqCFile("/a/b", "17.bnd").fullPath(), "/a/b/17.bnd");
#endif
    EXPECT_STREQ(vqCFile("/a/b/", "17.bnd").fullPath(), "/a/b/17.bnd");
    EXPECT_STREQ(vqCFile("C:\\a\\", "17.bnd").fullPath(), "C:\\a\\17.bnd");
    EXPECT_STREQ(vqCFile(nullptr, "17.bnd").fullPath(), "17.bnd");
    const vqCFile pof("C:\\nc\\plan.pof");
    EXPECT_STREQ(pof.path(), "C:\\nc");
    EXPECT_STREQ(pof.nameWithoutExtension(), "plan");
    EXPECT_STREQ(pof.extension(), "pof");
    const vqCFile bare("plan");
    EXPECT_STREQ(bare.path(), "");
    EXPECT_STREQ(bare.extension(), "");
    EXPECT_FALSE(vqCFile("/nonexistent-zx-dir", "x").remove());
}

} // namespace
