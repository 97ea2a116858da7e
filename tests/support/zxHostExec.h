// The child's side of running the built zxhost from a test: the command line and the exec (POSIX).
#pragma once

#include <string>
#include <unistd.h>
#include <vector>

// Replaces the forked child by zxhost with args; a failed exec ends the child with 123.
[[noreturn]] inline void zxExecHost(const std::vector<std::string>& args) {
    std::string host = ZX_HOST_PATH;
    std::vector<std::string> copies = args;
    std::vector<char*> argv{host.data()};
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(host.c_str(), argv.data());
    ::_exit(123);
}
