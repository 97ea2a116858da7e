// The stored form every cycle's job shares: a class tag, a version and a table of blocks that drives
// save and restore, and the named conversions of older data that end every restore.
#pragma once

#include "nQarn.h"
#include "vqCCycleJobDefImp.h"
#include "zxCycleJobDef.h"

#include <cstddef>

class vqIDbIStream1;
class vqIDbOStream1;

using zxSaveBlockFn = nQarn::ifErrorStatus (*)(zxCycleJobDef& job, vqIDbOStream1* stream);
using zxRestoreBlockFn = nQarn::ifErrorStatus (*)(zxCycleJobDef& job, vqIDbIStream1* stream);
using zxConversionFn = nQarn::ifErrorStatus (*)(zxCycleJobDef& job);

// Options of a block: whose answer is not tested.
enum : unsigned char {
    zxBlockTested = 0x0,
    zxSaveUntested = 0x1,    // save goes on after the block fails
    zxRestoreUntested = 0x2, // restore goes on after the block fails
    // A block that only stores of exactly the version nSince hold (a version that wrote some blocks
    // twice): save never writes it, and restore reads it only from that version.
    zxOnlyInItsVersion = 0x4,
};

// One block after the version, in stream order: written by every save, read by a restore whose
// stored version is nSince or above; zxEveryVersion for the blocks every version holds.
inline constexpr unsigned long zxEveryVersion = 0;

struct zxStoredBlock {
    const char* pszName; // the save operation's name, "saveStandardCfgParams"
    zxSaveBlockFn pfnSave;
    zxRestoreBlockFn pfnRestore;
    unsigned long nSince;
    unsigned char nOptions;
};

// One conversion of older data, run after the blocks when the stored version is below nBelow (0: for
// every version). Its non-zero answer fails the restore.
struct zxStoredConversion {
    const char* pszName;
    zxConversionFn pfnConvert;
    unsigned long nBelow;
};

// Options of a stored form: what a restore does with a stored version above the form's own.
enum : unsigned char {
    zxRefuseNewerVersion =
        0x0, // refused before anything is read: its layout may hold blocks this form cannot read
    zxNewerVersionAsOwn = 0x1, // read as the form's own version, whatever the newer one holds beyond it
};

// What a cycle states about its stored form.
struct zxStoredForm {
    const char* pszClassTag; // "Jobdef@" and the type id
    unsigned long nVersion;  // the version save writes
    const char* pszSource;   // the unit its assertions name, "castDef"
    const zxStoredBlock* pBlocks;
    std::size_t nBlocks;
    const zxStoredConversion* pConversions;
    std::size_t nConversions;
    unsigned char nOptions;

    template <std::size_t B, std::size_t C>
    constexpr zxStoredForm(const char* classTag, unsigned long version, const char* source,
                           const zxStoredBlock (&blocks)[B], const zxStoredConversion (&conversions)[C],
                           unsigned char options = zxRefuseNewerVersion)
        : pszClassTag(classTag), nVersion(version), pszSource(source), pBlocks(blocks), nBlocks(B),
          pConversions(conversions), nConversions(C), nOptions(options) {}

    bool readsNewerVersions() const { return (nOptions & zxNewerVersionAsOwn) != 0; }

    const zxStoredBlock* begin() const { return pBlocks; }
    const zxStoredBlock* end() const { return pBlocks + nBlocks; }
};

// save: a null stream fails the assertion "pOS" (the form's source); a job with no bound set, or whose
// "JobType" is not its own type id (its restore would refuse it), answers 2 before writing anything. Then the
// version, then every block in table order; the first tested block that fails ends the save with 2, leaving
// what was written in the stream. 0 otherwise; nothing thrown escapes.
nQarn::ifErrorStatus zxSaveStoredForm(zxCycleJobDef& job, const zxStoredForm& form, vqIDbOStream1* stream);

