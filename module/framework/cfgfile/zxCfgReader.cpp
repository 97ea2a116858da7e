// The parameter-file reader's steps and cfgRead.
#include "zxCfgReader.h"

#include "vqCJobApproxCtrl.h"
#include "vqCJobMillSrfsCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqIfPtr.h"
#include "zxAssert.h"
#include "zxComputedKeys.h"
#include "zxCycleJobDef.h"
#include "zxParamNames.h"

namespace {

// A host answer other than 0 throws false.
void check(int status) {
    if (status != 0) throw false;
}

constexpr const char kRestoreFromVersion[] = "RestoreFromVersion";
constexpr const char kEnableFormulas[] = "*ENABLE_FORMULAS";
constexpr const char kAddFeedrates[] = "*ADD_FEEDRATES";
constexpr const char kWcollHtol[] = "*WCOLL_HTOL";
constexpr const char kStockMode[] = "*STOCK_MODE";
constexpr const char kStockMovement[] = "*STOCK_MOVEMENT";
constexpr const char kAllowNegative[] = "*ALLOW_NEG_ALLOWANCES";
constexpr const char kTemporarySet[] = "TMP";
// Only the starting value of the key pass in clearances(); a file without the key does not get
// this clearance.
constexpr double kDefaultClearance = 0.2;
constexpr int kImportMode = 5;
constexpr int kRestoreMode = 6;

} // namespace

zxCfgReader::zxCfgReader(zxCycleJobDef& job, vqICfgIStream1& in, vqIUnknown* stream, int mode, vqLongArg arg)
    : mJob(job), mIn(in), mpStream(stream), mnMode(mode), mnArg(arg) {
    // Stays null until startTemporary supplies the set, which must happen before a step stores
    // through mTmpCfg.
    mTmpCfg.mpProp = nullptr;
}

zxCfgReader::~zxCfgReader() = default;

// Acts only when the job's set names version 1 or 2. A switch that is missing from the file stays
// 0 and so removes its group of keys, as an explicit 0 does. Later steps then no longer see those
// keys.
void zxCfgReader::legacy(const char* const* formulaKeys, const char* const* addFeedKeys) {
    unsigned long version = 0;
    propGet(mJob.cfg.mpProp, kRestoreFromVersion, version);
    if (version != 1 && version != 2) return;
    int enableFormulas = 0;
    int addFeedrates = 0;
    zxKeyPass(mIn, {zxPassKey(kEnableFormulas, enableFormulas), zxPassKey(kAddFeedrates, addFeedrates)});
    if (enableFormulas == 0) zxDropKeys(mIn, formulaKeys);
    if (addFeedrates == 0) zxDropKeys(mIn, addFeedKeys);
}

void zxCfgReader::rewind() {
    check(mIn.rewind());
}

// Must precede the steps that fill mpTmp and also handOver, which passes the collected values on.
// A second call would replace the set and lose what it held.
void zxCfgReader::startTemporary() {
    rewind();
    mpTmp = std::make_unique<vqCPrPropertySet>(kTemporarySet);
    mTmpCfg.mpProp = mpTmp.get();
}

// Reads the blocks in import mode only, each from the start of the stream. Cycles without a
// boundary block pass false and stop after the frame.
void zxCfgReader::importBlocks(bool withBoundary) {
    if (mnMode != kImportMode) return;
    rewind();
    check(mJob.cfgReadToolParams(&mIn, mpTmp.get(), mnMode, mnArg));
    rewind();
    check(mJob.cfgReadFrameParams(&mIn, mpTmp.get(), mnMode, mnArg));
    if (!withBoundary) return;
    rewind();
    check(mJob.cfgReadBoundarySet(&mIn, mpTmp.get(), mnMode, mnArg));
}

// The seen flag separates a missing key from one that happens to hold the default value; only a
// key that is present sets the two clearances.
void zxCfgReader::clearances() {
    double clearance = kDefaultClearance;
    bool seen = false;
    zxKeyPass(mIn, {zxPassKey(kWcollHtol, clearance, &seen)});
    if (!seen) return;
    mTmpCfg.setHolderClearance(clearance);
    mTmpCfg.setHeadClearance(clearance);
}

void zxCfgReader::mapped(const _tcfgMapEntry* map) {
    rewind();
    check(mJob.cfgReadMappedParams(&mIn, mpTmp.get(), mnMode, mnArg, map));
}

// Removes all but the last entry with this key, in two passes. With three occurrences the first
// pass counts 3; in the second the count falls to 2 and 1, which drops two entries, then to 0,
// which keeps the third. A single occurrence goes straight to 0 and stays.
void zxCfgReader::keepLastOf(const char* key) {
    int count = 0;
    zxKeyPassWith(mIn, [&count, key](const vqCCfgEntry& entry) {
        count += entry.hasKey(key) ? 1 : 0;
        // Declining each entry keeps the whole stream intact while counting.
        return false;
    });
    // The key test must come first: the count may go down only for matching entries.
    zxKeyPassWith(mIn, [&count, key](const vqCCfgEntry& entry) { return entry.hasKey(key) && --count > 0; });
}

