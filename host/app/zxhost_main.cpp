// The command-line front of the host stand-in: loads the cycle module and drives it.
#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknown.h"
#include "vqIZentroxModel1.h"
#include "vqIZxCycleJobDef1.h"
#include "zxDocDescription.h"
#include "zxDocument.h"
#include "zxFeedbackSvg.h"
#include "zxJobPrinter.h"
#include "zxModuleLoader.h"
#include "zxhostCfg.h"
#include "zxhostEdit.h"
#include "zxhostStore.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kUsageError = 64;

const char kUsage[] =
    "usage: zxhost [--module PATH] exports\n"
    "       zxhost [--module PATH] new TYPE [--inch] [--doc FILE] [--refjob TYPE] [--set NAME=VALUE]...\n"
    "                                       [--answer [KEY=]yes|no|N]... [--read FILE] [--write DIR] [--save "
    "FILE]\n"
    "                                       [--feedback FILE.svg]\n"
    "       zxhost [--module PATH] load FILE\n"
    "       zxhost --help | help\n"
    "TYPE is one of Cast, Curv, Iso, Pecl, Plun, Rmat, Rupp, Rwrk, Scal, Stoc, Zfin, Zres (any case).\n"
    "Exit codes: 0 done, 1 a request was refused or failed (the reason on standard error),\n"
    "64 a wrong command line.\n";

int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "zxhost: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return kUsageError;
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
    vqAssertLogClear(); // each report once
}

// A host brings a new job in line with the document it was placed in before it shows or calculates it:
// the job's rules settle what depends on the attached objects (a Zfin job without a direction object
// turns its boundary projection off). What the check throws fails the run.
bool checkConsistency(vqIUnknown* job, const char* id) {
    auto* def = static_cast<vqIZxCycleJobDef1*>(job->queryInterface("vqIZxCycleJobDef1"));
    if (!def) return true;
    bool ok = true;
    try {
        def->consistencyCheck();
    } catch (...) {
        ok = false;
    }
    def->relRef();
    reportAssertions();
    if (!ok) std::fprintf(stderr, "zxhost: the consistency check of the %s job failed\n", id);
    return ok;
}

// The requests after the printout, in their order: the edits, the read, the write, the save. The first
// that fails ends the run; the ones it leaves are named, so that nothing is skipped without a word.
int runRequests(vqIUnknown* job, vqIUnknown* reference, bool inch, zxDocument& document,
                const zxHostEditPlan& edits, const zxHostCfgPlan& cfgPlan, const zxHostStorePlan& store) {
    struct Request {
        std::string msName; // as the command line gave it
        std::string msFailure;
        std::function<int()> run;
    };
    std::vector<Request> requests;
    if (reference)
        requests.push_back({"--refjob", "the reference job was not linked",
                            [&] { return zxLinkReferenceJob(job, reference, edits, stdout); }});
    if (!edits.empty())
        requests.push_back(
            {"--set", "an edit was not applied", [&] { return zxApplyEdits(job, edits, stdout); }});
    if (!cfgPlan.msReadFile.empty())
        requests.push_back({"--read " + cfgPlan.msReadFile, "the read did not go through",
                            [&] { return zxReadJobCfg(job, cfgPlan.msReadFile, stdout, stderr); }});
    if (!cfgPlan.msWriteDir.empty())
        requests.push_back({"--write " + cfgPlan.msWriteDir, "the write failed",
                            [&] { return zxWriteJobCfg(job, cfgPlan.msWriteDir, stdout, stderr); }});
    if (!store.msSavePath.empty())
        requests.push_back(
            {"--save " + store.msSavePath, "the save failed",
             [&] { return zxSaveJobDocument(job, inch, store.msSavePath, stdout, stderr, &document); }});
    if (!store.msFeedbackPath.empty())
        requests.push_back(
            {"--feedback " + store.msFeedbackPath, "the feedback was not drawn",
             [&] { return zxWriteJobFeedbackSvg(job, document, store.msFeedbackPath, stdout, stderr); }});
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].run() == 0) continue;
        std::string left;
        for (std::size_t k = i + 1; k < requests.size(); ++k)
            left += (left.empty() ? "" : ", ") + requests[k].msName;
        if (!left.empty())
            std::fprintf(stderr, "zxhost: not run, since %s: %s\n", requests[i].msFailure.c_str(),
                         left.c_str());
        return 1;
    }
    return 0;
}

// Builds a job of the type through its factory, in a new inch or metric document, and prints its
// parameters in creation order; then the edits of the plan, the parameter-file read and write, and the
// save, each if asked.
// A job of the type made by its factory for the document; null (the reason on standard error) when
// the module has no such factory or it refused.
vqIUnknown* makeJob(const zxModuleLoader& module, const char* id, const std::string& type,
                    zxDocument& document) {
    const std::string factoryName = std::string("vqZxNew") + id + "Def";
    auto factory = reinterpret_cast<zxFactory>(module.symbol(factoryName.c_str()));
    if (!factory) {
        std::fprintf(stderr, "zxhost: the module does not export %s\n", factoryName.c_str());
        return nullptr;
    }
    vqIUnknown* job = nullptr;
    const bool built = factory(type.c_str(), document.model(), &job);
    reportAssertions();
    if (!built || !job) {
        std::fprintf(stderr, "zxhost: %s refused to build a %s job\n", factoryName.c_str(), type.c_str());
        if (job) job->relRef();
        return nullptr;
    }
    return job;
}

// The job's "*JOBID", as the host numbers the jobs of a document.
void numberJob(vqIUnknown* job, long id) {
    auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    if (!object) return;
    if (vqCPrPropertySet* set = object->getPropertySet()) set->setPropValueAs("*JOBID", id);
    object->relRef();
}

