// Builds the Rupp cycle's parameter schema.
#include "RuppCfg.h"
#include "ruppDef.h"

bool buildRuppSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kRuppSchema, kcRuppId);
}
