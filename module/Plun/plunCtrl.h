// The Plun cycle's job definition.
#pragma once

#include "PlunCfgOps.h"
#include "vqCString.h"
#include "zxCfgIO.h"
#include "zxCycleIdentity.h"
#include "zxCycleJobDef.h"

class vqIApplication1;
class zxMessageTable;

// The Plun cycle as everything the module reports names it.
inline constexpr char kcPlunId[] = "Plun";
inline constexpr zxCycleIdentity kPlunCycle{
    kcPlunId,      "type.length() && !_tcscmp(type,kcPlunId)",
    "plunCtrl",    "..\\Plun\\Model\\vqMdPlun",
    "Jobdef@Plun", "zxPlun.cfg",
};

class vqCPlunDefImp : public zxCycleJobDef {
public:
    // In the factory unit.
    const char* jobTypeId() override;
    const char* cfgFileName() override;

    // The base's set-up in a job list, inside a catch-all: its answer, or 2 when anything is thrown.
    nQarn::ifErrorStatus firstTimeInit(vqIZxJoblist1* joblist) override;

    // The parameter file and the status check (plunCfgIO.cpp).
    nQarn::ifErrorStatus cfgWrite(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus cfgRead(vqIUnknown* stream, int mode, vqLongArg arg) override;
    nQarn::ifErrorStatus pofStatusCheck(short* status, _pofStatCfg* settings) override;
    // Plun's parameter-file map: 64 rows, then the end row.
    static const _tcfgMapEntry kCfgMap[];
    // "*INV_RICHT" and "*INV_ZUST" as the job's direction gives them; 2, writing nothing, for a
    // direction other than 1, 2 or 3. A refused write throws false.
    nQarn::ifErrorStatus writeInversionParams(vqICfgOStream1& stream);
    // The inversion keys of a file read back for the direction: 0 with R and Z set; 2, R and Z as they
    // were, when a key is missing or the direction is not 1, 2 or 3.
    nQarn::ifErrorStatus readInversionParams(vqICfgIStream1& stream, short direction, short& R, short& Z);

    // The profile and plunge-point files (plunFiles.cpp), each 0 or 2 (what they throw is caught).
    // The profile file in modes 3 and 4 along the profile, or its export in mode 5.
    nQarn::ifErrorStatus writeProfileFiles(zxCfgWriter& w);
    // The plunge-point file and its keys in modes 3 and 4.
    nQarn::ifErrorStatus writeDrillPointFile(zxCfgWriter& w);
    // In mode 5, the profile the file's last "*HPRF" names, from the job importer, into the
    // temporary set; 2 in any other mode.
    nQarn::ifErrorStatus importProfiles(zxCfgReader& r);
    // The plunge-point check value over the job's plunge points under the job's frame: the CRC-32 of
    // the accessible points and circles in set order, its complement as a signed 32-bit number.
    double plungePointCheckValue();
    // The profile resolution: 0.0001 unless the job's "*PRECISION" gives one.
    double profileResolution();

    // The stored form (plunStore.cpp): "Jobdef@Plun", version 4.
    const char* persistentClassName() override;
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;
    // Its own blocks: the profile ("*PRFSET") and the plunge points ("*PPSET").
    nQarn::ifErrorStatus saveProfiles(vqIDbOStream1* stream);
    nQarn::ifErrorStatus restoreProfiles(vqIDbIStream1* stream);
    nQarn::ifErrorStatus savePlungepoints(vqIDbOStream1* stream);
    nQarn::ifErrorStatus restorePlungepoints(vqIDbIStream1* stream);

    // The job controls, in member order, each built with no set.
    vqCJobApproxCtrl mModelApproxCtrl{nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true};
    vqCJobSafetySrfsCtrl mSafetySrfsCtrl{nullptr, "AddSurfs", true};

    // The controls registered with the job's reactor, in registration order.
    static constexpr zxControlReactor<vqCPlunDefImp> kRegisteredControls[] = {
        ZX_CONTROL(vqCPlunDefImp, mModelApproxCtrl), ZX_CONTROL(vqCPlunDefImp, mSafetySrfsCtrl)};

    // The controls in member order, as initialize binds them and the checks reach them.
    static constexpr zxBoundControl kBoundControls[] = {
        ZX_BIND(vqCPlunDefImp, mModelApproxCtrl, zxApproxControl, 0),
        ZX_BIND(vqCPlunDefImp, mSafetySrfsCtrl, zxSafetySurfacesControl, 0)};
    const zxLifecycleSpec& lifecycleSpec() const override;

    // The job's parameters through Plun's own accessor: over cfg's set, in cfg's mode.
    zxPlunAccessor plunCfg() const { return zxPlunAccessor(cfg); }

    // The change rules (plunRules.cpp): each handler takes the name or address text of the property
    // whose notification arrived, which none of them needs; the message map lists them, and they
    // also call each other.
    void onToolChanged(const char* name);
    void onStrategyChanged(const char* name);
    void onMachiningDirectionChanged(const char* name);
    void checkProfiles(const char* name);
    void checkPlungepoints(const char* name);
    void checkSteps(const char* name);
    void checkPlungeStart(const char* name);
    void onRapidRetractChanged(const char* name);
    void onBoundModeChanged(const char* name);
    void onHoldercheckChanged(const char* name);
    void onRetractRadiusChanged(const char* name);
    VQPROP_DECLARE_MESSAGE_MAP()

protected:
    vqCPlunDefImp() = default;
    ~vqCPlunDefImp() override;

    // The profile feedback, after the standard one.
    void createCycleFeedback() override;
    // The profile check after the base's init, while "IntendedModel" is still in the set.
    void checkAfterInit() override;
    // The profile and plunge-point checks after the base's check, before the controls.
    void checkBeforeControls() override;

private:
    // The strategy's rule; with keepValues it sets what the strategy enables, fixes and allows but
    // writes no value (the retract radius, the direction, the boundary mode), as a restore needs when
    // the stored tool is linked again.
    void applyStrategy(const char* name, bool keepValues);

    // Set while the Drilling rule writes the retract radius 0, which is no radius of the user's:
    // the retract-radius rule then keeps the remembered one, however the host delivers that write.
    bool mbForcingRetractRadius = false;

    zxControlRegistration<vqCPlunDefImp> mRegistration{*this};
};

// Plun's message table (plunRules.cpp): a row's fields by index, null outside 0 to 9; its text from
// the catalogue "zxMdCyc.loc" (empty outside the table), also with its counts ("Nr|NrAll") or its
// value filled in.
namespace zxPlun {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
vqCString cycleMessageWithCounts(vqIApplication1* application, int row, const long& nr, const long& nrAll);
vqCString cycleMessageWithValue(vqIApplication1* application, int row, const double& value);
} // namespace zxPlun
