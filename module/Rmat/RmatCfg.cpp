// Builds the Rmat cycle's parameter schema.
#include "RmatCfg.h"
#include "rmatDef.h"

bool buildRmatSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kRmatSchema, kcRmatId);
}
