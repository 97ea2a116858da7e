// The Curv cycle's parameter file, boundary file and status check: its map, its computed keys from the
// heights and the step strategy, the ".bnd" file of its contours, cfgWrite, cfgRead and
// pofStatusCheck over the shared steps.
#include "CurvCfg.h"
#include "curvDef.h"

#include "vqCBndFileWrite.h"
#include "vqCCfgWriteHelp.h"
#include "vqCContourData.h"
#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "zxAssert.h"
#include "zxCfgMapRows.h"
#include "zxGeometryFile.h"
#include "zxKeyCodecs.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr const char kSource[] = "curvDef";
constexpr const char kApproxKey[] = "*APPROX";
constexpr const char kClipStockKey[] = "*STOCK_3DF";
constexpr const char kBoundaryKey[] = "*BOUNDARY";
constexpr const char kContourExchangeKey[] = "*VQX";
constexpr zxScaledKey kZoffsetKey{"*ZOFFSET", -1.0};
constexpr const char kSpiralKey[] = "*SPIRAL";
constexpr const char kLaufKey[] = "*LAUF";
constexpr const char kpFrameRefMatrix[] = "FrameRef/Matrix";
constexpr zxGeometryFile kBoundaryFile{kBoundaryKey, ".bnd"};

// The contours' resolution unless the job's "*PRECISION" gives one.
constexpr double kDefaultContourResolution = 0.01;
// An offset this small leaves the contour as it is.
constexpr double kLeastOffset = 1e-6;
// What the host's writer, the contour information and the status check are given.
constexpr int kBoundaryFileKind = 8;
constexpr int kBoundaryOpenMode = 1;
constexpr int kContourInfoFlags = 15;
constexpr int kExchangeMode = 5;

constexpr short kStrategySecondPass = 2;
constexpr short kStrategySpiral = 3;

// Read back while a job is restored from versions 1 and 2: the formula keys, dropped unless formulas
// were enabled, and the additional feed-rate keys, dropped unless they were in use.
constexpr const char* kFormulaKeys[] = {"*AUFMASS_F",     "*ZOFFSET_F",     "*AUFMASS_POLY_F",
                                        "*MACRO_SFEED_F", "*MACRO_EFEED_F", nullptr};
// What the job writes afresh at every write and never reads back: the boundary file's key and the
// contour information beside it, and what the contour exchange of a mode-5 read leaves of its keys (a
// head that names none of the job's contour sets, a value entry outside a block). An imported file's
// entries would otherwise stay as pass-through parameters and go out ahead of the job's own at the next
// write, where a second exchange head takes the job's own block down with it.
constexpr const char* kRecomputed[] = {kBoundaryKey,  "*BOUNDARY_COUNT", "*BOUNDARY_RES", kContourExchangeKey,
                                       "*VQX_EXPORT", "*VQX_OBJ",        "*VQX_VAL",      nullptr};

// The strategy a pair of read keys stands for (0 for an absent key).
short decodeStrategy(long spiral, long lauf) {
    if (spiral != 0) return kStrategySpiral;
    if (lauf == 2) return kStrategySecondPass;
    return 1;
}

} // namespace

// clang-format off
const _tcfgMapEntry vqCCurvDefImp::kCfgMap[] = {
    ZX_CFGMAP_JOB_ROWS,
    {kp_COMMENT, "*COMMENT", 0x3F},
    ZX_CFGMAP_DISPLAY_ROWS,
    ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS,
    ZX_CFGMAP_TOOL_ROWS,
    {kpUserToolRefsEnable, "*USER_TOOLREFS_ENABLE", 0x20},
    {kpUserToolRef, "*USER_TOOLREF", 0x20},
    ZX_CFGMAP_FEED_ROWS,
    {kpCntRes, "*CNTRES", 0x3C},
    {kpChamferheight, "*CHAMFER_HEIGHT", 0x3F},
    {kpToolposition, "*SEITE", 0x3F},
    {kp_STOCK_HEIGHT, "*STOCK_HEIGHT", 0x3F},
    {kp_STEP_DOWN, "*STEP_DOWN", 0x3F},
    {kp_AUFMASS, "*AUFMASS", 0x3F},
    {kp3DFAllowance, "*AUFMASS_POLY", 0x3F},
    {kpTrochoidalStepover, "*TROCHOIDE", 0x3F},
    {kpTrochoideRadius, "*TROCHOID_RADIUS", 0x3F},
    {kpTrochoideStep, "*TROCHOID_STEP", 0x3F},
    {kp_SICHEBENE, "*SICHEBENE", 0x2F},
    {kp_SICHDIST, "*SICHDIST", 0x3F},
    {kp_ZUST_EILGANG, "*ZUST_EILGANG", 0x3F},
    {kpClipOffset, "*CLIP_OFFSET", 0x3F},
    {kpClipTolerance, "*CLIPRES", 0x3F},
    {kp_MACRO_START, "*MACRO_START", 0x3F},
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F},
    {kpMacApproachRampAngle, "*MACRO_SRAD", 0x3},
    {kpMacApproachRampAngle, "*MACRO_SANG", 0x3C},
    {kpMacApproachRampHeight, "*MACRO_THEIGHT", 0x3F},
    {kpMacApproachRampLength, "*MACRO_TLENGTH", 0x3F},
    {kp_MACRO_END, "*MACRO_END", 0x3F},
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F},
    {kp_MACRO_NORMAL, "*MACRO_NORMAL", 0x3F},
    {kp_MACRO_RETURN, "*MACRO_RETURN", 0x3F},
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F},
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F},
    {kp_PRECISION, "*PRECISION", 0x3F},
    {kp_STEP_MAX, "*STEP_MAX", 0x3F},
    {kpModelCheck, "*CHECK_MODEL", 0x3F},
    {kpApproxRes, "*APPROXRES", 0x3C},
    {kp_MULTI_POLY, "*MULTI_POLY", 0x3F},
    {kpSafeSrfRes, "*SAFESRFRES", 0x3C},
    ZX_CFGMAP_HOLDER_CHECK_ROWS,
    {kpNcStop, "*NC_STOP", 0x2F},
    {kpCheckPlane, "*CHECK_PLANE", 0x3F},
    {nullptr, nullptr, 0},
};
// clang-format on

