// The Zfin cycle's parameter file and status check: its map, its computed keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps, in Zfin's own order.
#include "ZfinCfg.h"
#include "zfinDef.h"

#include "vqCJobMillSrfsCtrl.h"
#include "vqCPointData.h"
#include "vqIGenericObject.h"
#include "zxAssert.h"
#include "zxCfgMapRows.h"
#include "zxCfgSharedKeys.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

namespace {

using zxValue = zxCfgValues::value_type;

constexpr const char kSource[] = "zfinDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kMacroAutoKey[] = "*MACRO_AUTO";
constexpr const char kStepStrategyKey[] = "*STEP_STRATEGY";
constexpr const char kSpiralKey[] = "*SPIRAL";
constexpr const char kLaufKey[] = "*LAUF";
constexpr const char kConnectSmoothKey[] = "*CONNECT_SMOOTH";
constexpr const char kConnectRapidKey[] = "*CONNECT_RAPID";
constexpr const char kStepModeKey[] = "*STEP_MODE";
constexpr const char kZPlanesKey[] = "*ZPLANES";
constexpr const char kAllowPathCompKey[] = "*ALLOW_PATHCOMP";
constexpr const char kCutCompKey[] = "*CUTCOMP";
constexpr const char kMaxDistKey[] = "*RUPP_MAXDIST";
constexpr const char kBndProjectKey[] = "*BND_PROJECT";
constexpr const char kBndZVecKey[] = "*BND_ZVEC";
constexpr int kImportMode = 5;
constexpr int kRestoreMode = 6;

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled, and the additional feed-rate keys, dropped unless they were in use. Zfin's infeed feed
// rate is one of them.
constexpr const char* kFormulaKeys[] = {"*MACRO_LFEED_F", "*AUFMASS_F",     "*AUFMASS_HORI_F",
                                        "*MACRO_SFEED_F", "*MACRO_EFEED_F", nullptr};
constexpr const char* kAddFeedKeys[] = {"*MACRO_LFEED", "*MACRO_SFEED", "*MACRO_EFEED", nullptr};
// The computed keys no step reads back: the projection is the job's own object, the distance is the
// mapped row's twin, and the stock approximation is never written. Kept as pass-through parameters,
// they would go ahead of the fresh values at the next full write and could shadow them.
constexpr const char* kUnreadComputedKeys[] = {kBndProjectKey, kBndZVecKey, "*STOCK_3DF", nullptr};

// The path strategies and their three key texts.
struct zxPathRow {
    short nPathmode;
    const char* pszStrategy;
    const char* pszSpiral;
    const char* pszLauf;
};
constexpr zxPathRow kPathRows[] = {
    {0, "0", "0", "1"}, {1, "1", "0", "1"}, {2, "1", "1", "1"}, {3, "1", "0", "2"}};

// The connection between levels and its two key texts.
struct zxConnectRow {
    short nStepmode;
    const char* pszSmooth;
    const char* pszRapid;
};
constexpr zxConnectRow kConnectRows[] = {{0, "0", "1"}, {1, "0", "0"}, {2, "1", "0"}};

// The level detection and its two key texts.
struct zxStepModeRow {
    short nStepMode;
    const char* pszStepMode;
    const char* pszZPlanes;
};
constexpr zxStepModeRow kStepModeRows[] = {{0, "0", "0"}, {1, "2", "1"}, {2, "3", "1"}};

bool sameNumber(long value, const char* text) {
    return std::to_string(value) == text;
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCZfinDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_ROWS,
    ZX_CFGMAP_FEED_ROWS,
    {kpInfeedFeedrate, "*MACRO_LFEED", 0x3F},
    {kpRampmode, "*RAMPCONNECT", 0x3C},
    {kpRampfactor, "*CONNECT_FACTOR", 0x3F},
    {kp_CLIMB, "*SEITE", 0x3F},
    {kp_FILLET_CORNERS, "*FILLET_CORNERS", 0x3F},
    {kp_FILLET_RADIUS, "*FILLET_RADIUS", 0x3F},
    {kpSortBosses, "*POCKET_SORT_BOSS", 0x3F},
    {kp_SLOPE_MODE, "*SLOPE_MODE", 0x3F},
    {kp_SLOPE_ANGLE, "*SLOPE_ANGLE", 0x3F},
    {kp_OBERFL, "*OBERFL", 0x2F},
    {kp_TIEF, "*TIEF", 0x2F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kpVerticalInfeed, "*ZUSTELL_ART", 0x3F},
    {kp_SCAL_HEIGHT, "*SCAL_HEIGHT", 0x3F},
    {kpMinVertStepdown, "*ZUST_MIN", 0x3F},
    {kp_VERTZUSTEL, "*VERTZUSTEL", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kpHorizontalOffset, "*AUFMASS_HORI", 0x3F},
    {kpBoundaryStrategy, "*BOUND_STRATEGY", 0x3F},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBoundProjectMode, "*BND_PROJECTMODE", 0x3C},
    {kpPlungeOnce, "*PLUNGE_ONCE", 0x3F},
    {kpMSurfRes, "*MSRFRES", 0x3C},
    {kpClipMode, "*CLIP_MODE", 0x3F},
    {kpClipOffset, "*CLIP_OFFSET", 0x3F},
    {kpClipTolerance, "*CLIPRES", 0x3F},
    {kpMacroStrategy, "*MACRO_AUTO", 0x3F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kp_MACRO_RETURN, "*MACRO_RETURN", 0x3F},
    {kp_MACRO_NORMAL, "*MACRO_NORMAL", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kp_MACRO_SSMOOTH, "*MACRO_SSMOOTH", 0x3F},
    {kp_MACRO_SLENGTH, "*MACRO_SLENGTH", 0x3F},
    {kp_MACRO_SCLEAR_SIDE, "*MACRO_SCLEAR_SIDE", 0x3F},
    {kp_MACRO_SCLEAR_AXIAL, "*MACRO_SCLEAR_AXIAL", 0x3F},
    {kp_MACRO_SLIFT_MAX, "*MACRO_SLIFT_MAX", 0x3F},
    {kp_MACRO_ESMOOTH, "*MACRO_ESMOOTH", 0x3F},
    {kp_MACRO_ELENGTH, "*MACRO_ELENGTH", 0x3F},
    {kp_MACRO_ECLEAR_SIDE, "*MACRO_ECLEAR_SIDE", 0x3F},
    {kp_MACRO_ECLEAR_AXIAL, "*MACRO_ECLEAR_AXIAL", 0x3F},
    {kp_MACRO_ELIFT_MAX, "*MACRO_ELIFT_MAX", 0x3F},
    {kp_MULTI_POLY, "*MULTI_POLY", 0x3F},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kp_GENERATE_ARCS, "*GENERATE_ARCS", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kpUseMinG0Dist, "*RUPP_MAXDIST_OK", 0x3C},
    {kp_SICH_MAXDIST, "*RUPP_MAXDIST", 0x3F},
    {kp_STEP_MAX, "*STEP_MAX", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {kpAllowSpiralFillet, "*ALLOW_SPIRAL_FILLET", 0x3C},
    {nullptr, nullptr, 0},
};
// clang-format on

