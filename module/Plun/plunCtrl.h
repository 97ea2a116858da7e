// The Plun cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Plun cycle as everything the module reports names it.
inline constexpr char kcPlunId[] = "Plun";
inline constexpr zxCycleIdentity kPlunCycle{
    kcPlunId,      "type.length() && !_tcscmp(type,kcPlunId)",
    "plunCtrl",    "..\\Plun\\Model\\vqMdPlun",
    "Jobdef@Plun", "zxPlun.cfg",
};

class vqCPlunDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCPlunDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCPlunDefImp, mModelApproxCtrl), ZX_CONTROL(vqCPlunDefImp, mSafetySrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCPlunDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCPlunDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCPlunDefImp() = default;
    ~vqCPlunDefImp() override;

private:
    zxControlRegistration<vqCPlunDefImp> mRegistration{*this};
};
