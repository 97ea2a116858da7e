// The Rwrk cycle's parameter file and status check: its map, the reference job's toolpath output,
// cfgWrite, cfgRead and pofStatusCheck over the shared steps, in Rwrk's own order.
#include "RwrkCfg.h"
#include "rwrkDef.h"

#include "vqCFile.h"
#include "zxAssert.h"
#include "zxCfgMapRows.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <string>

namespace {

constexpr const char kSource[] = "rwrkDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kClipStockKey[] = "*STOCK_3DF";
constexpr const char kRefJobIdKey[] = "*REF_JOBID";
constexpr const char kCalcPofInfoKey[] = "*ZXRCALCPOFINFO";
constexpr const char kSinglePofModeKey[] = "*REFJOB_SINGLEPOF_MODE";
constexpr const char kRefAptKey[] = "*REFJOB_APT";
constexpr const char kRefJobJobIdKey[] = "*REFJOB_JOBID";
constexpr const char kNamePofKey[] = "*NAME_POF";
constexpr const char kSingleFileTag[] = "fa_1";
constexpr const char kPofTag[] = "fa_1 pofout";
constexpr const char kFileTag[] = "cfc pofout";
constexpr const char kJLPof[] = "JLPof";
constexpr const char kJLSinglePofMode[] = "JLSinglePofMode";
constexpr const char kPofExtension[] = ".pof";
constexpr int kTaggedMode = 4;
constexpr int kExchangeMode = 5;

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled, and the additional feed-rate keys, dropped unless they were in use.
constexpr const char* kFormulaKeys[] = {"*AUFMASS_POLY_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F", nullptr};
constexpr const char* kAddFeedKeys[] = {"*MACRO_SFEED", "*MACRO_EFEED", nullptr};
constexpr const char* kRefJobIdKeys[] = {kRefJobIdKey, nullptr};
// The reference job's output, worked out afresh at every write and read back into none. Kept as
// pass-through parameters, they would go ahead of the fresh values at the next full write and point
// the calculation at a toolpath that may be gone.
constexpr const char* kRecomputed[] = {kCalcPofInfoKey, kSinglePofModeKey, kRefAptKey,
                                       kRefJobJobIdKey, kNamePofKey,       nullptr};

// The reference job's toolpath output as the calculation takes it.
struct zxRefOutput {
    vqCString msPof;   // "JLPof", empty when it does not read
    vqCString msJobId; // "*JOBID" as text, likewise
    short nSinglePofMode = 0;

    // The reference job's own toolpath file beside "JLPof": its name, "_", the job id and ".pof".
    // The directory keeps the separator the path has.
    std::string ownToolpathFile() const {
        const vqCFile pof(msPof.c_str());
        const std::string directory = pof.path().str();
        std::string file;
        if (!directory.empty()) file = directory + pof.fullPath().str()[directory.size()];
        return file + pof.nameWithoutExtension().str() + "_" + msJobId.str() + kPofExtension;
    }
};

zxRefOutput outputOf(const vqCPrPropertySet* reference) {
    zxRefOutput output;
    propGet(reference, kJLPof, output.msPof);
    propGet(reference, kpJOBID, output.msJobId);
    propGet(reference, kJLSinglePofMode, output.nSinglePofMode);
    return output;
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCRwrkDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_ROWS,
    ZX_CFGMAP_FEED_ROWS,
    {kp_CONNECT_SMOOTH, "*CONNECT_SMOOTH", 0x3F},
    {kpLayerToHandle, "*VQX_LAYER", 0x3F},
    {kp_ZOFFSET, "*AUFMASS_POLY", 0x3F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3F},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpClipOffset, "*CLIP_OFFSET", 0x3F},
    {kpClipTolerance, "*CLIPRES", 0x3F},
    {kpModelCheck, "*CHECK_MODEL", 0x3F},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kpTaperedToolCheck, "*TAPER_CHECK", 0x3F},
    {kpTaperedToolCheck, "*TAPER_AVOID", 0x3},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_SICH_MAXDIST, "*SICH_MAXDIST", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpParSort, "*SORT_PARALLEL", 0x3F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

namespace {

// The reference job's toolpath output for the calculation, in one of two forms by the reference
// job's single-file mode: its toolpath file with its id, or the file of the job beside it.
void writeReferenceOutput(const zxRefOutput& output, zxCfgWriter& w) {
    vqICfgOStream1& out = w.out();
    const bool tagged = w.mode() == kTaggedMode;
    const bool singleFile = output.nSinglePofMode == 0;
    const std::string info =
        output.msPof.str() + (singleFile ? "|0|" : "|1|") + output.msJobId.str() + "|" + kcRefPofInfoKey;
    const char* infoTag = tagged ? (singleFile ? kSingleFileTag : kPofTag) : nullptr;
    const char* fileTag = tagged ? kFileTag : nullptr;
    zxCfgWriter::check(out.writeString(kCalcPofInfoKey, info.c_str(), infoTag));
    if (singleFile) {
        zxCfgWriter::check(out.writeString(kSinglePofModeKey, "0", nullptr));
        zxCfgWriter::check(out.writeString(kRefAptKey, output.msPof, fileTag));
        zxCfgWriter::check(out.writeString(kRefJobJobIdKey, output.msJobId, nullptr));
    } else {
        zxCfgWriter::check(out.writeString(kNamePofKey, output.ownToolpathFile().c_str(), fileTag));
    }
}

} // namespace

nQarn::ifErrorStatus vqCRwrkDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        w.prelude(mModelApproxCtrl);
        if (w.isFullFile()) {
            const vqCPrPropertySet* pRefJobData = zxRefJobSet(cfg.mpProp);
            zxAssert(pRefJobData != nullptr, "pRefJobData", kSource, 520);
            const zxRefOutput output = outputOf(pRefJobData);
            if (w.mode() != kExchangeMode) writeReferenceOutput(output, w);
            w.fullFileMillSurfaces(mMillSrfsCtrl);
            if (w.mode() == kExchangeMode) refJob().writeExchange(w, 547);
        }
        w.mapped(kCfgMap);
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.approx(mClipStockApproxCtrl, kClipStockKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        w.extensions();
        w.unknownLast();
    });
}

nQarn::ifErrorStatus vqCRwrkDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        r.drop(kRefJobIdKeys);
        r.dropOwnKeys(kCfgMap, kRecomputed);
        refJob().readExchange(r, 603);
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.approx(mClipStockApproxCtrl, kClipStockKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.millSurfaces(mMillSrfsCtrl);
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCRwrkDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this, settings](vqCPofStatusHelp& help) {
        help.checkMappedParams(kCfgMap);
        refJob().statusRule(help, settings);
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkApprox(kClipStockKey, &mClipStockApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        mMillSrfsCtrl.pofStatusCheck(help);
        help.checkUnknownParams();
    });
}
