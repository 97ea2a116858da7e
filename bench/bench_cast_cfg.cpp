// The road of a Cast job's parameter file: a job with its defaults, one edit through the change
// rules, its file written in mode 3, and the file read back; per operation, with the bytes written.
#include "castDef.h"
#include "zxCfgStreams.h"
#include "zxExports.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kCalculationMode = 3;

vqCCastDefImp* newCastJob() {
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewCastDef("Cast", nullptr, &unknown) || !unknown) return nullptr;
    return static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
}

void release(vqCCastDefImp* job) {
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

// One typed edit: the stock mode goes between 1 and 2, so every edit is a change the rules handle.
void edit(vqCCastDefImp& job, int round) {
    job.cfg.setStockmode(round % 2 == 0 ? short(2) : short(1));
}

std::string writeFile(vqCCastDefImp& job, std::size_t* entries = nullptr) {
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    if (job.cfgWrite(out->unknown(), kCalculationMode, 0) != 0) return std::string();
    if (entries) *entries = out->records().size();
    return out->text();
}

void BM_CreateWithDefaults(benchmark::State& state) {
    for (auto _ : state) {
        vqCCastDefImp* job = newCastJob();
        benchmark::DoNotOptimize(job);
        release(job);
    }
}
BENCHMARK(BM_CreateWithDefaults);

void BM_EditThroughRules(benchmark::State& state) {
    vqCCastDefImp* job = newCastJob();
    int round = 0;
    for (auto _ : state)
        edit(*job, round++);
    release(job);
}
BENCHMARK(BM_EditThroughRules);

void BM_WriteMode3(benchmark::State& state) {
    vqCCastDefImp* job = newCastJob();
    edit(*job, 0);
    std::size_t bytes = 0, entries = 0;
    for (auto _ : state) {
        const std::string text = writeFile(*job, &entries);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["entries"] = static_cast<double>(entries);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    release(job);
}
BENCHMARK(BM_WriteMode3);

// The file parsed by the host's stream and read into a job that already exists.
void BM_ReadMode3(benchmark::State& state) {
    vqCCastDefImp* source = newCastJob();
    edit(*source, 0);
    const std::string text = writeFile(*source);
    release(source);
    vqCCastDefImp* job = newCastJob();
    for (auto _ : state) {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
        if (!in || job->cfgRead(in->unknown(), kCalculationMode, 0) != 0) state.SkipWithError("read failed");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    release(job);
}
BENCHMARK(BM_ReadMode3);

// The whole road: create, edit, write, read back into a new job, release both.
void BM_WholeRoad(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        vqCCastDefImp* job = newCastJob();
        edit(*job, 0);
        const std::string text = writeFile(*job);
        bytes = text.size();
        vqCCastDefImp* copy = newCastJob();
        zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
        if (!in || copy->cfgRead(in->unknown(), kCalculationMode, 0) != 0) state.SkipWithError("read failed");
        release(copy);
        release(job);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeRoad);

} // namespace

BENCHMARK_MAIN();
