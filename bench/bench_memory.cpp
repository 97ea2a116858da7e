// The memory a document takes, from a counting allocator: every operator new of the program (the
// module's objects and the host stand-in's libraries alike) counts the bytes of the block malloc gave
// it until its delete. For each cycle with a stored form: the bytes of a live job made with its
// defaults, of a job restored from its stored form, and of the stored form, each the mean over 100
// jobs; the peak bytes while a document of 10,000 jobs is created, saved and restored (its jobs,
// its stream's bytes and everything the roads allocate meanwhile); and the peak bytes while a document
// description that is refused is read from its file, over the file's size. The figures do not depend on the
// machine's load, so one iteration gives them; it runs in a program of its own, lest the counting
// slow the timed benchmarks.
#include "zxBenchKit.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gPeakBytes{0};
std::atomic<long long> gLiveBlocks{0};

void* counted(void* block) {
    if (!block) throw std::bad_alloc();
    ++gLiveBlocks;
    const long long live = gLiveBytes += static_cast<long long>(malloc_usable_size(block));
    long long peak = gPeakBytes.load(std::memory_order_relaxed);
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return block;
}

void uncounted(void* block) {
    if (!block) return;
    --gLiveBlocks;
    gLiveBytes -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

long long liveBytes() {
    return gLiveBytes.load();
}

// The peak from now on, measured from the bytes live now.
long long resetPeak() {
    gPeakBytes = gLiveBytes.load();
    return gPeakBytes.load();
}

zxBenchJobs createJobs(const zxBenchCycle& cycle, zxDocument& document, std::size_t n) {
    zxBenchJobs jobs;
    jobs.reserve(n);
    zxBenchCreateJobs(cycle, document.model(), n, jobs);
    return jobs;
}

void BM_MemoryPerJob(benchmark::State& state, zxBenchCycle cycle) {
    constexpr std::size_t kJobs = 100;
    zxRef<zxDocument> document = zxDocument::metric();
    zxInstallDirectionFactory(*document);
    for (auto _ : state) {
        // The lists' own room is taken before the counts, so that only the jobs are counted.
        zxBenchJobs restored;
        restored.reserve(kJobs);
        const long long before = liveBytes();
        const long long blocksBefore = gLiveBlocks.load();
        zxBenchJobs jobs = createJobs(cycle, *document, kJobs);
        const long long live = liveBytes() - before;
        const long long liveBlocks = gLiveBlocks.load() - blocksBefore;
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        if (!zxBenchSaveJobs(jobs, *out)) return state.SkipWithError("save failed");
        jobs.clear();
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(out->bytes(), std::make_shared<zxObjectRegistry>());
        const long long beforeRestore = liveBytes();
        if (!zxBenchRestoreJobs(cycle, document->model(), *in, kJobs, restored))
            return state.SkipWithError("restore failed");
        const long long afterRestore = liveBytes() - beforeRestore;
        state.counters["live_bytes_per_job"] = static_cast<double>(live) / kJobs;
        state.counters["live_blocks_per_job"] = static_cast<double>(liveBlocks) / kJobs;
        state.counters["restored_bytes_per_job"] = static_cast<double>(afterRestore) / kJobs;
        state.counters["stored_bytes_per_job"] = static_cast<double>(out->bytes().size()) / kJobs;
    }
}

// A document of 10,000 jobs created, saved and restored (the created jobs are let go once saved, as
// the timed benchmark does), and the most memory it held at any one time.
void BM_MemoryPeak(benchmark::State& state, zxBenchCycle cycle) {
    constexpr std::size_t kJobs = 10000;
    for (auto _ : state) {
        const long long base = resetPeak();
        {
            zxRef<zxDocument> document = zxDocument::metric();
            zxInstallDirectionFactory(*document);
            zxBenchJobs jobs = createJobs(cycle, *document, kJobs);
            zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
            if (!zxBenchSaveJobs(jobs, *out)) return state.SkipWithError("save failed");
            jobs.clear();
            zxRef<zxDbIStream> in =
                zxDbIStream::fromBytes(out->bytes(), std::make_shared<zxObjectRegistry>());
            if (!zxBenchRestoreJobs(cycle, document->model(), *in, kJobs, jobs))
                return state.SkipWithError("restore failed");
        }
        state.counters["peak_MB"] = static_cast<double>(gPeakBytes.load() - base) / 1e6;
        state.counters["left_bytes"] = static_cast<double>(liveBytes() - base);
    }
}

// A refused description of about the size given, its text the unit repeated: all of it read from its
// file (the text's own buffer counts, as in zxhost) and refused, and the most memory the read held at
// any one time, over the file's size. A text of "[" is malformed at its end and nested deeper than the
// bound from its 33rd byte; one of "[{\"k\":" holds a key at every level.
void BM_RefusedDescriptionPeak(benchmark::State& state, std::string unit) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zx_bench_refused_" + std::to_string(::getpid()) + ".json");
    {
        std::string text;
        text.reserve(size + unit.size());
        while (text.size() < size)
            text += unit;
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::size_t bytes = std::filesystem::file_size(path);
    for (auto _ : state) {
        const long long base = resetPeak();
        {
            zxRef<zxDocument> document = zxDocument::metric();
            zxDocDescription description;
            std::string error;
            if (zxLoadDocDescription(path.string(), *document, description, error, "Cast"))
                return state.SkipWithError("the description was taken");
        }
        const double peak = static_cast<double>(gPeakBytes.load() - base);
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["peak_per_byte"] = peak / static_cast<double>(bytes);
    }
    std::filesystem::remove(path);
}

} // namespace

void* operator new(std::size_t size) {
    return counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size) {
    return counted(std::malloc(size ? size : 1));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* block = std::malloc(size ? size : 1);
    return block ? counted(block) : nullptr;
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block) noexcept {
    uncounted(block);
}
void operator delete[](void* block) noexcept {
    uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
    uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    uncounted(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    uncounted(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    uncounted(block);
}

// The cycles are found once every library's statics are built, so registration waits for main.
int main(int argc, char** argv) {
    for (const zxBenchCycle& cycle : zxBenchStoredCycles()) {
        benchmark::RegisterBenchmark((std::string("BM_MemoryPerJob/") + cycle.pszId).c_str(), BM_MemoryPerJob,
                                     cycle)
            ->Iterations(1);
        benchmark::RegisterBenchmark((std::string("BM_MemoryPeak/") + cycle.pszId).c_str(), BM_MemoryPeak,
                                     cycle)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* unit : {"[", "[{\"k\":"})
        benchmark::RegisterBenchmark((std::string("BM_RefusedDescriptionPeak/") + unit).c_str(),
                                     BM_RefusedDescriptionPeak, std::string(unit))
            ->Arg(1600000)
            ->Arg(16000000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return zxBenchRunRegistered(argc, argv);
}
