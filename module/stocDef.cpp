// The Stoc cycle's job definition.
#include "stocDef.h"
#include "zxTypeIds.h"

vqCStocDefImp::~vqCStocDefImp() = default;

ZX_LIFECYCLE(vqCStocDefImp, Stoc, "stocDef", zxBuildJobRowsOf<kcStocId>, zxLifecycleDefault)
