// The Stoc cycle's job definition.
#include "stocDef.h"
#include "StocCfg.h"

vqCStocDefImp::~vqCStocDefImp() = default;

ZX_LIFECYCLE(vqCStocDefImp, kStocCycle, buildStocSchema, zxLifecycleDefault)

nQarn::ifErrorStatus vqCStocDefImp::firstTimeInit(vqIZxJoblist1*) {
    // The joblist is never read, so a null one also returns ifOk.
    return nQarn::ifOk;
}
