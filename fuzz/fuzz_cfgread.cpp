// Fuzz target: the parameter-file reader of a job of any cycle that has one, fed arbitrary bytes, then
// its writer, the read-back into a fresh job and the status check.
//
// The input: eight header bytes, then the file.
//   0    the cycle: its row among the table's rows with a parameter file (modulo their number)
//   1    the read mode, modulo 7
//   2    "RestoreFromVersion" while the read runs: 0 none, else 1 to the cycle's highest stored version
//   3    the flags of the job importer a read is given and of the job exporter a mode-5 write is given
//   4    bit 0 an inch document, bits 1-2 the job's tool (ball, end, bull-nose mill, none), bit 3 no
//        importer at all, bit 4 no references to the document's objects, bit 5 the user refuses the
//        read's questions (otherwise agrees to them), bit 6 for a cycle that follows a reference job, a
//        chain of two: the job's reference job is a Zres job that follows the Rupp job (zxFuzzKit.h), bit
//        7 for such a cycle, the job's reference job is named so that its reference text is cut
//        (zxFuzzLongReferenceName of bytes 6-7)
//   5    a stream failure, modulo 4: none, the read's stream, the write in the read mode, the mode-3 write
//   6-7  after how many entries it fails (little-endian); with bit 7 of byte 4 also the name
// The file is read through the strict stream when it is a parameter file, otherwise line by line as
// entries (up to a TAB the key, after it the value), so the reader also meets what the stream refuses.
//
// What must hold: a read that fails of itself (its stream not broken by the header, no question refused)
// leaves the job's parameters as they were, every read leaves every value within its allowed values and
// no reference chain that leads back to the job, and no write, failed or not, changes the parameters; a
// read leaves no rule running and the loading mode 0; unless a failure was injected into it, the mode-3
// write of a job that read a well-formed file succeeds (a job whose boundary projection is enabled
// without an object, one without the profiles or contours it machines, or one without a link to the
// reference job it follows, excepted); the status check against the job's own mode-3 file finds it up to
// date; a fresh job reads that file and then holds the same parameters (values, flags, allowed values) as
// far as the file carries them, or, after a question refused to the job, the same as another fresh job
// that reads the fresh job's mode-3 file; the boundary file of that write holds the job's contours, each
// trimmed and offset as its entry says (zxFuzzOffsets.h); the job's mode-5 file, written with an exporter
// of its geometry, is read by a fresh job given what the file does not carry, which then holds the same
// parameters and contour entries as far as the file carries them, and that write fails only where the
// exporter refuses one of the document's names; every line of every file a write gave is within the
// line bound its reader holds; every "*REFJOB" text of a mode-5 file names the job's reference job cut as
// the exporter must cut it (expectedReferenceText); no job is left alive.
#include "zxFuzzKit.h"
#include "zxFuzzOffsets.h"

#include "vqCContourData.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
#include "vqICfgIO1.h"
#include "vqIVectorAssociate.h"
#include "vqIfPtr.h"
#include "zxCfgStreams.h"
#include "zxJobImporter.h"
#include "zxPropAccess.h"
#include "zxRefJobLink.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum eFailure { eNoFailure, eReadFails, eWriteFails, eFullWriteFails };

const std::vector<const zxCycleTraits*>& cycles() {
    static const std::vector<const zxCycleTraits*> rows = zxFuzzCycles(&zxFuzzHasCfgFile);
    return rows;
}

std::vector<zxCfgRecord> lenientRecords(const std::string& text) {
    std::vector<zxCfgRecord> records;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        records.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1), ""});
        start = end + 1;
    }
    return records;
}

// A job whose boundary projection is enabled but has no object cannot write its full file, as it must
// not.
bool projectionWithoutObject(const zxFuzzJob& job) {
    const vqPrProperty* p = job.set()->find("BoundProjection");
    if (!p || (p->getFlags() & 0x1)) return false;
    vqIfPtr<vqIVectorAssociate> object;
    return !propGet(job.set(), "BoundProjection", object) || object.isNull();
}

bool countIsNot(const zxFuzzJob& job, const char* name, int count) {
    vqCContourSet profiles;
    return !propGet(job.set(), name, profiles) || profiles.count() != count;
}

