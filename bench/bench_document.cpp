// A document at scale: N jobs of each cycle that has a stored form created with their defaults, saved
// into one document stream and restored from it into N new jobs, for N = 100, 1,000 and 10,000 (five
// runs of one iteration each, reported as their minimum and median). The
// counters give the processor time per job of each step and of the whole; a cost per job that stays
// flat as N grows shows that nothing on these roads grows with the number of jobs alive. The jobs'
// teardown is timed in no step, and the restore is given the saved bytes as a host gives it a file's.
// BM_DocumentObjects does the same for a document's objects: N named contours described, saved with
// the document's head and loaded back, for N = 1,000, 10,000 and 100,000. BM_DocumentChain builds,
// saves and loads a chain of N Zres jobs, each the reference job of the next, for N = 2,500 and 25,000.
// BM_DocumentTools takes zxhost's road of `new Cast --doc D --write W` in a document of N tools the
// job does not use, for N = 10,000 and 80,000. BM_DocumentContourStates makes a Curv job of N flagged
// contours and runs its contour state check (N = 2,000 and 20,000), BM_DocumentExchangeEntries reads a
// Curv job's mode-5 file of N contour entries (N = 4,000 and 40,000). BM_DocumentContourOffset writes a
// Curv job's files whose one closed contour of N points (N = 2,000, 4,000 and 8,000) has an offset.
#include "vqCJobMessageList.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIfPtr.h"
#include "zxBenchKit.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxhostCfg.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// The thread's processor time in microseconds: on a shared machine the steps' wall times say more
// about the other programs than about these roads.
double cpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The process's minor page faults so far: memory the heap takes fresh from the system.
double pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// The steps' processor times per job over every iteration, as counters; the number of jobs timed.
double setPerJobTimes(benchmark::State& state, std::size_t n, double create, double save, double restore) {
    const double jobsDone = static_cast<double>(n) * static_cast<double>(state.iterations());
    state.counters["create_us"] = create / jobsDone;
    state.counters["save_us"] = save / jobsDone;
    state.counters["restore_us"] = restore / jobsDone;
    state.counters["job_us"] = (create + save + restore) / jobsDone;
    return jobsDone;
}

void BM_Document(benchmark::State& state, zxBenchCycle cycle) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double create = 0.0, save = 0.0, restore = 0.0, saveFaults = 0.0, restoreFaults = 0.0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each iteration in a fresh document, so that no iteration inherits the jobs of the last.
        zxRef<zxDocument> document = zxDocument::metric();
        zxInstallDirectionFactory(*document);
        zxBenchJobs jobs;
        jobs.reserve(n);
        const double start = cpuMicroseconds();
        zxBenchCreateJobs(cycle, document->model(), n, jobs);
        const double created = cpuMicroseconds();
        const double faultsBefore = pageFaults();

        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        if (!zxBenchSaveJobs(jobs, *out)) return state.SkipWithError("save failed");
        const double saved = cpuMicroseconds();
        const double faultsSaved = pageFaults();
        // The reader is given the writer's bytes as a host gives it a file's: the copy is not the
        // restore's, nor are the writer and the created jobs, which go first.
        std::string stored = out->bytes();
        bytes = stored.size();
        out = {};
        jobs.clear();

        const double faultsRestoring = pageFaults();
        const double restoreStart = cpuMicroseconds();
        zxRef<zxDbIStream> in =
            zxDbIStream::fromBytes(std::move(stored), std::make_shared<zxObjectRegistry>());
        if (!zxBenchRestoreJobs(cycle, document->model(), *in, n, jobs))
            return state.SkipWithError("restore failed");
        const double end = cpuMicroseconds();
        saveFaults += faultsSaved - faultsBefore;
        restoreFaults += pageFaults() - faultsRestoring;
        // The restored jobs' teardown is not timed, as the created jobs' is not.
        jobs.clear();
        create += created - start;
        save += saved - created;
        restore += end - restoreStart;
    }
    const double jobsDone = setPerJobTimes(state, n, create, save, restore);
    state.counters["bytes_per_job"] = static_cast<double>(bytes) / static_cast<double>(n);
    // Page faults per job while saving and while restoring: the heap's fresh memory, which a small
    // document takes from its earlier iterations.
    state.counters["save_faults"] = saveFaults / jobsDone;
    state.counters["restore_faults"] = restoreFaults / jobsDone;
}

