// Builds the Plun cycle's parameter schema and holds its static addresses and restrictions.
#include "PlunCfg.h"
#include "plunCtrl.h"

#include "zxHandlerHelp.h"

#include "vqCPropAddress.h"

bool buildPlunSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kPlunSchema, kcPlunId);
}

namespace zxPlun {

const vqCPropAddress& toolCenterCuttingAddress() {
    static const vqCPropAddress address(kpTool, kpCenterCutting, nullptr);
    return address;
}
const vqCPropAddress& toolUpwardCuttingAddress() {
    static const vqCPropAddress address(kpTool, kpUpwardCutting, nullptr);
    return address;
}
const vqCPropAddress& toolCutWidthAddress() {
    static const vqCPropAddress address(kpTool, kpCutWidth, nullptr);
    return address;
}
// The diameter path is the one every cycle shares.
const vqCPropAddress& toolDiameterAddress() {
    return zxToolDiameterAddress();
}
const vqCValConcrete<short>& nibblingDirections() {
    static const vqCValConcrete<short> directions{1, 2};
    return directions;
}
const vqCValConcrete<short>& drillingDirections() {
    static const vqCValConcrete<short> directions{1, 2, 3};
    return directions;
}

namespace {
// Builds the statics while the module loads, in their order.
[[maybe_unused]] const bool kBuiltAtLoad =
    (toolCenterCuttingAddress(), toolUpwardCuttingAddress(), toolCutWidthAddress(), toolDiameterAddress(),
     nibblingDirections(), drillingDirections(), true);
} // namespace

} // namespace zxPlun
