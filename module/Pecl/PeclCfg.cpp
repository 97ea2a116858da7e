// Builds the Pecl cycle's parameter schema.
#include "PeclCfg.h"
#include "peclDef.h"

bool buildPeclSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kPeclSchema, kcPeclId);
}
