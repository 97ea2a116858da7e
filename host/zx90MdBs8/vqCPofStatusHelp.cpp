// The status helper: records what it is asked and compares it with the last calculation.
#include "vqCPofStatusHelp.h"

#include "vqCCfgWriteHelp.h"
#include "vqCCycleJobDefImp.h"
#include "vqCGenValue.h"
#include "vqCJobApproxCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIZxCycleJobDef1.h"
#include "vqJobControlsCfg.h"

#include <algorithm>

namespace {
// Read as text for the toolpath information and as a number for the safety surfaces.
constexpr const char kJobId[] = "*JOBID";
// The entry of a calculation's file that holds the reference job's toolpath information, and the texts
// of the reference job that make it up.
constexpr const char kPofInfoEntry[] = "*ZXRCALCPOFINFO";
constexpr const char kPof[] = "JLPof";
constexpr const char kSinglePofMode[] = "JLSinglePofMode";

std::string textOf(const vqCPrPropertySet* set, const char* name) {
    vqCString text;
    if (set) set->getPropValueAs(name, text);
    return text.str();
}

// A job's toolpath information as it is now: its "JLPof", "JLSinglePofMode" (as its text and as its
// flag, "0" or "1") and "*JOBID".
struct vqCPofInfo {
    // The mode is kept in two forms because a calculation's entry may hold either; text() writes
    // the first one.
    std::string msPof;
    std::string msMode;
    std::string msModeFlag;
    std::string msJobId;

    explicit vqCPofInfo(const vqCPrPropertySet* set)
        : msPof(textOf(set, kPof)), msMode(textOf(set, kSinglePofMode)), msJobId(textOf(set, kJobId)) {
        // A failed read counts as 0, and a value other than 0 gives the flag "1".
        short mode = 0;
        if (set && !set->getPropValueAs(kSinglePofMode, mode)) mode = 0;
        msModeFlag = mode == 0 ? "0" : "1";
    }
    std::string text() const { return msPof + "|" + msMode + "|" + msJobId; }

