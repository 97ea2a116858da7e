// The folder lock that puts a set of files in place one writer after the other: while one holder has
// it, no other gets it, in this process or another (a lock file opened anew each time), and it leaves
// no lock file behind.
#include "zxFileIO.h"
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

} // namespace
