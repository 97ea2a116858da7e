// The Plun cycle's parameter file and status check: its map, its inversion keys, cfgWrite, cfgRead
// and pofStatusCheck over the shared steps.
#include "PlunCfg.h"
#include "plunCtrl.h"

#include "vqCCfgEntry.h"
#include "vqCIUnknownSet.h"
#include "zxCfgMapRows.h"
#include "zxParamNames.h"

namespace {

using namespace zxPlun;

constexpr const char kSource[] = "plunCtrl";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kInvRichtKey[] = "*INV_RICHT";
constexpr const char kInvZustKey[] = "*INV_ZUST";
constexpr const char kDrillOkKey[] = "*DRILL_OK";
constexpr const char kDrillInfoKey[] = "*DRILL_INFO";
constexpr const char kDrillChkKey[] = "*DRILL_CHK";
constexpr const char kProfileKey[] = "*PROFIL";
// Used for the checks that pofStatusCheck makes key by key, outside the map.
constexpr int kCheckLevel = 3;

// What the job writes afresh at every write and never reads back as a parameter: the geometry
// files' keys and the contour information of the profile. An imported file's entries would
// otherwise stay as pass-through parameters and go out ahead of the job's own at the next write.
constexpr const char* kRecomputed[] = {kProfileKey,     "*PROFIL_COUNT", "*PROFIL_RES", "*HPRF", kDrillOkKey,
                                       "*DRILL_POINTS", kDrillInfoKey,   kDrillChkKey,  nullptr};

// The written texts of the inversion keys: "*INV_RICHT" is R; "*INV_ZUST" is R exclusive-or Z in
// directions 2 and 3 and its negation in direction 1.
bool inversionTexts(short direction, bool R, bool Z, const char*& richt, const char*& zust) {
    // Without a valid direction the stepover text has no meaning, so both pointers stay untouched
    // and callers must test the answer before using them. The texts are literals and need no
    // freeing.
    if (direction < 1 || direction > 3) return false;
    // With R set and Z clear, x is true: directions 2 and 3 write "1" for the stepover and
    // direction 1 writes "0". With both set, x is false and those texts swap.
    const bool x = R != Z;
    richt = R ? "1" : "0";
    zust = (direction == 1 ? !x : x) ? "1" : "0";
    return true;
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCPlunDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_ROWS,
    ZX_CFGMAP_FEED_ROWS,
    {kpRapidRetract, "*RETRACT_RAPID", 0x3F},
    {kpRetractFeedrate, "*RETRACT_FEEDRATE", 0x3F},
    {kpPlunStrat, "*STRATEGY", 0x3F},
    {kp_BEARBEITRICHT, "*BEARBEITRICHT", 0x3F},
    {kp_FINISH_PASS, "*FINISH_PASS", 0x3F},
    {kpPrfRes, "*PRFRES", 0x3C},
    {kp_OBERFL, "*OBERFL", 0x2F},
    {kp_TIEF, "*TIEF", 0x2F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kpStepPathN, "*ZUSTELL_X", 0x03},
    {kpStepPathN, "*STEP_N", 0x3C},
    {kpStepPathB, "*ZUSTELL_X", 0x03},
    {kpStepPathB, "*STEP_B", 0x3C},
    {kpStepSide, "*SIDE_STEP", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kp_OUTSIDE_IN, "*OUTSIDE_IN", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kpRetractLengthSaved, "*MACRO_ERAD_SAVED", 0x24},
    {kp_MACRO_EWIN, "*MACRO_EWIN", 0x3F},
    {kp_BOUND_MODE, "*BOUND_MODE", 0x3F},
    {kpBoundaryOffset, "*BOUND_OFFSET", 0x3C},
    {kpBndRes, "*BNDRES", 0x3C},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_MIN_STEPDOWN, "*MIN_STEPDOWN", 0x3F},
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

nQarn::ifErrorStatus vqCPlunDefImp::writeInversionParams(vqICfgOStream1& stream) {
    // These two keys have no rows in kCfgMap because the stepover text depends on three parameters
    // together and cannot be copied from one. An invalid direction returns the error before either
    // key is written.
    const zxPlunAccessor c = plunCfg();
    const bool R = c.getInvertDirection() != 0;
    const bool Z = c.getInvertStepover() != 0;
    const char* richt = nullptr;
    const char* zust = nullptr;
    if (!inversionTexts(c.getMachiningDirection(), R, Z, richt, zust)) return nQarn::ifError;
    zxCfgWriter::check(stream.writeString(kInvRichtKey, richt, nullptr));
    zxCfgWriter::check(stream.writeString(kInvZustKey, zust, nullptr));
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCPlunDefImp::readInversionParams(vqICfgIStream1& stream, short direction, short& R,
                                                        short& Z) {
    // Undoes inversionTexts. R and Z are assigned only on success, so the caller's values survive
    // an error.
    long richt = 0;
    long zust = 0;
    bool seenRicht = false;
    bool seenZust = false;
    // The seen flags tell a missing key from one that holds 0. Both keys are required, because the
    // stepover flag cannot be recovered without the path flag.
    zxKeyPass(stream, {zxPassKey(kInvRichtKey, richt, &seenRicht), zxPassKey(kInvZustKey, zust, &seenZust)});
    if (!seenRicht || !seenZust || direction < 1 || direction > 3) return nQarn::ifError;
    const bool r = richt != 0;
    // Exclusive-or is its own inverse, so combining the path flag with the stored stepover gives Z
    // back, negated again in direction 1. Direction 1 with texts "1" and "0" gives x true, so R is
    // 1 and Z is 0, the pair that wrote them.
    const bool x = r != (zust != 0);
    R = r ? 1 : 0;
    Z = (direction == 1 ? !x : x) ? 1 : 0;
    return nQarn::ifOk;
}

// The full file (modes 3 to 5) begins with the base's blocks and the geometry files; the
// approximation's two kinds follow them, their answers not tested.
nQarn::ifErrorStatus vqCPlunDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        w.head();
        if (w.isFullFile()) {
            zxCfgWriter::check(writeProfileFiles(w));
            zxCfgWriter::check(writeDrillPointFile(w));
        }
        w.approxKinds(mModelApproxCtrl);
        w.mapped(kCfgMap);
        // Follows the mapped rows, which hold the direction these two texts depend on; an error
        // from an invalid direction goes to check like a failed stream write.
        zxCfgWriter::check(writeInversionParams(w.out()));
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        w.extensions();
        w.unknownLast();
    });
}

