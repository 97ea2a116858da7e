// The parameter-file writer, the key-pass reader and the status check that every cycle runs: the
// shared steps, the computed keys that several cycles share, and the key pass.
#pragma once

#include "nQarn.h"
#include "vqCCfgAccessor.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropertySet.h"
#include "vqCfgBlocks.h"
#include "vqICfgIStream1.h"
#include "vqICfgOStream1.h"
#include "zxCfgValue.h"
#include "zxJobLifecycle.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class vqCJobApproxCtrl;
class vqCJobSafetySrfsCtrl;
class zxCycleJobDef;

// The values of a cycle's computed keys, in the order the writer writes them.
using zxCfgValues = std::vector<zxCfgValue>;

// What a cycle's computed-key function works its values out for: a write in a mode, or the status
// check, which compares the values the writer would write in modes 3 and 4. One function per cycle
// serves both, so the writer and the status check use the same formulas by construction.
class zxKeyUse {
public:
    static zxKeyUse writing(int mode) { return zxKeyUse(mode, false); }
    static zxKeyUse checking() { return zxKeyUse(3, true); }

    bool isCheck() const { return mbCheck; }
    int mode() const { return mnMode; }
    // Whether a key of the modes in mask (bit n for mode n) belongs to this use.
    bool inModes(unsigned mask) const { return mnMode >= 0 && mnMode < 31 && (mask & (1u << mnMode)) != 0; }

private:
    zxKeyUse(int mode, bool check) : mnMode(mode), mbCheck(check) {}
    int mnMode;
    bool mbCheck;
};

// Mode masks of the computed keys.
inline constexpr unsigned kzxModes3And4 = 0x18;

// The stock-mode keys "*STOCK_MODE" and "*STOCK_MOVEMENT" as texts: 0 gives "0" "0", 1 gives "1" "0",
// 2 gives "1" "1", and with the fourth row (Stoc) 3 gives "1" "2"; any other value gives neither.
void zxStockKeys(short stockmode, bool withFourthRow, zxCfgValues& out);
// The stock mode a pair of key values stands for (-1 for an absent key); false for any other pair.
bool zxDecodeStockKeys(long mode, long movement, bool withFourthRow, short& stockmode);
// The job's tool diameter ("Tool" "Diameter"), 0 when it cannot be read: for a write read through
// the job's set, for the status check through the job's generic-object face, which resolves the
// address the same way.
double zxToolDiameter(zxCycleJobDef& job, const zxKeyUse& use);
// "*HORIZUSTEL": "Stepfactor" times the tool diameter, in modes 3 and 4 and for the status check.
void zxHorizontalStepKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out);
// "*ALLOW_NEG_ALLOWANCES" "1" when "AllowNegativeAllowance" is not 0; written in every mode, never
// checked.
void zxAllowNegativeKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out);

// One key of a key pass: the variable its entry's value is converted into (the caller presets the
// fallback; a text that does not convert leaves it), whether the key was seen, or only consumed.
struct zxPassKey {
    enum eKind { eInt, eLong, eDouble, ePoint, eDrop };
    zxPassKey(const char* key, int& value, bool* seen = nullptr) : zxPassKey(key, eInt, &value, seen) {}
    zxPassKey(const char* key, long& value, bool* seen = nullptr) : zxPassKey(key, eLong, &value, seen) {}
    zxPassKey(const char* key, double& value, bool* seen = nullptr) : zxPassKey(key, eDouble, &value, seen) {}
    // Three numbers (a point), all or none.
    zxPassKey(const char* key, double (&point)[3], bool* seen = nullptr)
        : zxPassKey(key, ePoint, point, seen) {}
    static zxPassKey drop(const char* key) { return zxPassKey(key, eDrop, nullptr, nullptr); }

    const char* mpszKey;
    eKind meKind;
    void* mpValue;
    bool* mpbSeen;

private:
    zxPassKey(const char* key, eKind kind, void* value, bool* seen)
        : mpszKey(key), meKind(kind), mpValue(value), mpbSeen(seen) {}
};

// A key pass: rewind, take every entry; an entry of one of the keys is converted and consumed (for
// duplicates the last one wins), every other entry is given back with keepEntry. A stream that fails
// to rewind, to give an entry or to take one back throws false.
void zxKeyPass(vqICfgIStream1& stream, std::initializer_list<zxPassKey> keys);
// A key pass that consumes every key of a list ended by null.
void zxDropKeys(vqICfgIStream1& stream, const char* const* keys);

// The additional feed-rate keys that a restore from version 1 or 2 drops unless they were in use,
// alike in every cycle that has the approach and retract feed rates.
inline constexpr const char* kzxAddFeedKeys[] = {"*MACRO_SFEED", "*MACRO_EFEED", nullptr};
// The keys of the cycles that write "*HORIZUSTEL": worked out afresh at every write and read back
// into none.
inline constexpr const char* kzxHorizontalStepRecomputed[] = {"*HORIZUSTEL", nullptr};

