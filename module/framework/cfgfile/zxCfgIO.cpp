// The shared parameter-file writer and reader steps, the shared computed keys and the status check.
#include "zxCfgIO.h"

#include "vqCCfgEntry.h"
#include "vqCGenValue.h"
#include "vqCJobApproxCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqCPropAddress.h"
#include "vqIfPtr.h"
#include "zxAssert.h"
#include "zxCycleJobDef.h"
#include "zxParamNames.h"

namespace {

constexpr const char kRestoreFromVersion[] = "RestoreFromVersion";
constexpr const char kEnableFormulas[] = "*ENABLE_FORMULAS";
constexpr const char kAddFeedrates[] = "*ADD_FEEDRATES";
constexpr const char kWcollHtol[] = "*WCOLL_HTOL";
constexpr const char kStockMode[] = "*STOCK_MODE";
constexpr const char kStockMovement[] = "*STOCK_MOVEMENT";
constexpr const char kHorizontalStep[] = "*HORIZUSTEL";
constexpr const char kAllowNegative[] = "*ALLOW_NEG_ALLOWANCES";
constexpr const char kTemporarySet[] = "TMP";
// Starting value for clearances(). It is stored only when the clearance key turns up in the file;
// without that key neither clearance is touched.
constexpr double kDefaultClearance = 0.2;
// The one mode in which importBlocks reads the tool, frame and boundary blocks.
constexpr int kImportMode = 5;
// The one mode in which convertFrame leaves the frame as it was read.
constexpr int kRestoreMode = 6;

// The stock-mode codec: the stock mode and its two key texts.
struct zxStockRow {
    // One stock mode and the pair of key texts that stands for it. The texts are compared and
    // written as they are, so they must be plain decimal numbers.
    short nMode;
    const char* pszMode;
    const char* pszMovement;
};
// Modes 1 to 3 share the mode text "1" and differ only in the movement text, so both keys are
// needed to tell them apart. The row for mode 3 must stay last, because callers without it simply
// stop one row earlier.
constexpr zxStockRow kStockRows[] = {{0, "0", "0"}, {1, "1", "0"}, {2, "1", "1"}, {3, "1", "2"}};
constexpr std::size_t kStockRowsWithoutFourth = 3;

// Number of leading rows in use: 4 with the last row, 3 without. Writing and decoding both go
// through this count, so a cycle without the fourth row neither writes nor accepts the pair "1"
// and "2".
std::size_t stockRowCount(bool withFourthRow) {
    return withFourthRow ? sizeof kStockRows / sizeof kStockRows[0] : kStockRowsWithoutFourth;
}

// The address is built on the first call and then shared by both ways in which zxToolDiameter
// reads the diameter.
const vqCPropAddress& toolDiameterAddress() {
    static const vqCPropAddress address("Tool", "Diameter", nullptr);
    return address;
}

// Converts the entry's value into the caller's variable. The casts are valid only while meKind
// matches the type that mpValue really points to.
bool takeInto(const zxPassKey& key, const vqCCfgEntry& entry) {
    switch (key.meKind) {
    case zxPassKey::eInt:
        return entry.getValue(*static_cast<int*>(key.mpValue));
    case zxPassKey::eLong:
        return entry.getValue(*static_cast<long*>(key.mpValue));
    case zxPassKey::eDouble:
        return entry.getValue(*static_cast<double*>(key.mpValue));
    // A point key must refer to three consecutive doubles, which are filled from one entry.
    case zxPassKey::ePoint: {
        double* point = static_cast<double*>(key.mpValue);
        return entry.getValue(point[0], point[1], point[2]);
    }
    // A drop key has no target: nothing is stored and the entry still counts as handled.
    case zxPassKey::eDrop:
        break;
    }
    return true;
}

// One full pass over the stream, on which the key passes and the drop steps rest. take answers
// true to consume an entry; an entry it declines is put back with keepEntry, so later passes still
// find it. Each pass rewinds first and so does not depend on where the previous step stopped.
template <class Take> void keyPassWith(vqICfgIStream1& stream, Take take) {
    zxCfgWriter::check(stream.rewind());
    vqCCfgEntry entry;
    for (;;) {
        const int next = stream.nextEntry(entry);
        if (next == vqICfgIStream1::eEnd) return;
        // Anything other than an entry or the end is a read failure. The thrown false travels up
        // to zxCfgRead, which answers ifError.
        if (next != vqICfgIStream1::eEntry) throw false;
        if (!take(entry)) zxCfgWriter::check(stream.keepEntry());
    }
}

} // namespace

