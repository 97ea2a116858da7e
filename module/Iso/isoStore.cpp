// The Iso cycle's stored form: version 5 with the surface set after the boundary and the milling
// surfaces last, and the conversions of older data.
#include "isoDef.h"
#include "zxStoredForm.h"

namespace {

// The milling-surfaces control writes and reads its block in the layout of this value.
constexpr int kMillSurfacesLayout = 4;

nQarn::ifErrorStatus saveMillSurfaces(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCIsoDefImp&>(job).mMillSrfsCtrl.saveMillSurfs(stream, kMillSurfacesLayout);
}

nQarn::ifErrorStatus restoreMillSurfaces(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCIsoDefImp&>(job).mMillSrfsCtrl.restoreMillSurfs(stream, kMillSurfacesLayout);
}

// In stream order; the general parameters came with version 5, after the extension parameters
// (version 3) and the milling surfaces (version 4), but stand before them. A failed write of the
// milling surfaces fails the save: its restore would refuse the store it leaves.
constexpr zxStoredBlock kIsoBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_BASE_BLOCK(Boundaryset, zxEveryVersion),
    ZX_BASE_BLOCK(Surfaceset, zxEveryVersion),
    ZX_APPROX_BLOCK(vqCIsoDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCIsoDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(GeneralParams, 5),
    ZX_BASE_BLOCK(ExtensionParams, 3),
    zxStoredBlock{"saveMillSurfs", &saveMillSurfaces, &restoreMillSurfaces, 4, zxBlockTested},
};

constexpr zxStoredConversion kIsoConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCIsoDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

// A newer job's store reads as this version's: what it holds beyond it is left unread.
constexpr zxStoredForm kIsoStoredForm{
    kIsoCycle.pszClassTag, 5, kIsoCycle.pszSource, kIsoBlocks, kIsoConversions, zxNewerVersionAsOwn};

} // namespace

ZX_STORED_FORM(vqCIsoDefImp, kIsoStoredForm)