// The steps of a cycle's cfgWrite, each a block of the job base or a control, or the cycle's own
// entries; a block or write that fails throws false. A cycle calls them in its order.
class zxCfgWriter {
public:
    zxCfgWriter(zxCycleJobDef& job, vqICfgOStream1& out, vqIUnknown* stream, int mode, vqLongArg arg)
        : mJob(job), mOut(out), mpStream(stream), mnMode(mode), mnArg(arg) {}

    int mode() const { return mnMode; }
    vqLongArg arg() const { return mnArg; }
    vqICfgOStream1& out() const { return mOut; }
    vqIUnknown* stream() const { return mpStream; }
    // Modes 3, 4 and 5 write the full file: pass-through parameters first, tool, frame, boundary.
    bool isFullFile() const { return mnMode >= 3 && mnMode <= 5; }

    // A host answer other than 0 throws false.
    static void check(int status);
    // In the full file: pass-through parameters, tool, frame, boundary set, then the approximation
    // control's blocks of the kinds 1 and 2, whose answers are not tested.
    void prelude(vqCJobApproxCtrl& approx);
    void mapped(const _tcfgMapEntry* map);
    void values(const zxCfgValues& values);
    void toolSystem();
    void approx(vqCJobApproxCtrl& control, const char* key);
    void safetySurfaces(vqCJobSafetySrfsCtrl& control, long jobId);
    void extensions();
    // Outside the full file: the pass-through parameters, last.
    void unknownLast();

private:
    zxCycleJobDef& mJob;
    vqICfgOStream1& mOut;
    vqIUnknown* mpStream;
    int mnMode;
    vqLongArg mnArg;
};

// The steps of a cycle's cfgRead. The temporary set "TMP" collects what is to reach the job's set
// as typed input; it belongs to the reader and goes with it on every way out of the read. The host's
// block readers (the job base's and the controls') read on from where the stream stands, so every
// step that hands the stream to one rewinds it first; the key passes rewind by themselves.
class zxCfgReader {
public:
    zxCfgReader(zxCycleJobDef& job, vqICfgIStream1& in, vqIUnknown* stream, int mode, vqLongArg arg);
    ~zxCfgReader();
    zxCfgReader(const zxCfgReader&) = delete;
    zxCfgReader& operator=(const zxCfgReader&) = delete;

    int mode() const { return mnMode; }
    vqLongArg arg() const { return mnArg; }
    vqICfgIStream1& in() const { return mIn; }
    // The temporary set and a typed accessor over it (valid after startTemporary).
    vqCPrPropertySet* temporary() const { return mpTmp.get(); }
    const vqCCfgAccessor& tmp() const { return mTmpCfg; }

    // While the job is restored from version 1 or 2 ("RestoreFromVersion"): "*ENABLE_FORMULAS" and
    // "*ADD_FEEDRATES" are read (0 when absent) and consumed; when the first is 0 the formula keys
    // (a list ended by null) are consumed, when the second is 0 the additional feed-rate keys.
    void legacy(const char* const* formulaKeys, const char* const* addFeedKeys);
    // Back to the first entry the stream still holds; a refusal throws false.
    void rewind();
    // Rewinds and creates "TMP".
    void startTemporary();
    // In mode 5: the job base reads the tool, the frame and the boundary set into "TMP".
    void importBlocks();
    // "*WCOLL_HTOL" (0.2 when its text gives no number) into both clearances of "TMP".
    void clearances();
    void mapped(const _tcfgMapEntry* map);
    void toolSystem();
    // "*STOCK_MODE" and "*STOCK_MOVEMENT" (-1 when absent) into "Stockmode" of "TMP", when the pair
    // stands for a stock mode.
    void stockmode(bool withFourthRow);
    // Consumes what is left of the keys the job's own writer writes: every key of the map, whatever
    // the mode, and the keys the cycle works out afresh at every write (a list ended by null). The
    // pass-through parameters go ahead of the job's own entries in the full file, so such a key kept
    // among them would shadow the job's value at the next read (a mapped key of another mode, a
    // second entry of a mapped key, a computed key that no pass reads back).
    void dropOwnKeys(const _tcfgMapEntry* map, const char* const* recomputed);
    // Consumes the keys of a list ended by null, wherever the cycle needs it.
    void drop(const char* const* keys);
    // "*ALLOW_NEG_ALLOWANCES" (0 when absent) sets the job's own "AllowNegativeAllowance" to 1 or 0.
    void allowNegativeAllowance();
    // Orders "TMP" like the job's set and applies it as typed input; a refused change throws false.
    void handOver();
    void approx(vqCJobApproxCtrl& control, const char* key);
    void safetySurfaces(vqCJobSafetySrfsCtrl& control);
    // Unless the mode is 6, the job base converts old frame data.
    void convertFrame();
    void extensions();
    // Every entry still unclaimed becomes a pass-through parameter.
    void unknown();

private:
    zxCycleJobDef& mJob;
    vqICfgIStream1& mIn;
    vqIUnknown* mpStream;
    int mnMode;
    vqLongArg mnArg;
    std::unique_ptr<vqCPrPropertySet> mpTmp;
    vqCCfgAccessor mTmpCfg;
};

