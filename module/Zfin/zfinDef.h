// The Zfin cycle's job definition.
#pragma once

#include "ZfinCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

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

    // The parameter file and the status check (zfinCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Zfin's parameter-file map: 94 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // The values of Zfin's computed keys after the mapped rows, for a write in a mode or for the
    // status check; and those of the boundary projection, which the full file writes ahead of them.
    zxCfgValues computedKeys(const zxKeyUse& use);
    zxCfgValues projectionKeys(const zxKeyUse& use);

    // The stored form (zfinStore.cpp): "Jobdef@Zfin", version 6.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;
    // Its own blocks: the boundary projection and the milling surfaces.
    nQarn::ifErrorStatus saveBoundProjection(vqIDbOStream1* stream);
    nQarn::ifErrorStatus restoreBoundProjection(vqIDbIStream1* stream);
    nQarn::ifErrorStatus restoreMillingSurfaces(vqIDbIStream1* stream);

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

    // The job's parameters through Zfin's own accessor: over cfg's set, in cfg's mode.
    zxZfinAccessor zfinCfg() const { return zxZfinAccessor(cfg); }

    // The change rules (zfinRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived; the message map lists them, and they also call each other.
    void onPathmodeChanged(const char* name);
    void onStepmodeChanged(const char* name);
    void onRampmodeChanged(const char* name);
    void onSlopeModeChanged(const char* name);
    void onVerticalInfeedChanged(const char* name);
    void onTypeChanged(const char* name);
    void onAllowanceChanged(const char* name);
    void onFilletCornersChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onStepModeChanged(const char* name);
    void onBoundaryStrategyChanged(const char* name);
    void onBoundProjectionChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void onPlungepointChanged(const char* name);
    void onFrameOrPathCompChanged(const char* name);
    void onAllowPathCompChanged(const char* name);
    void onUseMinG0DistChanged(const char* name);
    void onUnnamedChanged(const char* name);
    void onMacroStrategyChanged(const char* name);
    void onAllowSpiralFilletChanged(const char* name);
    void onMillAreaRefChanged(const char* name);
    // Fixes the return macro where the strategy or the tool needs it, and frees it otherwise.
    void updateReturnMacro();
    // The definition mode "MAMode" of the milling area "MillAreaRef" refers to; 0 when there is none
    // or it cannot be read.
    short millAreaMode();
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCZfinDefImp() = default;
    ~vqCZfinDefImp() override;

    void createCycleFeedback() override;
    void checkBeforeControls() override;
    void checkAfterControls() override;

private:
    void typeRule();
    void spiralFilletRule();
    void readMacroStrategy(zxCfgReader& reader);
    void readStrategyKeys(zxCfgReader& reader);
    void readStepModeKeys(zxCfgReader& reader);
    void readDirectKeys(zxCfgReader& reader);
    nQarn::ifErrorStatus skipBoundProjection(vqIDbIStream1* stream);

    zxControlRegistration<vqCZfinDefImp> mRegistration{*this};
};

// Zfin's message table (zfinRules.cpp): a row's fields by index, null outside 0 to 19 and for the row
// left empty (14); its text from the catalogue "zxMdCyc.loc" (empty outside the table).
namespace zxZfin {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
} // namespace zxZfin
