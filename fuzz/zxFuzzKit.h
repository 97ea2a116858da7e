// What the fuzz targets share: the input's header bytes, the cycles of the table the test suites use
// (tests/support/zxCycleTraits.h, so a new cycle joins every target with its row), a document with a
// tool, a frame and contours from a small fixed description, a job of a cycle in it, the job's
// parameters as text, and the report of a broken rule that ends the run.
#pragma once

#include "vqAssert.h"
#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqIPofStatusCheck1.h"
#include "vqIPropertySetObject.h"
#include "vqIZxObjMessages1.h"
#include "vqPrPropSetReactor.h"
#include "vqPrProperty.h"
#include "zxCycleJobDef.h"
#include "zxCycleTraits.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxJobPrinter.h"
#include "zxObjectRegistry.h"
#include "zxReentryGuard.h"
#include "zxSampleDocument.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A broken rule: says which on standard error, with what the target knows, and aborts, so that the
// fuzzer keeps the input.
[[noreturn]] inline void zxFuzzFail(const std::string& what, const std::string& detail = std::string()) {
    std::fprintf(stderr, "zxfuzz: %s\n", what.c_str());
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
    for (const std::string& text : vqAssertLog())
        std::fprintf(stderr, "the module reported: %s\n", text.c_str());
    std::abort();
}

inline void zxFuzzRequire(bool condition, const std::string& what,
                          const std::string& detail = std::string()) {
    if (!condition) zxFuzzFail(what, detail);
}

// The input taken from the front: header bytes first (0 once the input is used up), then the rest.
class zxFuzzInput {
public:
    zxFuzzInput(const std::uint8_t* data, std::size_t size) : mpData(data), mnSize(size) {}

    std::uint8_t byte() { return mnAt < mnSize ? mpData[mnAt++] : 0; }
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }
    bool empty() const { return mnAt >= mnSize; }
    // The bytes not yet taken, all of them.
    std::string rest() {
        const std::string text(reinterpret_cast<const char*>(mpData) + mnAt, mnSize - mnAt);
        mnAt = mnSize;
        return text;
    }
    // At most n bytes.
    std::string take(std::size_t n) {
        const std::size_t count = n < mnSize - mnAt ? n : mnSize - mnAt;
        const std::string text(reinterpret_cast<const char*>(mpData) + mnAt, count);
        mnAt += count;
        return text;
    }

private:
    const std::uint8_t* mpData;
    std::size_t mnSize;
    std::size_t mnAt = 0;
};

// The rows a target drives, and the row a header byte picks: the byte modulo the rows, so that a seed
// written with a row's index keeps its cycle as rows are added behind it.
template <class Keep> std::vector<const zxCycleTraits*> zxFuzzCycles(Keep keep) {
    return zxCyclesWhere(keep);
}
inline const zxCycleTraits& zxFuzzPick(const std::vector<const zxCycleTraits*>& rows, std::uint8_t byte) {
    if (rows.empty()) zxFuzzFail("the table of cycles has no row for this target");
    return *rows[byte % rows.size()];
}
// Every row: for a target that drives any cycle.
inline bool zxFuzzAnyCycle(const zxCycleTraits&) {
    return true;
}
// The index of a row among rows, for the seeds.
inline std::uint8_t zxFuzzIndexOf(const std::vector<const zxCycleTraits*>& rows, const zxCycleTraits& row) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == &row) return static_cast<std::uint8_t>(i);
    zxFuzzFail("a row outside the target's rows");
}
// The cycle's map and newest stored version, also where only the cycle's own folder tests them.
inline const _tcfgMapEntry* zxFuzzCfgMap(const zxCycleTraits& row) {
    return row.pCfgMap ? row.pCfgMap : row.pOwnCfgMap;
}
inline unsigned long zxFuzzStoredVersion(const zxCycleTraits& row) {
    return row.nStoredVersion ? row.nStoredVersion : row.nOwnStoredVersion;
}
inline bool zxFuzzHasCfgFile(const zxCycleTraits& row) {
    return zxFuzzCfgMap(row) != nullptr;
}
inline bool zxFuzzIsStored(const zxCycleTraits& row) {
    return zxFuzzStoredVersion(row) != 0;
}
// Complete: a parameter file and a stored form.
inline bool zxFuzzComplete(const zxCycleTraits& row) {
    return zxFuzzHasCfgFile(row) && zxFuzzIsStored(row);
}