// ---- A chain of N Zres jobs, each the reference job of the next. ----

// Each iteration builds the chain in a fresh document (each job placed in its list and linked to the
// one before it), saves it and loads it into another document's list, each job under its id, so that
// each restored job finds the one before it. The question whether to take the reference job's
// parameters over is declined, as a host without a scripted user declines it. Per-job counters as in
// BM_Document; a cost per job that stays flat from N = 2,500 to 25,000 shows that neither linking a
// job to the end of an ever longer chain nor restoring one walks the chain.
void BM_DocumentChain(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const zxBenchCycle cycle{"Zres", vqZxNewZresDef};
    const vqCMessageUserScope user;
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerDeclined);
    double create = 0.0, save = 0.0, restore = 0.0;
    for (auto _ : state) {
        zxRef<zxDocument> document = zxDocument::metric();
        zxBenchJobs jobs;
        jobs.reserve(n);
        const double start = cpuMicroseconds();
        if (!zxBenchCreateChain(cycle, *document, n, jobs)) return state.SkipWithError("create failed");
        const double created = cpuMicroseconds();
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        if (!zxBenchSaveChain(jobs, *out)) return state.SkipWithError("save failed");
        const double saved = cpuMicroseconds();
        std::string stored = out->bytes();
        out = {};
        jobs.clear();
        document->jobList().clear();

        zxRef<zxDocument> loaded = zxDocument::metric();
        zxBenchJobs restored;
        restored.reserve(n);
        const double restoreStart = cpuMicroseconds();
        zxRef<zxDbIStream> in =
            zxDbIStream::fromBytes(std::move(stored), std::make_shared<zxObjectRegistry>());
        if (!zxBenchRestoreChain(cycle, *loaded, *in, n, restored))
            return state.SkipWithError("restore failed");
        const double end = cpuMicroseconds();
        restored.clear();
        loaded->jobList().clear();
        create += created - start;
        save += saved - created;
        restore += end - restoreStart;
    }
    setPerJobTimes(state, n, create, save, restore);
}

// ---- A document of many objects: N named contours described, saved and loaded. ----

// A description of n contours, each with a name of its own and three points. The points repeat every
// hundred contours, so that the larger documents do not store longer numbers.
std::string contoursDescription(std::size_t n) {
    std::string text = "{\"contours\": [";
    for (std::size_t i = 0; i < n; ++i) {
        const std::string k = std::to_string(i % 100 + 1);
        text += (i ? ",\n" : "\n");
        text += "{\"name\": \"Contour " + std::to_string(i) + "\", \"points\": [[0, 0, 0], [" + k +
                ", 0, 0], [" + k + ", 1, 0]]}";
    }
    return text + "]}";
}

// The document as the command-line host's document files begin: its header, its unit, its objects,
// then the header of a job, where loading the objects stops.
bool saveObjects(zxDocument& document, std::string& bytes) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    // The head counts the objects and the one job whose header follows them.
    if (zxWriteDocumentHead(*out, false, document.objects().size() + 1) != 0 ||
        zxSaveDocObjects(document, *out) != 0 || out->writeObject(1u << 30, "Jobdef@Cast") != 0)
        return false;
    bytes = out->bytes();
    return true;
}

// The document loaded from its bytes, which the reader takes over as it would a file's; null when it
// does not load whole.
[[gnu::noinline]] zxRef<zxDocument> loadObjects(std::string bytes, std::size_t n) {
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(std::move(bytes), std::make_shared<zxObjectRegistry>());
    zxRef<zxDocument> loaded;
    std::uint32_t id = 0;
    std::string tag, error;
    if (!zxReadDocumentHead(*in, loaded, id, tag, error) || loaded->objects().size() != n) return {};
    return loaded;
}

