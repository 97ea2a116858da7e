// The Pecl cycle's parameter file and status check: its map, its computed keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps.
#include "peclDef.h"
#include "zxCfgMapRows.h"
#include "zxHandlerHelp.h"
#include "zxParamNames.h"

namespace {

constexpr const char kSource[] = "peclDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kRefAllowance[] = "*REF_ALLOWANCE";

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled (the additional feed-rate keys are the shared kzxAddFeedKeys).
constexpr const char* kFormulaKeys[] = {"*REF_DIAMETER_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F",
                                        nullptr};

// The radial difference between the reference tool and the job's tool is worked out afresh at every
// write from "ReftoolDiameter" and the tool; a read file's value is stale and goes.
constexpr const char* kRecomputedKeys[] = {kRefAllowance, nullptr};

} // namespace

// clang-format off
const _tcfgMapEntry vqCPeclDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_ROWS,
    ZX_CFGMAP_FEED_ROWS,
    {kpReftoolDiameter, "*REF_DIAMETER", 0x3C},
    {kp_CLIMB, "*CLIMB", 0x3F},
    {kp_SLOPE_MODE, "*ZCONDITION", 0x3F},
    {kp_SLOPE_ANGLE, "*SLOPE_ANGLE", 0x3F},
    {kpZLevelSearchStrat, "*ZPATH", 0x3F},
    {kp_OBERFL, "*OBERFL", 0x2F},
    {kp_TIEF, "*TIEF", 0x2F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kp_STOCK_HEIGHT, "*STOCK_HEIGHT", 0x3F},
    {kp_STEP_DOWN, "*STEP_DOWN", 0x3F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_STEP_MAX, "*STEP_MAX", 0x3F},
    {kp_RIF_TOL, "*RIF_TOL", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

// "*REF_ALLOWANCE" in every mode and for the status check, when the tool's diameter reads; a
// "ReftoolDiameter" that cannot be read fails the write and the check.
zxCfgValues vqCPeclDefImp::computedKeys(const zxKeyUse& use) {
    zxCfgValues values;
    const double reference = cfg.getReftoolDiameter();
    double diameter = 0.0;
    if (propGet(cfg.mpProp, zxToolDiameterAddress().text(), diameter))
        values.push_back(zxCfgValue::number(kRefAllowance, (reference - diameter) / 2));
    zxAllowNegativeKey(*this, use, values);
    return values;
}

nQarn::ifErrorStatus vqCPeclDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        zxWriteCycleFile(
            w, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}}, mSafetySrfsCtrl, cfg.getJobId());
    });
}

nQarn::ifErrorStatus vqCPeclDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kzxAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        r.allowNegativeAllowance();
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.convertFrame();
        r.extensions();
        r.dropOwnKeys(kCfgMap, kRecomputedKeys);
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCPeclDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        zxCheckCycleFile(
            help, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}}, mSafetySrfsCtrl);
    });
}
