// The Rwrk cycle's stored form: version 6 with the reference job's block after the tool, the
// milling surfaces and the clip-stock approximation last, and the conversions of older data.
#include "rwrkDef.h"
#include "zxStoredForm.h"

namespace {

// The milling-surfaces control writes and reads its block in the layout of this value.
constexpr int kMillSurfacesLayout = 4;
constexpr char kClipStockTag[] = "CLIPSTOCK";

nQarn::ifErrorStatus saveMillSurfaces(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCRwrkDefImp&>(job).mMillSrfsCtrl.saveMillSurfs(stream, kMillSurfacesLayout);
}

nQarn::ifErrorStatus restoreMillSurfaces(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCRwrkDefImp&>(job).mMillSrfsCtrl.restoreMillSurfs(stream, kMillSurfacesLayout);
}

// In stream order; the general parameters came with version 6 but stand before the extension
// parameters (version 3). A failed write of the milling surfaces or of the clip-stock approximation
// fails the save like any other block: the restore reads both and would refuse the store.
constexpr zxStoredBlock kRwrkBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_REFJOB_BLOCK(zxEveryVersion),
    ZX_APPROX_BLOCK(vqCRwrkDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCRwrkDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(GeneralParams, 6),
    ZX_BASE_BLOCK(ExtensionParams, 3),
    ZX_BASE_BLOCK(Boundaryset, 4),
    zxStoredBlock{"saveMillSurfs", &saveMillSurfaces, &restoreMillSurfaces, 5, zxBlockTested},
    ZX_APPROX_BLOCK(vqCRwrkDefImp, mClipStockApproxCtrl, kClipStockTag, 5),
};

constexpr zxStoredConversion kRwrkConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCRwrkDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

// A newer job's store reads as this version's: what it holds beyond it is left unread.
constexpr zxStoredForm kRwrkStoredForm{
    kRwrkCycle.pszClassTag, 6, kRwrkCycle.pszSource, kRwrkBlocks, kRwrkConversions, zxNewerVersionAsOwn};

} // namespace

ZX_STORED_FORM(vqCRwrkDefImp, kRwrkStoredForm)
