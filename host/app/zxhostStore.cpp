// The command-line host's document files: saving a job into one and restoring a job from one.
#include "zxhostStore.h"

#include "vqCCycleJobDefImp.h"
#include "vqCPrPropertySet.h"
#include "vqIPersistent1.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknown.h"
#include "vqIZentroxModel1.h"
#include "vqIZxCycleJobDef1.h"
#include "zxDbStreams.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxJobPrinter.h"
#include "zxModuleLoader.h"
#include "zxhostEdit.h"

#include <cctype>
#include <memory>

namespace {

constexpr const char kClassPrefix[] = "Jobdef@";
constexpr std::uint32_t kJobId = 1;
// What a load tells of a document file that is damaged or cut short.
constexpr char kDamaged[] =
    "zxhost: %s: a stored object is damaged (its size or check value does not match)\n";
constexpr char kCut[] = "zxhost: %s is cut short: it ends before the objects its head counts\n";

using zxFactory = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

// A face of an object with the reference its query took, given back when it goes.
template <class I> class Face {
public:
    explicit Face(vqIUnknown* object)
        : mp(object ? static_cast<I*>(object->queryInterface(I::kName)) : nullptr) {}
    ~Face() {
        if (mp) mp->relRef();
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    I* operator->() const { return mp; }
    I* get() const { return mp; }
    explicit operator bool() const { return mp != nullptr; }

private:
    I* mp;
};

// The type id a class tag names: the letters after "Jobdef@"; empty for any other tag.
std::string typeIdOf(const std::string& tag) {
    const std::string prefix = kClassPrefix;
    if (tag.compare(0, prefix.size(), prefix) != 0 || tag.size() == prefix.size()) return std::string();
    const std::string id = tag.substr(prefix.size());
    for (char c : id)
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::string();
    return id;
}

// Why the job of the id could not restore itself from the file at the path: the link under whose name
// it found a stored parameter or the stored value it refused (a file edited by hand, its check values
// made valid again), or, where the job names nothing, only that it could not.
std::string notRestoredText(vqIUnknown* job, const std::string& tag, std::uint32_t id,
                            const std::string& path) {
    Face<vqIZxCycleJobDef1> def(job);
    const auto* base = dynamic_cast<const vqCCycleJobDefImp*>(def.get());
    const std::string stored = zxShown(path) + ": the stored " + typeIdOf(tag) + " job " + std::to_string(id);
    if (base && !base->refusedStoredLink().empty())
        return stored + " holds a parameter under the name of its link " +
               zxEscaped(base->refusedStoredLink());
    if (base && !base->refusedStoredValue().empty())
        return stored + " holds " + zxShown(base->refusedStoredValue());
    return "the job could not restore itself from " + zxShown(path);
}

// The job's restore from the stream, then the printout of what it holds.
int restoreInto(vqIUnknown* job, const std::string& tag, std::uint32_t id, zxDbIStream& in, bool inch,
                const std::string& path, std::FILE* out, std::FILE* err) {
    Face<vqIPersistent1> persistent(job);
    Face<vqIPropertySetObject> object(job);
    if (!persistent || !object || tag != persistent->persistentClassName()) {
        std::fprintf(err, "zxhost: %s holds a %s, which the job made for it does not store\n",
                     zxShown(path).c_str(), tag.c_str());
        return 1;
    }
    const std::size_t mark = zxMessageMark(job);
    const bool restored = persistent->restore(in.stream()) == 0;
    zxReportAssertions(err);
    vqCPrPropertySet* set = restored ? object->getPropertySet() : nullptr;
    // A host checks a job it opens as one it makes, before it shows it.
    const bool checked = set && zxCheckConsistency(job, err);
    std::fprintf(out, "%s %s from %s into %s document%s\n", tag.c_str(),
                 restored ? "restored" : "not restored", zxShown(path).c_str(), inch ? "an inch" : "a metric",
                 set ? (": " + std::to_string(set->count()) + " properties").c_str() : "");
    zxPrintMessagesSince(job, mark, out);
    if (!restored || !set || !checked) {
        std::fprintf(err, "zxhost: %s\n",
                     !restored ? notRestoredText(job, tag, id, path).c_str()
                     : !set    ? "the restored job has no property set"
                               : "the restored job failed its consistency check");
        return 1;
    }
    std::fputs(zxDescribeParameters(*set).c_str(), out);
    // The messages it holds once open, as a user sees them with the job ("MissingRefjob" for a Zres
    // job whose reference job the document lost), whether or not a request follows.
    zxPrintMessageList(job, out);
    return 0;
}

// A save that failed: the stream discarded, so that the file stays as it was, and the reason on err,
// the file's own when the file refused a chunk of the bytes, with what is left at the path (zxKeptText).
int saveFailed(zxDbOStream& stream, const std::string& message, const std::string& kept, std::FILE* err) {
    stream.discard();
    std::fprintf(err, "zxhost: %s%s\n", stream.error().empty() ? message.c_str() : stream.error().c_str(),
                 kept.c_str());
    return 1;
}

// The document's head and the header of its first job; 0, or 1 with the reason on err.
int readHead(zxDbIStream& in, const std::string& path, zxRef<zxDocument>& document, std::uint32_t& id,
             std::string& tag, std::size_t& jobs, std::FILE* err) {
    std::string error;
    if (zxReadDocumentHead(in, document, id, tag, error, &jobs) && !typeIdOf(tag).empty()) return 0;
    if (error == "damaged")
        std::fprintf(err, kDamaged, zxShown(path).c_str());
    else if (error == "cut")
        std::fprintf(err, kCut, zxShown(path).c_str());
    else if (error.rfind(kzxRefusedObject, 0) == 0)
        std::fprintf(err, "zxhost: %s: %s\n", zxShown(path).c_str(), zxShown(error).c_str());
    else if (error.empty() || error == "no unit" || error == "no job")
        std::fprintf(err, "zxhost: %s is no job document\n", zxShown(path).c_str());
    else
        std::fprintf(err, "zxhost: %s is no job document: %s\n", zxShown(path).c_str(), error.c_str());
    return 1;
}

// A new job of the type the tag names, made by the module's factory; null with the reason on err.
vqIUnknown* makeJob(const zxModuleLoader& module, const std::string& tag, zxDocument& document,
                    const std::string& path, std::FILE* err) {
    const std::string type = typeIdOf(tag);
    if (type.empty()) {
        std::fprintf(err, "zxhost: %s is no job document\n", zxShown(path).c_str());
        return nullptr;
    }
    const std::string factoryName = "vqZxNew" + type + "Def";
    auto factory = reinterpret_cast<zxFactory>(module.symbol(factoryName.c_str()));
    if (!factory) {
        std::fprintf(err, "zxhost: the module makes no %s job (no %s)\n", type.c_str(), factoryName.c_str());
        return nullptr;
    }
    vqIUnknown* job = nullptr;
    if (!factory(type.c_str(), document.model(), &job) || !job) {
        std::fprintf(err, "zxhost: %s refused to build a %s job\n", factoryName.c_str(), type.c_str());
        return nullptr;
    }
    return job;
}

// The job whose header was just read: made, put under its id, restored, printed and placed in the
// document's list. 0, or 1 with the reason on err.
int loadJob(const zxModuleLoader& module, zxDbIStream& in, zxDocument& document, const std::string& path,
            std::uint32_t id, const std::string& tag, std::FILE* out, std::FILE* err) {
    vqIUnknown* job = makeJob(module, tag, document, path, err);
    if (!job) return 1;
    if (in.registry()->knows(id) || !in.registry()->bind(id, job)) {
        job->relRef();
        std::fprintf(err, "zxhost: %s: the job's id %u stands for an object too\n", zxShown(path).c_str(),
                     id);
        return 1;
    }
    int inchmode = 0;
    const bool inch = document.dataSet("General").getInt("Inchmode", inchmode) && inchmode == 1;
    const int result = restoreInto(job, tag, id, in, inch, path, out, err);
    if (result == 0) document.jobList().place(job);
    job->relRef();
    return result;
}

// After a job: the header of the next one the head counts, or with none left the end of the file. 0,
// or 1 with the reason on err.
int nextJob(zxDbIStream& in, std::size_t jobsLeft, const std::string& path, std::uint32_t& id,
            std::string& tag, std::FILE* err) {
    if (jobsLeft == 0) {
        if (in.atEnd()) return 0;
        std::fprintf(err, "zxhost: %s holds more than the stored objects its head counts\n",
                     zxShown(path).c_str());
        return 1;
    }
    vqCString next;
    if (in.readObject(id, next) == 0) {
        tag = next.str();
        return 0;
    }
    if (in.atEnd())
        std::fprintf(err, kCut, zxShown(path).c_str());
    else if (in.atDamagedObject())
        std::fprintf(err, kDamaged, zxShown(path).c_str());
    else
        std::fprintf(err, "zxhost: %s: what follows the %s job is no stored job\n", zxShown(path).c_str(),
                     tag.c_str());
    return 1;
}

} // namespace

int zxTakeStoreOption(const std::vector<std::string>& args, std::size_t i, zxHostStorePlan& plan,
                      std::string& error) {
    if (args[i] != "--save") return 0;
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--save needs a file";
        return -1;
    }
    plan.msSavePath = args[i + 1];
    return 2;
}

