// The Scal cycle's job definition.
#include "scalDef.h"

vqCScalDefImp::~vqCScalDefImp() = default;

ZX_LIFECYCLE(vqCScalDefImp, kScalCycle, zxBuildCommonHeadOf<kcScalId>, zxLifecycleDefault)
