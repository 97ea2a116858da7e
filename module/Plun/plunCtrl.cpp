// The Plun cycle's job definition.
#include "plunCtrl.h"

vqCPlunDefImp::~vqCPlunDefImp() = default;

ZX_LIFECYCLE(vqCPlunDefImp, kPlunCycle, zxBuildCommonHeadOf<kcPlunId>, zxLifecycleDefault)