double vqCCurvDefImp::contourResolution() {
    double resolution = kDefaultContourResolution;
    vqCJobDataUtil data(cfg.mpProp, true);
    data.getContourResolution(resolution, kp_PRECISION);
    return resolution;
}

// The same values for the writer and the status check, in every mode.
zxCfgValues vqCCurvDefImp::computedKeys(const zxKeyUse&) {
    const zxCurvAccessor c = curvCfg();
    const short strategy = c.getStepStrategy();
    return {kZoffsetKey.forward(c.getZoffset()),
            zxCfgValue::number(kSpiralKey, strategy == kStrategySpiral ? 1.0 : 0.0),
            zxCfgValue::number(kLaufKey, strategy == kStrategySecondPass ? 2.0 : 1.0)};
}

nQarn::ifErrorStatus vqCCurvDefImp::writeBoundaryFile(zxCfgWriter& w) {
    if (!w.isFullFile()) return nQarn::ifError;
    if (w.mode() == kExchangeMode)
        return cfgWriteContourSet(&w.out(), w.mode(), w.arg(), true, true, false, false, false, nullptr,
                                  kpContour, kContourExchangeKey);
    try {
        zxAssert(w.arg() != 0, "tmpPath", kSource, 1612);
        zxAssert(cfg.mpProp != nullptr, "data()", kSource, 1613);
        const vqCContourSet contours = curvCfg().getContour();
        // Without contours there is nothing to machine; an older file of the job's name stays.
        if (contours.isEmpty()) return nQarn::ifError;
        const double resolution = contourResolution();
        zxWriteGeometryFile(w, *this, kBoundaryFile, kSource, 1612, [&](const vqCFile& file) {
            vqCBndFileWrite writer(file.fullPath().c_str(), kBoundaryFileKind);
            if (!writer.open(kBoundaryOpenMode)) throw false;
            std::vector<vqCGePoint> points;
            for (int i = 0; i < contours.count(); ++i) {
                vqCContourData entry;
                contours.get(i, entry);
                const vqIUnknownPtr object = entry;
                vqCGeContour* taken = nullptr;
                vqCCurveIfUtil(object).getGeContour(resolution, taken);
                std::unique_ptr<vqCGeContour> contour(taken);
                if (!contour) continue;
                // Trims that leave nothing leave the host's contour whole: machining it would cut
                // what the user cut away, and leaving it out would drop a contour unseen.
                if (!trimContour(*contour, entry)) throw false;
                const double offset = contourDataOffset(entry);
                if (std::fabs(offset) > kLeastOffset) {
                    vqCGeMatrix frame;
                    propGet(cfg.mpProp, kpFrameRefMatrix, frame);
                    vqCGePoint origin;
                    vqCGeVector x;
                    vqCGeVector y;
                    vqCGeVector z;
                    frame.getCoordSystem(origin, x, y, z);
                    vqCGeContour* offsetContour = nullptr;
                    contour->getOffset(offset, z, resolution, offsetContour);
                    // An offset asked for and not given (an inner offset wider than the region, geometry
                    // it cannot be taken of) fails the file: the contour itself in its place would
                    // machine where the user set the path apart.
                    if (!offsetContour) throw false;
                    contour.reset(offsetContour);
                }
                if (!writeToBndFile(writer, contour.get(), resolution, points, false)) throw false;
            }
            if (!writer.close()) throw false;
        });
        vqCCfgWriteHelp help(static_cast<vqIZxCycleJobDef1*>(this), w.stream(), w.mode(), w.arg());
        help.writeContoursInfo(kBoundaryKey, contours, resolution, kContourInfoFlags);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCCurvDefImp::readContourSetForMode5(zxCfgReader& r) {
    if (r.mode() != kExchangeMode) return nQarn::ifOk;
    r.rewind();
    return cfgReadContourSet(&r.in(), r.temporary(), r.mode(), r.arg());
}

nQarn::ifErrorStatus vqCCurvDefImp::cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgWrite(*this, stream, mode, arg, kSource, [this](zxCfgWriter& w) {
        if (w.isFullFile()) {
            zxCfgWriter::check(cfgWriteUnknownParams(&w.out(), w.mode(), w.arg()));
            zxCfgWriter::check(cfgWriteToolParams(&w.out(), w.mode(), w.arg()));
            zxCfgWriter::check(cfgWriteFrameParams(&w.out(), w.mode(), w.arg()));
            zxCfgWriter::check(writeBoundaryFile(w));
            w.approxKinds(mModelApproxCtrl);
            w.fullFileMillSurfaces(mMillSrfsCtrl);
        }
        w.mapped(kCfgMap);
        w.userToolReference();
        w.values(computedKeys(zxKeyUse::writing(w.mode())));
        w.toolSystem();
        w.approx(mModelApproxCtrl, kApproxKey);
        w.approx(mClipStockApproxCtrl, kClipStockKey);
        w.safetySurfaces(mSafetySrfsCtrl, cfg.getJobId());
        zxCfgValues allowNegative;
        zxAllowNegativeKey(*this, zxKeyUse::writing(w.mode()), allowNegative);
        w.values(allowNegative);
        w.extensions();
        w.unknownLast();
    });
}

nQarn::ifErrorStatus vqCCurvDefImp::cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) {
    return zxCfgRead(*this, stream, mode, arg, kSource, [this](zxCfgReader& r) {
        r.legacy(kFormulaKeys, kzxAddFeedKeys);
        r.startTemporary();
        if (r.mode() == kExchangeMode) {
            r.rewind();
            zxCfgWriter::check(cfgReadToolParams(&r.in(), r.temporary(), r.mode(), r.arg()));
            r.rewind();
            zxCfgWriter::check(cfgReadFrameParams(&r.in(), r.temporary(), r.mode(), r.arg()));
            zxCfgWriter::check(readContourSetForMode5(r));
        }
        r.clearances();
        r.mapped(kCfgMap);
        r.toolSystem();
        double zoffset = 0.0;
        zxKeyPass(r.in(), {zxPassKey(kZoffsetKey.pszKey, zoffset)});
        const zxCurvAccessor tmp(r.tmp());
        tmp.setZoffset(kZoffsetKey.inverse(zoffset));
        long spiral = 0;
        long lauf = 0;
        zxKeyPass(r.in(), {zxPassKey(kSpiralKey, spiral), zxPassKey(kLaufKey, lauf)});
        tmp.setStepStrategy(decodeStrategy(spiral, lauf));
        r.dropOwnKeys(kCfgMap, kRecomputed);
        const short allowNegative = r.negativeAllowanceKey();
        r.handOver();
        r.approx(mModelApproxCtrl, kApproxKey);
        r.approx(mClipStockApproxCtrl, kClipStockKey);
        r.safetySurfaces(mSafetySrfsCtrl);
        r.millSurfaces(mMillSrfsCtrl);
        r.setNegativeAllowance(allowNegative);
        r.convertFrame();
        r.rewind();
        zxCfgWriter::check(cfgReadUserToolReference(&r.in(), r.mode(), r.arg()));
        r.extensions();
        r.unknown();
    });
}

nQarn::ifErrorStatus vqCCurvDefImp::pofStatusCheck(short* status, _pofStatCfg* settings) {
    return zxPofStatusCheck(*this, status, settings, [this](vqCPofStatusHelp& help) {
        help.checkMappedParams(kCfgMap);
        zxCheckValues(help, computedKeys(zxKeyUse::checking()));
        help.checkContours(kBoundaryKey, curvCfg().getContour(), contourResolution(), kContourInfoFlags);
        help.checkApprox(kApproxKey, &mModelApproxCtrl);
        help.checkApprox(kClipStockKey, &mClipStockApproxCtrl);
        help.checkSafetySurfs(&mSafetySrfsCtrl);
        mMillSrfsCtrl.pofStatusCheck(help);
        help.checkUnknownParams();
    });
}
