// Writes the seed corpora of the fuzz targets from the module's own writers, each seed behind the header
// that gives it to a job of its cycle, into DIR/<target without "fuzz_">/:
//   cfgread   for every cycle of the table with a parameter file, a job with its defaults and one edited
//             away from them, in every mode, read back in that mode (fuzz_cfgread.cpp);
//   restore   for every cycle with a stored form, the same two jobs as saved now, and the stored jobs
//             of older layouts kept in tests/data/stored/ (named after their cycle, "cast-v1"), restored
//             from the version they hold (fuzz_restore.cpp);
//   edits     for every complete cycle, no edit at all, and each of its own edits from the table typed
//             in, in a metric and an inch document (fuzz_edits.cpp).
// Usage: zx_fuzz_seeds DIR
#include "zxFuzzKit.h"

#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxFileIO.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string lower(const char* text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The edits every cycle shares, then the cycle's own.
void edit(zxFuzzJob& job, const zxCycleTraits& cycle) {
    vqCPrPropertySet* set = job.set();
    set->setPropValueAs("Stepfactor", 0.35);
    set->setPropValueAs("*AUFMASS", 0.25);
    set->setPropValueAs("*COMMENT", vqCString("edited\tjob"));
    for (const auto& [name, value] : cycle.ownEdits)
        set->setPropValueAs(name, value);
    job->cfg.setAllowNegativeAllowance(1);
}

bool writeSeed(const std::string& path, const std::string& bytes) {
    std::string error;
    if (zxWriteFileAtomically(path, bytes, error)) return true;
    std::fprintf(stderr, "zx_fuzz_seeds: %s\n", error.c_str());
    return false;
}

bool writeCfgSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows,
                   const zxCycleTraits& cycle, bool edited) {
    // A metric document, the end mill, references to the document's objects.
    const std::uint8_t setup = 1 << 1;
    zxFuzzDocument document(setup, &cycle);
    // The import flags of the header (geometry) are the exporter's too.
    document.exportWith(0x8);
    zxFuzzJob job(cycle, document);
    if (edited) edit(job, cycle);
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        if (job->cfgWrite(out->unknown(), mode, document.writeArg(mode)) != 0) {
            std::fprintf(stderr, "zx_fuzz_seeds: a %s job does not write mode %d\n", cycle.pszId, mode);
            for (const std::string& text : vqAssertLog())
                std::fprintf(stderr, "  the module reported: %s\n", text.c_str());
            ok = false;
            continue;
        }
        const char header[8] = {static_cast<char>(zxFuzzIndexOf(rows, cycle)),
                                static_cast<char>(mode),
                                0,
                                0x8,
                                static_cast<char>(setup),
                                0,
                                0,
                                0};
        const std::string path = directory + "/" + lower(cycle.pszId) + (edited ? "_edited" : "_default") +
                                 "_mode" + std::to_string(mode) + ".cfg";
        ok = writeSeed(path, std::string(header, sizeof header) + out->text()) && ok;
    }
    return ok;
}

// The header of a restore seed: the cycle, the version, a metric document with the end mill, no
// failure.
std::string restoreHeader(std::uint8_t index, std::uint32_t version) {
    const char header[6] = {static_cast<char>(index), static_cast<char>(version), 1 << 1, 0, 0, 0};
    return std::string(header, sizeof header);
}

// The items after the version of a stored job (the document header, then the version's count); false
// for bytes of another form.
bool storedItems(const std::string& bytes, std::uint32_t& version, std::string& items) {
    constexpr std::size_t kHead = 8, kCount = 5;
    if (bytes.size() < kHead + kCount || bytes.compare(0, 4, "ZXDB") != 0 || bytes[kHead] != 3) return false;
    version = 0;
    for (int i = 3; i >= 0; --i)
        version = (version << 8) | static_cast<unsigned char>(bytes[kHead + 1 + i]);
    items = bytes.substr(kHead + kCount);
    return true;
}

bool writeRestoreSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows,
                       const zxCycleTraits& cycle, bool edited) {
    zxFuzzDocument document(1 << 1, &cycle);
    zxFuzzJob job(cycle, document);
    if (edited) edit(job, cycle);
    // The references are saved with the ids the restore target gives the document's objects.
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(zxFuzzRegistry(document));
    std::uint32_t version = 0;
    std::string items;
    if (job->save(out->stream()) != 0 || !storedItems(out->bytes(), version, items)) {
        std::fprintf(stderr, "zx_fuzz_seeds: a %s job does not save\n", cycle.pszId);
        return false;
    }
    return writeSeed(directory + "/" + lower(cycle.pszId) + (edited ? "-edited" : "-new"),
                     restoreHeader(zxFuzzIndexOf(rows, cycle), version) + items);
}

