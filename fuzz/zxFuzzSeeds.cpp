// Writes the seed corpora of the fuzz targets from the module's own writers and zxhost's commands, each
// seed behind the header that gives it to a job of its cycle, into DIR/<target without "fuzz_">/:
//   cfgread      for every cycle of the table with a parameter file, a job with its defaults and one
//                edited away from them, in every mode, read back in that mode; the mode-5 file of a job
//                whose contour sets keep values with their entries ("_VAL" entries), and so with the
//                offset inwards for a cycle whose boundary file holds its offset contours; and for the cycles
//                that follow a reference job, every mode's file of a job whose reference chain holds two
//                jobs, and the mode-5 file of a job whose reference job's name the reference text cuts;
//                a Cast comment line at the line bound and one of 33,000 TABs past it once escaped
//                (fuzz_cfgread.cpp);
//   restore      for every cycle with a stored form, the same two jobs as saved now, the stored jobs of
//                older layouts kept in tests/data/stored/ (named after their cycle, "cast-v1"), restored
//                from the version they hold, and saved jobs with a number that is not finite in a value, a
//                bound, a point and a contour entry (fuzz_restore.cpp);
//   edits        for every complete cycle, no edit at all, and each of its own edits from the table typed
//                in, in a metric and an inch document, and orders of edits in which a later edit's rule
//                narrows the value an earlier one set (fuzz_edits.cpp);
//   description  the examples of tests/data/doc/ and descriptions of the members and refusals the
//                examples do not reach (fuzz_description.cpp);
//   host         for every cycle, zxhost's road through each mode, edits and an inch document, the
//                reference chains, names a mode-5 file cannot carry, and a saved document damaged where
//                a tool or frame no job can use comes out of it (fuzz_host.cpp).
// The output is the same wherever and whenever it is written: .ci/fuzz-seeds.sh writes it into
// fuzz/corpus/ and checks that the committed corpora are what it writes.
// Usage: zx_fuzz_seeds DIR
#include "zxFuzzKit.h"
#include "zxFuzzOffsets.h"

#include "vqCContourData.h"
#include "vqCGenValue.h"
#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxDocFileLayout.h"
#include "zxFileIO.h"
#include "zxhostCommand.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
// the exchange), the same with the first entry's offset inwards (an inner offset of a Curv job's
// boundary file), and one whose reference job follows a reference job of its own (for the cycles that
// follow one).
enum class CfgSeed { eDefault, eEdited, eValues, eInnerValues, eChain };

// The row of the cycle among the rows; null where they hold none, as the rows of a target may not.
const zxCycleTraits* rowOf(const std::vector<const zxCycleTraits*>& rows, const char* id) {
    for (const zxCycleTraits* cycle : rows)
        if (std::string(cycle->pszId) == id) return cycle;
    return nullptr;
}

// Gives the entries of every contour set of the job the values a set keeps with them: the offset on the
// first, the lengths cut off the start and the end on the second. False when the job holds no contour
// set with an entry.
bool giveEntryValues(zxFuzzJob& job, double offset) {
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
            if (i == 0) data.setValue(kcContourOffset, offset);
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
    static const char* const kNames[] = {"_default", "_edited", "_values", "_inner", "_chain"};
    if (kind == CfgSeed::eChain && !zxFuzzFollowsReference(cycle)) return true;
    if (kind == CfgSeed::eInnerValues && !zxFuzzOffsetContourSet(cycle)) return true;
    // A metric document, the end mill, references to the document's objects (and the chain).
    const std::uint8_t setup = static_cast<std::uint8_t>(1 << 1 | (kind == CfgSeed::eChain ? 0x40 : 0));
    zxFuzzDocument document(setup, &cycle, kind == CfgSeed::eChain);
    // The import flags of the header (geometry) are the exporter's too.
    document.exportWith(0x8);
    document.writeGeometryInto(kGeometryDirectory);
    zxFuzzJob job(cycle, document);
    if (kind == CfgSeed::eEdited) edit(job, cycle);
    const bool values = kind == CfgSeed::eValues || kind == CfgSeed::eInnerValues;
    // The outline runs counter-clockwise about the frame's Z axis: a negative offset lies inside it.
    if (values && !giveEntryValues(job, kind == CfgSeed::eValues ? 1.5 : -1.5)) return true;
    bool ok = true;
    for (int mode = values ? 5 : 0; mode <= (values ? 5 : 6); ++mode) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        if (job->cfgWrite(out->unknown(), mode, document.writeArg(mode)) != 0) {
            std::fprintf(stderr, "zx_fuzz_seeds: a %s job does not write mode %d\n", cycle.pszId, mode);
            for (const std::string& text : vqAssertLog())
                std::fprintf(stderr, "  the module reported: %s\n", text.c_str());
            ok = false;
            continue;
        }
        // Values a cycle's exchange does not carry make no seed of their own.
        if (values && out->text().find("_VAL\t") == std::string::npos) continue;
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

// The mode-5 files of the jobs of the cycles that follow a reference job, whose reference job bears a name
// that the exporter cuts (zxFuzzLongReferenceName): ASCII, then a character that the 63rd byte of the
// reference text would split (60 bytes and "é", 59 and "€", 58 and an emoji), or that lies past it (62 and
// "é"), each behind the header that names the reference job so again.
bool writeReferenceNameSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows) {
    static const std::pair<const char*, std::uint16_t> kNames[] = {
        {"e-acute-split", 4}, {"euro-split", 3 | 1 << 8}, {"emoji-split", 2 | 2 << 8}, {"e-acute-past", 6}};
    bool ok = true;
    for (const zxCycleTraits* cycle : rows) {
        if (!zxFuzzFollowsReference(*cycle)) continue;
        for (const auto& [name, choice] : kNames) {
            const std::uint8_t setup = 1 << 1 | 0x80;
            zxFuzzDocument document(setup, cycle);
            document.exportWith(0x8);
            document.reference()->cfg.mpProp->setPropValueAs("Name",
                                                             vqCString(zxFuzzLongReferenceName(choice)));
            zxFuzzJob job(*cycle, document);
            zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
            if (job->cfgWrite(out->unknown(), 5, document.writeArg(5)) != 0) {
                std::fprintf(stderr,
                             "zx_fuzz_seeds: a %s job after a named reference job does not write mode 5\n",
                             cycle->pszId);
                ok = false;
                continue;
            }
            const char header[8] = {static_cast<char>(zxFuzzIndexOf(rows, *cycle)),
                                    5,
                                    0,
                                    0x8,
                                    static_cast<char>(setup),
                                    0,
                                    static_cast<char>(choice & 0xFF),
                                    static_cast<char>(choice >> 8)};
            ok = writeSeed(directory + "/" + lower(cycle->pszId) + "_refjob_named_" + name + "_mode5.cfg",
                           std::string(header, sizeof header) + out->text()) &&
                 ok;
        }
    }
    return ok;
}

