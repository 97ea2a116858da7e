// Fuzz target: a Cast, Rupp, Rmat, Zfin, Zres, Rwrk, Curv, Pecl or Plun job's parameter-file reader fed
// arbitrary bytes, then its writer.
#include "castDef.h"
#include "peclDef.h"
#include "plunCtrl.h"
#include "rmatDef.h"
#include "ruppDef.h"
#include "rwrkDef.h"
#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "zfinDef.h"
#include "zresDef.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxJobImporter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The bytes as entries even when they are no parameter file: every line up to its first TAB is a
// key, the rest its value, so the job's reader also meets keys and values the strict stream refuses.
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

enum eCycle { eCast, eRupp, eRmat, eZfin, eZres, eRwrk, eCurv, ePecl, ePlun };

// An Rwrk job for an input that holds one of Rwrk's own keys, a Curv job for one of Curv's, a Plun job
// for Plun's, a Zfin job for one of Zfin's, a Pecl job for one of Pecl's, an Rmat job for one of
// Rmat's, a Zres job for one of Zres's (Zres and Rwrk jobs through followerInput), a Rupp job for one
// of Rupp's, else a Cast job. A new Zfin job is checked as the host checks every new job, which
// switches its boundary projection off.
zxCycleJobDef* newJob(eCycle cycle) {
    vqIUnknown* unknown = nullptr;
    bool made = false;
    switch (cycle) {
    case eCast:
        made = vqZxNewCastDef("Cast", nullptr, &unknown);
        break;
    case eRupp:
        made = vqZxNewRuppDef("Rupp", nullptr, &unknown);
        break;
    case eRmat:
        made = vqZxNewRmatDef("Rmat", nullptr, &unknown);
        break;
    case eZfin:
        made = vqZxNewZfinDef("Zfin", nullptr, &unknown);
        break;
    case eZres:
    case eRwrk:
        break;
    case eCurv:
        made = vqZxNewCurvDef("Curv", nullptr, &unknown);
        break;
    case ePecl:
        made = vqZxNewPeclDef("Pecl", nullptr, &unknown);
        break;
    case ePlun:
        made = vqZxNewPlunDef("Plun", nullptr, &unknown);
        break;
    }
    if (!made || !unknown) __builtin_trap();
    zxCycleJobDef* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
    if (cycle == eZfin) job->consistencyCheck();
    return job;
}

eCycle cycleOf(const std::string& text) {
    if (text.find("*VQX_LAYER") != std::string::npos ||
        text.find("*REFJOB_SINGLEPOF_MODE") != std::string::npos ||
        text.find("*NAME_POF") != std::string::npos)
        return eRwrk;
    if (text.find("*SPIRAL") != std::string::npos || text.find("*AUFMASS_POLY") != std::string::npos)
        return eCurv;
    // Only Plun writes the rapid-retract switch.
    if (text.find("*RETRACT_RAPID") != std::string::npos) return ePlun;
    if (text.find("*ZUSTELL_ART") != std::string::npos || text.find("*BND_PROJECTMODE") != std::string::npos)
        return eZfin;
    if (text.find("*REF_DIAMETER") != std::string::npos || text.find("*STEP_DOWN") != std::string::npos)
        return ePecl;
    if (text.find("*REF_RADIUS") != std::string::npos || text.find("*ZCONDITION") != std::string::npos)
        return eRmat;
    if (text.find("*REF_JOBID") != std::string::npos || text.find("*USE_DSM") != std::string::npos ||
        text.find("*REFJOB") != std::string::npos)
        return eZres;
    return text.find("*BEARBEITRICHT") != std::string::npos ? eRupp : eCast;
}

// A Zfin job whose file enabled the boundary projection has no object for it: its full file fails, as
// it must.
// A Plun job that its file put along the profile has no profile and no directory for its file: its
// full file fails too.
bool writeMayFail(eCycle cycle, zxCycleJobDef* job) {
    if (cycle == ePlun) {
        vqCCfgAccessor c(job->cfg.mpProp);
        c.mbThrow = false;
        return c.getMachiningDirection() == 3;
    }
    if (cycle != eZfin) return false;
    zxZfinAccessor z(job->cfg.mpProp);
    z.mbThrow = false;
    return z.isBoundProjectionEnabled() && z.getBoundProjection().isNull();
}

