// The Stoc cycle's job definition.
#pragma once

#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

// The Stoc cycle as everything the module reports names it.
inline constexpr char kcStocId[] = "Stoc";
inline constexpr zxCycleIdentity kStocCycle{
    kcStocId,      "type.length() && !_tcscmp(type,kcStocId)",
    "stocDef",     "..\\Stoc\\Model\\vqMdStoc",
    "Jobdef@Stoc", "zxStoc.cfg",
};

class vqCStocDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The older job definition takes none of the base's first-time set-up: 0 at once.
    nQarn::ifErrorStatus firstTimeInit(vqIZxJoblist1* joblist) override;

    // The parameter file and the status check (stocCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Stoc's parameter-file map: 61 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // The values of Stoc's computed keys for a write in a mode or for the status check.
    zxCfgValues computedKeys(const zxKeyUse& use);

    // The stored form (stocStore.cpp): "Jobdef@Stoc", version 3.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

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

    // The change rules (stocRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived; the message map lists them, and they also call each other.
    void onTypeChanged(const char* name);
    void onToolChanged(const char* name);
    void onMachiningDirectionChanged(const char* name);
    void onStockmodeChanged(const char* name);
    void onFilletCornersChanged(const char* name);
    void onFinishPassChanged(const char* name);
    void onMacroTmodeChanged(const char* name);
    void onPlungeRadiusChanged(const char* name);
    void onBoundModeChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void onAllowanceChanged(const char* name);
    void onUseMinG0DistChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCStocDefImp() = default;
    ~vqCStocDefImp() override;

    // The note "Stepfac" that every consistency check leaves (stocRules.cpp).
    void checkAfterControls() override;

private:
    zxControlRegistration<vqCStocDefImp> mRegistration{*this};
};

// Stoc's message table (stocRules.cpp): a row's fields by index, null outside 0 to 10; its text from
// the catalogue "zxMdCyc.loc" (empty outside the table), also with its one placeholder set to a
// value text.
namespace zxStoc {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
vqCString cycleMessageWithValue(vqIApplication1* application, int row, const vqCString& value);
} // namespace zxStoc
