// The referenced tool's addresses and the tool-type rules.
#include "zxToolRules.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

// Gives out one shared address object per tool parameter and keeps the job's type in step with its
// tool: the copy has to come first, because the enabling rule looks at the job's type.
const vqCPropAddress& zxToolTypeAddress() {
    static const vqCPropAddress address(kpTool, kpType, nullptr);
    return address;
}

const vqCPropAddress& zxToolDiameterAddress() {
    static const vqCPropAddress address(kpTool, kpDiameter, nullptr);
    return address;
}

const vqCPropAddress& zxToolCornerRadiusAddress() {
    static const vqCPropAddress address(kpTool, kpCornerRadius, nullptr);
    return address;
}

void zxTypeRule(const vqCCfgAccessor& cfg) {
    cfg.setConsiderTooltypeEnabled(cfg.getToolType() == 3);
}

bool zxCopyToolType(const vqCCfgAccessor& cfg) {
    vqCPrPropertySet* tool = nullptr;
    if (!propGet(cfg.mpProp, kpTool, tool) || !tool) return false;
    int type = cfg.getToolType();
    // The result is ignored because type already holds the job's own value, so a failed read
    // writes that back.
    propGet(tool, kpType, type);
    propSet(cfg.mpProp, kpType, type);
    return true;
}
