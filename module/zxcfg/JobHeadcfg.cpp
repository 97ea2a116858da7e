// Builds the job rows that open every cycle's schema.
#include "JobHeadcfg.h"

bool buildJobHead(vqCPrPropertySet* set, const char* typeId) {
    static constexpr zxParamBlock blocks[] = {kJobHeadBlock};
    return zxBuildSchema(set, zxSchema(blocks), typeId);
}
