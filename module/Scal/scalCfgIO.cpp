// The Scal cycle's parameter file and status check: its map, its inversion and infeed-mode keys,
// cfgWrite, cfgRead and pofStatusCheck over the shared steps.
#include "ScalCfg.h"
#include "scalDef.h"
#include "scalProfiles.h"

#include "vqCCfgWriteHelp.h"
#include "vqCIUnknownSet.h"
#include "vqCPofStatusHelp.h"
#include "zxCfgMapRows.h"
#include "zxCfgStatus.h"
#include "zxParamNames.h"

namespace {

using namespace zxScal;

constexpr const char kSource[] = "scalDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kInvRichtKey[] = "*INV_RICHT";
constexpr const char kInvZustKey[] = "*INV_ZUST";
constexpr const char kLaufKey[] = "*LAUF";
constexpr const char kConnectSmoothKey[] = "*CONNECT_SMOOTH";
constexpr const char kZustBahnKey[] = "*ZUST_BAHN";
constexpr const char kSpiralKey[] = "*SPIRAL";
constexpr const char kProfileKey[] = "*PROFIL";
constexpr const char kSyncPrefix[] = "*SYNC_";

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled, and the additional feed-rate keys, dropped unless they were in use.
constexpr const char* kFormulaKeys[] = {"*MACRO_LFEED_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F",
                                        nullptr};
constexpr const char* kAddFeedKeys[] = {"*MACRO_LFEED", "*MACRO_SFEED", "*MACRO_EFEED", nullptr};

// Old files carry the profile offset under a key of its own, which no job reads any more.
constexpr const char* kDroppedKeys[] = {"*PROFILEOFFSET", nullptr};

// What the job writes afresh at every write and never reads back as a parameter: the geometry files'
// keys, the profiles' and sync lines' information and the calculation's fixed keys. A read file's
// entries would otherwise stay as pass-through parameters and go out ahead of the job's own at the
// next write.
constexpr const char* kRecomputed[] = {
    kProfileKey, "*PROFIL2",     "*PROFIL_COUNT", "*PROFIL_RES", "*SYNC_OK", "*NAME_SYNC", "*SYNC_COUNT",
    "*SYNC_RES", "*ZUSTELL_ART", "*EKSELMODE",    "*HPRF",       "*HSNC",    nullptr};

// The infeed-mode keys of a mode, in the order they are written; none for a mode outside 1 to 5.
void infeedKeys(short mode, zxCfgValues& out) {
    const bool byPath = mode == 1 || mode == 2;
    if (mode < 1 || mode > 5) return;
    const std::string lauf = byPath ? "2" : "1";
    const std::string smooth = mode == 2 ? "1" : "0";
    const std::string bahn = mode == 4 ? "1" : "0";
    const std::string spiral = mode == 5 ? "1" : "0";
    out.push_back(zxCfgValue::text(kLaufKey, lauf));
    if (byPath) {
        out.push_back(zxCfgValue::text(kConnectSmoothKey, smooth));
        out.push_back(zxCfgValue::text(kZustBahnKey, bahn));
    } else {
        out.push_back(zxCfgValue::text(kZustBahnKey, bahn));
        out.push_back(zxCfgValue::text(kConnectSmoothKey, smooth));
    }
    out.push_back(zxCfgValue::text(kSpiralKey, spiral));
}

// The infeed mode the four keys of a file stand for (absent: -1, -1, -1 and 0); false for none.
bool infeedModeOf(long lauf, long smooth, long bahn, long spiral, short& mode) {
    if (spiral == 1)
        mode = 5;
    else if (lauf == 2 && smooth == 0)
        mode = 1;
    else if (lauf == 2 && smooth == 1)
        mode = 2;
    else if (lauf == 1 && bahn == 0)
        mode = 3;
    else if (lauf == 1 && bahn == 1)
        mode = 4;
    else
        return false;
    return true;
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCScalDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    {kpType, "*FRTYP", 0x3C},
    {kpAutoToolUpdate, "*TOOL_AUTOUPDATE", 0x3C},
    {kpToolRef, "*TOOL_TIP", 0x3F},
    {kpSpindleRPM, "*DREHZAHL", 0x3F},
    {kpFeedrateXY, "*XVORSCHUB", 0x3F},
    {kpFeedrateZ, "*ZVORSCHUB", 0x3F},
    {kpCoolant, "*KUEHLMITTEL", 0x3F},
    {kpCoolant2, "*KUEHLMITTEL2", 0x3F},
    {kpReducingZAngle, "*FRED_ANGLE", 0x3F},
    {kpReducedFeedrate, "*RVORSCHUB", 0x3F},
    {kp_BEARBEITRICHT, "*BEARBEITRICHT", 0x3F},
    {kpOffset, "*PRFOFFSET", 0x3C},
    {kpPrfRes, "*PRFRES", 0x3C},
    {kpTopFromProfile, "*PROFIL_3D", 0x3F},
    {kpConncectFactor, "*CONNECT_FACTOR", 0x3F},
    {kpSkipFirstPath, "*SKIP_FIRST_PATH", 0x3F},
    {kpSyncStrategy, "*FLOW_DIRECT", 0x3F},
    {kpRevProf1, "*INV_PROFIL1", 0x3F},
    {kpRevProf2, "*INV_PROFIL2", 0x3F},
    {kpInfeedFeedrate, "*MACRO_LFEED", 0x3F},
    {kp_TIEF, "*TIEF", 0x2F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x2F},
    {kp_HORIZUSTELL, "*HORIZUSTEL", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kpHorizontalOffset, "*AUFMASS_HORI", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kp_MACRO_RETURN, "*MACRO_RETURN", 0x3F},
    {kp_MACRO_NORMAL, "*MACRO_NORMAL", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kpMSurfRes, "*MSRFRES", 0x3C},
    {kpMSurfBndRes, "*MSRFBNDRES", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    {kp_MULTI_POLY, "*MULTI_POLY", 0x3F},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kpTaperedToolCheck, "*TAPER_CHECK", 0x3F},
    {kpTaperedToolCheck, "*TAPER_AVOID", 0x03},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_STEP_MAX, "*STEP_MAX", 0x3F},
    {kp_SICH_MAXDIST, "*SICH_MAXDIST", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

// In direction 9 the calculation reads the two switches the other way round.
void vqCScalDefImp::inversionTexts(const char*& richt, const char*& zust) {
    const zxScalAccessor c = scalCfg();
    const bool R = c.getInvertDirection() != 0;
    const bool Z = c.getInvertStepover() != 0;
    const bool flow = c.getMachiningDirection() == kFlow;
    richt = (flow ? Z : R) ? "1" : "0";
    zust = (flow ? R : Z) ? "1" : "0";
}

// The inversion keys, the infeed-mode keys (written from "InfeedMode" also while it is disabled) and,
// when writing, "*ALLOW_NEG_ALLOWANCES". One function for the writer and the status check.
zxCfgValues vqCScalDefImp::computedKeys(const zxKeyUse& use) {
    zxCfgValues values;
    const char* richt = nullptr;
    const char* zust = nullptr;
    inversionTexts(richt, zust);
    values.push_back(zxCfgValue::text(kInvRichtKey, richt));
    values.push_back(zxCfgValue::text(kInvZustKey, zust));
    infeedKeys(scalCfg().getInfeedMode(), values);
    zxAllowNegativeKey(*this, use, values);
    return values;
}

nQarn::ifErrorStatus vqCScalDefImp::readInversionParams(vqICfgIStream1& stream, short direction, bool& found,
                                                        short& R, short& Z) {
    long richt = 0;
    long zust = 0;
    bool seenRicht = false;
    bool seenZust = false;
    zxKeyPass(stream, {zxPassKey(kInvRichtKey, richt, &seenRicht), zxPassKey(kInvZustKey, zust, &seenZust)});
    found = seenRicht && seenZust;
    if (!found) return nQarn::ifOk;
    const bool r = richt != 0;
    const bool z = zust != 0;
    const bool flow = direction == kFlow;
    R = (flow ? z : r) ? 1 : 0;
    Z = (flow ? r : z) ? 1 : 0;
    return nQarn::ifOk;
}

// The full file (modes 3 to 5) begins with the base's blocks but the boundary, then the profile
// files and the sync lines' export; the approximation's two kinds follow them, their answers not
// tested. The full file ends with the calculation's fixed keys, the others with the pass-through
// parameters.
nQarn::ifErrorStatus vqCScalDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        if (w.isFullFile()) {
            zxCfgWriter::check(cfgWriteUnknownParams(&w.out(), w.mode(), w.arg()));
            zxCfgWriter::check(cfgWriteToolParams(&w.out(), w.mode(), w.arg()));
            zxCfgWriter::check(cfgWriteFrameParams(&w.out(), w.mode(), w.arg()));
            zxCfgWriter::check(writeProfileFiles(w));
            zxCfgWriter::check(exportSyncLines(w));
            mModelApproxCtrl.cfgWriteApprox(w.stream(), w.mode(), w.arg(), vqCJobApproxCtrl::eAprKind1);
            mModelApproxCtrl.cfgWriteApprox(w.stream(), w.mode(), w.arg(), vqCJobApproxCtrl::eAprKind2);
        }
        w.mapped(kCfgMap);
        w.values(computedKeys(zxKeyUse::writing(w.mode())));
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        w.extensions();
        if (!w.isFullFile()) {
            w.unknownLast();
            return;
        }
        zxCfgWriter::check(w.out().writeString("*ZUSTELL_ART", "4", nullptr));
        if (scalCfg().getMachiningDirection() == kAlongProfile)
            zxCfgWriter::check(w.out().writeString("*EKSELMODE", "1", nullptr));
    });
}

