// The Rmat cycle's job definition.
#pragma once

#include "RmatCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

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

    // The parameter file and the status check (rmatCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Rmat's parameter-file map: 75 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // "*REF_RADIUS", the cut-direction pair and "*ALLOW_NEG_ALLOWANCES", after the map.
    zxCfgValues computedKeys(const zxKeyUse& use);

    // The stored form (rmatStore.cpp): "Jobdef@Rmat", version 4.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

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

    // The job's parameters through Rmat's own accessor: over cfg's set, in cfg's mode.
    zxRmatAccessor rmatCfg() const { return zxRmatAccessor(cfg); }

    // The change rules (rmatRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived, which none of them needs; the message map lists them.
    void onAllowanceChanged(const char* name);
    void onCutStrategyChanged(const char* name);
    void onInfeedModeChanged(const char* name);
    void onReftoolTypeChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void checkReftoolDiameter(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onBoundModeChanged(const char* name);
    // Whether one boundary lies inside another; also the last step of consistencyCheck. It never
    // fails towards its caller.
    void checkBoundariesDisjoint(const char* name = nullptr);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCRmatDefImp() = default;
    ~vqCRmatDefImp() override;

    // In an inch document "Stepfactor" may go down to just above 0.003999.
    void onInchDocument(vqCPrPropertySet* set) override;
    // After the controls: the boundaries checked to be disjoint.
    void checkAfterControls() override;

private:
    zxControlRegistration<vqCRmatDefImp> mRegistration{*this};
};

// Rmat's message table (rmatDef.cpp): a row's fields by index, null outside 0 to 4; its text from the
// catalogue "zxMdCyc" (empty outside the table).
namespace zxRmat {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
} // namespace zxRmat
