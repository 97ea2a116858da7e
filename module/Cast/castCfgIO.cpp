// The Cast cycle's parameter file and status check: its map, its computed keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps.
#include "castDef.h"
#include "zxCfgMapRows.h"
#include "zxParamNames.h"

namespace {

constexpr const char kSource[] = "castDef";
// castDef.h gives mModelApproxCtrl this same text when it is constructed. Writing, reading and
// checking all take the key from here, so the three agree on it.
constexpr const char kApproxKey[] = "*APPROX";

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled (the additional feed-rate keys are the shared kzxAddFeedKeys).
constexpr const char* kFormulaKeys[] = {"*GUSSAUFMASS_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F",
                                        nullptr};

} // namespace

// clang-format off
const _tcfgMapEntry vqCCastDefImp::kCfgMap[] = {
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
    {kpStepfactor, "*STEP_FACTOR", 0x3C},
    {kp_VERTZUSTEL, "*VERTZUSTEL", 0x3F},
    {kp_GUSSAUFMASS, "*GUSSAUFMASS", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kp_STEP_MODE, "*STEP_MODE", 0x3F},
    ZX_CFGMAP_MACRO_ROWS,
    {kpBndRes, "*BNDRES", 0x3C},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kp_GENERATE_ARCS, "*GENERATE_ARCS", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_SKIP_SMALL_POCKETS, "*SKIP_SMALL_POCKETS", 0x3F},
    {kp_SKIP_FACTOR, "*SKIP_FACTOR", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

zxCfgValues vqCCastDefImp::computedKeys(const zxKeyUse& use) {
    // Both cfgWrite and pofStatusCheck get their computed values here, so a key added here reaches
    // the two together. cfgRead does not call this function and needs a step of its own for such a
    // key, as r.stockmode and r.allowNegativeAllowance are.
    zxCfgValues values;
    // Depends on the job's stock mode alone, not on use; cfgRead passes the same false to
    // r.stockmode.
    zxStockKeys(cfg.getStockmode(), false, values);
    zxHorizontalStepKey(*this, use, values);
    zxAllowNegativeKey(*this, use, values);
    return values;
}

nQarn::ifErrorStatus vqCCastDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        // computedKeys goes in as a callback because the key use it needs is supplied by the
        // shared step, not known here.
        zxWriteCycleFile(
            w, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}}, mSafetySrfsCtrl, cfg.getJobId());
    });
}

nQarn::ifErrorStatus vqCCastDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        // Both lists are named before any other step; kFormulaKeys ends with a null entry, which a
        // new key must precede.
        r.legacy(kFormulaKeys, kzxAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        r.stockmode(false);
        r.allowNegativeAllowance();
        r.handOver();
        // The two controls are read after handOver, while the mapped keys and the stock mode come
        // before it.
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.convertFrame();
        r.extensions();
        // The horizontal step is a computed key, so it is passed in its own list beside the map.
        // This precedes r.unknown, so that the cycle's own keys are not left over for that last
        // step.
        r.dropOwnKeys(kCfgMap, kzxHorizontalStepRecomputed);
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCCastDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        // Takes the same map, computed keys and controls as cfgWrite, but no job id.
        zxCheckCycleFile(
            help, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}}, mSafetySrfsCtrl);
    });
}
