// The allowance checks against the tool: "*AUFMASS" and the horizontal allowance.
#pragma once

#include "vqCCfgAccessor.h"
#include "zxRuleMessages.h"
#include "zxToolRules.h"

#include <initializer_list>

// The table rows of "AlTooSmall" by tool type.
struct zxAllowanceRows {
    int nEndMill;
    int nBallMill;
    int nBullNose;
};

// The allowance check of "*AUFMASS" against the tool, in two halves around what a cycle adds between
// them. Construction: notes whether "AlTooSmall" is listed, removes "AlTooSmall" and "AllowNegAls",
// clears the error and warning marks of "*AUFMASS", and takes level 2 and severity 3, or 4 and 2 when
// "AllowNegativeAllowance" is not 0. judge(): only for a negative allowance, by the job's "Type" read
// as short (no check when it cannot be read): an end mill (2) always finds, a ball mill (1) when
// |A| > "Tool/Diameter" / 2, a bull-nose end mill (3) when |A| > "Tool/CornerRadius" (no check when
// the tool's value cannot be read). A finding is the question "AlTooSmall" (level 6, flags 0 when
// it was listed); when not refused, "AllowNegativeAllowance" not 0 posts the note "AllowNegAls" and
// sets the warning mark of "*AUFMASS", else its error mark. Parameters read through cfg throw false
// when they cannot be read.
class zxAllowanceCheck {
public:
    // What the repeat of a finding that was listed does with the user's answer: ignores it, or
    // refuses the edit on 4 as the first question would.
    enum eRepeat { eRepeatIgnoresAnswer, eRepeatTestsAnswer };

    zxAllowanceCheck(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                     eRepeat repeat = eRepeatIgnoresAnswer);

    // Judges "*AUFMASS".
    void judge(const zxAllowanceRows& rows) const;
    // Judges the given allowance (a cycle that adds to "*AUFMASS").
    void judge(const zxAllowanceRows& rows, double allowance) const;

    int level() const { return mnLevel; }
    int severity() const { return mnSeverity; }

private:
    int findingRow(const zxAllowanceRows& rows, double allowance) const;

    const vqCCfgAccessor& mCfg;
    const zxRuleMessages& mMessages;
    zxFinding mFinding;
    eRepeat meRepeat;
    bool mbNegativeAllowed = false;
    int mnLevel = 2;
    int mnSeverity = 3;
};

// The table rows of "HorAlTooSmall" by tool type.
struct zxHorizontalAllowanceRows {
    int nBallMill;
    int nEndMill;
    int nBullNose;
};

// The check of the horizontal allowance "HorizontalOffset" (H) against the tool: removes
// "HorAlTooSmall" and clears the error mark of "HorizontalOffset"; then, only for a negative H and by
// the job's "Type" read as short (no check when it cannot be read): a ball mill (1) always finds, an
// end mill (2) when |H| > "Tool/Diameter" / 2, a bull-nose end mill (3) when |H| >
// "Tool/Diameter" / 2 - "Tool/CornerRadius" (no check when a tool value cannot be read). A finding
// is the note "HorAlTooSmall" (level 6, severity 3), which never asks, and the error mark of
// "HorizontalOffset". H is read through cfg, which throws false when it cannot be read.
void zxHorizontalAllowanceRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                               const zxHorizontalAllowanceRows& rows);
