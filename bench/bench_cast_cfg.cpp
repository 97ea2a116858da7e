// The roads of a Cast job: a job with its defaults, one edit through the change rules, its file
// written in mode 3 and read back, its stored form saved and restored; per operation, with the bytes.
// Beside each road that has one runs its plain baseline over the same data (the *_Plain benchmarks):
// the same entries formatted with snprintf (and, exactly as the module's bytes, with std::to_chars) and
// parsed into a hash map, the same stored items written and read as length-prefixed binary, so that
// the ratio of the two comes out of one run. The restore runs over one stored form and, as a user's
// document holds jobs of different values, over two in turn.
#include "castDef.h"
#include "vqCPrPropertySet.h"
#include "zxBenchKit.h"
#include "zxCfgStreams.h"
#include "zxExports.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

vqIUnknown* unknownOf(vqCCastDefImp* job) {
    return static_cast<vqIPofStatusCheck1*>(job);
}

vqCCastDefImp* castJobOf(vqIUnknown* unknown) {
    return static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
}

// The stand-in also records every message a job posts and removes, which tests read and a host does
// not keep; the loops clear that record with the undo records, lest its growth be timed as well.
void clearRecords(vqCCastDefImp* job) {
    zxBenchEndUndoStep(unknownOf(job));
    job->messageList().clearRecord();
}

// One typed edit: the stock mode goes between 1 and 2, so every edit is a change the rules handle.
void edit(vqCCastDefImp& job, int round) {
    job.cfg.setStockmode(round % 2 == 0 ? short(2) : short(1));
}

std::string writeFile(vqCCastDefImp& job, std::size_t* entries = nullptr,
                      std::vector<zxCfgRecord>* records = nullptr) {
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    if (job.cfgWrite(out->unknown(), kCalculationMode, 0) != 0) return std::string();
    if (entries) *entries = out->records().size();
    if (records) *records = out->records();
    return out->text();
}

const zxBenchCycle kCast = {"Cast", vqZxNewCastDef};

// The edited job's stored form, as save writes it.
std::string storedBytes(const zxBenchJob& job) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    if (job.persistent()->save(out->stream()) != 0) return std::string();
    return out->bytes();
}

// An edited job made through the factory, for the stored-form roads.
std::unique_ptr<zxBenchJob> editedJob(int round = 0) {
    auto job = std::make_unique<zxBenchJob>(kCast);
    if (job->ok()) edit(*castJobOf(job->unknown()), round);
    return job;
}

