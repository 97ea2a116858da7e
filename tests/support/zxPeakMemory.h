// The peak memory of one piece of work, in multiples of the size of its input. Linux only: the peak is
// the kernel's count of the process's resident memory (VmHWM), measured in a child process of its own
// so that nothing else the suite does counts.
#pragma once

#if !defined(_WIN32)
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zxPeakMemoryDetail {

inline long statusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

} // namespace zxPeakMemoryDetail

// Runs work() in a child process and answers the child's peak resident memory above what it held when
// work began, in whole multiples of bytes, at most 99; 100 when work answers false, when the system does
// not tell or when the child does not end by itself.
template <class Work> int zxPeakMultiple(std::size_t bytes, Work work) {
    using zxPeakMemoryDetail::statusKiB;
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKiB("VmRSS:");
        const bool done = work();
        const long peak = statusKiB("VmHWM:") - before;
        ::_exit(!done || before < 0 ? 100 : static_cast<int>(std::min(99.0, peak * 1024.0 / bytes)));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 100;
    return WEXITSTATUS(status);
}
#endif
