// The Zres cycle's job definition.
#include "zresDef.h"
#include "zxTypeIds.h"

vqCZresDefImp::~vqCZresDefImp() = default;

ZX_LIFECYCLE(vqCZresDefImp, Zres, "zresDef", zxBuildCommonHeadOf<kcZresId>, zxLifecycleDefault)
