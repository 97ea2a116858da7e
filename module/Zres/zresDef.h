// The Zres cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Zres cycle as everything the module reports names it.
inline constexpr char kcZresId[] = "Zres";
inline constexpr zxCycleIdentity kZresCycle{
    kcZresId,      "type.length() && !_tcscmp(type,kcZresId)",
    "zresDef",     "..\\Zres\\Model\\vqMdZres",
    "Jobdef@Zres", "zxZres.cfg",
};

class vqCZresDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCRoughingPlungeMacroCtrl mPlungeMacroCtrl{nullptr, true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCZresDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCZresDefImp, mModelApproxCtrl), ZX_CONTROL(vqCZresDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCZresDefImp, mPlungeMacroCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCZresDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCZresDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCZresDefImp, mPlungeMacroCtrl, zxPlainControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCZresDefImp() = default;
    ~vqCZresDefImp() override;

private:
    zxControlRegistration<vqCZresDefImp> mRegistration{*this};
};
