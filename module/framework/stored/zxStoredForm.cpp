// Save and restore of every cycle's stored form, driven by the cycle's table of blocks.
#include "zxStoredForm.h"

#include "zxAssert.h"
#include "zxCycleJobDef.h"
#include "zxJobLifecycle.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <optional>

namespace {

constexpr char kRestoreFromVersion[] = "RestoreFromVersion";

bool fails(nQarn::ifErrorStatus status, bool tested) {
    return tested && status != nQarn::ifOk;
}

bool readsBlocks(zxCycleJobDef& job, const zxStoredForm& form, vqIDbIStream1* stream, unsigned long version) {
    for (const zxStoredBlock& block : form) {
        if (version < block.nSince) continue;
        if ((block.nOptions & zxOnlyInItsVersion) && version != block.nSince) continue;
        if (fails(block.pfnRestore(job, stream), !(block.nOptions & zxRestoreUntested))) return false;
    }
    for (std::size_t i = 0; i < form.nConversions; ++i) {
        const zxStoredConversion& conversion = form.pConversions[i];
        if (conversion.nBelow != 0 && version >= conversion.nBelow) continue;
        if (conversion.pfnConvert(job) != nQarn::ifOk) return false;
    }
    return true;
}

// Whether the job's "JobType" is still its own type id, exactly as its own restore compares it.
bool holdsOwnType(zxCycleJobDef& job) {
    vqCString type;
    return propGet(job.cfg.mpProp, kpJobType, type) && type.str() == job.lifecycleSpec().pszTypeId;
}

} // namespace

nQarn::ifErrorStatus zxSaveStoredForm(zxCycleJobDef& job, const zxStoredForm& form, vqIDbOStream1* stream) {
    try {
        zxAssert(stream != nullptr, "pOS", form.pszSource, 36);
        if (!job.cfg.mpProp) return nQarn::ifError;
        // A job whose type id was overwritten would be refused by its own restore: it is not saved, so
        // that no document holds a job that cannot be loaded again.
        if (!holdsOwnType(job)) return nQarn::ifError;
        if (job.saveVersion(stream, form.nVersion) != nQarn::ifOk) return nQarn::ifError;
        for (const zxStoredBlock& block : form) {
            if (block.nOptions & zxOnlyInItsVersion) continue;
            if (fails(block.pfnSave(job, stream), !(block.nOptions & zxSaveUntested))) return nQarn::ifError;
        }
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus zxRestoreStoredForm(zxCycleJobDef& job, const zxStoredForm& form,
                                         vqIDbIStream1* stream) {
    // Declared before the loading mode's scope so that it goes after the mode is 0 again.
    std::optional<zxTempProperty> restoreFromVersion;
    try {
        zxLoadingModeScope loading(job.mnLoadingMode, zxCycleJobDef::kRestoring);
        // Without a stream or a set there is nothing to read from or into; the host would be handed
        // a null pointer.
        if (!stream || !job.cfg.mpProp) return nQarn::ifError;
        unsigned long version = 0;
        if (job.restoreVersion(stream, version) != nQarn::ifOk) return nQarn::ifError;
        // No version of this form is 0, and a newer one may hold blocks it cannot read: refused
        // before anything goes into the job, unless the form reads it as its own.
        if (version == 0 || (version > form.nVersion && !form.readsNewerVersions())) return nQarn::ifError;
        restoreFromVersion.emplace(job.cfg.mpProp, kRestoreFromVersion, version);
        return readsBlocks(job, form, stream, version) ? nQarn::ifOk : nQarn::ifError;
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus zxConvertFrame(zxCycleJobDef& job) {
    return job.convertV6TcsToFrame();
}