// Each iteration describes a fresh document, saves it and loads it into another; the counters give
// the processor time per object of each step (the documents' teardown is not timed).
void BM_DocumentObjects(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string text = contoursDescription(n);
    double describe = 0.0, save = 0.0, load = 0.0, faults = 0.0;
    std::size_t bytesPerObject = 0;
    for (auto _ : state) {
        const double start = cpuMicroseconds();
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error, bytes;
        if (!zxReadDocDescription(text, *document, description, error) || document->objects().size() != n)
            return state.SkipWithError(("describe failed: " + error).c_str());
        const double described = cpuMicroseconds();
        if (!saveObjects(*document, bytes)) return state.SkipWithError("save failed");
        bytesPerObject = bytes.size() / n;
        const double saved = cpuMicroseconds();
        const double faultsSaved = pageFaults();
        const zxRef<zxDocument> loaded = loadObjects(std::move(bytes), n);
        const double loadedAt = cpuMicroseconds();
        faults += pageFaults() - faultsSaved;
        if (!loaded) return state.SkipWithError("load failed");
        describe += described - start;
        save += saved - described;
        load += loadedAt - saved;
    }
    const double objectsDone = static_cast<double>(n) * static_cast<double>(state.iterations());
    state.counters["describe_us"] = describe / objectsDone;
    state.counters["save_us"] = save / objectsDone;
    state.counters["load_us"] = load / objectsDone;
    state.counters["object_us"] = (describe + save + load) / objectsDone;
    state.counters["bytes_per_object"] = static_cast<double>(bytesPerObject);
    state.counters["load_faults"] = faults / objectsDone;
}

// The document described by the text, and a job of the cycle made for it with the description's links
// attached, as `zxhost new TYPE --doc D` makes it; null, with the reason in error, when either fails.
std::unique_ptr<zxBenchJob> describedJob(const std::string& text, const zxBenchCycle& cycle,
                                         zxDocument& document, std::string& error) {
    zxDocDescription description;
    if (!zxReadDocDescription(text, document, description, error)) {
        error = "describe failed: " + error;
        return nullptr;
    }
    auto job = std::make_unique<zxBenchJob>(cycle, document.model());
    vqCPrPropertySet* set = zxBenchSetOf(job->unknown());
    if (!set || !zxAttachDocRefs(description, document, *set, error)) {
        error = "attach failed: " + error;
        return nullptr;
    }
    return job;
}

// ---- A document of N tools a Cast job does not use: described, the job attached, its files written. ----

// The description of a Cast job's tool, frame and milling area, and n tools more that no job uses.
std::string unusedToolsDescription(std::size_t n) {
    std::string text = R"({"tools": [{"name": "T10", "Type": 2, "Diameter": 10, "CornerRadius": 0})";
    for (std::size_t i = 0; i < n; ++i)
        text += ",\n{\"name\": \"Unused " + std::to_string(i) +
                "\", \"Diameter\": " + std::to_string(i % 20 + 1) + "}";
    return text + R"(],
"frames": [{"name": "Top", "origin": [0, 0, 25]}],
"millingAreas": [{"name": "Pocket", "MAMode": 0, "MinMaAllowance": 0.2}],
"job": {"Tool": "T10", "FrameRef": "Top", "MillAreaRef": "Pocket"}})";
}

// The job's mode-3 file, the calculation's, and its mode-5 export written into the directory as
// zxhost's --write writes them, what they print going to out.
[[gnu::noinline]] bool writeJobFiles(vqIUnknown* job, zxDocument& document, const std::string& directory,
                                     std::FILE* out) {
    return zxWriteJobCfg(job, directory, out, out, zxHostCfgPlan::kCalculationMode, &document) == 0 &&
           zxWriteJobCfg(job, directory, out, out, 5, &document) == 0;
}