// The boundary projection's keys: the switch only into the file, the direction into both. An enabled
// projection must have its object.
zxCfgValues vqCZfinDefImp::projectionKeys(const zxKeyUse& use) {
    zxCfgValues values;
    const bool enabled = static_cast<vqIGenericObject*>(this)->isEnabled(kpBoundProjection);
    double x = 0, y = 0, z = 0;
    if (enabled) {
        const vqIfPtr<vqIVectorAssociate> pBndProj = zfinCfg().getBoundProjection();
        zxAssert(!pBndProj.isNull(), "pBndProj", kSource, 168);
        pBndProj->getVector(x, y, z);
    }
    if (!use.isCheck()) values.push_back(zxValue::text(kBndProjectKey, enabled ? "1" : "0"));
    values.push_back(zxValue::point(kBndZVecKey, x, y, z));
    return values;
}

// The keys after the mapped rows, in the writer's order; the status check compares those it shares.
zxCfgValues vqCZfinDefImp::computedKeys(const zxKeyUse& use) {
    const zxZfinAccessor z = zfinCfg();
    zxCfgValues values;
    const short pathmode = z.getPathmode();
    for (const zxPathRow& row : kPathRows) {
        if (row.nPathmode != pathmode) continue;
        values.push_back(zxValue::text(kStepStrategyKey, row.pszStrategy));
        values.push_back(zxValue::text(kSpiralKey, row.pszSpiral));
        values.push_back(zxValue::text(kLaufKey, row.pszLauf));
    }
    const short stepmode = z.getStepmode();
    for (const zxConnectRow& row : kConnectRows) {
        if (row.nStepmode != stepmode) continue;
        values.push_back(zxValue::text(kConnectSmoothKey, row.pszSmooth));
        values.push_back(zxValue::text(kConnectRapidKey, row.pszRapid));
    }
    // The plunge point only while it is enabled, and never into the file of mode 1.
    if (use.isCheck() || use.mode() != 1) {
        vqCPointData point;
        const bool enabled = static_cast<vqIGenericObject*>(this)->isEnabled(kpPlungepoint);
        const bool read = enabled && zxReadPlungePoint(*this, use, point);
        zxPlungePointKeys(read ? &point : nullptr, use, values);
    }
    const short stepMode = z.getStepMode();
    for (const zxStepModeRow& row : kStepModeRows) {
        if (row.nStepMode != stepMode) continue;
        values.push_back(zxValue::text(kStepModeKey, row.pszStepMode));
        values.push_back(zxValue::text(kZPlanesKey, row.pszZPlanes));
    }
    zxAllowNegativeKey(*this, use, values);
    if (z.getAllowPathComp() != 0) {
        values.push_back(zxValue::text(kAllowPathCompKey, "1"));
        values.push_back(zxValue::number(kCutCompKey, z.getPathCompensation()));
    } else {
        values.push_back(zxValue::text(kCutCompKey, "0"));
    }
    // The calculation takes the distance from the last of the two entries; the mapped row has
    // written the first.
    if (!use.isCheck() && use.inModes(kzxModes3And4))
        values.push_back(zxValue::number(kMaxDistKey, z.getUseMinG0Dist() != 0 ? z.getSafetyMaxDist() : 0.0));
    return values;
}

