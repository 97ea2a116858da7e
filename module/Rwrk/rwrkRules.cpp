// The Rwrk cycle's change rules: its message table, its message map and its handlers, among them
// those of the reference job link.
#include "RwrkCfg.h"
#include "rwrkDef.h"

#include "vqCValRestrict.h"
#include "vqIGenericObject.h"
#include "zxHandlerHelp.h"
#include "zxMessageRows.h"
#include "zxMessageTable.h"
#include "zxObjAccess.h"
#include "zxParamNames.h"

#include <memory>

namespace {

// The rows of Rwrk's message table, by index.
enum eRwrkRow {
    eRowErase,
    eRowMissingRefjob,
    eRowOverwrite,
    eRowThickShaft,
    eRowDiameterTooBig,
    eRowTypeDiffers,
};

// The default texts are kept exactly as users have always seen them.
constexpr zxMessageRow kRwrkMessageRows[] = {
    {"DelJb", "", "Job will be removed!"},
    {"NoRefJb", "", "Missing referencejob"},
    {"QOvrPar", "", "Overwrite parameters with referencejobparameters?"},
    ZX_MSG_THICK_SHAFT_ROW,
    {"TDiaBgRefTDia", "", "Tool diameter must not be bigger than tool diameter of referenced job"},
    {"TTypeRefDiff", "", "Tool type must be the same than tool type of referenced job"},
};

constexpr zxMessageTable kRwrkMessages(kRwrkMessageRows);
static_assert(zxRwrk::kRefJobRows.nMissing == eRowMissingRefjob &&
                  zxRwrk::kRefJobRows.nOverwrite == eRowOverwrite && zxRwrk::kRefJobRows.nErase == eRowErase,
              "the link's rows are the table's");

constexpr char kmTypeDiffers[] = "TTypeDiff";
constexpr char kmDiameterTooBig[] = "TDiaTooBig";
// The layer whose rework needs a tool no larger than the reference job's and of its type.
constexpr int kCheckedLayer = 36;
// The holder-check mode that only the plain holder check (1) allows.
constexpr short kModeOfPlainCheck = 4;

// What the reference job hands over when the user takes its parameters, in this order. Two own
// parameters have two sources, the later overwriting the earlier: the allowance ("*AUFMASS" of other
// cycles, "*ZOFFSET" of another Rwrk job) and the clip-stock milling area. Not copied: the layer,
// the clip offset, the tapered-tool check, the clearances, the macros' feed rates and the frame.
constexpr zxRefCopyRow kRwrkCopyList[] = {
    {kpType, zxRefKind::eNumber},
    {kpToolRef, zxRefKind::eNumber},
    {kpSpindleRPM, zxRefKind::eReal},
    {kpFeedrateXY, zxRefKind::eReal},
    {kpFeedrateZ, zxRefKind::eReal},
    {kpCoolant, zxRefKind::eNumber},
    {kp_SICHEBENE, zxRefKind::eReal},
    {kp_SICHDIST, zxRefKind::eReal},
    {kp_AUFMASS, zxRefKind::eReal, kp_ZOFFSET},
    {kp_ZOFFSET, zxRefKind::eReal},
    {kp_MACRO_START, zxRefKind::eNumber},
    {kp_MACRO_SRAD, zxRefKind::eReal},
    {kp_MACRO_END, zxRefKind::eNumber},
    {kp_MACRO_ERAD, zxRefKind::eReal},
    {kpBoundary, zxRefKind::eContours},
    {kpBoundaryOffset, zxRefKind::eReal},
    {kpClipSurfaces, zxRefKind::eSurfaces},
    // Only a tolerance the reference job gives as a number copies: a formula ("mtol") does not read.
    {kpClipTolerance, zxRefKind::eReal},
    {kpMillAreaRefStock, zxRefKind::eReferenceAny, kpMillAreaRefClipStock},
    {kpMillAreaRefClipStock, zxRefKind::eReferenceAny},
    {"*3DFMODE", zxRefKind::eNumber},
    {"*APPROX", zxRefKind::eText},
    {kpMillAreaRef, zxRefKind::eReferenceAny},
    {kpAddSurfs, zxRefKind::eSurfaces},
    {kpHoldercheck, zxRefKind::eNumber},
    {kpHoldercheckMode, zxRefKind::eNumber},
    {kpHCClearanceFactor, zxRefKind::eReal},
    {kp_PRECISION, zxRefKind::eReal},
    {kp_SICH_MAXDIST, zxRefKind::eReal},
    {kpTool, zxRefKind::eReferenceToSet},
};
static_assert(sizeof(kRwrkCopyList) / sizeof(kRwrkCopyList[0]) == 30, "the copy list has 30 rows");

} // namespace

namespace zxRwrk {
ZX_CYCLE_MESSAGE_ACCESSORS(kRwrkMessages)
} // namespace zxRwrk

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCRwrkDefImp, vqCCycleJobDefImp)
    VQPROP_ENTRY(zxOnReferencedSetErased, zxRefJobErasedAddress().text(), onRefjobErased)
    VQPROP_ENTRY(zxOnAdded, kpRefjob, onRefjobChanged)
    VQPROP_ENTRY(zxOnChanged, kpRefjob, onRefjobChanged)
    VQPROP_ENTRY(zxOnChanged, kpModelCheck, onModelCheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheckMode, onHoldercheckChanged)
    VQPROP_ENTRY(zxOnChanged, kpTool, checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnAdded, kpTool, checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnRemoved, kpTool, checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnChanged, zxRwrk::refToolAddress().text(), checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnAdded, zxRwrk::refToolAddress().text(), checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnRemoved, zxRwrk::refToolAddress().text(), checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnChanged, zxRwrk::refTypeAddress().text(), checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnChanged, zxRwrk::toolDiameterAddress().text(), checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnChanged, kpType, checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnChanged, zxRwrk::refToolDiameterAddress().text(), checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnChanged, kpLayerToHandle, checkToolAgainstRefjob)
    VQPROP_ENTRY(zxOnRestrictionsChanged, zxRwrk::refHoldercheckModeAddress().text(),
                 copyRefHolderModeRestrictions)
