// The command-line host's commands: the command line checked whole, the module loaded, then the job
// made or loaded and its requests run in order.
#include "zxhostCommand.h"

#include "vqAssert.h"
#include "vqCJobMessageList.h"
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

#include <algorithm>
#include <cctype>
#include <cerrno>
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
    "       zxhost [--module PATH] new TYPE [--inch] [--doc FILE] [--refjob TYPE]... [OPTION]...\n"
    "       zxhost [--module PATH] load FILE [OPTION]...\n"
    "       zxhost --help | help\n"
    "TYPE is one of Cast, Curv, Iso, Pecl, Plun, Rmat, Rupp, Rwrk, Scal, Stoc, Zfin, Zres (any case).\n";

const char kExitCodes[] =
    "Exit codes: 0 done, 1 a request was refused or failed (the reason on standard error),\n"
    "64 a wrong command line.\n";

// What the command line asks of a job after `new TYPE` or `load FILE`.
struct HostPlan {
    bool mbInch = false;
    std::string msDocPath;
    std::vector<std::string> mRefTypes; // the chain of reference jobs, the first made first
    bool mbRemoveRefjob = false;
    zxHostEditPlan mEdits;
    zxHostCfgPlan mCfg;
    zxHostStorePlan mStore;
};

const char* canonicalTypeId(const std::string& type);
std::string typeList();

// One option of new and load: its name, its argument (null: none), whether only new takes it, its
// line of help, and how it goes into the plan (args[k] is the option; answers the arguments used, or
// -1 with the problem set).
struct Option {
    const char* pszName;
    const char* pszArg;
    bool mbNewOnly;
    const char* pszHelp;
    int (*take)(const std::vector<std::string>& args, std::size_t k, HostPlan& plan, std::string& problem);
};

int takeInch(const std::vector<std::string>&, std::size_t, HostPlan& plan, std::string&) {
    plan.mbInch = true;
    return 1;
}
int takeDoc(const std::vector<std::string>& args, std::size_t k, HostPlan& plan, std::string& problem) {
    if (k + 1 >= args.size() || args[k + 1].empty()) return problem = "--doc needs a file", -1;
    plan.msDocPath = args[k + 1];
    return 2;
}
int takeRefjob(const std::vector<std::string>& args, std::size_t k, HostPlan& plan, std::string& problem) {
    if (k + 1 >= args.size() || !canonicalTypeId(args[k + 1]))
        return problem = "--refjob needs a job type (the types are " + typeList() + ")", -1;
    plan.mRefTypes.push_back(args[k + 1]);
    return 2;
}
int takeRemoveRefjob(const std::vector<std::string>&, std::size_t, HostPlan& plan, std::string&) {
    plan.mbRemoveRefjob = true;
    return 1;
}
int takeEdit(const std::vector<std::string>& args, std::size_t k, HostPlan& plan, std::string& problem) {
    return zxTakeEditOption(args, k, plan.mEdits, problem);
}
int takeCfg(const std::vector<std::string>& args, std::size_t k, HostPlan& plan, std::string& problem) {
    return zxTakeCfgOption(args, k, plan.mCfg, problem);
}
int takeStore(const std::vector<std::string>& args, std::size_t k, HostPlan& plan, std::string& problem) {
    return zxTakeStoreOption(args, k, plan.mStore, problem);
}
int takeFeedback(const std::vector<std::string>& args, std::size_t k, HostPlan& plan, std::string& problem) {
    return zxTakeFeedbackOption(args, k, plan.mStore.msFeedbackPath, problem);
}

