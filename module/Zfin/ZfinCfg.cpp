// Builds the Zfin cycle's parameter schema and holds its static property addresses.
#include "ZfinCfg.h"
#include "zfinDef.h"

#include "zxHandlerHelp.h"

#include "vqCPropAddress.h"

bool buildZfinSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kZfinSchema, kcZfinId);
}

namespace zxZfin {

// The tool paths are the ones every cycle shares.
const vqCPropAddress& toolTypeAddress() {
    return zxToolTypeAddress();
}
const vqCPropAddress& toolDiameterAddress() {
    return zxToolDiameterAddress();
}
const vqCPropAddress& toolCornerRadiusAddress() {
    return zxToolCornerRadiusAddress();
}
const vqCPropAddress& millAreaModeAddress() {
    static const vqCPropAddress address(kpMillAreaRef, kpMAMode, nullptr);
    return address;
}

namespace {
// Builds the four addresses while the module loads, in their order.
[[maybe_unused]] const bool kBuiltAtLoad =
    (toolTypeAddress(), toolDiameterAddress(), toolCornerRadiusAddress(), millAreaModeAddress(), true);
} // namespace

} // namespace zxZfin
