// What the cycles' change handlers share, by concept: job messages and findings, the re-entrancy
// guard, restrictions, the rule families several cycles repeat, and the runs of map entries.
#pragma once

#include "zxAllowanceRules.h"
#include "zxHoldercheckRule.h"
#include "zxMacroRules.h"
#include "zxMapEntryRuns.h"
#include "zxNotifyKinds.h"
#include "zxReentryGuard.h"
#include "zxRestrictions.h"
#include "zxRuleMessages.h"
#include "zxStrategyRules.h"
#include "zxToolRules.h"