// ---- Shared computed keys ----

void zxStockKeys(short stockmode, bool withFourthRow, zxCfgValues& out) {
    // A match appends both keys together, and a mode without a row appends nothing. Stock mode 2,
    // for example, gives "*STOCK_MODE" 1 and "*STOCK_MOVEMENT" 1.
    for (std::size_t i = 0; i < stockRowCount(withFourthRow); ++i) {
        if (kStockRows[i].nMode != stockmode) continue;
        out.push_back(zxCfgValue::text(kStockMode, kStockRows[i].pszMode));
        out.push_back(zxCfgValue::text(kStockMovement, kStockRows[i].pszMovement));
        return;
    }
}

// The inverse of zxStockKeys: finds the row whose two texts equal the decimal forms of the
// numbers. Mode 1 with movement 2 gives stock mode 3, but only with the fourth row. On false,
// stockmode is left unchanged.
bool zxDecodeStockKeys(long mode, long movement, bool withFourthRow, short& stockmode) {
    for (std::size_t i = 0; i < stockRowCount(withFourthRow); ++i) {
        const zxStockRow& row = kStockRows[i];
        if (std::to_string(mode) != row.pszMode || std::to_string(movement) != row.pszMovement) continue;
        stockmode = row.nMode;
        return true;
    }
    return false;
}

// Both branches read the same address, but writing asks the property set directly while checking
// asks the job through its generic-object interface. The result stays 0.0 when the read does not
// deliver a diameter.
double zxToolDiameter(zxCycleJobDef& job, const zxKeyUse& use) {
    double diameter = 0.0;
    if (!use.isCheck()) {
        propGet(job.cfg.mpProp, toolDiameterAddress(), diameter);
        return diameter;
    }
    vqIGenericObject* generic = &job;
    // The temporary wraps a reference to diameter, so getValue fills the local variable itself and
    // no copy back is needed.
    vqCGenValTemp temp;
    if (vqCGenVal* value = temp.set(newGenValueRefNc(diameter, temp.place())))
        generic->getValue(toolDiameterAddress(), *value, nullptr);
    return diameter;
}

// The step is computed from the tool rather than stored: a step factor of 0.5 with a diameter of
// 12 gives 6. Outside the two listed modes no key is added.
void zxHorizontalStepKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out) {
    if (!use.inModes(kzxModes3And4)) return;
    const double stepfactor = job.cfg.getStepfactor();
    out.push_back(zxCfgValue::number(kHorizontalStep, stepfactor * zxToolDiameter(job, use)));
}

// The key is written only for a nonzero flag. The reader starts from 0 when the key is absent, so
// leaving it out stands for 0.
void zxAllowNegativeKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out) {
    if (use.isCheck() || job.cfg.getAllowNegativeAllowance() == 0) return;
    out.push_back(zxCfgValue::text(kAllowNegative, "1"));
}

// ---- Key passes ----

void zxKeyPass(vqICfgIStream1& stream, std::initializer_list<zxPassKey> keys) {
    // The first listed key that matches takes the entry, so each entry fills at most one variable.
    // If a key occurs more than once in the file, each later occurrence is converted into the same
    // variable again.
    keyPassWith(stream, [&keys](const vqCCfgEntry& entry) {
        for (const zxPassKey& key : keys) {
            if (!entry.hasKey(key.mpszKey)) continue;
            // The conversion result is not used: a matching key consumes the entry and sets the
            // seen flag either way.
            takeInto(key, entry);
            if (key.mpbSeen) *key.mpbSeen = true;
            return true;
        }
        return false;
    });
}