int newJob(const zxModuleLoader& module, const std::string& type, bool inch, const std::string& docPath,
           const std::string& refType, const zxHostEditPlan& edits, const zxHostCfgPlan& cfgPlan,
           const zxHostStorePlan& store) {
    const char* id = canonicalTypeId(type);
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
    // With a reference job both go into the document's job list, the reference job first, numbered
    // 1 and 2; the link is made as the first request.
    vqIUnknown* reference = nullptr;
    if (!refType.empty()) {
        reference = makeJob(module, canonicalTypeId(refType), refType, *document);
        if (!reference) return 1;
        numberJob(reference, 1);
        if (document->jobList().place(reference) != 0) {
            reportAssertions();
            std::fprintf(stderr, "zxhost: the %s job could not be placed in the job list\n", refType.c_str());
            reference->relRef();
            return 1;
        }
        reference->relRef();
    }
    vqIUnknown* job = makeJob(module, id, type, *document);
    if (!job) return 1;
    if (reference) {
        numberJob(job, 2);
        if (document->jobList().place(job) != 0) {
            reportAssertions();
            std::fprintf(stderr, "zxhost: the %s job could not be placed in the job list\n", id);
            job->relRef();
            return 1;
        }
    }
    auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
    int result = 0;
    if (set && !zxAttachDocRefs(description, *document, *set, docError)) {
        std::fprintf(stderr, "zxhost: %s: %s\n", docPath.c_str(), docError.c_str());
        result = 1;
    } else if (set && !checkConsistency(job, id)) {
        result = 1;
    } else if (set) {
        std::printf("%s job in %s document: %u properties\n", id, inch ? "an inch" : "a metric",
                    set->count());
        std::fputs(zxDescribeParameters(*set).c_str(), stdout);
        result = runRequests(job, reference, inch, *document, edits, cfgPlan, store);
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

std::string typeList() {
    std::string list;
    for (const char* id : kTypeIds)
        list += (list.empty() ? "" : ", ") + std::string(id);
    return list;
}

// The command line of `new` after its type, taken into the plans; false with the problem named.
bool takeNewOptions(const std::vector<std::string>& args, bool& inch, std::string& docPath,
                    std::string& refType, zxHostEditPlan& edits, zxHostCfgPlan& cfgPlan,
                    zxHostStorePlan& store, std::string& problem) {
    for (std::size_t k = 0; k < args.size();) {
        if (args[k] == "--refjob") {
            if (k + 1 >= args.size() || !canonicalTypeId(args[k + 1])) {
                problem = "--refjob needs a job type (the types are " + typeList() + ")";
                return false;
            }
            refType = args[k + 1];
            k += 2;
            continue;
        }
        if (args[k] == "--doc") {
            if (k + 1 >= args.size() || args[k + 1].empty()) {
                problem = "--doc needs a file";
                return false;
            }
            docPath = args[k + 1];
            k += 2;
            continue;
        }
        int used = zxTakeEditOption(args, k, edits, problem);
        if (used == 0) used = zxTakeStoreOption(args, k, store, problem);
        if (used == 0) used = zxTakeCfgOption(args, k, cfgPlan, problem);
        if (used == 0) used = zxTakeFeedbackOption(args, k, store.msFeedbackPath, problem);
        if (used < 0) return false;
        if (used == 0 && args[k] != "--inch") {
            problem = "unknown option " + args[k] + " for new";
            return false;
        }
        inch = inch || used == 0;
        k += used == 0 ? 1 : static_cast<std::size_t>(used);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
#if defined(SIGXFSZ)
    // A file-size limit then fails the write with its reason instead of killing the host halfway.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::string modulePath = ZX_DEFAULT_MODULE;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--module") == 0) {
        if (i + 1 >= argc) return usage("--module needs a path");
        modulePath = argv[i + 1];
        i += 2;
    }
    if (i >= argc) return usage("no command");
    const std::string command = argv[i];
    if (command == "--help" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The whole command line is checked before the module is loaded.
    bool inch = false;
    std::string docPath;
    std::string refType;
    zxHostEditPlan edits;
    zxHostCfgPlan cfgPlan;
    zxHostStorePlan store;
    const char* id = nullptr;
    if (command == "new") {
        if (argc - i < 2) return usage("new needs a job type");
        id = canonicalTypeId(argv[i + 1]);
        if (!id)
            return usage(std::string("unknown job type ") + argv[i + 1] + " (the types are " + typeList() +
                         ")");
        std::string problem;
        if (!takeNewOptions(std::vector<std::string>(argv + i + 2, argv + argc), inch, docPath, refType,
                            edits, cfgPlan, store, problem))
            return usage(problem);
    } else if (command == "load") {
        if (argc - i != 2) return usage("load takes one FILE");
    } else if (command == "exports") {
        if (argc - i != 1) return usage("exports takes no arguments");
    } else {
        return usage((command.rfind("-", 0) == 0 ? "unknown option " : "unknown command ") + command);
    }

    zxModuleLoader module;
    if (!module.open(modulePath)) {
        std::fprintf(stderr, "zxhost: %s\n", module.error().c_str());
        return 1;
    }
    if (command == "exports") {
        int missing = 0;
        for (const char* name : kExports) {
            const bool found = module.symbol(name) != nullptr;
            std::printf("%-16s %s\n", name, found ? "found" : "MISSING");
            missing += found ? 0 : 1;
        }
        return missing == 0 ? 0 : 1;
    }
    if (command == "new") return newJob(module, argv[i + 1], inch, docPath, refType, edits, cfgPlan, store);
    return zxLoadJobDocument(module, argv[i + 1], stdout, stderr);
}
