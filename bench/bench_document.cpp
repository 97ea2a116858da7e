// A document at scale: N jobs of each cycle that has a stored form created with their defaults, saved
// into one document stream and restored from it into N new jobs, for N = 100, 1,000 and 10,000 (five
// runs of one iteration each, reported as their minimum and median). The
// counters give the processor time per job of each step and of the whole; a cost per job that stays
// flat as N grows shows that nothing on these roads grows with the number of jobs alive.
#include "zxBenchKit.h"
#include "zxDocStore.h"
#include "zxDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// The thread's processor time in microseconds: on a shared machine the steps' wall times say more
// about the other programs than about these roads.
double cpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_Document(benchmark::State& state, zxBenchCycle cycle) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double create = 0.0, save = 0.0, restore = 0.0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each iteration in a fresh document, so that no iteration inherits the jobs of the last.
        zxRef<zxDocument> document = zxDocument::metric();
        zxInstallDirectionFactory(*document);
        const double start = cpuMicroseconds();
        std::vector<std::unique_ptr<zxBenchJob>> jobs;
        jobs.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            jobs.push_back(std::make_unique<zxBenchJob>(cycle, document->model()));
        const double created = cpuMicroseconds();

        const auto registry = std::make_shared<zxObjectRegistry>();
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
        for (std::size_t i = 0; i < n; ++i) {
            vqIPersistent1& job = *jobs[i]->persistent();
            if (out->writeObject(static_cast<std::uint32_t>(i + 1), job.persistentClassName()) != 0 ||
                job.save(out->stream()) != 0) {
                state.SkipWithError("save failed");
                return;
            }
        }
        const double saved = cpuMicroseconds();
        bytes = out->bytes().size();
        jobs.clear();

        const double restoreStart = cpuMicroseconds();
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(out->bytes(), std::make_shared<zxObjectRegistry>());
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t id = 0;
            vqCString tag;
            jobs.push_back(std::make_unique<zxBenchJob>(cycle, document->model()));
            if (in->readObject(id, tag) != 0 || jobs.back()->persistent()->restore(in->stream()) != 0) {
                state.SkipWithError("restore failed");
                return;
            }
        }
        jobs.clear();
        const double end = cpuMicroseconds();
        create += created - start;
        save += saved - created;
        restore += end - restoreStart;
    }
    const double jobsDone = static_cast<double>(n) * static_cast<double>(state.iterations());
    state.counters["create_us"] = create / jobsDone;
    state.counters["save_us"] = save / jobsDone;
    state.counters["restore_us"] = restore / jobsDone;
    state.counters["job_us"] = (create + save + restore) / jobsDone;
    state.counters["bytes_per_job"] = static_cast<double>(bytes) / static_cast<double>(n);
}

} // namespace

// The cycles are found once every library's statics are built, so registration waits for main.
int main(int argc, char** argv) {
    for (const zxBenchCycle& cycle : zxBenchStoredCycles()) {
        const std::string name = std::string("BM_Document/") + cycle.pszId;
        benchmark::RegisterBenchmark(name.c_str(), BM_Document, cycle)
            ->Arg(100)
            ->Arg(1000)
            ->Unit(benchmark::kMillisecond);
        // One iteration takes seconds, so the 10,000 case runs several, one a repetition, and reports
        // their minimum and median: one run alone depends on what ran before it.
        benchmark::RegisterBenchmark(name.c_str(), BM_Document, cycle)
            ->Arg(10000)
            ->Iterations(1)
            ->Repetitions(5)
            ->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