VQPROP_END_MESSAGE_MAP()
// clang-format on

void vqCRwrkDefImp::onRefjobErased(const char*) {
    refJob().erased();
}

// A reference job that is the job itself or leads back to it is refused. While the job restores or
// reads a parameter file only the note runs. Otherwise the reference job's holder-check modes become
// the own ones before the question, so a declined copy still has them.
void vqCRwrkDefImp::onRefjobChanged(const char*) {
    const zxRefJobLink link = refJob();
    link.refuseLeadingBack();
    if (!link.note()) return;
    if (mnLoadingMode != 0) return;
    copyRefHolderModeRestrictions(zxRwrk::refHoldercheckModeAddress().text());
    if (!link.askOverwrite()) return;
    link.copy(kRwrkCopyList);
    link.handOverFormulas();
}

// The name reaches the reference job's "HoldercheckMode"; its restriction, when there is one, becomes
// the own one (the set keeps a copy). Without a reference job nothing reads and nothing changes.
void vqCRwrkDefImp::copyRefHolderModeRestrictions(const char* name) {
    vqCPrPropertySet* own = cfg.mpProp;
    if (!own) return cfg.accessFailed();
    const vqCValResBase* restriction = nullptr;
    if (!own->getRestrictions(name, restriction) || !restriction) return;
    own->setRestrictions(kpHoldercheckMode, *restriction);
}

void vqCRwrkDefImp::onModelCheckChanged(const char* name) {
    const bool on = cfg.getModelCheck() != 0;
    static_cast<vqIGenericObject*>(this)->setEnabled(kpMillAreaRef, on);
    cfg.setAddSurfsEnabled(on);
    cfg.setHoldercheckEnabled(on);
    rwrkCfg().setTaperedToolCheckEnabled(on);
    mModelApproxCtrl.consistencyCheck();
    onHoldercheckChanged(name);
}

// The holder check 2 allows the reference job's modes without 4, any other check with 4, last. The
// reference job's list is lent by its set: the rule edits a copy of it, so the reference job keeps
// its own modes. Without a reference job the own list stays as it is.
void vqCRwrkDefImp::onHoldercheckChanged(const char*) {
    removeObjMessage(kmNoCalclen);
    const short check = cfg.isHoldercheckEnabled() ? cfg.getHoldercheck() : short(0);
    if (check == 0) {
        cfg.setHoldercheckModeEnabled(false);
        cfg.setHCClearanceFactorEnabled(false);
        cfg.setHolderClearanceEnabled(false);
        cfg.setHeadClearanceEnabled(false);
        return;
    }
    cfg.setHoldercheckModeEnabled(true);
    if (check == 2 && cfg.getHoldercheckMode() == kModeOfPlainCheck) {
        short mode = 0;
        cfg.setHoldercheckMode(mode);
    }
    const vqCValResBase* lent = nullptr;
    if (cfg.mpProp->getRestrictions(zxRwrk::refHoldercheckModeAddress().text(), lent) && lent) {
        const std::unique_ptr<vqCValResBase> restriction(lent->clone());
        if (auto* list = dynamic_cast<vqCValConcrete<short>*>(restriction.get())) {
            if (check == 2)
                list->remove(kModeOfPlainCheck);
            else
                list->add(kModeOfPlainCheck);
        }
        if (restriction) cfg.mpProp->setRestrictions(kpHoldercheckMode, *restriction);
    }
    cfg.setHCClearanceFactorEnabled(true);
    cfg.setHolderClearanceEnabled(check == 1);
    cfg.setHeadClearanceEnabled(check == 1);
}

// Only for the layer 36: the tool's type must be the reference job's, and its diameter no larger.
// Values that do not read (no reference job, no tool) are not compared.
void vqCRwrkDefImp::checkToolAgainstRefjob(const char*) {
    removeObjMessage(kmDiameterTooBig);
    removeObjMessage(kmTypeDiffers);
    if (rwrkCfg().getLayerToHandle() != kCheckedLayer) return;
    const zxRuleMessages messages(*this, kRwrkMessages);
    vqIGenericObject* generic = this;
    short type = 0, refType = 0;
    if (objGet(generic, kpType, type) && objGet(generic, zxRwrk::refTypeAddress().text(), refType) &&
        type != refType)
        messages.note(kmTypeDiffers, 6, 4, messages.text(eRowTypeDiffers));
    double diameter = 0.0, refDiameter = 0.0;
    if (objGet(generic, zxRwrk::toolDiameterAddress().text(), diameter) &&
        objGet(generic, zxRwrk::refToolDiameterAddress().text(), refDiameter) && diameter > refDiameter)
        messages.note(kmDiameterTooBig, 6, 4, messages.text(eRowDiameterTooBig));
}
