// The Rmat cycle's job definition.
#pragma once

#include "zxCycleJobDef.h"

class vqCRmatDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCRmatDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCRmatDefImp, mModelApproxCtrl), ZX_CONTROL(vqCRmatDefImp, mSafetySrfsCtrl)};

protected:
    vqCRmatDefImp() = default;
    ~vqCRmatDefImp() override;

private:
    zxControlRegistration<vqCRmatDefImp> mRegistration{*this};
};