void release(zxCycleJobDef* job) {
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

int liveObjects() {
    const int count = lockModule() - 1;
    unlockModule();
    return count;
}

// The document of a Zres or Rwrk input: a Rupp job as the reference job (job id 1) and the jobs that
// follow it, all in the document's job list, which holds them until the input is done.
class zxFollowerDocument {
public:
    explicit zxFollowerDocument(eCycle cycle) : mDocument(zxDocument::metric()), meCycle(cycle) {
        mpReference = place(&vqZxNewRuppDef, "Rupp", 1);
    }
    ~zxFollowerDocument() { mDocument->jobList().clear(); }
    zxFollowerDocument(const zxFollowerDocument&) = delete;
    zxFollowerDocument& operator=(const zxFollowerDocument&) = delete;

    // A new job of the cycle linked to the reference job, checked as the host checks every new job.
    zxCycleJobDef* newFollower() {
        zxCycleJobDef* job =
            meCycle == eRwrk ? place(&vqZxNewRwrkDef, "Rwrk", 2) : place(&vqZxNewZresDef, "Zres", 2);
        vqCPrPropertySet* own = job->cfg.mpProp;
        if (!own->set(vqPrPropRef("Refjob", own, mpReference->cfg.mpProp))) __builtin_trap();
        job->consistencyCheck();
        return job;
    }
    zxJobList& jobs() { return mDocument->jobList(); }

private:
    zxCycleJobDef* place(bool(VQ_STDCALL* factory)(const char*, vqIZentroxModel1*, vqIUnknown**),
                         const char* type, long id) {
        vqIUnknown* unknown = nullptr;
        if (!factory(type, mDocument->model(), &unknown) || !unknown) __builtin_trap();
        auto* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
        job->cfg.mpProp->setPropValueAs("*JOBID", id);
        if (mDocument->jobList().place(unknown) != 0) __builtin_trap();
        unknown->relRef();
        return job;
    }

    zxRef<zxDocument> mDocument;
    eCycle meCycle;
    zxCycleJobDef* mpReference = nullptr;
};

// A Zres or Rwrk job reads the input in the mode, with an importer over the document's jobs, then
// writes its full file; a well-formed file that read must read back into a fresh job of the same
// document.
void followerInput(eCycle cycle, const std::string& text, bool strict, int mode, std::size_t size) {
    zxFollowerDocument document(cycle);
    zxCycleJobDef* job = document.newFollower();
    if ((size / 7) % 3 == 1) job->cfg.mpProp->setPropValueAs("RestoreFromVersion", 2ul);
    zxRef<zxCfgIStream> in =
        strict ? zxCfgIStream::fromText(text) : zxCfgIStream::fromRecords(lenientRecords(text));
    zxRef<zxJobImporter> importer = zxJobImporter::create((size / 21) % 2 ? 0x8u : 0x0u, &document.jobs());
    const int status = job->cfgRead(in->unknown(), mode, importer->arg());
    if (status != 0 && job->mnLoadingMode != 0) __builtin_trap();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    const int written = job->cfgWrite(out->unknown(), 3, 0);
    if (strict && status == 0) {
        if (written != 0) __builtin_trap();
        zxCycleJobDef* again = document.newFollower();
        zxRef<zxCfgIStream> back = zxCfgIStream::fromText(out->text());
        if (!back || again->cfgRead(back->unknown(), 3, 0) != 0) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zxRef<zxCfgIStream> strict = zxCfgIStream::fromText(text);
    zxRef<zxCfgIStream> in = strict ? strict : zxCfgIStream::fromRecords(lenientRecords(text));
    // The mode and a restore from an old version follow from the input, so every path is reached.
    const int mode = static_cast<int>(size % 7);
    const eCycle cycle = cycleOf(text);
    if (cycle == eZres || cycle == eRwrk) {
        followerInput(cycle, text, strict.get() != nullptr, mode, size);
        if (liveObjects() != 0) __builtin_trap();
        vqAssertLogClear();
        return 0;
    }
    zxCycleJobDef* job = newJob(cycle);
    if ((size / 7) % 3 == 1) job->cfg.mpProp->setPropValueAs("RestoreFromVersion", 2ul);
    // An import (mode 5) gets an importer that takes the file's geometry or not.
    zxRef<zxJobImporter> importer = zxJobImporter::create((size / 21) % 2 ? 0x8u : 0x0u);
    const int status = job->cfgRead(in->unknown(), mode, importer->arg());
    if (status != 0 && job->mnLoadingMode != 0) __builtin_trap();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    // A Curv job's full file needs a directory for its boundary file; it is written in mode 2.
    const int writeMode = cycle == eCurv ? 2 : 3;
    const int written = job->cfgWrite(out->unknown(), writeMode, 0);
    // What a job read from a well-formed file and wrote again, a fresh job reads in turn.
    if (strict && status == 0 && !(written != 0 && writeMayFail(cycle, job))) {
        if (written != 0) __builtin_trap();
        zxCycleJobDef* again = newJob(cycle);
        zxRef<zxCfgIStream> back = zxCfgIStream::fromText(out->text());
        if (!back || again->cfgRead(back->unknown(), writeMode, 0) != 0) __builtin_trap();
        release(again);
    }
    release(job);
    if (liveObjects() != 0) __builtin_trap();
    vqAssertLogClear();
    return 0;
}
