// The Stoc cycle's parameter file and status check: its map, its computed keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps.
#include "stocDef.h"
#include "zxCfgSharedKeys.h"
#include "zxcfg/zxParamNames.h"

namespace {

constexpr const char kSource[] = "stocDef";
// The model approximation's block and the stock approximation's.
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kStockApproxKey[] = "*STOCK_3DF";
// Stoc's stock modes know a fourth value, 3 ("1" "2").
constexpr bool kWithFourthStockRow = true;

// Read back while a job is restored from versions 1 and 2: the formula keys (dropped unless formulas
// were enabled) and the additional feed-rate keys (dropped unless they were in use).
constexpr const char* kFormulaKeys[] = {"*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F", nullptr};
constexpr const char* kAddFeedKeys[] = {"*MACRO_SFEED", "*MACRO_EFEED", nullptr};
// Written afresh from the job's parameters at every write and read back into none.
constexpr const char* kRecomputedKeys[] = {"*HORIZUSTEL", nullptr};

} // namespace

// The bit 0x1000 on seven rows belongs to the host's mapped-parameter operations and goes to them
// unchanged.
// clang-format off
const _tcfgMapEntry vqCStocDefImp::kCfgMap[] = {
    {kpJOBID, "*JOBID", 0x20},
    {kpName, "*JOBNAME", 0x2C},
    {kp_COMMENT, "*COMMENT", 0x3F},
    {kpG0Color, "*COLOR_G0", 0x3F},
    {kpG1Color, "*COLOR_G1", 0x3F},
    {kpcollColor, "*COLOR_COLL", 0x3F},
    {kptAxesColor, "*COLOR_TAXES", 0x3F},
    {kptAxesSize, "*SIZE_TAXES", 0x3F},
    {kpcollSize, "*SIZE_COLL", 0x3F},
    {kpType, "*FRTYP", 0x3C},
    {kpAutoToolUpdate, "*TOOL_AUTOUPDATE", 0x3C},
    {kpToolRef, "*TOOL_TIP", 0x3F},
    {kpconsiderTooltype, "*CONSIDER_TOOLTYPE", 0x3F},
    {kpSpindleRPM, "*DREHZAHL", 0x3F},
    {kpFeedrateXY, "*XVORSCHUB", 0x3F},
    {kpFeedrateZ, "*ZVORSCHUB", 0x3F},
    {kpCoolant, "*KUEHLMITTEL", 0x3F},
    {kpCoolant2, "*KUEHLMITTEL2", 0x3F},
    {kpReducingZAngle, "*FRED_ANGLE", 0x3F},
    {kpReducedFeedrate, "*RVORSCHUB", 0x3F},
    {kp_BEARBEITRICHT, "*BEARBEITRICHT", 0x3F},
    {kp_STEP_STRATEGY, "*STEP_STRATEGY", 0x3F},
    {kp_FINISH_PASS, "*FINISH_PASS", 0x3F},
    {kp_CLIMB, "*SEITE", 0x3F},
    {kp_INFEED_RADIUS, "*INFEED_RADIUS", 0x3F},
    {kp_FILLET_RADIUS, "*FILLET_RADIUS", 0x3F},
    {kp_FILLET_CORNERS, "*FILLET_CORNERS", 0x3F},
    {kp_OBERFL, "*OBERFL", 0x102F},
    {kp_TIEF, "*TIEF", 0x102F},
    {kp_SICHEBENE, "*SICHEBENE", 0x102F},
    {kp_SICHDIST, "*SICHDIST", 0x103F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kpStepfactor, "*STEP_FACTOR", 0x103C},
    {kp_VERTZUSTEL, "*VERTZUSTEL", 0x103F},
    {kp_AUFMASS, "*AUFMASS", 0x103F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kp_MACRO_TMODE, "*MACRO_TMODE", 0x3F},
    {kp_MACRO_TSWIN, "*MACRO_TSWIN", 0x3F},
    {kp_MACRO_TRAD, "*MACRO_TRAD", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    {kpHoldercheck, "*HOLDCHECK", 0x3F},
    {kpHoldercheckMode, "*HOLDCHECK_MODE", 0x3F},
    {kpHolderClearance, "*HOLDER_CLEARANCE", 0x3F},
    {kpHeadClearance, "*HEAD_CLEARANCE", 0x3F},
    {kpHCClearanceFactor, "*HOLDCHECK_CLEARFACTOR", 0x3F},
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
        // Only the model approximation writes its blocks into the full file.
        w.prelude(mModelApproxCtrl);
        w.mapped(kCfgMap);
        w.values(computedKeys(zxKeyUse::writing(w.mode())));
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.approx(mStockApproxCtrl, kStockApproxKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        w.extensions();
        w.unknownLast();
    });
}

nQarn::ifErrorStatus vqCStocDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        r.stockmode(kWithFourthStockRow);
        // The job's own values before the file's: the big-stepover switch (whose change rule runs
        // now, on the job as it is) and negative allowances.
        zxReadBigStepKey(r, *this);
        r.allowNegativeAllowance();
        r.dropOwnKeys(kCfgMap, kRecomputedKeys);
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
        help.checkMappedParams(kCfgMap);
        zxCheckValues(help, computedKeys(zxKeyUse::checking()));
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkApprox(kStockApproxKey, &mStockApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        help.checkUnknownParams();
        help.checkBoundaries();
    });
}
