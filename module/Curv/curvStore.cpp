// The Curv cycle's stored form: version 7 with the user tool references and the contour set, the
// model approximation, the milling surfaces and the clip-stock approximation, and the conversions of
// older data.
#include "curvDef.h"
#include "zxStoredForm.h"

namespace {

// The milling-surfaces control writes and reads its block in the layout of this value.
constexpr int kMillSurfacesLayout = 4;
constexpr char kClipStockApproxTag[] = "CLIPSTOCK";

nQarn::ifErrorStatus saveMillSurfaces(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCCurvDefImp&>(job).mMillSrfsCtrl.saveMillSurfs(stream, kMillSurfacesLayout);
}

nQarn::ifErrorStatus restoreMillSurfaces(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCCurvDefImp&>(job).mMillSrfsCtrl.restoreMillSurfs(stream, kMillSurfacesLayout);
}

// In stream order. The user tool references came with version 6 and the general parameters with
// version 7, but both stand among the older blocks. A failed write of the milling surfaces or of the
// clip-stock approximation fails the save: the restore reads both and would refuse the store it
// leaves.
constexpr zxStoredBlock kCurvBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_BASE_BLOCK(UserToolReferences, 6),
    ZX_BASE_BLOCK(Contourset, zxEveryVersion),
    ZX_APPROX_BLOCK(vqCCurvDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_BASE_BLOCK(GeneralParams, 7),
    ZX_BASE_BLOCK(ExtensionParams, 3),
    ZX_SAFETY_BLOCK(vqCCurvDefImp, mSafetySrfsCtrl, 4),
    zxStoredBlock{"saveMillSurfs", &saveMillSurfaces, &restoreMillSurfaces, 5, zxBlockTested},
    ZX_APPROX_BLOCK(vqCCurvDefImp, mClipStockApproxCtrl, kClipStockApproxTag, 5),
};

constexpr zxStoredConversion kCurvConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCCurvDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

// A newer job's store reads as this version's: what it holds beyond it is left unread.
constexpr zxStoredForm kCurvStoredForm{
    kCurvCycle.pszClassTag, 7, kCurvCycle.pszSource, kCurvBlocks, kCurvConversions, zxNewerVersionAsOwn};

} // namespace

ZX_STORED_FORM(vqCCurvDefImp, kCurvStoredForm)
