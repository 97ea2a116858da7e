// The Stoc cycle's parameter file and status check: its map, its computed keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps.
#include "stocDef.h"
#include "zxCfgMapRows.h"
#include "zxCfgSharedKeys.h"
#include "zxParamNames.h"

namespace {

constexpr const char kSource[] = "stocDef";
// The model approximation's block and the stock approximation's.
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kStockApproxKey[] = "*STOCK_3DF";
// Stoc's stock modes know a fourth value, 3 ("1" "2").
constexpr bool kWithFourthStockRow = true;

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled (the additional feed-rate keys are the shared kzxAddFeedKeys).
constexpr const char* kFormulaKeys[] = {"*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F", nullptr};

} // namespace

// The bit 0x1000 on seven rows belongs to the host's mapped-parameter operations and goes to them
// unchanged.
// clang-format off
const _tcfgMapEntry vqCStocDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_TOOL_AND_FEED_ROWS,
    {kp_BEARBEITRICHT, "*BEARBEITRICHT", 0x3F},
    {kp_STEP_STRATEGY, "*STEP_STRATEGY", 0x3F},
    {kp_FINISH_PASS, "*FINISH_PASS", 0x3F},
    ZX_CFGMAP_SIDE_AND_FILLET_ROWS,
    {kp_OBERFL, "*OBERFL", 0x102F},
    {kp_TIEF, "*TIEF", 0x102F},
    {kp_SICHEBENE, "*SICHEBENE", 0x102F},
    {kp_SICHDIST, "*SICHDIST", 0x103F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kpStepfactor, "*STEP_FACTOR", 0x103C},
    {kp_VERTZUSTEL, "*VERTZUSTEL", 0x103F},
    {kp_AUFMASS, "*AUFMASS", 0x103F},
    ZX_CFGMAP_MACRO_ROWS,
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kpUseMinG0Dist, "*RUPP_MAXDIST_OK", 0x3C},
    {kp_SICH_MAXDIST, "*RUPP_MAXDIST", 0x3F},
    {kp_GENERATE_ARCS, "*GENERATE_ARCS", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_SKIP_SMALL_POCKETS, "*SKIP_SMALL_POCKETS", 0x3F},
    {kp_SKIP_FACTOR, "*SKIP_FACTOR", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {nullptr, nullptr, 0},
};
// clang-format on

zxCfgValues vqCStocDefImp::computedKeys(const zxKeyUse& use) {
    zxCfgValues values;
    zxStockKeys(cfg.getStockmode(), kWithFourthStockRow, values);
    zxHorizontalStepKey(*this, use, values);
    zxBigStepKey(*this, use, values);
    zxAllowNegativeKey(*this, use, values);
    return values;
}

nQarn::ifErrorStatus vqCStocDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        // Only the model approximation, the first block, writes its blocks into the full file.
        zxWriteCycleFile(
            w, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}, {mStockApproxCtrl, kStockApproxKey}}, mSafetySrfsCtrl,
            cfg.getJobId());
    });
}

nQarn::ifErrorStatus vqCStocDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kzxAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        r.stockmode(kWithFourthStockRow);
        // The job's own values before the file's: the big-stepover switch (whose change rule runs
        // now, on the job as it is) and negative allowances, both keys taken before either is set.
        const short allowNegative = r.negativeAllowanceKey();
        zxReadBigStepKey(r, *this);
        r.setNegativeAllowance(allowNegative);
        r.dropOwnKeys(kCfgMap, kzxHorizontalStepRecomputed);
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.approx(mStockApproxCtrl, kStockApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.convertFrame();
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCStocDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        zxCheckCycleFile(
            help, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}, {mStockApproxCtrl, kStockApproxKey}}, mSafetySrfsCtrl);
    });
}
