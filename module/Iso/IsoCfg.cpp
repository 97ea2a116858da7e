// Builds the Iso cycle's parameter schema and holds its static property addresses.
#include "IsoCfg.h"
#include "isoDef.h"

#include "zxHandlerHelp.h"
#include "zxMillingArea.h"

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
// So are the milling area's.
const vqCPropAddress& millAreaAllowanceAddress() {
    return zxMillAreaAllowanceAddress();
}
const vqCPropAddress& millAreaModeAddress() {
    return zxMillAreaModeAddress();
}

namespace {
// Builds the five addresses while the module loads, in their order.
[[maybe_unused]] const bool kBuiltAtLoad =
    (toolTypeAddress(), toolDiameterAddress(), toolCornerRadiusAddress(), millAreaAllowanceAddress(),
     millAreaModeAddress(), true);
} // namespace

} // namespace zxIso