// Two stored forms whose values differ (the stock mode and what the rules make of it), as the jobs of
// a user's document do; empty when a job does not save.
std::vector<std::string> twoStoredForms() {
    std::vector<std::string> forms = {storedBytes(*editedJob(0)), storedBytes(*editedJob(1))};
    if (forms[0].empty() || forms[1].empty() || forms[0] == forms[1]) forms.clear();
    return forms;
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
    for (auto _ : state) {
        edit(*job, round++);
        if (round % 64 == 0) clearRecords(job);
    }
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

// A plain formatter run over the entries of the edited job's file; exact: it must give the file's
// bytes, which the setup checks.
void writePlain(benchmark::State& state, std::string (*format)(const std::vector<zxPlainEntry>&),
                bool exact) {
    vqCCastDefImp* job = newCastJob();
    edit(*job, 0);
    std::vector<zxCfgRecord> records;
    const std::string file = writeFile(*job, nullptr, &records);
    release(job);
    const std::vector<zxPlainEntry> entries = zxPlainEntriesOf(records);
    if (exact && (file.empty() || format(entries) != file))
        return state.SkipWithError("the plain formatter does not write the module's bytes");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = format(entries);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["entries"] = static_cast<double>(entries.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The baseline: the same entries (numbers as numbers) formatted by snprintf into one string.
void BM_WriteMode3_Plain(benchmark::State& state) {
    writePlain(state, zxPlainFormat, false);
}
BENCHMARK(BM_WriteMode3_Plain);

// The fastest plain baseline: the same entries formatted into exactly the file's bytes with
// std::to_chars.
void BM_WriteMode3_PlainExact(benchmark::State& state) {
    writePlain(state, zxPlainFormatExact, true);
}
BENCHMARK(BM_WriteMode3_PlainExact);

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
        clearRecords(job);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    release(job);
}
BENCHMARK(BM_ReadMode3);

// The baseline: the same file split into lines and parsed, numbers as numbers, into a hash map.
void BM_ReadMode3_Plain(benchmark::State& state) {
    vqCCastDefImp* source = newCastJob();
    edit(*source, 0);
    const std::string text = writeFile(*source);
    release(source);
    std::unordered_map<std::string, zxPlainValue> values;
    for (auto _ : state)
        benchmark::DoNotOptimize(zxPlainParse(text, values));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadMode3_Plain);

// The edited job saved into a document stream in memory.
void BM_Save(benchmark::State& state) {
    std::unique_ptr<zxBenchJob> job = editedJob();
    const auto registry = std::make_shared<zxObjectRegistry>();
    std::size_t bytes = 0;
    for (auto _ : state) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
        if (job->persistent()->save(out->stream()) != 0) state.SkipWithError("save failed");
        bytes = out->bytes().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Save);

// The baseline: the same items (texts, counts, references) written as length-prefixed binary.
void BM_Save_Plain(benchmark::State& state) {
    std::unique_ptr<zxBenchJob> job = editedJob();
    const std::vector<zxPlainItem> items = zxPlainItemsOf(storedBytes(*job));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = zxPlainWrite(items);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["items"] = static_cast<double>(items.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Save_Plain);

// The stored form restored into a job that already exists.
void BM_Restore(benchmark::State& state) {
    std::unique_ptr<zxBenchJob> source = editedJob();
    const std::string bytes = storedBytes(*source);
    source.reset();
    zxBenchJob job(kCast);
    const auto registry = std::make_shared<zxObjectRegistry>();
    for (auto _ : state) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, registry);
        if (job.persistent()->restore(in->stream()) != 0) state.SkipWithError("restore failed");
        clearRecords(castJobOf(job.unknown()));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Restore);

// The baseline: the same items read back from their length-prefixed binary into a list.
void BM_Restore_Plain(benchmark::State& state) {
    std::unique_ptr<zxBenchJob> job = editedJob();
    const std::string plain = zxPlainWrite(zxPlainItemsOf(storedBytes(*job)));
    std::vector<zxPlainItem> items;
    for (auto _ : state)
        if (!zxPlainRead(plain, items)) state.SkipWithError("plain read failed");
    state.counters["bytes"] = static_cast<double>(plain.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_Restore_Plain);

// Two stored forms with different values restored in turn into a job that already exists, so that
// every restore changes the job and its rules have work to do.
void BM_RestoreAlternating(benchmark::State& state) {
    const std::vector<std::string> forms = twoStoredForms();
    if (forms.empty()) return state.SkipWithError("no two different stored forms");
    zxBenchJob job(kCast);
    const auto registry = std::make_shared<zxObjectRegistry>();
    std::size_t round = 0;
    for (auto _ : state) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(forms[round++ % 2], registry);
        if (job.persistent()->restore(in->stream()) != 0) state.SkipWithError("restore failed");
        clearRecords(castJobOf(job.unknown()));
    }
    state.counters["bytes"] = static_cast<double>(forms[0].size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * forms[0].size()));
}
BENCHMARK(BM_RestoreAlternating);

// The baseline: the two forms' items read in turn from their length-prefixed binary into a list.
void BM_RestoreAlternating_Plain(benchmark::State& state) {
    std::vector<std::string> plain;
    for (const std::string& form : twoStoredForms())
        plain.push_back(zxPlainWrite(zxPlainItemsOf(form)));
    if (plain.empty()) return state.SkipWithError("no two different stored forms");
    std::vector<zxPlainItem> items;
    std::size_t round = 0;
    for (auto _ : state)
        if (!zxPlainRead(plain[round++ % 2], items)) state.SkipWithError("plain read failed");
    state.counters["bytes"] = static_cast<double>(plain[0].size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain[0].size()));
}
BENCHMARK(BM_RestoreAlternating_Plain);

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
