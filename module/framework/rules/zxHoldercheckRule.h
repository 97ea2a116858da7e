// The holder-check rule: which clearances and modes "Holdercheck" enables, and the modes it allows.
#pragma once

#include "vqCCfgAccessor.h"
#include "zxRestrictions.h"
#include "zxRuleMessages.h"

#include <initializer_list>

// The allowed "HoldercheckMode" values with "Holdercheck" 2 (narrow) and otherwise (wide), and
// whether a disabled "Holdercheck" counts as 0.
struct zxHoldercheckModes {
    zxShortList narrow;
    zxShortList wide;
    bool bDisabledIsOff;
};
inline constexpr zxHoldercheckModes kHoldercheckModes{{{0, 2}, 2}, {{0, 2, 4}, 3}, false};

// onHoldercheckChanged: removes "NoCalclen"; "Holdercheck" 0 disables "HoldercheckMode",
// "HCClearanceFactor", "HolderClearance" and "HeadClearance"; otherwise "HoldercheckMode" is enabled,
// with 2 it goes from 4 to 0 and takes the narrow list, else the wide one; "HCClearanceFactor" is
// enabled, and both clearances exactly for 1.
void zxHoldercheckRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                       const zxHoldercheckModes& modes = kHoldercheckModes);
