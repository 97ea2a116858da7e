// The command-line front of the host stand-in: loads the cycle module and drives it.
#include "vqAssert.h"
#include "vqCPrPropertySet.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknown.h"
#include "vqIZentroxModel1.h"
#include "zxDocDescription.h"
#include "zxDocument.h"
#include "zxJobPrinter.h"
#include "zxModuleLoader.h"
#include "zxhostCfg.h"
#include "zxhostEdit.h"
#include "zxhostStore.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
int usage() {
    std::fprintf(stderr,
                 "usage: zxhost [--module PATH] exports\n"
                 "       zxhost [--module PATH] new TYPE [--inch] [--set NAME=VALUE]... "
                 "[--doc FILE] [--answer [KEY=]yes|no|N]... [--read FILE] [--write DIR] [--save FILE]\n"
                 "       zxhost [--module PATH] load FILE\n");
    return 64;
}

using zxFactory = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

const char* const kTypeIds[] = {"Cast", "Curv", "Iso",  "Pecl", "Plun", "Rmat",
                                "Rupp", "Rwrk", "Scal", "Stoc", "Zfin", "Zres"};

// The type id that names the factory, found without regard to case as the factories compare; null
// for none.
const char* canonicalTypeId(const std::string& type) {
    for (const char* id : kTypeIds) {
        if (type.size() != std::strlen(id)) continue;
        bool same = true;
        for (std::size_t k = 0; k < type.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(type[k])) ==
                   std::tolower(static_cast<unsigned char>(id[k]));
        if (same) return id;
    }
    return nullptr;
}

void reportAssertions() {
    for (const std::string& text : vqAssertLog())
        std::fprintf(stderr, "zxhost: the module reported: %s\n", text.c_str());
}

// Builds a job of the type through its factory, in a new inch or metric document, and prints its
// parameters in creation order; then the edits of the plan, the parameter-file read and write, and the
// save, each if asked.
int newJob(const zxModuleLoader& module, const std::string& type, bool inch, const std::string& docPath,
           const zxHostEditPlan& edits, const zxHostCfgPlan& cfgPlan, const zxHostStorePlan& store) {
    const char* id = canonicalTypeId(type);
    if (!id) {
        std::fprintf(stderr, "zxhost: unknown job type %s\n", type.c_str());
        return 64;
    }
    const std::string factoryName = std::string("vqZxNew") + id + "Def";
    auto factory = reinterpret_cast<zxFactory>(module.symbol(factoryName.c_str()));
    if (!factory) {
        std::fprintf(stderr, "zxhost: the module does not export %s\n", factoryName.c_str());
        return 1;
    }
    zxRef<zxDocument> document = inch ? zxDocument::inch() : zxDocument::metric();
    zxDocDescription description;
    std::string docError;
    if (!docPath.empty() && !zxLoadDocDescription(docPath, *document, description, docError)) {
        std::fprintf(stderr, "zxhost: %s\n", docError.c_str());
        return 1;
    }
    if (inch && description.mbUnitsGiven && !description.mbInch) {
        std::fprintf(stderr, "zxhost: --inch, but %s describes a metric document\n", docPath.c_str());
        return 64;
    }
    inch = inch || description.mbInch;
    vqIUnknown* job = nullptr;
    const bool built = factory(type.c_str(), document->model(), &job);
    reportAssertions();
    if (!built || !job) {
        std::fprintf(stderr, "zxhost: %s refused to build a %s job\n", factoryName.c_str(), type.c_str());
        return 1;
    }
    auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
    int result = 0;
    if (set && !zxAttachDocRefs(description, *document, *set, docError)) {
        std::fprintf(stderr, "zxhost: %s: %s\n", docPath.c_str(), docError.c_str());
        result = 1;
    } else if (set) {
        std::printf("%s job in %s document: %u properties\n", id, inch ? "an inch" : "a metric",
                    set->count());
        std::fputs(zxDescribeParameters(*set).c_str(), stdout);
        if (!edits.empty()) result = zxApplyEdits(job, edits, stdout);
        if (result == 0 && !cfgPlan.empty()) result = zxRunCfgPlan(job, cfgPlan, stdout, stderr);
        if (result == 0 && !store.msSavePath.empty())
            result = zxSaveJobDocument(job, inch, store.msSavePath, stdout, stderr, document.get());
    } else {
        reportAssertions();
        std::fprintf(stderr, "zxhost: the %s job has no property set\n", id);
        result = 1;
    }
    if (object) object->relRef();
    job->relRef();
    return result;
}

const char* const kExports[] = {"canUnload",      "lockModule",     "unlockModule",   "vqZxNewCastDef",
                                "vqZxNewCurvDef", "vqZxNewIsoDef",  "vqZxNewPeclDef", "vqZxNewPlunDef",
                                "vqZxNewRmatDef", "vqZxNewRuppDef", "vqZxNewRwrkDef", "vqZxNewScalDef",
                                "vqZxNewStocDef", "vqZxNewZfinDef", "vqZxNewZresDef"};
} // namespace

int main(int argc, char** argv) {
#if defined(SIGXFSZ)
    // A file-size limit then fails the write with its reason instead of killing the host halfway.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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
    if (command == "new" && argc - i >= 2) {
        const std::vector<std::string> args(argv + i + 2, argv + argc);
        bool inch = false;
        zxHostEditPlan edits;
        zxHostCfgPlan cfgPlan;
        zxHostStorePlan store;
        std::string docPath;
        for (std::size_t k = 0; k < args.size();) {
            std::string error;
            if (args[k] == "--doc") {
                if (k + 1 >= args.size() || args[k + 1].empty()) return usage();
                docPath = args[k + 1];
                k += 2;
                continue;
            }
            int used = zxTakeEditOption(args, k, edits, error);
            if (used == 0) used = zxTakeStoreOption(args, k, store, error);
            if (used == 0) used = zxTakeCfgOption(args, k, cfgPlan, error);
            if (used < 0) {
                std::fprintf(stderr, "zxhost: %s\n", error.c_str());
                return 64;
            }
            if (used == 0 && args[k] != "--inch") return usage();
            inch = inch || used == 0;
            k += used == 0 ? 1 : static_cast<std::size_t>(used);
        }
        return newJob(module, argv[i + 1], inch, docPath, edits, cfgPlan, store);
    }
    if (command == "load" && argc - i == 2) return zxLoadJobDocument(module, argv[i + 1], stdout, stderr);
    return usage();
}
