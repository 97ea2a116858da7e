// The Iso cycle's job definition.
#include "isoDef.h"
#include "zxTypeIds.h"

vqCIsoDefImp::~vqCIsoDefImp() = default;

ZX_LIFECYCLE(vqCIsoDefImp, Iso, "isoDef", zxBuildCommonHeadOf<kcIsoId>, zxLifecycleDefault)