namespace {

// The document's head and objects, then each job under the ids 1, 2, ... into the stream for the file
// at the path; empty, or the reason the stream or a job refused. The jobs take the first ids, so the
// objects their stored forms refer to take the ones after them; the unit follows the document's own
// header, so that a check value covers it too.
std::string writeDocument(zxDbOStream& stream, const std::string& path, const std::vector<vqIUnknown*>& jobs,
                          bool inch, zxDocument* document, std::string* tags = nullptr) {
    bool numbered = true;
    for (std::size_t k = 0; k < jobs.size() && numbered; ++k) {
        std::uint32_t jobId = 0;
        numbered = stream.registry()->idFor(jobs[k], jobId) && jobId == kJobId + k;
    }
    const std::size_t objects = (document ? document->objects().size() : 0) + jobs.size();
    if (!numbered || zxWriteDocumentHead(stream, inch, objects) != 0 ||
        (document && zxSaveDocSettings(*document, stream) != 0) ||
        (document && zxSaveDocObjects(*document, stream) != 0))
        return "cannot write " + zxShown(path) + ": the document's objects could not be stored";
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        Face<vqIPersistent1> stored(jobs[k]);
        const char* tag = stored ? stored->persistentClassName() : "";
        if (!stored || stream.writeObject(static_cast<std::uint32_t>(kJobId + k), tag) != 0 ||
            stored->save(stream.stream()) != 0)
            return "the job could not save itself";
        if (tags) *tags += (tags->empty() ? "" : ", ") + std::string(tag);
    }
    return std::string();
}

