// The Rupp cycle's job definition.
#include "ruppDef.h"
#include "zxTypeIds.h"
#include "zxcfg/RuppCfg.h"

vqCRuppDefImp::~vqCRuppDefImp() = default;

ZX_LIFECYCLE(vqCRuppDefImp, Rupp, "ruppDef", buildRuppSchema, zxLifecycleDefault)

// Beside the standard feedback, every initialize shows the job's plunge point.
void vqCRuppDefImp::createCycleFeedback() {
    createPlungePointFeedback();
}
