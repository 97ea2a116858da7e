// The Rwrk cycle's job definition.
#include "rwrkDef.h"
#include "zxTypeIds.h"

vqCRwrkDefImp::~vqCRwrkDefImp() = default;

ZX_LIFECYCLE(vqCRwrkDefImp, Rwrk, "rwrkDef", zxBuildCommonHeadOf<kcRwrkId>, zxLifecycleDefault)