void zxDropKeys(vqICfgIStream1& stream, const char* const* keys) {
    // A null or empty list returns before the stream is touched, so in that case it is not even
    // rewound.
    if (!keys || !*keys) return;
    // Taking an entry without storing its value is what removes it from the stream.
    keyPassWith(stream, [keys](const vqCCfgEntry& entry) {
        for (const char* const* key = keys; *key; ++key)
            if (entry.hasKey(*key)) return true;
        return false;
    });
}

// ---- Writer ----

void zxCfgWriter::check(int status) {
    // Turns a host status into an exception, so that a sequence of steps stops at the first
    // failure. zxCfgWrite and zxCfgRead catch it at the outer edge.
    if (status != 0) throw false;
}

void zxCfgWriter::prelude(vqCJobApproxCtrl& approx) {
    // In a full file the unknown parameters come first, here. For the other files unknownLast
    // writes them, so the two methods exclude each other and can both stand in one step list.
    if (!isFullFile()) return;
    check(mJob.cfgWriteUnknownParams(&mOut, mnMode, mnArg));
    check(mJob.cfgWriteToolParams(&mOut, mnMode, mnArg));
    check(mJob.cfgWriteFrameParams(&mOut, mnMode, mnArg));
    check(mJob.cfgWriteBoundarySet(&mOut, mnMode, mnArg));
    approx.cfgWriteApprox(mpStream, mnMode, mnArg, vqCJobApproxCtrl::eAprKind1);
    approx.cfgWriteApprox(mpStream, mnMode, mnArg, vqCJobApproxCtrl::eAprKind2);
}

void zxCfgWriter::mapped(const _tcfgMapEntry* map) {
    check(mJob.cfgWriteMappedParams(&mOut, mnMode, mnArg, map));
}

// Writes in list order and stops at the first value that fails; what was written before it stays
// in the stream.
void zxCfgWriter::values(const zxCfgValues& values) {
    for (const zxCfgValue& value : values)
        check(value.writeTo(mOut));
}

void zxCfgWriter::toolSystem() {
    check(mJob.cfgWriteToolSysParams(&mOut, mnMode, mnArg));
}

// The controls take the stream pointer as the host passed it, while the job's own writers take the
// typed stream.
void zxCfgWriter::approx(vqCJobApproxCtrl& control, const char* key) {
    check(control.cfgWriteApprox(mpStream, mnMode, mnArg, key));
}

void zxCfgWriter::safetySurfaces(vqCJobSafetySrfsCtrl& control, long jobId) {
    check(control.cfgWriteSafeSrfs(mpStream, mnMode, mnArg, jobId));
}

void zxCfgWriter::extensions() {
    check(mJob.cfgWriteExtensionParams(&mOut, mnMode, mnArg));
}

void zxCfgWriter::unknownLast() {
    // The counterpart of the test in prelude: a full file already has its unknown parameters.
    if (isFullFile()) return;
    check(mJob.cfgWriteUnknownParams(&mOut, mnMode, mnArg));
}

// ---- Reader ----

zxCfgReader::zxCfgReader(zxCycleJobDef& job, vqICfgIStream1& in, vqIUnknown* stream, int mode, vqLongArg arg)
    : mJob(job), mIn(in), mpStream(stream), mnMode(mode), mnArg(arg) {
    // There is no temporary set until startTemporary runs, so steps that store through mTmpCfg or
    // mpTmp must come after it.
    mTmpCfg.mpProp = nullptr;
}

zxCfgReader::~zxCfgReader() = default;

// Handles restored jobs of versions 1 and 2. The version comes from the job's own set, and a
// missing one stays 0 and changes nothing. Formula keys and additional feed keys are then removed
// unless their switch in the file is nonzero; a missing switch counts as off. It has to run before
// the steps that would read those keys.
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
    zxCfgWriter::check(mIn.rewind());
}

void zxCfgReader::startTemporary() {
    rewind();
    // Values are collected in this separate set first and reach the job only in handOver, so its
    // own set is not filled key by key.
    mpTmp = std::make_unique<vqCPrPropertySet>(kTemporarySet);
    mTmpCfg.mpProp = mpTmp.get();
}