// Whether the cycle's jobs follow a reference job of their document: their message map has a rule for
// "Refjob", the link to it.
inline bool zxFuzzFollowsReference(const zxCycleTraits& row) {
    for (const VQPROP_MSGMAP* map = row.pfnMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const VQPROP_MSGMAP_ENTRY* e = map->pEntries; e && e->nKind != 0; ++e)
            if (e->pszProp && std::string(e->pszProp) == "Refjob") return true;
    return false;
}

// A directory of the process's own for the geometry files that writes of modes 3 and 4 put beside the
// parameter file; removed when the process ends.
inline const std::string& zxFuzzScratchDirectory() {
    struct Scratch {
        Scratch() : msPath((std::filesystem::temp_directory_path() / "zxfuzz-XXXXXX").string()) {
            if (!mkdtemp(msPath.data())) zxFuzzFail("no scratch directory for the geometry files");
        }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(msPath, ignored);
        }
        std::string msPath;
    };
    static const Scratch scratch;
    return scratch.msPath;
}

// The job definition behind a job's vqIUnknown, as a factory made it.
inline zxCycleJobDef* zxFuzzJobDef(vqIUnknown* job) {
    return static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(job));
}

// The document of a header byte: bit 0 inch, bits 1-2 the tool (0 ball, 1 end, 2 bull-nose, 3 none).
// For a cycle whose jobs follow a reference job, the document's job list starts with a Rupp job (id 1),
// which every job of the cycle made in the document refers to; with chain, a Zres job (id 2) that
// follows the Rupp job comes after it, and the jobs of the cycle refer to that one, so that their
// reference chain holds two jobs.
class zxFuzzDocument {
public:
    explicit zxFuzzDocument(std::uint8_t choice, const zxCycleTraits* cycle = nullptr, bool chain = false)
        : mDocument((choice & 1) ? zxDocument::inch() : zxDocument::metric()),
          mExporter(zxJobExporter::create()) {
        // A job restoring its boundary projection has the object made anew through the application's
        // factory, as the command-line host's documents install it.
        zxInstallDirectionFactory(*mDocument);
        std::string error;
        if (!zxReadDocDescription(kzxSampleDocument, *mDocument, mDescription, error))
            zxFuzzFail("the fixed document description does not read", error);
        static const char* const kTools[] = {"Ball6", "End10", "Bull12", nullptr};
        if (const char* tool = kTools[(choice >> 1) & 3])
            mDescription.mRefs.push_back({"Tool", {tool}, false, {}});
        if (cycle && zxFuzzFollowsReference(*cycle)) {
            addReference("Rupp", &vqZxNewRuppDef);
            if (chain) addReference("Zres", &vqZxNewZresDef);
        }
    }
    // The job list holds its jobs until the document's end.
    ~zxFuzzDocument() { mDocument->jobList().clear(); }
    zxFuzzDocument(const zxFuzzDocument&) = delete;
    zxFuzzDocument& operator=(const zxFuzzDocument&) = delete;

