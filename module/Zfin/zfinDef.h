// The Zfin cycle's job definition.
#pragma once

#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Zfin cycle as everything the module reports names it.
inline constexpr char kcZfinId[] = "Zfin";
inline constexpr zxCycleIdentity kZfinCycle{
    kcZfinId,      "type.length() && !_tcscmp(type,kcZfinId)",
    "zfinDef",     "..\\Zfin\\Model\\vqMdZfin",
    "Jobdef@Zfin", "zxZfin.cfg",
};

class vqCZfinDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCJobMillSrfsCtrl mMillSrfsCtrl{nullptr};
    vqCJobApproxCtrl mStockApproxCtrl{nullptr, "3DFModeStock", "MillAreaRefClipStock", "StockApprox", true};

    // The controls registered with the job's reactor, in registration order.
    // The stock approximation control is not registered.
    static constexpr zxControlReactor<vqCZfinDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCZfinDefImp, mModelApproxCtrl), ZX_CONTROL(vqCZfinDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCZfinDefImp, mMillSrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCZfinDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCZfinDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCZfinDefImp, mMillSrfsCtrl, zxMillSurfacesControl, 0),
        ZX_BIND(vqCZfinDefImp, mStockApproxCtrl, zxApproxControl, zxSetFlags1 | zxNotChecked)};
    const zxLifecycleSpec& lifecycleSpec() const override;

protected:
    vqCZfinDefImp() = default;
    ~vqCZfinDefImp() override;

private:
    zxControlRegistration<vqCZfinDefImp> mRegistration{*this};
};