const Option kOptions[] = {
    {"--inch", nullptr, true, "makes the new job's document an inch document (the default is metric)",
     takeInch},
    {"--doc", "FILE", true, "reads a document description (tools, frames, geometry, the job's links) first",
     takeDoc},
    {"--refjob", "TYPE", true,
     "places a job of TYPE before the new one as its reference job; repeated, a chain; a job that follows "
     "one is Rwrk or Zres",
     takeRefjob},
    {"--set", "NAME=VALUE", false,
     "types VALUE into the parameter NAME, as a user types; repeatable, in order", takeEdit},
    {"--answer", "[KEY=]WORD", false, "answers the job's questions (all, or KEY's): yes, no or a number",
     takeEdit},
    {"--remove-refjob", nullptr, false,
     "removes the job's reference job from the job list, as a user erases it", takeRemoveRefjob},
    {"--read", "FILE", false, "has the job read the parameter file FILE", takeCfg},
    {"--write", "DIR", false,
     "has the job write its parameter file and geometry files into DIR, in modes 3 and 4 its reference jobs' "
     "first",
     takeCfg},
    {"--mode", "N", false,
     "the mode of --read, --write and --status, 0 to 6 (3, the calculation's, by default; --status 3 or 4)",
     takeCfg},
    {"--save", "FILE", false, "saves the document's jobs into the document file FILE", takeStore},
    {"--feedback", "FILE.svg", false,
     "writes what the job's feedback draws as an SVG, seen from its frame's Z", takeFeedback},
    {"--status", "FILE", false,
     "runs the status check against FILE as the last calculation's file (of the --mode), its reference "
     "jobs' beside it",
     takeCfg},
};

std::string helpText() {
    std::string text = kUsage;
    text += "Options (new and load; --inch, --doc and --refjob new only), each request in this order:\n";
    text += "  --module PATH          loads the module from PATH instead of the one built beside zxhost\n";
    for (const Option& o : kOptions) {
        const std::string head = std::string(o.pszName) + (o.pszArg ? std::string(" ") + o.pszArg : "");
        text += "  " + head + std::string(head.size() < 22 ? 23 - head.size() : 1, ' ') + o.pszHelp + "\n";
    }
    text += kExitCodes;
    text += "docs/zxhost.md explains every option, the output and the exit codes, with an example for each "
            "cycle.\n";
    return text;
}

