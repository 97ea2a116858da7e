// The Zres cycle's change rules: its message table, its message map and its handlers, among them
// those of the reference job link.
#include "ZresCfg.h"
#include "zresDef.h"
#include "zxMessageRows.h"

#include "vqCGeMatrix.h"
#include "vqIfGenValue.h"
#include "zxHandlerHelp.h"
#include "zxMessageTable.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"
#include "zxRefJobLink.h"

namespace {

// The rows of Zres's message table, by index.
enum eZresRow {
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowBallMillHorizontal,
    eRowEndMillHorizontal,
    eRowBullNoseHorizontal,
    eRowMissingRefjob,
    eRowOverwrite,
    eRowErase,
    eRowPlungeRadius,
    eRowNoStock,
    eRowDifferentFrames,
    eRowThickShaft,
};

// The default texts are kept exactly as users have always seen them, misspellings included.
constexpr zxMessageRow kZresMessageRows[] = {
    ZX_MSG_ALLOWANCE_ROWS,
    ZX_MSG_HORIZONTAL_ALLOWANCE_ROWS,
    {"NoRefJb", "", "Missing referencejob"},
    {"QOvrPar", "", "Overwrite parameters with referencejobparameters?"},
    {"DelJb", "", "Job will be removed!"},
    ZX_MSG_PLUNGE_RADIUS_ROW,
    {"NoStock", "", "Missing stockmodel-definition"},
    {"DiffFrmsBeta", "",
     "Framesystem different to framesystem of referenced job.\nThis functionality is currently in "
     "beta-state!"},
    ZX_MSG_THICK_SHAFT_ROW,
};

constexpr zxMessageTable kZresMessages(kZresMessageRows);
static_assert(zxZres::kRefJobRows.nMissing == eRowMissingRefjob &&
                  zxZres::kRefJobRows.nOverwrite == eRowOverwrite && zxZres::kRefJobRows.nErase == eRowErase,
              "the link's rows are the table's");

constexpr zxAllowanceRows kZresAllowanceRows{eRowEndMillAllowance, eRowBallMillAllowance,
                                             eRowBullNoseAllowance};
constexpr zxHorizontalAllowanceRows kZresHorizontalRows{eRowBallMillHorizontal, eRowEndMillHorizontal,
                                                        eRowBullNoseHorizontal};

constexpr char kpFrameRef[] = "FrameRef";
constexpr char kmDiffFramesBeta[] = "DiffFramesBeta";
constexpr short kFrameOwn = 0x20;
constexpr short kFrameFollowed = 0x22;

// What the reference job hands over when the user takes its parameters, in this order. Not copied:
// the holder-check mode, the clearances, the macros' feed rates and the frame (the frame rule follows
// or compares it).
constexpr zxRefCopyRow kZresCopyList[] = {
    {kpType, zxRefKind::eNumber},
    {kpToolRef, zxRefKind::eNumber},
    {kpSpindleRPM, zxRefKind::eReal},
    {kpFeedrateXY, zxRefKind::eReal},
    {kpFeedrateZ, zxRefKind::eReal},
    {kpCoolant, zxRefKind::eNumber},
    {kp_STEP_STRATEGY, zxRefKind::eNumber},
    {kp_CLIMB, zxRefKind::eNumber},
    {kp_INFEED_RADIUS, zxRefKind::eReal},
    {kp_FILLET_RADIUS, zxRefKind::eReal},
    {kp_FILLET_CORNERS, zxRefKind::eNumber},
    {kp_OBERFL, zxRefKind::eReal},
    {kp_TIEF, zxRefKind::eReal},
    {kp_SICHEBENE, zxRefKind::eReal},
    {kp_SICHDIST, zxRefKind::eReal},
    {kp_ZUST_EILGANG, zxRefKind::eNumber},
    {kpStepfactor, zxRefKind::eReal},
    {kp_VERTZUSTEL, zxRefKind::eReal},
    {kp_AUFMASS, zxRefKind::eReal},
    {kpHorizontalOffset, zxRefKind::eReal},
    {kp_STEP_MODE, zxRefKind::eNumber},
    {kp_PLANES_ONLY, zxRefKind::eNumber},
    {kp_MACRO_START, zxRefKind::eNumber},
    {kp_MACRO_SRAD, zxRefKind::eReal},
    {kp_MACRO_END, zxRefKind::eNumber},
    {kp_MACRO_ERAD, zxRefKind::eReal},
    {kp_MACRO_TMODE, zxRefKind::eNumber},
    {kp_MACRO_TSWIN, zxRefKind::eReal},
    {kp_MACRO_TRAD, zxRefKind::eReal},
    {kp_BOUND_MODE, zxRefKind::eReal},
    {kpBoundaryOffset, zxRefKind::eReal},
    {"*3DFMODE", zxRefKind::eNumber},
    {"*APPROX", zxRefKind::eText},
    {kpMillAreaRef, zxRefKind::eReferenceAny},
    {kpAddSurfs, zxRefKind::eSurfaces},
    {"*SHAFT_CONTROL", zxRefKind::eNumber},
    {kpHoldercheck, zxRefKind::eNumber},
    {kpHCClearanceFactor, zxRefKind::eReal},
    {kp_GENERATE_ARCS, zxRefKind::eNumber},
    {kp_PRECISION, zxRefKind::eReal},
    {kp_SKIP_SMALL_POCKETS, zxRefKind::eNumber},
    {kpTool, zxRefKind::eReferenceToSet},
};
static_assert(sizeof(kZresCopyList) / sizeof(kZresCopyList[0]) == 42, "the copy list has 42 rows");

// The Z axis of a frame matrix, normalised.
vqCGeVector zAxis(const vqCGeMatrix& matrix) {
    vqCGePoint origin;
    vqCGeVector x, y, z;
    matrix.getCoordSystem(origin, x, y, z);
    return z.normIt();
}

// The matrix at a path, the default (world) matrix when it does not read.
vqCGeMatrix frameMatrix(const vqCPrPropertySet* own, const char* path) {
    vqCGeMatrix matrix;
    if (!propGet(own, path, matrix)) matrix = vqCGeMatrix();
    return matrix;
}

} // namespace

