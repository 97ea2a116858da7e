// The Curv cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Curv cycle as everything the module reports names it.
inline constexpr char kcCurvId[] = "Curv";
inline constexpr zxCycleIdentity kCurvCycle{
    kcCurvId,      "type.length() && !_tcscmp(type,kcCurvId)",
    "curvDef",     "..\\Curv\\model\\vqMdCurv",
    "Jobdef@Curv", "zxCurv.cfg",
};

class vqCCurvDefImp : public zxCycleJobDef {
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
    // The safety surfaces are registered first, the others after them in member order.
    static constexpr zxControlReactor<vqCCurvDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCCurvDefImp, mSafetySrfsCtrl), ZX_CONTROL(vqCCurvDefImp, mModelApproxCtrl),
        ZX_CONTROL(vqCCurvDefImp, mClipStockApproxCtrl), ZX_CONTROL(vqCCurvDefImp, mMillSrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCCurvDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCCurvDefImp, mClipStockApproxCtrl, zxApproxControl, zxSetFlags1),
        ZX_BIND(vqCCurvDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCCurvDefImp, mMillSrfsCtrl, zxMillSurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCCurvDefImp() = default;
    ~vqCCurvDefImp() override;

private:
    zxControlRegistration<vqCCurvDefImp> mRegistration{*this};
};
