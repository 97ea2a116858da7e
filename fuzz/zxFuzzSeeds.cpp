// Writes the seed corpora of the fuzz targets from the module's own writers, each
// seed behind the header that gives it to a job of its cycle, into DIR/<target without "fuzz_">/:
//   cfgread      for every cycle of the table with a parameter file, a job with its defaults and one
//                edited away from them, in every mode, read back in that mode; the mode-5 file of a job
//                whose contour sets keep values with their entries ("_VAL" entries); and for the cycles
//                that follow a reference job, every mode's file of a job whose reference chain holds two
//                jobs (fuzz_cfgread.cpp);
//   restore      for every cycle with a stored form, the same two jobs as saved now, and the stored jobs
//                of older layouts kept in tests/data/stored/ (named after their cycle, "cast-v1"),
//                restored from the version they hold (fuzz_restore.cpp);
//   edits        for every complete cycle, no edit at all, and each of its own edits from the table typed
//                in, in a metric and an inch document (fuzz_edits.cpp);
//   description  the examples of tests/data/doc/ and descriptions of the members and refusals the
//                examples do not reach (fuzz_description.cpp).
// The output is the same wherever and whenever it is written: .ci/fuzz-seeds.sh writes it into
// fuzz/corpus/ and checks that the committed corpora are what it writes.
// Usage: zx_fuzz_seeds DIR
#include "zxFuzzKit.h"

#include "vqCContourData.h"
#include "vqCGenValue.h"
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

// Where the writes of modes 3 and 4 put their geometry files: a directory of the working directory, which
// main makes the writer's scratch directory, so that the paths the seeds' files name are the same
// wherever and whenever the seeds are written.
constexpr char kGeometryDirectory[] = "geometry";

bool writeSeed(const std::string& path, const std::string& bytes) {
    std::string error;
    if (zxWriteFileAtomically(path, bytes, error)) return true;
    std::fprintf(stderr, "zx_fuzz_seeds: %s\n", error.c_str());
    return false;
}

// The jobs of the cfgread seeds: a default job, one edited away from its defaults, one whose contour
// sets keep values with their entries (written in mode 5 only, where they travel as "_VAL" entries of
// the exchange), and one whose reference job follows a reference job of its own (for the cycles that
// follow one).
enum class CfgSeed { eDefault, eEdited, eValues, eChain };

// Gives the entries of every contour set of the job the values a set keeps with them: an offset on the
// first, the lengths cut off the start and the end on the second. False when the job holds no contour
// set with an entry.
bool giveEntryValues(zxFuzzJob& job) {
    vqCPrPropertySet& set = *job.set();
    std::vector<std::string> names;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        const vqCContourSet* contours = p->value() ? exactGenValue<vqCContourSet>(*p->value()) : nullptr;
        if (contours && contours->count() > 0) names.push_back(p->getName());
    }
    for (const std::string& name : names) {
        vqCContourSet contours;
        set.getPropValueAs(name.c_str(), contours);
        vqCContourSet valued;
        for (int i = 0; i < contours.count(); ++i) {
            vqCContourData data;
            if (i == 0) data.setValue(kcContourOffset, 1.5);
            if (i == 1) {
                data.setValue(kcContourTrimStart, 0.5);
                data.setValue(kcContourTrimEnd, 1.25);
            }
            valued.add(contours.object(i), data);
        }
        if (!set.setPropValueAs(name.c_str(), valued)) return false;
    }
    return !names.empty();
}

