// The Stoc cycle's job definition.
#include "stocDef.h"
#include "zxTypeIds.h"
#include "zxcfg/StocCfg.h"

vqCStocDefImp::~vqCStocDefImp() = default;

ZX_LIFECYCLE(vqCStocDefImp, Stoc, "stocDef", buildStocSchema, zxLifecycleDefault)

nQarn::ifErrorStatus vqCStocDefImp::firstTimeInit(vqIZxJoblist1*) {
    return nQarn::ifOk;
}