// The directory the files go into and the file zxhost's messages go to, both gone at the end.
struct Scratch {
    std::filesystem::path mDir =
        std::filesystem::temp_directory_path() / ("zx_bench_document_tools_" + std::to_string(getpid()));
    std::FILE* mpOut = std::tmpfile();

    Scratch() { std::filesystem::create_directories(mDir); }
    ~Scratch() {
        if (mpOut) std::fclose(mpOut);
        std::filesystem::remove_all(mDir);
    }
};

// Each iteration describes a fresh document, makes a Cast job for it, attaches the job's links and
// writes its files; the counters give the processor time per unused tool of the description (with
// the job made and attached, a constant) and of the writes (the document's and the job's teardown is
// not timed). A write that searched the objects named before for each one it names made the writes
// at 80,000 tools cost ten times per tool what they cost at 10,000.
void BM_DocumentTools(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string text = unusedToolsDescription(n);
    const Scratch scratch;
    if (!scratch.mpOut) return state.SkipWithError("no file for the messages");
    const zxBenchCycle cycle{"Cast", vqZxNewCastDef};
    double describe = 0.0, write = 0.0;
    for (auto _ : state) {
        const double start = cpuMicroseconds();
        zxRef<zxDocument> document = zxDocument::metric();
        std::string error;
        std::unique_ptr<zxBenchJob> job = describedJob(text, cycle, *document, error);
        if (!job) return state.SkipWithError(error.c_str());
        zxBenchEndUndoStep(job->unknown());
        const double described = cpuMicroseconds();
        std::rewind(scratch.mpOut);
        if (!writeJobFiles(job->unknown(), *document, scratch.mDir.string(), scratch.mpOut))
            return state.SkipWithError("write failed");
        const double written = cpuMicroseconds();
        job.reset();
        describe += described - start;
        write += written - described;
    }
    const double objectsDone = static_cast<double>(n) * static_cast<double>(state.iterations());
    state.counters["describe_us"] = describe / objectsDone;
    state.counters["write_us"] = write / objectsDone;
    state.counters["object_us"] = (describe + write) / objectsDone;
}

// ---- A Curv job of many contours: its contour states, and a mode-5 read of many exchange entries. ----

// A description of n two-point contours at height 30, each of a name of its own, all in a Curv job's
// "Contour": every one lies above the job's clearance plane (20), so every contour is flagged and has
// its state.
std::string flaggedContoursDescription(std::size_t n) {
    std::string text = "{\"contours\": [";
    std::string names;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string name = "\"C" + std::to_string(i) + "\"";
        const std::string x = std::to_string(i % 100);
        text += (i ? ",\n" : "\n");
        text += "{\"name\": " + name + ", \"points\": [[" + x + ", 0, 30], [" + x + ", 1, 30]]}";
        names += (i ? ", " : "") + name;
    }
    return text + "],\n\"job\": {\"Contour\": [" + names + "]}}";
}

// Each iteration describes a fresh document, makes a Curv job for it and attaches its contours, which
// runs the contour state check once, then has the job run its consistency check, which runs it again.
// The counter gives the processor time per contour of the whole (the teardown is not timed). When the
// states grew by the array's step of eight, each state copied the ones before it once every eight
// contours: 20,000 contours cost some eight times per contour what 2,000 did.
void BM_DocumentContourStates(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string text = flaggedContoursDescription(n);
    const zxBenchCycle cycle{"Curv", vqZxNewCurvDef};
    double total = 0.0;
    for (auto _ : state) {
        zxRef<zxDocument> document = zxDocument::metric();
        const double start = cpuMicroseconds();
        std::string error;
        std::unique_ptr<zxBenchJob> job = describedJob(text, cycle, *document, error);
        if (!job) return state.SkipWithError(error.c_str());
        vqIfPtr<vqIZxCycleJobDef1> definition(job->unknown());
        if (definition.isNull()) return state.SkipWithError("no job definition");
        definition->consistencyCheck();
        total += cpuMicroseconds() - start;
        zxBenchEndUndoStep(job->unknown());
        job.reset();
    }
    state.counters["contour_us"] = total / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}

