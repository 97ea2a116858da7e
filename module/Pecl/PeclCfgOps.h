// The Pecl cycle's typed accessor: the shared operations and those only Pecl uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

// The slope mode the allowance rule fixes off, and the warning mark of a reference tool far larger
// than the job's own.
// clang-format off
#define ZX_CFG_PECL_OPS(X) \
    X(SET, setSlopeMode, "*SLOPE_MODE", short) \
    X(FIXED, setSlopeModeFixed, "*SLOPE_MODE", void) \
    X(WARNING, setReftoolDiameterWarningMark, "ReftoolDiameter", void)
// clang-format on

// Pecl's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxPeclAccessor, ZX_CFG_PECL_OPS)
