// The Rwrk cycle's job definition.
#pragma once

#include "RwrkCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"
#include "zxRefJobLink.h"

class vqIApplication1;
class zxMessageTable;

// The Rwrk cycle as everything the module reports names it.
inline constexpr char kcRwrkId[] = "Rwrk";
inline constexpr zxCycleIdentity kRwrkCycle{
    kcRwrkId,      "type.length() && !_tcscmp(type,kcRwrkId)",
    "rwrkDef",     "..\\Rwrk\\Model\\vqMdRwrk",
    "Jobdef@Rwrk", "zxRwrk.cfg",
};

class vqCRwrkDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file and the status check (rwrkCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Rwrk's parameter-file map: 61 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];

    // The stored form (rwrkStore.cpp): "Jobdef@Rwrk", version 6, with the reference job's block after
    // the tool.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobApproxCtrl mClipStockApproxCtrl{nullptr, nullptr, "MillAreaRefClipStock", nullptr, true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};
    vqCJobMillSrfsCtrl mMillSrfsCtrl{nullptr};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCRwrkDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCRwrkDefImp, mModelApproxCtrl), ZX_CONTROL(vqCRwrkDefImp, mClipStockApproxCtrl),
        ZX_CONTROL(vqCRwrkDefImp, mSafetySrfsCtrl), ZX_CONTROL(vqCRwrkDefImp, mMillSrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCRwrkDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCRwrkDefImp, mClipStockApproxCtrl, zxApproxControl, zxSetFlags1),
        ZX_BIND(vqCRwrkDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0),
        ZX_BIND(vqCRwrkDefImp, mMillSrfsCtrl, zxMillSurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Rwrk's own accessor: over cfg's set, in cfg's mode.
    zxRwrkAccessor rwrkCfg() const { return zxRwrkAccessor(cfg); }
    // The link to the reference job over Rwrk's message table.
    zxRefJobLink refJob();

    // The change rules (rwrkRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived; only copyRefHolderModeRestrictions reads it. The message map lists
    // them, and they also call each other.
    void onRefjobErased(const char* name);
    void onRefjobChanged(const char* name);
    void copyRefHolderModeRestrictions(const char* name);
    void onModelCheckChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void checkToolAgainstRefjob(const char* name);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCRwrkDefImp() = default;
    ~vqCRwrkDefImp() override;

    // Once the base's init has run, the whole reference rule, while "*MESSAGEMODE" 0 is in the set: a
    // set that already refers to a reference job is asked about and copied from as at a new link.
    void checkAfterInit() override;

private:
    zxControlRegistration<vqCRwrkDefImp> mRegistration{*this};
};

// Rwrk's message table (rwrkRules.cpp): a row's fields by index, null outside 0 to 5; its text from
// the catalogue "zxMdCyc.loc" (empty outside the table).
namespace zxRwrk {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
// The reference link's rows in the table: "NoRefJb", "QOvrPar", "DelJb".
inline constexpr zxRefJobRows kRefJobRows{1, 2, 0};
} // namespace zxRwrk
