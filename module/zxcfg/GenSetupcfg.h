// The general set-up block of the schemas: the tool-feedback head and points.
#pragma once

#include "zxParamNames.h"
#include "zxSchema.h"

// Follows the job rows in every schema but Stoc's.
inline constexpr zxParamRow kGenSetupRows[] = {
    {kpTFBIncHead, zxShort, 0, 0x20, oneOf(0, 1)}, {kpTFBPointEnable, zxBool, false, 0x20, none},
    {kpTFBPoint, zxPoint, zxEmpty, 0x20, none},    {kpTFBPointEnable2, zxBool, false, 0x20, none},
    {kpTFBPoint2, zxPoint, zxEmpty, 0x20, none},
};

inline constexpr zxParamBlock kGenSetupBlock{kGenSetupRows, "zxcfg/GenSetupcfg.h"};

// Creates the general set-up rows; false for a null set.
bool buildGenSetup(vqCPrPropertySet* set);
