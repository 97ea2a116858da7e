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

// A parameterised test's name ("Case/0") and its suite's ("Table/Suite") hold slashes: they become
// underscores, so that the directory stands right in the temporary one and goes with it.
inline std::filesystem::path zxTestTempDir(const std::string& prefix) {
    std::string name = prefix + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(static_cast<long>(zxProcessId()));
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / name;
}