// A job machined along a profile cannot write its full file without exactly one profile, nor a flow
// between two profiles without exactly two: Plun's jobs along the profile (direction 3), every Scal job
// outside the flow (direction 9) and Scal's flow.
bool withoutItsProfiles(const zxFuzzJob& job) {
    short direction = 0;
    if (!job.set()->exists("Profile") || !propGet(job.set(), "*BEARBEITRICHT", direction)) return false;
    if (!job.set()->exists("ProfilesFlow")) return direction == 3 && countIsNot(job, "Profile", 1);
    return direction == 9 ? countIsNot(job, "ProfilesFlow", 2) : countIsNot(job, "Profile", 1);
}

// A Curv job machines the contours selected for it: without one there is no boundary file, so no full
// file either.
bool withoutItsContours(const zxFuzzJob& job, const zxCycleTraits& cycle) {
    return std::string(cycle.pszId) == "Curv" && !countIsNot(job, "Contour", 0);
}

// A job that follows a reference job cannot write its full file while it has no link to one, as it must
// not.
bool withoutItsReferenceJob(const zxFuzzJob& job, const zxFuzzDocument& document) {
    return document.reference() != nullptr && zxRefJobSet(job.set()) == nullptr;
}

// What is wrong with the boundary file of the mode-3 file's records, for a cycle whose boundary file
// holds its job's contours ("*BOUNDARY" names it, "*BOUNDARY_RES" gives the resolution of its
// contours); empty when nothing is, or when the cycle writes none of that kind.
std::string boundaryFault(const zxFuzzJob& job, const zxCycleTraits& cycle,
                          const std::vector<zxCfgRecord>& records) {
    const char* set = zxFuzzOffsetContourSet(cycle);
    if (!set) return std::string();
    std::string path, resolution;
    for (const zxCfgRecord& r : records) {
        if (r.msKey == "*BOUNDARY") path = r.msValue;
        if (r.msKey == "*BOUNDARY_RES") resolution = r.msValue;
    }
    if (path.empty()) return "the file names no boundary file";
    return zxFuzzOffsetContourFault(*job.set(), set, path, std::strtod(resolution.c_str(), nullptr));
}

// The job's parameters, one line each, sorted: the file carries values, not the order of the set, and
// the links come in by other ways (a mode-5 import, a reference job's link, a read the user stopped
// before the frame conversion), so they are compared whatever their order.
std::string listed(const zxFuzzJob& job, const std::vector<std::string>& skip,
                   const std::vector<std::string>& valueOnly) {
    return zxFuzzSortedLines(zxFuzzParameters(job, skip, valueOnly));
}

// The parameters a file of the mode does not carry, which a fresh job that reads it keeps as its own:
// the rows the cycle's map leaves out of the mode (the automatic check's, the job id outside the
// exchange), and the path compensation of a job that does not allow one, whose file says "*CUTCOMP" 0
// whatever value a read gave the disabled parameter.
std::vector<std::string> uncarriedIn(const zxCycleTraits& cycle, const zxFuzzJob& job, int mode) {
    std::vector<std::string> uncarried;
    for (const zxExpectedMapRow& row : cycle.expectedMap)
        if (!(row.mask & (1 << mode))) uncarried.push_back(row.property);
    if (cycle.expectedMap.size() == 0)
        for (const _tcfgMapEntry* row = zxFuzzCfgMap(cycle); row->property; ++row)
            if (!vqCfgRowInMode(*row, mode)) uncarried.push_back(row->property);
    short allowPathComp = 1;
    if (propGet(job.set(), "AllowPathComp", allowPathComp) && allowPathComp == 0)
        uncarried.push_back("PathCompensation");
    return uncarried;
}

// The entries of the job's contour sets, one line each: the set, the entry's place, the name of its
// object in the document and the values the entry keeps (the offset and the trims); the sets in skip
// left out. The parameter lines tell only how many objects a set holds.
std::string contourEntries(const zxFuzzJob& job, zxFuzzDocument& document,
                           const std::vector<std::string>& skip) {
    std::string text;
    const vqCPrPropertySet& set = *job.set();
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        const std::string name = p.getName();
        vqCContourSet contours;
        if (p.isLink() || !p.value() || !exactGenValue<vqCContourSet>(*p.value()) ||
            std::find(skip.begin(), skip.end(), name) != skip.end() ||
            !set.getPropValueAs(name.c_str(), contours))
            continue;
        for (int k = 0; k < contours.count(); ++k) {
            vqCContourData entry;
            contours.get(k, entry);
            std::string object = "an object outside the document";
            for (zxDocObject* known : document.document().objects())
                if (known->identity() == entry.object()) object = known->docName();
            text += name + " " + std::to_string(k + 1) + ": " + object;
            for (const char* key : {kcContourOffset, kcContourTrimStart, kcContourTrimEnd}) {
                double value = 0.0;
                if (entry.getValue(key, value))
                    text += std::string(" ") + key + " " + zxFuzzNumberText(value);
            }
            text += "\n";
        }
    }
    return text;
}

