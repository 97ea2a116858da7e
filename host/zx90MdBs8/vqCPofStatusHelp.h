// The host's status helper: checks whether a job's calculated toolpath still fits its parameters.
#pragma once

#include "vqCfgBlocks.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class vqCContourSet;
class vqCJobApproxCtrl;
class vqCJobSafetySrfsCtrl;
class vqCSurfaceSet;
class vqIZxCycleJobDef1;

// One call a status helper was asked, as recorded: the operation's name, its key (or key prefix),
// a text value, the numbers given (count and values), the level, and the object handed over (a
// control, a map, a set or a job; null for none).
struct VQ_SDK vqCPofCheckCall {
    std::string msOperation;
    std::string msKey;
    std::string msText;
    int mnNumbers = 0;
    double mdValue[3] = {0.0, 0.0, 0.0};
    int mnLevel = 0;
    const void* mpObject = nullptr;
};

// The mode of the parameter file a calculation reads when the host says no other: 3, the calculation's
// file; 4 is the same with the calculation's tags, and leaves some keys out or writes them under others.
constexpr int vqCalculationMode = 3;

// A job's last calculation as the host keeps it: the parameter file the calculation read, entry by
// entry (key, value text) in file order, and the mode it was written in; the keys of the entries that
// name geometry files the host found no longer to fit the job (mFileChanged, see _pofStatCfg); and
// what the latest check of the job over a record found (mbChecked and the status the latest helper of
// the job gathered, set when it ends) with the keys the checks found changed, and of those the ones the
// file holds no entry of.
struct vqCPofCalculation {
    std::vector<std::pair<std::string, std::string>> mEntries;
    int mnMode = vqCalculationMode;
    std::vector<std::string> mFileChanged;
    bool mbChecked = false;
    short mnStatus = 0;
    std::vector<std::string> mChanged;
    std::vector<std::string> mMissing;
};

// The settings record of a check, which the host hands to a job's pofStatusCheck and the job hands
// on unchanged, also to the checks of its reference jobs. It says what the last calculations read and
// what the general checks find, and it keeps what the helpers over it were asked.
struct _pofStatCfg {
    // The job the record is for; null: the job of the first helper built over the record with a job.
    const vqIZxCycleJobDef1* mpJob = nullptr;
    // The parameter file that job's last calculation read, entry by entry (key, value text) in file
    // order, and the mode it was written in; mbCalculated false: the job was never calculated.
    std::vector<std::pair<std::string, std::string>> mCalculated;
    int mnCalculatedMode = vqCalculationMode;
    bool mbCalculated = false;
    // The keys of that file's entries that name a geometry file (a boundary, profile, plunge-point or
    // sync-line file) which no longer holds what the job writes now, as the host found before the check:
    // the file is missing, cannot be read or differs, the job removes it now, or the job cannot write
    // it now; and the keys of such files the job writes now that the file holds no entry of. The job's
    // calls pass its geometry on and leave the files to the host, which alone knows where they are.
    std::vector<std::string> mFileChanged;
    // The last calculations of the other jobs a check reaches (the jobs of a reference chain), by job.
    // A job that is neither the record's own nor in here was never calculated.
    std::unordered_map<const vqIZxCycleJobDef1*, vqCPofCalculation> mOthers;
    // A status the general checks find (non-zero ends the check with it).
    short mnGeneralStatus = 0;
    // What continueChecking answers.
    bool mbContinue = true;
    // Every call of every helper over this record, in order, and the keys found changed in the record's
    // own job, with those of them its file holds no entry of (those of the other jobs are in their
    // calculations).
    std::vector<vqCPofCheckCall> mCalls;
    std::vector<std::string> mChanged;
    std::vector<std::string> mMissing;
};