// Why a save that passed the stream's bound failed: the size the whole document would have, counted
// by writing it once more into a stream that keeps no bytes.
std::string overBoundText(const std::string& path, const std::vector<vqIUnknown*>& jobs, bool inch,
                          zxDocument* document) {
    zxRef<zxDbOStream> measure = zxDbOStream::measuring(std::make_shared<zxObjectRegistry>());
    const std::string failed = writeDocument(*measure, path, jobs, inch, document);
    const std::size_t bound = zxDbOStream::kMaxBytes;
    const std::string limit = " bytes (256 MiB) a document file may hold";
    if (!failed.empty() || measure->size() <= bound)
        return "the document would be larger than the " + std::to_string(bound) + limit;
    return "the document would be " + std::to_string(measure->size()) + " bytes, " +
           std::to_string(measure->size() - bound) + " more than the " + std::to_string(bound) + limit;
}

} // namespace

int zxSaveJobDocument(vqIUnknown* job, bool inch, const std::string& path, std::FILE* out, std::FILE* err,
                      zxDocument* document) {
    // A job in its document's list is saved with every job of the list, in the list's order, so that
    // the references between them are kept; a job outside a list is saved alone; without a job, the
    // document's list is saved as it stands.
    std::vector<vqIUnknown*> jobs;
    Face<vqIZxCycleJobDef1> def(job);
    if (job && !Face<vqIPersistent1>(job)) {
        std::fprintf(err, "zxhost: the job has no stored form\n");
        return 1;
    }
    if (document && (!job || (def && document->jobList().indexOf(def.get()) < document->jobList().count()))) {
        for (std::size_t k = 0; k < document->jobList().count(); ++k)
            jobs.push_back(document->jobList().job(k));
    } else if (job) {
        jobs.push_back(job);
    }
    const std::string kept = zxKeptText(path);
    if (jobs.empty()) {
        std::fprintf(err, "zxhost: the document's job list is empty, so there is nothing to save%s\n",
                     kept.c_str());
        return 1;
    }
    std::string error;
    zxRef<zxDbOStream> stream = zxDbOStream::overFile(path, std::make_shared<zxObjectRegistry>(), &error);
    if (!stream) {
        std::fprintf(err, "zxhost: %s%s\n", error.c_str(), kept.c_str());
        return 1;
    }
    // Whatever fails, the stream is discarded and the file at the path stays as it was.
    std::string tags;
    const std::string failed = writeDocument(*stream, path, jobs, inch, document, &tags);
    if (!failed.empty()) {
        const std::string why = stream->isOverBound() ? overBoundText(path, jobs, inch, document) : failed;
        return saveFailed(*stream, why, kept, err);
    }
    if (stream->close() != 0) {
        std::fprintf(err, "zxhost: %s%s\n", stream->error().c_str(), kept.c_str());
        return 1;
    }
    std::fprintf(out, "saved as %s into %s\n", tags.c_str(), zxShown(path).c_str());
    return 0;
}