    zxDocument& document() { return *mDocument; }
    vqIZentroxModel1* model() { return mDocument->model(); }
    zxJobList& jobs() { return mDocument->jobList(); }
    // The reference job, or null for a cycle that follows none.
    zxCycleJobDef* reference() const { return mChain.empty() ? nullptr : mChain.back(); }
    // The jobs of the reference chain, the far end first.
    const std::vector<zxCycleJobDef*>& chain() const { return mChain; }
    // Gives the job the next job id and puts it at the end of the document's job list.
    void place(vqIUnknown* job) {
        zxFuzzJobDef(job)->cfg.mpProp->setPropValueAs("*JOBID", ++mnLastId);
        if (jobs().place(job) != 0) zxFuzzFail("the document's job list refused a job");
    }
    // From now on a mode-5 write is given an exporter of the flags. It names the document's objects
    // by their names, as importer() resolves them, so that a geometry export reads back.
    void exportWith(unsigned flags) { mExporter = exporter(flags); }
    // A job exporter of the flags that names the document's objects so.
    zxRef<zxJobExporter> exporter(unsigned flags) {
        zxRef<zxJobExporter> made = zxJobExporter::create(flags);
        for (zxDocObject* object : mDocument->objects())
            made->setName(object->identity(), object->docName());
        return made;
    }
    // An importer of the flags for a mode-5 read: it resolves the references of the document's job list
    // and the names of the document's objects.
    zxRef<zxJobImporter> importer(unsigned flags) {
        zxRef<zxJobImporter> made = zxJobImporter::create(flags, &jobs());
        for (zxDocObject* object : mDocument->objects())
            made->addGeometry(object->docName(), object->identity());
        return made;
    }
    // The further argument of a write in the mode, as the host gives it: the job exporter in mode 5,
    // otherwise the directory of the geometry files.
    vqLongArg writeArg(int mode) {
        const std::string& geometry =
            msGeometryDirectory.empty() ? zxFuzzScratchDirectory() : msGeometryDirectory;
        return mode == 5 ? mExporter->arg() : reinterpret_cast<vqLongArg>(geometry.c_str());
    }
    // From now on the geometry files go into the directory (which exists) instead of the scratch
    // directory: the seed writer gives a relative one, so that the paths the files name are the same
    // wherever the seeds are written.
    void writeGeometryInto(const std::string& directory) { msGeometryDirectory = directory; }
    // The references into the job's set one by one, each only where the cycle has the parameter in a
    // form that takes it.
    void attach(vqCPrPropertySet& job) {
        for (const zxDocDescription::Ref& ref : mDescription.mRefs) {
            zxDocDescription one;
            one.mRefs.push_back(ref);
            std::string error;
            zxAttachDocRefs(one, *mDocument, job, error);
        }
    }

private:
    // A job of the chain made by the factory, referring to the document's objects as its followers do
    // (a follower's frame follows its reference job's), linked to the job before it in the chain, its
    // toolpath output named so that its followers' full files have a reference chain, and placed in
    // the job list.
    void addReference(const char* id,
                      bool(VQ_STDCALL* factory)(const char*, vqIZentroxModel1*, vqIUnknown**)) {
        vqIUnknown* unknown = nullptr;
        if (!factory(id, model(), &unknown) || !unknown)
            zxFuzzFail(std::string("the factory refused the reference job ") + id);
        zxCycleJobDef* job = zxFuzzJobDef(unknown);
        attach(*job->cfg.mpProp);
        if (zxCycleJobDef* before = reference())
            if (!job->cfg.mpProp->set(vqPrPropRef("Refjob", job->cfg.mpProp, before->cfg.mpProp)))
                zxFuzzFail("the reference job does not take the one before it");
        job->consistencyCheck();
        job->cfg.mpProp->setPropValueAs("JLPof", vqCString("/nc/plan.pof"));
        job->cfg.mpProp->setPropValueAs("JLSinglePofMode", vqCString("1"));
        place(unknown);
        unknown->relRef();
        mChain.push_back(job);
    }

    zxRef<zxDocument> mDocument;
    zxDocDescription mDescription;
    zxRef<zxJobExporter> mExporter;
    std::vector<zxCycleJobDef*> mChain; // held by the job list
    long mnLastId = 0;
    std::string msGeometryDirectory;
};

