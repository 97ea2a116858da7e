// The frame every cycle's job definition is built on: the host's base, the module's four interfaces,
// queryInterface, the loading mode and the registration of the job controls.
#pragma once

#include "vqCCfgAccessor.h"
#include "vqCCycleJobDefImp.h"
#include "vqCJobApproxCtrl.h"
#include "vqCJobMillSrfsCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqCRoughingPlungeMacroCtrl.h"
#include "vqICfgIO1.h"
#include "vqIPersistent1.h"
#include "vqIPofStatusCheck1.h"
#include "vqIZentroxModel1.h"
#include "vqIZxPathDepObj.h"
#include "vqIfPtr.h"
#include "zxJobLifecycle.h"
#include "zxModuleExports.h"

#include <cstddef>

// The bases, in order: the host's vqCCycleJobDefImp, then vqIPofStatusCheck1, vqICfgIO1,
// vqIPersistent1 and vqIZxPathDepObj. A cycle's class derives from this frame, declares its controls
// as members in member order and, last of all, a zxControlRegistration; it is only ever built inside
// vqIfImp, which supplies addRef and relRef of all twelve faces.
//
// Every operation a cycle has is declared here with the answer of a job that has no part of its own
// for it: the failure value of the operation, or nothing at all. A cycle overrides what it has.
class zxCycleJobDef : public vqCCycleJobDefImp,
                      public vqIPofStatusCheck1,
                      public vqICfgIO1,
                      public vqIPersistent1,
                      public vqIZxPathDepObj {
public:
    // The one answer for every face: the host's base is asked first and its answer returned as it
    // is; then, with regard to case, "vqIPofStatusCheck1", "vqICfgIO1", "vqIPersistent1" and
    // "vqIZxPathDepObj" each answer their face, and "vqIUnknown" the first of them; one reference is
    // added. Any other name answers null. What the base throws passes on.
    void* queryInterface(const char* name) override;

    // Primary face.
    vqCCycleJobDefImp* newInstance() override;
    bool initialize(vqCPrPropertySet* set, vqIfPtr<vqIZentroxModel1> model) override;
    // Unbinds cfg (the set itself is not touched); one operation for all twelve cycles.
    void resetCfg() override;

    // The first set-up of a job made by a factory: a new set with the cycle's schema (and
    // "HCCollCheckTol" 0.01 in an inch document), bound by initialize; false on any failure.
    bool createWithDefaults(vqIfPtr<vqIZentroxModel1> model);

    // vqIPropertySetObject and vqIZxObject1: cfg's set; null while none is bound.
    vqCPrPropertySet* getPropertySet() override;
    void consistencyCheck() override;

    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;
    void pathsChanged() override;

    // The typed accessor of the job's parameters, over no set until initialize binds one.
    vqCCfgAccessor cfg;
    // The loading mode: 0, the mode of a running parameter-file read, or 6 (kRestoring) while restore
    // runs.
    int mnLoadingMode = 0;
    static constexpr int kRestoring = 6;

    // What the cycle states about its life (zxJobLifecycle.h); defined by ZX_LIFECYCLE in its unit.
    virtual const zxLifecycleSpec& lifecycleSpec() const = 0;

protected:
    zxCycleJobDef() = default;
    ~zxCycleJobDef() override = default;

    // A cycle's own steps in the shared lifecycle; each does nothing unless the cycle says otherwise.
    // In an inch document, before "HCCollCheckTol" is written into the new set.
    virtual void onInchDocument(vqCPrPropertySet* set);
    // In initialize, after the standard feedback object: the cycle's further feedback objects.
    virtual void createCycleFeedback();
    // In initialize, after the base's init and while "IntendedModel" is still in the set.
    virtual void checkAfterInit();
    // In consistencyCheck, after the base's check and before the controls, and after the controls.
    virtual void checkBeforeControls();
    virtual void checkAfterControls();

    // The job's vqIZxObject1 face with one reference, as the feedback objects' init takes it.
    vqIfPtr<vqIZxObject1> jobFace();
    // The plunge-point feedback of the cycles with a plunge point (Rupp, Zfin), over their
    // "Plungepoint"; its init's answer is not tested and the job keeps no pointer to it.
    void createPlungePointFeedback();

private:
    void bindControls(vqCPrPropertySet* set);
    void createFeedback();
};

// A cycle's table of controls registered with the job's reactor, in registration order: one entry
// per control, made with ZX_CONTROL(Class, member).
template <class Job> using zxControlReactor = vqPrPropSetReactor* (*)(Job&);

template <class Job, class Control, Control Job::*member> vqPrPropSetReactor* zxControlReactorOf(Job& job) {
    return &(job.*member);
}

#define ZX_CONTROL(Job, member) &zxControlReactorOf<Job, decltype(Job::member), &Job::member>

// The last member of a cycle's class, built after its controls and destroyed before them. Its
// construction raises the live-object count (lockModule), then registers the reactors of
// Job::kRegisteredControls with the job's reactor in table order; its destruction removes them in
// the same order, then lowers the count (unlockModule). A failed registration undoes what it did, so
// a job whose construction fails leaves the count as it was.
template <class Job> class zxControlRegistration {
public:
    explicit zxControlRegistration(Job& job) : mJob(job) {
        lockModule();
        std::size_t added = 0;
        try {
            for (zxControlReactor<Job> reactor : Job::kRegisteredControls) {
                mJob.addReactorComponent(reactor(mJob));
                ++added;
            }
        } catch (...) {
            for (std::size_t i = 0; i < added; ++i)
                mJob.removeReactorComponent(Job::kRegisteredControls[i](mJob));
            unlockModule();
            throw;
        }
    }
    zxControlRegistration(const zxControlRegistration&) = delete;
    zxControlRegistration& operator=(const zxControlRegistration&) = delete;
    ~zxControlRegistration() {
        for (zxControlReactor<Job> reactor : Job::kRegisteredControls)
            mJob.removeReactorComponent(reactor(mJob));
        unlockModule();
    }

private:
    Job& mJob;
};
