// The Scal cycle's job definition.
#pragma once

#include "ScalCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

// The Scal cycle as everything the module reports names it.
inline constexpr char kcScalId[] = "Scal";
inline constexpr zxCycleIdentity kScalCycle{
    kcScalId,      "type.length() && !_tcscmp(type,kcScalId)",
    "scalDef",     "..\\Scal\\Model\\vqMdScal",
    "Jobdef@Scal", "zxScal.cfg",
};

class vqCScalDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The parameter file and the status check (scalCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Scal's parameter-file map: 72 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // The values of Scal's computed keys for a write in a mode or for the status check: the
    // inversion keys, the infeed-mode keys and, when writing, "*ALLOW_NEG_ALLOWANCES".
    zxCfgValues computedKeys(const zxKeyUse& use);
    // The texts of "*INV_RICHT" and "*INV_ZUST" the job writes: in direction 9 swapped.
    void inversionTexts(const char*& richt, const char*& zust);
    // The inversion keys of a file read back for the direction, each consumed: found is false when
    // either is missing (R and Z as they were); in direction 9 the file's swap is undone. 0, or 2
    // when the stream fails.
    nQarn::ifErrorStatus readInversionParams(vqICfgIStream1& stream, short direction, bool& found, short& R,
                                             short& Z);

    // The geometry files (scalFiles.cpp), each 0 or 2 (what they throw is caught). In modes 3 and
    // 4 the profile files (and in the flow the sync-line file); in mode 5 the profiles' export.
    nQarn::ifErrorStatus writeProfileFiles(zxCfgWriter& w);
    nQarn::ifErrorStatus writeSingleProfileFile(zxCfgWriter& w);
    nQarn::ifErrorStatus writeFlowProfileFiles(zxCfgWriter& w);
    // The sync-line file of the lines left after the sync-line test and its keys; throws on failure.
    void writeSyncLineFile(zxCfgWriter& w, const vqCContourSet& lines);
    // In mode 5 "*HSNC" per sync line the exporter names.
    nQarn::ifErrorStatus exportSyncLines(zxCfgWriter& w);
    // In mode 5, the objects the file's "*HPRF" (or "*HSNC") entries name, from the job importer,
    // into the temporary set; 2 in any other mode.
    nQarn::ifErrorStatus importProfiles(zxCfgReader& r);
    nQarn::ifErrorStatus importSyncLines(zxCfgReader& r);

    // The stored form (scalStore.cpp): "Jobdef@Scal", version 4.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;
    // Its own blocks: the profiles ("*PRFSETF" for the flow, else "*PRFSET") and the sync lines
    // ("*SNCSET").
    nQarn::ifErrorStatus saveProfiles(vqIDbOStream1* stream);
    nQarn::ifErrorStatus restoreProfiles(vqIDbIStream1* stream);
    nQarn::ifErrorStatus saveSynclines(vqIDbOStream1* stream);
    nQarn::ifErrorStatus restoreSynclines(vqIDbIStream1* stream);

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCScalDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCScalDefImp, mModelApproxCtrl), ZX_CONTROL(vqCScalDefImp, mSafetySrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCScalDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCScalDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Scal's own accessor: over cfg's set, in cfg's mode.
    zxScalAccessor scalCfg() const { return zxScalAccessor(cfg); }

    // The change rules (scalRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived; only checkProfiles uses it. The message map lists them, and they
    // also call each other.
    void onAllowanceChanged(const char* name);
    void onMachiningDirectionChanged(const char* name);
    void onInfeedModeChanged(const char* name);
    void onSyncStrategyChanged(const char* name);
    void onUseAddFeedsChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    // The profiles of the set the name gives ("Profile" for "Offset"): their count for the
    // direction, the infeed modes open or closed profiles allow, their accessibility and, along one
    // profile, whether it can be offset.
    void checkProfiles(const char* name);
    // The sync lines' accessibility, where the flow uses them.
    void checkSyncLines(const char* name);
    // The set checkProfiles is run with for the job's direction: "ProfilesFlow" or "Profile".
    const char* profileSetName();
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCScalDefImp() = default;
    ~vqCScalDefImp() override;

    // The profile feedback and the sync-line feedback, after the standard one.
    void createCycleFeedback() override;
    // The profile check after the base's init, while "IntendedModel" is still in the set.
    void checkAfterInit() override;
    // The profile and sync-line checks after the base's check, before the controls.
    void checkBeforeControls() override;

private:
    zxControlRegistration<vqCScalDefImp> mRegistration{*this};
};

// Scal's message table (scalRules.cpp): a row's fields by index, null outside 0 to 13; its text from
// the catalogue "zxMdCyc.loc" (empty outside the table), also with its counts ("Nr|NrAll").
namespace zxScal {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, long nr, long nrAll);
} // namespace zxScal
