// The Curv cycle's job definition.
#pragma once

#include "CurvCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

// The Curv cycle as everything the module reports names it.
inline constexpr char kcCurvId[] = "Curv";
inline constexpr zxCycleIdentity kCurvCycle{
    kcCurvId,      "type.length() && !_tcscmp(type,kcCurvId)",
    "curvDef",     "..\\Curv\\model\\vqMdCurv",
    "Jobdef@Curv", "zxCurv.cfg",
};

class vqCCurvDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file, the boundary file and the status check (curvCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Curv's parameter-file map: 72 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // "*ZOFFSET" (negated), "*SPIRAL" and "*LAUF" from the step strategy, and, written only,
    // "*ALLOW_NEG_ALLOWANCES".
    zxCfgValues computedKeys(const zxKeyUse& use);
    // The resolution of the contours in the boundary file and the status check: 0.01 unless the
    // job's "*PRECISION" gives one.
    double contourResolution();
    // The boundary of the job: in modes 3 and 4 the ".bnd" file of its contours and the key
    // "*BOUNDARY" naming it, in mode 5 the contour set through the job base's exchange. 0 or 2.
    nQarn::ifErrorStatus writeBoundaryFile(zxCfgWriter& w);
    // In mode 5 the job base's reader of the contour set, into the temporary set; else 0.
    nQarn::ifErrorStatus readContourSetForMode5(zxCfgReader& r);

    // The stored form (curvStore.cpp): "Jobdef@Curv", version 7.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobApproxCtrl mClipStockApproxCtrl{nullptr, nullptr, "MillAreaRefClipStock", nullptr, true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCJobMillSrfsCtrl mMillSrfsCtrl{nullptr};

    // The controls registered with the job's reactor, in registration order.
    // The safety surfaces are registered first, the others after them in member order.
    static constexpr zxControlReactor<vqCCurvDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCCurvDefImp, mSafetySrfsCtrl), ZX_CONTROL(vqCCurvDefImp, mModelApproxCtrl),
        ZX_CONTROL(vqCCurvDefImp, mClipStockApproxCtrl), ZX_CONTROL(vqCCurvDefImp, mMillSrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCCurvDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCCurvDefImp, mClipStockApproxCtrl, zxApproxControl, zxSetFlags1),
        ZX_BIND(vqCCurvDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCCurvDefImp, mMillSrfsCtrl, zxMillSurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Curv's own accessor: over cfg's set, in cfg's mode.
    zxCurvAccessor curvCfg() const { return zxCurvAccessor(cfg); }

    // The change rules (curvRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived, which none of them needs; the message map lists them.
    void onToolpositionChanged(const char* name);
    void onToolTypeChanged(const char* name);
    void onAllowanceChanged(const char* name);
    void onChamferConditionChanged(const char* name);
    void onTrochoidalStepoverChanged(const char* name);
    void onStepStrategyChanged(const char* name);
    void onMacroStartChanged(const char* name);
    void computeRampIncrement(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void onModelCheckChanged(const char* name);
    // The contour state check (curvContours.cpp): the contours against the clearance plane, the
    // safety distance and the stock height, their states in "ContourState", the counted messages and
    // the marks; also run by initialize and consistencyCheck.
    void checkContourState(const char* name = nullptr);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCCurvDefImp() = default;
    ~vqCCurvDefImp() override;

    // The feedback of the contours, after the standard one.
    void createCycleFeedback() override;
    // The contour state check after the base's init, then "TopBottomClearanceCheck" 0; in
    // consistencyCheck, the contour state check before the controls.
    void checkAfterInit() override;
    void checkBeforeControls() override;

private:
    zxControlRegistration<vqCCurvDefImp> mRegistration{*this};
};

// Curv's message table (curvRules.cpp): a row's fields by index, null outside 0 to 9; its text from
// the catalogue "zxMdCyc.loc" (empty outside the table), also with its one count ("Nr") or its two
// counts ("Nr|NrAll") filled in.
namespace zxCurv {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, const long& nr, const long& nrAll);
vqCString cycleMessageWithCount(vqIApplication1* application, int row, const int& nr);
} // namespace zxCurv
