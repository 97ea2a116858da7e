// The Zres cycle's stored form: version 4 with the common blocks and, after the boundary, the
// reference job's block; once restored, the frame follows the reference job.
#include "zresDef.h"
#include "zxStoredForm.h"

namespace {

// The general parameters came with version 4 but stand before the extension parameters (version 3).
constexpr zxStoredBlock kZresBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_BASE_BLOCK(Boundaryset, zxEveryVersion),
    ZX_REFJOB_BLOCK(zxEveryVersion),
    ZX_APPROX_BLOCK(vqCZresDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCZresDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(GeneralParams, 4),
    ZX_BASE_BLOCK(ExtensionParams, 3),
};

constexpr zxStoredConversion kZresConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCZresDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

constexpr zxStoredForm kZresStoredForm{
    kZresCycle.pszClassTag, 4, kZresCycle.pszSource, kZresBlocks, kZresConversions, zxNewerVersionAsOwn};

} // namespace

const char* vqCZresDefImp::persistentClassName() {
    return kZresStoredForm.pszClassTag;
}

nQarn::ifErrorStatus vqCZresDefImp::save(vqIDbOStream1* stream) {
    return zxSaveStoredForm(*this, kZresStoredForm, stream);
}

// The frame check runs once the job is no longer loading, so that "FrameRef" follows the restored
// reference job.
nQarn::ifErrorStatus vqCZresDefImp::restore(vqIDbIStream1* stream) {
    if (zxRestoreStoredForm(*this, kZresStoredForm, stream) != nQarn::ifOk) return nQarn::ifError;
    try {
        checkRefFrame(nullptr);
    } catch (...) {
        return nQarn::ifError;
    }
    return nQarn::ifOk;
}
