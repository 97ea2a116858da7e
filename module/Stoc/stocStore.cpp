// The Stoc cycle's stored form: version 3 with a model and a stock approximation block and no general
// block, and the conversions of older data for both approximations.
#include "stocDef.h"
#include "zxStoredForm.h"

namespace {

constexpr char kStockApproxTag[] = "STOCK";
constexpr char kStockApproxModeKey[] = "*3DFMODE_STOCK";
constexpr char kStockApproxKey[] = "*STOCK_3DF";

constexpr zxStoredBlock kStocBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_BASE_BLOCK(Boundaryset, zxEveryVersion),
    ZX_APPROX_BLOCK(vqCStocDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_APPROX_BLOCK(vqCStocDefImp, mStockApproxCtrl, kStockApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCStocDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(ExtensionParams, 3),
};

constexpr zxStoredConversion kStocConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCStocDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
    ZX_APPROX_CONVERSION(vqCStocDefImp, mStockApproxCtrl, kStockApproxModeKey, kStockApproxKey),
};

constexpr zxStoredForm kStocStoredForm{kStocCycle.pszClassTag, 3, kStocCycle.pszSource, kStocBlocks,
                                       kStocConversions};

} // namespace

ZX_STORED_FORM(vqCStocDefImp, kStocStoredForm)
