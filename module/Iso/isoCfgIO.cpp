// The Iso cycle's parameter file and status check: its map, its surfaces as trimmed NURBS with the
// face point and normal, its infeed keys, cfgWrite, cfgRead and pofStatusCheck over the shared steps.
#include "isoDef.h"

#include "vqCCfgWriteHelp.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqIfGenValue.h"
#include "zxCfgMapRows.h"
#include "zxGenValues.h"
#include "zxObjAccess.h"
#include "zxParamNames.h"

namespace {

constexpr const char kSource[] = "isoDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kSurfaceKey[] = "*SURFACE";
constexpr const char kSurfaceKind[] = "sf";
constexpr const char kFacePointKey[] = "*FACEPOINT";
constexpr const char kFaceNormKey[] = "*FACENORM";
constexpr const char kpFacePoint[] = "FACEPOINT";
constexpr const char kpFaceNorm[] = "FACENORM";
// The surfaces' resolution unless the job's "*PRECISION" gives one.
constexpr double kDefaultSurfaceResolution = 0.001;

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled, and the additional feed-rate keys, dropped unless they were in use ("InfeedFeedrate"
// travels as "*MACRO_LFEED").
constexpr const char* kFormulaKeys[] = {"*MACRO_LFEED_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F",
                                        nullptr};
constexpr const char* kAddFeedKeys[] = {"*MACRO_LFEED", "*MACRO_SFEED", "*MACRO_EFEED", nullptr};
// What the job writes afresh at every write and never reads back: the surfaces and the face point and
// normal worked out from them. An imported file's entries would otherwise stay as pass-through
// parameters and go out ahead of the job's own at the next write.
constexpr const char* kRecomputed[] = {kSurfaceKey, kFacePointKey, kFaceNormKey, nullptr};

// The infeed mode as the calculation's three keys.
constexpr const char kLaufKey[] = "*LAUF";
constexpr const char kConnectSmoothKey[] = "*CONNECT_SMOOTH";
constexpr const char kZustBahnKey[] = "*ZUST_BAHN";
struct InfeedRow {
    short nMode;
    const char* pszLauf;
    const char* pszConnectSmooth;
    const char* pszZustBahn;
};
constexpr InfeedRow kInfeedRows[] = {
    {1, "2", "0", "0"}, {2, "2", "1", "0"}, {3, "1", "0", "0"}, {4, "3", "0", "1"}};

void infeedKeys(short mode, zxCfgValues& out) {
    for (const InfeedRow& row : kInfeedRows) {
        if (row.nMode != mode) continue;
        out.push_back(zxCfgValue::text(kLaufKey, row.pszLauf));
        out.push_back(zxCfgValue::text(kConnectSmoothKey, row.pszConnectSmooth));
        out.push_back(zxCfgValue::text(kZustBahnKey, row.pszZustBahn));
        return;
    }
}

// The reader's rows, the first match winning: each looks at "*LAUF" and one of the other two keys.
bool decodeInfeed(long lauf, long connectSmooth, long zustBahn, short& mode) {
    if (lauf == 2 && connectSmooth == 0)
        mode = 1;
    else if (lauf == 2 && connectSmooth == 1)
        mode = 2;
    else if (lauf == 1 && zustBahn == 0)
        mode = 3;
    else if (lauf == 3 && zustBahn == 1)
        mode = 4;
    else
        return false;
    return true;
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCIsoDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_ROWS,
    ZX_CFGMAP_FEED_ROWS,
    {kpSrfRes, "*SRFRES", 0x3C},
    {kp_BEARBEITRICHT, "*BEARBEITRICHT", 0x3F},
    {kpUseTcs, "*USETCS", 0x3F},
    {kpInvertFace, "*FACEINVERT", 0x3F},
    {kpInfeedFeedrate, "*MACRO_LFEED", 0x3F},
    {kp_INV_RICHT, "*INV_RICHT", 0x3F},
    {kp_INV_ZUST, "*INV_ZUST", 0x3F},
    {kpToolpathSorting, "*ISO_SYMMETRIC", 0x3F},
    {kp_HORIZUSTEL, "*HORIZUSTEL", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kp_AUFSTIEG, "*AUFSTIEG", 0x3F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kp_BND_REDUCTION, "*BND_REDUCTION", 0x3F},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpClipOffset, "*CLIP_OFFSET", 0x3F},
    {kpClipTolerance, "*CLIPRES", 0x3F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kp_MACRO_RETURN, "*MACRO_RETURN", 0x3F},
    {kp_MACRO_NORMAL, "*MACRO_NORMAL", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kp_MULTI_POLY, "*MULTI_POLY", 0x3F},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kpAcceptUndercut, "*ACCEPT_UNDERCUT", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_STEP_MAX, "*STEP_MAX", 0x3F},
    {kp_SICH_MAXDIST, "*SICH_MAXDIST", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

double vqCIsoDefImp::surfaceResolution() {
    double resolution = kDefaultSurfaceResolution;
    vqCJobDataUtil data(cfg.mpProp, true);
    data.getSurfaceResolution(resolution, kp_PRECISION);
    return resolution;
}

// The writer reads the job's set, the status check the job's generic-object face; an absent face
// point or normal gives the host's default.
zxCfgValues vqCIsoDefImp::faceKeys(const zxKeyUse& use) {
    vqCGePoint point;
    vqCGeVector normal;
    if (use.isCheck()) {
        objGet(static_cast<vqIGenericObject*>(this), kpFacePoint, point);
        objGet(static_cast<vqIGenericObject*>(this), kpFaceNorm, normal);
    } else {
        propGet(cfg.mpProp, kpFacePoint, point);
        propGet(cfg.mpProp, kpFaceNorm, normal);
    }
    zxCfgValues values{zxCfgValue::point(kFacePointKey, point.x(), point.y(), point.z())};
    if (isoCfg().getUseTcs() == 0)
        values.push_back(zxCfgValue::point(kFaceNormKey, normal.x(), normal.y(), normal.z()));
    return values;
}

zxCfgValues vqCIsoDefImp::computedKeys(const zxKeyUse& use) {
    zxCfgValues values;
    infeedKeys(cfg.getInfeedMode(), values);
    zxAllowNegativeKey(*this, use, values);
    return values;
}

nQarn::ifErrorStatus vqCIsoDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        w.prelude(mModelApproxCtrl);
        if (w.isFullFile()) {
            const double resolution = surfaceResolution();
            vqCCfgWriteHelp help(static_cast<vqIZxCycleJobDef1*>(this), w.stream(), w.mode(), w.arg());
            zxCfgWriter::check(help.writeSurfaceSetAsTrimNurbs(kSurfaceKey, kSurfaceKind,
                                                               isoCfg().getSurfaces(), resolution));
            w.values(faceKeys(zxKeyUse::writing(w.mode())));
            zxCfgWriter::check(mMillSrfsCtrl.cfgWriteMillSurfs(w.stream(), w.mode(), w.arg()));
        }
        w.mapped(kCfgMap);
        w.values(computedKeys(zxKeyUse::writing(w.mode())));
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        w.extensions();
        w.unknownLast();
    });
}

