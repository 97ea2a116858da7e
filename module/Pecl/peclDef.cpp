// The Pecl cycle's job definition.
#include "peclDef.h"

vqCPeclDefImp::~vqCPeclDefImp() = default;

ZX_LIFECYCLE(vqCPeclDefImp, kPeclCycle, zxBuildCommonHeadOf<kcPeclId>, zxNoUnboundTestOnCreate)