// A Curv job's mode-5 file whose "*VQX" block names the contour "Ridge" n times, each entry with a
// value of its own.
std::string exchangeFile(std::size_t n) {
    std::string text =
        "#zxcfg 1\n*VQX\tContour " + std::to_string(n) + "\n*VQX_EXPORT\t" + std::to_string(n) + "\n";
    for (std::size_t i = 0; i < n; ++i)
        text += "*VQX_OBJ\tRidge\n*VQX_VAL\tOffset " + std::to_string(i % 10) + "\n";
    return text + "#end\n";
}

// Each iteration reads the file into a Curv job of a fresh document that holds the contour, as
// `zxhost new Curv --doc D --read F --mode 5` does, which also runs the contour state check over the n
// contours the read gives the job. The counter gives the processor time per entry of the read (what
// it prints goes to a scratch file; the job's making and the teardown are not timed). Before the states
// took their room at once, 40,000 entries cost some 13 times per entry what 4,000 did.
void BM_DocumentExchangeEntries(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const Scratch scratch;
    if (!scratch.mpOut) return state.SkipWithError("no file for the messages");
    const std::string file = (scratch.mDir / "zxCurv.cfg").string();
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        const std::string text = exchangeFile(n);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    } else {
        return state.SkipWithError("cannot write the file");
    }
    const std::string text =
        R"({"contours": [{"name": "Ridge", "points": [[0, 40, 0], [20, 40, 18], [40, 40, 0]]}]})";
    const zxBenchCycle cycle{"Curv", vqZxNewCurvDef};
    double total = 0.0;
    for (auto _ : state) {
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        if (!zxReadDocDescription(text, *document, description, error))
            return state.SkipWithError(("describe failed: " + error).c_str());
        auto job = std::make_unique<zxBenchJob>(cycle, document->model());
        zxBenchEndUndoStep(job->unknown());
        std::rewind(scratch.mpOut);
        const double start = cpuMicroseconds();
        if (zxReadJobCfg(job->unknown(), file, scratch.mpOut, scratch.mpOut, 5, document.get()) != 0)
            return state.SkipWithError("read failed");
        total += cpuMicroseconds() - start;
        zxBenchEndUndoStep(job->unknown());
        job.reset();
    }
    state.counters["entry_us"] = total / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}

// ---- A Curv job of one closed wavy contour, written with its offset. ----

// The description of a closed contour of n points at z 0 whose radius alternates between r and r + 3
// (n even), in a Curv job's "Contour" with an Offset of 1.5: a star of n / 2 spikes, each segment running
// out or in by 3 between neighbours at an angle of 2 pi / n.
std::string wavyContourDescription(std::size_t n, double r) {
    std::string text = R"({"contours": [{"name": "Wave", "closed": true, "points": [)";
    constexpr double kTurn = 6.283185307179586;
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = kTurn * static_cast<double>(i) / static_cast<double>(n);
        const double radius = i % 2 == 0 ? r : r + 3.0;
        char point[96];
        std::snprintf(point, sizeof point, "%s[%.9g, %.9g, 0]", i ? ", " : "", radius * std::cos(angle),
                      radius * std::sin(angle));
        text += point;
    }
    return text + R"(]}], "job": {"Contour": [{"name": "Wave", "Offset": 1.5}]}})";
}

