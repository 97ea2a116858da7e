// Several zxhost processes writing Curv jobs into one folder at once: every job of a new document has
// the job id 1, so they all write "zxCurv.cfg" and "1.bnd", and what is left is one writer's whole set.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxHostExec.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the built zxhost in dir with args, its output thrown away; the process id.
pid_t startHost(const fs::path& dir, const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int null = ::open("/dev/null", O_WRONLY);
    if (::chdir(dir.c_str()) != 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(120);
    ::alarm(60);
    zxExecHost(args);
}

TEST(ZxhostParallel, WritersIntoOneFolderLeaveOneWritersWholeSet) {
    const fs::path dir = fs::temp_directory_path() / ("zxParallel_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    constexpr int kWriters = 8;
    // Writer i: a contour ending at x = 100 + i in its boundary file, and a clearance plane of 50 + i
    // in its parameter file.
    for (int i = 0; i < kWriters; ++i) {
        std::ofstream(dir / ("w" + std::to_string(i) + ".json"))
            << "{\"contours\": [{\"name\": \"C\", \"points\": [[0, 0, 0], [" << 100 + i
            << ", 0, 0]]}], \"job\": {\"Contour\": [\"C\"]}}\n";
    }
    for (int round = 0; round < 12; ++round) {
        std::vector<pid_t> running;
        for (int i = 0; i < kWriters; ++i)
            running.push_back(
                startHost(dir, {"new", "Curv", "--doc", "w" + std::to_string(i) + ".json", "--set",
                                "*SICHEBENE=" + std::to_string(50 + i), "--write", "out"}));
        for (const pid_t child : running) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        const std::string cfg = textOf(dir / "out" / "zxCurv.cfg");
        const std::string boundary = textOf(dir / "out" / "1.bnd");
        int writers = 0;
        for (int i = 0; i < kWriters; ++i) {
            const bool inCfg = cfg.find("*SICHEBENE\t" + std::to_string(50 + i) + "\n") != std::string::npos;
            const bool inBoundary =
                boundary.find("P " + std::to_string(100 + i) + " 0 0\n") != std::string::npos;
            EXPECT_EQ(inCfg, inBoundary) << "round " << round << ", writer " << i;
            writers += inCfg ? 1 : 0;
        }
        EXPECT_EQ(writers, 1) << "round " << round;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 2)
            << "round " << round << ": no temporary and no lock file is left";
    }
    fs::remove_all(dir);
}

} // namespace

#endif
