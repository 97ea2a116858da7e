// What the cycles' change handlers share: posting and asking job messages, findings, static guards,
// short-list restrictions, the tool's addresses, and the rule families that several cycles repeat.
#pragma once

#include "vqCCfgAccessor.h"
#include "vqCPropAddress.h"
#include "vqCString.h"
#include "vqIZentroxApp1.h"
#include "vqIfPtr.h"
#include "zxMessageTable.h"
#include "zxNotifyKinds.h"

#include <initializer_list>

class vqCCycleJobDefImp;
class vqCValResBase;

// Flags and answers of job messages as the handlers use them. A question may refuse the edit: its
// answer 4 makes the handler throw false out of the change notification. A note asks nothing.
enum : int {
    zxMsgNote = 0,
    zxMsgQuestion = 0x8014,
    zxAnswerRefused = 4,
    zxLevelShownBefore = 6, // the level of a finding posted again while it was listed
};

// Job-message keys that several cycles post or remove.
inline constexpr char kmAlTooSmall[] = "AlTooSmall";
inline constexpr char kmAllowNegAls[] = "AllowNegAls";
inline constexpr char kmNoAppRetMacs[] = "NoAppRetMacs";
inline constexpr char kmPlungeRadiusWrong[] = "PlungeRadiusWrong";
inline constexpr char kmNoCalclen[] = "NoCalclen";
inline constexpr char kmHorAlTooSmall[] = "HorAlTooSmall";
inline constexpr char kmBndModeFix[] = "BndModeFix";
inline constexpr char kmStepfac[] = "Stepfac";
inline constexpr char kmMacDisabled[] = "MacDisabled";
// The fixed text of the note "AllowNegAls", not from the catalogue.
inline constexpr char kcAllowNegAlsText[] = "Special parameter *ALLOW_NEG_ALLOWANCES used";
// The fixed text of the note "Stepfac" while "BigStepOutIn" lifts the outside-in stepover limit.
inline constexpr char kcBigStepfactorText[] =
    "Stepfactor unrestricted due to setting \"*BIG_STEPFACTOR_OUTIN\"";

// Throws false when the answer is the refusing one.
inline void zxRefuseOn(int answer) {
    if (answer == zxAnswerRefused) throw false;
}

// The job's message list and its cycle's message table, as one handler run uses them. Every text is
// looked up with the application the job gives at that moment (null is passed on as it is: the
// catalogue lookup then gives the default text).
class zxRuleMessages {
public:
    zxRuleMessages(vqCCycleJobDefImp& job, const zxMessageTable& table) : mJob(job), mTable(table) {}

    bool has(const char* key) const;
    void remove(const char* key) const;

    // The job's application, counted for the holder; null when the job has none.
    vqIfPtr<vqIZentroxApp1> application() const;
    vqCString text(int row) const;
    vqCString textWithValue(int row, const vqCString& value) const;

    // Posts the message and answers the user's answer, untested.
    int post(const char* key, int level, int severity, const char* text, int flags) const;
    // A note: flags 0, the answer ignored.
    void note(const char* key, int level, int severity, const char* text) const;
    // A question: flags 0x8014; the answer 4 throws false.
    void ask(const char* key, int level, int severity, const char* text) const;

private:
    vqCCycleJobDefImp& mJob;
    const zxMessageTable& mTable;
};

// A checked condition with its message. Built before the check: it notes whether the message is
// listed and removes it. raise() posts it as a question (the answer 4 throws false); when it had been
// listed before, it is posted again with level 6 and flags 0 and asks nothing.
class zxFinding {
public:
    zxFinding(const zxRuleMessages& messages, const char* key);

    bool wasListed() const { return mbWasListed; }
    void raise(int level, int severity, const char* text) const;

private:
    const zxRuleMessages& mMessages;
    const char* mpszKey;
    bool mbWasListed;
};

// A handler's static re-entrancy guard: entered when the flag was clear, which it then sets; the flag
// is cleared again by release() or, at the latest, when the guard goes, however the nested call ends.
// A guard that found the flag set does nothing at all.
class zxReentryGuard {
public:
    explicit zxReentryGuard(bool& running) : mrRunning(running), mbEntered(!running), mbHeld(!running) {
        mrRunning = true;
    }
    ~zxReentryGuard() { release(); }
    zxReentryGuard(const zxReentryGuard&) = delete;
    zxReentryGuard& operator=(const zxReentryGuard&) = delete;