// Each iteration describes a fresh document, makes a Curv job of the wavy contour and writes its files
// as `zxhost new Curv --doc D --write W` does: the calculation's file and its boundary file, which holds
// the contour's offset, and the mode-5 export. The counter gives the processor time per point of the
// writes (the description, the job's making and the teardown are not timed). The dense case keeps the
// radii at 10 and 13 for every n, so that the spikes crowd closer as n grows; the spaced case grows the
// radius with n, so that the spikes stand as far apart as the dense case's at 2,000 points.
void BM_DocumentContourOffset(benchmark::State& state, bool spaced) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string text =
        wavyContourDescription(n, spaced ? 10.0 * static_cast<double>(n) / 2000.0 : 10.0);
    const Scratch scratch;
    if (!scratch.mpOut) return state.SkipWithError("no file for the messages");
    const zxBenchCycle cycle{"Curv", vqZxNewCurvDef};
    double total = 0.0;
    for (auto _ : state) {
        zxRef<zxDocument> document = zxDocument::metric();
        std::string error;
        std::unique_ptr<zxBenchJob> job = describedJob(text, cycle, *document, error);
        if (!job) return state.SkipWithError(error.c_str());
        zxBenchEndUndoStep(job->unknown());
        std::rewind(scratch.mpOut);
        const double start = cpuMicroseconds();
        if (!writeJobFiles(job->unknown(), *document, scratch.mDir.string(), scratch.mpOut))
            return state.SkipWithError("write failed");
        total += cpuMicroseconds() - start;
        job.reset();
    }
    state.counters["point_us"] = total / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}

} // namespace

// The cycles are found once every library's statics are built, so registration waits for main.
int main(int argc, char** argv) {
    // Every case runs five repetitions and reports their minimum and median, so that the cases compare
    // on a shared machine: one run alone depends on what ran before it and beside it. One iteration of
    // the 10,000 case takes seconds, so each of its repetitions is one iteration.
    const auto repeated = [](benchmark::internal::Benchmark* b) {
        b->Repetitions(5)
            ->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    };
    for (const zxBenchCycle& cycle : zxBenchStoredCycles()) {
        const std::string name = std::string("BM_Document/") + cycle.pszId;
        repeated(benchmark::RegisterBenchmark(name.c_str(), BM_Document, cycle)->Arg(100)->Arg(1000));
        repeated(benchmark::RegisterBenchmark(name.c_str(), BM_Document, cycle)->Arg(10000)->Iterations(1));
    }
    repeated(benchmark::RegisterBenchmark("BM_DocumentChain", BM_DocumentChain)->Arg(2500));
    repeated(benchmark::RegisterBenchmark("BM_DocumentChain", BM_DocumentChain)->Arg(25000)->Iterations(1));
    repeated(benchmark::RegisterBenchmark("BM_DocumentObjects", BM_DocumentObjects)
                 ->Arg(1000)
                 ->Arg(10000)
                 ->Arg(100000));
    repeated(benchmark::RegisterBenchmark("BM_DocumentTools", BM_DocumentTools)->Arg(10000));
    repeated(benchmark::RegisterBenchmark("BM_DocumentTools", BM_DocumentTools)->Arg(80000)->Iterations(1));
    repeated(benchmark::RegisterBenchmark("BM_DocumentContourStates", BM_DocumentContourStates)->Arg(2000));
    repeated(benchmark::RegisterBenchmark("BM_DocumentContourStates", BM_DocumentContourStates)
                 ->Arg(20000)
                 ->Iterations(1));
    repeated(
        benchmark::RegisterBenchmark("BM_DocumentExchangeEntries", BM_DocumentExchangeEntries)->Arg(4000));
    repeated(benchmark::RegisterBenchmark("BM_DocumentExchangeEntries", BM_DocumentExchangeEntries)
                 ->Arg(40000)
                 ->Iterations(1));
    for (const bool spaced : {false, true}) {
        const char* name = spaced ? "BM_DocumentContourOffset/spaced" : "BM_DocumentContourOffset/dense";
        repeated(benchmark::RegisterBenchmark(name, BM_DocumentContourOffset, spaced)->Arg(2000)->Arg(4000));
        repeated(
            benchmark::RegisterBenchmark(name, BM_DocumentContourOffset, spaced)->Arg(8000)->Iterations(1));
    }
    return zxBenchRunRegistered(argc, argv);
}
