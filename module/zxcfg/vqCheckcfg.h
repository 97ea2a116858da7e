// The automatic-check block of the schemas: the settings of the status check run after calculation.
#pragma once

#include "zxParamNames.h"
#include "zxSchema.h"

// Follows the general set-up block in every schema but Stoc's. All six start disabled.
inline constexpr zxParamRow kAutoCheckRows[] = {
    {kpPofAutoCheckPrecision, zxDouble, 0.08, 0x1, gt(0)},
    {kpPofAutoCheckModelPrecision, zxDouble, 0.064, 0x1, gt(0)},
    {kpPofAutoCheckTip, zxShort, 1, 0x1, oneOf(0, 1)},
    {kpPofAutoCheckTipTol, zxShort, 1, 0x1, oneOf(0, 1)},
    {kpPofAutoCheckHolder, zxShort, 1, 0x1, oneOf(0, 1)},
    {kpPofAutoCheckStep, zxDouble, 0.8, 0x1, gt(0)},
};

inline constexpr zxParamBlock kAutoCheckBlock{kAutoCheckRows, "zxcfg/vqCheckcfg.h"};

// Creates the automatic-check rows; false for a null set.
bool buildAutoCheck(vqCPrPropertySet* set);
