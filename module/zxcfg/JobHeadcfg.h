// The job rows that open every cycle's schema: identity, state and display settings.
#pragma once

#include "zxParamNames.h"
#include "zxSchema.h"

// The same eleven rows in all twelve cycles; only the default of "JobType" differs: it is the
// cycle's type id, and initialize refuses a set whose "JobType" is not that id.
inline constexpr zxParamRow kJobHeadRows[] = {
    {kpJOBID, zxLong, 1, 0x0, none},
    {kpName, zxString, zxEmpty, 0x0, none},
    {kpJobType, zxString, zxTheTypeId, 0x2, none},
    {kp_COMMENT, zxString, zxEmpty, 0x20, none},
    {kpJobState, zxInt, 2, 0x0, none},
    {kpG0Color, zxUInt, 0xFF, 0x0, none},
    {kpG1Color, zxUInt, 0xFFFF, 0x0, none},
    {kpcollColor, zxUInt, 0xFF00FF, 0x0, none},
    {kptAxesColor, zxUInt, 0xFF0000, 0x0, none},
    {kptAxesSize, zxUInt, 0, 0x0, oneOf(0, 1, 2, 3)},
    {kpcollSize, zxUInt, 1, 0x0, oneOf(0, 1, 2, 3)},
};

inline constexpr zxParamBlock kJobHeadBlock{kJobHeadRows, "zxcfg/JobHeadcfg.h"};

// Creates the job rows with typeId as the default of "JobType"; false for a null set.
bool buildJobHead(vqCPrPropertySet* set, const char* typeId);
