// The Rwrk cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Rwrk cycle as everything the module reports names it.
inline constexpr char kcRwrkId[] = "Rwrk";
inline constexpr zxCycleIdentity kRwrkCycle{
    kcRwrkId,      "type.length() && !_tcscmp(type,kcRwrkId)",
    "rwrkDef",     "..\\Rwrk\\Model\\vqMdRwrk",
    "Jobdef@Rwrk", "zxRwrk.cfg",
};

class vqCRwrkDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobApproxCtrl mClipStockApproxCtrl{nullptr, nullptr, "MillAreaRefClipStock", nullptr, true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCJobMillSrfsCtrl mMillSrfsCtrl{nullptr};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCRwrkDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCRwrkDefImp, mModelApproxCtrl), ZX_CONTROL(vqCRwrkDefImp, mClipStockApproxCtrl),
        ZX_CONTROL(vqCRwrkDefImp, mSafetySrfsCtrl), ZX_CONTROL(vqCRwrkDefImp, mMillSrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCRwrkDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCRwrkDefImp, mClipStockApproxCtrl, zxApproxControl, zxSetFlags1),
        ZX_BIND(vqCRwrkDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCRwrkDefImp, mMillSrfsCtrl, zxMillSurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCRwrkDefImp() = default;
    ~vqCRwrkDefImp() override;

private:
    zxControlRegistration<vqCRwrkDefImp> mRegistration{*this};
};