void zxCfgReader::toolSystem() {
    rewind();
    check(mJob.cfgReadToolSysParams(&mIn, mpTmp.get(), mnMode, mnArg));
}

void zxCfgReader::stockmode(bool withFourthRow) {
    // Values outside the stock table, so a missing key decodes to nothing and the stock mode is
    // not set.
    long mode = -1;
    long movement = -1;
    zxKeyPass(mIn, {zxPassKey(kStockMode, mode), zxPassKey(kStockMovement, movement)});
    short stockmode = 0;
    if (zxDecodeStockKeys(mode, movement, withFourthRow, stockmode)) mTmpCfg.setStockmode(stockmode);
}

// Takes out the mapped and the recomputed keys, leaving only foreign ones for unknown(). It must
// follow the steps that read these keys. Both lists may be null.
void zxCfgReader::dropOwnKeys(const _tcfgMapEntry* map, const char* const* recomputed) {
    zxKeyPassWith(mIn, [map, recomputed](const vqCCfgEntry& entry) {
        for (const _tcfgMapEntry* row = map; row && row->property; ++row)
            if (entry.hasKey(row->cfgKey)) return true;
        for (const char* const* key = recomputed; key && *key; ++key)
            if (entry.hasKey(*key)) return true;
        return false;
    });
}

void zxCfgReader::drop(const char* const* keys) {
    zxDropKeys(mIn, keys);
}

// Reads and stores in one go. The two halves are also separate methods, so a cycle can take the
// key from the stream at one point and set the flag at another.
void zxCfgReader::allowNegativeAllowance() {
    setNegativeAllowance(negativeAllowanceKey());
}

// Consumes the key and reduces its number to 0 or 1; a missing key gives 0.
short zxCfgReader::negativeAllowanceKey() {
    long allow = 0;
    zxKeyPass(mIn, {zxPassKey(kAllowNegative, allow)});
    return allow != 0 ? short(1) : short(0);
}

// Goes to the job's own set directly and so does not pass through handOver.
void zxCfgReader::setNegativeAllowance(short allow) {
    mJob.cfg.setAllowNegativeAllowance(allow);
}

void zxCfgReader::handOver() {
    vqCPrPropertySet* own = mJob.cfg.mpProp;
    if (!own) throw false;
    // Sorting comes first because simulateInput then works through the values in the order of the
    // job's own set.
    mpTmp->sortAs(own);
    // Values the job's restrictions refuse are skipped, as refused typed input would be; a change
    // rule's refusal throws out of simulateInput and fails the read.
    own->simulateInput(mpTmp.get());
}

void zxCfgReader::approx(vqCJobApproxCtrl& control, const char* key) {
    // The typed stream and mpStream are one stream, so this rewind also applies to the control's
    // read.
    rewind();
    check(control.cfgReadApprox(mpStream, mnMode, mnArg, key));
}

void zxCfgReader::safetySurfaces(vqCJobSafetySrfsCtrl& control) {
    rewind();
    check(control.cfgReadSafeSrfs(mpStream, mnMode, mnArg));
}

// Like the other surface and approximation reads, this goes through a control on the raw stream
// pointer and does not fill the temporary set.
void zxCfgReader::millSurfaces(vqCJobMillSrfsCtrl& control) {
    rewind();
    check(control.cfgReadMillSurfs(mpStream, mnMode, mnArg));
}

void zxCfgReader::convertFrame() {
    // In restore mode the frame is taken as it stands and no conversion runs.
    if (mnMode == kRestoreMode) return;
    check(mJob.convertV6TcsToFrame());
}

void zxCfgReader::extensions() {
    rewind();
    check(mJob.cfgReadExtensionParams(&mIn, mnMode, mnArg));
}

void zxCfgReader::unknown() {
    // Whatever earlier passes left in the stream is read here, so keys must be dropped before this
    // step to stay out of the unknown ones.
    rewind();
    check(mJob.cfgReadUnknownParams(&mIn, mnMode, mnArg));
}

nQarn::ifErrorStatus zxCfgRead(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                               const char* source, const std::function<void(zxCfgReader&)>& steps,
                               zxLoadingModeScope::eEnd end) {
    // Declared before the try so that it is still alive in the handler and is ended on success, on
    // the early return and on failure alike.
    zxLoadingModeScope loading(job.mnLoadingMode, mode, end);
    try {
        vqIfPtr<vqICfgIStream1> pIS(stream);
        zxAssert(!pIS.isNull(), "pIS", source, 322);
        // A job without a set has nothing to read into.
        if (!job.cfg.mpProp) return nQarn::ifError;
        zxCfgReader reader(job, *pIS.typed(), stream, mode, arg);
        steps(reader);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}
