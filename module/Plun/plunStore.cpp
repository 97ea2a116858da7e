// The Plun cycle's stored form: version 4 with the common blocks and, right after the boundary set,
// the profile and the plunge points as object references.
#include "PlunCfg.h"
#include "plunCtrl.h"

#include "vqCIUnknownSet.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "zxAssert.h"
#include "zxStoredForm.h"
#include "zxStoredObjects.h"

namespace {

constexpr char kSource[] = "plunCtrl";
constexpr char kProfileTag[] = "*PRFSET";
constexpr char kPlungepointTag[] = "*PPSET";

nQarn::ifErrorStatus saveProfileBlock(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCPlunDefImp&>(job).saveProfiles(stream);
}
nQarn::ifErrorStatus restoreProfileBlock(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCPlunDefImp&>(job).restoreProfiles(stream);
}
nQarn::ifErrorStatus savePlungepointBlock(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return static_cast<vqCPlunDefImp&>(job).savePlungepoints(stream);
}
nQarn::ifErrorStatus restorePlungepointBlock(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return static_cast<vqCPlunDefImp&>(job).restorePlungepoints(stream);
}

// In stream order; every version holds the two object blocks after the boundary set. The general
// parameters came with version 4, after the extension parameters (version 3), but stand before them.
constexpr zxStoredBlock kPlunBlocks[] = {
    ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
    ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
    ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
    ZX_BASE_BLOCK(Boundaryset, zxEveryVersion),
    zxStoredBlock{"*PRFSET", &saveProfileBlock, &restoreProfileBlock, zxEveryVersion, zxBlockTested},
    zxStoredBlock{"*PPSET", &savePlungepointBlock, &restorePlungepointBlock, zxEveryVersion, zxBlockTested},
    ZX_APPROX_BLOCK(vqCPlunDefImp, mModelApproxCtrl, kzxModelApproxTag, 2),
    ZX_SAFETY_BLOCK(vqCPlunDefImp, mSafetySrfsCtrl, 2),
    ZX_BASE_BLOCK(GeneralParams, 4),
    ZX_BASE_BLOCK(ExtensionParams, 3),
};

constexpr zxStoredConversion kPlunConversions[] = {
    ZX_FRAME_CONVERSION,
    ZX_APPROX_CONVERSION(vqCPlunDefImp, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
};

constexpr zxStoredForm kPlunStoredForm{kPlunCycle.pszClassTag, 4, kPlunCycle.pszSource, kPlunBlocks,
                                       kPlunConversions};

// The block's objects; its tag must be there (the assertion names it).
vqCContourSet restoreObjects(vqIDbIStream1* stream, const char* tag, const char* assertion, int line) {
    zxStoredObjects block = zxRestoreObjectBlock(stream);
    zxAssert(block.sTag.str() == tag, assertion, kSource, line);
    return block.objects;
}

} // namespace

ZX_STORED_FORM(vqCPlunDefImp, kPlunStoredForm)

// The profile is stored only where the calculation uses it, along the profile (direction 3), and
// only while the host lets it be stored (flag 0x40 clear); otherwise the count 0 and no references.
nQarn::ifErrorStatus vqCPlunDefImp::saveProfiles(vqIDbOStream1* stream) {
    const zxPlunAccessor c = plunCfg();
    const vqCContourSet profiles = c.getProfile();
    const bool stored = c.getMachiningDirection() == zxPlun::kAlongProfile && c.isProfileStorable();
    return zxSaveObjectBlock(stream, kProfileTag, profiles, stored ? profiles.count() : 0);
}

nQarn::ifErrorStatus vqCPlunDefImp::restoreProfiles(vqIDbIStream1* stream) {
    plunCfg().setProfile(restoreObjects(stream, kProfileTag, "buffer==_TEXT(\"*PRFSET\")", 393));
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCPlunDefImp::savePlungepoints(vqIDbOStream1* stream) {
    const vqCContourSet points = plunCfg().getPlungepoints();
    return zxSaveObjectBlock(stream, kPlungepointTag, points, points.count());
}

nQarn::ifErrorStatus vqCPlunDefImp::restorePlungepoints(vqIDbIStream1* stream) {
    plunCfg().setPlungepoints(restoreObjects(stream, kPlungepointTag, "buffer==_TEXT(\"*PPSET\")", 411));
    return nQarn::ifOk;
}
