// The macro rules and the plunge-radius warning.
#include "zxMacroRules.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

// Switches macro parameters between enabled and disabled through the accessor, without touching
// their values, and withdraws the plunge-radius message.
void zxMacroTmodeRule(const vqCCfgAccessor& cfg) {
    switch (cfg.getMacroTmode()) {
    case 1:
        cfg.setMacroTswinEnabled(false);
        cfg.setMacroTradEnabled(false);
        break;
    case 2:
        cfg.setMacroTswinEnabled(true);
        cfg.setMacroTradEnabled(true);
        break;
    case 3:
        cfg.setMacroTswinEnabled(true);
        cfg.setMacroTradEnabled(false);
        break;
    // Another mode leaves both parameters as they were: going from 2 to 5 keeps both enabled.
    default:
        break;
    }
}

void zxPlungeRadiusRule(const zxRuleMessages& messages) {
    messages.remove(kmPlungeRadiusWrong);
}

void zxEnableMacros(const vqCCfgAccessor& cfg, bool on) {
    cfg.setMacroStartEnabled(on);
    cfg.setMacroSradEnabled(on);
    cfg.setMacroEndEnabled(on);
    cfg.setMacroEradEnabled(on);
}

void zxEnableMacrosAndFeeds(const vqCCfgAccessor& cfg, bool on) {
    // Calling the shorter form keeps the four macro parameters and their feeds in step, since both
    // follow the same flag.
    zxEnableMacros(cfg, on);
    cfg.setMacAppFeedEnabled(on);
    cfg.setMacRetFeedEnabled(on);
}
