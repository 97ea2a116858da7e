// The reference job link of the cycles driven by another job of the document: the property
// "Refjob", the note while it is missing, the copy of the reference job's parameters, the removal
// rule, the stored block, the job-exchange entry and the status rule, as one cycle's handlers and
// operations put them together.
#pragma once

#include "nQarn.h"
#include "vqCPrPropertySet.h"
#include "vqCPropAddress.h"
#include "vqIfPtr.h"
#include "vqPrPropSetReactor.h"
#include "zxMessageTable.h"
#include "zxStoredForm.h"

#include <cstddef>

class vqCPofStatusHelp;
class vqIDbIStream1;
class vqIDbOStream1;
class zxCfgReader;
class zxCfgWriter;
class zxCycleJobDef;
struct _pofStatCfg;

inline constexpr char kpRefjob[] = "Refjob";
// The job message posted while the job has no reference job.
inline constexpr char kmMissingRefjob[] = "MissingRefjob";
// The tag of the stored block and of the job-exchange entry.
inline constexpr char kcRefJobTag[] = "*REFJOB";
// The status key of the reference job's toolpath.
inline constexpr char kcRefPofInfoKey[] = "*REFPOFINFO";

// The addresses into the reference job the message maps and rules use, built when the module loads:
// the referenced set itself ("Refjob" "."), its boundary and its frame ("Refjob/Boundary",
// "Refjob/FrameRef"), and any parameter of it by name.
const vqCPropAddress& zxRefJobErasedAddress();
const vqCPropAddress& zxRefBoundaryAddress();
const vqCPropAddress& zxRefFrameAddress();

// The rows of the three texts of the link in a cycle's message table: "NoRefJb", "QOvrPar", "DelJb".
struct zxRefJobRows {
    int nMissing;
    int nOverwrite;
    int nErase;
};

// How a row of a cycle's copy list reads the reference job's value and writes it into the own
// parameter of the same name, or of the row's own name when it has one (the set converts into the
// own parameter's type).
enum class zxRefKind : unsigned char {
    eNumber,         // a whole number (long)
    eReal,           // a double
    eText,           // a vqCString
    eContours,       // a vqCContourSet
    eSurfaces,       // a vqCSurfaceSet
    eReferenceAny,   // a reference to the set the path reaches, also to no set ("MillAreaRef")
    eReferenceToSet, // a reference to the set the path reaches, only when it reaches one ("Tool")
};
struct zxRefCopyRow {
    const char* pszName; // the reference job's parameter
    zxRefKind eKind;
    const char* pszOwnName = nullptr; // the own parameter it fills; null: the same name
};

// The set the job's "Refjob" refers to; null when the property is missing or refers to no set.
vqCPrPropertySet* zxRefJobSet(const vqCPrPropertySet* own);

// An interface of the object that controls the set (a job's reactor answers the job's faces), with
// one reference; null without a set, a controller or an answer.
template <class I> vqIfPtr<I> zxControllerFace(const vqCPrPropertySet* set) {
    vqIfPtr<I> face;
    vqPrPropSetReactor* controller = set ? set->controller() : nullptr;
    void* out = nullptr;
    if (controller && controller->queryInterface(vqIfPtr<I>::name(), &out) && out)
        face.attach(static_cast<I*>(out));
    return face;
}

// The identity of the object that controls the set ("vqIUnknown"), likewise.
inline vqIUnknownPtr zxControllerIdentity(const vqCPrPropertySet* set) {
    vqIUnknownPtr identity;
    vqPrPropSetReactor* controller = set ? set->controller() : nullptr;
    void* out = nullptr;
    if (controller && controller->queryInterface("vqIUnknown", &out) && out)
        identity.attach(static_cast<vqIUnknown*>(out));
    return identity;
}

// The link of one job, over its message table. Every operation reads "Refjob" afresh. What a host call
// or an accessor throws passes on; the thrown false of a refusing answer is the handler's own.
class zxRefJobLink {
public:
    zxRefJobLink(zxCycleJobDef& job, const zxMessageTable& table, const zxRefJobRows& rows)
        : mJob(job), mTable(table), mRows(rows) {}

