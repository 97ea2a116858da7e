// The approach and retract macros as the change rules switch them, and the plunge-radius warning.
#pragma once

#include "vqCCfgAccessor.h"
#include "zxRuleMessages.h"

#include <initializer_list>

// onMacroTmodeChanged before it runs onPlungeRadiusChanged: "*MACRO_TMODE" 1 disables "*MACRO_TSWIN"
// and "*MACRO_TRAD", 2 enables both, 3 enables "*MACRO_TSWIN" only; other values change neither.
void zxMacroTmodeRule(const vqCCfgAccessor& cfg);
// onPlungeRadiusChanged: removes "PlungeRadiusWrong".
void zxPlungeRadiusRule(const zxRuleMessages& messages);

// The approach and retract macros: "*MACRO_START", "*MACRO_SRAD", "*MACRO_END" and "*MACRO_ERAD"
// enabled or disabled together; the second form also their feeds "MacAppFeed" and "MacRetFeed".
void zxEnableMacros(const vqCCfgAccessor& cfg, bool on);
void zxEnableMacrosAndFeeds(const vqCCfgAccessor& cfg, bool on);
