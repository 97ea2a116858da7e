// The parameter-file writer's steps, the step list and cfgWrite.
#include "zxCfgWriter.h"

#include "vqCJobApproxCtrl.h"
#include "vqCJobMillSrfsCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqIfPtr.h"
#include "zxAssert.h"
#include "zxCycleJobDef.h"

// Writes a cycle's parameter file as a sequence of blocks that ends at the first tested answer
// other than 0. zxCfgWrite takes the output interface from the stream, builds the writer and hands
// it to the cycle's callback, then turns whatever is thrown into an error status. The callback can
// call the steps itself or let zxWriteSteps make the calls from a list, as zxWriteCycleFile does
// with the common order. Every block gets the same mode and argument, and the mode also decides
// whether the pass-through parameters stand first or last.
void zxCfgWriter::check(int status) {
    if (status != 0) throw false;
}

void zxCfgWriter::head() {
    if (!isFullFile()) return;
    check(mJob.cfgWriteUnknownParams(&mOut, mnMode, mnArg));
    check(mJob.cfgWriteToolParams(&mOut, mnMode, mnArg));
    check(mJob.cfgWriteFrameParams(&mOut, mnMode, mnArg));
    check(mJob.cfgWriteBoundarySet(&mOut, mnMode, mnArg));
}

void zxCfgWriter::approxKinds(vqCJobApproxCtrl& approx) {
    if (!isFullFile()) return;
    approx.cfgWriteApprox(mpStream, mnMode, mnArg, vqCJobApproxCtrl::eAprKind1);
    approx.cfgWriteApprox(mpStream, mnMode, mnArg, vqCJobApproxCtrl::eAprKind2);
}

void zxCfgWriter::prelude(vqCJobApproxCtrl& approx) {
    head();
    approxKinds(approx);
}

void zxCfgWriter::mapped(const _tcfgMapEntry* map) {
    check(mJob.cfgWriteMappedParams(&mOut, mnMode, mnArg, map));
}

void zxCfgWriter::values(const zxCfgValues& values) {
    for (const zxCfgValue& value : values)
        check(value.writeTo(mOut));
}

void zxCfgWriter::toolSystem() {
    check(mJob.cfgWriteToolSysParams(&mOut, mnMode, mnArg));
}

void zxCfgWriter::approx(vqCJobApproxCtrl& control, const char* key) {
    check(control.cfgWriteApprox(mpStream, mnMode, mnArg, key));
}

void zxCfgWriter::safetySurfaces(vqCJobSafetySrfsCtrl& control, long jobId) {
    check(control.cfgWriteSafeSrfs(mpStream, mnMode, mnArg, jobId));
}

void zxCfgWriter::millSurfaces(vqCJobMillSrfsCtrl& control) {
    control.cfgWriteMillSurfs(mpStream, mnMode, mnArg);
}

void zxCfgWriter::extensions() {
    check(mJob.cfgWriteExtensionParams(&mOut, mnMode, mnArg));
}

void zxCfgWriter::userToolReference() {
    check(mJob.cfgWriteUserToolReference(&mOut, mnMode, mnArg));
}

void zxCfgWriter::fullFileMillSurfaces(vqCJobMillSrfsCtrl& control) {
    if (!isFullFile()) return;
    check(control.cfgWriteMillSurfs(mpStream, mnMode, mnArg));
}

void zxCfgWriter::unknownLast() {
    // The opposite of the test in head, so an order with both steps writes the pass-through
    // parameters once: at the front in mode 4, for example, and at the end in mode 2.
    if (isFullFile()) return;
    check(mJob.cfgWriteUnknownParams(&mOut, mnMode, mnArg));
}

nQarn::ifErrorStatus zxCfgWrite(zxCycleJobDef& job, vqIUnknown* stream, int mode, vqLongArg arg,
                                const char* source, const std::function<void(zxCfgWriter&)>& steps) {
    try {
        vqIfPtr<vqICfgOStream1> pOS(stream);
        zxAssert(!pOS.isNull(), "pOS", source, 306);
        // Tested before the writer exists, so a job without a set fails with no entry written.
        if (!job.cfg.mpProp) return nQarn::ifError;
        // The writer keeps plain references to the job and to the interface held by pOS, so it
        // must not be used after this call. It gets the stream in both forms because the job
        // base's blocks take the vqICfgOStream1 and the controls' blocks the stream itself.
        zxCfgWriter writer(job, *pOS.typed(), stream, mode, arg);
        steps(writer);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

void zxWriteSteps(zxCfgWriter& w, const zxWriteStep* first, const zxWriteStep* last,
                  const zxCycleFileParts& parts) {
    // The range is half open: last is not read, and equal pointers write nothing.
    for (const zxWriteStep* step = first; step != last; ++step) {
        switch (*step) {
        case zxWriteStep::ePrelude:
            // The first block is read through begin(), which an empty list does not allow.
            if (parts.approx.size() == 0) throw false;
            w.prelude(parts.approx.begin()->mControl);
            break;
        case zxWriteStep::eMapped:
            w.mapped(parts.pMap);
            break;
        case zxWriteStep::eComputed:
            // The keys are worked out when this step is reached, for the writer's mode, and not
            // when the parts were put together.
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
        case zxWriteStep::eUserToolReference:
            w.userToolReference();
            break;
        case zxWriteStep::eFullFileMillSurfaces:
            // Throws in every mode, even in one where the step would write nothing, so an order
            // with this step always needs the control.
            if (!parts.pMillSurfaces) throw false;
            w.fullFileMillSurfaces(*parts.pMillSurfaces);
            break;
        }
    }
}

void zxWriteCycleFile(zxCfgWriter& w, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety, long jobId) {
    if (approx.size() == 0) throw false;
    // The parts refer to the caller's objects and last for this call only. Their milling-surface
    // control stays null, which is enough here because the common order has no step that uses it.
    zxWriteSteps(w, kzxCommonWriteOrder, {map, computed, approx, safety, jobId});
}
