// The Rupp cycle's job definition.
#include "ruppDef.h"
#include "zxTypeIds.h"

vqCRuppDefImp::~vqCRuppDefImp() = default;

ZX_LIFECYCLE(vqCRuppDefImp, Rupp, "ruppDef", zxBuildCommonHeadOf<kcRuppId>, zxLifecycleDefault)