// restore: the loading mode is 6 while it runs. A null stream or a job with no bound set answers 2.
// Reads the version v; a version the form does not know (0, or above nVersion unless the form reads
// newer versions as its own) answers 2 before anything is read into the job. Otherwise puts v
// into the set as "RestoreFromVersion" (unsigned long; the write's answer is not tested); reads the
// blocks whose nSince is at most v in table order, then runs the conversions. Afterwards, on every way out,
// the loading mode is 0 first and then "RestoreFromVersion" is removed. A tested block or a conversion that
// fails, or anything thrown, answers 2; what the blocks read before stays in the job.
nQarn::ifErrorStatus zxRestoreStoredForm(zxCycleJobDef& job, const zxStoredForm& form, vqIDbIStream1* stream);

// ---- Rows ----

template <nQarn::ifErrorStatus (vqCCycleJobDefImp::*save)(vqIDbOStream1*)>
nQarn::ifErrorStatus zxSaveByBase(zxCycleJobDef& job, vqIDbOStream1* stream);
template <nQarn::ifErrorStatus (vqCCycleJobDefImp::*restore)(vqIDbIStream1*)>
nQarn::ifErrorStatus zxRestoreByBase(zxCycleJobDef& job, vqIDbIStream1* stream);

// A block of the host's job base: ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion) reads with
// restoreStandardCfgParams what saveStandardCfgParams writes.
#define ZX_BASE_BLOCK(Block, since)                                                                          \
    zxStoredBlock {                                                                                          \
        "save" #Block, &zxSaveByBase<&vqCCycleJobDefImp::save##Block>,                                       \
            &zxRestoreByBase<&vqCCycleJobDefImp::restore##Block>, since, zxBlockTested                       \
    }

template <class Job, class Control, Control Job::*member, const char* tag>
nQarn::ifErrorStatus zxSaveApproxOf(zxCycleJobDef& job, vqIDbOStream1* stream);
template <class Job, class Control, Control Job::*member, const char* tag>
nQarn::ifErrorStatus zxRestoreApproxOf(zxCycleJobDef& job, vqIDbIStream1* stream);

// An approximation control's block under its tag (a named constant text: kModelTag).
#define ZX_APPROX_BLOCK(Job, member, tag, since)                                                             \
    zxStoredBlock {                                                                                          \
        "saveApprox", &zxSaveApproxOf<Job, decltype(Job::member), &Job::member, tag>,                        \
            &zxRestoreApproxOf<Job, decltype(Job::member), &Job::member, tag>, since, zxBlockTested          \
    }

template <class Job, class Control, Control Job::*member>
nQarn::ifErrorStatus zxSaveSafetyOf(zxCycleJobDef& job, vqIDbOStream1* stream);
template <class Job, class Control, Control Job::*member>
nQarn::ifErrorStatus zxRestoreSafetyOf(zxCycleJobDef& job, vqIDbIStream1* stream);

// A safety-surface control's block.
#define ZX_SAFETY_BLOCK(Job, member, since)                                                                  \
    zxStoredBlock {                                                                                          \
        "saveSafeSrfs", &zxSaveSafetyOf<Job, decltype(Job::member), &Job::member>,                           \
            &zxRestoreSafetyOf<Job, decltype(Job::member), &Job::member>, since, zxBlockTested               \
    }

nQarn::ifErrorStatus zxConvertFrame(zxCycleJobDef& job);
template <class Job, class Control, Control Job::*member, const char* modeKey, const char* approxKey>
nQarn::ifErrorStatus zxConvertApproxOf(zxCycleJobDef& job);

// The base's conversion of old frame data, for every version; its answer is tested.
#define ZX_FRAME_CONVERSION                                                                                  \
    zxStoredConversion {                                                                                     \
        "convertV6TcsToFrame", &zxConvertFrame, 0                                                            \
    }

// An approximation control's conversion of an old setting under the two keys (named constant
// texts), for every version. The host gives it no answer, so it never fails the restore.
#define ZX_APPROX_CONVERSION(Job, member, modeKey, approxKey)                                                \
    zxStoredConversion {                                                                                     \
        "convertV8ApproxToMArea",                                                                            \
            &zxConvertApproxOf<Job, decltype(Job::member), &Job::member, modeKey, approxKey>, 0              \
    }

