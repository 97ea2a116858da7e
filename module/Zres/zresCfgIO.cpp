// The Zres cycle's parameter file and status check: its map, the reference job's id, the chain of
// reference jobs with their toolpath files, cfgWrite, cfgRead and pofStatusCheck over the shared
// steps, in Zres's own order.
#include "ZresCfg.h"
#include "zresDef.h"

#include "vqCFile.h"
#include "vqIZxJoblist1.h"
#include "vqIZxJoblist2.h"
#include "zxAssert.h"
#include "zxCfgMapRows.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr const char kSource[] = "zresDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kRefJobIdKey[] = "*REF_JOBID";
constexpr const char kCalcPofInfoKey[] = "*ZXRCALCPOFINFO";
constexpr const char kRefCountKey[] = "*REF_COUNT";
constexpr const char kRefKey[] = "*REF";
constexpr const char kDummyKey[] = "*NSDUMMY";
constexpr const char kPofTag[] = "fa_1 pofout";
constexpr const char kFileTag[] = "cfc pofout";
constexpr const char kJLPof[] = "JLPof";
constexpr const char kJLSinglePofMode[] = "JLSinglePofMode";
constexpr int kIdMode = 2;
constexpr int kTaggedMode = 4;
constexpr int kExchangeMode = 5;

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled (the additional feed-rate keys are the shared kzxAddFeedKeys).
constexpr const char* kFormulaKeys[] = {"*AUFMASS_F", "*AUFMASS_HORI_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F",
                                        nullptr};
// The frame of a file of mode 2, which Zres takes itself: read by nobody.
constexpr const char* kFrameKeys[] = {"*WZKO_O", "*WZKO_X", "*WZKO_Y", "*WZKO_Z", nullptr};
constexpr const char* kRefJobIdKeys[] = {kRefJobIdKey, nullptr};
// The keys worked out afresh at every write and read back into none (the numbered chain keys are
// matched by isChainKey). Kept as pass-through parameters, they would go ahead of the fresh values
// at the next full write and point the calculation at a chain that may be gone.
constexpr const char* kRecomputed[] = {"*HORIZUSTEL", kCalcPofInfoKey, kRefCountKey, nullptr};

