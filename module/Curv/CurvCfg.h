// The Curv cycle's parameter schema (the common head, then Curv's own parameters), its static
// property addresses and the offset a contour entry carries.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

class vqCContourData;
class vqCPropAddress;

// Curv's own parameters, created after the head, in this order (85 parameters with the head). The
// heights ("*SICHEBENE", "*SICHDIST", "*STOCK_HEIGHT", "*ZOFFSET") and "3DFAllowance" take any value,
// negative ones too: the contour state check judges them against the contours instead.
inline constexpr zxParamRow kCurvRows[] = {
    {kpType, zxInt, 1, 0x20, oneOf(1, 2, 3, 16, 17)},
    {kpAutoToolUpdate, zxShort, 0, 0x0, oneOf(0, 1)},
    {kpToolRef, zxShort, 1, 0x20, oneOf(2, 1)},
    {kpToolRefs, zxToolRefArray, zxEmpty, 0x1, none},
    {kpUserToolRefsEnable, zxBool, false, 0x0, none},
    {kpUserToolRef, zxString, zxEmpty, 0x0, none},
    {kpSpindleRPM, zxDouble, 2000.0, 0x20, gt(-0.000001)},
    {kpFeedrateXY, zxDouble, 200.0, 0x20, gt(0)},
    {kpFeedrateZ, zxDouble, 50.0, 0x20, gt(0)},
    {kpCoolant, zxShort, 1, 0x20, oneOf(0, 1, 3, 4)},
    {kpCoolant2, zxString, zxEmpty, 0x20, none},
    {kpReducingZAngle, zxDouble, 15.0, 0x20, gt(-0.000001) && lt(90)},
    {kpReducedFeedrate, zxDouble, 100.0, 0x20, gt(0)},
    {kpContour, zxContourSet, zxEmpty, 0x20, none},
    {kpCntRes, zxString, "mtol", 0x20, none},
    {kpChamferheight, zxDouble, 0.0, 0x20, ge(0)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kpToolposition, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kp_STOCK_HEIGHT, zxDouble, 0.0, 0x20, none},
    {kp_STEP_DOWN, zxDouble, 0.0, 0x20, none},
    {kpStepStrategy, zxShort, 1, 0x20, oneOf(1, 2, 3)},
    {kp_AUFMASS, zxDouble, 0.0, 0x21, none},
    {kp_ZOFFSET, zxDouble, 0.0, 0x20, none},
    {kp3DFAllowance, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kpTrochoidalStepover, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpTrochoideRadius, zxDouble, 2.0, 0x21, gt(0)},
    {kpTrochoideStep, zxDouble, 5.0, 0x21, gt(0)},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, none},
    {kp_ZUST_EILGANG, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpClipOffset, zxDouble, 0.0, 0x20, none},
    {kpClipSurfaces, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpClipTolerance, zxString, "mtol", 0x20, none},
    {kpMillingSurfaces, zxSurfaceSet, zxEmpty, 0x21, none},
    {kpMillingSurfaceBoundaries, zxContourSet, zxEmpty, 0x21, none},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3, 8)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kpMacApproachRampAngle, zxDouble, 5.0, 0x21, gt(0) && lt(90)},
    {kpMacApproachRampHeight, zxDouble, 3.0, 0x21, gt(0)},
    {kpMacApproachRampLength, zxDouble, 3.0, 0x21, gt(0)},
    {kpMacApproachRampIncrement, zxDouble, 0.0, 0x1, none},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_NORMAL, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_MACRO_RETURN, zxShort, 1, 0x20, oneOf(1, 2)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0)},
    {kp_STEP_MAX, zxDouble, 100.0, 0x20, gt(0.0001)},
    {kpModelCheck, zxShort, 1, 0x20, oneOf(0, 1)},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kp_MULTI_POLY, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kCurvSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kCurvRows, "zxcfg/curvCfg.h"},
};

inline constexpr zxSchema kCurvSchema{kCurvSchemaBlocks};

// Creates the 85 parameters of a new Curv job on the set, head first; false for a null set.
bool buildCurvSchema(vqCPrPropertySet* set);

// The "Offset" a contour's entry in a contour set carries; 0 when it has none.
double contourDataOffset(const vqCContourData& data);

// The paths the message map and the allowance rule read through, shared by every Curv job and never
// changed, into the job's tool. They are built when the module loads, in this order; the thick-shaft
// address is built with them although no rule reads it.
namespace zxCurv {
const vqCPropAddress& toolTypeAddress();         // "Tool" "Type"
const vqCPropAddress& toolDiameterAddress();     // "Tool" "Diameter"
const vqCPropAddress& toolCornerRadiusAddress(); // "Tool" "CornerRadius"
const vqCPropAddress& toolThickShaftAddress();   // "Tool" "ThickShaft"
} // namespace zxCurv