nQarn::ifErrorStatus vqCZfinDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        // Only the files for calculation and export carry the model's blocks, the safety surfaces,
        // the projection (not exported) and the milling surfaces, all ahead of the mapped rows.
        if (w.isFullFile()) {
            w.prelude(mModelApproxCtrl);
            w.approx(mModelApproxCtrl, kApproxKey);
            w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
            if (zfinCfg().getBoundaryStrategy() == 0 && w.mode() != kImportMode)
                w.values(projectionKeys(zxKeyUse::writing(w.mode())));
            w.millSurfaces(mMillSrfsCtrl);
        }
        w.mapped(kCfgMap);
        w.values(computedKeys(zxKeyUse::writing(w.mode())));
        w.toolSystem();
        w.extensions();
        w.unknownLast();
    });
}

// "*MACRO_AUTO" of an imported or restored file sets the macro strategy, 0 when the file has none.
void vqCZfinDefImp::readMacroStrategy(zxCfgReader& r) {
    if (r.mode() != kImportMode && r.mode() != kRestoreMode) return;
    long strategy = 0;
    zxKeyPass(r.in(), {zxPassKey(kMacroAutoKey, strategy)});
    zxZfinAccessor(r.temporary()).setMacroStrategy(static_cast<short>(strategy));
}

