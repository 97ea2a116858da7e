// The Rupp cycle's job definition.
#include "ruppDef.h"
#include "RuppCfg.h"

vqCRuppDefImp::~vqCRuppDefImp() = default;

ZX_LIFECYCLE(vqCRuppDefImp, kRuppCycle, buildRuppSchema, zxLifecycleDefault)

// Beside the standard feedback, every initialize shows the job's plunge point.
void vqCRuppDefImp::createCycleFeedback() {
    createPlungePointFeedback();
}
