// The strategy rules of the cycles that machine X / Y or planar: the strategy tests, the planar
// group and the outside-in stepover limit.
#pragma once

#include "vqCCfgAccessor.h"
#include "zxRestrictions.h"
#include "zxRuleMessages.h"

#include <initializer_list>

class vqCValResBase;

// Whether the job has a "BigStepOutIn" whose value is not 0 (one that cannot be read counts as none).
bool zxBigStepOutIn(const vqCCfgAccessor& cfg);

// The strategy tests of the cycles whose "*BEARBEITRICHT" picks X / Y (1, 2) or planar (3) machining:
// planar inside out is "Stockmode" 0, outside in 1 and 2; a disabled "*FINISH_PASS" counts as on.
bool zxIsXYStrategy(const vqCCfgAccessor& cfg);
bool zxIsPlanarInsideOut(const vqCCfgAccessor& cfg);
bool zxIsPlanarOutsideIn(const vqCCfgAccessor& cfg);
bool zxIsFinishPassOff(const vqCCfgAccessor& cfg);
// Enables or disables the planar strategy's parameters: the stock mode and the fillets.
void zxEnablePlanarGroup(const vqCCfgAccessor& cfg, bool on);

// The stepover limit of the planar outside-in mode: the table row of its question and note, and the
// two ranges of "Stepfactor", the free one and the outside-in one.
struct zxStepoverLimit {
    int nRow;
    const vqCValResBase& freeRange;      // 0 < value < 1.0
    const vqCValResBase& outsideInRange; // 0 < value < 0.500001
};

// Applies the limit to a "Stepfactor" that is free at first. While "BigStepOutIn" is set, "Stepfac"
// is removed, "Stepfactor" gets the free range and the note "Stepfac" (level 6) with the fixed text
// tells so; nothing else. Otherwise a "Stepfactor" above 0.5 is the question "Stepfac" (level 4, the
// row's text; the answer 4 throws false), and the accepted question sets it to 0.5; one of 0.5 or
// less gets the row's text as the note "Stepfac" (level 6). Then "Stepfactor" gets the outside-in
// range.
void zxOutsideInStepoverRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                             const zxStepoverLimit& limit);
