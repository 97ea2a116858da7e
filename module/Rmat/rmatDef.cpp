// The Rmat cycle's job definition.
#include "rmatDef.h"

vqCRmatDefImp::~vqCRmatDefImp() = default;

ZX_LIFECYCLE(vqCRmatDefImp, kRmatCycle, zxBuildCommonHeadOf<kcRmatId>, zxInchThroughZentroxDoc)
