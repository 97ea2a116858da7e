// Builds the Stoc cycle's parameter schema.
#include "StocCfg.h"
#include "stocDef.h"

bool buildStocSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kStocSchema, kcStocId);
}
