// The Iso cycle's job definition.
#pragma once

#include "IsoCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

// The Iso cycle as everything the module reports names it.
inline constexpr char kcIsoId[] = "Iso";
inline constexpr zxCycleIdentity kIsoCycle{
    kcIsoId,     "type.length() && !_tcscmp(type,kcIsoId)", "isoDef", "..\\Iso\\Model\\vqMdIso", "Jobdef@Iso",
    "zxIso.cfg",
};

class vqCIsoDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file and the status check (isoCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Iso's parameter-file map: 72 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // The infeed keys of the job's "InfeedMode" and "*ALLOW_NEG_ALLOWANCES", after the map.
    zxCfgValues computedKeys(const zxKeyUse& use);
    // "*FACEPOINT", and "*FACENORM" while "UseTcs" is 0.
    zxCfgValues faceKeys(const zxKeyUse& use);
    // The resolution of the surfaces' trimmed NURBS: 0.001 unless the job's "*PRECISION" gives one.
    double surfaceResolution();

    // The stored form (isoStore.cpp): "Jobdef@Iso", version 5.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCJobMillSrfsCtrl mMillSrfsCtrl{nullptr};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCIsoDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCIsoDefImp, mModelApproxCtrl), ZX_CONTROL(vqCIsoDefImp, mSafetySrfsCtrl),
        ZX_CONTROL(vqCIsoDefImp, mMillSrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCIsoDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCIsoDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCIsoDefImp, mMillSrfsCtrl, zxMillSurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Iso's own accessor: over cfg's set, in cfg's mode.
    zxIsoAccessor isoCfg() const { return zxIsoAccessor(cfg); }

    // The change rules (isoRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived, which none of them needs; the message map lists them.
    void onAllowanceChanged(const char* name);
    // The presence and accessibility of the surfaces, and the face point; also run by initialize and
    // consistencyCheck.
    void checkSurfaces(const char* name = nullptr);
    void onUseTcsChanged(const char* name);
    void onInvertFaceChanged(const char* name);
    void onInfeedModeChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onBoundModeChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void onAcceptUndercutChanged(const char* name);
    void onClipSurfacesChanged(const char* name);
    // "FACEPOINT" and "FACENORM" from the first surface that gives a loop point and a normal.
    void updateFacePoint();
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCIsoDefImp() = default;
    ~vqCIsoDefImp() override;

    // The feedback of the surfaces and of their iso lines, after the standard one.
    void createCycleFeedback() override;
    // The surface check after the base's init (its messages stand even when init fails) and, in
    // consistencyCheck, before the controls, so that they see the face point up to date.
    void checkAfterInit() override;
    void checkBeforeControls() override;

private:
    zxControlRegistration<vqCIsoDefImp> mRegistration{*this};
};

// Iso's message table (isoRules.cpp): a row's fields by index, null outside 0 to 9; its text from the
// catalogue "zxMdCyc.loc" (empty outside the table), also with its two counts ("Nr|NrAll") filled in.
namespace zxIso {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, long nr, long nrAll);
} // namespace zxIso
