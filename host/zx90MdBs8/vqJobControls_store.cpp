// The stored blocks of the approximation, safety-surface and milling-surface controls, and the conversion of
// an old approximation setting (layout in vqStoredBlocks.h).
//
// Converting: jobs stored before milling areas existed keep their approximation setting as two
// values, under the mode key and the approximation key given. The stand-in's documents have no
// milling areas to refer to, so the conversion keeps the setting in the control's own parameters: a
// value under a key that is not the control's own name moves to that name (created when missing) and
// the key's property goes; a key that is the control's own name, or that the set does not hold as a
// value, is left alone. A move the set refuses leaves the value under its key.
#include "vqCIUnknownSet.h"
#include "vqCJobApproxCtrl.h"
#include "vqCJobMillSrfsCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqCPrPropertySet.h"
#include "vqPrProperty.h"
#include "vqStoredBlockProbe.h"
#include "vqStoredBlocks.h"

#include <cstring>

namespace {

constexpr const char kSafetyTag[] = "SafeSrfs";
// The milling-surface control keeps the job's "MillingSurfaces" under its tag; the forms with a
// version argument lay the block out alike.
constexpr const char kMillTag[] = "MillSrfs";
constexpr const char kMillSurfacesName[] = "MillingSurfaces";

nQarn::ifErrorStatus status(bool ok) {
    return ok ? nQarn::ifOk : nQarn::ifError;
}

void moveOldValue(vqCPrPropertySet& set, const char* key, const char* name) {
    if (!key || !name || std::strcmp(key, name) == 0) return;
    const vqPrProperty* old = set.find(key);
    if (!old || old->isLink() || !old->value()) return;
    if (set.setPropValue(name, *old->value(), true)) set.remove(key);
}

} // namespace

nQarn::ifErrorStatus vqCJobApproxCtrl::saveApprox(const char* tag, vqIDbOStream1* stream) {
    if (vqStoredBlockFails("saveApprox", mpSet) || !stream || !mpSet || !tag) return nQarn::ifError;
    try {
        vqCStoredWriter out(*stream);
        out.text(tag);
        vqWriteStoredLink(out, *mpSet, mpszMillAreaRefName);
        return status(out.ok());
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCJobApproxCtrl::restoreApprox(const char* tag, vqIDbIStream1* stream) {
    if (vqStoredBlockFails("restoreApprox", mpSet) || !stream || !mpSet || !tag) return nQarn::ifError;
    try {
        vqCStoredReader in(*stream);
        vqCStoredLink link;
        if (!in.tag(tag) || !vqReadStoredLink(in, link)) return nQarn::ifError;
        // A control without a milling-area parameter stores no link and takes none.
        if (!mpszMillAreaRefName) return status(!link.mbPresent);
        return status(vqApplyStoredLink(*mpSet, mpszMillAreaRefName, link));
    } catch (...) {
        return nQarn::ifError;
    }
}

void vqCJobApproxCtrl::convertV8ApproxToMArea(const char* modeKey, const char* approxKey) {
    if (vqStoredBlockFails("convertV8ApproxToMArea", mpSet) || !mpSet) return;
    try {
        moveOldValue(*mpSet, modeKey, mpszModeName);
        moveOldValue(*mpSet, approxKey, mpszApproxName);
    } catch (...) {
        // The setting stays as far as it was moved; the conversion reports nothing.
    }
}

nQarn::ifErrorStatus vqCJobSafetySrfsCtrl::saveSafeSrfs(vqIDbOStream1* stream) {
    if (vqStoredBlockFails("saveSafeSrfs", mpSet) || !stream || !mpSet) return nQarn::ifError;
    try {
        vqCStoredWriter out(*stream);
        out.text(kSafetyTag);
        return status(vqWriteStoredObjects<vqCSurfaceSet>(out, *mpSet, mpszSurfacesName));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCJobSafetySrfsCtrl::restoreSafeSrfs(vqIDbIStream1* stream) {
    if (vqStoredBlockFails("restoreSafeSrfs", mpSet) || !stream || !mpSet) return nQarn::ifError;
    try {
        vqCStoredReader in(*stream);
        vqCSurfaceSet surfaces;
        short flags = 0;
        if (!in.tag(kSafetyTag) || !vqReadStoredObjects(in, surfaces, flags)) return nQarn::ifError;
        if (!mpszSurfacesName) return status(surfaces.isEmpty() && flags == 0);
        return status(vqApplyStoredObjects(*mpSet, mpszSurfacesName, surfaces, flags));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCJobMillSrfsCtrl::saveMillSurfs(vqIDbOStream1* stream) {
    if (vqStoredBlockFails("saveMillSurfs", mpSet) || !stream || !mpSet) return nQarn::ifError;
    try {
        vqCStoredWriter out(*stream);
        out.text(kMillTag);
        return status(vqWriteStoredObjects<vqCSurfaceSet>(out, *mpSet, kMillSurfacesName));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCJobMillSrfsCtrl::saveMillSurfs(vqIDbOStream1* stream, int) {
    return saveMillSurfs(stream);
}

nQarn::ifErrorStatus vqCJobMillSrfsCtrl::restoreMillSurfs(vqIDbIStream1* stream, bool) {
    if (vqStoredBlockFails("restoreMillSurfs", mpSet) || !stream || !mpSet) return nQarn::ifError;
    try {
        vqCStoredReader in(*stream);
        vqCSurfaceSet surfaces;
        short flags = 0;
        if (!in.tag(kMillTag) || !vqReadStoredObjects(in, surfaces, flags)) return nQarn::ifError;
        return status(vqApplyStoredObjects(*mpSet, kMillSurfacesName, surfaces, flags));
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCJobMillSrfsCtrl::restoreMillSurfs(vqIDbIStream1* stream, int) {
    return restoreMillSurfs(stream, true);
}
