// The Curv cycle's job definition.
#include "curvDef.h"
#include "zxTypeIds.h"

vqCCurvDefImp::~vqCCurvDefImp() = default;

ZX_LIFECYCLE(vqCCurvDefImp, Curv, "curvDef", zxBuildCommonHeadOf<kcCurvId>, zxLifecycleDefault)
