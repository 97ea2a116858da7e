// The Rupp cycle's parameter file and status check: its map, its computed keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps.
#include "ruppDef.h"
#include "vqCPointData.h"
#include "zxCfgSharedKeys.h"
#include "zxcfg/zxParamNames.h"

namespace {

constexpr const char kSource[] = "ruppDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kPlaneFactorKey[] = "*PLANE_FACTOR";
// The file's planes factor is twice the job's "PlaneFactor".
constexpr double kPlaneFactorScale = 2.0;

// Read back while a job is restored from versions 1 and 2: the formula keys (dropped unless formulas
// were enabled) and the additional feed-rate keys (dropped unless they were in use).
constexpr const char* kFormulaKeys[] = {"*AUFMASS_F", "*AUFMASS_HORI_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F",
                                        nullptr};
constexpr const char* kAddFeedKeys[] = {"*MACRO_SFEED", "*MACRO_EFEED", nullptr};
// Written afresh from the job's parameters at every write and read back into none.
constexpr const char* kRecomputedKeys[] = {"*HORIZUSTEL", nullptr};

} // namespace

// clang-format off
const _tcfgMapEntry vqCRuppDefImp::kCfgMap[] = {
    {kpJOBID, "*JOBID", 0x20},
    {kpName, "*JOBNAME", 0x2C},
    {kp_COMMENT, "*COMMENT", 0x2F},
    {kpG0Color, "*COLOR_G0", 0x3F},
    {kpG1Color, "*COLOR_G1", 0x3F},
    {kpcollColor, "*COLOR_COLL", 0x3F},
    {kptAxesColor, "*COLOR_TAXES", 0x3F},
    {kptAxesSize, "*SIZE_TAXES", 0x3F},
    {kpcollSize, "*SIZE_COLL", 0x3F},
    {kpTFBIncHead, "*TFB_INC_HEAD", 0x3C},
    {kpTFBPointEnable, "*TFB_POINT_ENABLE", 0x20},
    {kpTFBPoint, "*TFB_POINT", 0x20},
    {kpTFBPointEnable2, "*TFB_POINT_ENABLE2", 0x20},
    {kpTFBPoint2, "*TFB_POINT2", 0x20},
    {kpPofAutoCheckPrecision, "*POFAC_PRECISION", 0x34},
    {kpPofAutoCheckModelPrecision, "*POFAC_MODELPRECISION", 0x34},
    {kpPofAutoCheckTip, "*POFAC_CHECK_TIP", 0x37},
    {kpPofAutoCheckTipTol, "*POFAC_CHECK_TIP_TOL", 0x34},
    {kpPofAutoCheckHolder, "*POFAC_CHECK_HOLDER", 0x37},
    {kpPofAutoCheckStep, "*POFAC_STEP", 0x34},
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
    {kp_CLEAR_ANGLE, "*CLEAR_ANGLE", 0x3F},
    {kp_STEP_STRATEGY, "*STEP_STRATEGY", 0x3F},
    {kp_FINISH_PASS, "*FINISH_PASS", 0x3F},
    {kp_CLIMB, "*SEITE", 0x3F},
    {kp_INFEED_RADIUS, "*INFEED_RADIUS", 0x3F},
    {kp_FILLET_RADIUS, "*FILLET_RADIUS", 0x3F},
    {kp_FILLET_CORNERS, "*FILLET_CORNERS", 0x3F},
    {kp_OBERFL, "*OBERFL", 0x2F},
    {kp_TIEF, "*TIEF", 0x2F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kpStepfactor, "*STEP_FACTOR", 0x3C},
    {kp_VERTZUSTEL, "*VERTZUSTEL", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kpHorizontalOffset, "*AUFMASS_HORI", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kp_STEP_MODE, "*STEP_MODE", 0x3F},
    {kp_PLANES_ONLY, "*PLANES_ONLY", 0x3F},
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
    {kp_MULTI_POLY, "*MULTI_POLY", 0x3F},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    {kpHoldercheck, "*HOLDCHECK", 0x3F},
    {kpHoldercheckMode, "*HOLDCHECK_MODE", 0x3F},
    {kpHolderClearance, "*HOLDER_CLEARANCE", 0x3F},
    {kpHeadClearance, "*HEAD_CLEARANCE", 0x3F},
    {kpHCClearanceFactor, "*HOLDCHECK_CLEARFACTOR", 0x3F},
    {kp_GENERATE_ARCS, "*GENERATE_ARCS", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kpAllowTrochoide, "*ALLOW_TROCHOIDE", 0x38},
    {kpFullcutStrategy, "*FULLCUT_STRATEGY", 0x3F},
    {kpTrochoideMaxRadius, "*DYT_MAXRAD", 0x3F},
    {kpTrochoideMinRadius, "*DYT_MINRAD", 0x3F},
    {kpTrochoideMaxStep, "*DYT_MAXSTEP", 0x3F},
    {kpTrochoideMinStep, "*DYT_MINSTEP", 0x3F},
    {kpTrochoideRadiusFactor, "*DYT_RADFAC", 0x3F},
    {kpTrochoideStepFactor, "*DYT_STEPFAC", 0x3F},
    {kp_SKIP_SMALL_POCKETS, "*SKIP_SMALL_POCKETS", 0x3F},
    {kp_SKIP_FACTOR, "*SKIP_FACTOR", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

zxCfgValues vqCRuppDefImp::computedKeys(const zxKeyUse& use) {
    zxCfgValues values;
    zxStockKeys(cfg.getStockmode(), false, values);
    // The plunge point goes into every file but those of mode 1, whether or not it is enabled; the
    // status check compares it whatever the mode.
    if (use.isCheck() || use.mode() != 1) {
        vqCPointData point;
        zxPlungePointKeys(zxReadPlungePoint(*this, use, point) ? &point : nullptr, use, values);
    }
    zxHorizontalStepKey(*this, use, values);
    if (cfg.isPlaneFactorEnabled())
        values.push_back(vqCCfgItem::number(kPlaneFactorKey, kPlaneFactorScale * cfg.getPlaneFactor()));
    zxBigStepKey(*this, use, values);
    zxAllowNegativeKey(*this, use, values);
    return values;
}

nQarn::ifErrorStatus vqCRuppDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        w.prelude(mModelApproxCtrl);
        w.mapped(kCfgMap);
        w.values(computedKeys(zxKeyUse::writing(w.mode())));
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        w.extensions();
        w.unknownLast();
    });
}

