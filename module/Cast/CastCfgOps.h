// The Cast cycle's typed accessor: the shared operations and those only Cast uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

// "*GUSSAUFMASS" is Cast's stock height; the allowance check compares against it and marks it.
// clang-format off
#define ZX_CFG_CAST_OPS(X) \
    X(GET, getGussAufmass, "*GUSSAUFMASS", double) \
    X(ERROR, setGussAufmassErrorMark, "*GUSSAUFMASS", void)
// clang-format on

// Cast's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxCastAccessor, ZX_CFG_CAST_OPS)