// A name for a reference job whose reference text ("1|" and the name) is longer than the 63 bytes a
// mode-5 file carries, so that the exporter cuts it: some ASCII bytes, 56 to 63 as the low byte of the
// choice says, then "é", "€", an emoji (two, three and four bytes of UTF-8) or nothing, as its high byte
// says, so that the cut meets a character that the 63rd byte would split, or one it would not.
inline std::string zxFuzzLongReferenceName(std::uint16_t choice) {
    static const char* const kLast[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", ""};
    return std::string(56 + (choice & 0xFF) % 8, 'R') + kLast[(choice >> 8) % 4];
}

// The object ids of the document's stored form: its objects 1, 2, ... in the document's order, then
// the jobs of the reference chain. The restore target reads its stored references against these ids, so its
// seeds are saved against the same ones: a seed saved with ids of its own order would name a tool where it
// means the frame, and its references would never reach the objects they stand for.
inline std::shared_ptr<zxObjectRegistry> zxFuzzRegistry(zxFuzzDocument& document) {
    auto registry = std::make_shared<zxObjectRegistry>();
    std::uint32_t id = 0;
    for (zxDocObject* object : document.document().objects())
        registry->idFor(object->identity(), id);
    for (zxCycleJobDef* reference : document.chain())
        registry->idFor(static_cast<vqIPofStatusCheck1*>(reference), id);
    return registry;
}

// A job of the cycle made by its factory in the document, with the document's references, and checked
// as the host checks every new job; released when the holder goes.
class zxFuzzJob {
public:
    zxFuzzJob(const zxCycleTraits& cycle, zxFuzzDocument& document, bool attach = true) {
        vqIUnknown* unknown = nullptr;
        if (!cycle.pfnFactory(cycle.pszId, document.model(), &unknown) || !unknown)
            zxFuzzFail(std::string("the factory refused a ") + cycle.pszId + " job");
        mpFace = static_cast<vqIPofStatusCheck1*>(unknown);
        if (!set()) zxFuzzFail(std::string("a new ") + cycle.pszId + " job has no set");
        // A job that follows a reference job is one of its document's list, linked to it unless the
        // job is to restore its link.
        if (zxCycleJobDef* reference = document.reference()) {
            document.place(unknown);
            if (attach && !set()->set(vqPrPropRef("Refjob", set(), reference->cfg.mpProp)))
                zxFuzzFail("the job does not take its reference job");
        }
        if (attach) document.attach(*set());
        get()->consistencyCheck();
    }
    ~zxFuzzJob() { mpFace->relRef(); }
    zxFuzzJob(const zxFuzzJob&) = delete;
    zxFuzzJob& operator=(const zxFuzzJob&) = delete;

    zxCycleJobDef* get() const { return static_cast<zxCycleJobDef*>(mpFace); }
    zxCycleJobDef* operator->() const { return get(); }
    vqCPrPropertySet* set() const { return get()->cfg.mpProp; }
    vqIUnknown* unknown() const { return mpFace; }

private:
    vqIPofStatusCheck1* mpFace = nullptr;
};

// What a mode-5 file does not carry, given to a fresh job before it reads the file as the job that
// wrote the file holds it, as a host that imports a job links it to the document's objects itself: every link
// but the reference job (the file names the tool only by its diameter and the frame only by whether there is
// one, and the milling areas not at all), the surface sets (the exchange carries contour sets only) and
// Plun's plunge points (whose file and keys the calculation's modes alone write). Everything else must come
// from the file.
inline void zxFuzzGiveUncarried(vqCPrPropertySet& from, vqCPrPropertySet& to) {
    for (unsigned i = 0; i < from.count(); ++i) {
        const vqPrProperty& p = *from.property(i);
        const std::string name = p.getName();
        if (p.isLink()) {
            if (name != "Refjob" && p.target()) to.set(vqPrPropRef(name.c_str(), &to, p.target()));
        } else if (p.value() && exactGenValue<vqCSurfaceSet>(*p.value())) {
            vqCSurfaceSet surfaces;
            if (from.getPropValueAs(name.c_str(), surfaces)) to.setPropValueAs(name.c_str(), surfaces);
        } else if (name == "Plungepoints") {
            vqCContourSet points;
            if (from.getPropValueAs(name.c_str(), points)) to.setPropValueAs(name.c_str(), points);
        }
    }
}

// The names of the value parameters a new job of the cycle holds itself, in the set's order: what a
// user types into (zxhost's --set), which a target picks by index.
inline const std::vector<std::string>& zxFuzzTypeableNames(const zxCycleTraits& cycle) {
    static std::map<const zxCycleTraits*, std::vector<std::string>> names;
    const auto known = names.find(&cycle);
    if (known != names.end()) return known->second;
    std::vector<std::string>& list = names[&cycle];
    zxFuzzDocument document(0, &cycle);
    const zxFuzzJob job(cycle, document, false);
    const vqCPrPropertySet& set = *job.set();
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        if (!p->isLink() && p->value() && p->owner() == &set) list.push_back(p->getName());
    }
    return list;
}