// Whether a job exporter of the document refuses to export one of its objects by its name (one that
// does not fit the buffer a job gives, 63 or 64 bytes, or that would resolve to another object): a
// mode-5 write that meets it is refused, which is the exporter's answer and no fault of the job's.
bool exporterRefusesAName(zxFuzzDocument& document) {
    zxRef<zxJobExporter> probe = document.exporter(vqIZxJobExport::eExportGeometry);
    for (zxDocObject* object : document.document().objects()) {
        if (!probe->canExport(object->identity())) continue;
        for (int size : {63, 64}) {
            char buffer[64];
            if (!probe->exportObject(object->identity(), buffer, size)) return true;
        }
    }
    return false;
}

// Every line of a file a write gave, escaped as the file holds it, with its tag and without its line end,
// is within the bound its reader holds (zxCfgFormat::kMaxLineBytes), so that no write leaves a file its
// own reader refuses: a writer that measured the value unescaped would let a text of 33,000 TABs (66,000
// bytes written) through.
void requireLinesWithinBound(const std::string& text, int mode) {
    std::size_t number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        zxFuzzRequire(end - start <= zxCfgFormat::kMaxLineBytes,
                      "the write in mode " + std::to_string(mode) + " left line " + std::to_string(number) +
                          " of " + std::to_string(end - start) +
                          " bytes, past the bound of a parameter-file line",
                      zxEscaped(text.substr(start, 80)));
        start = end + 1;
    }
}

// The reference text of "*REFJOB" a mode-5 write gives the job's reference job: its "*JOBID", "|" and its
// "Name", cut to the 63 bytes the exporter's buffer holds with its terminator, between two characters
// (never inside a UTF-8 sequence) and no shorter than that needs. Worked out here from the reference job's
// own values, since the exporter and the importer share their cut, so that a read-back that resolves the
// text shows nothing of a cut at the wrong place.
std::string expectedReferenceText(const vqCPrPropertySet& reference) {
    long id = 0;
    vqCString name;
    reference.getPropValueAs("*JOBID", id);
    reference.getPropValueAs("Name", name);
    const std::string full = std::to_string(id) + "|" + name.str();
    constexpr std::size_t kRoom = 63;
    if (full.size() <= kRoom) return full;
    std::size_t cut = kRoom;
    while (cut > 0 && (static_cast<unsigned char>(full[cut]) & 0xC0) == 0x80)
        --cut;
    return full.substr(0, cut);
}

// Every "*REFJOB" with a text in a mode-5 file the job wrote names its reference job as
// expectedReferenceText says.
void requireReferenceText(const zxFuzzJob& job, const std::vector<zxCfgRecord>& records) {
    const vqCPrPropertySet* reference = zxRefJobSet(job.set());
    if (!reference) return;
    const std::string expected = expectedReferenceText(*reference);
    for (const zxCfgRecord& r : records)
        if (r.msKey == "*REFJOB" && !r.msValue.empty())
            zxFuzzRequire(r.msValue == expected, "the mode-5 write names the reference job \"" +
                                                     zxEscaped(r.msValue) + "\", not \"" +
                                                     zxEscaped(expected) + "\"");
}

struct Written {
    int status = 0;
    zxRef<zxCfgOStream> out;
};

