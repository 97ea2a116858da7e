// The parameter-file reader every cycle runs: its steps over key passes and the host's block readers,
// and cfgRead around them.
#pragma once

#include "nQarn.h"
#include "vqCCfgAccessor.h"
#include "vqCPrPropertySet.h"
#include "vqCfgBlocks.h"
#include "vqICfgIStream1.h"
#include "zxJobLifecycle.h"
#include "zxKeyPass.h"

#include <functional>
#include <memory>

class vqCJobApproxCtrl;
class vqCJobMillSrfsCtrl;
class vqCJobSafetySrfsCtrl;
class zxCycleJobDef;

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
    // Whether the read is a job import (mode 5), whose further argument is the host's job importer.
    bool isExchange() const { return mnMode == 5; }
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
    // In mode 5: the job base reads the tool, the frame and, for a cycle with one, the boundary set
    // into "TMP".
    void importBlocks(bool withBoundary = true);
    // "*WCOLL_HTOL" (0.2 when its text gives no number) into both clearances of "TMP".
    void clearances();
    void mapped(const _tcfgMapEntry* map);
    // Consumes every entry of the key but the last, for a key the writer puts ahead of the mapped row
    // of the same key: the mapped reader then takes the row's own entry.
    void keepLastOf(const char* key);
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
    // The same in two steps, for a cycle that takes the key before a step that may fail the read and
    // sets the job's own value after it, so that a failing step leaves the switch as it was.
    short negativeAllowanceKey();
    void setNegativeAllowance(short allow);
    // Orders "TMP" like the job's set and applies it as typed input; a refused change throws false.
    void handOver();
    void approx(vqCJobApproxCtrl& control, const char* key);
    void safetySurfaces(vqCJobSafetySrfsCtrl& control);
    void millSurfaces(vqCJobMillSrfsCtrl& control);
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

// cfgRead: the loading mode is the read's mode for its length and then 0 (or what it was, for
// eBackToPrevious), however it ends; takes vqICfgIStream1 (assertion "pIS"), fails a job without a
// set, runs the cycle's steps; 0, or 2 after any failure.
nQarn::ifErrorStatus zxCfgRead(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                               const char* source, const std::function<void(zxCfgReader&)>& steps,
                               zxLoadingModeScope::eEnd end = zxLoadingModeScope::eBackToZero);
