// The Cast cycle's job definition.
#pragma once

#include "CastCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

// The Cast cycle as everything the module reports names it.
inline constexpr char kcCastId[] = "Cast";
inline constexpr zxCycleIdentity kCastCycle{
    kcCastId,      "type.length() && !_tcscmp(type,kcCastId)",
    "castDef",     "..\\Cast\\Model\\vqMdCast",
    "Jobdef@Cast", "zxCast.cfg",
};

class vqCCastDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file and the status check (castCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Cast's parameter-file map: 69 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // The values of Cast's computed keys for a write in a mode or for the status check.
    zxCfgValues computedKeys(const zxKeyUse& use);

    // The stored form (castStore.cpp): "Jobdef@Cast", version 4.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCRoughingPlungeMacroCtrl mPlungeMacroCtrl{nullptr, true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCCastDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCCastDefImp, mModelApproxCtrl), ZX_CONTROL(vqCCastDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCCastDefImp, mPlungeMacroCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCCastDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCCastDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCCastDefImp, mPlungeMacroCtrl, zxPlainControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Cast's own accessor: over cfg's set, in cfg's mode.
    zxCastAccessor castCfg() const { return zxCastAccessor(cfg); }

    // The change rules (castRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived; the message map lists them, and they also call each other.
    void onTypeChanged(const char* name);
    void onToolChanged(const char* name);
    void onStockmodeChanged(const char* name);
    void onAllowanceChanged(const char* name);
    void onStockHeightChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onMacroTmodeChanged(const char* name);
    void onPlungeRadiusChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCCastDefImp() = default;
    ~vqCCastDefImp() override;

private:
    zxControlRegistration<vqCCastDefImp> mRegistration{*this};
};

// Cast's message table (castRules.cpp): a row's fields by index, null outside 0 to 6, and its text
// from the catalogue "zxMdCyc.loc" (empty outside the table).
namespace zxCast {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
} // namespace zxCast