// Each block reader searches the stream from its start, hence the rewind before each one. All
// three fill the temporary set.
void zxCfgReader::importBlocks() {
    if (mnMode != kImportMode) return;
    rewind();
    zxCfgWriter::check(mJob.cfgReadToolParams(&mIn, mpTmp.get(), mnMode, mnArg));
    rewind();
    zxCfgWriter::check(mJob.cfgReadFrameParams(&mIn, mpTmp.get(), mnMode, mnArg));
    rewind();
    zxCfgWriter::check(mJob.cfgReadBoundarySet(&mIn, mpTmp.get(), mnMode, mnArg));
}

// One key of the file supplies both the holder and the head clearance.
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
    zxCfgWriter::check(mJob.cfgReadMappedParams(&mIn, mpTmp.get(), mnMode, mnArg, map));
}

void zxCfgReader::toolSystem() {
    rewind();
    zxCfgWriter::check(mJob.cfgReadToolSysParams(&mIn, mpTmp.get(), mnMode, mnArg));
}

void zxCfgReader::stockmode(bool withFourthRow) {
    // No table row has -1, so if either key is missing the decoding fails and the stock mode is
    // not set.
    long mode = -1;
    long movement = -1;
    zxKeyPass(mIn, {zxPassKey(kStockMode, mode), zxPassKey(kStockMovement, movement)});
    short stockmode = 0;
    if (zxDecodeStockKeys(mode, movement, withFourthRow, stockmode)) mTmpCfg.setStockmode(stockmode);
}