namespace zxZres {
ZX_CYCLE_MESSAGE_ACCESSORS(kZresMessages)
} // namespace zxZres

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCZresDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnChanged, kpType, onTypeChanged)
    VQPROP_ENTRY(zxOnReferencedSetErased, zxRefJobErasedAddress().text(), onRefjobErased)
    VQPROP_ENTRY(zxOnAdded, kpRefjob, onRefjobChanged)
    VQPROP_ENTRY(zxOnChanged, kpRefjob, onRefjobChanged)
    VQPROP_ENTRY(zxOnChanged, zxRefFrameAddress().text(), checkRefFrame)
    VQPROP_ENTRY(zxOnAdded, zxRefFrameAddress().text(), checkRefFrame)
    VQPROP_ENTRY(zxOnRemoved, zxRefFrameAddress().text(), checkRefFrame)
    VQPROP_ENTRY(zxOnChanged, zxZres::refFrameMatrixAddress().text(), checkRefFrame)
    VQPROP_ENTRY(zxOnAdded, kpFrameRef, checkRefFrame)
    VQPROP_ENTRY(zxOnRemoved, kpFrameRef, checkRefFrame)
    VQPROP_ENTRY(zxOnChanged, kpFrameRef, checkRefFrame)
    VQPROP_ENTRY(zxOnChanged, zxZres::frameMatrixAddress().text(), checkRefFrame)
    VQPROP_ENTRY(zxOnChanged, zxZres::refFrameMatrixTwoNames().text(), onRefFrameMatrixNamed)
    VQPROP_ENTRY(zxOnChanged, kp_BOUND_MODE, onBoundModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpBoundary, onBoundModeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_TMODE, onMacroTmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kp_STEP_MODE, onStepModeChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kpHorizontalOffset, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_TRAD, checkPlungeRadius)
    VQPROP_ENTRY(zxOnChanged, kpTool, checkPlungeRadius)
    VQPROP_ENTRY(zxOnAdded, kpTool, checkPlungeRadius)
    VQPROP_ENTRY(zxOnRemoved, kpTool, checkPlungeRadius)
    VQPROP_ENTRY(zxOnChanged, zxZres::toolDiameterAddress().text(), checkPlungeRadius)
    VQPROP_ENTRY(zxOnChanged, kp_REDUCE_FULLCUT, onReduceFullcutChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseMinG0Dist, onUseMinG0DistChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseDSM, checkRefFrame)
VQPROP_END_MESSAGE_MAP()
// clang-format on

void vqCZresDefImp::onTypeChanged(const char*) {
    zxTypeRule(cfg);
}

void vqCZresDefImp::onRefjobErased(const char*) {
    refJob().erased();
}

