// The reference job link.
#include "zxRefJobLink.h"

#include "vqCIUnknownSet.h"
#include "vqCPofStatusHelp.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqIFormulaObjectExtension1.h"
#include "vqIGenericObject.h"
#include "vqIObjectEnum.h"
#include "vqIPofStatusCheck1.h"
#include "vqIZentroxApp1.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIZxJobExport.h"
#include "vqIZxJobImport.h"
#include "vqIfGenValue.h"
#include "zxAssert.h"
#include "zxCfgReader.h"
#include "zxCfgWriter.h"
#include "zxCycleJobDef.h"
#include "zxGenValues.h"
#include "zxKeyPass.h"
#include "zxPropAccess.h"
#include "zxSetScopes.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kMissingLevel = 6;
constexpr int kMissingSeverity = 4;
constexpr int kOverwriteFlags = 0x4003;
constexpr int kOverwriteDeclined = 2;
constexpr int kEraseFlags = 0x8014;
constexpr int kEraseRefused = 4;
constexpr int kCopyNotificationMode = 4;
constexpr short kChangedStatus = 3;
constexpr int kPofInfoLevel = 3;
// The exporter's text holds at most 63 characters and the terminator.
constexpr int kReferenceTextSize = 64;
constexpr char kFormulaExtension[] = "FormulaExtension";

// The status checks of a reference chain, run one after another from the chain's far end instead of
// each inside the one of the job that follows it, so that a chain of any length takes no stack per
// job: the outermost status rule walks the chain, and the rule of each job checked meanwhile finds
// the status of its own reference job among those checked already. A chain that comes back to a job
// whose check is running or still to come ends there. Kept while the outermost rule runs; the
// module runs on the host's one thread.
struct zxChainStatus {
    static constexpr int kNoCheck = -1;
    int nRules = 0;
    std::unordered_map<const vqCPrPropertySet*, int> checked; // a job's status, or kNoCheck
    std::unordered_set<const vqCPrPropertySet*> pending;      // running or still to come
};

zxChainStatus& chainStatus() {
    static zxChainStatus walk;
    return walk;
}

class zxStatusRuleScope {
public:
    explicit zxStatusRuleScope(const vqCPrPropertySet* own) : mpOwn(own) {
        zxChainStatus& walk = chainStatus();
        ++walk.nRules;
        mbMarked = own && walk.pending.insert(own).second;
    }
    ~zxStatusRuleScope() {
        zxChainStatus& walk = chainStatus();
        if (mbMarked) walk.pending.erase(mpOwn);
        if (--walk.nRules == 0) {
            walk.checked.clear();
            walk.pending.clear();
        }
    }
    zxStatusRuleScope(const zxStatusRuleScope&) = delete;
    zxStatusRuleScope& operator=(const zxStatusRuleScope&) = delete;

private:
    const vqCPrPropertySet* mpOwn;
    bool mbMarked = false;
};

// The status the reference job's own check gives (with a local status that starts at 0 and the
// settings), checking the chain from it on that is not checked yet; kNoCheck when it has no status
// check or its check is running already.
int referenceStatus(vqCPrPropertySet* reference, _pofStatCfg* settings) {
    zxChainStatus& walk = chainStatus();
    const auto known = walk.checked.find(reference);
    if (known != walk.checked.end()) return known->second;
    if (walk.pending.count(reference) != 0) return zxChainStatus::kNoCheck;
    std::vector<vqCPrPropertySet*> chain;
    for (vqCPrPropertySet* member = reference;
         member && walk.checked.count(member) == 0 && walk.pending.insert(member).second;
         member = zxRefJobSet(member))
        chain.push_back(member);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        int status = zxChainStatus::kNoCheck;
        const vqIfPtr<vqIPofStatusCheck1> check = zxControllerFace<vqIPofStatusCheck1>(*it);
        if (!check.isNull()) {
            short own = 0;
            check->pofStatusCheck(&own, settings);
            status = own;
        }
        walk.pending.erase(*it);
        walk.checked[*it] = status;
    }
    return walk.checked[reference];
}

// Whether anything refers to the job, as the host lists the objects whose sets refer to the job's set.
// A host that gives no list rules nothing out.
bool isReferred(zxCycleJobDef& job) {
    vqIGenericObject& object = job;
    vqIObjectEnum* referring = nullptr;
    if (object.getReferencingEnum(&referring) != nQarn::ifOk || !referring) return true;
    vqIUnknown* first = nullptr;
    const bool any = referring->next(&first) == nQarn::ifOk || first;
    if (first) first->relRef();
    referring->relRef();
    return any;
}