// A Cast job's "*COMMENT" at the bound of a line and past it once escaped: a file whose comment line is
// exactly the 65536 bytes a line may hold (32,763 TABs and an "x", each TAB written as two bytes), which
// reads and writes back; and a text of 33,000 TABs, 33,009 bytes as the lenient records hand it over and
// 66,009 once escaped, which no write may put on one line.
bool writeLineBoundSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows) {
    const zxCycleTraits* cast = rowOf(rows, "Cast");
    if (!cast) return true;
    const std::uint8_t setup = 1 << 1;
    const char header[8] = {
        static_cast<char>(zxFuzzIndexOf(rows, *cast)), 3, 0, 0x8, static_cast<char>(setup), 0, 0, 0};
    zxFuzzDocument document(setup, cast);
    document.writeGeometryInto(kGeometryDirectory);
    zxFuzzJob job(*cast, document);
    job.set()->setPropValueAs("*COMMENT", vqCString(std::string(32763, '\t') + "x"));
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    if (job->cfgWrite(out->unknown(), 3, document.writeArg(3)) != 0) {
        std::fprintf(stderr, "zx_fuzz_seeds: a Cast job does not write a comment line at the bound\n");
        return false;
    }
    const std::string lenient = "*COMMENT\t" + std::string(33000, '\t') + "\n";
    return writeSeed(directory + "/cast_comment_line_at_the_bound_mode3.cfg",
                     std::string(header, sizeof header) + out->text()) &&
           writeSeed(directory + "/cast_comment_of_33000_tabs_lenient",
                     std::string(header, sizeof header) + lenient);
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

// A stored job's items with a number that is not finite where a finite one stood: the run of text items
// from (each a text, one after the other) made the texts to.
struct NonFiniteSeed {
    const char* pszName;
    const char* pszCycle;
    bool mbEntryValues; // the job's contour entries keep values, so that their stored data holds numbers
    std::vector<std::string> mFrom;
    std::vector<std::string> mTo;
};

// Each where nothing else refuses the number: a value without a restriction, a bound that the value
// passes either way (the first "gt" bound of -1e-06 is "SpindleRPM"'s), a point's coordinate, a contour
// entry's offset; and a number past the range of a double.
const NonFiniteSeed kNonFiniteSeeds[] = {
    {"cast-value-nan", "Cast", false, {"*OBERFL", "double", "0"}, {"*OBERFL", "double", "nan"}},
    {"cast-value-1e400", "Cast", false, {"*TIEF", "double", "-10"}, {"*TIEF", "double", "1e400"}},
    {"cast-bound-minus-inf", "Cast", false, {"gt", "double", "-1e-06"}, {"gt", "double", "-inf"}},
    {"cast-point-inf", "Cast", false, {"TFBPoint", "point", "0 0 0"}, {"TFBPoint", "point", "0 inf 0"}},
    {"curv-entry-data-nan", "Curv", true, {"Offset", "1.5"}, {"Offset", "nan"}},
};

// The stored jobs of kNonFiniteSeeds: a new job of the cycle saved, its items edited. The restore must
// refuse each, naming the number, and leave the job holding finite numbers only.
bool writeNonFiniteRestoreSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows) {
    bool ok = true;
    for (const NonFiniteSeed& seed : kNonFiniteSeeds) {
        const zxCycleTraits* cycle = rowOf(rows, seed.pszCycle);
        if (!cycle) continue;
        zxFuzzDocument document(1 << 1, cycle);
        zxFuzzJob job(*cycle, document);
        if (seed.mbEntryValues) giveEntryValues(job, 1.5);
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(zxFuzzRegistry(document));
        std::uint32_t version = 0;
        std::string items, run, replacement;
        for (const std::string& text : seed.mFrom)
            run += zxDocTextItem(text);
        for (const std::string& text : seed.mTo)
            replacement += zxDocTextItem(text);
        const std::size_t at = job->save(out->stream()) == 0 && storedItems(out->bytes(), version, items)
                                   ? items.find(run)
                                   : std::string::npos;
        if (at == std::string::npos) {
            std::fprintf(stderr, "zx_fuzz_seeds: a saved %s job holds no %s\n", seed.pszCycle,
                         seed.mFrom.front().c_str());
            ok = false;
            continue;
        }
        items.replace(at, run.size(), replacement);
        ok = writeSeed(directory + "/" + seed.pszName,
                       restoreHeader(zxFuzzIndexOf(rows, *cycle), version) + items) &&
             ok;
    }
    return ok;
}

