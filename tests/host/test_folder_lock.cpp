// The folder lock that puts a set of files in place one writer after the other: while one holder has
// it, no other gets it, in this process or another (a lock file opened anew each time), and it leaves
// no lock file behind. A thread that holds it takes it again without waiting for itself, and a hold
// keeps it from the first lock to the hold's end, as a chain of sets is put in place.
#include "zxFileIO.h"
#include "zxFolderLockProbe.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(FolderLock, HoldersFollowOneAnotherAndLeaveNoLockFile) {
    const std::filesystem::path dir = zxTestTempDir("zxFolderLock_");
    std::filesystem::create_directories(dir);
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<std::thread> holders;
    for (int t = 0; t < 4; ++t) {
        holders.emplace_back([&] {
            for (int n = 0; n < 50; ++n) {
                const zxFolderLock lock(dir.string());
                std::string error;
                if (!lock.held(error)) {
                    ADD_FAILURE() << error;
                    return;
                }
                if (inside.fetch_add(1) != 0) ++overlaps;
                std::this_thread::yield();
                inside.fetch_sub(1);
            }
        });
    }
    for (std::thread& holder : holders)
        holder.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

TEST(FolderLock, IsReEntrantOnItsThreadAndAHoldKeepsItTillTheHoldGoes) {
    const std::filesystem::path dir = zxTestTempDir("zxFolderLock_");
    std::filesystem::create_directories(dir);
    const std::string busy =
        "cannot lock " + dir.string() + "/" + zxFileSet::kLockName + ": another writer holds it";
    std::string why;
    {
        const zxFolderLock outer(dir.string());
        ASSERT_TRUE(outer.held(why)) << why;
        {
            // Another path to the folder, not waited for: it shares the thread's lock.
            const zxFolderLock inner((dir / "." / "").string(), false);
            EXPECT_TRUE(inner.held(why)) << why;
        }
        EXPECT_FALSE(zxAnotherThreadGetsLock(dir, why)) << "the inner lock's end let the folder go";
        EXPECT_EQ(why, busy);
    }
    EXPECT_TRUE(zxAnotherThreadGetsLock(dir, why)) << why;
    {
        const zxFolderHold hold(dir.string());
        EXPECT_TRUE(zxAnotherThreadGetsLock(dir, why)) << "a hold takes nothing by itself: " << why;
        for (int set = 0; set < 2; ++set) {
            const zxFolderLock lock(dir.string(), false);
            EXPECT_TRUE(lock.held(why)) << "set " << set << ": " << why;
        }
        EXPECT_FALSE(zxAnotherThreadGetsLock(dir, why)) << "the hold let the folder go with its sets' locks";
        EXPECT_EQ(why, busy);
        { const zxFolderHold nested(dir.string()); }
        EXPECT_FALSE(zxAnotherThreadGetsLock(dir, why)) << "a nested hold's end let the folder go";
    }
    EXPECT_TRUE(zxAnotherThreadGetsLock(dir, why)) << why;
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

} // namespace
