// A scratch directory for the running test: named after the test and the process, so that suites
// run at the same time (the debug and sanitizer builds, several checkouts) never share one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <process.h>
#define zxProcessId _getpid
#else
#include <unistd.h>
#define zxProcessId getpid
#endif

inline std::filesystem::path zxTestTempDir(const std::string& prefix) {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::filesystem::temp_directory_path() /
           (prefix + test + "_" + std::to_string(static_cast<long>(zxProcessId())));
}