    bool entered() const { return mbEntered; }
    void release() {
        if (!mbHeld) return;
        mbHeld = false;
        mrRunning = false;
    }

private:
    bool& mrRunning;
    bool mbEntered;
    bool mbHeld;
};

// A short list of allowed values, as the rules attach them.
struct zxShortList {
    short anValues[6];
    int nCount;
};

// Restricts the parameter to exactly these values (a vqCValConcrete<short>); the set's answer is not
// tested. Without a set the accessor's failure applies.
void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, const zxShortList& values);
void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, std::initializer_list<short> values);
// Attaches a copy of the restriction to the parameter; the set's answer is not tested.
void zxRestrict(const vqCCfgAccessor& cfg, const char* name, const vqCValResBase& restriction);

// The addresses of the referenced tool's "Type", "Diameter" and "CornerRadius", built on first use
// (so before any message map that names them).
const vqCPropAddress& zxToolTypeAddress();
const vqCPropAddress& zxToolDiameterAddress();
const vqCPropAddress& zxToolCornerRadiusAddress();

// The rule families that Cast, Rupp and Stoc share; each cycle's handler calls them.

// onTypeChanged: "considerTooltype" enabled exactly when "Type" is 3.
void zxTypeRule(const vqCCfgAccessor& cfg);
// onToolChanged before it runs onTypeChanged: the tool's "Type" (the job's current one when the tool
// has none that reads) is written into the job's "Type", the write's answer untested. False, nothing
// done, when "Tool" refers to no tool.
bool zxCopyToolType(const vqCCfgAccessor& cfg);
// onMacroTmodeChanged before it runs onPlungeRadiusChanged: "*MACRO_TMODE" 1 disables "*MACRO_TSWIN"
// and "*MACRO_TRAD", 2 enables both, 3 enables "*MACRO_TSWIN" only; other values change neither.
void zxMacroTmodeRule(const vqCCfgAccessor& cfg);
// onPlungeRadiusChanged: removes "PlungeRadiusWrong".
void zxPlungeRadiusRule(const zxRuleMessages& messages);

// The approach and retract macros: "*MACRO_START", "*MACRO_SRAD", "*MACRO_END" and "*MACRO_ERAD"
// enabled or disabled together; the second form also their feeds "MacAppFeed" and "MacRetFeed".
void zxEnableMacros(const vqCCfgAccessor& cfg, bool on);
void zxEnableMacrosAndFeeds(const vqCCfgAccessor& cfg, bool on);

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
    zxAllowanceCheck(const vqCCfgAccessor& cfg, const zxRuleMessages& messages);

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

// Runs of message-map entries that several cycles' maps hold alike, in the same order; each stands
// where the run belongs in a cycle's own map, between VQPROP_BEGIN_MESSAGE_MAP and its end.
// clang-format off
// The tool type, and the tool changed or added: the type rule and the copy of the tool's type.
#define ZX_TOOL_TYPE_ENTRIES(onType, onTool) \
    VQPROP_ENTRY(zxOnChanged, kpType, onType) \
    VQPROP_ENTRY(zxOnChanged, kpTool, onTool) \
    VQPROP_ENTRY(zxOnAdded, kpTool, onTool)
// What runs the allowance check besides the allowances themselves: the tool type and the tool's
// dimensions, the tool added, changed or removed, and the switch for negative allowances.
#define ZX_ALLOWANCE_TRIGGER_ENTRIES(handler) \
    VQPROP_ENTRY(zxOnChanged, kpType, handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolTypeAddress().text(), handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolDiameterAddress().text(), handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolCornerRadiusAddress().text(), handler) \
    VQPROP_ENTRY(zxOnAdded, kpTool, handler) \
    VQPROP_ENTRY(zxOnChanged, kpTool, handler) \
    VQPROP_ENTRY(zxOnRemoved, kpTool, handler) \
    VQPROP_ENTRY(zxOnAdded, kpAllowNegativeAllowance, handler) \
    VQPROP_ENTRY(zxOnChanged, kpAllowNegativeAllowance, handler) \
    VQPROP_ENTRY(zxOnRemoved, kpAllowNegativeAllowance, handler)
// What runs the plunge-radius warning: the radius, the tool changed, added or removed, and the
// tool's diameter.
#define ZX_PLUNGE_RADIUS_ENTRIES(handler) \
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_TRAD, handler) \
    VQPROP_ENTRY(zxOnChanged, kpTool, handler) \
    VQPROP_ENTRY(zxOnAdded, kpTool, handler) \
    VQPROP_ENTRY(zxOnRemoved, kpTool, handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolDiameterAddress().text(), handler)
// clang-format on
