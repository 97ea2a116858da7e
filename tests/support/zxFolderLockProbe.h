// What the tests of the folder lock ask from outside the writer: whether another thread gets the lock.
#pragma once

#include "zxFileIO.h"

#include <filesystem>
#include <string>
#include <thread>

// Whether a thread other than the caller's gets the folder's lock without waiting; why not, when not.
inline bool zxAnotherThreadGetsLock(const std::filesystem::path& dir, std::string& why) {
    bool got = false;
    std::thread other([&] {
        const zxFolderLock lock(dir.string(), false);
        got = lock.held(why);
    });
    other.join();
    return got;
}