// "*PLANE_FACTOR", when the file has it, sets the job's own "PlaneFactor" to its half, enabled or
// not; a value "PlaneFactor" refuses fails the read.
void vqCRuppDefImp::readPlaneFactor(zxCfgReader& r) {
    double factor = 0.0;
    bool seen = false;
    zxKeyPass(r.in(), {zxPassKey(kPlaneFactorKey, factor, &seen)});
    if (seen) cfg.setPlaneFactor(factor / kPlaneFactorScale);
}

nQarn::ifErrorStatus vqCRuppDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        const bool importsGeometry = zxImportTakesGeometry(r, kSource);
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        r.stockmode(false);
        zxReadPlungePointKeys(r, r.mode() != 1 && importsGeometry);
        // The job's own values before the file's: the big-stepover switch (whose change rule runs
        // now, on the job as it is), negative allowances and the planes factor.
        zxReadBigStepKey(r, *this);
        r.allowNegativeAllowance();
        readPlaneFactor(r);
        r.dropOwnKeys(kCfgMap, kRecomputedKeys);
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.convertFrame();
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCRuppDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        help.checkMappedParams(kCfgMap);
        zxCheckValues(help, computedKeys(zxKeyUse::checking()));
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        help.checkUnknownParams();
        help.checkBoundaries();
    });
}