    vqCPrPropertySet* referenceSet() const;
    // The reference note: without a reference job "MissingRefjob" (level 6, severity 4, "NoRefJb",
    // flags 0) is posted, with one it is removed. True when there is a reference job.
    bool note() const;
    // The question whether to take the reference job's parameters over (no key, level 1, severity 1,
    // "QOvrPar", flags 0x4003): false for the declining answer 2.
    bool askOverwrite() const;
    // The copy list, row by row, while the own set's notifications are held at mode 4 by the host's
    // override scope: only a value that reads is written, a refused write is skipped silently, a
    // missing own parameter is created.
    void copy(const zxRefCopyRow* rows, std::size_t count) const;
    template <std::size_t N> void copy(const zxRefCopyRow (&rows)[N]) const { copy(rows, N); }
    // The job's "FormulaExtension", when it has one that answers vqIFormulaObjectExtension1, is given
    // the reference job's identity (null when the referenced set has no controller); its answer is
    // not used.
    void handOverFormulas() const;
    // The reference job is going away: asks "DelJb" (no key, level 0, severity 2, flags 0x8014); the
    // answer 4 throws false, which vetoes the removal; any other answer takes the job's own set out
    // of its parent set (nothing when it has none; the answer is not tested).
    void erased() const;

    // The change rule's refusal (throws false) of a reference job that is the job itself or whose
    // chain of reference jobs (each set's "Refjob") comes back to the job. Every road that links the
    // job (the host's edit, a mode-5 import, a restore) passes the rule, so a refused link is never
    // made. The chain is walked only when the host lists an object that refers to the job
    // (getReferencingEnum), or gives no list: a job that nothing refers to yet, as each new link of a
    // chain built job by job, costs no walk.
    void refuseLeadingBack() const;

    // The status rule: the reference job's own status check with a local status and the same
    // settings (its answer untested), whose status 3 sets this status to 3; then checkPofInfo with
    // "*REFPOFINFO", the reference job (or null) and 3. The checks of a chain of reference jobs run
    // one after another from its far end, each once, and none inside another; a chain that leads back
    // to a job whose status check is running already runs no second check of it.
    void statusRule(vqCPofStatusHelp& help, _pofStatCfg* settings) const;

    // Mode 5, writing: the further argument must be a job exporter (the assertion "pJobExport" at the
    // cycle's source and the given line fails otherwise); with a reference job whose exporter text
    // reads, "*REFJOB" with that text (at most 63 characters). A refused write throws false.
    void writeExchange(zxCfgWriter& writer, int assertLine) const;
    // Reading, in every mode: every "*REFJOB" entry is consumed, since each exchange written works the
    // link out afresh, and one kept as a pass-through entry would stand ahead of the fresh one in the
    // next exchange and link the importing job elsewhere. In mode 5 the first entry with a text counts:
    // the further argument must be a job importer (the assertion "pJobImport" otherwise), which
    // resolves it; a job with a set becomes the reference job, set on the job's own set, unless the
    // change rule refuses it as leading back to the job: then the old link stays.
    void readExchange(zxCfgReader& reader, int assertLine) const;

    // Makes the set the job's reference job ("Refjob" from the own set to it); the set's answer, false
    // also when the change rule refuses a set that leads back to the job, which is then not linked.
    bool refer(vqCPrPropertySet* target) const;

private:
    vqCString text(int row) const;

    zxCycleJobDef& mJob;
    const zxMessageTable& mTable;
    zxRefJobRows mRows;
};

// The stored block: the tag "*REFJOB" and the object reference of the reference job's
// vqIZxCycleJobDef1 (null without one); a write that fails fails the block. Restore requires the tag
// (else the assertion "strBuffer==_TEXT(\"*REFJOB\")" at the job's source fails the restore) and a
// readable object reference; an object that answers vqIZxCycleJobDef1 and has a set becomes the
// reference job unless the change rule refuses it as leading back to the job; anything else leaves
// "Refjob" as it was. A job whose set holds a value under "Refjob" fails the block, linked or not.
nQarn::ifErrorStatus zxSaveRefJobBlock(zxCycleJobDef& job, vqIDbOStream1* stream);
nQarn::ifErrorStatus zxRestoreRefJobBlock(zxCycleJobDef& job, vqIDbIStream1* stream);

#define ZX_REFJOB_BLOCK(since)                                                                               \
    zxStoredBlock {                                                                                          \
        "saveRefJob", &zxSaveRefJobBlock, &zxRestoreRefJobBlock, since, zxBlockTested                        \
    }
