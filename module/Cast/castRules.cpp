// The Cast cycle's change rules: its message table, its message map and its handlers.
#include "castDef.h"
#include "zxHandlerHelp.h"
#include "zxMessageRows.h"
#include "zxMessageTable.h"
#include "zxParamNames.h"

namespace {

// The rows of Cast's message table, by index.
enum eCastRow {
    eRowEndMillAllowance,
    eRowBallMillAllowance,
    eRowBullNoseAllowance,
    eRowStockHeight,
    eRowPlungeRadius,
    eRowThickShaft,
    eRowInsideOutsideMacros,
};

constexpr zxMessageRow kCastMessageRows[] = {
    ZX_MSG_ALLOWANCE_ROWS,
    {"StH2Small", "", "Stockheight must be bigger than allowance"},
    ZX_MSG_PLUNGE_RADIUS_ROW,
    ZX_MSG_THICK_SHAFT_ROW,
    {"IOMacDis", "", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
};

constexpr zxMessageTable kCastMessages(kCastMessageRows);

constexpr zxAllowanceRows kCastAllowanceRows{eRowEndMillAllowance, eRowBallMillAllowance,
                                             eRowBullNoseAllowance};

constexpr char kmSthTooSmall[] = "SthTooSmall";

// The allowance check and the stock-height check run each other; these guards, shared by every Cast
// job, let one change run each of them once.
bool gbAllowanceCheckRunning = false;
bool gbStockHeightCheckRunning = false;

} // namespace

namespace zxCast {
ZX_CYCLE_MESSAGE_ACCESSORS(kCastMessages)
} // namespace zxCast

// clang-format off
VQPROP_BEGIN_MESSAGE_MAP(vqCCastDefImp, vqCCycleJobDefImp)
    ZX_TOOL_TYPE_ENTRIES(onTypeChanged, onToolChanged)
    VQPROP_ENTRY(zxOnChanged, kpStockmode, onStockmodeChanged)
    VQPROP_ENTRY(zxOnChanged, kp_AUFMASS, onAllowanceChanged)
    ZX_ALLOWANCE_TRIGGER_ENTRIES(onAllowanceChanged)
    VQPROP_ENTRY(zxOnChanged, kp_GUSSAUFMASS, onStockHeightChanged)
    VQPROP_ENTRY(zxOnChanged, kpUseAddFeeds, onUseAddFeedsChanged)
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_TMODE, onMacroTmodeChanged)
    ZX_PLUNGE_RADIUS_ENTRIES(onPlungeRadiusChanged)
    VQPROP_ENTRY(zxOnChanged, kpHoldercheck, onHoldercheckChanged)
VQPROP_END_MESSAGE_MAP()
// clang-format on

void vqCCastDefImp::onTypeChanged(const char*) {
    zxTypeRule(cfg);
}

// A restore that links the stored tool again keeps the stored type: copying the tool's over it would
// change the job the user saved.
void vqCCastDefImp::onToolChanged(const char*) {
    if (mnLoadingMode != kRestoring && zxCopyToolType(cfg)) onTypeChanged(kpType);
}

void vqCCastDefImp::onStockmodeChanged(const char*) {
    const zxRuleMessages messages(*this, kCastMessages);
    zxEnableMacrosAndFeeds(cfg, true);
    messages.remove(kmNoAppRetMacs);
    if (cfg.getStockmode() != 0) return;
    zxEnableMacrosAndFeeds(cfg, false);
    messages.note(kmNoAppRetMacs, 5, 0, messages.text(eRowInsideOutsideMacros));
}

void vqCCastDefImp::onAllowanceChanged(const char*) {
    zxReentryGuard guard(gbAllowanceCheckRunning);
    if (!guard.entered()) return;
    const zxRuleMessages messages(*this, kCastMessages);
    const zxAllowanceCheck check(cfg, messages);
    onStockHeightChanged(kp_GUSSAUFMASS);
    guard.release();
    check.judge(kCastAllowanceRows);
}

void vqCCastDefImp::onStockHeightChanged(const char*) {
    zxReentryGuard guard(gbStockHeightCheckRunning);
    if (!guard.entered()) return;
    const zxRuleMessages messages(*this, kCastMessages);
    const zxFinding finding(messages, kmSthTooSmall);
    castCfg().setGussAufmassErrorMark(false);
    cfg.setAllowanceErrorMark(false);
    onAllowanceChanged(kp_AUFMASS);
    guard.release();
    if (!(cfg.getAllowance() >= castCfg().getGussAufmass())) return;
    finding.raise(2, 3, messages.text(eRowStockHeight));
    castCfg().setGussAufmassErrorMark(true);
    cfg.setAllowanceErrorMark(true);
}

void vqCCastDefImp::onUseAddFeedsChanged(const char*) {}

void vqCCastDefImp::onMacroTmodeChanged(const char*) {
    zxMacroTmodeRule(cfg);
    onPlungeRadiusChanged(kp_MACRO_TRAD);
}

void vqCCastDefImp::onPlungeRadiusChanged(const char*) {
    zxPlungeRadiusRule(zxRuleMessages(*this, kCastMessages));
}

void vqCCastDefImp::onHoldercheckChanged(const char*) {
    zxHoldercheckRule(cfg, zxRuleMessages(*this, kCastMessages));
}
