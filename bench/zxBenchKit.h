// What the benchmark programs share: jobs made through the module's factories, their parameter file
// and stored form, and the plain baselines each road is measured against over the same data.
#pragma once

#include <benchmark/benchmark.h>

#include "vqCPrPropertySet.h"
#include "vqIPersistent1.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknown.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxHostHeap.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using zxBenchFactory = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

struct zxBenchCycle {
    const char* pszId;
    zxBenchFactory factory;
};

// Runs the benchmarks registered so far with the command line's options, as BENCHMARK_MAIN would:
// the programs whose cycles are registered once the libraries' statics are built call it from main.
inline int zxBenchRunRegistered(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Every cycle the module makes; zxBenchStoredCycles keeps those whose job saves.
inline const std::vector<zxBenchCycle>& zxBenchAllCycles() {
    static const std::vector<zxBenchCycle> cycles = {
        {"Cast", vqZxNewCastDef}, {"Curv", vqZxNewCurvDef}, {"Iso", vqZxNewIsoDef},
        {"Pecl", vqZxNewPeclDef}, {"Plun", vqZxNewPlunDef}, {"Rmat", vqZxNewRmatDef},
        {"Rupp", vqZxNewRuppDef}, {"Rwrk", vqZxNewRwrkDef}, {"Scal", vqZxNewScalDef},
        {"Stoc", vqZxNewStocDef}, {"Zfin", vqZxNewZfinDef}, {"Zres", vqZxNewZresDef}};
    return cycles;
}

// A job made by a factory, its persistent face queried once, both given back at the end.
// Every benchmark program runs on the host programs' heap policy, set before main as zxhost sets it
// first thing.
inline const bool kzxBenchHeapPolicy = (zxSetHostHeapPolicy(), true);

// The job's property set, not counted; null without one.
inline vqCPrPropertySet* zxBenchSetOf(vqIUnknown* job) {
    auto* object =
        job ? static_cast<vqIPropertySetObject*>(job->queryInterface(vqIPropertySetObject::kName)) : nullptr;
    vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
    if (object) object->relRef();
    return set;
}

// A job created, edited, read or restored keeps a record of every change for the host's undo; a host
// clears it as its undo step ends (a job's creation, a document's load, one edit), so the benchmarks do
// too, lest the records' growth be timed or counted as the job's own.
inline void zxBenchEndUndoStep(vqIUnknown* job) {
    if (vqCPrPropertySet* set = zxBenchSetOf(job)) set->clearUndoRecords();
}

class zxBenchJob {
public:
    zxBenchJob(const zxBenchCycle& cycle, vqIZentroxModel1* model = nullptr) {
        if (!cycle.factory(cycle.pszId, model, &mpUnknown) || !mpUnknown) mpUnknown = nullptr;
        if (mpUnknown)
            mpPersistent = static_cast<vqIPersistent1*>(mpUnknown->queryInterface(vqIPersistent1::kName));
    }
    ~zxBenchJob() {
        if (mpPersistent) mpPersistent->relRef();
        if (mpUnknown) mpUnknown->relRef();
    }
    zxBenchJob(const zxBenchJob&) = delete;
    zxBenchJob& operator=(const zxBenchJob&) = delete;

    bool ok() const { return mpPersistent != nullptr; }
    vqIUnknown* unknown() const { return mpUnknown; }
    vqIPersistent1* persistent() const { return mpPersistent; }

private:
    vqIUnknown* mpUnknown = nullptr;
    vqIPersistent1* mpPersistent = nullptr;
};

// ---- Documents of many jobs ----

using zxBenchJobs = std::vector<std::unique_ptr<zxBenchJob>>;

// The roads of a document's jobs, each a function never inlined, so that a profiler can count one road
// alone (valgrind --toggle-collect='*zxBenchSaveJobs*'). Each job's creation and restore ends its undo
// step, as a host's does.
[[gnu::noinline]] inline void zxBenchCreateJobs(const zxBenchCycle& cycle, vqIZentroxModel1* model,
                                                std::size_t n, zxBenchJobs& jobs) {
    for (std::size_t i = 0; i < n; ++i) {
        jobs.push_back(std::make_unique<zxBenchJob>(cycle, model));
        zxBenchEndUndoStep(jobs.back()->unknown());
    }
}

// The jobs saved into one document stream, as the document files hold them.
[[gnu::noinline]] inline bool zxBenchSaveJobs(const zxBenchJobs& jobs, zxDbOStream& out) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        vqIPersistent1& job = *jobs[i]->persistent();
        if (out.writeObject(static_cast<std::uint32_t>(i + 1), job.persistentClassName()) != 0 ||
            job.save(out.stream()) != 0)
            return false;
    }
    return true;
}

