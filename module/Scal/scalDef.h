// The Scal cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Scal cycle as everything the module reports names it.
inline constexpr char kcScalId[] = "Scal";
inline constexpr zxCycleIdentity kScalCycle{
    kcScalId,      "type.length() && !_tcscmp(type,kcScalId)",
    "scalDef",     "..\\Scal\\Model\\vqMdScal",
    "Jobdef@Scal", "zxScal.cfg",
};

class vqCScalDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCScalDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCScalDefImp, mModelApproxCtrl), ZX_CONTROL(vqCScalDefImp, mSafetySrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCScalDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCScalDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCScalDefImp() = default;
    ~vqCScalDefImp() override;

private:
    zxControlRegistration<vqCScalDefImp> mRegistration{*this};
};
