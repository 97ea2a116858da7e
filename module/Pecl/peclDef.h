// The Pecl cycle's job definition.
#pragma once

#include "PeclCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

// The Pecl cycle as everything the module reports names it.
inline constexpr char kcPeclId[] = "Pecl";
inline constexpr zxCycleIdentity kPeclCycle{
    kcPeclId,      "type.length() && !_tcscmp(type,kcPeclId)",
    "peclDef",     "..\\Pecl\\Model\\vqMdPecl",
    "Jobdef@Pecl", "zxPecl.cfg",
};

class vqCPeclDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file and the status check (peclCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Pecl's parameter-file map: 64 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // The values of Pecl's computed keys for a write in a mode or for the status check.
    zxCfgValues computedKeys(const zxKeyUse& use);

    // The stored form (peclStore.cpp): "Jobdef@Pecl", version 4.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCPeclDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCPeclDefImp, mModelApproxCtrl), ZX_CONTROL(vqCPeclDefImp, mSafetySrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCPeclDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCPeclDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Pecl's own accessor: over cfg's set, in cfg's mode.
    zxPeclAccessor peclCfg() const { return zxPeclAccessor(cfg); }

    // The change rules (peclRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived; the message map lists them, and they also call each other.
    void onAllowanceChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onBoundModeChanged(const char* name);
    void onSlopeModeChanged(const char* name);
    void onToolChanged(const char* name);
    void checkReftoolDiameter(const char* name);
    void onHoldercheckChanged(const char* name);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCPeclDefImp() = default;
    ~vqCPeclDefImp() override;

private:
    zxControlRegistration<vqCPeclDefImp> mRegistration{*this};
};

// Pecl's message table (peclRules.cpp): a row's fields by index, null outside 0 to 8, and its text
// from the catalogue "zxMdCyc.loc" (empty outside the table).
namespace zxPecl {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
} // namespace zxPecl