// Removes what the cycle reads or computes itself, so that unknown() does not pick these keys up
// as foreign ones. Call it after the steps that still need them. The map ends at a row without a
// property, the key list at a null pointer, and either may be null.
void zxCfgReader::dropOwnKeys(const _tcfgMapEntry* map, const char* const* recomputed) {
    keyPassWith(mIn, [map, recomputed](const vqCCfgEntry& entry) {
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

// Writes straight to the job's own set, not to the temporary one. A file without the key therefore
// resets the flag to 0, and any nonzero number becomes 1.
void zxCfgReader::allowNegativeAllowance() {
    long allow = 0;
    zxKeyPass(mIn, {zxPassKey(kAllowNegative, allow)});
    mJob.cfg.setAllowNegativeAllowance(allow != 0 ? short(1) : short(0));
}

void zxCfgReader::handOver() {
    vqCPrPropertySet* own = mJob.cfg.mpProp;
    if (!own) throw false;
    // The temporary set is brought into the order of the job's set before its values are played in
    // as input.
    mpTmp->sortAs(own);
    // Values the job's restrictions refuse are skipped, as refused typed input would be; a change
    // rule's refusal throws out of simulateInput and fails the read.
    own->simulateInput(mpTmp.get());
}

void zxCfgReader::approx(vqCJobApproxCtrl& control, const char* key) {
    // The control reads through mpStream, which is the same stream as mIn behind another
    // interface, so rewinding mIn sets the start for it too.
    rewind();
    zxCfgWriter::check(control.cfgReadApprox(mpStream, mnMode, mnArg, key));
}

void zxCfgReader::safetySurfaces(vqCJobSafetySrfsCtrl& control) {
    rewind();
    zxCfgWriter::check(control.cfgReadSafeSrfs(mpStream, mnMode, mnArg));
}

void zxCfgReader::convertFrame() {
    if (mnMode == kRestoreMode) return;
    zxCfgWriter::check(mJob.convertV6TcsToFrame());
}

void zxCfgReader::extensions() {
    rewind();
    zxCfgWriter::check(mJob.cfgReadExtensionParams(&mIn, mnMode, mnArg));
}

// Collects what is still in the stream, so it belongs after the passes that drop the cycle's own
// keys.
void zxCfgReader::unknown() {
    rewind();
    zxCfgWriter::check(mJob.cfgReadUnknownParams(&mIn, mnMode, mnArg));
}

// ---- The operations ----

nQarn::ifErrorStatus zxCfgWrite(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                                const char* source, const std::function<void(zxCfgWriter&)>& steps) {
    // The interface query, the assertion and all steps run inside the try, so whatever they throw
    // reaches the host as ifError and not as an exception.
    try {
        vqIfPtr<vqICfgOStream1> pOS(stream);
        zxAssert(!pOS.isNull(), "pOS", source, 306);
        if (!job.cfg.mpProp) return nQarn::ifError;
        zxCfgWriter writer(job, *pOS.typed(), stream, mode, arg);
        steps(writer);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus zxCfgRead(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                               const char* source, const std::function<void(zxCfgReader&)>& steps,
                               zxLoadingModeScope::eEnd end) {
    // The scope object stands outside the try, so it lives through the handler as well and ends on
    // every return, failed reads included.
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

// The return value tells whether the check could run; its findings go into *status. A null status
// pointer or an exception gives ifError.
nQarn::ifErrorStatus zxPofStatusCheck(zxCycleJobDef& job, short* status, _pofStatCfg* settings,
                                      const std::function<void(vqCPofStatusHelp&)>& checks) {
    if (!status) return nQarn::ifError;
    try {
        vqCPofStatusHelp help(static_cast<vqIZxCycleJobDef1*>(&job), settings);
        // When the general checks already report something, the detailed checks are skipped and
        // the status reached so far is the answer, still with ifOk.
        if (help.doGeneralChecks() != 0) {
            *status = help.currentPofStatus();
            return nQarn::ifOk;
        }
        help.checkFrame();
        help.checkUnits();
        help.checkJoblist();
        help.checkTool();
        // The cycle's own checks come after the common ones, and the status is read last so that
        // it covers both.
        checks(help);
        *status = help.currentPofStatus();
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

void zxCheckValues(vqCPofStatusHelp& help, const zxCfgValues& values) {
    constexpr int kLevel = 3;
    for (const zxCfgValue& value : values)
        value.checkWith(help, kLevel);
}

void zxWriteSteps(zxCfgWriter& w, const zxWriteStep* first, const zxWriteStep* last,
                  const zxCycleFileParts& parts) {
    // Runs the half-open range from first to last in the order given, so the step list alone
    // decides the layout of the file.
    for (const zxWriteStep* step = first; step != last; ++step) {
        switch (*step) {
        case zxWriteStep::ePrelude:
            // The prelude writes through the control of the first approximation block, so it needs
            // at least one block.
            if (parts.approx.size() == 0) throw false;
            w.prelude(parts.approx.begin()->mControl);
            break;
        case zxWriteStep::eMapped:
            w.mapped(parts.pMap);
            break;
        case zxWriteStep::eComputed:
            // The keys are computed when this step is reached, for the writer's mode, which lets a
            // computed key leave itself out in some modes.
            w.values(parts.computed(zxKeyUse::writing(w.mode())));
            break;
        case zxWriteStep::eToolSystem:
            w.toolSystem();
            break;
        case zxWriteStep::eApprox:
            for (const zxApproxBlock& block : parts.approx)
                w.approx(block.mControl, block.mpszKey);
            break;
        case zxWriteStep::eSafetySurfaces:
            w.safetySurfaces(parts.safety, parts.nJobId);
            break;
        case zxWriteStep::eExtensions:
            w.extensions();
            break;
        case zxWriteStep::eUnknownLast:
            w.unknownLast();
            break;
        }
    }
}

void zxWriteCycleFile(zxCfgWriter& w, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety, long jobId) {
    // Tested before the first step, so an empty list fails with nothing written.
    if (approx.size() == 0) throw false;
    zxWriteSteps(w, kzxCommonWriteOrder, {map, computed, approx, safety, jobId});
}

// The checking counterpart of zxWriteCycleFile: it takes the same map, computed keys and blocks,
// so a cycle describes its file once. The computed keys are asked for checking, which makes
// zxAllowNegativeKey add nothing and zxToolDiameter read through the job.
void zxCheckCycleFile(vqCPofStatusHelp& help, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety) {
    help.checkMappedParams(map);
    zxCheckValues(help, computed(zxKeyUse::checking()));
    for (const zxApproxBlock& block : approx)
        help.checkApprox(block.mpszKey, &block.mControl);
    help.checkSafetySurfs(&safety);
    help.checkUnknownParams();
    help.checkBoundaries();
}
