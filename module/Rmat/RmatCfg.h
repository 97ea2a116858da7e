// The Rmat cycle's parameter schema (the common head, then Rmat's own parameters).
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

// The lower bound of "Stepfactor" in a metric document: the double of 0.01 - 0.000001, one unit in
// the last place above the double 0.009999, so that 0.009999 itself is refused.
inline constexpr double kzxRmatMetricStepfactorBound = 0.01 - 0.000001;

// Rmat's own parameters, created after the head, in this order (84 parameters with the head). Its
// holder check has no clearances of its own: the calculation takes "HCCollCheckTol" directly. The
// reference tool's corner radius starts disabled, as only a bull-nose reference tool has one.
inline constexpr zxParamRow kRmatRows[] = {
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
    {kpReftooltype, zxInt, 1, 0x20, oneOf(1, 2, 3)},
    {kpReftoolDiameter, zxDouble, 1.0, 0x20, gt(0)},
    {kpReftoolCornerradius, zxDouble, 2.0, 0x21, gt(0)},
    {kp_SLOPE_MODE, zxShort, 0, 0x20, oneOf(0, 1, 2, 3)},
    {kp_SLOPE_ANGLE, zxDouble, 60.0, 0x20, gt(0) && lt(90)},
    {kpHorStrategy, zxShort, 1, 0x20, oneOf(1, 2)},
    {kpHorStepovertype, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpZStrategy, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpZDynamic, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpHorCutType, zxShort, 1, 0x20, oneOf(1, 2, 3)},
    {kpVertCutType, zxShort, 1, 0x20, oneOf(0, 1)},
    {kpInfeedmode, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpInfeedFeedrate, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kp_CLIMB, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_FILLET_RADIUS, zxDouble, 1.0, 0x21, gt(-0.000001)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kp_OBERFL, zxDouble, 0.0, 0x20, none},
    {kp_TIEF, zxDouble, -10.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {kpStepoverStepdown, zxDouble, 0.5, 0x20, gt(0)},
    {kp_AUFMASS, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kpZLevelSearchStrat, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_ZUST_EILGANG, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_RETURN, zxShort, 1, 0x20, oneOf(1, 2)},
    {kpMacZLift, zxDouble, 0.0, 0x20, gt(-0.000001)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpBoundary, zxContourSet, zxEmpty, 0x20, none},
    {kp_BOUND_MODE, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpBoundaryOffset, zxDouble, 0.0, 0x20, none},
    {kpBndRes, zxString, "mtol*10", 0x20, none},
    {kpBndTrimMode, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHCCollCheckTol, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0.000001)},
    {kpMaxG1, zxDouble, 100.0, 0x20, gt(0.000001)},
    {kpMinRmatHeight, zxDouble, 0.05, 0x20, gt(0.000001)},
    {kpStepfactor, zxDouble, 0.5, 0x20, gt(kzxRmatMetricStepfactorBound) && lt(1)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpParSort, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kRmatSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kRmatRows, "zxcfg/RmatCfg.h"},
};

inline constexpr zxSchema kRmatSchema{kRmatSchemaBlocks};

// Creates the 84 parameters of a new Rmat job on the set, head first; false for a null set.
bool buildRmatSchema(vqCPrPropertySet* set);