// A reference job that is the job itself or leads back to it is refused. The frame check also runs
// while the job restores or reads a parameter file; the question and the copy only while the user
// sets the reference job.
void vqCZresDefImp::onRefjobChanged(const char* name) {
    const zxRefJobLink link = refJob();
    link.refuseLeadingBack();
    if (!link.note()) return;
    checkRefFrame(name);
    if (mnLoadingMode != 0) return;
    if (!link.askOverwrite()) return;
    copyRefBoundary();
    link.copy(kZresCopyList);
    link.handOverFormulas();
    consistencyCheck();
}

void vqCZresDefImp::copyRefBoundary() {
    vqCContourSet boundary;
    propGet(cfg.mpProp, zxRefBoundaryAddress().text(), boundary);
    zresCfg().setBoundaryFixed(false);
    zresCfg().setBoundary(boundary);
}

// "UseDSM" 0 follows the reference job's frame, any other value keeps the own frame and compares
// the two Z axes. A job without a reference job has nothing to differ from; otherwise a frame whose
// matrix does not read counts as the world frame, so a tilted job under a reference job without a
// frame (or the reverse) is noted. Setting "FrameRef" notifies this rule again, which then does
// nothing.
void vqCZresDefImp::checkRefFrame(const char*) {
    zxReentryGuard guard(mbCheckingFrame);
    if (!guard.entered()) return;
    vqCPrPropertySet* own = cfg.mpProp;
    if (!own) return cfg.accessFailed();
    own->setFlags(kpFrameRef, kFrameOwn);
    removeObjMessage(kmDiffFramesBeta);
    if (zresCfg().getUseDSM() == 0) {
        vqCPrPropertySet* frame = nullptr;
        if (propGet<vqCPrPropertySet*>(own, zxRefFrameAddress().text(), frame) && frame) {
            own->set(vqPrPropRef(kpFrameRef, own, frame), nullptr, false);
            own->setFlags(kpFrameRef, kFrameFollowed);
        } else {
            own->remove(kpFrameRef);
        }
        return;
    }
    if (!zxRefJobSet(own)) return;
    if (zAxis(frameMatrix(own, zxZres::refFrameMatrixAddress().text())) !=
        zAxis(frameMatrix(own, zxZres::frameMatrixAddress().text()))) {
        const zxRuleMessages messages(*this, kZresMessages);
        messages.note(kmDiffFramesBeta, 6, 2, messages.text(eRowDifferentFrames));
    }
}

// The map's second entry for the reference frame's matrix, named by two names; it does nothing.
void vqCZresDefImp::onRefFrameMatrixNamed(const char*) {}

void vqCZresDefImp::onBoundModeChanged(const char*) {
    cfg.setBoundaryOffsetEnabled(cfg.getBoundMode() == 0);
}

void vqCZresDefImp::onMacroTmodeChanged(const char*) {
    zxMacroTmodeRule(cfg);
    checkPlungeRadius(kp_MACRO_TRAD);
}

void vqCZresDefImp::onUseAddFeedsChanged(const char*) {}

void vqCZresDefImp::onStepModeChanged(const char*) {
    cfg.setPlanesOnlyEnabled(cfg.getStepMode() == 3);
}

void vqCZresDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(cfg, zxRuleMessages(*this, kZresMessages));
}

void vqCZresDefImp::onAllowanceChanged(const char*) {
    const zxRuleMessages messages(*this, kZresMessages);
    const zxAllowanceCheck check(cfg, messages);
    check.judge(kZresAllowanceRows);
    zxHorizontalAllowanceRule(cfg, messages, kZresHorizontalRows);
}

// A plunge radius larger than the tool's diameter is only a warning; an equal one passes.
void vqCZresDefImp::checkPlungeRadius(const char*) {
    const zxRuleMessages messages(*this, kZresMessages);
    zxPlungeRadiusRule(messages);
    const zxZresAccessor z = zresCfg();
    z.setMacroTradWarningMark(false);
    if (!z.isMacroTradEnabled() || cfg.getMacroTmode() != 2) return;
    double diameter = 0.0;
    if (!propGet(cfg.mpProp, zxZres::toolDiameterAddress().text(), diameter)) return;
    if (z.getMacroTrad() <= diameter) return;
    z.setMacroTradWarningMark(true);
    messages.note(kmPlungeRadiusWrong, 6, 2, messages.text(eRowPlungeRadius));
}

void vqCZresDefImp::onReduceFullcutChanged(const char*) {
    cfg.setGenerateArcsEnabled(zresCfg().getReduceFullcut() == 0);
}

void vqCZresDefImp::onUseMinG0DistChanged(const char*) {
    cfg.setSafetyMaxDistEnabled(cfg.getUseMinG0Dist() != 0);
}
