// The Zres cycle's job definition.
#pragma once

#include "ZresCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"
#include "zxRefJobLink.h"

class vqIApplication1;
class zxMessageTable;

// The Zres cycle as everything the module reports names it.
inline constexpr char kcZresId[] = "Zres";
inline constexpr zxCycleIdentity kZresCycle{
    kcZresId,      "type.length() && !_tcscmp(type,kcZresId)",
    "zresDef",     "..\\Zres\\Model\\vqMdZres",
    "Jobdef@Zres", "zxZres.cfg",
};

class vqCZresDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file and the status check (zresCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Zres's parameter-file map: 76 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];

    // The stored form (zresStore.cpp): "Jobdef@Zres", version 4, with the reference job's block.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCRoughingPlungeMacroCtrl mPlungeMacroCtrl{nullptr, true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCZresDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCZresDefImp, mModelApproxCtrl), ZX_CONTROL(vqCZresDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCZresDefImp, mPlungeMacroCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCZresDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCZresDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCZresDefImp, mPlungeMacroCtrl, zxPlainControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Zres's own accessor: over cfg's set, in cfg's mode.
    zxZresAccessor zresCfg() const { return zxZresAccessor(cfg); }
    // The link to the reference job over Zres's message table.
    zxRefJobLink refJob();

    // The change rules (zresRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived and does not read it; the message map lists them, and they also call
    // each other.
    void onTypeChanged(const char* name);
    void onRefjobErased(const char* name);
    void onRefjobChanged(const char* name);
    void checkRefFrame(const char* name);
    void onRefFrameMatrixNamed(const char* name);
    void onBoundModeChanged(const char* name);
    void onMacroTmodeChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onStepModeChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void onAllowanceChanged(const char* name);
    void checkPlungeRadius(const char* name);
    void onReduceFullcutChanged(const char* name);
    void onUseMinG0DistChanged(const char* name);
    // The reference job's boundary replaces the own one (an empty set when it has none), unfixed.
    void copyRefBoundary();
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCZresDefImp() = default;
    ~vqCZresDefImp() override;

    // The reference note once the base's init has run.
    void checkAfterInit() override;

private:
    // Whether checkRefFrame is running (it sets "FrameRef", whose notification runs it again).
    bool mbCheckingFrame = false;

    zxControlRegistration<vqCZresDefImp> mRegistration{*this};
};

// Zres's message table (zresRules.cpp): a row's fields by index, null outside 0 to 12; its text from
// the catalogue "zxMdCyc.loc" (empty outside the table).
namespace zxZres {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
// The reference link's rows in the table: "NoRefJb", "QOvrPar", "DelJb".
inline constexpr zxRefJobRows kRefJobRows{6, 7, 8};
} // namespace zxZres
