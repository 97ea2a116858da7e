// The Plun cycle's parameter schema (the common head, then Plun's own parameters), the names only
// Plun uses and its static property addresses and direction restrictions.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCValRestrict.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

class vqCPropAddress;

// The parameters only Plun has.
namespace zxPlun {
inline constexpr char kpRapidRetract[] = "RapidRetract";
inline constexpr char kpRetractFeedrate[] = "RetractFeedrate";
inline constexpr char kpPlunStrat[] = "PlunStrat";
inline constexpr char kpProfile[] = "Profile";
inline constexpr char kpPrfRes[] = "PrfRes";
inline constexpr char kpStepPathN[] = "StepPathN";
inline constexpr char kpStepPathB[] = "StepPathB";
inline constexpr char kpStepSide[] = "StepSide";
inline constexpr char kp_OUTSIDE_IN[] = "*OUTSIDE_IN";
inline constexpr char kpRetractLengthSaved[] = "RetractLengthSaved";
inline constexpr char kp_MACRO_EWIN[] = "*MACRO_EWIN";
inline constexpr char kpPlungepoints[] = "Plungepoints";
inline constexpr char kp_MIN_STEPDOWN[] = "*MIN_STEPDOWN";
inline constexpr char kpCenterCutting[] = "CenterCutting";
inline constexpr char kpUpwardCutting[] = "UpwardCutting";
inline constexpr char kpCutWidth[] = "CutWidth";

// The strategies of "PlunStrat".
inline constexpr short kNibbling = 1;
inline constexpr short kDrilling = 2;
// The machining direction along the profile.
inline constexpr short kAlongProfile = 3;
} // namespace zxPlun

// Plun's own parameters, created after the head, in this order (71 parameters with the head).
// "Type" starts at 1 although only 2 and 3 are allowed: the default is stored before the
// restriction, and stored jobs carry 1. "Boundary" is written twice with the same value and flags,
// which leaves one property. "*BEARBEITRICHT" admits 3 (along the profile) only once the strategy
// rule switches to Drilling.
inline constexpr zxParamRow kPlunRows[] = {
    {kpType, zxInt, 1, 0x20, oneOf(2, 3)},
    {kpAutoToolUpdate, zxShort, 0, 0x0, oneOf(0, 1)},
    {kpToolRef, zxShort, 1, 0x20, oneOf(2, 1)},
    {kpSpindleRPM, zxDouble, 2000.0, 0x20, gt(-0.000001)},
    {kpFeedrateXY, zxDouble, 200.0, 0x20, gt(0)},
    {kpFeedrateZ, zxDouble, 50.0, 0x20, gt(0)},
    {kpCoolant, zxShort, 1, 0x20, oneOf(0, 1, 3, 4)},
    {kpCoolant2, zxString, zxEmpty, 0x20, none},
    {kpReducingZAngle, zxDouble, 15.0, 0x20, gt(-0.000001) && lt(90)},
    {kpReducedFeedrate, zxDouble, 100.0, 0x20, gt(0)},
    {zxPlun::kpRapidRetract, zxShort, 1, 0x20, oneOf(0, 1)},
    {zxPlun::kpRetractFeedrate, zxDouble, 350.0, 0xA1, gt(0)},
    {zxPlun::kpPlunStrat, zxShort, 1, 0x20, oneOf(1, 2)},
    {kp_BEARBEITRICHT, zxShort, 1, 0x20, oneOf(1, 2)},
    {kp_INV_RICHT, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_INV_ZUST, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_FINISH_PASS, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {zxPlun::kpProfile, zxContourSet, zxEmpty, 0x20, none},
    {zxPlun::kpPrfRes, zxString, "mtol*0.1", 0x20, none},
    {kp_OBERFL, zxDouble, 0.0, 0x20, none},
    {kp_TIEF, zxDouble, -10.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {zxPlun::kpStepPathN, zxDouble, 1.0, 0x20, gt(0)},
    {zxPlun::kpStepPathB, zxDouble, 1.0, 0x21, gt(0)},
    {zxPlun::kpStepSide, zxDouble, 1.0, 0x20, gt(0)},
    {kp_AUFMASS, zxDouble, 1.0, 0x20, none},
    {zxPlun::kp_OUTSIDE_IN, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, gt(-0.000001)},
    {zxPlun::kpRetractLengthSaved, zxDouble, 3.0, 0x1, none},
    {zxPlun::kp_MACRO_EWIN, zxDouble, 3.0, 0x20, gt(0) && lt(90.000001)},
    {kpBoundary, zxContourSet, zxEmpty, 0x20, none},
    {kpBoundary, zxContourSet, zxEmpty, 0x20, none},
    {kp_BOUND_MODE, zxShort, 1, 0x22, oneOf(0, 1, 2, 3)},
    {kpBoundaryOffset, zxDouble, 0.0, 0x21, none},
    {kpBndRes, zxString, "mtol*10", 0x20, none},
    {zxPlun::kpPlungepoints, zxContourSet, zxEmpty, 0x20, none},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kp_PRECISION, zxDouble, 0.01, 0x20, gt(0.000001)},
    {zxPlun::kp_MIN_STEPDOWN, zxDouble, 0.01, 0x20, gt(0.000001)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kPlunSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kPlunRows, "zxcfg/plunCfg.h"},
};

inline constexpr zxSchema kPlunSchema{kPlunSchemaBlocks};

// Creates the 71 parameters of a new Plun job on the set, head first; false for a null set.
bool buildPlunSchema(vqCPrPropertySet* set);

// The paths the message map reads through, the directions the strategy rule allows, and the empty
// point list the profile feedback hands to the host's contour drawing. They are built when the
// module loads, in this order; a first use before that (from another unit's static) builds them
// then, and none of them is ever changed.
namespace zxPlun {
const vqCPropAddress& toolCenterCuttingAddress();  // "Tool" "CenterCutting"
const vqCPropAddress& toolUpwardCuttingAddress();  // "Tool" "UpwardCutting"
const vqCPropAddress& toolCutWidthAddress();       // "Tool" "CutWidth"
const vqCPropAddress& toolDiameterAddress();       // "Tool" "Diameter"
const vqCValConcrete<short>& nibblingDirections(); // {1, 2}
const vqCValConcrete<short>& drillingDirections(); // {1, 2, 3}
} // namespace zxPlun
