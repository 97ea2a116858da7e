// The Rmat cycle's stored form: version 4 with the common blocks, and the conversions of older data.
// A version-2 store holds the model approximation and the safety surfaces twice.
#include "rmatDef.h"
#include "zxStoredForm.h"

namespace {

// The same block, read a second time from version-2 stores only; save writes it once.
constexpr zxStoredBlock secondCopyInVersion2(zxStoredBlock block) {
    block.nSince = 2;
    block.nOptions |= zxOnlyInItsVersion;
    return block;
}

// In stream order; the general parameters came with version 4, after the extension parameters
// (version 3), but stand before them.
constexpr zxStoredBlock kRmatBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_BASE_BLOCK(Boundaryset, zxEveryVersion),
    ZX_APPROX_BLOCK(vqCRmatDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCRmatDefImp, mSafetySrfsCtrl, 2),
    secondCopyInVersion2(ZX_APPROX_BLOCK(vqCRmatDefImp, mModelApproxCtrl, kzxModelApproxTag, 2)),
    secondCopyInVersion2(ZX_SAFETY_BLOCK(vqCRmatDefImp, mSafetySrfsCtrl, 2)),
    ZX_BASE_BLOCK(GeneralParams, 4),
    ZX_BASE_BLOCK(ExtensionParams, 3),
};

constexpr zxStoredConversion kRmatConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCRmatDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

constexpr zxStoredForm kRmatStoredForm{kRmatCycle.pszClassTag, 4, kRmatCycle.pszSource, kRmatBlocks,
                                       kRmatConversions};

} // namespace

ZX_STORED_FORM(vqCRmatDefImp, kRmatStoredForm)