Written write(zxFuzzJob& job, zxFuzzDocument& document, int mode, bool fails, std::size_t after) {
    Written w;
    w.out = zxCfgOStream::overMemory();
    if (fails) w.out->failAfter(after);
    const std::string before = zxFuzzParameters(job);
    w.status = job->cfgWrite(w.out->unknown(), mode, document.writeArg(mode));
    zxFuzzRequireSame(before, zxFuzzParameters(job),
                      "a write in mode " + std::to_string(mode) + " changed the job's parameters");
    zxFuzzRequire(!w.out->isBroken() || w.status != 0, "a write into a broken stream reported success");
    if (w.status == 0) requireLinesWithinBound(w.out->text(), mode);
    if (w.status == 0 && mode == 5) requireReferenceText(job, w.out->records());
    return w;
}

// The job's mode-5 file, written with an exporter of its geometry and read into a fresh job of the
// cycle with an importer of it, leaves the fresh job holding what the job holds as far as the file
// carries it: the values of the mode's rows, "*JOBID" among them, the contour sets it exports by name,
// their entries' objects and values, and the reference job. What the file does not carry the fresh job is
// given first, as a host that imports a job links it itself (zxFuzzGiveUncarried). Not compared: the
// profile set that the direction does not machine, which the file leaves out (Scal's flow profiles or
// its one profile, Plun's profile off the profile direction), nor Rwrk's allowed
// holder-check modes, which a read that links the reference job does not take over from it. A mode-5
// write fails only where the mode-3 write would, which succeeded, or where the exporter refuses a name.
void checkExchangeReadBack(const zxFuzzJob& job, const zxCycleTraits& cycle, zxFuzzDocument& document) {
    zxRef<zxJobExporter> exporter = document.exporter(vqIZxJobExport::eExportGeometry);
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    const std::string before = zxFuzzParameters(job);
    const int status = job->cfgWrite(out->unknown(), 5, exporter->arg());
    zxFuzzRequireSame(before, zxFuzzParameters(job), "the mode-5 write changed the job's parameters");
    if (status != 0) {
        zxFuzzRequire(exporterRefusesAName(document),
                      "the mode-5 write failed where the mode-3 write succeeded");
        return;
    }
    requireLinesWithinBound(out->text(), 5);
    requireReferenceText(job, out->records());
    const zxFuzzJob fresh(cycle, document, false);
    zxFuzzGiveUncarried(*job.set(), *fresh.set());
    fresh->consistencyCheck();
    zxRef<zxCfgIStream> back = zxCfgIStream::fromText(out->text());
    zxFuzzRequire(static_cast<bool>(back), "the job's own mode-5 file is no parameter file");
    zxRef<zxJobImporter> importer = document.importer(vqIZxJobImport::eImportGeometry);
    zxFuzzRequire(fresh->cfgRead(back->unknown(), 5, importer->arg()) == 0,
                  "a fresh job does not read the job's mode-5 file", out->text());
    short bigStep = -1;
    if (!job.set()->exists("BigStepOutIn") && propGet(fresh.set(), "BigStepOutIn", bigStep) && bigStep == 0)
        fresh.set()->remove("BigStepOutIn");
    std::vector<std::string> uncarried = uncarriedIn(cycle, job, 5);
    std::vector<std::string> valueOnly;
    const std::string id = cycle.pszId;
    short direction = 0;
    if (id == "Scal" && propGet(job.set(), "*BEARBEITRICHT", direction))
        uncarried.push_back(direction == 9 ? "Profile" : "ProfilesFlow");
    if (id == "Plun" && (!propGet(job.set(), "*BEARBEITRICHT", direction) || direction != 3))
        uncarried.push_back("Profile");
    if (id == "Rwrk") valueOnly.push_back("HoldercheckMode");
    zxFuzzRequireSame(listed(job, uncarried, valueOnly), listed(fresh, uncarried, valueOnly),
                      "a fresh job that read the job's mode-5 file holds other parameters");
    zxFuzzRequireSame(contourEntries(job, document, uncarried), contourEntries(fresh, document, uncarried),
                      "a fresh job that read the job's mode-5 file holds other contour entries");
}

