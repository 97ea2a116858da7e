// The strategy tests and the outside-in stepover limit.
#include "zxStrategyRules.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

bool zxBigStepOutIn(const vqCCfgAccessor& cfg) {
    short big = 0;
    return propGet(cfg.mpProp, kpBigStepOutIn, big) && big != 0;
}

void zxOutsideInStepoverRule(const vqCCfgAccessor& cfg, const zxRuleMessages& messages,
                             const zxStepoverLimit& limit) {
    if (zxBigStepOutIn(cfg)) {
        messages.remove(kmStepfac);
        zxRestrict(cfg, kpStepfactor, limit.freeRange);
        messages.note(kmStepfac, 6, 0, kcBigStepfactorText);
        return;
    }
    if (cfg.getStepfactor() > 0.5) {
        messages.ask(kmStepfac, 4, 0, messages.text(limit.nRow));
        cfg.setStepfactor(0.5);
    } else {
        messages.note(kmStepfac, 6, 0, messages.text(limit.nRow));
    }
    zxRestrict(cfg, kpStepfactor, limit.outsideInRange);
}

// The machining directions: 1 and 2 are the X / Y strategies, 3 the planar one.
bool zxIsXYStrategy(const vqCCfgAccessor& cfg) {
    const short direction = cfg.getMachiningDirection();
    return direction == 1 || direction == 2;
}

// The planar strategy from inside to outside ("Stockmode" 0) and from outside in (1 and 2).
bool zxIsPlanarInsideOut(const vqCCfgAccessor& cfg) {
    return cfg.getMachiningDirection() == 3 && cfg.getStockmode() == 0;
}

bool zxIsPlanarOutsideIn(const vqCCfgAccessor& cfg) {
    if (cfg.getMachiningDirection() != 3) return false;
    const short stock = cfg.getStockmode();
    return stock == 1 || stock == 2;
}

// A disabled "*FINISH_PASS" (the planar strategy) switches nothing off, whatever its value.
bool zxIsFinishPassOff(const vqCCfgAccessor& cfg) {
    return cfg.isFinishPassEnabled() && cfg.getFinishPass() == 0;
}

// The parameters of the planar strategy: the stock mode and the fillets.
void zxEnablePlanarGroup(const vqCCfgAccessor& cfg, bool on) {
    cfg.setStockmodeEnabled(on);
    cfg.setFilletRadiusEnabled(on);
    cfg.setInfeedRadiusEnabled(on);
    cfg.setFilletCornersEnabled(on);
}
