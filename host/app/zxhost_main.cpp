// The command-line front of the host stand-in: loads the cycle module and drives it.
#include "zxModuleLoader.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
int usage() {
    std::fprintf(stderr, "usage: zxhost [--module PATH] exports\n");
    return 64;
}

const char* const kExports[] = {"canUnload",      "lockModule",     "unlockModule",   "vqZxNewCastDef",
                                "vqZxNewCurvDef", "vqZxNewIsoDef",  "vqZxNewPeclDef", "vqZxNewPlunDef",
                                "vqZxNewRmatDef", "vqZxNewRuppDef", "vqZxNewRwrkDef", "vqZxNewScalDef",
                                "vqZxNewStocDef", "vqZxNewZfinDef", "vqZxNewZresDef"};
} // namespace

int main(int argc, char** argv) {
    std::string modulePath = ZX_DEFAULT_MODULE;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--module") == 0) {
        modulePath = argv[i + 1];
        i += 2;
    }
    if (i >= argc) return usage();

    zxModuleLoader module;
    if (!module.open(modulePath)) {
        std::fprintf(stderr, "zxhost: %s\n", module.error().c_str());
        return 1;
    }
    const std::string command = argv[i];
    if (command == "exports") {
        int missing = 0;
        for (const char* name : kExports) {
            const bool found = module.symbol(name) != nullptr;
            std::printf("%-16s %s\n", name, found ? "found" : "MISSING");
            missing += found ? 0 : 1;
        }
        return missing == 0 ? 0 : 1;
    }
    return usage();
}
