// The Pecl cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Pecl cycle as everything the module reports names it.
inline constexpr char kcPeclId[] = "Pecl";
inline constexpr zxCycleIdentity kPeclCycle{
    kcPeclId,      "type.length() && !_tcscmp(type,kcPeclId)",
    "peclDef",     "..\\Pecl\\Model\\vqMdPecl",
    "Jobdef@Pecl", "zxPecl.cfg",
};

class vqCPeclDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCPeclDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCPeclDefImp, mModelApproxCtrl), ZX_CONTROL(vqCPeclDefImp, mSafetySrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCPeclDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCPeclDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCPeclDefImp() = default;
    ~vqCPeclDefImp() override;

private:
    zxControlRegistration<vqCPeclDefImp> mRegistration{*this};
};
