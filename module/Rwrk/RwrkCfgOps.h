// The Rwrk cycle's typed accessor: the shared operations and those only Rwrk uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

// The layer the job reworks (its tool check runs only for 36) and the tapered-tool check that the
// model check switches.
// clang-format off
#define ZX_CFG_RWRK_OPS(X) \
    X(GET, getLayerToHandle, "LayerToHandle", int) \
    X(ENABLE, setTaperedToolCheckEnabled, "TaperedToolCheck", void)
// clang-format on

// Rwrk's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxRwrkAccessor, ZX_CFG_RWRK_OPS)
