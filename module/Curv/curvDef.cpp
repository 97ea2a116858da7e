// The Curv cycle's job definition.
#include "curvDef.h"

vqCCurvDefImp::~vqCCurvDefImp() = default;

ZX_LIFECYCLE(vqCCurvDefImp, kCurvCycle, zxBuildCommonHeadOf<kcCurvId>, zxLifecycleDefault)
