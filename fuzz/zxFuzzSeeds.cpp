// Writes the seed corpus of the parameter-file fuzz target from the module's own writers: for every
// cycle of the table with a parameter file, a job with its defaults and one edited away from them, in
// every mode, each file behind the header that reads it back in its mode into a job of its cycle
// (fuzz_cfgread.cpp). Usage: zx_fuzz_seeds DIR
#include "zxFuzzKit.h"

#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxFileIO.h"

#include <cctype>
#include <cstdio>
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

bool writeSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows,
                const zxCycleTraits& cycle, bool edited) {
    // A metric document, the end mill, references to the document's objects.
    const std::uint8_t setup = 1 << 1;
    zxFuzzDocument document(setup);
    zxFuzzJob job(cycle, document);
    if (edited) edit(job, cycle);
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        if (job->cfgWrite(out->unknown(), mode, 0) != 0) {
            std::fprintf(stderr, "zx_fuzz_seeds: a %s job does not write mode %d\n", cycle.pszId, mode);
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
        std::string error;
        if (!zxWriteFileAtomically(path, std::string(header, sizeof header) + out->text(), error)) {
            std::fprintf(stderr, "zx_fuzz_seeds: %s\n", error.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_fuzz_seeds DIR\n");
        return 64;
    }
    const std::vector<const zxCycleTraits*> rows = zxFuzzCycles(&zxCycleTraits::hasCfgFile);
    bool ok = true;
    for (const zxCycleTraits* cycle : rows)
        ok = writeSeeds(argv[1], rows, *cycle, false) && writeSeeds(argv[1], rows, *cycle, true) && ok;
    if (!ok) {
        std::fprintf(stderr, "zx_fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