int usage(const std::string& problem, std::FILE* err) {
    if (!problem.empty()) std::fprintf(err, "zxhost: %s\n", zxShown(problem).c_str());
    std::fputs(kUsage, err);
    std::fputs(kExitCodes, err);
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

// A job the session made or opened, and what its requests work on.
struct Session {
    zxDocument& mDocument;
    bool mbInch;
    vqIUnknown* mpJob;                    // the job the requests are for
    std::vector<vqIUnknown*> mReferences; // a new job's chain of reference jobs, the first made first
    bool mbListed = false;                // the job was in the document's job list when the requests began
    std::FILE* mpOut;                     // where the requests print what they did
    std::FILE* mpErr;                     // and why one was refused or failed
};

// Whether the job has left the document's job list since the requests began: a dependent job removes
// itself with its reference job when the user agrees. The session still holds it, but the document
// does not.
bool jobRemoved(const Session& session) {
    if (!session.mbListed) return false;
    auto* def = static_cast<vqIZxCycleJobDef1*>(session.mpJob->queryInterface("vqIZxCycleJobDef1"));
    const zxJobList& list = session.mDocument.jobList();
    const bool listed = def && list.indexOf(def) < list.count();
    if (def) def->relRef();
    return !listed;
}

constexpr char kRemoved[] = "the job was removed with its reference job";

struct Request {
    std::string msName; // as the command line gave it
    std::string msFailure;
    std::function<int()> run;
    bool mbNeedsJob = true; // refused once the job has left the document's job list
    // Its outcome, a failure too, is told on standard output (an edit not accepted, a vetoed removal, a
    // toolpath not up to date), so that standard error names the failure for it.
    bool mbToldOnOut = false;
};

// The requests after the printout, in their order: the links to the reference jobs, the edits, the
// removal of the reference job, the read, the write, the save, the feedback and the status check.
std::vector<Request> requestsOf(Session& session, const HostPlan& plan) {
    vqIUnknown* job = session.mpJob;
    // Each request holds what it works on by value, or the session and the plan, which outlive it.
    zxDocument* document = &session.mDocument;
    const zxHostCfgPlan* cfg = &plan.mCfg;
    std::FILE* out = session.mpOut;
    std::FILE* err = session.mpErr;
    std::vector<Request> requests;
    if (!session.mReferences.empty()) {
        requests.push_back({"--refjob", "a reference job was not linked", [=, &session, &plan] {
                                const std::vector<vqIUnknown*>& chain = session.mReferences;
                                int result = 0;
                                for (std::size_t k = 1; k <= chain.size() && result == 0; ++k)
                                    result = zxLinkReferenceJob(k < chain.size() ? chain[k] : job,
                                                                chain[k - 1], plan.mEdits, out, err);
                                return result;
                            }});
        requests.back().mbToldOnOut = true;
    }
    if (!plan.mEdits.mEdits.empty()) {
        requests.push_back({"--set", "an edit was not applied",
                            [=, &plan] { return zxApplyEdits(job, plan.mEdits, out, err); }});
        requests.back().mbToldOnOut = true;
    }
    if (plan.mbRemoveRefjob) {
        requests.push_back(
            {"--remove-refjob", "the reference job was not removed", [=, &session, &plan] {
                 const int result = zxRemoveReferenceJob(job, document->jobList(), plan.mEdits, out, err);
                 if (result == 0 && jobRemoved(session))
                     std::fprintf(out, "%s: it has left the job list, which holds %zu job%s\n", kRemoved,
                                  document->jobList().count(), document->jobList().count() == 1 ? "" : "s");
                 return result;
             }});
        requests.back().mbToldOnOut = true;
    }
    if (!cfg->msReadFile.empty())
        requests.push_back({"--read " + zxShown(cfg->msReadFile), "the read did not go through", [=] {
                                return zxReadJobCfg(job, cfg->msReadFile, out, err, cfg->mnMode, document);
                            }});
    if (!cfg->msWriteDir.empty())
        requests.push_back({"--write " + zxShown(cfg->msWriteDir), "the write failed", [=] {
                                return zxWriteJobCfg(job, cfg->msWriteDir, out, err, cfg->mnMode, document);
                            }});
    if (!plan.mStore.msSavePath.empty())
        requests.push_back({"--save " + zxShown(plan.mStore.msSavePath), "the save failed",
                            [=, &session, &plan] {
                                const std::size_t mark = zxMessageMark(job);
                                // A job that left the list is not the document's any more: the list is
                                // saved as it stands.
                                const int result =
                                    zxSaveJobDocument(jobRemoved(session) ? nullptr : job, session.mbInch,
                                                      plan.mStore.msSavePath, out, err, document);
                                zxReportAssertions(err);
                                zxPrintMessagesSince(job, mark, out);
                                return result;
                            },
                            false});
    if (!plan.mStore.msFeedbackPath.empty())
        requests.push_back(
            {"--feedback " + zxShown(plan.mStore.msFeedbackPath), "the feedback was not drawn", [=, &plan] {
                 return zxWriteJobFeedbackSvg(job, *document, plan.mStore.msFeedbackPath, out, err);
             }});
    if (!cfg->msStatusFile.empty()) {
        requests.push_back({"--status " + zxShown(cfg->msStatusFile),
                            "the status check did not find the toolpath up to date",
                            [=] { return zxCheckJobStatus(job, cfg->msStatusFile, out, err, cfg->mnMode); }});
        requests.back().mbToldOnOut = true;
    }
    return requests;
}

// The plan's requests in turn. The first that fails ends the run; the ones it leaves are named, so that
// nothing is skipped without a word, and standard error names the failure also where the request told
// its outcome on standard output only.
int runRequests(Session& session, const HostPlan& plan) {
    const std::vector<Request> requests = requestsOf(session, plan);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        int result = 0;
        std::string failure = requests[i].msFailure;
        if (requests[i].mbNeedsJob && jobRemoved(session)) {
            std::fprintf(session.mpErr, "zxhost: %s: refused, since %s; nothing is written for it\n",
                         requests[i].msName.c_str(), kRemoved);
            result = 1;
            failure = kRemoved;
        } else {
            // The user's answers hold for every request, the read's and the write's questions too.
            const vqCMessageUserScope user;
            zxScriptAnswers(plan.mEdits);
            result = requests[i].run();
        }
        zxReportAssertions(session.mpErr);
        if (result == 0) continue;
        std::string left;
        for (std::size_t k = i + 1; k < requests.size(); ++k)
            left += (left.empty() ? "" : ", ") + requests[k].msName;
        if (!left.empty())
            std::fprintf(session.mpErr, "zxhost: not run, since %s: %s\n", failure.c_str(), left.c_str());
        else if (requests[i].mbToldOnOut && failure == requests[i].msFailure)
            std::fprintf(session.mpErr, "zxhost: %s: %s (see above)\n", requests[i].msName.c_str(),
                         failure.c_str());
        return 1;
    }
    return 0;
}

