// The command-line front of the host stand-in: loads the cycle module and drives it.
#include "zxHostHeap.h"
#include "zxhostCommand.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

// Running out of memory ends any command with a message and exit 1. Every file a command writes is
// replaced only when it is whole, so the unwinding leaves every file as it was or wholly new.
int main(int argc, char** argv) {
    zxSetHostHeapPolicy();
#if defined(SIGXFSZ)
    // A file-size limit then fails the write with its reason instead of killing the host halfway.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        return zxRunHostCommand(std::vector<std::string>(argv + 1, argv + argc), ZX_DEFAULT_MODULE);
    } catch (const std::bad_alloc&) {
        std::fputs("zxhost: out of memory; the command stopped and no file was replaced by a partial one\n",
                   stderr);
        return 1;
    }
}
