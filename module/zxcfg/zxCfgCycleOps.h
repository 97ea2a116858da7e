// The accessor operations that belong to one cycle each, added to vqCCfgAccessor beside the shared
// ones.
#pragma once

// A cycle with operations of its own gives them as a row list in the form of zxCfgSharedOps.h,
// X(shape, operation, property, type), under the name ZX_CFG_<TYPE>_OPS, includes that header here
// and appends the list to ZX_CFG_CYCLE_OPS. An operation that a second cycle needs moves to the
// shared list, so that every name exists once.
#include "CastCfgOps.h"
#include "IsoCfgOps.h"
#include "RuppCfgOps.h"
#include "ZfinCfgOps.h"

#define ZX_CFG_CYCLE_OPS(X) ZX_CFG_CAST_OPS(X) ZX_CFG_RUPP_OPS(X) ZX_CFG_ZFIN_OPS(X) ZX_CFG_ISO_OPS(X)
