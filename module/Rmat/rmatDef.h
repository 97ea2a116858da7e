// The Rmat cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Rmat cycle as everything the module reports names it.
inline constexpr char kcRmatId[] = "Rmat";
inline constexpr zxCycleIdentity kRmatCycle{
    kcRmatId,      "type.length() && !_tcscmp(type,kcRmatId)",
    "rmatDef",     "..\\Rmat\\Model\\vqMdRmat",
    "Jobdef@Rmat", "zxRmat.cfg",
};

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

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCRmatDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCRmatDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCRmatDefImp() = default;
    ~vqCRmatDefImp() override;

private:
    zxControlRegistration<vqCRmatDefImp> mRegistration{*this};
};
