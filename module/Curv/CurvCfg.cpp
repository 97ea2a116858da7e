// Builds the Curv cycle's parameter schema and holds its static property addresses.
#include "CurvCfg.h"
#include "curvDef.h"

#include "zxHandlerHelp.h"

#include "vqCContourData.h"
#include "vqCPropAddress.h"

bool buildCurvSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kCurvSchema, kcCurvId);
}

double contourDataOffset(const vqCContourData& data) {
    double offset = 0.0;
    if (!data.getValue("Offset", offset)) return 0.0;
    return offset;
}

namespace zxCurv {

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
const vqCPropAddress& toolThickShaftAddress() {
    static const vqCPropAddress address(kpTool, kpThickShaft, nullptr);
    return address;
}

namespace {
// Builds the four addresses while the module loads, in their order.
[[maybe_unused]] const bool kBuiltAtLoad =
    (toolTypeAddress(), toolDiameterAddress(), toolCornerRadiusAddress(), toolThickShaftAddress(), true);
} // namespace

} // namespace zxCurv