// The path strategy, the connection and the level detection from their key texts; a combination
// that stands for none sets nothing.
void vqCZfinDefImp::readStrategyKeys(zxCfgReader& r) {
    const zxZfinAccessor tmp(r.temporary());
    long strategy = -1, spiral = -1, lauf = -1;
    zxKeyPass(r.in(), {zxPassKey(kStepStrategyKey, strategy), zxPassKey(kSpiralKey, spiral),
                       zxPassKey(kLaufKey, lauf)});
    for (const zxPathRow& row : kPathRows)
        if (sameNumber(strategy, row.pszStrategy) && sameNumber(spiral, row.pszSpiral) &&
            sameNumber(lauf, row.pszLauf))
            tmp.setPathmode(row.nPathmode);
    long smooth = -1, rapid = 0;
    zxKeyPass(r.in(), {zxPassKey(kConnectSmoothKey, smooth), zxPassKey(kConnectRapidKey, rapid)});
    for (const zxConnectRow& row : kConnectRows)
        if (sameNumber(smooth, row.pszSmooth) && sameNumber(rapid, row.pszRapid))
            tmp.setStepmode(row.nStepmode);
}

void vqCZfinDefImp::readStepModeKeys(zxCfgReader& r) {
    long stepMode = -1, zPlanes = -1;
    zxKeyPass(r.in(), {zxPassKey(kStepModeKey, stepMode), zxPassKey(kZPlanesKey, zPlanes)});
    const zxZfinAccessor tmp(r.temporary());
    if (zPlanes == 0)
        tmp.setStepMode(0);
    else if (stepMode == 2)
        tmp.setStepMode(1);
    else if (stepMode == 3)
        tmp.setStepMode(2);
}

// Negative allowances and the path compensation go straight into the job's own set, on every read;
// all their keys are taken before the first is set.
void vqCZfinDefImp::readDirectKeys(zxCfgReader& r) {
    const short allowNegative = r.negativeAllowanceKey();
    long allow = 0, cutComp = 0;
    zxKeyPass(r.in(), {zxPassKey(kAllowPathCompKey, allow), zxPassKey(kCutCompKey, cutComp)});
    r.setNegativeAllowance(allowNegative);
    zfinCfg().setAllowPathComp(allow != 0 ? short(1) : short(0));
    zfinCfg().setPathCompensation(cutComp != 0 ? short(1) : short(0));
}

nQarn::ifErrorStatus vqCZfinDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(
        *this, stream, mode, arg, kSource,
        [this](zxCfgReader& r) {
            r.legacy(kFormulaKeys, kAddFeedKeys);
            r.startTemporary();
            r.importBlocks();
            const bool importsGeometry = zxImportTakesGeometry(r, kSource);
            r.clearances();
            readMacroStrategy(r);
            r.mapped(kCfgMap);
            r.toolSystem();
            readStrategyKeys(r);
            zxReadPlungePointKeys(r, r.mode() != 1 && importsGeometry);
            readStepModeKeys(r);
            readDirectKeys(r);
            r.dropOwnKeys(kCfgMap, kUnreadComputedKeys);
            r.handOver();
            r.approx(mModelApproxCtrl, kApproxKey);
            r.safetySurfaces(mSafetySrfsCtrl);
            r.millSurfaces(mMillSrfsCtrl);
            r.convertFrame();
            r.extensions();
            r.unknown();
        },
        zxLoadingModeScope::eBackToPrevious);
}

nQarn::ifErrorStatus vqCZfinDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        const zxKeyUse use = zxKeyUse::checking();
        help.checkMappedParams(kCfgMap);
        zxCheckValues(help, computedKeys(use));
        if (zfinCfg().getBoundaryStrategy() == 0) zxCheckValues(help, projectionKeys(use));
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        mMillSrfsCtrl.pofStatusCheck(help);
        help.checkUnknownParams();
        help.checkBoundaries();
    });
}
