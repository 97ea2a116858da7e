// The host's status helper: checks whether a job's calculated toolpath still fits its parameters.
#pragma once

#include "vqCfgBlocks.h"

#include <memory>
#include <string>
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

// The settings record of a check, which the host hands to a job's pofStatusCheck and the job hands
// on unchanged. It says what the last calculation read and what the general checks find, and it
// keeps what the helpers over it were asked.
struct _pofStatCfg {
    // The parameter file the last calculation read, entry by entry (key, value text) in file order;
    // mbCalculated false: the job was never calculated.
    std::vector<std::pair<std::string, std::string>> mCalculated;
    bool mbCalculated = false;
    // A status the general checks find (non-zero ends the check with it).
    short mnGeneralStatus = 0;
    // What continueChecking answers.
    bool mbContinue = true;
    // Every call of every helper over this record, in order, and the keys found changed.
    std::vector<vqCPofCheckCall> mCalls;
    std::vector<std::string> mChanged;
};

// The stand-in compares each value it is asked to check with the entry of the same key in the last
// calculation's file (duplicate keys in file order): a value that differs, or a key the calculation
// did not read, raises the status to eChanged. The job's own blocks (frame, tool, boundary set,
// pass-through parameters), the mapped parameters of mode 3, the controls' blocks and the contour
// and surface information are checked as their writers would write them now, so a job whose file is
// unchanged since its calculation keeps eUpToDate. doGeneralChecks finds eNotCalculated for a job
// never calculated (or checked without settings) and the record's general status otherwise; either
// non-zero ends the check. Every check answers the status gathered so far; the level is recorded
// only. A helper is a stack object of one check; its record outlives it.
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
    // "1" when a job is given, "0" for null.
    short checkPofInfo(const char* key, vqIZxCycleJobDef1* job, int level);
    short checkBoundaries();
    short checkUnknownParams();

    void setStatus(short status);
    bool continueChecking();
    short currentPofStatus();

private:
    vqCPofCheckCall& record(const char* operation, const char* key = nullptr, const void* object = nullptr);
    void compare(const vqCCfgItem& item);
    // compare, for an entry that the calculation's file may lack without the job having changed.
    void compareIfCalculated(const vqCCfgItem& item);
    void compareAll(const std::vector<vqCCfgItem>& items);
    short checkBlock(const char* operation, const char* block);

    vqIZxCycleJobDef1* mpJob;
    _pofStatCfg* mpSettings;
    std::unique_ptr<_pofStatCfg> mpOwnSettings;
    std::vector<bool> mUsed; // the calculated entries already compared
    short mnStatus = eUpToDate;
};
