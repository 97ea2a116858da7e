// The Stoc cycle's parameter schema (the job rows, then Stoc's own parameters) and its static
// stepover ranges.
#pragma once

#include "JobHeadcfg.h"
#include "zxParamNames.h"
#include "zxSchema.h"
#include "zxStepfactorRanges.h"

// Stoc's own parameters, created after the job rows, in this order (69 parameters with them). Stoc
// is the older job definition: it has neither the general set-up nor the automatic-check block.
inline constexpr zxParamRow kStocRows[] = {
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
    {kp_BEARBEITRICHT, zxShort, 1, 0x20, oneOf(1, 2, 3)},
    {kp_STEP_STRATEGY, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_FINISH_PASS, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_CLIMB, zxShort, 1, 0x21, oneOf(1, 2)},
    {kpStockmode, zxShort, 0, 0x21, oneOf(0, 1, 2, 3)},
    {kp_INFEED_RADIUS, zxDouble, 1.0, 0x21, gt(-0.000001)},
    {kp_FILLET_RADIUS, zxDouble, 1.0, 0x21, gt(-0.000001)},
    {kp_FILLET_CORNERS, zxShort, 0, 0x21, oneOf(0, 1)},
    {kpUseAddFeeds, zxShort, 1, 0x0, oneOf(0, 1)},
    {kp_OBERFL, zxDouble, 0.0, 0x20, none},
    {kp_TIEF, zxDouble, -10.0, 0x20, none},
    {kp_SICHEBENE, zxDouble, 20.0, 0x20, none},
    {kp_SICHDIST, zxDouble, 5.0, 0x20, gt(-0.000001)},
    {kp_ZUST_EILGANG, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpStepfactor, zxDouble, 0.5, 0x20, gt(0) && lt(1)},
    {kp_VERTZUSTEL, zxDouble, 1.0, 0x20, gt(0)},
    {kp_AUFMASS, zxDouble, 0.0, 0x20, none},
    {kpAllowNegativeAllowance, zxShort, 0, 0x0, none},
    {kp_MACRO_START, zxShort, 2, 0x20, oneOf(1, 2, 3, 8)},
    {kp_MACRO_SRAD, zxDouble, 3.0, 0x20, ge(0)},
    {kp_MACRO_END, zxShort, 2, 0x20, oneOf(1, 2, 3)},
    {kp_MACRO_ERAD, zxDouble, 3.0, 0x20, ge(0)},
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
    {kpUseMinG0Dist, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_SICH_MAXDIST, zxDouble, 5.0, 0x21, gt(0.0001)},
    {kp_GENERATE_ARCS, zxShort, 0, 0x20, oneOf(0, 1)},
    {kp_PRECISION, zxDouble, 0.05, 0x20, gt(0.000001)},
    {kp_SKIP_SMALL_POCKETS, zxShort, 1, 0x20, oneOf(0, 1)},
    {kp_SKIP_FACTOR, zxDouble, 1.0, 0x20, gt(0)},
    {kpNcStop, zxShort, 0, 0x20, oneOf(0, 1)},
    {kpAllowMultipleFrames, zxShort, 1, 0x2, none},
};

inline constexpr zxParamBlock kStocSchemaBlocks[] = {
    kJobHeadBlock,
    {kStocRows, "zxcfg/StocCfg.h"},
};

inline constexpr zxSchema kStocSchema{kStocSchemaBlocks};

// Creates the 69 parameters of a new Stoc job on the set, job rows first; false for a null set.
bool buildStocSchema(vqCPrPropertySet* set);

// The two ranges the change rules attach to "Stepfactor", shared with Rupp (zxStepfactorRanges.h).
namespace zxStoc {
using zxStepfactor::stepfactorOutsideInRange;
using zxStepfactor::stepfactorRange;
} // namespace zxStoc
