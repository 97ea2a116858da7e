// Builds the Iso cycle's parameter schema and holds its static property addresses.
#include "IsoCfg.h"
#include "isoDef.h"

#include "zxHandlerHelp.h"

#include "vqCPropAddress.h"

bool buildIsoSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kIsoSchema, kcIsoId);
}

namespace zxIso {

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
const vqCPropAddress& millAreaAllowanceAddress() {
    static const vqCPropAddress address(kpMillAreaRef, kpMinMaAllowance, nullptr);
    return address;
}
const vqCPropAddress& millAreaModeAddress() {
    static const vqCPropAddress address(kpMillAreaRef, kpMAMode, nullptr);
    return address;
}

namespace {
// Builds the five addresses while the module loads, in their order.
[[maybe_unused]] const bool kBuiltAtLoad =
    (toolTypeAddress(), toolDiameterAddress(), toolCornerRadiusAddress(), millAreaAllowanceAddress(),
     millAreaModeAddress(), true);
} // namespace

} // namespace zxIso
