// Builds the Cast cycle's parameter schema.
#include "CastCfg.h"

bool buildCastSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kCastSchema, "Cast");
}
