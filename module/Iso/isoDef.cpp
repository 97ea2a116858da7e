// The Iso cycle's job definition.
#include "isoDef.h"
#include "IsoCfg.h"
#include "zxParamNames.h"

#include "vqFeedbackImps.h"

#include <string>

// Ties the Iso job to the shared life cycle and its schema builder, and fills three hooks: two
// extra feedbacks, and the surface check both after init and before the controls.
vqCIsoDefImp::~vqCIsoDefImp() = default;

ZX_LIFECYCLE(vqCIsoDefImp, kIsoCycle, buildIsoSchema, zxLifecycleDefault)

void vqCIsoDefImp::createCycleFeedback() {
    zxCreateFeedback<vqCSurfaceSetFbImp>(
        [this](vqCSurfaceSetFbImp& fb) { return fb.init(jobFace(), kpSurfaces, kpSurfaces); });
    // Captured by reference below, so that lambda must run before this function returns.
    const std::string isoLines = std::string(kpSurfaces) + "_iso";
    zxCreateFeedback<vqCSurfaceSetIsoFbImp>(
        [this, &isoLines](vqCSurfaceSetIsoFbImp& fb) { return fb.init(jobFace(), isoLines.c_str()); });
}

void vqCIsoDefImp::checkAfterInit() {
    checkSurfaces();
}

void vqCIsoDefImp::checkBeforeControls() {
    checkSurfaces();
}