// Each job is checked against its own last calculation: the helper takes its job's from the record
// when it is built, the record's own for the record's job and an entry of mOthers for any other, so
// that the check of a reference job that a job runs over the same record finds that job's file and
// not the job's. The stand-in compares each value it is asked to check with the entry of the same key
// in that calculation's file (duplicate keys in file order): a value that differs, or a key the
// calculation did not read (also noted among the missing keys), raises the status to eChanged. The
// job's own blocks (frame, tool, boundary set, pass-through parameters), the mapped parameters of the
// calculation's mode (3 or 4, as the record gives it), the controls' blocks and the contour and surface
// information are checked as their writers would write them now, so a job whose file is unchanged since
// its calculation keeps eUpToDate in either mode. doGeneralChecks finds eNotCalculated for a job
// without a calculation (or checked without settings) and the record's general status otherwise;
// either non-zero ends the check. Every check answers the status gathered so far; the level is
// recorded only. The geometry files' keys the host found changed (mFileChanged of the job's
// calculation) join the status once, when the gathered status is first asked for (currentPofStatus,
// which ends every check), unless doGeneralChecks ended the check: each as changed, or as missing when
// the calculation's file holds no entry of it, and never twice with a key a check found already. A
// helper is a stack object of one check; its record outlives it.
class VQ_SDK vqCPofStatusHelp {
public:
    enum : short { eUpToDate = 0, eNotCalculated = 1, eChanged = 3 };

    vqCPofStatusHelp(vqIZxCycleJobDef1* job, _pofStatCfg* settings);
    ~vqCPofStatusHelp();
    vqCPofStatusHelp(const vqCPofStatusHelp&) = delete;
    vqCPofStatusHelp& operator=(const vqCPofStatusHelp&) = delete;

    short doGeneralChecks();
    short checkFrame();
    short checkUnits();
    short checkJoblist();
    short checkTool();
    short checkMappedParams(const _tcfgMapEntry* map);
    short checkCfgParam(const char* key, const char* text, int level);
    short checkCfgParam(const char* key, double value, int level);
    short checkCfgParam(const char* key, double x, double y, double z, int level);
    short checkApprox(const char* key, vqCJobApproxCtrl* control);
    short checkSafetySurfs(vqCJobSafetySrfsCtrl* control);
    short checkContours(const char* key, const vqCContourSet& contours, double resolution, int flags);
    short checkSyncPoints(const char* prefix, const vqCContourSet& lines);
    short checkSurfaceSetAsTrimNurbs(const char* key, const vqCSurfaceSet& surfaces, double resolution);
    // The reference job's toolpath information that the calculation read: the entry
    // "*ZXRCALCPOFINFO" whose text ends in "|" and the key, JLPof|JLSinglePofMode|*JOBID before it.
    // It is unchanged while the job given has the same "JLPof" and "*JOBID" texts and a
    // "JLSinglePofMode" that the entry holds as its text or as its flag (0 when it is missing, does not
    // read as a number or is 0; 1 otherwise). A key with no such entry is unchanged only without a job.
    // The call records the job's texts as they are now ("0" for no job).
    short checkPofInfo(const char* key, vqIZxCycleJobDef1* job, int level);
    short checkBoundaries();
    short checkUnknownParams();

    void setStatus(short status);
    bool continueChecking();
    short currentPofStatus();

private:
    vqCPofCheckCall& record(const char* operation, const char* key = nullptr, const void* object = nullptr);
    void changed(const std::string& key);
    // changed, for a key the calculation's file holds no (further) entry of.
    void missing(const std::string& key);
    void compare(const vqCCfgItem& item);
    // compare, for an entry that the calculation's file may lack without the job having changed.
    void compareIfCalculated(const vqCCfgItem& item);
    void compareAll(const std::vector<vqCCfgItem>& items);
    short checkBlock(const char* operation, const char* block);
    // Adds the geometry files' keys the host found changed, once.
    void addFileChanges();

    vqIZxCycleJobDef1* mpJob;
    _pofStatCfg* mpSettings;
    std::unique_ptr<_pofStatCfg> mpOwnSettings;
    // The job's last calculation (null: never calculated) and where its changed keys go.
    const std::vector<std::pair<std::string, std::string>>* mpCalculated = nullptr;
    vqCPofCalculation* mpOther = nullptr; // the job's calculation when it is not the record's job
    int mnMode = vqCalculationMode;       // the mode that calculation's file was written in
    std::vector<std::string>* mpChanged = nullptr;
    std::vector<std::string>* mpMissing = nullptr;
    const std::vector<std::string>* mpFileChanged = nullptr; // the host's geometry-file keys, or null
    bool mbFilesAdded = false; // the geometry-file keys joined, or the general checks ended the check
    std::vector<std::string> mUncalculatedChanged; // of a job the record has no calculation of
    std::vector<std::string> mUncalculatedMissing;
    std::vector<bool> mUsed; // the calculated entries already compared
    short mnStatus = eUpToDate;
};