bool writeCfgSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows,
                   const zxCycleTraits& cycle, CfgSeed kind) {
    static const char* const kNames[] = {"_default", "_edited", "_values", "_chain"};
    if (kind == CfgSeed::eChain && !zxFuzzFollowsReference(cycle)) return true;
    // A metric document, the end mill, references to the document's objects (and the chain).
    const std::uint8_t setup = static_cast<std::uint8_t>(1 << 1 | (kind == CfgSeed::eChain ? 0x40 : 0));
    zxFuzzDocument document(setup, &cycle, kind == CfgSeed::eChain);
    // The import flags of the header (geometry) are the exporter's too.
    document.exportWith(0x8);
    document.writeGeometryInto(kGeometryDirectory);
    zxFuzzJob job(cycle, document);
    if (kind == CfgSeed::eEdited) edit(job, cycle);
    if (kind == CfgSeed::eValues && !giveEntryValues(job)) return true;
    bool ok = true;
    for (int mode = kind == CfgSeed::eValues ? 5 : 0; mode <= (kind == CfgSeed::eValues ? 5 : 6); ++mode) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        if (job->cfgWrite(out->unknown(), mode, document.writeArg(mode)) != 0) {
            std::fprintf(stderr, "zx_fuzz_seeds: a %s job does not write mode %d\n", cycle.pszId, mode);
            for (const std::string& text : vqAssertLog())
                std::fprintf(stderr, "  the module reported: %s\n", text.c_str());
            ok = false;
            continue;
        }
        // Values a cycle's exchange does not carry make no seed of their own.
        if (kind == CfgSeed::eValues && out->text().find("_VAL\t") == std::string::npos) continue;
        const char header[8] = {static_cast<char>(zxFuzzIndexOf(rows, cycle)),
                                static_cast<char>(mode),
                                0,
                                0x8,
                                static_cast<char>(setup),
                                0,
                                0,
                                0};
        const std::string path = directory + "/" + lower(cycle.pszId) + kNames[static_cast<int>(kind)] +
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

// The description seeds beside the examples of tests/data/doc/: each reaches a member or a refusal of
// its own (a frame's axes tilted, a frame's matrix, the resolutions, a direction, an entry's values, a
// single name where the job takes a list, a link to the wrong kind of object, a reference job, a name
// that holds a NUL).
const std::pair<const char*, const char*> kDescriptionSeeds[] = {
    {"skew-normal.json", R"({
  "units": "metric",
  "tools": [{"name": "T6", "Type": 1, "Diameter": 6}],
  "frames": [{"name": "Raised", "origin": [0, 0, 10]}],
  "surfaces": [
    {"name": "Floor", "loopPoint": [5, 5, 0], "normal": [1, 0, 1]},
    {"name": "Wall", "loopPoint": [0, 5, 5], "normal": [-1, 0, 0], "accessible": false}
  ],
  "contours": [
    {"name": "Outline", "closed": true, "points": [[0, 0, 0], [20, 0, 0, 1], [20, 20, 0], [0, 20, 0]]},
    {"name": "Gone", "points": [[0, 0, 0], [5, 0, 0]], "accessible": false}
  ],
  "points": [{"name": "Start", "at": [1, 3, 4]}],
  "circles": [{"name": "Hole", "center": [10, 10, 0], "radius": 2.5}],
  "millingAreas": [{"name": "Area", "MAMode": 1, "GroupSurfs0": ["Floor", "Wall"]}],
  "job": {"Tool": "T6", "FrameRef": "Raised", "MillAreaRef": "Area", "Boundary": ["Outline", "Gone"],
          "AddSurfs": ["Floor", "Wall"]}
}
)"},
    {"every-member.json", R"({
  "units": "inch",
  "resolutions": {"contour": 0.005, "profile": 0.0002, "surface": 0.002, "boundary": 0.0005},
  "tools": [{"name": "Bull8", "Type": 3, "Diameter": 8, "CornerRadius": 1, "CenterCutting": 0,
             "UpwardCutting": 1, "CutWidth": 2, "ThickShaft": 1, "ShaftDiameter": 9, "Length": 40}],
  "frames": [{"name": "Tilted", "origin": [1, 2, 3], "x": [0, 1, 0], "y": [-1, 0, 0], "z": [0, 0, 1]},
             {"name": "Placed", "Matrix": [1, 0, 0, 5, 0, 0, -1, 0, 0, 1, 0, 7, 0, 0, 0, 1]}],
  "surfaces": [{"name": "Floor", "loopPoint": [5, 5, 0]}],
  "contours": [{"name": "Pocket", "closed": true, "points": [[0, 0, 0], [40, 0, 0, 0.25], [40, 30, 0], [0, 30, 0]]},
               {"name": "Ridge", "points": [[0, 40, 0], [20, 40, 18], [40, 40, 0]]}],
  "points": [{"name": "Start", "at": [2, 3, 25], "accessible": true}],
  "circles": [{"name": "Hole", "center": [10, 10, 0], "radius": 2.5, "normal": [0, 1, 1]}],
  "millingAreas": [{"name": "Area", "MAMode": 2, "MinMaAllowance": 0.1, "GroupSurfs0": ["Floor"],
                    "GroupSurfs4": []}],
  "directions": [{"name": "Down", "vector": [0, 0, -1]}, {"name": "Aside", "vector": [1, 0, 0], "accessible": false}],
  "job": {"Tool": "Bull8", "FrameRef": "Placed", "MillAreaRef": "Area", "BoundProjection": "Down",
          "Contour": [{"name": "Pocket", "Offset": 1.5, "TrimStart": 0.5}, {"name": "Ridge", "TrimEnd": 2}, "Start"],
          "Boundary": [{"name": "Pocket", "Offset": -0.5}, "Hole"], "AddSurfs": ["Floor"]}
}
)"},
    {"frame-matrix-not-a-placement.json",
     R"({"frames": [{"name": "M", "Matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1]}]})"},
    {"frame-matrix-and-axes.json",
     R"({"frames": [{"name": "M", "origin": [0, 0, 1], "Matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]}]})"},
    {"frame-axes-not-orthonormal.json", R"({"frames": [{"name": "F", "x": [1, 0, 0], "y": [0.5, 1, 0]}]})"},
    {"resolution-of-no-kind.json", R"({"resolutions": {"contour": 0, "curve": 1}})"},
    {"direction-zero.json",
     R"({"directions": [{"name": "Nowhere", "vector": [0, 0, 0]}], "job": {"BoundProjection": "Nowhere"}})"},
    {"link-to-the-wrong-kind.json",
     R"({"tools": [{"name": "T"}], "frames": [{"name": "F"}], "directions": [{"name": "D", "vector": [0, 0, 1]}],
  "job": {"FrameRef": "T", "Tool": "F", "BoundProjection": "T", "MillAreaRef": "D"}})"},
    {"refjob.json",
     R"({"tools": [{"name": "T10", "Diameter": 10}], "job": {"Tool": "T10", "Refjob": "T10"}})"},
    {"refjob-of-no-object.json", R"({"job": {"Refjob": "Rupp job 1"}})"},
    {"a-name-for-a-list.json",
     R"({"contours": [{"name": "C", "points": [[0, 0, 0], [1, 0, 0]]}], "job": {"Boundary": "C", "Tool": ["C"]}})"},
    {"entry-values-refused.json",
     R"({"contours": [{"name": "C", "points": [[0, 0, 0], [1, 0, 0]]}], "surfaces": [{"name": "S", "loopPoint": [0, 0, 0]}],
  "job": {"Contour": [{"name": "C", "Offset": 1e308, "Depth": 1}], "AddSurfs": [{"name": "S", "Offset": 1}]}})"},
    {"names-with-a-nul.json",
     R"({"tools": [{"name": "T\u0000A", "Diameter": 8}, {"name": "T\u0000B", "Diameter": 6}], "job": {"Tool": "T\u0000B"}})"},
    {"sample-document.json", kzxSampleDocument},
};

