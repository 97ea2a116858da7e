// Builds the Zres cycle's parameter schema and holds its static property addresses.
#include "ZresCfg.h"
#include "zresDef.h"

#include "vqCPropAddress.h"
#include "zxHandlerHelp.h"
#include "zxRefJobLink.h"

bool buildZresSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kZresSchema, kcZresId);
}

namespace zxZres {

const vqCPropAddress& toolTypeAddress() {
    return zxToolTypeAddress();
}
const vqCPropAddress& toolDiameterAddress() {
    return zxToolDiameterAddress();
}
const vqCPropAddress& toolCornerRadiusAddress() {
    return zxToolCornerRadiusAddress();
}
const vqCPropAddress& frameMatrixAddress() {
    static const vqCPropAddress address("FrameRef", "Matrix", nullptr);
    return address;
}
const vqCPropAddress& refFrameMatrixAddress() {
    static const vqCPropAddress address(kpRefjob, "FrameRef", "Matrix", nullptr);
    return address;
}
const vqCPropAddress& refFrameMatrixTwoNames() {
    static const vqCPropAddress address(kpRefjob, "FrameRef/Matrix", nullptr);
    return address;
}

namespace {
// Builds the addresses while the module loads, in their order.
[[maybe_unused]] const bool kBuiltAtLoad =
    (toolTypeAddress(), toolDiameterAddress(), toolCornerRadiusAddress(), frameMatrixAddress(),
     refFrameMatrixAddress(), refFrameMatrixTwoNames(), zxRefJobErasedAddress(), true);
} // namespace

} // namespace zxZres
