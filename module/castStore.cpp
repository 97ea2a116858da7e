// The Cast cycle's stored form: version 4, its blocks and the conversions of older data.
#include "castDef.h"
#include "zxStoredForm.h"

namespace {

constexpr char kModelApproxTag[] = "MODEL";
constexpr char kApproxModeKey[] = "*3DFMODE";
constexpr char kApproxKey[] = "*APPROX";

// In stream order. The general parameters came with version 4, after the extension parameters
// (version 3), but stand before them.
constexpr zxStoredBlock kCastBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, 1),
    ZX_BASE_BLOCK(FrameRef, 1),
    ZX_BASE_BLOCK(ToolRef, 1),
    ZX_BASE_BLOCK(Boundaryset, 1),
    ZX_APPROX_BLOCK(vqCCastDefImp, mModelApproxCtrl, kModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCCastDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(GeneralParams, 4),
    ZX_BASE_BLOCK(ExtensionParams, 3),
};

// Both run after every restore, whatever the stored version.
constexpr zxStoredConversion kCastConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCCastDefImp, mModelApproxCtrl, kApproxModeKey, kApproxKey),
};

constexpr zxStoredForm kCastStoredForm{"Jobdef@Cast", 4, "castDef", kCastBlocks, kCastConversions};

} // namespace

ZX_STORED_FORM(vqCCastDefImp, kCastStoredForm)
