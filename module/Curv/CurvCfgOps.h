// The Curv cycle's typed accessor: the shared operations and those only Curv uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

#include "vqCIUnknownSet.h"

// The contours (a copy) and their heights with their marks, the step strategy, the allowances, the
// trochoidal stepover, the ramp of the approach macro and the model-related options.
// clang-format off
#define ZX_CFG_CURV_OPS(X) \
    X(GET, getContour, "Contour", vqCContourSet) \
    X(ENABLE, setChamferheightEnabled, "Chamferheight", void) \
    X(GET, getToolposition, "Toolposition", short) \
    X(GET, getStockHeight, "*STOCK_HEIGHT", double) \
    X(WARNING, setStockHeightWarningMark, "*STOCK_HEIGHT", void) \
    X(ERROR, setStockHeightErrorMark, "*STOCK_HEIGHT", void) \
    X(GET, getStepStrategy, "StepStrategy", short) \
    X(SET, setStepStrategy, "StepStrategy", short) \
    X(ENABLE, setAllowanceEnabled, "*AUFMASS", void) \
    X(GET, getZoffset, "*ZOFFSET", double) \
    X(SET, setZoffset, "*ZOFFSET", double) \
    X(WARNING, setZoffsetWarningMark, "*ZOFFSET", void) \
    X(ERROR, setZoffsetErrorMark, "*ZOFFSET", void) \
    X(GET, get3DFAllowance, "3DFAllowance", double) \
    X(IS_ENABLED, is3DFAllowanceEnabled, "3DFAllowance", void) \
    X(ENABLE, set3DFAllowanceEnabled, "3DFAllowance", void) \
    X(WARNING, set3DFAllowanceWarningMark, "3DFAllowance", void) \
    X(ERROR, set3DFAllowanceErrorMark, "3DFAllowance", void) \
    X(GET, getTrochoidalStepover, "TrochoidalStepover", short) \
    X(ENABLE, setTrochoideRadiusEnabled, "TrochoideRadius", void) \
    X(ENABLE, setTrochoideStepEnabled, "TrochoideStep", void) \
    X(GET, getClearancePlane, "*SICHEBENE", double) \
    X(WARNING, setClearancePlaneWarningMark, "*SICHEBENE", void) \
    X(ERROR, setClearancePlaneErrorMark, "*SICHEBENE", void) \
    X(GET, getSafetyDistance, "*SICHDIST", double) \
    X(WARNING, setSafetyDistanceWarningMark, "*SICHDIST", void) \
    X(SET, setZustEilgang, "*ZUST_EILGANG", short) \
    X(FIXED, setZustEilgangFixed, "*ZUST_EILGANG", void) \
    X(GET, getMacroStart, "*MACRO_START", short) \
    X(GET, getMacApproachRampAngle, "MacApproachRampAngle", double) \
    X(ENABLE, setMacApproachRampAngleEnabled, "MacApproachRampAngle", void) \
    X(ENABLE, setMacApproachRampHeightEnabled, "MacApproachRampHeight", void) \
    X(GET, getMacApproachRampLength, "MacApproachRampLength", double) \
    X(ENABLE, setMacApproachRampLengthEnabled, "MacApproachRampLength", void) \
    X(SET, setMacApproachRampIncrement, "MacApproachRampIncrement", double) \
    X(ENABLE, setMacApproachRampIncrementEnabled, "MacApproachRampIncrement", void) \
    X(ENABLE, setMultiPolyEnabled, "*MULTI_POLY", void)
// clang-format on

// Curv's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxCurvAccessor, ZX_CFG_CURV_OPS)
