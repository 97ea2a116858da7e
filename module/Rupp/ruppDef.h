// The Rupp cycle's job definition.
#pragma once

#include "RuppCfgOps.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

// The Rupp cycle as everything the module reports names it.
inline constexpr char kcRuppId[] = "Rupp";
inline constexpr zxCycleIdentity kRuppCycle{
    kcRuppId,      "type.length() && !_tcscmp(type,kcRuppId)",
    "ruppDef",     "..\\Rupp\\Model\\vqMdRupp",
    "Jobdef@Rupp", "zxRupp.cfg",
};

class vqCRuppDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file and the status check (ruppCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Rupp's parameter-file map: 84 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // The values of Rupp's computed keys for a write in a mode or for the status check.
    zxCfgValues computedKeys(const zxKeyUse& use);

    // The stored form (ruppStore.cpp): "Jobdef@Rupp", version 4.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCRoughingPlungeMacroCtrl mPlungeMacroCtrl{nullptr, true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCRuppDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCRuppDefImp, mModelApproxCtrl), ZX_CONTROL(vqCRuppDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCRuppDefImp, mPlungeMacroCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCRuppDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCRuppDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCRuppDefImp, mPlungeMacroCtrl, zxPlainControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Rupp's own accessor: over cfg's set, in cfg's mode.
    zxRuppAccessor ruppCfg() const { return zxRuppAccessor(cfg); }

    // The change rules (ruppRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived; the message map lists them, and they also call each other.
    void onTypeChanged(const char* name);
    void onToolChanged(const char* name);
    void onMachiningDirectionChanged(const char* name);
    void onAllowanceChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onMacroTmodeChanged(const char* name);
    void onBoundModeChanged(const char* name);
    void onPlungeRadiusChanged(const char* name);
    void onStockmodeChanged(const char* name);
    void onStepModeChanged(const char* name);
    void onFinishPassChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void onAllowTrochoideChanged(const char* name);
    void onFullcutStrategyChanged(const char* name);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCRuppDefImp() = default;
    ~vqCRuppDefImp() override;

    void createCycleFeedback() override;

private:
    bool planeFactorKey(zxCfgReader& reader, double& planeFactor);
    void leaveTrochoidalFullCut();

    zxControlRegistration<vqCRuppDefImp> mRegistration{*this};
};