int zxLoadJobDocument(const zxModuleLoader& module, const std::string& path, std::FILE* out, std::FILE* err,
                      zxLoadedDocument* loaded) {
    // The document stands first, so that however the load ends the stream's ids, which hold the jobs,
    // go before it: the document must outlive its jobs.
    zxRef<zxDocument> document;
    std::string error;
    zxRef<zxDbIStream> in = zxDbIStream::fromFile(path, std::make_shared<zxObjectRegistry>(), &error);
    if (!in) {
        std::fprintf(err, "zxhost: %s\n", error.c_str());
        return 1;
    }
    std::uint32_t id = 0;
    std::string tag;
    std::size_t jobsLeft = 0;
    int result = readHead(*in, path, document, id, tag, jobsLeft, err);
    // Each job of the file in turn, every one under its id, so that a later job's reference to an
    // earlier one finds it, and each placed in the document's list once restored.
    while (result == 0) {
        result = loadJob(module, *in, *document, path, id, tag, out, err);
        if (result == 0) result = nextJob(*in, --jobsLeft, path, id, tag, err);
        if (jobsLeft == 0) break;
    }
    // Only the whole document tells a reference that read as no object since its object comes later.
    if (result == 0) {
        const std::string forward = zxForwardReferenceText(*in, *document);
        if (!forward.empty()) {
            std::fprintf(err, "zxhost: %s: %s\n", zxShown(path).c_str(), zxShown(forward).c_str());
            result = 1;
        }
    }
    if (result != 0 && !in->error().empty()) std::fprintf(err, "zxhost: %s\n", in->error().c_str());
    in = zxRef<zxDbIStream>();
    if (loaded && result == 0) {
        int inchmode = 0;
        loaded->mDocument = document;
        loaded->mbInch = document->dataSet("General").getInt("Inchmode", inchmode) && inchmode == 1;
    } else if (document) {
        document->jobList().clear();
    }
    return result;
}
