// The Zres cycle's job definition.
#include "zresDef.h"

vqCZresDefImp::~vqCZresDefImp() = default;

ZX_LIFECYCLE(vqCZresDefImp, kZresCycle, zxBuildCommonHeadOf<kcZresId>, zxLifecycleDefault)
