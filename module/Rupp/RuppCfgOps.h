// The Rupp cycle's typed accessor: the shared operations and those only Rupp uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

// The planes factor of "*STEP_MODE" 3, the clearance angle of the X / Y strategies, the trochoidal
// full cut and its six parameters, and the macro values the clean-boundary finish pass fixes.
// clang-format off
#define ZX_CFG_RUPP_OPS(X) \
    X(IS_ENABLED, isPlaneFactorEnabled, "PlaneFactor", void) \
    X(GET, getPlaneFactor, "PlaneFactor", double) \
    X(SET, setPlaneFactor, "PlaneFactor", double) \
    X(ENABLE, setPlaneFactorEnabled, "PlaneFactor", void) \
    X(ENABLE, setClearAngleEnabled, "*CLEAR_ANGLE", void) \
    X(GET, getAllowTrochoide, "AllowTrochoide", short) \
    X(GET, getFullcutStrategy, "FullcutStrategy", short) \
    X(SET, setFullcutStrategy, "FullcutStrategy", short) \
    X(FIXED, setMacroStartFixed, "*MACRO_START", void) \
    X(SET, setMacroEnd, "*MACRO_END", short) \
    X(FIXED, setMacroEndFixed, "*MACRO_END", void) \
    X(SET, setMacroErad, "*MACRO_ERAD", double) \
    X(FIXED, setMacroEradFixed, "*MACRO_ERAD", void) \
    X(ENABLE, setTrochoideMaxRadiusEnabled, "TrochoideMaxRadius", void) \
    X(ENABLE, setTrochoideMinRadiusEnabled, "TrochoideMinRadius", void) \
    X(ENABLE, setTrochoideMaxStepEnabled, "TrochoideMaxStep", void) \
    X(ENABLE, setTrochoideMinStepEnabled, "TrochoideMinStep", void) \
    X(ENABLE, setTrochoideRadiusFactorEnabled, "TrochoideRadiusFactor", void) \
    X(ENABLE, setTrochoideStepFactorEnabled, "TrochoideStepFactor", void)
// clang-format on

// Rupp's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxRuppAccessor, ZX_CFG_RUPP_OPS)