// cfgWrite: takes the stream's vqICfgOStream1 (the assertion "pOS", naming source, when it has
// none), fails a job without a set, runs the cycle's steps; 0, or 2 after any failure (entries
// already written stay in the stream).
nQarn::ifErrorStatus zxCfgWrite(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                                const char* source, const std::function<void(zxCfgWriter&)>& steps);
// cfgRead: the loading mode is the read's mode for its length and then 0 (or what it was, for
// eBackToPrevious), however it ends; takes vqICfgIStream1 (assertion "pIS"), fails a job without a
// set, runs the cycle's steps; 0, or 2 after any failure.
nQarn::ifErrorStatus zxCfgRead(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                               const char* source, const std::function<void(zxCfgReader&)>& steps,
                               zxLoadingModeScope::eEnd end = zxLoadingModeScope::eBackToZero);

// pofStatusCheck: a null status answers 2. The helper over the job and the settings; when its
// general checks find anything, their status; otherwise frame, units, job list and tool, then the
// cycle's checks, then the gathered status. Anything thrown answers 2 and leaves *status alone.
nQarn::ifErrorStatus zxPofStatusCheck(zxCycleJobDef& job, short* status, _pofStatCfg* settings,
                                      const std::function<void(vqCPofStatusHelp&)>& checks);
// Each value through checkCfgParam with the status 3: a text, a number or three coordinates.
void zxCheckValues(vqCPofStatusHelp& help, const zxCfgValues& values);

// One approximation block of a cycle: its control and the key of its block in the parameter file.
struct zxApproxBlock {
    vqCJobApproxCtrl& mControl;
    const char* mpszKey;
};
// A cycle's computed keys for a use, worked out when the step that needs them runs.
using zxComputedKeys = std::function<zxCfgValues(const zxKeyUse&)>;

// What a cycle's file is written from: its map, its computed keys, its approximation blocks (the
// first is the model's, whose kinds the prelude writes), its safety surfaces and the job id they
// are written with.
struct zxCycleFileParts {
    const _tcfgMapEntry* pMap;
    const zxComputedKeys& computed;
    std::initializer_list<zxApproxBlock> approx;
    vqCJobSafetySrfsCtrl& safety;
    long nJobId;
};

// The steps of a cycle's cfgWrite, so that a cycle states its write order as data.
enum class zxWriteStep : unsigned char {
    ePrelude,        // the full file's head: pass-through parameters, tool, frame, boundary, kinds
    eMapped,         // the map's rows of the mode
    eComputed,       // the computed keys of the mode
    eToolSystem,     // the tool-system parameters
    eApprox,         // each approximation block under its key, in order
    eSafetySurfaces, // the safety surfaces with the job id
    eExtensions,     // the extension parameters
    eUnknownLast,    // outside the full file, the pass-through parameters last
};

// The order Cast, Rupp and Stoc write in.
inline constexpr zxWriteStep kzxCommonWriteOrder[] = {
    zxWriteStep::ePrelude, zxWriteStep::eMapped,         zxWriteStep::eComputed,   zxWriteStep::eToolSystem,
    zxWriteStep::eApprox,  zxWriteStep::eSafetySurfaces, zxWriteStep::eExtensions, zxWriteStep::eUnknownLast};

// Runs the steps in the order given; a prelude without an approximation block throws false.
void zxWriteSteps(zxCfgWriter& w, const zxWriteStep* first, const zxWriteStep* last,
                  const zxCycleFileParts& parts);
template <std::size_t N>
void zxWriteSteps(zxCfgWriter& w, const zxWriteStep (&steps)[N], const zxCycleFileParts& parts) {
    zxWriteSteps(w, steps, steps + N, parts);
}

// The writer's steps in the common order (kzxCommonWriteOrder). A list without a block throws false.
void zxWriteCycleFile(zxCfgWriter& w, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety, long jobId);
// The status check's cycle steps in the same order: the map, the computed keys, each approximation
// block, the safety surfaces, the pass-through parameters and the boundaries.
void zxCheckCycleFile(vqCPofStatusHelp& help, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety);
