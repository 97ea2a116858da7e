// Runs the built command-line host as a user runs it, in a scratch directory, and reads what it left.
// POSIX only: the suites that include it spawn zxhost with fork and exec.
#pragma once
#if !defined(_WIN32)
#include "zxHostExec.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct HostRun {
    int mnExit = -1;
    std::string msOut;
    std::string msErr;
};

// What a run of zxhost may take: bytes of the files it writes, of its address space and of its stack
// (none when negative or 0), and seconds before it is ended.
struct HostLimits {
    long mnFileSize = -1;
    rlim_t mnAddressSpace = 0;
    rlim_t mnStack = 0;
    unsigned mnSeconds = 20;
    // The file standard output is written to instead of one the run reads back ("/dev/full"); empty:
    // the run's own.
    std::string msOut;
};

// Runs the built zxhost in dir with args under the limits; its output goes to files beside dir. A run
// that takes longer than its seconds is ended (the bounded reads must end at once).
inline HostRun runHost(const std::string& dir, const std::vector<std::string>& args,
                       const HostLimits& limits) {
    const std::string outPath = dir + ".out";
    const std::string errPath = dir + ".err";
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        const std::string& outTo = limits.msOut.empty() ? outPath : limits.msOut;
        const int out = ::open(outTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(121);
        if (limits.mnFileSize >= 0) {
            const struct rlimit limit = {static_cast<rlim_t>(limits.mnFileSize),
                                         static_cast<rlim_t>(limits.mnFileSize)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
        }
        if (limits.mnAddressSpace > 0) {
            const struct rlimit limit = {limits.mnAddressSpace, limits.mnAddressSpace};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(122);
        }
        if (limits.mnStack > 0) {
            const struct rlimit limit = {limits.mnStack, limits.mnStack};
            if (::setrlimit(RLIMIT_STACK, &limit) != 0) ::_exit(122);
        }
        ::alarm(limits.mnSeconds);
        zxExecHost(args);
    }
    HostRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        run.mnExit = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    run.msOut = fileText(outPath);
    run.msErr = fileText(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// Runs the built zxhost in dir with args, its files at most fileSizeLimit bytes when it is not negative.
inline HostRun runHost(const std::string& dir, const std::vector<std::string>& args,
                       long fileSizeLimit = -1) {
    HostLimits limits;
    limits.mnFileSize = fileSizeLimit;
    return runHost(dir, args, limits);
}

// Every file under dir, as paths relative to it, sorted.
inline std::vector<std::string> listing(const std::string& dir, const std::string& prefix = "") {
    std::vector<std::string> found;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info;
        const std::string path = dir + "/" + name;
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            for (const std::string& inner : listing(path, prefix + name + "/"))
                found.push_back(inner);
        } else {
            found.push_back(prefix + name);
        }
    }
    ::closedir(d);
    std::sort(found.begin(), found.end());
    return found;
}

inline void removeTree(const std::string& dir) {
    for (const std::string& file : listing(dir))
        std::remove((dir + "/" + file).c_str());
    // Directories deepest first: a name's parents come before it in the sorted listing.
    std::vector<std::string> dirs;
    std::function<void(const std::string&)> collect = [&](const std::string& at) {
        DIR* d = ::opendir(at.c_str());
        if (!d) return;
        while (const dirent* entry = ::readdir(d)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat info;
            if (::lstat((at + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                dirs.push_back(at + "/" + name);
                collect(at + "/" + name);
            }
        }
        ::closedir(d);
    };
    collect(dir);
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it)
        ::rmdir(it->c_str());
    ::rmdir(dir.c_str());
}

// A scratch directory of its own for each test, removed with everything in it.
class zxScratchDir {
public:
    zxScratchDir() {
        char pattern[] = "/tmp/zx_cli_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        msPath = made ? made : "";
    }
    ~zxScratchDir() { removeTree(msPath); }
    zxScratchDir(const zxScratchDir&) = delete;
    zxScratchDir& operator=(const zxScratchDir&) = delete;
    const std::string& path() const { return msPath; }

private:
    std::string msPath;
};
#endif
