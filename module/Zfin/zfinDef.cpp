// The Zfin cycle's job definition.
#include "zfinDef.h"
#include "ZfinCfg.h"

#include "zxParamNames.h"

vqCZfinDefImp::~vqCZfinDefImp() = default;

ZX_LIFECYCLE(vqCZfinDefImp, kZfinCycle, buildZfinSchema, zxLifecycleDefault)

// Beside the standard feedback, every initialize shows the job's plunge point.
void vqCZfinDefImp::createCycleFeedback() {
    createPlungePointFeedback();
}

// The frame rule before the controls' checks and the projection rule after them; what they throw
// passes on.
void vqCZfinDefImp::checkBeforeControls() {
    onFrameOrPathCompChanged("FrameRef");
}

void vqCZfinDefImp::checkAfterControls() {
    onBoundProjectionChanged(kpBoundProjection);
}
