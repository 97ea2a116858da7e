// The Iso cycle's parameter schema (the common head, then Iso's own parameters) and its static
// property addresses.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

class vqCPropAddress;

// Iso's own parameters, created after the head, in this order (82 parameters with the head).
// "*HORIZUSTEL" starts at 0 although it admits only more than 0: the default is stored before the
// restriction is attached, so a new job keeps it until the user enters a value.
inline constexpr zxParamRow kIsoRows[] = {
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
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kpSurfaces, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSrfRes, zxString, "mtol", 0x20, none},
    {kp_BEARBEITRICHT, zxShort, 1, 0x20, oneOf(1, 2)},
    {kpUseTcs, zxShort, 1, 0x20, oneOf(0, 1)},
    {kpInvertFace, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpInfeedMode, zxShort, 1, 0x20, oneOf(1, 2, 3, 4)},
    {kpInfeedFeedrate, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kp_INV_RICHT, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_INV_ZUST, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpToolpathSorting, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_HORIZUSTEL, zxDouble, 0.0, 0x20, gt(0)},
    {kp_AUFMASS, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kp_AUFSTIEG, zxShort, 1, 0x20, oneOf(1, 2, 3)},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {kp_ZUST_EILGANG, zxShort, 1, 0x20, oneOf(0, 1)},
    {kpBoundary, zxContourSet, zxEmpty, 0x20, none},
    {kp_BOUND_MODE, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpBoundaryOffset, zxDouble, 0.0, 0x20, none},
    {kp_BND_REDUCTION, zxDouble, 0.2, 0x21, gt(0.000001)},
    {kpBndRes, zxString, "mtol*10", 0x20, none},
    {kpClipOffset, zxDouble, 0.0, 0x20, none},
    {kpClipSurfaces, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpClipTolerance, zxString, "mtol", 0x20, none},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_RETURN, zxShort, 1, 0x20, oneOf(1, 2)},
    {kp_MACRO_NORMAL, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kp_MULTI_POLY, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kpAcceptUndercut, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_PRECISION, zxDouble, 0.01, 0x20, gt(0.000001)},
    {kp_STEP_MAX, zxDouble, 100.0, 0x20, gt(0.0001)},
    {kp_SICH_MAXDIST, zxDouble, 10.0, 0x20, gt(0.0001)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kIsoSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kIsoRows, "zxcfg/IsoCfg.h"},
};

inline constexpr zxSchema kIsoSchema{kIsoSchemaBlocks};

// Creates the 82 parameters of a new Iso job on the set, head first; false for a null set.
bool buildIsoSchema(vqCPrPropertySet* set);

// The paths the message map and the allowance rule read through, shared by every Iso job and never
// changed: into the job's tool and into its milling area. They are built when the module loads, in this
// order; a first use before that (from another unit's static) builds them then.
namespace zxIso {
const vqCPropAddress& toolTypeAddress();          // "Tool" "Type"
const vqCPropAddress& toolDiameterAddress();      // "Tool" "Diameter"
const vqCPropAddress& toolCornerRadiusAddress();  // "Tool" "CornerRadius"
const vqCPropAddress& millAreaAllowanceAddress(); // "MillAreaRef" "MinMaAllowance"
const vqCPropAddress& millAreaModeAddress();      // "MillAreaRef" "MAMode"
} // namespace zxIso