// The job's parameters, one line each in the set's order: name, value (a link: the name of the set it
// reaches), flags and allowed values, as the command-line host prints them; the names in skip left out,
// and those in valueOnly without their allowed values.
inline std::string zxFuzzParameters(const zxFuzzJob& job, const std::vector<std::string>& skip = {},
                                    const std::vector<std::string>& valueOnly = {}) {
    if (!job.set()) return "no set";
    const auto among = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::string text;
    const vqCPrPropertySet& set = *job.set();
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        const std::string name = p.getName();
        if (among(skip, name)) continue;
        std::string value = "-";
        if (p.isLink())
            value = p.target() ? "-> " + zxEscaped(p.target()->getName()) : "-> none";
        else if (p.value())
            value = zxValueText(*p.value());
        char flags[16];
        std::snprintf(flags, sizeof flags, "0x%X",
                      static_cast<unsigned>(static_cast<unsigned short>(p.getFlags())));
        text += name + " = " + value + ", flags " + flags;
        text += among(valueOnly, name) ? std::string("\n")
                                       : ", allowed " + zxAllowedText(p.restrictions()) + "\n";
    }
    return text;
}

// The pieces of the text between the separators, every one, the empty ones too: one for a text
// without a separator, an empty one after a separator that ends the text.
inline std::vector<std::string> zxFuzzSplit(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + separator.size();
    }
}

// A number as a text that reads back as the same double.
inline std::string zxFuzzNumberText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The numbers an allowed-values text names: "{0, 1, 2}", "> -1e-06 and < 90".
inline std::vector<double> zxFuzzNamedNumbers(const std::string& allowed) {
    std::vector<double> numbers;
    const char* p = allowed.c_str();
    while (*p) {
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end != p) {
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// The lines of a printout, without their line ends.
inline std::vector<std::string> zxFuzzLines(const std::string& text) {
    std::vector<std::string> out = zxFuzzSplit(text, "\n");
    // The end of the last line ends the text; no line follows it.
    if (out.back().empty()) out.pop_back();
    return out;
}

// The same lines in sorted order, for a comparison that the order of the lines does not matter to.
inline std::string zxFuzzSortedLines(const std::string& text) {
    std::vector<std::string> lines = zxFuzzLines(text);
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const std::string& line : lines)
        sorted += line + "\n";
    return sorted;
}

// The lines of two printouts that differ, for a report.
inline std::string zxFuzzDifference(const std::string& a, const std::string& b) {
    const std::vector<std::string> la = zxFuzzLines(a), lb = zxFuzzLines(b);
    std::string diff;
    for (std::size_t i = 0; i < la.size() || i < lb.size(); ++i) {
        const std::string x = i < la.size() ? la[i] : "(none)";
        const std::string y = i < lb.size() ? lb[i] : "(none)";
        if (x != y) diff += "- " + x + "\n+ " + y + "\n";
    }
    return diff;
}

// Bytes around the first place where two byte strings differ, escaped.
inline std::string zxFuzzByteDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at < 48 ? 0 : at - 48;
    return "first difference at byte " + std::to_string(at) + " (sizes " + std::to_string(a.size()) + ", " +
           std::to_string(b.size()) + ")\n- " + zxEscaped(a.substr(from, 128)) + "\n+ " +
           zxEscaped(b.substr(from, 128));
}

inline void zxFuzzRequireSame(const std::string& a, const std::string& b, const std::string& what) {
    if (a == b) return;
    bool text = true;
    for (const std::string* s : {&a, &b})
        for (unsigned char c : *s)
            text = text && (c >= 0x20 || c == '\n' || c == '\t');
    zxFuzzFail(what, text ? zxFuzzDifference(a, b) : zxFuzzByteDifference(a, b));
}

// The parameters whose value lies outside their allowed values, one line each ("name = value, allowed
// ..."). A line in tolerated (what a new job of the cycle holds so already, such as Iso's stepover of 0)
// is left out.
inline std::string zxFuzzOutsideAllowed(const vqCPrPropertySet& set, const std::string& tolerated = {}) {
    std::string outside;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        if (p.isLink() || !p.value() || !p.restrictions()) continue;
        bool valid = false;
        try {
            valid = p.restrictions()->isValid(*p.value());
        } catch (...) {
        }
        if (valid) continue;
        const std::string line = std::string(p.getName()) + " = " + zxValueText(*p.value()) + ", allowed " +
                                 zxAllowedText(p.restrictions()) + "\n";
        if (tolerated.find(line) == std::string::npos) outside += line;
    }
    return outside;
}

