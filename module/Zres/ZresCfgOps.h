// The Zres cycle's typed accessor: the shared operations and those only Zres uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

#include "vqCIUnknownSet.h"
#include "vqIfGenValue.h"

// The plunge radius of the macros, the frame following the reference job, the full-cut reduction and
// the boundary taken over from the reference job.
// clang-format off
#define ZX_CFG_ZRES_OPS(X) \
    X(GET, getMacroTrad, "*MACRO_TRAD", double) \
    X(GET, getUseDSM, "UseDSM", short) \
    X(GET, getReduceFullcut, "*REDUCE_FULLCUT", short) \
    X(SET, setBoundary, "Boundary", vqCContourSet) \
    X(FIXED, setBoundaryFixed, "Boundary", void) \
    X(WARNING, setMacroTradWarningMark, "*MACRO_TRAD", void) \
    X(IS_ENABLED, isMacroTradEnabled, "*MACRO_TRAD", void)
// clang-format on

// Zres's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxZresAccessor, ZX_CFG_ZRES_OPS)