// The stored jobs of older layouts, for the cycles of the table.
bool writeStoredSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows) {
    bool ok = true;
    for (const auto& entry : std::filesystem::directory_iterator(ZX_STORED_JOBS_DIR)) {
        const std::string name = entry.path().filename().string();
        for (const zxCycleTraits* cycle : rows) {
            if (name.rfind(lower(cycle->pszId) + "-", 0) != 0) continue;
            std::string bytes, error;
            std::uint32_t version = 0;
            std::string items;
            if (!zxReadFileBounded(entry.path().string(), zxDbIStream::kMaxBytes, bytes, error) ||
                !storedItems(bytes, version, items)) {
                std::fprintf(stderr, "zx_fuzz_seeds: %s is no stored job %s\n", name.c_str(), error.c_str());
                ok = false;
                continue;
            }
            ok = writeSeed(directory + "/" + name,
                           restoreHeader(zxFuzzIndexOf(rows, *cycle), version) + items) &&
                 ok;
        }
    }
    return ok;
}

// An edit of the edit target typing the text into the parameter of the index, no answer scripted.
std::string typedEdit(std::uint8_t param, const std::string& text) {
    std::string edit;
    edit += static_cast<char>(0 << 3);
    edit += static_cast<char>(param);
    edit += static_cast<char>(text.size());
    return edit + text;
}

bool writeEditSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows,
                    const zxCycleTraits& cycle) {
    bool ok = true;
    for (std::uint8_t inch = 0; inch <= 1; ++inch) {
        const std::uint8_t setup = static_cast<std::uint8_t>(inch | (1 << 1) | (3 << 3));
        std::string input;
        input += static_cast<char>(zxFuzzIndexOf(rows, cycle));
        input += static_cast<char>(setup);
        const std::string name = directory + "/" + lower(cycle.pszId) + (inch ? "-inch" : "-metric");
        ok = writeSeed(name, input) && ok;
        zxFuzzDocument document(setup & 0x7, &cycle);
        zxFuzzJob job(cycle, document);
        const vqCPrPropertySet& set = *job.set();
        for (const auto& [param, value] : cycle.ownEdits) {
            std::uint8_t index = 0, n = 0;
            for (unsigned i = 0; i < set.count(); ++i) {
                const vqPrProperty* p = set.property(i);
                if (p->isLink() || !p->value() || p->owner() != &set) continue;
                if (std::string(p->getName()) == param) index = n;
                ++n;
            }
            char text[32];
            std::snprintf(text, sizeof text, "%g", value);
            input += typedEdit(index, text);
        }
        ok = writeSeed(name + "-edited", input) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_fuzz_seeds DIR\n");
        return 64;
    }
    const std::string cfgDir = std::string(argv[1]) + "/cfgread";
    const std::string restoreDir = std::string(argv[1]) + "/restore";
    std::error_code made;
    std::filesystem::create_directories(cfgDir, made);
    std::filesystem::create_directories(restoreDir, made);
    bool ok = true;
    const std::vector<const zxCycleTraits*> withFile = zxFuzzCycles(&zxFuzzHasCfgFile);
    for (const zxCycleTraits* cycle : withFile)
        ok = writeCfgSeeds(cfgDir, withFile, *cycle, false) &&
             writeCfgSeeds(cfgDir, withFile, *cycle, true) && ok;
    const std::vector<const zxCycleTraits*> stored = zxFuzzCycles(&zxFuzzIsStored);
    for (const zxCycleTraits* cycle : stored)
        ok = writeRestoreSeeds(restoreDir, stored, *cycle, false) &&
             writeRestoreSeeds(restoreDir, stored, *cycle, true) && ok;
    ok = writeStoredSeeds(restoreDir, stored) && ok;
    const std::string editDir = std::string(argv[1]) + "/edits";
    std::filesystem::create_directories(editDir, made);
    const std::vector<const zxCycleTraits*> complete = zxFuzzCycles(&zxFuzzComplete);
    for (const zxCycleTraits* cycle : complete)
        ok = writeEditSeeds(editDir, complete, *cycle) && ok;
    if (!ok) {
        std::fprintf(stderr, "zx_fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
