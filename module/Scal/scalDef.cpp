// The Scal cycle's job definition.
#include "scalDef.h"
#include "ScalCfg.h"
#include "fbScal.h"

#include "vqFeedbackImps.h"

vqCScalDefImp::~vqCScalDefImp() = default;

ZX_LIFECYCLE(vqCScalDefImp, kScalCycle, buildScalSchema, zxLifecycleDefault)

bool buildScalSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kScalSchema, kcScalId);
}

// The job keeps no pointer to them: the job's set holds them as views. The sync-line feedback takes
// the property's name first, then the job.
void vqCScalDefImp::createCycleFeedback() {
    zxCreateFeedback<vqCScalProfileFeedbackImp>(
        [this](vqCScalProfileFeedbackImp& fb) { return fb.initFeedback(zxScal::kpProfile, jobFace()); });
    zxCreateFeedback<vqCSyncLineFeedbackImp>(
        [this](vqCSyncLineFeedbackImp& fb) { return fb.init(zxScal::kpSynclines, jobFace()); });
}

void vqCScalDefImp::checkAfterInit() {
    checkProfiles(profileSetName());
}

void vqCScalDefImp::checkBeforeControls() {
    checkProfiles(profileSetName());
    checkSyncLines(zxScal::kpSynclines);
}
