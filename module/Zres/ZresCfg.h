// The Zres cycle's parameter schema (the common head, then Zres's own parameters) and its static
// property addresses.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

class vqCPropAddress;

// Parameters only Zres has.
inline constexpr char kp_REDUCE_FULLCUT[] = "*REDUCE_FULLCUT";
inline constexpr char kpUseDSM[] = "UseDSM";

// Zres's own parameters, created after the head, in this order (84 parameters with the head). The
// stock mode is fixed to the remaining stock (2).
inline constexpr zxParamRow kZresRows[] = {
    {kpType, zxInt, 1, 0x20, oneOf(1, 2, 3)},
    {kpAutoToolUpdate, zxShort, 0, 0x0, oneOf(0, 1)},
    {kpToolRef, zxShort, 1, 0x20, oneOf(2, 1)},
    {kpconsiderTooltype, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpSpindleRPM, zxDouble, 2000.0, 0x20, gt(-0.000001)},
    {kpFeedrateXY, zxDouble, 200.0, 0x20, gt(0)},
    {kpFeedrateZ, zxDouble, 50.0, 0x20, gt(0)},
    {kpCoolant, zxShort, 1, 0x20, oneOf(0, 1, 3, 4)},
    {kpCoolant2, zxString, zxEmpty, 0x20, none},
    {kpReducingZAngle, zxDouble, 15.0, 0x20, gt(-0.000001) && lt(90)},
    {kpReducedFeedrate, zxDouble, 100.0, 0x20, gt(0)},
    {kp_STEP_STRATEGY, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpStockmode, zxShort, 2, 0x22, oneOf(2)},
    {kp_CLIMB, zxShort, 1, 0x20, oneOf(1, 2)},
    {kp_INFEED_RADIUS, zxDouble, 1.0, 0x20, gt(-0.000001)},
    {kp_FILLET_RADIUS, zxDouble, 1.0, 0x20, gt(-0.000001)},
    {kp_FILLET_CORNERS, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kp_OBERFL, zxDouble, 0.0, 0x20, none},
    {kp_TIEF, zxDouble, -10.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {kp_ZUST_EILGANG, zxShort, 1, 0x20, oneOf(0, 1)},
    {kpStepfactor, zxDouble, 0.5, 0x20, gt(0) && lt(1)},
    {kp_VERTZUSTEL, zxDouble, 1.0, 0x20, gt(0.000001)},
    {kp_AUFMASS, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kpHorizontalOffset, zxDouble, 0.0, 0x20, none},
    {kp_STEP_MODE, zxShort, 2, 0x20, oneOf(0, 2, 3)},
    {kp_PLANES_ONLY, zxShort, 0, 0x21, oneOf(0, 1)},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3, 8)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_TMODE, zxShort, 1, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_TSWIN, zxDouble, 10.0, 0x21, gt(0) && lt(90)},
    {kp_MACRO_TRAD, zxDouble, 3.0, 0x21, gt(0.0001)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpBoundary, zxContourSet, zxEmpty, 0x20, none},
    {kp_BOUND_MODE, zxShort, 2, 0x20, oneOf(0, 2, 3)},
    {kpBoundaryOffset, zxDouble, 0.0, 0x21, none},
    {kpBndRes, zxString, "mtol*10", 0x20, none},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kp_GENERATE_ARCS, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_REDUCE_FULLCUT, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0.000001)},
    {kp_SKIP_SMALL_POCKETS, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_SKIP_FACTOR, zxDouble, 1.0, 0x20, gt(0)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpUseMinG0Dist, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_SICH_MAXDIST, zxDouble, 5.0, 0x21, gt(0.0001)},
    {kpUseDSM, zxShort, 1, 0x20, oneOf(0, 1, 2)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kZresSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kZresRows, "zxcfg/ZresCfg.h"},
};

inline constexpr zxSchema kZresSchema{kZresSchemaBlocks};

// Creates the 84 parameters of a new Zres job on the set, head first; false for a null set.
bool buildZresSchema(vqCPrPropertySet* set);

// The paths the message map and the rules read through, shared by every Zres job and never changed:
// into the job's tool, its own frame and the reference job's frame. They are built when the module
// loads; a first use before that (from another unit's static) builds them then.
namespace zxZres {
const vqCPropAddress& toolTypeAddress();         // "Tool" "Type"
const vqCPropAddress& toolDiameterAddress();     // "Tool" "Diameter"
const vqCPropAddress& toolCornerRadiusAddress(); // "Tool" "CornerRadius"
const vqCPropAddress& frameMatrixAddress();      // "FrameRef" "Matrix"
const vqCPropAddress& refFrameMatrixAddress();   // "Refjob" "FrameRef" "Matrix"
const vqCPropAddress& refFrameMatrixTwoNames();  // "Refjob" "FrameRef/Matrix", the same text
} // namespace zxZres
