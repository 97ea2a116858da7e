// The Rupp cycle's parameter file and status check: its map, its computed keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps.
#include "ruppDef.h"
#include "vqCPointData.h"
#include "zxCfgMapRows.h"
#include "zxCfgSharedKeys.h"
#include "zxKeyCodecs.h"
#include "zxParamNames.h"

namespace {

constexpr const char kSource[] = "ruppDef";
constexpr const char kApproxKey[] = "*APPROX";
// The file's planes factor is twice the job's "PlaneFactor".
constexpr zxScaledKey kPlaneFactorKey{"*PLANE_FACTOR", 2.0};

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled (the additional feed-rate keys are the shared kzxAddFeedKeys).
constexpr const char* kFormulaKeys[] = {"*AUFMASS_F", "*AUFMASS_HORI_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F",
                                        nullptr};

} // namespace

// clang-format off
const _tcfgMapEntry vqCRuppDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x2F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_AND_FEED_ROWS,
    {kp_BEARBEITRICHT, "*BEARBEITRICHT", 0x3F},
    {kp_CLEAR_ANGLE, "*CLEAR_ANGLE", 0x3F},
    {kp_STEP_STRATEGY, "*STEP_STRATEGY", 0x3F},
    {kp_FINISH_PASS, "*FINISH_PASS", 0x3F},
    ZX_CFGMAP_SIDE_AND_FILLET_ROWS,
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
    ZX_CFGMAP_MACRO_ROWS,
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kp_MULTI_POLY, "*MULTI_POLY", 0x3F},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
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
    if (ruppCfg().isPlaneFactorEnabled())
        values.push_back(kPlaneFactorKey.forward(ruppCfg().getPlaneFactor()));
    zxBigStepKey(*this, use, values);
    zxAllowNegativeKey(*this, use, values);
    return values;
}

nQarn::ifErrorStatus vqCRuppDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        zxWriteCycleFile(
            w, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}}, mSafetySrfsCtrl, cfg.getJobId());
    });
}

// "*PLANE_FACTOR", when the file has it, gives the job's own "PlaneFactor": its half, enabled or
// not; false without the key.
bool vqCRuppDefImp::planeFactorKey(zxCfgReader& r, double& planeFactor) {
    double factor = 0.0;
    bool seen = false;
    zxKeyPass(r.in(), {zxPassKey(kPlaneFactorKey.pszKey, factor, &seen)});
    if (seen) planeFactor = kPlaneFactorKey.inverse(factor);
    return seen;
}

nQarn::ifErrorStatus vqCRuppDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kzxAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        const bool importsGeometry = zxImportTakesGeometry(r, kSource);
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        r.stockmode(false);
        zxReadPlungePointKeys(r, r.mode() != 1 && importsGeometry);
        // The job's own values before the file's: the big-stepover switch (whose change rule runs
        // now, on the job as it is), negative allowances and the planes factor, whose keys are all
        // taken before the first is set. A value "PlaneFactor" refuses fails the read.
        const short allowNegative = r.negativeAllowanceKey();
        double planeFactor = 0.0;
        const bool withPlaneFactor = planeFactorKey(r, planeFactor);
        zxReadBigStepKey(r, *this);
        r.setNegativeAllowance(allowNegative);
        if (withPlaneFactor) ruppCfg().setPlaneFactor(planeFactor);
        r.dropOwnKeys(kCfgMap, kzxHorizontalStepRecomputed);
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
        zxCheckCycleFile(
            help, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}}, mSafetySrfsCtrl);
    });
}
