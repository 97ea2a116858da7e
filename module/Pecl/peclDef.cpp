// The Pecl cycle's job definition.
#include "peclDef.h"
#include "zxTypeIds.h"

vqCPeclDefImp::~vqCPeclDefImp() = default;

ZX_LIFECYCLE(vqCPeclDefImp, Pecl, "peclDef", zxBuildCommonHeadOf<kcPeclId>, zxNoUnboundTestOnCreate)
