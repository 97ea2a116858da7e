// Builds the Rwrk cycle's parameter schema and holds its static property addresses.
#include "RwrkCfg.h"
#include "rwrkDef.h"

#include "vqCPropAddress.h"
#include "zxHandlerHelp.h"
#include "zxRefJobLink.h"

bool buildRwrkSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kRwrkSchema, kcRwrkId);
}

namespace zxRwrk {

const vqCPropAddress& refHoldercheckModeAddress() {
    static const vqCPropAddress address(kpRefjob, kpHoldercheckMode, nullptr);
    return address;
}
const vqCPropAddress& toolDiameterAddress() {
    return zxToolDiameterAddress();
}
const vqCPropAddress& refToolAddress() {
    static const vqCPropAddress address(kpRefjob, kpTool, nullptr);
    return address;
}
const vqCPropAddress& refTypeAddress() {
    static const vqCPropAddress address(kpRefjob, kpType, nullptr);
    return address;
}
const vqCPropAddress& refToolDiameterAddress() {
    static const vqCPropAddress address(kpRefjob, kpTool, kpDiameter, nullptr);
    return address;
}

namespace {
// Builds the addresses while the module loads, in their order.
[[maybe_unused]] const bool kBuiltAtLoad =
    (zxRefJobErasedAddress(), refHoldercheckModeAddress(), toolDiameterAddress(), refToolAddress(),
     refTypeAddress(), refToolDiameterAddress(), true);
} // namespace

} // namespace zxRwrk
