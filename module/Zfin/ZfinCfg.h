// The Zfin cycle's parameter schema (the common head, then Zfin's own parameters) and its static
// property addresses.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

class vqCPropAddress;

// Zfin's own parameters, created after the head, in this order (110 parameters with the head).
// Unlike the other cycles, "Type" carries no 0x20 and admits the Woodruff and lollipop cutters (12, 13);
// "Boundary" and "Plungepoint" carry no flags.
inline constexpr zxParamRow kZfinRows[] = {
    {kpType, zxInt, 1, 0x0, oneOf(1, 2, 3, 12, 13)},
    {kpAutoToolUpdate, zxShort, 0, 0x0, oneOf(0, 1)},
    {kpToolRef, zxShort, 1, 0x20, oneOf(2, 1)},
    {kpSpindleRPM, zxDouble, 2000.0, 0x20, gt(-0.000001)},
    {kpFeedrateXY, zxDouble, 200.0, 0x20, gt(0)},
    {kpFeedrateZ, zxDouble, 50.0, 0x20, gt(0)},
    {kpCoolant, zxShort, 1, 0x20, oneOf(0, 1, 3, 4)},
    {kpCoolant2, zxString, zxEmpty, 0x20, none},
    {kpReducingZAngle, zxDouble, 15.0, 0x0, gt(-0.000001) && lt(90)},
    {kpReducedFeedrate, zxDouble, 100.0, 0x0, gt(0)},
    {kpPathmode, zxShort, 0, 0x20, oneOf(0, 1, 2, 3)},
    {kpStepmode, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpInfeedFeedrate, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpRampmode, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpRampfactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kp_CLIMB, zxShort, 1, 0x20, oneOf(1, 2)},
    {kp_FILLET_CORNERS, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_FILLET_RADIUS, zxDouble, 1.0, 0x21, gt(-0.000001)},
    {kpSortBosses, zxShort, 0, 0x21, oneOf(0, 1)},
    {kp_SLOPE_MODE, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_SLOPE_ANGLE, zxDouble, 60.0, 0x21, none},
    {kpAllowPathComp, zxShort, 0, 0x0, oneOf(0, 1)},
    {kpPathCompensation, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kp_OBERFL, zxDouble, 0.0, 0x20, none},
    {kp_TIEF, zxDouble, -10.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {kp_ZUST_EILGANG, zxShort, 1, 0x20, oneOf(0, 1)},
    {kpVerticalInfeed, zxShort, 1, 0x0, oneOf(1, 2)},
    {kp_SCAL_HEIGHT, zxDouble, 0.01, 0x1, gt(0)},
    {kpMinVertStepdown, zxDouble, 0.01, 0x1, gt(0)},
    {kp_VERTZUSTEL, zxDouble, 1.0, 0x20, gt(0.000001)},
    {kp_AUFMASS, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kpHorizontalOffset, zxDouble, 0.0, 0x20, none},
    {kp_STEP_MODE, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpBoundaryStrategy, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpBoundary, zxContourSet, zxEmpty, 0x0, none},
    {kpBndRes, zxString, "mtol*10", 0x20, none},
    {kpBoundaryOffset, zxDouble, 0.0, 0x20, none},
    {kpBoundProjectMode, zxShort, 0, 0x20, none},
    {kpBoundProjection, zxVectorObject, zxEmpty, 0x20, none},
    {kpPlungepoint, zxPointData, zxEmpty, 0x0, none},
    {kpPlungeOnce, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpMillingSurfaces, zxSurfaceSet, zxEmpty, 0x21, none},
    {kpMSurfRes, zxString, "mtol", 0x20, none},
    {kpClipMode, zxShort, 1, 0x21, oneOf(0, 1)},
    {kpClipOffset, zxDouble, 0.0, 0x20, none},
    {kpClipSurfaces, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpClipTolerance, zxString, "mtol", 0x20, none},
    {kpMacroStrategy, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3, 8)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_RETURN, zxShort, 1, 0x20, oneOf(1, 2)},
    {kp_MACRO_NORMAL, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kp_MACRO_SSMOOTH, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_MACRO_SLENGTH, zxDouble, 2.0, 0x20, gt(-0.000001)},
    {kp_MACRO_SCLEAR_SIDE, zxDouble, 1.0, 0x20, gt(-0.000001)},
    {kp_MACRO_SCLEAR_AXIAL, zxDouble, 0.5, 0x20, gt(-0.000001)},
    {kp_MACRO_SLIFT_MAX, zxDouble, 0.5, 0x20, gt(-0.000001)},
    {kp_MACRO_ESMOOTH, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_MACRO_ELENGTH, zxDouble, 2.0, 0x20, gt(-0.000001)},
    {kp_MACRO_ECLEAR_SIDE, zxDouble, 1.0, 0x20, gt(-0.000001)},
    {kp_MACRO_ECLEAR_AXIAL, zxDouble, 0.5, 0x20, gt(-0.000001)},
    {kp_MACRO_ELIFT_MAX, zxDouble, 0.5, 0x20, gt(-0.000001)},
    {kp_MULTI_POLY, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kp_GENERATE_ARCS, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0.000001)},
    {kpUseMinG0Dist, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_SICH_MAXDIST, zxDouble, 5.0, 0x21, gt(0.0001)},
    {kp_STEP_MAX, zxDouble, 100.0, 0x0, gt(0.0001)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
    {kpAllowSpiralFillet, zxShort, 0, 0x20, oneOf(0, 1)},
};

inline constexpr zxParamBlock kZfinSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kZfinRows, "zxcfg/ZfinCfg.h"},
};

inline constexpr zxSchema kZfinSchema{kZfinSchemaBlocks};

// Creates the 110 parameters of a new Zfin job on the set, head first; false for a null set.
bool buildZfinSchema(vqCPrPropertySet* set);

// The paths the message map and the allowance rule read through, shared by every Zfin job and never
// changed: into the job's tool and into its milling area. They are built when the module loads, in this
// order; a first use before that (from another unit's static) builds them then.
namespace zxZfin {
const vqCPropAddress& toolTypeAddress();         // "Tool" "Type"
const vqCPropAddress& toolDiameterAddress();     // "Tool" "Diameter"
const vqCPropAddress& toolCornerRadiusAddress(); // "Tool" "CornerRadius"
const vqCPropAddress& millAreaModeAddress();     // "MillAreaRef" "MAMode"
} // namespace zxZfin