bool isNumbered(const char* key, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (std::strncmp(key, prefix, n) != 0 || key[n] == '\0') return false;
    for (const char* c = key + n; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
    return true;
}

bool isChainKey(const char* key) {
    return isNumbered(key, kRefKey) || isNumbered(key, kDummyKey);
}

// One member of the reference chain: its entry's three texts, each empty when it does not read.
struct zxChainMember {
    vqCString msPof;
    vqCString msSinglePofMode;
    vqCString msJobId;

    std::string entry() const { return msPof.str() + "|" + msSinglePofMode.str() + "|" + msJobId.str(); }

    // The member's toolpath file: with "JLSinglePofMode" "0" its "JLPof" itself, otherwise the file of
    // the job beside it, named after the job's id. The directory keeps the separator the path has.
    std::string toolpathFile() const {
        if (msSinglePofMode.str() == "0") return msPof.str();
        const vqCFile pof(msPof.c_str());
        const std::string directory = pof.path().str();
        std::string file;
        if (!directory.empty()) file = directory + pof.fullPath().str()[directory.size()];
        return file + pof.nameWithoutExtension().str() + "_" + msJobId.str() + "." + pof.extension().str();
    }
};

zxChainMember memberOf(const vqCPrPropertySet* set) {
    zxChainMember member;
    propGet(set, kJLPof, member.msPof);
    propGet(set, kJLSinglePofMode, member.msSinglePofMode);
    propGet(set, kpJOBID, member.msJobId);
    return member;
}

// The job list of a chain member: the first set upwards from its parent whose controller answers
// "vqIZxJoblist1"; null when none does.
vqIfPtr<vqIZxJoblist1> jobListOf(const vqCPrPropertySet* set) {
    for (const vqCPrPropertySet* s = set->parent(); s; s = s->parent()) {
        vqIfPtr<vqIZxJoblist1> list = zxControllerFace<vqIZxJoblist1>(s);
        if (!list.isNull()) return list;
    }
    return vqIfPtr<vqIZxJoblist1>();
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCZresDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_AND_FEED_ROWS,
    {kp_STEP_STRATEGY, "*STEP_STRATEGY", 0x3F},
    ZX_CFGMAP_SIDE_AND_FILLET_ROWS,
    {kp_OBERFL, "*OBERFL", 0x2F},
    {kp_TIEF, "*TIEF", 0x2F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kpStepfactor, "*STEP_FACTOR", 0x3C},
    {kp_VERTZUSTEL, "*VERTZUSTEL", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kpHorizontalOffset, "*AUFMASS_HORI", 0x3F},
    {kp_STEP_MODE, "*STEP_MODE", 0x3F},
    {kp_PLANES_ONLY, "*PLANES_ONLY", 0x3F},
    ZX_CFGMAP_MACRO_ROWS,
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kp_GENERATE_ARCS, "*GENERATE_ARCS", 0x3F},
    {kp_REDUCE_FULLCUT, "*REDUCE_FULLCUT", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_SKIP_SMALL_POCKETS, "*SKIP_SMALL_POCKETS", 0x3F},
    {kp_SKIP_FACTOR, "*SKIP_FACTOR", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpUseMinG0Dist, "*RUPP_MAXDIST_OK", 0x3C},
    {kp_SICH_MAXDIST, "*RUPP_MAXDIST", 0x3F},
    {kpUseDSM, "*USE_DSM", 0x3F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

namespace {

// The reference job's id and, for the calculation, the chain of reference jobs: the reference job,
// its own reference job and so on. A chain that comes back to a job already walked ends there.
void writeReferenceKeys(vqCZresDefImp& job, zxCfgWriter& w) {
    vqICfgOStream1& out = w.out();
    const vqCPrPropertySet* reference = zxRefJobSet(job.cfg.mpProp);
    vqCString refJobId("0");
    if (reference) {
        refJobId = vqCString();
        propGet(reference, kpJOBID, refJobId);
    }
    zxCfgWriter::check(out.writeString(kRefJobIdKey, refJobId, nullptr));
    if (w.mode() == kIdMode) return;
    zxAssert(reference != nullptr, "pRefjob", kSource, 402);
    const bool tagged = w.mode() == kTaggedMode;
    const char* pofTag = tagged ? kPofTag : nullptr;
    std::vector<zxChainMember> chain;
    std::unordered_set<const vqCPrPropertySet*> walked;
    vqIfPtr<vqIZxJoblist1> jobList;
    for (const vqCPrPropertySet* member = reference; member; member = zxRefJobSet(member)) {
        if (!walked.insert(member).second) break;
        chain.push_back(memberOf(member));
        if (chain.size() == 1) {
            const std::string info = chain.front().entry() + "|" + kcRefPofInfoKey;
            zxCfgWriter::check(out.writeString(kCalcPofInfoKey, info.c_str(), pofTag));
        }
        jobList = jobListOf(member);
    }
    const vqIfPtr<vqIZxJoblist2> update(jobList);
    if (!update.isNull()) update->update();
    zxCfgWriter::check(out.writeDouble(kRefCountKey, static_cast<double>(chain.size()), nullptr));
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const std::string index = std::to_string(i);
        zxCfgWriter::check(out.writeString((kRefKey + index).c_str(), chain[i].entry().c_str(), pofTag));
        if (tagged)
            zxCfgWriter::check(
                out.writeString((kDummyKey + index).c_str(), chain[i].toolpathFile().c_str(), kFileTag));
    }
}

} // namespace

nQarn::ifErrorStatus vqCZresDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        w.prelude(mModelApproxCtrl);
        w.mapped(kCfgMap);
        const zxKeyUse use = zxKeyUse::writing(w.mode());
        if (use.inModes(0x1C)) writeReferenceKeys(*this, w);
        if (w.mode() == kExchangeMode) refJob().writeExchange(w, 431);
        zxCfgValues values;
        zxHorizontalStepKey(*this, use, values);
        zxAllowNegativeKey(*this, use, values);
        w.values(values);
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        w.extensions();
        w.unknownLast();
    });
}

nQarn::ifErrorStatus vqCZresDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kzxAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        r.clearances();
        r.mapped(kCfgMap);
        if (r.mode() == kIdMode)
            r.drop(kFrameKeys);
        else
            r.toolSystem();
        r.dropOwnKeys(kCfgMap, kRecomputed);
        zxKeyPassWith(r.in(), [](const vqCCfgEntry& entry) { return isChainKey(entry.key()); });
        const short allowNegative = r.negativeAllowanceKey();
        r.handOver();
        r.drop(kRefJobIdKeys);
        refJob().readExchange(r, 468);
        r.setNegativeAllowance(allowNegative);
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.convertFrame();
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCZresDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this, settings](vqCPofStatusHelp& help) {
        help.checkMappedParams(kCfgMap);
        zxCfgValues values;
        zxHorizontalStepKey(*this, zxKeyUse::checking(), values);
        zxCheckValues(help, values);
        refJob().statusRule(help, settings);
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        help.checkUnknownParams();
        help.checkBoundaries();
    });
}
