// The Rmat cycle's typed accessor: the shared operations and those only Rmat uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

// The horizontal and vertical strategies with their cut types, the infeed mode, the reference tool's
// type and corner radius, and the holder check's collision tolerance.
// clang-format off
#define ZX_CFG_RMAT_OPS(X) \
    X(GET, getHorCutType, "HorCutType", short) \
    X(SET, setHorCutType, "HorCutType", short) \
    X(IS_ENABLED, isHorCutTypeEnabled, "HorCutType", void) \
    X(ENABLE, setHorCutTypeEnabled, "HorCutType", void) \
    X(GET, getHorStrategy, "HorStrategy", short) \
    X(ENABLE, setHorStrategyEnabled, "HorStrategy", void) \
    X(GET, getHorStepovertype, "HorStepovertype", short) \
    X(ENABLE, setHorStepovertypeEnabled, "HorStepovertype", void) \
    X(GET, getZStrategy, "ZStrategy", short) \
    X(ENABLE, setZStrategyEnabled, "ZStrategy", void) \
    X(ENABLE, setZDynamicEnabled, "ZDynamic", void) \
    X(GET, getVertCutType, "VertCutType", short) \
    X(ENABLE, setVertCutTypeEnabled, "VertCutType", void) \
    X(ENABLE, setInfeedmodeEnabled, "Infeedmode", void) \
    X(IS_ENABLED, isInfeedmodeEnabled, "Infeedmode", void) \
    X(GET, getReftooltype, "Reftooltype", int) \
    X(ENABLE, setReftoolCornerradiusEnabled, "ReftoolCornerradius", void) \
    X(ENABLE, setHCCollCheckTolEnabled, "HCCollCheckTol", void)
// clang-format on

// Rmat's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxRmatAccessor, ZX_CFG_RMAT_OPS)
