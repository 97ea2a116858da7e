// Builds the automatic-check block of the schemas.
#include "vqCheckcfg.h"

bool buildAutoCheck(vqCPrPropertySet* set) {
    static constexpr zxParamBlock blocks[] = {kAutoCheckBlock};
    return zxBuildSchema(set, zxSchema(blocks), nullptr);
}
