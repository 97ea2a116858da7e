// The Scal cycle's parameter schema (the common head, then Scal's own parameters), the names only
// Scal uses and its static property addresses.
#pragma once

#include "GenSetupcfg.h"
#include "JobHeadcfg.h"
#include "vqCheckcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"

class vqCPropAddress;

// The parameters only Scal has.
namespace zxScal {
inline constexpr char kpProfile[] = "Profile";
inline constexpr char kpOffset[] = "Offset";
inline constexpr char kpProfilesFlow[] = "ProfilesFlow";
inline constexpr char kpPrfRes[] = "PrfRes";
inline constexpr char kpTopFromProfile[] = "TopFromProfile";
// The name stored jobs carry, misspelt as it has always been; its key is "*CONNECT_FACTOR".
inline constexpr char kpConncectFactor[] = "ConncectFactor";
inline constexpr char kpSkipFirstPath[] = "SkipFirstPath";
inline constexpr char kpSyncStrategy[] = "SyncStrategy";
inline constexpr char kpSynclines[] = "Synclines";
inline constexpr char kpRevProf1[] = "RevProf1";
inline constexpr char kpRevProf2[] = "RevProf2";
inline constexpr char kp_HORIZUSTELL[] = "*HORIZUSTELL";
inline constexpr char kpMSurfBndRes[] = "MSurfBndRes";

// The machining directions: along one profile, and the flow between two.
inline constexpr short kAlongProfile = 3;
inline constexpr short kFlow = 9;
// The sync strategy that guides the flow without sync lines.
inline constexpr short kNoSyncLines = 1;
} // namespace zxScal

// Scal's own parameters, created after the head, in this order (85 parameters with the head). The
// defaults describe a job along one profile: what only the flow uses starts disabled.
inline constexpr zxParamRow kScalRows[] = {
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
    {kp_BEARBEITRICHT, zxShort, 3, 0x20, oneOf(3, 9)},
    {zxScal::kpProfile, zxContourSet, zxEmpty, 0x20, none},
    {zxScal::kpOffset, zxDouble, 0.0, 0x20, none},
    {zxScal::kpProfilesFlow, zxContourSet, zxEmpty, 0x21, none},
    {zxScal::kpPrfRes, zxString, "mtol*0.9", 0x20, none},
    {zxScal::kpTopFromProfile, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_INV_RICHT, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_INV_ZUST, zxShort, 0, 0x20, oneOf(0, 1)},
    {zxScal::kpConncectFactor, zxDouble, 0.0, 0x20, none},
    {zxScal::kpSkipFirstPath, zxShort, 0, 0x20, oneOf(0, 1)},
    {zxScal::kpSyncStrategy, zxShort, 0, 0x20, oneOf(0, 1)},
    {zxScal::kpSynclines, zxContourSet, zxEmpty, 0x21, none},
    {zxScal::kpRevProf1, zxShort, 0, 0x21, oneOf(0, 1)},
    {zxScal::kpRevProf2, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpInfeedMode, zxShort, 1, 0x21, oneOf(1, 2, 3, 4, 5)},
    {kpInfeedFeedrate, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kp_TIEF, zxDouble, -10.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {zxScal::kp_HORIZUSTELL, zxDouble, 1.0, 0x20, none},
    {kp_AUFMASS, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kpHorizontalOffset, zxDouble, 0.0, 0x20, none},
    {kp_ZUST_EILGANG, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, ge(0)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, ge(0)},
    {kp_MACRO_RETURN, zxShort, 1, 0x20, oneOf(1, 2)},
    {kp_MACRO_NORMAL, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpMacAppFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMacRetFeed, zxDouble, 200.0, 0xA0, gt(-0.000001)},
    {kpMillingSurfaces, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpMillingSurfaceBoundaries, zxContourSet, zxEmpty, 0x20, none},
    {kpMSurfRes, zxString, "mtol", 0x20, none},
    {zxScal::kpMSurfBndRes, zxString, "mtol", 0x20, none},
    {kpApproxRes, zxString, "mtol|mtol*0.1|mtol*0.1", 0x20, none},
    {kpAddSurfs, zxSurfaceSet, zxEmpty, 0x20, none},
    {kpSafeSrfRes, zxString, "mtol", 0x20, none},
    {kp_MULTI_POLY, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpHoldercheck, zxShort, 0, 0x20, oneOf(0, 1, 2)},
    {kpHoldercheckMode, zxShort, 0, 0x21, oneOf(0, 2, 3, 4)},
    {kpHolderClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHeadClearance, zxDouble, 0.2, 0x21, gt(0)},
    {kpHCClearanceFactor, zxDouble, 0.0, 0x21, gt(-0.000001)},
    {kpTaperedToolCheck, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0.000001)},
    {kp_STEP_MAX, zxDouble, 100.0, 0x20, gt(0.0001)},
    {kp_SICH_MAXDIST, zxDouble, 10.0, 0x20, gt(0.0001)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpCheckPlane, zxShort, 1, 0x22, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kScalSchemaBlocks[] = {
    kJobHeadBlock,
    kGenSetupBlock,
    kAutoCheckBlock,
    {kScalRows, "zxcfg/scalCfg.h"},
};

inline constexpr zxSchema kScalSchema{kScalSchemaBlocks};

// Creates the 85 parameters of a new Scal job on the set, head first; false for a null set.
bool buildScalSchema(vqCPrPropertySet* set);
