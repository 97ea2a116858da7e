// The Rwrk cycle's parameter schema (the common head, then Rwrk's own parameters) and its static
// property addresses.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

class vqCPropAddress;

// Rwrk's own parameters, created after the head, in this order (67 parameters with the head). The
// allowance is "*ZOFFSET": there is no "*AUFMASS".
inline constexpr zxParamRow kRwrkRows[] = {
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
    {kp_CONNECT_SMOOTH, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kpLayerToHandle, zxInt, 36, 0x20, oneOf(31, 36)},
    {kp_ZOFFSET, zxDouble, 0.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, none},
    {kp_ZUST_EILGANG, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpBoundary, zxContourSet, zxEmpty, 0x20, none},
    {kpBoundaryOffset, zxDouble, 0.0, 0x20, none},
    {kpBndRes, zxString, "mtol*10", 0x20, none},
    {kpClipOffset, zxDouble, 0.0, 0x20, none},
    {kpClipSurfaces, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpClipTolerance, zxString, "mtol", 0x20, none},
    {kpModelCheck, zxShort, 1, 0x20, oneOf(0, 1)},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kpTaperedToolCheck, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0)},
    {kp_SICH_MAXDIST, zxDouble, 10.0, 0x20, gt(0.0001)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpParSort, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kRwrkSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kRwrkRows, "zxcfg/RwrkCfg.h"},
};

inline constexpr zxSchema kRwrkSchema{kRwrkSchemaBlocks};

// Creates the 67 parameters of a new Rwrk job on the set, head first; false for a null set.
bool buildRwrkSchema(vqCPrPropertySet* set);

// The paths the message map and the rules read through, shared by every Rwrk job and never changed:
// the job's own tool and the reference job's holder-check mode, tool, tool type and tool diameter.
// They are built when the module loads ("Refjob" "." is the reference link's).
namespace zxRwrk {
const vqCPropAddress& refHoldercheckModeAddress(); // "Refjob" "HoldercheckMode"
const vqCPropAddress& toolDiameterAddress();       // "Tool" "Diameter"
const vqCPropAddress& refToolAddress();            // "Refjob" "Tool"
const vqCPropAddress& refTypeAddress();            // "Refjob" "Type"
const vqCPropAddress& refToolDiameterAddress();    // "Refjob" "Tool" "Diameter"
} // namespace zxRwrk