nQarn::ifErrorStatus vqCPlunDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        // Parameters are gathered on a temporary set first and reach the job at handOver, so
        // whatever is to be handed over must be on that set before then.
        r.startTemporary();
        // Geometry is taken in only in mode 5, although cfgWrite puts it into every full file,
        // modes 3 to 5.
        if (r.mode() == 5) {
            r.importBlocks();
            zxCfgWriter::check(importProfiles(r));
        }
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        short direction = 0;
        // The direction must be the one the file was written with, so it is read after the mapped
        // rows have filled the temporary set; the job's own value serves only when none is there.
        // Texts "0" and "1" mean Z 0 in direction 1 but Z 1 in direction 2, so a wrong direction
        // would flip the stepover.
        if (!propGet(r.temporary(), kp_BEARBEITRICHT, direction)) direction = cfg.getMachiningDirection();
        short R = 0;
        short Z = 0;
        // If a key is missing or the direction is invalid, neither flag is put on the temporary
        // set and the read carries on.
        if (readInversionParams(r.in(), direction, R, Z) == nQarn::ifOk) {
            propSet(r.temporary(), kp_INV_RICHT, R);
            propSet(r.temporary(), kp_INV_ZUST, Z);
        }
        // Has to precede handOver, or the keys listed in kRecomputed would reach the job as
        // pass-through parameters.
        r.dropOwnKeys(kCfgMap, kRecomputed);
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.convertFrame();
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCPlunDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        const zxPlunAccessor c = plunCfg();
        help.checkMappedParams(kCfgMap);
        const short direction = c.getMachiningDirection();
        const char* richt = nullptr;
        const char* zust = nullptr;
        // Compares against the texts writeInversionParams would produce now, so the coding stays
        // the same in both places. An invalid direction has no texts, and both checks are left
        // out.
        if (inversionTexts(direction, c.getInvertDirection() != 0, c.getInvertStepover() != 0, richt, zust)) {
            help.checkCfgParam(kInvRichtKey, richt, kCheckLevel);
            help.checkCfgParam(kInvZustKey, zust, kCheckLevel);
        }
        const vqCContourSet points = c.getPlungepoints();
        // Four plunge points are checked as "1" with a count of 4; an empty list is checked as "0"
        // alone, without the count or the check value.
        if (!points.isEmpty()) {
            help.checkCfgParam(kDrillOkKey, "1", kCheckLevel);
            help.checkCfgParam(kDrillInfoKey, static_cast<double>(points.count()), kCheckLevel);
            // The check value is worked out as an argument, before the call, so this test saves
            // computing it once checking need not go on.
            if (help.continueChecking())
                help.checkCfgParam(kDrillChkKey, plungePointCheckValue(), kCheckLevel);
        } else {
            help.checkCfgParam(kDrillOkKey, "0", kCheckLevel);
        }
        // The profile's contours are compared only when the machining follows the profile; in
        // directions 1 and 2 this step is passed over.
        if (help.continueChecking() && direction == kAlongProfile)
            help.checkContours(kProfileKey, c.getProfile(), profileResolution(), 0);
        help.checkBoundaries();
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        help.checkUnknownParams();
    });
}