// n jobs made anew and restored from the stream, one after another.
[[gnu::noinline]] inline bool zxBenchRestoreJobs(const zxBenchCycle& cycle, vqIZentroxModel1* model,
                                                 zxDbIStream& in, std::size_t n, zxBenchJobs& jobs) {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t id = 0;
        vqCString tag;
        jobs.push_back(std::make_unique<zxBenchJob>(cycle, model));
        if (in.readObject(id, tag) != 0 || jobs.back()->persistent()->restore(in.stream()) != 0) return false;
        zxBenchEndUndoStep(jobs.back()->unknown());
    }
    return true;
}

// ---- A chain of reference jobs ----

// Each new job placed in the document's list and linked to the job made before it, as the command-line
// host builds a chain: the host sets the job's "Refjob" to the previous job's set.
[[gnu::noinline]] inline bool zxBenchCreateChain(const zxBenchCycle& cycle, zxDocument& document,
                                                 std::size_t n, zxBenchJobs& jobs) {
    vqCPrPropertySet* previous = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        jobs.push_back(std::make_unique<zxBenchJob>(cycle, document.model()));
        vqIUnknown* job = jobs.back()->unknown();
        vqCPrPropertySet* set = zxBenchSetOf(job);
        if (!set || document.jobList().place(job) != 0) return false;
        if (previous && !set->set(vqPrPropRef("Refjob", set, previous))) return false;
        zxBenchEndUndoStep(job);
        previous = set;
    }
    return true;
}

// The chain saved as a document file holds it: the jobs take the first ids, in order, so that each
// job's reference to the one before it is stored by its id.
[[gnu::noinline]] inline bool zxBenchSaveChain(const zxBenchJobs& jobs, zxDbOStream& out) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::uint32_t id = 0;
        if (!out.registry()->idFor(jobs[i]->unknown(), id) || id != i + 1) return false;
    }
    return zxBenchSaveJobs(jobs, out);
}

// n jobs made anew, each put under its id, restored and placed in the document's list, as a host opens
// the document: each finds the job before it as its reference job.
[[gnu::noinline]] inline bool zxBenchRestoreChain(const zxBenchCycle& cycle, zxDocument& document,
                                                  zxDbIStream& in, std::size_t n, zxBenchJobs& jobs) {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t id = 0;
        vqCString tag;
        jobs.push_back(std::make_unique<zxBenchJob>(cycle, document.model()));
        vqIUnknown* job = jobs.back()->unknown();
        if (in.readObject(id, tag) != 0 || !in.registry()->bind(id, job) ||
            jobs.back()->persistent()->restore(in.stream()) != 0 || document.jobList().place(job) != 0)
            return false;
        zxBenchEndUndoStep(job);
    }
    return true;
}

// The cycles whose job has a stored form (save answers 0).
inline std::vector<zxBenchCycle> zxBenchStoredCycles() {
    std::vector<zxBenchCycle> stored;
    for (const zxBenchCycle& cycle : zxBenchAllCycles()) {
        zxBenchJob job(cycle);
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        if (job.ok() && job.persistent()->save(out->stream()) == 0) stored.push_back(cycle);
    }
    return stored;
}

// ---- The plain parameter file: the same entries, formatted and parsed by hand. ----