nQarn::ifErrorStatus vqCIsoDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kAddFeedKeys);
        r.startTemporary();
        r.importBlocks();
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        long lauf = -1;
        long connectSmooth = -1;
        long zustBahn = -1;
        zxKeyPass(r.in(), {zxPassKey(kLaufKey, lauf), zxPassKey(kConnectSmoothKey, connectSmooth),
                           zxPassKey(kZustBahnKey, zustBahn)});
        short infeed = 0;
        if (decodeInfeed(lauf, connectSmooth, zustBahn, infeed)) r.tmp().setInfeedMode(infeed);
        r.allowNegativeAllowance();
        r.dropOwnKeys(kCfgMap, kRecomputed);
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.rewind();
        zxCfgWriter::check(mMillSrfsCtrl.cfgReadMillSurfs(&r.in(), r.mode(), r.arg()));
        r.convertFrame();
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCIsoDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        help.checkMappedParams(kCfgMap);
        zxCheckValues(help, faceKeys(zxKeyUse::checking()));
        zxCfgValues infeed;
        infeedKeys(cfg.getInfeedMode(), infeed);
        zxCheckValues(help, infeed);
        help.checkSurfaceSetAsTrimNurbs(kSurfaceKey, isoCfg().getSurfaces(), surfaceResolution());
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        mMillSrfsCtrl.pofStatusCheck(help);
        help.checkUnknownParams();
        help.checkBoundaries();
    });
}