// What a new job of the cycle in the document holds outside its allowed values.
inline std::string zxFuzzOutsideInNewJob(const zxCycleTraits& cycle, zxFuzzDocument& document, bool attach) {
    zxFuzzJob job(cycle, document, attach);
    return zxFuzzOutsideAllowed(*job.set());
}

// The job's message list as the stand-in keeps it; null when the job has none.
inline const vqCJobMessageList* zxFuzzMessageList(const zxFuzzJob& job) {
    auto* face = static_cast<vqIZxObjMessages1*>(job.unknown()->queryInterface("vqIZxObjMessages1"));
    const vqCJobMessageList* list = vqJobMessageList(face);
    if (face) face->relRef();
    return list;
}

// What is wrong with the job's message list: a key listed twice, or a list that is not what its record
// of posts and removals leaves; empty when it is consistent.
inline std::string zxFuzzMessageListFault(const zxFuzzJob& job) {
    const vqCJobMessageList* list = zxFuzzMessageList(job);
    if (!list) return "the job has no message list";
    std::vector<vqCJobMessage> replayed;
    for (const vqCJobMessageEvent& e : list->record()) {
        auto it = replayed.begin();
        while (it != replayed.end() && it->msKey != e.mMessage.msKey)
            ++it;
        if (e.meWhat == vqCJobMessageEvent::eRemoved) {
            if (it != replayed.end()) replayed.erase(it);
        } else if (e.mbListed) {
            if (it == replayed.end())
                replayed.push_back(e.mMessage);
            else
                *it = e.mMessage;
        }
    }
    std::string fault;
    for (std::size_t i = 0; i < list->count(); ++i) {
        const vqCJobMessage& m = *list->at(i);
        for (std::size_t k = 0; k < i; ++k)
            if (list->at(k)->msKey == m.msKey) fault += "listed twice: " + m.msKey + "\n";
        if (i >= replayed.size() || replayed[i].msKey != m.msKey || replayed[i].msText != m.msText ||
            replayed[i].mnLevel != m.mnLevel || replayed[i].mnSeverity != m.mnSeverity ||
            replayed[i].mnFlags != m.mnFlags)
            fault += "listed, not as its record leaves it: " + m.msKey + "\n";
    }
    if (replayed.size() != list->count()) fault += "the record leaves another number of messages\n";
    return fault;
}

// Whether the user refused a question the job asked (answered 4). A rule that catches the refusal
// keeps the edit and leaves its later steps undone, so the job then holds what the whole rule, run
// again by a read or a restore, would not leave.
inline bool zxFuzzRefusedQuestion(const zxFuzzJob& job) {
    const vqCJobMessageList* list = zxFuzzMessageList(job);
    if (!list) return false;
    for (const vqCJobMessageEvent& e : list->record())
        if (e.mbAsked && e.mnAnswer == vqCMessageUser::eAnswerNo) return true;
    return false;
}

// No change rule marked as running and no read or restore under way.
inline void zxFuzzRequireIdle(const zxFuzzJob& job, const std::string& when) {
    zxFuzzRequire(zxReentryGuard::held() == 0, "a change rule is left marked as running " + when);
    zxFuzzRequire(job->mnLoadingMode == 0, "the loading mode is left set " + when);
}

// The user of a run where no edit scripts the answers: one who agrees to every question, as the user
// who reads back a file of their own does. A question nobody scripted would otherwise be refused (the
// host's user does not take silence for consent), and a read refused part-way keeps what it handed
// over before, which is another finding than the one a round trip looks for.
class zxFuzzAgreeingUser : public vqCMessageUserScope {
public:
    zxFuzzAgreeingUser() { vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerYes); }
};

inline int zxFuzzLiveObjects() {
    const int count = lockModule() - 1;
    unlockModule();
    return count;
}

// The end of every run: no job left alive, the assertion record cleared for the next input.
inline void zxFuzzEndRun() {
    zxFuzzRequire(zxFuzzLiveObjects() == 0, "a job is left alive");
    vqAssertLogClear();
    // The note of unscripted questions would grow run after run.
    vqCMessageUser::takeUnscripted();
}
