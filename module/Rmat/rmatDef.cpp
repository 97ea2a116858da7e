// The Rmat cycle's job definition.
#include "rmatDef.h"
#include "zxTypeIds.h"

vqCRmatDefImp::~vqCRmatDefImp() = default;

ZX_LIFECYCLE(vqCRmatDefImp, Rmat, "rmatDef", zxBuildCommonHeadOf<kcRmatId>, zxInchThroughZentroxDoc)
