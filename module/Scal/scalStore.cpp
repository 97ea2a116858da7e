// The Scal cycle's stored form: version 4 with the common blocks but the boundary set, and, after the
// tool, the profiles and the sync lines as object references.
#include "ScalCfg.h"
#include "scalDef.h"

#include "zxAssert.h"
#include "zxPropAccess.h"
#include "zxStoredForm.h"
#include "zxStoredObjects.h"

namespace {

constexpr char kSource[] = "scalDef";
constexpr char kProfileTag[] = "*PRFSET";
constexpr char kFlowProfileTag[] = "*PRFSETF";
constexpr char kSynclineTag[] = "*SNCSET";

nQarn::ifErrorStatus saveProfileBlock(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCScalDefImp&>(job).saveProfiles(stream);
}
nQarn::ifErrorStatus restoreProfileBlock(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCScalDefImp&>(job).restoreProfiles(stream);
}
nQarn::ifErrorStatus saveSynclineBlock(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCScalDefImp&>(job).saveSynclines(stream);
}
nQarn::ifErrorStatus restoreSynclineBlock(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCScalDefImp&>(job).restoreSynclines(stream);
}

// In stream order; every version holds the two object blocks after the tool. The general parameters
// came with version 4, after the extension parameters (version 3), but stand before them.
constexpr zxStoredBlock kScalBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    zxStoredBlock{"*PRFSET", &saveProfileBlock, &restoreProfileBlock, zxEveryVersion, zxBlockTested},
    zxStoredBlock{"*SNCSET", &saveSynclineBlock, &restoreSynclineBlock, zxEveryVersion, zxBlockTested},
    ZX_APPROX_BLOCK(vqCScalDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCScalDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(GeneralParams, 4),
    ZX_BASE_BLOCK(ExtensionParams, 3),
};

constexpr zxStoredConversion kScalConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCScalDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

constexpr zxStoredForm kScalStoredForm{kScalCycle.pszClassTag, 4, kScalCycle.pszSource, kScalBlocks,
                                       kScalConversions};

} // namespace

ZX_STORED_FORM(vqCScalDefImp, kScalStoredForm)

// The profiles the job works on are stored: the flow's while "ProfilesFlow" is enabled, else the one
// profile's. The enabled state decides, not the direction, so what a restore gives back is what the
// rules had switched on.
nQarn::ifErrorStatus vqCScalDefImp::saveProfiles(vqIDbOStream1* stream) {
    const zxScalAccessor c = scalCfg();
    if (c.isProfilesFlowEnabled()) {
        const vqCContourSet profiles = c.getProfilesFlow();
        return zxSaveObjectBlock(stream, kFlowProfileTag, profiles, profiles.count());
    }
    const vqCContourSet profile = c.getProfile();
    return zxSaveObjectBlock(stream, kProfileTag, profile, profile.count());
}

// The tag names the property; a block under another tag is read past, its objects dropped. The
// write goes to the set directly, and a refusal leaves the property as it was without failing.
nQarn::ifErrorStatus vqCScalDefImp::restoreProfiles(vqIDbIStream1* stream) {
    const zxStoredObjects block = zxRestoreObjectBlock(stream);
    if (block.sTag.str() == kFlowProfileTag)
        propSet(cfg.mpProp, zxScal::kpProfilesFlow, block.objects);
    else if (block.sTag.str() == kProfileTag)
        propSet(cfg.mpProp, zxScal::kpProfile, block.objects);
    return nQarn::ifOk;
}

// Disabled sync lines (a flow guided without them) are stored as none.
nQarn::ifErrorStatus vqCScalDefImp::saveSynclines(vqIDbOStream1* stream) {
    const zxScalAccessor c = scalCfg();
    const vqCContourSet lines = c.getSynclines();
    return zxSaveObjectBlock(stream, kSynclineTag, lines, c.isSynclinesEnabled() ? lines.count() : 0);
}

nQarn::ifErrorStatus vqCScalDefImp::restoreSynclines(vqIDbIStream1* stream) {
    const zxStoredObjects block = zxRestoreObjectBlock(stream);
    zxAssert(block.sTag.str() == kSynclineTag, "str==_TEXT(\"*SNCSET\")", kSource, 1268);
    const zxScalAccessor c = scalCfg();
    c.setSynclines(block.objects);
    // Only enabled sync lines are stored, so stored ones come back enabled, as they were saved: a job
    // whose rules enabled them where its stored values alone do not (a sync strategy set back to 0 in
    // direction 3) would otherwise reopen with them disabled, and its next save would drop them.
    if (block.objects.count() != 0) c.setSynclinesEnabled(true);
    return nQarn::ifOk;
}
