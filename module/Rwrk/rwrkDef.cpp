// The Rwrk cycle's job definition.
#include "rwrkDef.h"

vqCRwrkDefImp::~vqCRwrkDefImp() = default;

ZX_LIFECYCLE(vqCRwrkDefImp, kRwrkCycle, zxBuildCommonHeadOf<kcRwrkId>, zxLifecycleDefault)
