// Faults of the geometry-file and sync-line writers, for tests: a refused open, a contour write that
// fails after a number of contours went in whole, and a close that fails after a number of files were
// closed whole; and a host whose geometry operations fail no file.
#pragma once

#include "vqPlatform.h"

// While set, every vqCBndFileWrite::open answers false.
VQ_SDK void vqFailBndFileOpen(bool fail);
// The writeToBndFile after the next n that succeed fails (and every one after it, until reset); -1
// resets.
VQ_SDK void vqFailBndContourWrite(int after);
// While set, every vqCSyncFileWrite::open answers false.
VQ_SDK void vqFailSyncFileOpen(bool fail);
// The close of a geometry or sync-line file after the next n that succeed fails (and every one after
// it, until reset), as a full disk would fail it; -1 resets. The writers ask vqFileCloseFaultDue at
// each close.
VQ_SDK void vqFailFileClose(int after);
VQ_SDK bool vqFileCloseFaultDue();
// While cleared, a geometry operation that cannot give its contour (vqFailGeometryFileBeingWritten)
// only answers, as a host that fails no file for it would: what keeps such a contour out of a file is
// then the caller's own refusal. Set again by true.
VQ_SDK void vqGeometryOperationsFailFiles(bool fail);
