// The Rupp cycle's job definition.
#pragma once

#include "zxCycleJobDef.h"

class vqCRuppDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCRoughingPlungeMacroCtrl mPlungeMacroCtrl{nullptr, true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCRuppDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCRuppDefImp, mModelApproxCtrl), ZX_CONTROL(vqCRuppDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCRuppDefImp, mPlungeMacroCtrl)};

protected:
    vqCRuppDefImp() = default;
    ~vqCRuppDefImp() override;

private:
    zxControlRegistration<vqCRuppDefImp> mRegistration{*this};
};
