// The Plun cycle's job definition.
#include "plunCtrl.h"
#include "zxTypeIds.h"

vqCPlunDefImp::~vqCPlunDefImp() = default;

ZX_LIFECYCLE(vqCPlunDefImp, Plun, "plunCtrl", zxBuildCommonHeadOf<kcPlunId>, zxLifecycleDefault)
