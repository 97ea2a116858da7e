// The Rmat cycle's parameter file and status check: its map, the reference tool's radius, the
// cut-direction pair of "HorCutType", the slope method, cfgWrite, cfgRead and pofStatusCheck over the
// shared steps.
#include "RmatCfg.h"
#include "rmatDef.h"

#include "zxCfgMapRows.h"
#include "zxKeyCodecs.h"
#include "zxParamNames.h"

namespace {

constexpr const char kSource[] = "rmatDef";
constexpr const char kApproxKey[] = "*APPROX";

// The cycle's own keys.
constexpr const char kMethodKey[] = "*METHOD";
constexpr const char kLevelMethod[] = "1";
constexpr zxScaledKey kRefRadiusKey{"*REF_RADIUS", 0.5};
constexpr const char kParCutdirKey[] = "*PAR_CUTDIR";
constexpr const char kLaufKey[] = "*LAUF";

// The slope mode whose level strategy the calculation also takes "*METHOD" "1" for.
constexpr short kLevelSlopeMode = 2;

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled, and the additional feed-rate keys, dropped unless they were in use ("InfeedFeedrate"
// travels as "*MACRO_LFEED").
constexpr const char* kFormulaKeys[] = {"*REF_DIAMETER_F", "*REF_BOGEN_F",   "*MACRO_LFEED_F", "*AUFMASS_F",
                                        "*MACRO_SFEED_F",  "*MACRO_EFEED_F", nullptr};
constexpr const char* kAddFeedKeys[] = {"*MACRO_LFEED", "*MACRO_SFEED", "*MACRO_EFEED", nullptr};

// "HorCutType" as the pair ("*PAR_CUTDIR", "*LAUF"), both ways.
struct CutDirectionRow {
    short nCutType;
    long nParCutdir;
    long nLauf;
    const char* pszParCutdir;
    const char* pszLauf;
};
constexpr CutDirectionRow kCutDirectionRows[] = {
    {1, 0, 2, "0", "2"}, {2, 1, 1, "1", "1"}, {3, 2, 0, "2", "0"}};

void cutDirectionKeys(short cutType, zxCfgValues& out) {
    for (const CutDirectionRow& row : kCutDirectionRows) {
        if (row.nCutType != cutType) continue;
        out.push_back(zxCfgValue::text(kParCutdirKey, row.pszParCutdir));
        out.push_back(zxCfgValue::text(kLaufKey, row.pszLauf));
        return;
    }
}

bool decodeCutDirection(long parCutdir, long lauf, short& cutType) {
    for (const CutDirectionRow& row : kCutDirectionRows) {
        if (row.nParCutdir != parCutdir || row.nLauf != lauf) continue;
        cutType = row.nCutType;
        return true;
    }
    return false;
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCRmatDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x2F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_ROWS,
    ZX_CFGMAP_FEED_ROWS,
    {kpReftooltype, "*REF_FRTYP", 0x3F},
    {kpReftoolCornerradius, "*REF_BOGEN", 0x3F},
    {kp_SLOPE_MODE, "*ZCONDITION", 0x3F},
    {kp_SLOPE_ANGLE, "*ZANGLE", 0x3F},
    {kpHorStrategy, "*METHOD", 0x3F},
    {kpHorStepovertype, "*STEP_DYNAMIC", 0x3F},
    {kpZStrategy, "*ZSTRATEGY", 0x3F},
    {kpZDynamic, "*ZDYNAMIC", 0x3F},
    {kpVertCutType, "*VCUT", 0x3F},
    {kpInfeedmode, "*CONNECT_SMOOTH", 0x3F},
    {kpInfeedFeedrate, "*MACRO_LFEED", 0x3F},
    {kp_CLIMB, "*CLIMB", 0x3F},
    {kp_FILLET_RADIUS, "*FILLET_RADIUS", 0x3F},
    {kp_OBERFL, "*OBERFL", 0x2F},
    {kp_TIEF, "*TIEF", 0x2F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kpStepoverStepdown, "*HORIZUSTEL", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kpZLevelSearchStrat, "*ZPATH", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kp_MACRO_RETURN, "*MACRO_RETURN", 0x3F},
    {kpMacZLift, "*MACRO_ZLIFT", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpBndTrimMode, "*TRIM_BND", 0x3F},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    {kpHoldercheck, "*HOLDCHECK", 0x3F},
    {kpHoldercheckMode, "*HOLDCHECK_MODE", 0x3F},
    {kpHCCollCheckTol, "*WCOLL_HTOL", 0x3F},
    {kpHCClearanceFactor, "*HOLDCHECK_CLEARFACTOR", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kpMaxG1, "*STEP_MAX", 0x3F},
    {kpMinRmatHeight, "*RIF_TOL", 0x3F},
    {kpStepfactor, "*STEP_FAC", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpParSort, "*SORT_PARALLEL", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

// The reference tool's radius, the cut-direction pair and the switch for negative allowances. The
// pair stands for "HorCutType" in the calculation's files (modes 3 and 4) and in the status check
// only while the parameter applies; the other files carry it whatever its flag.
zxCfgValues vqCRmatDefImp::computedKeys(const zxKeyUse& use) {
    const zxRmatAccessor c = rmatCfg();
    zxCfgValues values{kRefRadiusKey.forward(c.getReftoolDiameter())};
    if (!use.inModes(kzxModes3And4) || c.isHorCutTypeEnabled()) cutDirectionKeys(c.getHorCutType(), values);
    zxAllowNegativeKey(*this, use, values);
    return values;
}

// In the full file the job base's blocks come first, without approximation kinds; the level strategy
// gets its own "*METHOD" ahead of the mapped one in the calculation's files.
nQarn::ifErrorStatus vqCRmatDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        w.head();
        if ((w.mode() == 3 || w.mode() == 4) && cfg.getSlopeMode() == kLevelSlopeMode)
            w.values({zxCfgValue::text(kMethodKey, kLevelMethod)});
        static constexpr zxWriteStep kSteps[] = {zxWriteStep::eMapped,         zxWriteStep::eComputed,
                                                 zxWriteStep::eToolSystem,     zxWriteStep::eApprox,
                                                 zxWriteStep::eSafetySurfaces, zxWriteStep::eExtensions,
                                                 zxWriteStep::eUnknownLast};
        zxWriteSteps(w, kSteps,
                     {kCfgMap,
                      [this](const zxKeyUse& use) { return computedKeys(use); },
                      {{mModelApproxCtrl, kApproxKey}},
                      mSafetySrfsCtrl,
                      cfg.getJobId()});
    });
}

// The reference tool's diameter goes into the job at once, negative allowances after it (both keys
// taken before either is set); the cut type travels with the other values as typed input.
nQarn::ifErrorStatus vqCRmatDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        // The calculation's files carry the level strategy's "*METHOD" ahead of the mapped one, which
        // alone gives "HorStrategy".
        r.keepLastOf(kMethodKey);
        r.mapped(kCfgMap);
        r.toolSystem();
        long parCutdir = -1;
        long lauf = -1;
        double refRadius = -1;
        zxKeyPass(r.in(), {zxPassKey(kParCutdirKey, parCutdir), zxPassKey(kLaufKey, lauf),
                           zxPassKey(kRefRadiusKey.pszKey, refRadius)});
        const short allowNegative = r.negativeAllowanceKey();
        short cutType = 0;
        if (decodeCutDirection(parCutdir, lauf, cutType)) zxRmatAccessor(r.tmp()).setHorCutType(cutType);
        if (refRadius >= 0) cfg.setReftoolDiameter(kRefRadiusKey.inverse(refRadius));
        r.setNegativeAllowance(allowNegative);
        r.dropOwnKeys(kCfgMap, nullptr);
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.convertFrame();
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCRmatDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        zxCheckCycleFile(
            help, kCfgMap, [this](const zxKeyUse& use) { return computedKeys(use); },
            {{mModelApproxCtrl, kApproxKey}}, mSafetySrfsCtrl);
    });
}