void run(zxFuzzInput& input) {
    std::optional<zxFuzzAgreeingUser> user;
    const zxCycleTraits& cycle = zxFuzzPick(cycles(), input.byte());
    const int mode = input.byte() % 7;
    const unsigned long version = input.byte() % (zxFuzzStoredVersion(cycle) + 1);
    const unsigned flags = input.byte();
    const std::uint8_t setup = input.byte();
    const int failure = input.byte() % 4;
    const std::size_t after = input.word();
    const std::string text = input.rest();

    const bool refusing = (setup & 0x20) != 0;
    if (!refusing) user.emplace();
    zxFuzzDocument document(setup & 0x7, &cycle, (setup & 0x40) != 0);
    const bool attach = (setup & 0x10) == 0;
    document.exportWith(flags);
    if ((setup & 0x80) && document.reference())
        document.reference()->cfg.mpProp->setPropValueAs("Name", vqCString(zxFuzzLongReferenceName(after)));
    zxFuzzJob job(cycle, document, attach);
    zxRef<zxJobImporter> importer = document.importer(flags);
    const vqLongArg arg = (setup & 0x8) ? 0 : importer->arg();

    zxRef<zxCfgIStream> strict = zxCfgIStream::fromText(text);
    zxRef<zxCfgIStream> in = strict ? strict : zxCfgIStream::fromRecords(lenientRecords(text));
    if (failure == eReadFails) in->failAfter(after);
    if (version != 0) job.set()->setPropValueAs("RestoreFromVersion", version);
    const std::string before = zxFuzzParameters(job);
    const int status = job->cfgRead(in->unknown(), mode, arg);
    zxFuzzRequireIdle(job, "after a read");
    const bool refused = !vqCMessageUser::takeUnscripted().empty();
    // A job that follows a reference job takes the reference job in after the values were handed over,
    // and in mode 5 it needs the importer for that.
    const bool referenceWithoutImporter = mode == 5 && arg == 0 && document.reference() != nullptr;
    // A read that fails of itself leaves the job as it was. One whose stream breaks after the values were
    // handed over keeps them, as the reader promises (the control blocks read last), and so do one the
    // user stopped by refusing a value it handed over and one that lacks the importer for the reference
    // job: those are only held to the job being sound.
    if (status != 0 && failure != eReadFails && !refused && !referenceWithoutImporter)
        zxFuzzRequireSame(before, zxFuzzParameters(job), "a failed read changed the job's parameters");
    // What a new job of the cycle holds outside its allowed values is the cycle's own default.
    std::string outside = zxFuzzOutsideAllowed(*job.set());
    if (!outside.empty())
        outside = zxFuzzOutsideAllowed(*job.set(), zxFuzzOutsideInNewJob(cycle, document, attach));
    zxFuzzRequire(outside.empty(), "a value outside its allowed values after a read", outside);
    // A link that leads back to the job is refused wherever it would be made, also by a mode-5 read.
    std::vector<const vqCPrPropertySet*> chain;
    for (const vqCPrPropertySet* linked = zxRefJobSet(job.set()); linked; linked = zxRefJobSet(linked)) {
        zxFuzzRequire(linked != job.set(), "after a read the job's reference chain leads back to the job");
        if (std::find(chain.begin(), chain.end(), linked) != chain.end()) break;
        chain.push_back(linked);
    }
    if (version != 0) job.set()->remove("RestoreFromVersion");
    // The job's own files are read back by a user who agrees to what they hold.
    if (!user) user.emplace();

    write(job, document, mode, failure == eWriteFails, after);
    const Written full = write(job, document, 3, failure == eFullWriteFails, after);
    if (full.status != 0) {
        // Entries only the lenient path hands over (a key the format has no room for) may stay with the
        // job as pass-through parameters that no stream takes.
        zxFuzzRequire(!strict || failure == eFullWriteFails || projectionWithoutObject(job) ||
                          withoutItsProfiles(job) || withoutItsContours(job, cycle) ||
                          withoutItsReferenceJob(job, document),
                      "the mode-3 write failed");
        return;
    }

    // The boundary file the write put beside the file holds the job's contours as the calculation
    // machines them, each at its entry's offset.
    const std::string offsetFault = boundaryFault(job, cycle, full.out->records());
    zxFuzzRequire(offsetFault.empty(), "the mode-3 write's boundary file is wrong: " + offsetFault);

    _pofStatCfg settings;
    settings.mbCalculated = true;
    for (const zxCfgRecord& r : full.out->records())
        settings.mCalculated.emplace_back(r.msKey, r.msValue);
    // The jobs of the job's reference chain were calculated first, each from its own mode-3 file, as a
    // host calculates a chain.
    for (const vqCPrPropertySet* member : chain) {
        const vqIfPtr<vqICfgIO1> io = zxControllerFace<vqICfgIO1>(member);
        const vqIfPtr<vqIZxCycleJobDef1> def = zxControllerFace<vqIZxCycleJobDef1>(member);
        zxRef<zxCfgOStream> file = zxCfgOStream::overMemory();
        if (io.isNull() || def.isNull() || io->cfgWrite(file->unknown(), 3, document.writeArg(3)) != 0)
            continue;
        vqCPofCalculation& calculation = settings.mOthers[def.typed()];
        for (const zxCfgRecord& r : file->records())
            calculation.mEntries.emplace_back(r.msKey, r.msValue);
    }
    short check = -1;
    zxFuzzRequire(job->pofStatusCheck(&check, &settings) == 0, "the status check failed");
    std::string changed;
    for (const std::string& key : settings.mChanged)
        changed += key + "\n";
    for (const auto& [member, calculation] : settings.mOthers)
        for (const std::string& key : calculation.mChanged)
            changed += "the reference job's " + key + "\n";
    if (check != vqCPofStatusHelp::eUpToDate)
        zxFuzzFail("the status check against the job's own file found a change: " + std::to_string(check),
                   changed);

    // A fresh job that reads a mode-3 file, with the user who agrees.
    const auto reading = [&](const std::string& file) {
        auto fresh = std::make_unique<zxFuzzJob>(cycle, document, attach);
        zxRef<zxCfgIStream> back = zxCfgIStream::fromText(file);
        zxFuzzRequire(static_cast<bool>(back), "the job's own mode-3 file is no parameter file");
        zxFuzzRequire((*fresh)->cfgRead(back->unknown(), 3, 0) == 0,
                      "a fresh job does not read the mode-3 file");
        return fresh;
    };
    const std::unique_ptr<zxFuzzJob> again = reading(full.out->text());
    // Every read gives the job a "BigStepOutIn" of its own, 0 for a file without the switch: one that a
    // job without a good read lacks stands for the same.
    short bigStep = -1;
    if (!job.set()->exists("BigStepOutIn") && propGet(again->set(), "BigStepOutIn", bigStep) && bigStep == 0)
        again->set()->remove("BigStepOutIn");
    // The parameters the mode-3 file does not carry (the automatic check's, the job id) are the fresh
    // job's own.
    std::vector<std::string> uncarried = uncarriedIn(cycle, job, 3);
    // After a refused question the job can hold what its rules, run whole, would not leave: a rule that
    // catches the refusal keeps the edit and skips its later steps (Zfin's tool-type rule keeps the type
    // and never fixes what follows it), and a refused edit puts its value back without what the rules
    // cleared for it. The fresh job's read runs them whole for the agreeing user, so the fresh job is
    // then held to itself: another fresh job that reads its mode-3 file holds what it holds.
    if (zxFuzzRefusedQuestion(job)) {
        const Written refile = write(*again, document, 3, false, 0);
        zxFuzzRequire(refile.status == 0, "a fresh job that read the mode-3 file does not write it");
        const std::unique_ptr<zxFuzzJob> third = reading(refile.out->text());
        zxFuzzRequireSame(listed(*again, uncarried, {}), listed(*third, uncarried, {}),
                          "after a refused question, a fresh job that read the fresh job's mode-3 file holds "
                          "other parameters");
        return;
    }
    // Nor does it carry what a mode-5 read imports in place of what the document gave the job: the
    // geometry it imports by name and the link to the reference job, which the fresh job keeps as the
    // document gave them, and what follows the imported geometry, the allowed values of Scal's
    // "InfeedMode" (open or closed profiles).
    std::vector<std::string> valueOnly;
    if (mode == 5) {
        for (const char* imported : {"Profile", "ProfilesFlow", "Synclines", "Contour", "Boundary", "Refjob"})
            uncarried.push_back(imported);
        if (std::string(cycle.pszId) == "Scal") valueOnly.push_back("InfeedMode");
    }
    zxFuzzRequireSame(
        listed(job, uncarried, valueOnly), listed(*again, uncarried, valueOnly),
        "a fresh job that read the mode-3 file holds other parameters (the first read answered " +
            std::to_string(status) + ")");
    checkExchangeReadBack(job, cycle, document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zxFuzzInput input(data, size);
    run(input);
    zxFuzzEndRun();
    return 0;
}