// One entry as the plain formatters take it: a number where the value text is one, a text otherwise;
// for the exact formatter also the numbers of a point ("x y z") and the entry's options.
struct zxPlainEntry {
    std::string msKey;
    bool mbNumber = false;
    double mdNumber = 0.0;
    std::string msText;
    std::vector<double> mNumbers; // one for a number, three for a point, none for a text
    std::string msOptions;
};

// A number as the parameter file writes it: an integral value in plain digits, any other in the
// shortest form that reads back to it.
inline char* zxPlainNumber(char* at, char* end, double value) {
    const bool integral = std::trunc(value) == value && std::fabs(value) < 9223372036854775808.0;
    return (integral ? std::to_chars(at, end, value, std::chars_format::fixed)
                     : std::to_chars(at, end, value))
        .ptr;
}

// The numbers of a value text written by the parameter file (one, or three separated by spaces),
// none when the text is anything else.
inline std::vector<double> zxPlainNumbersOf(const std::string& text) {
    std::vector<double> numbers;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end && numbers.size() < 3) {
        double value = 0.0;
        const auto read = std::from_chars(at, end, value);
        char buffer[64];
        if (read.ec != std::errc() || std::string(buffer, zxPlainNumber(buffer, buffer + sizeof buffer,
                                                                        value)) != std::string(at, read.ptr))
            return {};
        numbers.push_back(value);
        at = read.ptr;
        if (at < end && *at++ != ' ') return {};
    }
    if (at != end || text.empty() || text.back() == ' ' || numbers.size() == 2) return {};
    return numbers;
}

inline std::vector<zxPlainEntry> zxPlainEntriesOf(const std::vector<zxCfgRecord>& records) {
    std::vector<zxPlainEntry> entries;
    for (const zxCfgRecord& record : records) {
        zxPlainEntry entry;
        entry.msKey = record.msKey;
        char* end = nullptr;
        entry.mdNumber = std::strtod(record.msValue.c_str(), &end);
        entry.mbNumber = !record.msValue.empty() && end && *end == '\0';
        entry.mNumbers = zxPlainNumbersOf(record.msValue);
        if (!entry.mbNumber || entry.mNumbers.empty()) entry.msText = record.msValue;
        entry.msOptions = record.msOptions;
        entries.push_back(entry);
    }
    return entries;
}

// A text field as the parameter file escapes it: backslash, TAB, LF, CR and other control bytes.
inline void zxPlainEscaped(std::string& out, const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7F && c != '\\') {
            out += ch;
            continue;
        }
        out += '\\';
        if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
            out += c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : 'r';
        } else {
            out += 'x';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

// The same bytes as the parameter file: header, one line per entry (numbers through std::to_chars,
// texts and options escaped), trailer.
inline std::string zxPlainFormatExact(const std::vector<zxPlainEntry>& entries) {
    std::string out = "#zxcfg 1\n";
    char buffer[64];
    for (const zxPlainEntry& entry : entries) {
        out += entry.msKey;
        out += '\t';
        for (std::size_t i = 0; i < entry.mNumbers.size(); ++i) {
            if (i) out += ' ';
            out.append(buffer, zxPlainNumber(buffer, buffer + sizeof buffer, entry.mNumbers[i]));
        }
        if (entry.mNumbers.empty()) zxPlainEscaped(out, entry.msText);
        if (!entry.msOptions.empty()) {
            out += '\t';
            zxPlainEscaped(out, entry.msOptions);
        }
        out += '\n';
    }
    out += "#end\n";
    return out;
}

// Header, one line per entry (a number through snprintf), trailer.
inline std::string zxPlainFormat(const std::vector<zxPlainEntry>& entries) {
    std::string out = "#zxcfg 1\n";
    char buffer[64];
    for (const zxPlainEntry& entry : entries) {
        out += entry.msKey;
        out += '\t';
        if (entry.mbNumber) {
            std::snprintf(buffer, sizeof buffer, "%.17g", entry.mdNumber);
            out += buffer;
        } else {
            out += entry.msText;
        }
        out += '\n';
    }
    out += "#end\n";
    return out;
}

// Split into lines, each at its TAB; a value that reads as a number goes in as one.
struct zxPlainValue {
    bool mbNumber = false;
    double mdNumber = 0.0;
    std::string msText;
};

inline std::size_t zxPlainParse(const std::string& text, std::unordered_map<std::string, zxPlainValue>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        if (text[pos] != '#') {
            const std::size_t tab = text.find('\t', pos);
            if (tab != std::string::npos && tab < end) {
                zxPlainValue& value = out[text.substr(pos, tab - pos)];
                value.msText.assign(text, tab + 1, end - tab - 1);
                char* stop = nullptr;
                value.mdNumber = std::strtod(value.msText.c_str(), &stop);
                value.mbNumber = !value.msText.empty() && stop && *stop == '\0';
            }
        }
        pos = end + 1;
    }
    return out.size();
}

