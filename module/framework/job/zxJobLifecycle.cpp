// The lifecycle steps every cycle's job definition shares: first set-up, binding, the document's
// inch default, the consistency check and the reaction to changed document paths.
#include "zxJobLifecycle.h"

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "vqFeedbackImps.h"
#include "vqIAppDocument1.h"
#include "vqIDataSet1.h"
#include "vqIZentroxDoc2.h"
#include "vqIfImp.h"
#include "vqPrProperty.h"
#include "vqTextCompare.h"
#include "zxAssert.h"
#include "zxCycleJobDef.h"
#include "zxGenValues.h"
#include "zxParamNames.h"

#include <memory>

namespace {

constexpr const char kGeneral[] = "General";
constexpr const char kInchmode[] = "Inchmode";
constexpr double kInchCollisionTolerance = 0.01;
// The document path kind the approximation controls are told of, and the buffer the host fills.
constexpr int kApproxPathKind = 2;
constexpr int kPathSize = 260;

// Whether the model's document works in inches: its data set "General" holds a non-zero "Inchmode".
// A model without the document face, a document without the data set and a data set without the
// value all count as metric.
template <class Doc, class Value> bool isInchDocument(const vqIfPtr<vqIZentroxModel1>& model) {
    vqIfPtr<Doc> document(model);
    if (document.isNull()) return false;
    vqIfPtr<vqIDataSet1> general;
    document->getDataSet(kGeneral, general.out());
    if (general.isNull()) return false;
    Value inch = 0;
    if constexpr (sizeof(Value) == sizeof(short))
        general->getShort(kInchmode, inch);
    else
        general->getInt(kInchmode, inch);
    return inch != 0;
}

bool isInchDocument(zxInchRule rule, const vqIfPtr<vqIZentroxModel1>& model) {
    if (rule == zxInchFromZentroxDoc) return isInchDocument<vqIZentroxDoc2, short>(model);
    return isInchDocument<vqIAppDocument1, int>(model);
}

vqCJobApproxCtrl* asApprox(vqCPropertySetUtil* control) {
    return static_cast<vqCJobApproxCtrl*>(control);
}

} // namespace

bool zxBuildCommonHead(vqCPrPropertySet* set, const char* typeId) {
    static constexpr zxParamBlock blocks[] = {kJobHeadBlock, kGenSetupBlock, kAutoCheckBlock};
    return zxBuildSchema(set, zxSchema(blocks), typeId);
}

bool zxBuildJobRows(vqCPrPropertySet* set, const char* typeId) {
    return buildJobHead(set, typeId);
}

vqCCycleJobDefImp* zxCycleJobDef::newInstance() {
    return lifecycleSpec().pfnNewInstance();
}

void zxCycleJobDef::resetCfg() {
    cfg.mpProp = nullptr;
}

bool zxCycleJobDef::createWithDefaults(vqIfPtr<vqIZentroxModel1> model) {
    const zxLifecycleSpec& lifecycle = lifecycleSpec();
    try {
        if (lifecycle.testsUnboundOnCreate())
            zxAssert(cfg.mpProp == nullptr, "!cfg.mpProp", lifecycle.pszSource, 80);
        // A set that initialize does not bind belongs to nobody and goes again when this returns.
        std::unique_ptr<vqCPrPropertySet> pNewset(
            new (std::nothrow) vqCPrPropertySet(vqPrProperty::generateSessionUniqueName()));
        zxAssert(pNewset != nullptr, "pNewset", lifecycle.pszSource, 84);
        lifecycle.pfnBuildSchema(pNewset.get());
        if (isInchDocument(lifecycle.inchRule(), model)) {
            onInchDocument(pNewset.get());
            propSet(pNewset.get(), kpHCCollCheckTol, kInchCollisionTolerance);
        }
        const bool ok = initialize(pNewset.get(), model);
        if (cfg.mpProp == pNewset.get()) pNewset.release();
        return ok;
    } catch (...) {
        return false;
    }
}