// Whether a request of the plan changes the job, so that its final state is worth a second table.
bool changesTheJob(const Session& session, const HostPlan& plan) {
    return !session.mReferences.empty() || !plan.mEdits.mEdits.empty() || plan.mbRemoveRefjob ||
           !plan.mCfg.msReadFile.empty();
}

// The requests, then the job's final state as a table after the ones that change it.
int runSession(Session& session, const HostPlan& plan) {
    const int result = runRequests(session, plan);
    if (!changesTheJob(session, plan)) return result;
    if (jobRemoved(session)) {
        std::fprintf(session.mpOut, "the job after the requests: %s, so it is in the document no more\n",
                     kRemoved);
        return result;
    }
    auto* object = static_cast<vqIPropertySetObject*>(session.mpJob->queryInterface("vqIPropertySetObject"));
    if (vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr) {
        std::fprintf(session.mpOut, "the job after the requests: %u properties\n", set->count());
        std::fputs(zxDescribeParameters(*set).c_str(), session.mpOut);
    }
    if (object) object->relRef();
    return result;
}

// A job of the type made by its factory for the document; null (the reason on standard error) when
// the module has no such factory or it refused.
vqIUnknown* makeJob(const zxModuleLoader& module, const char* id, const std::string& type,
                    zxDocument& document, std::FILE* err) {
    const std::string factoryName = std::string("vqZxNew") + id + "Def";
    auto factory = reinterpret_cast<zxFactory>(module.symbol(factoryName.c_str()));
    if (!factory) {
        std::fprintf(err, "zxhost: the module does not export %s\n", factoryName.c_str());
        return nullptr;
    }
    vqIUnknown* job = nullptr;
    const bool built = factory(type.c_str(), document.model(), &job);
    zxReportAssertions(err);
    if (!built || !job) {
        std::fprintf(err, "zxhost: %s refused to build a %s job\n", factoryName.c_str(), type.c_str());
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

// A job numbered and placed at the end of the document's job list, as the host places a job it has
// just made; false (the reason on standard error) when the list refused it.
bool placeJob(vqIUnknown* job, const char* id, zxDocument& document, std::FILE* err) {
    numberJob(job, static_cast<long>(document.jobList().count() + 1));
    if (document.jobList().place(job) == 0) return true;
    zxReportAssertions(err);
    std::fprintf(err, "zxhost: the %s job could not be placed in the job list\n", id);
    return false;
}

// The chain of reference jobs of the plan, each made, placed in the job list and checked, the first
// first; the jobs are held by the list. False when one could not be made.
bool makeReferences(const zxModuleLoader& module, const HostPlan& plan, zxDocument& document,
                    std::vector<vqIUnknown*>& chain, std::FILE* err) {
    for (const std::string& type : plan.mRefTypes) {
        const char* id = canonicalTypeId(type);
        vqIUnknown* reference = makeJob(module, id, type, document, err);
        if (!reference) return false;
        const bool placed = placeJob(reference, id, document, err) && zxCheckConsistency(reference, err);
        reference->relRef();
        if (!placed) return false;
        chain.push_back(reference);
    }
    return true;
}

// A link of the description made in the order a restore makes them again (the frame, then the tool,
// then the others as given), so that a job saved and loaded holds its parameters in the same order.
void orderLikeARestore(zxDocDescription& description) {
    auto rank = [](const zxDocDescription::Ref& ref) {
        return ref.msParam == "FrameRef" ? 0 : ref.msParam == "Tool" ? 1 : 2;
    };
    std::stable_sort(description.mRefs.begin(), description.mRefs.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

// Builds a job of the type through its factory, in a new inch or metric document (with the jobs of its
// reference chain before it), attaches the description's objects, checks it and prints its
// parameters in creation order; then the plan's requests.
int newJob(const zxModuleLoader& module, const std::string& type, HostPlan plan, std::FILE* out,
           std::FILE* err) {
    const char* id = canonicalTypeId(type);
    zxDocDescription description;
    std::string docError;
    zxRef<zxDocument> document = plan.mbInch ? zxDocument::inch() : zxDocument::metric();
    // Read for the job's type, so that a link the job cannot hold is refused before any job is made.
    if (!plan.msDocPath.empty() &&
        !zxLoadDocDescription(plan.msDocPath, *document, description, docError, id)) {
        std::fprintf(err, "zxhost: %s\n", docError.c_str());
        return 1;
    }
    if (plan.mbInch && description.mbUnitsGiven && !description.mbInch) {
        std::fprintf(err, "zxhost: --inch, but %s describes a metric document\n",
                     zxShown(plan.msDocPath).c_str());
        return kUsageError;
    }
    plan.mbInch = plan.mbInch || description.mbInch;
    orderLikeARestore(description);
    Session session{*document, plan.mbInch, nullptr, {}, false, out, err};
    int result = 1;
    if (makeReferences(module, plan, *document, session.mReferences, err)) {
        // With reference jobs every job goes into the document's job list, the new job last.
        vqIUnknown* job = makeJob(module, id, type, *document, err);
        session.mpJob = job;
        auto* object =
            job ? static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject")) : nullptr;
        vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
        if (!job) {
        } else if (!set) {
            zxReportAssertions(err);
            std::fprintf(err, "zxhost: the %s job has no property set\n", id);
        } else if (!session.mReferences.empty() && !(session.mbListed = placeJob(job, id, *document, err))) {
        } else if (!zxAttachDocRefs(description, *document, *set, docError)) {
            std::fprintf(err, "zxhost: %s: %s\n", zxShown(plan.msDocPath).c_str(), docError.c_str());
        } else if (zxCheckConsistency(job, err)) {
            std::fprintf(out, "%s job in %s document: %u properties\n", id,
                         plan.mbInch ? "an inch" : "a metric", set->count());
            std::fputs(zxDescribeParameters(*set).c_str(), out);
            result = runSession(session, plan);
        }
        if (object) object->relRef();
        if (job) job->relRef();
    }
    document->jobList().clear();
    return result;
}

// Restores the jobs of the document file, checks and prints each, then runs the plan's requests on
// the last of them, the job the others are reference jobs of.
int loadJob(const zxModuleLoader& module, const std::string& path, const HostPlan& plan, std::FILE* out,
            std::FILE* err) {
    zxLoadedDocument loaded;
    if (zxLoadJobDocument(module, path, out, err, &loaded) != 0) return 1;
    zxJobList& jobs = loaded.mDocument->jobList();
    int result = 1;
    if (vqIZxCycleJobDef1* last = jobs.job(jobs.count() - 1)) {
        // Held here too, so that it outlives a removal that takes it out of the list with its reference job.
        auto* job = static_cast<vqIUnknown*>(last->queryInterface("vqIUnknown"));
        Session session{*loaded.mDocument, loaded.mbInch, job, {}, true, out, err};
        result = job ? runSession(session, plan) : 1;
        if (job) job->relRef();
    }
    jobs.clear();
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

// "1st", "2nd", "3rd", "4th", ..., "11th", ..., "21st".
std::string ordinal(std::size_t n) {
    const std::size_t tens = n % 100, units = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : units == 1             ? "st"
                         : units == 2             ? "nd"
                         : units == 3             ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

// Whether each link the chain of --refjob asks for can be made, in the order the chain is made: each
// --refjob but the first links the one before it, and the new job the last, so each of those must be of
// a type that holds a reference job. A link made for another job would be written into the chain's
// files and lost at the next save, since that job does not store it. False with the problem named.
bool checkReferenceLinks(const std::string& type, const std::vector<std::string>& chain,
                         std::string& problem) {
    for (std::size_t k = 1; k <= chain.size(); ++k) {
        const bool own = k == chain.size();
        const char* linking = canonicalTypeId(own ? type : chain[k]);
        if (zxHoldsReferenceJob(linking)) continue;
        const char* linked = canonicalTypeId(chain[k - 1]);
        problem = (own ? "the new " + std::string(linking) + " job"
                       : "the " + std::string(linking) + " job of the " + ordinal(k + 1) + " --refjob") +
                  " cannot follow the " + linked + " job of " +
                  (own && chain.size() == 1 ? "--refjob" : "the " + ordinal(k) + " --refjob") + ": a " +
                  linking + " job holds no reference job, only " + zxReferenceJobTypesText() + " jobs do";
        if (!own) problem += " (in a chain every --refjob but the first is one of them)";
        return false;
    }
    return true;
}

// The command line of new (after its type) or load (after its file), taken into the plan; false
// with the problem named.
bool takeOptions(const std::string& command, const std::vector<std::string>& args, HostPlan& plan,
                 std::string& problem) {
    for (std::size_t k = 0; k < args.size();) {
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (args[k] == o.pszName) option = &o;
        if (!option || (option->mbNewOnly && command != "new")) {
            problem = (option ? std::string("the option ") : std::string("unknown option ")) + args[k] +
                      " for " + command + (option ? " (it is an option of new)" : "");
            return false;
        }
        const int used = option->take(args, k, plan, problem);
        if (used <= 0) return false;
        k += static_cast<std::size_t>(used);
    }
    return true;
}

// The command line run: its exit code, before standard output is checked.
int runCommand(const std::vector<std::string>& args, const std::string& defaultModule, std::FILE* out,
               std::FILE* err) {
    std::string modulePath = defaultModule;
    std::size_t i = 0;
    if (i < args.size() && args[i] == "--module") {
        if (i + 1 >= args.size() || args[i + 1].empty()) return usage("--module needs a path", err);
        modulePath = args[i + 1];
        i += 2;
    }
    if (i >= args.size()) return usage("no command", err);
    const std::string command = args[i];
    if (command == "--help" || command == "help") {
        std::fputs(helpText().c_str(), out);
        return 0;
    }
    // The whole command line is checked before the module is loaded.
    HostPlan plan;
    std::string problem;
    const std::size_t rest = args.size() - i;
    if (command == "new") {
        if (rest < 2) return usage("new needs a job type", err);
        if (!canonicalTypeId(args[i + 1]))
            return usage("unknown job type " + args[i + 1] + " (the types are " + typeList() + ")", err);
    } else if (command == "load") {
        if (rest < 2) return usage("load needs a FILE", err);
    } else if (command == "exports") {
        if (rest != 1) return usage("exports takes no arguments", err);
    } else {
        return usage((command.rfind("-", 0) == 0 ? "unknown option " : "unknown command ") + command, err);
    }
    if (command != "exports" &&
        !takeOptions(command,
                     std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(i + 2), args.end()),
                     plan, problem))
        return usage(problem, err);
    if (command == "new" && !checkReferenceLinks(args[i + 1], plan.mRefTypes, problem))
        return usage(problem, err);
    if (command != "exports" && !zxCheckCfgPlan(plan.mCfg, problem)) return usage(problem, err);

    zxModuleLoader module;
    if (!(modulePath.empty() ? module.openSelf() : module.open(modulePath))) {
        std::fprintf(err, "zxhost: %s\n", zxShown(module.error()).c_str());
        return 1;
    }
    if (command == "exports") {
        int missing = 0;
        for (const char* name : kExports) {
            const bool found = module.symbol(name) != nullptr;
            std::fprintf(out, "%-16s %s\n", name, found ? "found" : "MISSING");
            missing += found ? 0 : 1;
        }
        return missing == 0 ? 0 : 1;
    }
    if (command == "new") return newJob(module, args[i + 1], plan, out, err);
    return loadJob(module, args[i + 1], plan, out, err);
}

// A command whose output did not reach standard output (a full disk, an I/O error) has failed as surely
// as one whose file could not be written: the user would take a missing or cut table for the whole.
// The output goes out in blocks, and a block that failed is dropped, so a write may have failed long
// before this flush: its reason is known only when the flush fails too. A command that failed keeps
// its exit code.
int checkOutput(int result, std::FILE* out, std::FILE* err) {
    const bool failedBefore = std::ferror(out) != 0;
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    if (flushed && !failedBefore) return result;
    const int reason = flushed ? 0 : errno;
    std::fprintf(err, "zxhost: cannot write standard output: %s\n",
                 reason != 0 ? std::strerror(reason) : "an earlier write to it failed");
    return result == 0 ? 1 : result;
}

} // namespace

int zxRunHostCommand(const std::vector<std::string>& args, const std::string& defaultModule, std::FILE* out,
                     std::FILE* err) {
    return checkOutput(runCommand(args, defaultModule, out, err), out, err);
}