// The blocks and conversions of the surface cycles whose stored form has nothing beyond the common
// blocks (Cast, Rupp; version 4), for a job class with the members mModelApproxCtrl and
// mSafetySrfsCtrl. In stream order; the general parameters came with version 4, after the extension
// parameters (version 3), but stand before them. Both conversions run after every restore.
inline constexpr char kzxModelApproxTag[] = "MODEL";
inline constexpr char kzxApproxModeKey[] = "*3DFMODE";
inline constexpr char kzxApproxKey[] = "*APPROX";

template <class Job> struct zxCommonStoredForm {
    static constexpr zxStoredBlock kBlocks[] = {
        ZX_BASE_BLOCK(StandardCfgParams, zxEveryVersion),
        ZX_BASE_BLOCK(FrameRef, zxEveryVersion),
        ZX_BASE_BLOCK(ToolRef, zxEveryVersion),
        ZX_BASE_BLOCK(Boundaryset, zxEveryVersion),
        ZX_APPROX_BLOCK(Job, mModelApproxCtrl, kzxModelApproxTag, 2),
        ZX_SAFETY_BLOCK(Job, mSafetySrfsCtrl, 2),
        ZX_BASE_BLOCK(GeneralParams, 4),
        ZX_BASE_BLOCK(ExtensionParams, 3),
    };
    static constexpr zxStoredConversion kConversions[] = {
        ZX_FRAME_CONVERSION,
        ZX_APPROX_CONVERSION(Job, mModelApproxCtrl, kzxApproxModeKey, kzxApproxKey),
    };
};

// Defines the three vqIPersistent1 operations of Job, which declares them, over its stored form.
#define ZX_STORED_FORM(Job, form)                                                                            \
    const char* Job::persistentClassName() {                                                                 \
        return (form).pszClassTag;                                                                           \
    }                                                                                                        \
    nQarn::ifErrorStatus Job::save(vqIDbOStream1* stream) {                                                  \
        return zxSaveStoredForm(*this, form, stream);                                                        \
    }                                                                                                        \
    nQarn::ifErrorStatus Job::restore(vqIDbIStream1* stream) {                                               \
        return zxRestoreStoredForm(*this, form, stream);                                                     \
    }

// ---- Definitions of the row templates ----

template <nQarn::ifErrorStatus (vqCCycleJobDefImp::*save)(vqIDbOStream1*)>
nQarn::ifErrorStatus zxSaveByBase(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return (static_cast<vqCCycleJobDefImp&>(job).*save)(stream);
}
template <nQarn::ifErrorStatus (vqCCycleJobDefImp::*restore)(vqIDbIStream1*)>
nQarn::ifErrorStatus zxRestoreByBase(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return (static_cast<vqCCycleJobDefImp&>(job).*restore)(stream);
}

template <class Job, class Control, Control Job::*member, const char* tag>
nQarn::ifErrorStatus zxSaveApproxOf(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return (static_cast<Job&>(job).*member).saveApprox(tag, stream);
}
template <class Job, class Control, Control Job::*member, const char* tag>
nQarn::ifErrorStatus zxRestoreApproxOf(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return (static_cast<Job&>(job).*member).restoreApprox(tag, stream);
}

template <class Job, class Control, Control Job::*member>
nQarn::ifErrorStatus zxSaveSafetyOf(zxCycleJobDef& job, vqIDbOStream1* stream) {
    return (static_cast<Job&>(job).*member).saveSafeSrfs(stream);
}
template <class Job, class Control, Control Job::*member>
nQarn::ifErrorStatus zxRestoreSafetyOf(zxCycleJobDef& job, vqIDbIStream1* stream) {
    return (static_cast<Job&>(job).*member).restoreSafeSrfs(stream);
}

template <class Job, class Control, Control Job::*member, const char* modeKey, const char* approxKey>
nQarn::ifErrorStatus zxConvertApproxOf(zxCycleJobDef& job) {
    (static_cast<Job&>(job).*member).convertV8ApproxToMArea(modeKey, approxKey);
    return nQarn::ifOk;
}
