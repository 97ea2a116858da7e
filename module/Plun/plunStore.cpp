// The Plun cycle's stored form: version 4 with the common blocks and, right after the boundary set,
// the profile and the plunge points as object references.
#include "PlunCfg.h"
#include "plunCtrl.h"

#include "vqCIUnknownSet.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "zxAssert.h"
#include "zxStoredForm.h"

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

// The tag, the count and a reference to each object, the first on; every write is tested.
nQarn::ifErrorStatus saveObjects(vqIDbOStream1* stream, const char* tag, const vqCContourSet& objects,
                                 int count) {
    if (stream->writeString(tag) != 0) return nQarn::ifError;
    if (stream->writeCount(static_cast<unsigned long>(count)) != 0) return nQarn::ifError;
    for (int i = 0; i < count; ++i)
        if (stream->writeObjectRef(objects.object(i)) != 0) return nQarn::ifError;
    return nQarn::ifOk;
}

// The tag must be there (the assertion names it); then the count and the references, whose answers
// are not tested: a reference that no longer resolves is left out and the others keep their order.
// A read that leaves its variable as it was has not moved the stream (the host's rule), so the
// stream has ended or holds something else: the references stop there, and the blocks after them
// find the stream as it stands.
vqCContourSet restoreObjects(vqIDbIStream1* stream, const char* tag, const char* assertion, int line) {
    vqCString buffer;
    stream->readString(buffer);
    zxAssert(buffer.str() == tag, assertion, kSource, line);
    unsigned long count = 0;
    stream->readCount(count);
    vqCContourSet objects;
    // Any value other than null tells a read that did not take its item.
    vqIUnknown* const untouched = reinterpret_cast<vqIUnknown*>(&objects);
    for (unsigned long i = 0; i < count; ++i) {
        vqIUnknown* object = untouched;
        const int read = stream->readObjectRef(&object);
        if (object == untouched) break;
        if (read == 0 && object) objects.add(object);
        if (object) object->relRef();
    }
    return objects;
}

} // namespace

ZX_STORED_FORM(vqCPlunDefImp, kPlunStoredForm)

// The profile is stored only where the calculation uses it, along the profile (direction 3), and
// only while the host lets it be stored (flag 0x40 clear); otherwise the count 0 and no references.
nQarn::ifErrorStatus vqCPlunDefImp::saveProfiles(vqIDbOStream1* stream) {
    const zxPlunAccessor c = plunCfg();
    const vqCContourSet profiles = c.getProfile();
    const bool stored = c.getMachiningDirection() == zxPlun::kAlongProfile && c.isProfileStorable();
    return saveObjects(stream, kProfileTag, profiles, stored ? profiles.count() : 0);
}

nQarn::ifErrorStatus vqCPlunDefImp::restoreProfiles(vqIDbIStream1* stream) {
    plunCfg().setProfile(restoreObjects(stream, kProfileTag, "buffer==_TEXT(\"*PRFSET\")", 393));
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCPlunDefImp::savePlungepoints(vqIDbOStream1* stream) {
    const vqCContourSet points = plunCfg().getPlungepoints();
    return saveObjects(stream, kPlungepointTag, points, points.count());
}

nQarn::ifErrorStatus vqCPlunDefImp::restorePlungepoints(vqIDbIStream1* stream) {
    plunCfg().setPlungepoints(restoreObjects(stream, kPlungepointTag, "buffer==_TEXT(\"*PPSET\")", 411));
    return nQarn::ifOk;
}
