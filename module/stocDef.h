// The Stoc cycle's job definition.
#pragma once

#include "zxCycleJobDef.h"

class vqCStocDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The older job definition takes none of the base's first-time set-up: 0 at once.
    nQarn::ifErrorStatus firstTimeInit(vqIZxJoblist1* joblist) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobApproxCtrl mStockApproxCtrl{nullptr, "3DFModeStock", "MillAreaRefStock", "StockApprox", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCRoughingPlungeMacroCtrl mPlungeMacroCtrl{nullptr, true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCStocDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCStocDefImp, mModelApproxCtrl), ZX_CONTROL(vqCStocDefImp, mStockApproxCtrl),
        ZX_CONTROL(vqCStocDefImp, mSafetySrfsCtrl), ZX_CONTROL(vqCStocDefImp, mPlungeMacroCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCStocDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCStocDefImp, mStockApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCStocDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCStocDefImp, mPlungeMacroCtrl, zxPlainControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCStocDefImp() = default;
    ~vqCStocDefImp() override;

private:
    zxControlRegistration<vqCStocDefImp> mRegistration{*this};
};
