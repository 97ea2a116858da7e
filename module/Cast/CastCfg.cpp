// Builds the Cast cycle's parameter schema.
#include "CastCfg.h"
#include "castDef.h"

bool buildCastSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kCastSchema, kcCastId);
}