// Whether the target as the job's reference job leads back to the job: it is the job's own set, or its
// chain of reference jobs comes to the job's set.
bool leadsBackTo(zxCycleJobDef& job, const vqCPrPropertySet* target) {
    const vqCPrPropertySet* own = job.cfg.mpProp;
    if (!own || !target) return false;
    if (target == own) return true;
    // A chain comes back to the job only through a job that refers to it: the usual link, of a job
    // that no job follows yet, walks nothing, and a chain built job by job costs each link the same.
    if (!isReferred(job)) return false;
    std::unordered_set<const vqCPrPropertySet*> walked;
    for (const vqCPrPropertySet* member = target; member; member = zxRefJobSet(member)) {
        if (member == own) return true;
        // A circle of other jobs that does not pass this one.
        if (!walked.insert(member).second) return false;
    }
    return false;
}

template <class T> void copyValue(vqCPrPropertySet* own, const char* path, const char* name) {
    T value{};
    if (propGet(own, path, value)) propSet(own, name, value);
}

void copyReference(vqCPrPropertySet* own, const char* path, const char* name, bool onlyToSet) {
    vqCPrPropertySet* target = nullptr;
    if (!propGet<vqCPrPropertySet*>(own, path, target)) return;
    if (onlyToSet && !target) return;
    own->set(vqPrPropRef(name, own, target), nullptr, false);
}

} // namespace

const vqCPropAddress& zxRefJobErasedAddress() {
    static const vqCPropAddress address(kpRefjob, ".", nullptr);
    return address;
}
const vqCPropAddress& zxRefBoundaryAddress() {
    static const vqCPropAddress address(kpRefjob, "Boundary", nullptr);
    return address;
}
const vqCPropAddress& zxRefFrameAddress() {
    static const vqCPropAddress address(kpRefjob, "FrameRef", nullptr);
    return address;
}

namespace {
[[maybe_unused]] const bool kBuiltAtLoad =
    (zxRefJobErasedAddress(), zxRefBoundaryAddress(), zxRefFrameAddress(), true);
} // namespace

vqCPrPropertySet* zxRefJobSet(const vqCPrPropertySet* own) {
    vqCPrPropertySet* target = nullptr;
    propGet<vqCPrPropertySet*>(own, kpRefjob, target);
    return target;
}

vqCPrPropertySet* zxRefJobLink::referenceSet() const {
    return zxRefJobSet(mJob.cfg.mpProp);
}

vqCString zxRefJobLink::text(int row) const {
    vqIfPtr<vqIZentroxApp1> application;
    mJob.getApplication(application.out());
    return mTable.text(application.typed(), row);
}

bool zxRefJobLink::note() const {
    const vqCString missing = text(mRows.nMissing);
    if (!referenceSet()) {
        mJob.objMessage(kmMissingRefjob, kMissingLevel, kMissingSeverity, missing, 0);
        return false;
    }
    mJob.removeObjMessage(kmMissingRefjob);
    return true;
}

bool zxRefJobLink::askOverwrite() const {
    return mJob.objMessage(nullptr, 1, 1, text(mRows.nOverwrite), kOverwriteFlags) != kOverwriteDeclined;
}

void zxRefJobLink::copy(const zxRefCopyRow* rows, std::size_t count) const {
    vqCPrPropertySet* own = mJob.cfg.mpProp;
    if (!own) return;
    const zxNotificationMode held(own, kCopyNotificationMode);
    for (std::size_t i = 0; i < count; ++i) {
        const vqCPropAddress path(kpRefjob, rows[i].pszName, nullptr);
        const char* name = rows[i].pszOwnName ? rows[i].pszOwnName : rows[i].pszName;
        switch (rows[i].eKind) {
        case zxRefKind::eNumber:
            copyValue<long>(own, path, name);
            break;
        case zxRefKind::eReal:
            copyValue<double>(own, path, name);
            break;
        case zxRefKind::eText:
            copyValue<vqCString>(own, path, name);
            break;
        case zxRefKind::eContours:
            copyValue<vqCContourSet>(own, path, name);
            break;
        case zxRefKind::eSurfaces:
            copyValue<vqCSurfaceSet>(own, path, name);
            break;
        case zxRefKind::eReferenceAny:
            copyReference(own, path, name, false);
            break;
        case zxRefKind::eReferenceToSet:
            copyReference(own, path, name, true);
            break;
        }
    }
}

void zxRefJobLink::handOverFormulas() const {
    vqIfPtrBase extension;
    mJob.getExtension(kFormulaExtension, extension.outPtr());
    const vqIfPtr<vqIFormulaObjectExtension1> formulas(extension.get());
    if (formulas.isNull()) return;
    formulas->setReferenceObject(zxControllerIdentity(referenceSet()).get());
}

void zxRefJobLink::erased() const {
    if (mJob.objMessage(nullptr, 0, 2, text(mRows.nErase), kEraseFlags) == kEraseRefused) throw false;
    vqCPrPropertySet* own = mJob.cfg.mpProp;
    vqCPrPropertySet* parent = own ? own->parent() : nullptr;
    // A job whose set hangs in no list has nothing to be taken out of.
    if (parent) parent->remove(own->getName());
}

