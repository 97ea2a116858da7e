// The Curv cycle's job definition.
#include "curvDef.h"
#include "CurvCfg.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include "vqFeedbackImps.h"

namespace {
// The colour the contour-set feedback draws the contours in.
constexpr int kContourFeedbackColor = 65;
} // namespace

vqCCurvDefImp::~vqCCurvDefImp() = default;

ZX_LIFECYCLE(vqCCurvDefImp, kCurvCycle, buildCurvSchema, zxLifecycleDefault)

void vqCCurvDefImp::createCycleFeedback() {
    zxCreateFeedback<vqCContoursetFbImp>([this](vqCContoursetFbImp& fb) {
        return fb.init(jobFace(), kpContour, kpContour, kpToolposition, kContourFeedbackColor);
    });
}

// The check's messages stand even when the base's init fails; the clearance check of the top and
// bottom starts off in every job, new or restored.
void vqCCurvDefImp::checkAfterInit() {
    checkContourState(kpContour);
    propSet(cfg.mpProp, kpTopBottomClearanceCheck, 0);
}

void vqCCurvDefImp::checkBeforeControls() {
    checkContourState(kpContour);
}
