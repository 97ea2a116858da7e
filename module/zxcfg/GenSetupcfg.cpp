// Builds the general set-up block of the schemas.
#include "GenSetupcfg.h"

bool buildGenSetup(vqCPrPropertySet* set) {
    static constexpr zxParamBlock blocks[] = {kGenSetupBlock};
    return zxBuildSchema(set, zxSchema(blocks), nullptr);
}