bool writeDescriptionSeeds(const std::string& directory) {
    bool ok = true;
    for (const auto& entry : std::filesystem::directory_iterator(ZX_DOC_EXAMPLES_DIR)) {
        std::string text, error;
        if (!zxReadFileBounded(entry.path().string(), kzxDocDescriptionMaxBytes, text, error)) {
            std::fprintf(stderr, "zx_fuzz_seeds: %s\n", error.c_str());
            ok = false;
            continue;
        }
        ok = writeSeed(directory + "/" + entry.path().filename().string(), text) && ok;
    }
    for (const auto& [name, text] : kDescriptionSeeds)
        ok = writeSeed(directory + "/" + name, text) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_fuzz_seeds DIR\n");
        return 64;
    }
    // The seeds go into DIR as given; the geometry files of the writes into a directory of the scratch
    // directory, which becomes the working directory.
    std::error_code made;
    const std::string root = std::filesystem::absolute(argv[1], made).string();
    std::filesystem::current_path(zxFuzzScratchDirectory(), made);
    std::filesystem::create_directories(kGeometryDirectory, made);
    if (made) {
        std::fprintf(stderr, "zx_fuzz_seeds: no directory for the geometry files: %s\n",
                     made.message().c_str());
        return 1;
    }
    const std::string cfgDir = root + "/cfgread";
    const std::string restoreDir = root + "/restore";
    std::filesystem::create_directories(cfgDir, made);
    std::filesystem::create_directories(restoreDir, made);
    bool ok = true;
    const std::vector<const zxCycleTraits*> withFile = zxFuzzCycles(&zxFuzzHasCfgFile);
    for (const zxCycleTraits* cycle : withFile)
        for (CfgSeed kind : {CfgSeed::eDefault, CfgSeed::eEdited, CfgSeed::eValues, CfgSeed::eChain})
            ok = writeCfgSeeds(cfgDir, withFile, *cycle, kind) && ok;
    const std::vector<const zxCycleTraits*> stored = zxFuzzCycles(&zxFuzzIsStored);
    for (const zxCycleTraits* cycle : stored)
        ok = writeRestoreSeeds(restoreDir, stored, *cycle, false) &&
             writeRestoreSeeds(restoreDir, stored, *cycle, true) && ok;
    ok = writeStoredSeeds(restoreDir, stored) && ok;
    const std::string editDir = root + "/edits";
    std::filesystem::create_directories(editDir, made);
    const std::vector<const zxCycleTraits*> complete = zxFuzzCycles(&zxFuzzComplete);
    for (const zxCycleTraits* cycle : complete)
        ok = writeEditSeeds(editDir, complete, *cycle) && ok;
    const std::string descriptionDir = root + "/description";
    std::filesystem::create_directories(descriptionDir, made);
    ok = writeDescriptionSeeds(descriptionDir) && ok;
    if (!ok) {
        std::fprintf(stderr, "zx_fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
