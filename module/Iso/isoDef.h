// The Iso cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Iso cycle as everything the module reports names it.
inline constexpr char kcIsoId[] = "Iso";
inline constexpr zxCycleIdentity kIsoCycle{
    kcIsoId,     "type.length() && !_tcscmp(type,kcIsoId)", "isoDef", "..\\Iso\\Model\\vqMdIso", "Jobdef@Iso",
    "zxIso.cfg",
};

class vqCIsoDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCJobMillSrfsCtrl mMillSrfsCtrl{nullptr};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCIsoDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCIsoDefImp, mModelApproxCtrl), ZX_CONTROL(vqCIsoDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCIsoDefImp, mMillSrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCIsoDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCIsoDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCIsoDefImp, mMillSrfsCtrl, zxMillSurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCIsoDefImp() = default;
    ~vqCIsoDefImp() override;

private:
    zxControlRegistration<vqCIsoDefImp> mRegistration{*this};
};
