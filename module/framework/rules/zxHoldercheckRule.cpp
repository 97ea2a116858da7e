// The holder-check rule.
#include "zxHoldercheckRule.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

namespace {
// Maps the holder-check value onto the parameters that depend on it: which can be edited and which
// modes may be picked. The off case leaves early through disableHolderCheck, so the stored mode
// and its restriction stay as they were.
void disableHolderCheck(const vqCCfgAccessor& cfg) {
    cfg.setHoldercheckModeEnabled(false);
    cfg.setHCClearanceFactorEnabled(false);
    cfg.setHolderClearanceEnabled(false);
    cfg.setHeadClearanceEnabled(false);
}
} // namespace

void zxHoldercheckRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                       const zxHoldercheckModes& modes) {
    messages.remove(kmNoCalclen);
    const short check = cfg.getHoldercheck();
    if (check == 0 || (modes.bDisabledIsOff && !cfg.isHoldercheckEnabled())) return disableHolderCheck(cfg);
    cfg.setHoldercheckModeEnabled(true);
    if (check == 2) {
        // The default narrow list is {0, 2}, so a mode of 4 is moved to 0 before that list is
        // attached.
        if (cfg.getHoldercheckMode() == 4) cfg.setHoldercheckMode(0);
        zxRestrictShorts(cfg, kpHoldercheckMode, modes.narrow);
    } else {
        zxRestrictShorts(cfg, kpHoldercheckMode, modes.wide);
    }
    cfg.setHCClearanceFactorEnabled(true);
    cfg.setHolderClearanceEnabled(check == 1);
    cfg.setHeadClearanceEnabled(check == 1);
}