    // Whether the information "JLPof|mode|*JOBID" that a calculation read is this one. The toolpath
    // file's name may hold a "|", the mode and the id do not: the last two fields are taken from the end.
    bool matches(const std::string& read) const {
        // For "a|b.pof|1|17" the last bar is at 9 and the one before it at 7. That leaves "17" as
        // the id, "1" as the mode and the first 7 characters, "a|b.pof", as the file's name.
        const std::size_t idAt = read.rfind('|');
        // With the last bar at 0, idAt - 1 would wrap round and the second search would find the
        // same bar again.
        if (idAt == std::string::npos || idAt == 0) return false;
        const std::size_t modeAt = read.rfind('|', idAt - 1);
        if (modeAt == std::string::npos) return false;
        const std::string mode = read.substr(modeAt + 1, idAt - modeAt - 1);
        return read.compare(0, modeAt, msPof) == 0 &&
               read.compare(idAt + 1, std::string::npos, msJobId) == 0 &&
               (mode == msMode || mode == msModeFlag);
    }
};

// The size is tested first because the unsigned subtraction would wrap for a text shorter than
// end.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

// Chooses which calculation the checks compare with and where their findings go. The settings' own
// job, or a null job, uses the main entries and lists; another job uses its record in mOthers. The
// settings are used until the helper is destroyed, so those passed in must outlive it.
vqCPofStatusHelp::vqCPofStatusHelp(vqIZxCycleJobDef1* job, _pofStatCfg* settings)
    : mpJob(job), mpSettings(settings) {
    if (!mpSettings) {
        mpOwnSettings = std::make_unique<_pofStatCfg>();
        mpSettings = mpOwnSettings.get();
    }
    // Settings without a job take the first one given, so a later helper for a different job on
    // the same settings goes to mOthers.
    if (job && !mpSettings->mpJob) mpSettings->mpJob = job;
    mpChanged = &mpSettings->mChanged;
    mpMissing = &mpSettings->mMissing;
    if (!job || job == mpSettings->mpJob) {
        if (mpSettings->mbCalculated) mpCalculated = &mpSettings->mCalculated;
        if (mpCalculated) mpFileChanged = &mpSettings->mFileChanged;
        mnMode = mpSettings->mnCalculatedMode;
    } else {
        // A job without a record has no calculated entries. Its findings go to the helper's own
        // lists, so that they do not mix with those of the settings' job.
        const auto other = mpSettings->mOthers.find(job);
        mpOther = other == mpSettings->mOthers.end() ? nullptr : &other->second;
        mpCalculated = mpOther ? &mpOther->mEntries : nullptr;
        if (mpOther) mnMode = mpOther->mnMode;
        if (mpOther) mpFileChanged = &mpOther->mFileChanged;
        mpChanged = mpOther ? &mpOther->mChanged : &mUncalculatedChanged;
        mpMissing = mpOther ? &mpOther->mMissing : &mUncalculatedMissing;
    }
    // One flag for each calculated entry, so that an entry answers for one compared item only.
    mUsed.assign(mpCalculated ? mpCalculated->size() : 0, false);
    record("construct", nullptr, job);
}

// Hands the final status back to the other job's record, which must still exist at this point. For
// the settings' own job nothing is written here.
vqCPofStatusHelp::~vqCPofStatusHelp() {
    if (!mpOther) return;
    mpOther->mbChecked = true;
    mpOther->mnStatus = mnStatus;
}

// Returns the entry just added so that the caller can fill in its values. Callers do this before
// recording anything else, because a further push_back may move the entries.
vqCPofCheckCall& vqCPofStatusHelp::record(const char* operation, const char* key, const void* object) {
    vqCPofCheckCall call;
    call.msOperation = operation;
    call.msKey = key ? key : "";
    call.mpObject = object;
    mpSettings->mCalls.push_back(std::move(call));
    return mpSettings->mCalls.back();
}

// Raises the status to eChanged but does not lower one that is already greater.
void vqCPofStatusHelp::changed(const std::string& key) {
    mpChanged->push_back(key);
    mnStatus = std::max<short>(mnStatus, eChanged);
}

// The key goes into both lists: a missing entry also counts as a change.
void vqCPofStatusHelp::missing(const std::string& key) {
    mpMissing->push_back(key);
    changed(key);
}

// Pairs the item with the first unused entry of its key, so repeated keys are matched in file
// order. If the file holds K twice, the first two items K take one entry each and a third is
// missing. Without a calculation every item is missing.
void vqCPofStatusHelp::compare(const vqCCfgItem& item) {
    for (std::size_t i = 0; mpCalculated && i < mpCalculated->size(); ++i) {
        const auto& entry = (*mpCalculated)[i];
        if (mUsed[i] || entry.first != item.msKey) continue;
        // Marked before the values are compared, so an entry that differs is used up as well and
        // cannot meet a later item.
        mUsed[i] = true;
        if (!item.matches(entry.second)) changed(item.msKey);
        return;
    }
    missing(item.msKey);
}

// A key the calculation does not hold is passed over instead of being reported missing. The search
// ignores the used flags: if the key's entries are all taken, compare still reports the item
// missing.
void vqCPofStatusHelp::compareIfCalculated(const vqCCfgItem& item) {
    if (!mpCalculated) return;
    for (const auto& entry : *mpCalculated) {
        if (entry.first != item.msKey) continue;
        compare(item);
        return;
    }
}

void vqCPofStatusHelp::compareAll(const std::vector<vqCCfgItem>& items) {
    for (const vqCCfgItem& item : items)
        compare(item);
}

// Sets the status outright instead of raising it, so it belongs before the comparisons, whose
// result it could otherwise overwrite. No calculation takes precedence over the general status of
// the settings.
short vqCPofStatusHelp::doGeneralChecks() {
    record("doGeneralChecks");
    if (!mpCalculated)
        mnStatus = eNotCalculated;
    else if (mpSettings->mnGeneralStatus != 0)
        mnStatus = mpSettings->mnGeneralStatus;
    // A check the general checks end compares nothing, the geometry files neither: its status is theirs.
    if (mnStatus != eUpToDate) mbFilesAdded = true;
    return mnStatus;
}

// Adds the changed geometry files once per helper, however often the status is asked for.
void vqCPofStatusHelp::addFileChanges() {
    if (mbFilesAdded || !mpFileChanged) return;
    mbFilesAdded = true;
    for (const std::string& key : *mpFileChanged) {
        // A key that a comparison already reported is not listed a second time.
        if (std::find(mpChanged->begin(), mpChanged->end(), key) != mpChanged->end()) continue;
        // mpCalculated needs no test here: the constructor sets mpFileChanged only together with
        // it.
        const bool held = std::any_of(mpCalculated->begin(), mpCalculated->end(),
                                      [&key](const auto& entry) { return entry.first == key; });
        if (held)
            changed(key);
        else
            missing(key);
    }
}

// The job base's own entries of a block, as its writer would write them now.
short vqCPofStatusHelp::checkBlock(const char* operation, const char* block) {
    record(operation);
    // A job that is null or not a vqCCycleJobDefImp compares nothing and leaves the status as it
    // was, as does a block for which cfgBlockItems returns false.
    auto* base = dynamic_cast<vqCCycleJobDefImp*>(mpJob);
    std::vector<vqCCfgItem> items;
    if (base && base->cfgBlockItems(block, items)) compareAll(items);
    return mnStatus;
}

short vqCPofStatusHelp::checkFrame() {
    return checkBlock("checkFrame", "cfgWriteFrameParams");
}

short vqCPofStatusHelp::checkUnits() {
    record("checkUnits");
    return mnStatus;
}

short vqCPofStatusHelp::checkJoblist() {
    record("checkJoblist");
    return mnStatus;
}

short vqCPofStatusHelp::checkTool() {
    return checkBlock("checkTool", "cfgWriteToolParams");
}

short vqCPofStatusHelp::checkBoundaries() {
    return checkBlock("checkBoundaries", "cfgWriteBoundarySet");
}

short vqCPofStatusHelp::checkUnknownParams() {
    return checkBlock("checkUnknownParams", "cfgWriteUnknownParams");
}

// The table ends at the row whose property is null. A null map or a job without a set is recorded
// but compares nothing.
short vqCPofStatusHelp::checkMappedParams(const _tcfgMapEntry* map) {
    record("checkMappedParams", nullptr, map);
    const vqCPrPropertySet* set = mpJob ? mpJob->getPropertySet() : nullptr;
    if (!set || !map) return mnStatus;
    for (const _tcfgMapEntry* row = map; row->property; ++row) {
        vqCCfgItem item;
        // Rows are chosen by the mode stored with the calculation, so that parameters outside that
        // mode are not reported missing.
        if (!row->cfgKey || !vqCfgRowInMode(*row, mnMode)) continue;
        // A row that yields no item is skipped, not counted as missing.
        if (vqCfgItemOf(*set, row->property, row->cfgKey, item)) compare(item);
    }
    return mnStatus;
}

// The level is only recorded and has no part in the comparison. The reference to the call stays
// usable up to compare, which records nothing itself.
short vqCPofStatusHelp::checkCfgParam(const char* key, const char* text, int level) {
    vqCPofCheckCall& call = record("checkCfgParam", key);
    call.msText = text ? text : "";
    call.mnLevel = level;
    compare(vqCCfgItem::text(key, call.msText));
    return mnStatus;
}

// mnNumbers tells a reader of the record how many places of mdValue are filled, here one.
short vqCPofStatusHelp::checkCfgParam(const char* key, double value, int level) {
    vqCPofCheckCall& call = record("checkCfgParam", key);
    call.mnNumbers = 1;
    call.mdValue[0] = value;
    call.mnLevel = level;
    compare(vqCCfgItem::number(key, value));
    return mnStatus;
}

// The three coordinates form one item under one key, so a difference in any of them is reported
// once.
short vqCPofStatusHelp::checkCfgParam(const char* key, double x, double y, double z, int level) {
    vqCPofCheckCall& call = record("checkCfgParam", key);
    call.mnNumbers = 3;
    call.mdValue[0] = x;
    call.mdValue[1] = y;
    call.mdValue[2] = z;
    call.mnLevel = level;
    compare(vqCCfgItem::point(key, x, y, z));
    return mnStatus;
}

short vqCPofStatusHelp::checkApprox(const char* key, vqCJobApproxCtrl* control) {
    record("checkApprox", key, control);
    // The call is recorded before this test, so a check without a control or key still shows in
    // the record.
    if (!control || !key) return mnStatus;
    compareAll(vqApproxItems(*control, key));
    // Only the model approximation writes the kind blocks; a control whose kinds the calculation's file
    // does not hold (the stock or clip-stock approximation) has nothing there to compare.
    compareIfCalculated(vqApproxKindItem(*control, vqCJobApproxCtrl::eAprKind1));
    compareIfCalculated(vqApproxKindItem(*control, vqCJobApproxCtrl::eAprKind2));
    return mnStatus;
}

short vqCPofStatusHelp::checkSafetySurfs(vqCJobSafetySrfsCtrl* control) {
    record("checkSafetySurfs", nullptr, control);
    if (!control) return mnStatus;
    long jobId = 0;
    // The id comes from the control's own set, not from mpJob, and stays 0 when the control has no
    // set.
    const vqCPrPropertySet* set = control->propertySet();
    if (set) set->getPropValueAs(kJobId, jobId);
    compareAll(vqSafetySurfacesItems(*control, jobId));
    return mnStatus;
}

// The resolution goes into the items compared, while flags is only recorded, as the call's level.
short vqCPofStatusHelp::checkContours(const char* key, const vqCContourSet& contours, double resolution,
                                      int flags) {
    vqCPofCheckCall& call = record("checkContours", key, &contours);
    call.mnNumbers = 1;
    call.mdValue[0] = resolution;
    call.mnLevel = flags;
    compareAll(vqContoursInfoItems(key, contours, resolution));
    return mnStatus;
}

short vqCPofStatusHelp::checkSyncPoints(const char* prefix, const vqCContourSet& lines) {
    record("checkSyncPoints", prefix, &lines);
    compareAll(vqSyncPointsItems(prefix, lines));
    return mnStatus;
}

short vqCPofStatusHelp::checkSurfaceSetAsTrimNurbs(const char* key, const vqCSurfaceSet& surfaces,
                                                   double resolution) {
    vqCPofCheckCall& call = record("checkSurfaceSetAsTrimNurbs", key, &surfaces);
    call.mnNumbers = 1;
    call.mdValue[0] = resolution;
    compareAll(vqTrimNurbsItems(key, surfaces, resolution));
    return mnStatus;
}

// Entries for several reference jobs share the key kPofInfoEntry, so the right one is found by the
// "|" and key at the end of its value. With key "REF", the value "p.pof|1|17|REF" is cut to
// "p.pof|1|17" before matches reads it. Findings are reported under key, not under the shared
// name.
short vqCPofStatusHelp::checkPofInfo(const char* key, vqIZxCycleJobDef1* job, int level) {
    vqCPofCheckCall& call = record("checkPofInfo", key, job);
    const std::unique_ptr<vqCPofInfo> now =
        job ? std::make_unique<vqCPofInfo>(job->getPropertySet()) : nullptr;
    call.msText = now ? now->text() : "0";
    call.mnLevel = level;
    if (!key) return mnStatus;
    const std::string end = std::string("|") + key;
    for (std::size_t i = 0; mpCalculated && i < mpCalculated->size(); ++i) {
        const auto& entry = (*mpCalculated)[i];
        if (mUsed[i] || entry.first != kPofInfoEntry || !endsWith(entry.second, end)) continue;
        mUsed[i] = true;
        // An entry whose reference job is no longer given counts as changed too.
        if (!now || !now->matches(entry.second.substr(0, entry.second.size() - end.size()))) changed(key);
        return mnStatus;
    }
    // No entry and no job agree, so only a job that the calculation did not read is missing.
    if (now) missing(key);
    return mnStatus;
}

// Replaces the gathered status and may lower it; a later difference raises it again to at least
// eChanged.
void vqCPofStatusHelp::setStatus(short status) {
    vqCPofCheckCall& call = record("setStatus");
    call.mnNumbers = 1;
    call.mdValue[0] = status;
    mnStatus = status;
}

// The answer comes from the settings alone; the differences found so far do not affect it.
bool vqCPofStatusHelp::continueChecking() {
    record("continueChecking");
    return mpSettings->mbContinue;
}

// Every check ends by asking for the status gathered, so the geometry files join it here, after
// whatever the job's own calls compared.
short vqCPofStatusHelp::currentPofStatus() {
    record("currentPofStatus");
    // Must run before the status is returned, since it may raise it.
    addFileChanges();
    return mnStatus;
}