// ---- The plain stored form: the same items, length-prefixed binary. ----

struct zxPlainItem {
    int mnKind = 0; // as vqCDbItem: 2 text, 3 count, 4 reference, 1 object header
    std::uint32_t mnNumber = 0;
    std::string msText;
};

// The items a stored form holds, read back through the host's stream.
inline std::vector<zxPlainItem> zxPlainItemsOf(const std::string& bytes) {
    std::vector<zxPlainItem> items;
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, std::make_shared<zxObjectRegistry>());
    while (!in->atEnd()) {
        zxPlainItem item;
        vqCString text;
        unsigned long count = 0;
        vqIUnknown* object = nullptr;
        std::uint32_t id = 0;
        if (in->readString(text) == 0) {
            item.mnKind = 2;
            item.msText = text.c_str();
        } else if (in->readCount(count) == 0) {
            item.mnKind = 3;
            item.mnNumber = static_cast<std::uint32_t>(count);
        } else if (in->readObjectRef(&object) == 0) {
            item.mnKind = 4;
            if (object) object->relRef();
        } else if (in->readObject(id, text) == 0) {
            item.mnKind = 1;
            item.mnNumber = id;
            item.msText = text.c_str();
        } else {
            break;
        }
        items.push_back(item);
    }
    return items;
}

inline void zxPlainPut32(std::string& out, std::uint32_t n) {
    char b[4] = {char(n & 0xff), char((n >> 8) & 0xff), char((n >> 16) & 0xff), char((n >> 24) & 0xff)};
    out.append(b, 4);
}

inline std::uint32_t zxPlainGet32(const std::string& in, std::size_t& pos) {
    if (pos + 4 > in.size()) {
        pos = in.size() + 1;
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(in.data() + pos);
    pos += 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline std::string zxPlainWrite(const std::vector<zxPlainItem>& items) {
    std::string out;
    for (const zxPlainItem& item : items) {
        out += char(item.mnKind);
        if (item.mnKind == 2 || item.mnKind == 1) {
            if (item.mnKind == 1) zxPlainPut32(out, item.mnNumber);
            zxPlainPut32(out, static_cast<std::uint32_t>(item.msText.size()));
            out += item.msText;
        } else {
            zxPlainPut32(out, item.mnNumber);
        }
    }
    return out;
}

inline bool zxPlainRead(const std::string& in, std::vector<zxPlainItem>& items) {
    items.clear();
    std::size_t pos = 0;
    while (pos < in.size()) {
        zxPlainItem item;
        item.mnKind = static_cast<unsigned char>(in[pos++]);
        if (item.mnKind == 2 || item.mnKind == 1) {
            if (item.mnKind == 1) item.mnNumber = zxPlainGet32(in, pos);
            const std::uint32_t n = zxPlainGet32(in, pos);
            if (pos > in.size() || n > in.size() - pos) return false;
            item.msText.assign(in, pos, n);
            pos += n;
        } else {
            item.mnNumber = zxPlainGet32(in, pos);
            if (pos > in.size()) return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}
