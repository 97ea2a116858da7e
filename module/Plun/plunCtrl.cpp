// The Plun cycle's job definition.
#include "plunCtrl.h"
#include "PlunCfg.h"
#include "fbPlun.h"

vqCPlunDefImp::~vqCPlunDefImp() = default;

ZX_LIFECYCLE(vqCPlunDefImp, kPlunCycle, buildPlunSchema, zxLifecycleDefault)

nQarn::ifErrorStatus vqCPlunDefImp::firstTimeInit(vqIZxJoblist1* joblist) {
    try {
        return vqCCycleJobDefImp::firstTimeInit(joblist);
    } catch (...) {
        return nQarn::ifError;
    }
}

// The job keeps no pointer to it: the job's set holds it as a view. One whose initFeedback fails
// holds no reference and goes again at once.
void vqCPlunDefImp::createCycleFeedback() {
    zxCreateFeedback<vqCPlunProfileFeedbackImp>(
        [this](vqCPlunProfileFeedbackImp& fb) { return fb.initFeedback(zxPlun::kpProfile, jobFace()); });
}

void vqCPlunDefImp::checkAfterInit() {
    checkProfiles(zxPlun::kpProfile);
}

void vqCPlunDefImp::checkBeforeControls() {
    checkProfiles(zxPlun::kpProfile);
    checkPlungepoints(zxPlun::kpPlungepoints);
}
