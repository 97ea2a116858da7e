// The Pecl cycle's parameter schema: the common head, then Pecl's own parameters.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

// Pecl's own parameters, created after the head, in this order (71 parameters with the head).
inline constexpr zxParamRow kPeclRows[] = {
    {kpType, zxInt, 1, 0x20, oneOf(1, 2, 3)},
    {kpAutoToolUpdate, zxShort, 0, 0x0, oneOf(0, 1)},
    {kpToolRef, zxShort, 1, 0x20, oneOf(2, 1)},
    {kpSpindleRPM, zxDouble, 2000.0, 0x20, gt(-0.000001)},
    {kpFeedrateXY, zxDouble, 200.0, 0x20, gt(0)},
    {kpFeedrateZ, zxDouble, 50.0, 0x20, gt(0)},
    {kpCoolant, zxShort, 1, 0x20, oneOf(0, 1, 3, 4)},
    {kpCoolant2, zxString, zxEmpty, 0x20, none},
    {kpReducingZAngle, zxDouble, 15.0, 0x20, gt(-0.000001) && lt(90)},
    {kpReducedFeedrate, zxDouble, 100.0, 0x20, gt(0)},
    {kpReftoolDiameter, zxDouble, 12.0, 0x20, gt(0)},
    {kp_CLIMB, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_SLOPE_MODE, zxShort, 0, 0x20, oneOf(0, 1, 2, 3)},
    {kp_SLOPE_ANGLE, zxDouble, 60.0, 0x21, gt(0) && lt(90)},
    {kpZLevelSearchStrat, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kp_OBERFL, zxDouble, 0.0, 0x20, none},
    {kp_TIEF, zxDouble, -10.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {kp_AUFMASS, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kp_ZUST_EILGANG, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_STOCK_HEIGHT, zxDouble, 0.0, 0x20, none},
    {kp_STEP_DOWN, zxDouble, 0.0, 0x20, none},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpBoundary, zxContourSet, zxEmpty, 0x20, none},
    {kp_BOUND_MODE, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpBoundaryOffset, zxDouble, 0.0, 0x20, none},
    {kpBndRes, zxString, "mtol*10", 0x20, none},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0.000001)},
    {kp_STEP_MAX, zxDouble, 100.0, 0x20, gt(0.0001)},
    {kp_RIF_TOL, zxDouble, 0.05, 0x20, none},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

// Block order is creation order, so the three shared blocks must stay ahead of Pecl's own rows.
// Those 49 rows and the 22 parameters of the shared blocks make the 71; a row added or dropped
// changes that total. A lower limit of gt(-0.000001) lets 0 through despite rounding, while gt(0)
// refuses it: a safety distance of 0 passes, a feed rate of 0 does not. Each default must satisfy
// its own row's rule, as 60 does for the slope angle's open range from 0 to 90.
inline constexpr zxParamBlock kPeclSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kPeclRows, "zxcfg/peclCfg.h"},
};

// buildPeclSchema hands this to zxBuildSchema together with kcPeclId, and the life cycle in
// peclDef.cpp names that builder for new jobs. The parameter file follows a separate list, kCfgMap
// in peclCfgIO.cpp, so a parameter added to the schema is not carried by that map until it gets a
// row there too. Some parameters have none on purpose of their type: the safety surfaces, for one,
// go through their control.
inline constexpr zxSchema kPeclSchema{kPeclSchemaBlocks};

// Creates the 71 parameters of a new Pecl job on the set, head first; false for a null set.
bool buildPeclSchema(vqCPrPropertySet* set);
