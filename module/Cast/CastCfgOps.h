// The accessor operations only the Cast cycle uses, in the row form of zxCfgSharedOps.h.
#pragma once

// "*GUSSAUFMASS" is Cast's stock height; the allowance check compares against it and marks it.
// clang-format off
#define ZX_CFG_CAST_OPS(X) \
    X(GET, getGussAufmass, "*GUSSAUFMASS", double) \
    X(ERROR, setGussAufmassErrorMark, "*GUSSAUFMASS", void)
// clang-format on
