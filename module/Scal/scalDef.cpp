// The Scal cycle's job definition.
#include "scalDef.h"
#include "zxTypeIds.h"

vqCScalDefImp::~vqCScalDefImp() = default;

ZX_LIFECYCLE(vqCScalDefImp, Scal, "scalDef", zxBuildCommonHeadOf<kcScalId>, zxLifecycleDefault)