nQarn::ifErrorStatus vqCScalDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kAddFeedKeys);
        r.startTemporary();
        r.importBlocks(false);
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        short direction = 0;
        if (!propGet(r.temporary(), kp_BEARBEITRICHT, direction))
            direction = scalCfg().getMachiningDirection();
        bool found = false;
        short R = 0;
        short Z = 0;
        zxCfgWriter::check(readInversionParams(r.in(), direction, found, R, Z));
        if (found) {
            propSet(r.temporary(), kp_INV_RICHT, R);
            propSet(r.temporary(), kp_INV_ZUST, Z);
        }
        long lauf = -1;
        long smooth = -1;
        long bahn = -1;
        long spiral = 0;
        zxKeyPass(r.in(), {zxPassKey(kLaufKey, lauf), zxPassKey(kConnectSmoothKey, smooth),
                           zxPassKey(kZustBahnKey, bahn), zxPassKey(kSpiralKey, spiral)});
        short infeed = 0;
        if (infeedModeOf(lauf, smooth, bahn, spiral, infeed)) propSet(r.temporary(), kpInfeedMode, infeed);
        if (r.mode() == 5) {
            zxCfgWriter::check(importProfiles(r));
            zxCfgWriter::check(importSyncLines(r));
        }
        r.allowNegativeAllowance();
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.drop(kDroppedKeys);
        r.convertFrame();
        r.extensions();
        r.dropOwnKeys(kCfgMap, kRecomputed);
        r.unknown();
    });
}

// The checks in the writer's order. The sync lines are checked as the writer hands them on: all of
// "Synclines", enabled or not.
nQarn::ifErrorStatus vqCScalDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        const zxScalAccessor c = scalCfg();
        help.checkMappedParams(kCfgMap);
        zxCheckValues(help, computedKeys(zxKeyUse::checking()));
        const double resolution = profileResolution(c.mpProp);
        if (c.getMachiningDirection() == kFlow) {
            help.checkContours(kProfileKey, c.getProfilesFlow(), resolution, 0);
            help.checkSyncPoints(kSyncPrefix, c.getSynclines());
        } else {
            help.checkContours(kProfileKey, c.getProfile(), resolution, 0);
        }
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        help.checkUnknownParams();
    });
}