bool zxCycleJobDef::initialize(vqCPrPropertySet* set, vqIfPtr<vqIZentroxModel1> model) {
    const zxLifecycleSpec& lifecycle = lifecycleSpec();
    try {
        zxAssert(cfg.mpProp == nullptr, "!cfg.mpProp", lifecycle.pszSource, 101);
        vqCString type;
        propGet(set, kpJobType, type);
        zxAssert(type.length() && !stringCompare(type, lifecycle.pszTypeId), lifecycle.pszTypeAssertion,
                 lifecycle.pszSource, 105);
        cfg.mpProp = set;
        // The base's initialisation sees the model while it runs; the property goes on every way out.
        zxTempProperty intendedModel(set, kpIntendedModel, zxModelPtr(model));
        bindControls(set);
        createFeedback();
        const bool ok = init();
        checkAfterInit();
        return ok;
    } catch (...) {
        return false;
    }
}

void zxCycleJobDef::bindControls(vqCPrPropertySet* set) {
    for (const zxBoundControl& entry : lifecycleSpec()) {
        vqCPropertySetUtil* control = entry.pfnControl(*this);
        control->setData(set);
        if (entry.nOptions & zxSetFlags1) asApprox(control)->setFlags(1);
    }
}

void zxCycleJobDef::createFeedback() {
    zxCreateFeedback<vqCStdFbImp>([this](vqCStdFbImp& fb) { return fb.init(jobFace()); });
    createCycleFeedback();
}

void zxCycleJobDef::createPlungePointFeedback() {
    zxCreateFeedback<vqCPlungePointFbImp>(
        [this](vqCPlungePointFbImp& fb) { return fb.init(jobFace(), kpPlungepoint, kpPlungepoint); });
}

vqIfPtr<vqIZxObject1> zxCycleJobDef::jobFace() {
    return vqIfPtr<vqIZxObject1>(static_cast<vqIZxObject1*>(this));
}

vqCPrPropertySet* zxCycleJobDef::getPropertySet() {
    try {
        zxAssert(cfg.mpProp != nullptr, "cfg.mpProp", lifecycleSpec().pszSource, 143);
        return cfg.mpProp;
    } catch (...) {
        return nullptr;
    }
}

void zxCycleJobDef::consistencyCheck() {
    vqCCycleJobDefImp::consistencyCheck();
    checkBeforeControls();
    const zxLifecycleSpec& lifecycle = lifecycleSpec();
    for (const zxBoundControl& entry : lifecycle)
        if (entry.eRole == zxApproxControl && !(entry.nOptions & zxNotChecked))
            asApprox(entry.pfnControl(*this))->consistencyCheck();
    for (const zxBoundControl& entry : lifecycle)
        if (entry.eRole == zxSafetySurfacesControl)
            static_cast<vqCJobSafetySrfsCtrl*>(entry.pfnControl(*this))->consistencyCheck();
    for (const zxBoundControl& entry : lifecycle)
        if (entry.eRole == zxMillSurfacesControl)
            static_cast<vqCJobMillSrfsCtrl*>(entry.pfnControl(*this))->consistencyCheck();
    checkAfterControls();
}

void zxCycleJobDef::pathsChanged() {
    try {
        const zxLifecycleSpec& lifecycle = lifecycleSpec();
        vqIfPtr<vqIAppDocument1> document;
        getAppDocument(document.out());
        vqIfPtr<vqIZentroxDoc2> pZxDoc(document);
        zxAssert(!pZxDoc.isNull(), "pZxDoc", lifecycle.pszSource, 172);
        char path[kPathSize];
        path[0] = '\0';
        pZxDoc->getPath(kApproxPathKind, path, kPathSize);
        // The host may fill every character; the text handed on ends inside the buffer regardless.
        path[kPathSize - 1] = '\0';
        for (const zxBoundControl& entry : lifecycle)
            if (entry.eRole == zxApproxControl) asApprox(entry.pfnControl(*this))->pathsChanged(path);
    } catch (...) {
        // The host is told nothing: a job whose document has no paths keeps its controls as they were.
    }
}

void zxCycleJobDef::onInchDocument(vqCPrPropertySet*) {}
void zxCycleJobDef::createCycleFeedback() {}
void zxCycleJobDef::checkAfterInit() {}
void zxCycleJobDef::checkBeforeControls() {}
void zxCycleJobDef::checkAfterControls() {}