// An edit of the edit target typing the text into the parameter of the index, with the answer to every
// question it asks: none scripted (0), yes (1) or no (2).
std::string typedEdit(std::uint8_t param, const std::string& text, std::uint8_t answer = 0) {
    std::string edit;
    edit += static_cast<char>(answer | (0 << 3));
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

// Orders of edits in which a later edit's rule narrows the allowed values of a parameter an earlier
// edit set, lowering the value or fixing it where the narrower list leaves it out; every edit asks and
// the user agrees. Each is typed into a new job of the cycle in a metric document with the end mill.
struct zxNarrowingSeed {
    const char* pszName;
    const char* pszCycle;
    std::vector<std::pair<const char*, const char*>> mEdits;
};

const zxNarrowingSeed kNarrowingSeeds[] = {
    // The spiral path takes no plane level detection: "*STEP_MODE" {0, 1}, the 2 lowered to 1.
    {"zfin-step-mode-then-spiral-path", "Zfin", {{"*STEP_MODE", "2"}, {"Pathmode", "2"}}},
    // The scallop height fixes the plane detection off.
    {"zfin-step-mode-then-scallop-height", "Zfin", {{"*STEP_MODE", "1"}, {"VerticalInfeed", "2"}}},
    // The holder check that only warns has no mode 4: "HoldercheckMode" {0, 2, 3}, the 4 put to 0.
    {"zfin-holder-check-mode-then-warning-check",
     "Zfin",
     {{"Holdercheck", "1"}, {"HoldercheckMode", "4"}, {"Holdercheck", "2"}}},
    // A Woodruff or lollipop cutter checks the holder in mode 0 alone, and never without a check.
    {"zfin-holder-check-mode-then-undercut-tool",
     "Zfin",
     {{"Holdercheck", "1"}, {"HoldercheckMode", "4"}, {"Type", "12"}}},
    {"rmat-holder-check-mode-then-warning-check",
     "Rmat",
     {{"Holdercheck", "1"}, {"HoldercheckMode", "4"}, {"Holdercheck", "2"}}},
    // The spiral strategy has no ramp macro: "*MACRO_START" {1, 2, 3}, the ramp put to the plain one.
    {"curv-ramp-macro-then-spiral-strategy", "Curv", {{"*MACRO_START", "8"}, {"StepStrategy", "3"}}},
    // The X / Y strategies cut no full width trochoidally: "FullcutStrategy" {0, 1}, the 2 lowered to 1.
    {"rupp-trochoidal-full-cut-then-xy-strategy",
     "Rupp",
     {{"*BEARBEITRICHT", "3"}, {"AllowTrochoide", "1"}, {"FullcutStrategy", "2"}, {"*BEARBEITRICHT", "1"}}},
    // The planar strategy from outside in bounds the stepover at a half.
    {"rupp-stepover-then-outside-in",
     "Rupp",
     {{"*BEARBEITRICHT", "3"}, {"Stepfactor", "0.8"}, {"Stockmode", "1"}}},
    // Nibbling does not go along the profile: "*BEARBEITRICHT" {1, 2}, the 3 put to 2, and its boundary
    // mode fixed at 1.
    {"plun-along-the-profile-then-nibbling",
     "Plun",
     {{"PlunStrat", "2"}, {"*BEARBEITRICHT", "3"}, {"*BOUND_MODE", "2"}, {"PlunStrat", "1"}}},
};

// The seeds of kNarrowingSeeds for the cycles among the rows.
bool writeNarrowingSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows) {
    bool ok = true;
    for (const zxNarrowingSeed& seed : kNarrowingSeeds) {
        const zxCycleTraits* cycle = rowOf(rows, seed.pszCycle);
        if (!cycle) continue;
        const std::uint8_t setup = static_cast<std::uint8_t>((1 << 1) | (3 << 3));
        std::string input;
        input += static_cast<char>(zxFuzzIndexOf(rows, *cycle));
        input += static_cast<char>(setup);
        const std::vector<std::string>& names = zxFuzzTypeableNames(*cycle);
        for (const auto& [param, text] : seed.mEdits) {
            const auto at = std::find(names.begin(), names.end(), param);
            if (at == names.end()) {
                std::fprintf(stderr, "zx_fuzz_seeds: a %s job has no parameter %s to type into\n",
                             seed.pszCycle, param);
                ok = false;
                continue;
            }
            input += typedEdit(static_cast<std::uint8_t>(at - names.begin()), text, 1);
        }
        ok = writeSeed(directory + "/" + seed.pszName, input) && ok;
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

// The host seeds run zxhost's commands in this program; what they print goes nowhere, or with
// ZX_FUZZ_TRACE set to standard error.
int runQuietly(const std::vector<std::string>& args) {
    static std::FILE* sink = std::getenv("ZX_FUZZ_TRACE") ? stderr : std::fopen("/dev/null", "w");
    return zxRunHostCommand(args, std::string(), sink ? sink : stderr, sink ? sink : stderr);
}

// The description of a host seed of the cycle: the fixed document's objects, and the links and sets
// of the job as far as a job of the cycle holds them (zxhost refuses the others), on the end mill, its
// contour sets' entries with the values a set keeps with them, so that a mode-5 file carries them as
// "_VAL" entries.
std::string hostDescription(const zxCycleTraits& cycle) {
    std::string text = kzxSampleDocument;
    const std::size_t job = text.find(R"("job": {)");
    if (job == std::string::npos) zxFuzzFail("the fixed description has no job");
    text.erase(job);
    std::string members;
    const auto add = [&](const char* name, const char* value) {
        members += std::string(members.empty() ? "" : ", ") + "\"" + name + "\": " + value;
    };
    const std::vector<std::string> links = zxDocJobLinks(cycle.pszId);
    const auto holds = [&](const char* name) {
        return std::find(links.begin(), links.end(), name) != links.end();
    };
    static const std::pair<const char*, const char*> kLinks[] = {{"Tool", R"("End10")"},
                                                                 {"FrameRef", R"("Top")"},
                                                                 {"MillAreaRef", R"("Pocket")"},
                                                                 {"BoundProjection", R"("Down")"}};
    for (const auto& [name, value] : kLinks)
        if (holds(name)) add(name, value);
    static const std::pair<const char*, const char*> kSets[] = {
        {"Boundary",
         R"([{"name": "Outline", "Offset": 0.5}, {"name": "Line", "TrimStart": 1, "TrimEnd": 0.5}])"},
        {"AddSurfs", R"(["Floor"])"},
        {"Contour",
         R"([{"name": "Outline", "Offset": 1.5}, {"name": "Line", "TrimStart": 0.5, "TrimEnd": 1.25}])"},
        {"Profile", R"(["Line"])"},
        {"ProfilesFlow", R"(["Line", "Rail"])"},
        {"Synclines", R"(["Rung"])"},
        {"Plungepoints", R"(["Start", "Hole"])"}};
    zxFuzzDocument document(0, &cycle);
    const zxFuzzJob made(cycle, document, false);
    for (const auto& [name, value] : kSets) {
        const vqPrProperty* p = made.set()->find(name);
        if (p && p->value() &&
            (exactGenValue<vqCContourSet>(*p->value()) || exactGenValue<vqCSurfaceSet>(*p->value())))
            add(name, value);
    }
    return text + R"("job": {)" + members + "}\n}\n";
}

// A seed of the host target (fuzz_host.cpp): the job's cycle, its chain (the far end first), the
// requests, and the edits.
struct HostSeed {
    HostSeed(std::string name, const zxCycleTraits* cycle, std::vector<const zxCycleTraits*> chain)
        : msName(std::move(name)), mpCycle(cycle), mChain(std::move(chain)) {}

    std::string msName;
    const zxCycleTraits* mpCycle;
    std::vector<const zxCycleTraits*> mChain;
    int mnMode = 3;
    bool mbRead = true; // reads the file the job writes in the mode
    bool mbStatus = false;
    bool mbFeedback = false;
    bool mbInch = false;
    bool mbRemoveRefjob = false;
    int mnAnswer = 1; // none, yes, no
    std::vector<std::pair<std::string, std::string>> mEdits;
    std::string msDescription; // empty: the cycle's host description
    // The parameter the load changes once the job was up to date, and the damage of the saved document's
    // copy: where, of which kind, and the bits it flips (fuzz_host.cpp).
    std::uint8_t mnChangedRow = 0;
    std::uint16_t mnDamageAt = 0;
    std::uint8_t mnDamageKind = 0;
    std::uint8_t mnDamageBits = 0;
};

bool writeHostSeed(const std::string& directory, const std::vector<const zxCycleTraits*>& rows,
                   const HostSeed& seed) {
    const std::string description =
        seed.msDescription.empty() ? hostDescription(*seed.mpCycle) : seed.msDescription;
    std::string file;
    if (seed.mbRead) {
        // The file the job writes in the mode, from a command that makes the same job, into the
        // geometry directory (emptied first), relative to the working directory.
        const std::string scratch = kGeometryDirectory;
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        std::filesystem::create_directories(scratch, ignored);
        const std::string doc = zxFuzzScratchDirectory() + "/doc.json";
        if (!writeSeed(doc, description)) return false;
        std::vector<std::string> args = {"new", seed.mpCycle->pszId, "--doc", doc};
        if (seed.mbInch) args.push_back("--inch");
        for (const zxCycleTraits* member : seed.mChain)
            args.insert(args.end(), {"--refjob", member->pszId});
        args.insert(args.end(),
                    {"--answer", "yes", "--write", scratch, "--mode", std::to_string(seed.mnMode)});
        std::string error;
        if (runQuietly(args) != 0 ||
            !zxReadFileBounded(scratch + "/" + seed.mpCycle->pszCfgFile, 1 << 24, file, error)) {
            std::fprintf(stderr, "zx_fuzz_seeds: a %s job of zxhost does not write mode %d %s\n",
                         seed.mpCycle->pszId, seed.mnMode, error.c_str());
            return false;
        }
    }
    const std::vector<std::string>& names = zxFuzzTypeableNames(*seed.mpCycle);
    std::string edits;
    for (const auto& [name, text] : seed.mEdits) {
        const auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) {
            std::fprintf(stderr, "zx_fuzz_seeds: a %s job has no parameter %s to type into\n",
                         seed.mpCycle->pszId, name.c_str());
            return false;
        }
        edits += std::string(1, '\0') + static_cast<char>(at - names.begin()) + text;
    }
    char header[13] = {};
    header[0] = static_cast<char>(zxFuzzIndexOf(rows, *seed.mpCycle));
    header[1] = static_cast<char>(seed.mChain.size() | (seed.mbInch ? 0x4 : 0) |
                                  (seed.mbRemoveRefjob ? 0x8 : 0) | (seed.mbFeedback ? 0x10 : 0) |
                                  (seed.mbStatus ? 0x20 : 0) | (seed.mbRead ? 0x80 : 0));
    for (std::size_t k = 0; k < seed.mChain.size() && k < 3; ++k)
        header[2 + k] = static_cast<char>(zxFuzzIndexOf(rows, *seed.mChain[k]));
    header[5] = static_cast<char>(seed.mnMode | 0x8 | (seed.mnAnswer << 4));
    header[7] = static_cast<char>(seed.mEdits.size());
    header[8] = static_cast<char>(seed.mnChangedRow);
    header[9] = static_cast<char>(seed.mnDamageAt & 0xFF);
    header[10] = static_cast<char>(seed.mnDamageAt >> 8);
    header[11] = static_cast<char>(seed.mnDamageKind);
    header[12] = static_cast<char>(seed.mnDamageBits);
    return writeSeed(directory + "/" + seed.msName,
                     std::string(header, sizeof header) + description + std::string(1, '\0') + file + edits);
}

// The document a host seed's new job saves, as the host target's command saves it where the seed reads
// no file and checks no status, into bytes; false where the command fails.
bool savedDocumentOf(const HostSeed& seed, std::string& bytes) {
    const std::string scratch = kGeometryDirectory;
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    std::filesystem::create_directories(scratch, ignored);
    const std::string doc = zxFuzzScratchDirectory() + "/doc.json",
                      saved = zxFuzzScratchDirectory() + "/saved.zxdb";
    if (!writeSeed(doc, seed.msDescription.empty() ? hostDescription(*seed.mpCycle) : seed.msDescription))
        return false;
    std::string error;
    return runQuietly({"new", seed.mpCycle->pszId, "--doc", doc, "--answer", "yes", "--write", scratch,
                       "--mode", "3", "--save", saved}) == 0 &&
           zxReadFileBounded(saved, 1 << 24, bytes, error);
}

// Where the first byte of a stored parameter's value text stands in the first object of the class tag
// (its name and type are the text items before it); npos where it is not there.
std::size_t storedValueAt(const std::string& bytes, const std::string& tag, const std::string& name,
                          const std::string& type) {
    for (const zxDocObjectSpan& object : zxDocObjects(bytes)) {
        if (bytes.compare(object.mnTag, object.mnItems - object.mnTag, tag) != 0) continue;
        const std::string run = zxDocTextItem(name) + zxDocTextItem(type);
        const std::size_t at = bytes.find(run, object.mnItems);
        return at == std::string::npos || at >= object.mnEnd ? std::string::npos : at + run.size() + 5;
    }
    return std::string::npos;
}

const zxCycleTraits& row(const std::vector<const zxCycleTraits*>& rows, const char* id) {
    if (const zxCycleTraits* cycle = rowOf(rows, id)) return *cycle;
    zxFuzzFail(std::string("no row of the cycle ") + id);
}

// Whether a new job of the cycle takes input into the parameter: it does not hold it disabled.
bool typeableInNewJob(const zxCycleTraits& cycle, const char* name) {
    zxFuzzDocument document(0, &cycle);
    const zxFuzzJob job(cycle, document);
    const vqPrProperty* p = job.set()->find(name);
    return p && (p->getFlags() & 0x1) == 0;
}

// For every cycle: a job that reads the file it writes in each mode, writes it again, is saved, loaded
// and round-tripped through mode 5 (checking its status after the calculation's modes and drawing its
// feedback after mode 3), one with its own edits typed in and one in an inch document; then the
// reference chains: of three jobs, one whose far end is of another cycle than Rupp, with the reference
// job removed, and the chains zxhost refuses, through a job that holds no reference job or for one;
// and a status check in a mode no calculation reads, which zxhost refuses too.
bool writeHostSeeds(const std::string& directory, const std::vector<const zxCycleTraits*>& rows) {
    const zxCycleTraits& rupp = row(rows, "Rupp");
    const zxCycleTraits& zres = row(rows, "Zres");
    const zxCycleTraits& rwrk = row(rows, "Rwrk");
    std::vector<HostSeed> seeds;
    for (const zxCycleTraits* cycle : rows) {
        const std::string id = lower(cycle->pszId);
        std::vector<const zxCycleTraits*> chain;
        if (zxFuzzFollowsReference(*cycle)) chain.push_back(&rupp);
        for (int mode = 0; mode <= 6; ++mode) {
            HostSeed seed{id + "-mode" + std::to_string(mode), cycle, chain};
            seed.mnMode = mode;
            seed.mbStatus = mode == 3 || mode == 4;
            seed.mbFeedback = mode == 3;
            seeds.push_back(seed);
        }
        HostSeed edited{id + "-edited", cycle, chain};
        edited.mbRead = false;
        edited.mbStatus = true;
        const std::vector<std::string>& names = zxFuzzTypeableNames(*cycle);
        // The clearance plane too, which every cycle's mode-5 file carries: a fresh job that reads the
        // file holds it only when the write put it there. A parameter that a new job of the cycle holds
        // disabled takes no input, and its refused edit would stop the requests.
        static const std::pair<const char*, const char*> kShared[] = {
            {"Stepfactor", "0.35"}, {"*AUFMASS", "0.25"}, {"*COMMENT", "edited job"}, {"*SICHEBENE", "25"}};
        for (const auto& [name, text] : kShared)
            if (std::find(names.begin(), names.end(), name) != names.end() && typeableInNewJob(*cycle, name))
                edited.mEdits.emplace_back(name, text);
        for (const auto& [name, value] : cycle->ownEdits) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", value);
            edited.mEdits.emplace_back(name, text);
        }
        seeds.push_back(edited);
        HostSeed inch{id + "-inch", cycle, chain};
        inch.mbInch = true;
        seeds.push_back(inch);
    }
    for (int mode : {3, 4, 5}) {
        HostSeed three{"zres-after-zres-after-rupp-mode" + std::to_string(mode), &zres, {&rupp, &zres}};
        three.mnMode = mode;
        three.mbStatus = mode != 5;
        seeds.push_back(three);
    }
    HostSeed rwrk3{"rwrk-after-zres-after-rupp", &rwrk, {&rupp, &zres}};
    rwrk3.mbStatus = true;
    seeds.push_back(rwrk3);
    HostSeed cast{"zres-after-cast", &zres, {&row(rows, "Cast")}};
    cast.mbStatus = true;
    seeds.push_back(cast);
    HostSeed through{"zres-chain-through-rupp", &zres, {&zres, &rupp, &zres}};
    through.mbRead = false;
    seeds.push_back(through);
    HostSeed odd{"cast-refjob-pecl", &row(rows, "Cast"), {&row(rows, "Pecl")}};
    odd.mbRead = false;
    seeds.push_back(odd);
    HostSeed status5{"cast-status-mode5", &row(rows, "Cast"), {}};
    status5.mnMode = 5;
    status5.mbStatus = true;
    seeds.push_back(status5);
    for (int answer : {1, 2}) {
        HostSeed removed{
            std::string("zres-remove-refjob-answer-") + (answer == 1 ? "yes" : "no"), &zres, {&rupp}};
        removed.mbRead = false;
        removed.mbRemoveRefjob = true;
        removed.mnAnswer = answer;
        seeds.push_back(removed);
    }
    // Descriptions with names that hold a NUL, which the description refuses, and with geometry no double
    // holds once worked out, whose write fails.
    HostSeed nul{"cast-names-with-a-nul", &row(rows, "Cast"), {}};
    nul.mbRead = false;
    nul.msDescription =
        R"({"tools":[{"name":"T\u0000A","Diameter":8},{"name":"T\u0000B","Diameter":6}],"job":{"Tool":"T\u0000B"}})";
    seeds.push_back(nul);
    HostSeed bulge{"curv-bulge-no-double-holds", &row(rows, "Curv"), {}};
    bulge.mbRead = false;
    bulge.msDescription =
        R"({"contours":[{"name":"C","points":[[0,0,0,1e160],[10,0,0]]}],"job":{"Contour":["C"]}})";
    seeds.push_back(bulge);
    HostSeed trim{"curv-trim-no-double-holds", &row(rows, "Curv"), {}};
    trim.mbRead = false;
    trim.msDescription =
        R"({"contours":[{"name":"C","points":[[0,0,0],[1e160,0,0]]}],"job":{"Contour":[{"name":"C","TrimStart":1}]}})";
    seeds.push_back(trim);
    // Profiles near the limits of a number, as the Curv bulge above: a Plun job along its profile and a
    // Scal job along its one profile, whose profile files meet points that are not finite, so that
    // their writes must fail.
    static const char kArcNoDoubleHolds[] =
        R"({"contours":[{"name":"Arc","points":[[0,0,0,1e160],[10,0,0]]}],"job":{"Profile":["Arc"]}})";
    HostSeed plun{"plun-profile-no-double-holds", &row(rows, "Plun"), {}};
    plun.mbRead = false;
    plun.mEdits = {{"PlunStrat", "2"}, {"*BEARBEITRICHT", "3"}};
    plun.msDescription = kArcNoDoubleHolds;
    seeds.push_back(plun);
    HostSeed scal{"scal-profile-no-double-holds", &row(rows, "Scal"), {}};
    scal.mbRead = false;
    scal.msDescription = kArcNoDoubleHolds;
    seeds.push_back(scal);
    // A Scal flow whose sync line is a circle too large for its points to be measured (a centre at
    // 1.7e308, a radius of 1e308): its ".snc" write must fail.
    HostSeed sync{"scal-sync-line-no-double-holds", &row(rows, "Scal"), {}};
    sync.mbRead = false;
    sync.mEdits = {{"*BEARBEITRICHT", "9"}};
    sync.msDescription =
        R"({"contours":[{"name":"Inner","closed":true,"points":[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]},)"
        R"({"name":"Outer","closed":true,"points":[[20,0,0],[30,0,0],[30,10,0],[20,10,0]]}],)"
        R"("circles":[{"name":"Link","center":[1.7e308,0,0],"radius":1e308}],)"
        R"("job":{"ProfilesFlow":["Inner","Outer"],"Synclines":["Link"]}})";
    seeds.push_back(sync);
    // A Curv job whose boundary file holds its outline offset inwards and its trimmed line moved to its
    // left: the offsets of a closed and of an open contour that shrink (the outline runs
    // counter-clockwise about the frame's Z axis).
    HostSeed inner{"curv-inner-offsets", &row(rows, "Curv"), {}};
    inner.mbStatus = true;
    inner.msDescription = hostDescription(row(rows, "Curv"));
    const std::string outward =
        R"([{"name": "Outline", "Offset": 1.5}, {"name": "Line", "TrimStart": 0.5, "TrimEnd": 1.25}])";
    const std::size_t contours = inner.msDescription.find(outward);
    if (contours == std::string::npos) zxFuzzFail("the Curv job's description has no offset contours");
    inner.msDescription.replace(
        contours, outward.size(),
        R"([{"name": "Outline", "Offset": -1.5}, {"name": "Line", "Offset": -0.5, "TrimStart": 0.5, "TrimEnd": 1.25}])");
    seeds.push_back(inner);
    // A fresh job reads the mode-5 file of a job whose value its read asks about (a Stoc job without its
    // finish pass, which asks "MacDisabled" and was answered yes), and of a job whose value no file
    // carries (a Cast job with the additional feed rates switched off).
    HostSeed finish{"stoc-without-finish-pass", &row(rows, "Stoc"), {}};
    finish.mbRead = false;
    finish.mEdits = {{"*FINISH_PASS", "0"}};
    seeds.push_back(finish);
    HostSeed feeds{"cast-additional-feeds-off", &row(rows, "Cast"), {}};
    feeds.mbRead = false;
    feeds.mEdits = {{"UseAddFeeds", "0"}};
    seeds.push_back(feeds);
    // Objects of the job whose names a mode-5 file cannot carry, which its write must refuse, never cut: a
    // Curv contour, a Scal profile and a Plun profile (along it) of a name of 64 bytes, and a Curv contour
    // whose name's first 63 bytes are another contour's name, which a cut would have the read take.
    const std::string name64(64, 'N'), other63(63, 'A');
    const auto described = [](const std::string& contours, const std::string& set, const std::string& name) {
        return R"({"tools":[{"name":"End10","Type":2,"Diameter":10}],"contours":[)" + contours +
               R"(],"job":{"Tool":"End10",")" + set + R"(":[")" + name + R"("]}})";
    };
    const auto closed = [](const std::string& name) {
        return R"({"name":")" + name + R"(","closed":true,"points":[[0,0,0],[40,0,0],[40,30,0],[0,30,0]]})";
    };
    const auto open = [](const std::string& name) {
        return R"({"name":")" + name + R"(","points":[[0,0,0],[10,0,0]]})";
    };
    HostSeed curvLong{"curv-contour-name-of-64-bytes", &row(rows, "Curv"), {}};
    curvLong.mbRead = false;
    curvLong.msDescription = described(closed(name64), "Contour", name64);
    seeds.push_back(curvLong);
    HostSeed curvPrefix{"curv-contour-name-whose-first-63-bytes-name-another", &row(rows, "Curv"), {}};
    curvPrefix.mbRead = false;
    curvPrefix.msDescription =
        described(closed(other63) + "," + closed(other63 + "B"), "Contour", other63 + "B");
    seeds.push_back(curvPrefix);
    HostSeed scalLong{"scal-profile-name-of-64-bytes", &row(rows, "Scal"), {}};
    scalLong.mbRead = false;
    scalLong.msDescription = described(open(name64), "Profile", name64);
    seeds.push_back(scalLong);
    HostSeed plunLong{"plun-profile-name-of-64-bytes", &row(rows, "Plun"), {}};
    plunLong.mEdits = {{"PlunStrat", "2"}, {"*BEARBEITRICHT", "3"}};
    plunLong.mbRead = false;
    plunLong.msDescription = described(open(name64), "Profile", name64);
    seeds.push_back(plunLong);
    // A Cast job whose negative allowances are allowed by a value other than 1, which a file carries only
    // as set: read back, the job holds 1.
    HostSeed negative{"cast-negative-allowances-allowed-by-25", &row(rows, "Cast"), {}};
    negative.mbRead = false;
    negative.mEdits = {{"AllowNegativeAllowance", "25"}};
    seeds.push_back(negative);
    // Each seed changes another of its candidate parameters (every other one replaying its requests on
    // the loaded job too), and damages its saved document's copy in another place, the kinds of damage
    // in turn.
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        seeds[i].mnChangedRow = static_cast<std::uint8_t>((i & 0x7F) | (i % 2 ? 0x80 : 0));
        seeds[i].mnDamageAt = static_cast<std::uint16_t>(i * 997 + 13);
        seeds[i].mnDamageKind = static_cast<std::uint8_t>(i % 3);
        seeds[i].mnDamageBits = static_cast<std::uint8_t>(1u << (i % 8));
    }
    // A Cast job's document damaged, its check value made to match, where a tool or a frame that no job
    // can use comes out of it: the first tool's type 1 made 7, its diameter 6 made 0, its corner radius 0
    // made 9 (past half the diameter), the frame's first axis made 3 long. The load must refuse each.
    static const struct {
        const char* pszName;
        const char* pszTag;
        const char* pszParam;
        const char* pszType;
        std::uint8_t nBits;
    } kDamages[] = {{"cast-damaged-tool-type", "Tool", "Type", "short", 0x06},
                    {"cast-damaged-tool-diameter", "Tool", "Diameter", "double", 0x06},
                    {"cast-damaged-tool-corner-radius", "Tool", "CornerRadius", "double", 0x09},
                    {"cast-damaged-frame-matrix", "Frame", "Matrix", "matrix", 0x02}};
    for (const auto& damage : kDamages) {
        HostSeed seed{damage.pszName, &row(rows, "Cast"), {}};
        seed.mbRead = false;
        std::string bytes;
        const std::size_t at = savedDocumentOf(seed, bytes)
                                   ? storedValueAt(bytes, damage.pszTag, damage.pszParam, damage.pszType)
                                   : std::string::npos;
        if (at == std::string::npos || at > 0xFFFF) {
            std::fprintf(stderr, "zx_fuzz_seeds: a Cast job's saved document holds no %s %s to damage\n",
                         damage.pszTag, damage.pszParam);
            return false;
        }
        seed.mnDamageAt = static_cast<std::uint16_t>(at);
        seed.mnDamageKind = 2;
        seed.mnDamageBits = damage.nBits;
        seeds.push_back(seed);
    }
    bool ok = true;
    for (const HostSeed& seed : seeds)
        ok = writeHostSeed(directory, rows, seed) && ok;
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
        for (CfgSeed kind :
             {CfgSeed::eDefault, CfgSeed::eEdited, CfgSeed::eValues, CfgSeed::eInnerValues, CfgSeed::eChain})
            ok = writeCfgSeeds(cfgDir, withFile, *cycle, kind) && ok;
    ok = writeReferenceNameSeeds(cfgDir, withFile) && ok;
    ok = writeLineBoundSeeds(cfgDir, withFile) && ok;
    const std::vector<const zxCycleTraits*> stored = zxFuzzCycles(&zxFuzzIsStored);
    for (const zxCycleTraits* cycle : stored)
        ok = writeRestoreSeeds(restoreDir, stored, *cycle, false) &&
             writeRestoreSeeds(restoreDir, stored, *cycle, true) && ok;
    ok = writeStoredSeeds(restoreDir, stored) && ok;
    ok = writeNonFiniteRestoreSeeds(restoreDir, stored) && ok;
    const std::string editDir = root + "/edits";
    std::filesystem::create_directories(editDir, made);
    const std::vector<const zxCycleTraits*> complete = zxFuzzCycles(&zxFuzzComplete);
    for (const zxCycleTraits* cycle : complete)
        ok = writeEditSeeds(editDir, complete, *cycle) && ok;
    ok = writeNarrowingSeeds(editDir, complete) && ok;
    const std::string descriptionDir = root + "/description";
    std::filesystem::create_directories(descriptionDir, made);
    ok = writeDescriptionSeeds(descriptionDir) && ok;
    const std::string hostDir = root + "/host";
    std::filesystem::create_directories(hostDir, made);
    ok = writeHostSeeds(hostDir, zxFuzzCycles(&zxFuzzAnyCycle)) && ok;
    if (!ok) {
        std::fprintf(stderr, "zx_fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