void zxRefJobLink::refuseLeadingBack() const {
    if (leadsBackTo(mJob, referenceSet())) throw false;
}

void zxRefJobLink::statusRule(vqCPofStatusHelp& help, _pofStatCfg* settings) const {
    vqCPrPropertySet* reference = referenceSet();
    const zxStatusRuleScope rule(mJob.cfg.mpProp);
    if (reference && referenceStatus(reference, settings) == kChangedStatus) help.setStatus(kChangedStatus);
    const vqIfPtr<vqIZxCycleJobDef1> job = zxControllerFace<vqIZxCycleJobDef1>(reference);
    help.checkPofInfo(kcRefPofInfoKey, job.typed(), kPofInfoLevel);
}

void zxRefJobLink::writeExchange(zxCfgWriter& writer, int assertLine) const {
    const vqIfPtr<vqIZxJobExport> pJobExport(reinterpret_cast<vqIUnknown*>(writer.arg()));
    zxAssert(!pJobExport.isNull(), "pJobExport", mJob.lifecycleSpec().pszSource, assertLine);
    const vqIfPtr<vqIZxCycleJobDef1> job = zxControllerFace<vqIZxCycleJobDef1>(referenceSet());
    if (job.isNull()) return;
    char buffer[kReferenceTextSize];
    buffer[0] = '\0';
    if (!pJobExport->referenceText(job.typed(), buffer, kReferenceTextSize)) return;
    // The text goes on as the exporter's, but never past the buffer.
    buffer[kReferenceTextSize - 1] = '\0';
    zxCfgWriter::check(writer.out().writeString(kcRefJobTag, buffer, nullptr));
}

void zxRefJobLink::readExchange(zxCfgReader& reader, int assertLine) const {
    bool found = false;
    vqCString reference;
    const bool exchange = reader.isExchange();
    zxKeyPassWith(reader.in(), [&](const vqCCfgEntry& entry) {
        if (!entry.hasKey(kcRefJobTag)) return false;
        if (exchange && !found) {
            entry.getValue(reference);
            found = reference.length() != 0;
        }
        return true;
    });
    if (!found) return;
    const vqIfPtr<vqIZxJobImport> pJobImport(reinterpret_cast<vqIUnknown*>(reader.arg()));
    zxAssert(!pJobImport.isNull(), "pJobImport", mJob.lifecycleSpec().pszSource, assertLine);
    vqIfPtrBase resolved;
    resolved.attach(pJobImport->resolveReference(reference));
    const vqIfPtr<vqIZxCycleJobDef1> job(resolved.get());
    vqCPrPropertySet* target = job.isNull() ? nullptr : job->getPropertySet();
    if (target) refer(target);
}

bool zxRefJobLink::refer(vqCPrPropertySet* target) const {
    vqCPrPropertySet* own = mJob.cfg.mpProp;
    return own && own->set(vqPrPropRef(kpRefjob, own, target), nullptr, false);
}

nQarn::ifErrorStatus zxSaveRefJobBlock(zxCycleJobDef& job, vqIDbOStream1* stream) {
    const vqIfPtr<vqIZxCycleJobDef1> reference =
        zxControllerFace<vqIZxCycleJobDef1>(zxRefJobSet(job.cfg.mpProp));
    if (stream->writeString(kcRefJobTag) != 0) return nQarn::ifError;
    if (stream->writeObjectRef(reference.typed()) != 0) return nQarn::ifError;
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxRestoreRefJobBlock(zxCycleJobDef& job, vqIDbIStream1* stream) {
    vqCString strBuffer;
    stream->readString(strBuffer);
    zxAssert(strBuffer.str() == kcRefJobTag, "strBuffer==_TEXT(\"*REFJOB\")", job.lifecycleSpec().pszSource,
             212);
    vqIfPtrBase object;
    // A reference that does not read is a stream cut short or damaged there: the job is not
    // restored from it. A reference job the document no longer holds reads as no object, so the job
    // opens without a reference and shows that it has none; so does one that is the job itself or
    // whose chain of reference jobs comes back to it, which the change rule refuses.
    if (stream->readObjectRef(object.outPtr()) != 0) return nQarn::ifError;
    const vqIfPtr<vqIZxCycleJobDef1> reference(object.get());
    vqCPrPropertySet* target = reference.isNull() ? nullptr : reference->getPropertySet();
    vqCPrPropertySet* own = job.cfg.mpProp;
    // A value under the link's name stands where the link belongs: the job is damaged, and the block
    // refuses it as the base's link blocks refuse one, rather than linking over it.
    const vqPrProperty* held = own ? own->find(kpRefjob) : nullptr;
    if (held && !held->isLink()) return nQarn::ifError;
    if (target && own) own->set(vqPrPropRef(kpRefjob, own, target), nullptr, false);
    return nQarn::ifOk;
}
