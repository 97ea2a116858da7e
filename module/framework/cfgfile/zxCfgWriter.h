// The parameter-file writer every cycle runs: its steps over the job base's and the controls'
// blocks, the list a cycle states its write order in, and cfgWrite around them.
#pragma once

#include "nQarn.h"
#include "vqCfgBlocks.h"
#include "vqICfgOStream1.h"
#include "zxComputedKeys.h"

#include <cstddef>
#include <functional>
#include <initializer_list>

class vqCJobApproxCtrl;
class vqCJobMillSrfsCtrl;
class vqCJobSafetySrfsCtrl;
class zxCycleJobDef;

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
    // In the full file: pass-through parameters, tool, frame, boundary set.
    void head();
    // In the full file: the approximation control's blocks of the kinds 1 and 2, whose answers are
    // not tested.
    void approxKinds(vqCJobApproxCtrl& approx);
    // The head, then the approximation kinds (a cycle with geometry files of its own writes them
    // between the two).
    void prelude(vqCJobApproxCtrl& approx);
    void mapped(const _tcfgMapEntry* map);
    void values(const zxCfgValues& values);
    void toolSystem();
    void approx(vqCJobApproxCtrl& control, const char* key);
    void safetySurfaces(vqCJobSafetySrfsCtrl& control, long jobId);
    // The milling-surfaces control's block; its answer is not tested.
    void millSurfaces(vqCJobMillSrfsCtrl& control);
    void extensions();
    // Outside the full file: the pass-through parameters, last.
    void unknownLast();
    // The job base's user tool reference, in every mode.
    void userToolReference();
    // In the full file only: the milling-surface control's surfaces.
    void fullFileMillSurfaces(vqCJobMillSrfsCtrl& control);

private:
    zxCycleJobDef& mJob;
    vqICfgOStream1& mOut;
    vqIUnknown* mpStream;
    int mnMode;
    vqLongArg mnArg;
};

// cfgWrite: takes the stream's vqICfgOStream1 (the assertion "pOS", naming source, when it has
// none), fails a job without a set, runs the cycle's steps; 0, or 2 after any failure (entries
// already written stay in the stream).
nQarn::ifErrorStatus zxCfgWrite(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                                const char* source, const std::function<void(zxCfgWriter&)>& steps);

// One approximation block of a cycle: its control and the key of its block in the parameter file.
struct zxApproxBlock {
    vqCJobApproxCtrl& mControl;
    const char* mpszKey;
};

// What a cycle's file is written from: its map, its computed keys, its approximation blocks (the
// first is the model's, whose kinds the prelude writes), its safety surfaces and the job id they
// are written with.
struct zxCycleFileParts {
    const _tcfgMapEntry* pMap;
    const zxComputedKeys& computed;
    std::initializer_list<zxApproxBlock> approx;
    vqCJobSafetySrfsCtrl& safety;
    long nJobId;
    vqCJobMillSrfsCtrl* pMillSurfaces = nullptr; // for eFullFileMillSurfaces
};

// The steps of a cycle's cfgWrite, so that a cycle states its write order as data.
enum class zxWriteStep : unsigned char {
    ePrelude,              // the full file's head: pass-through parameters, tool, frame, boundary, kinds
    eMapped,               // the map's rows of the mode
    eComputed,             // the computed keys of the mode
    eToolSystem,           // the tool-system parameters
    eApprox,               // each approximation block under its key, in order
    eSafetySurfaces,       // the safety surfaces with the job id
    eExtensions,           // the extension parameters
    eUnknownLast,          // outside the full file, the pass-through parameters last
    eUserToolReference,    // the user tool reference (Curv writes it after the map)
    eFullFileMillSurfaces, // in the full file, the milling surfaces (Curv's head ends with them)
};

// The order Cast, Rupp and Stoc write in.
inline constexpr zxWriteStep kzxCommonWriteOrder[] = {
    zxWriteStep::ePrelude, zxWriteStep::eMapped,         zxWriteStep::eComputed,   zxWriteStep::eToolSystem,
    zxWriteStep::eApprox,  zxWriteStep::eSafetySurfaces, zxWriteStep::eExtensions, zxWriteStep::eUnknownLast};

// Runs the steps in the order given; a prelude without an approximation block, or the milling
// surfaces without their control, throws false.
void zxWriteSteps(zxCfgWriter& w, const zxWriteStep* first, const zxWriteStep* last,
                  const zxCycleFileParts& parts);
template <std::size_t N>
void zxWriteSteps(zxCfgWriter& w, const zxWriteStep (&steps)[N], const zxCycleFileParts& parts) {
    zxWriteSteps(w, steps, steps + N, parts);
}

// The writer's steps in the common order (kzxCommonWriteOrder). A list without a block throws false.
void zxWriteCycleFile(zxCfgWriter& w, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety, long jobId);
