// Runs of parameter-file map rows that several cycles' maps hold alike, row for row, mask for mask
// and in the same order, so that each such run is written once and every map spells out only where
// it differs.
#pragma once

#include "vqCfgBlocks.h"
#include "zxParamNames.h"

// Each macro stands for a run of initialisers of a _tcfgMapEntry array, with no trailing comma; a map
// puts it where the run belongs in its own order.

// clang-format off
// Job id and name, which open every map.
#define ZX_CFGMAP_JOB_ROWS \
    {kpJOBID, "*JOBID", 0x20}, \
    {kpName, "*JOBNAME", 0x2C}

// The display colours and sizes, right after the comment.
#define ZX_CFGMAP_DISPLAY_ROWS \
    {kpG0Color, "*COLOR_G0", 0x3F}, \
    {kpG1Color, "*COLOR_G1", 0x3F}, \
    {kpcollColor, "*COLOR_COLL", 0x3F}, \
    {kptAxesColor, "*COLOR_TAXES", 0x3F}, \
    {kptAxesSize, "*SIZE_TAXES", 0x3F}, \
    {kpcollSize, "*SIZE_COLL", 0x3F}

// The tool-frame points and the automatic check's settings.
#define ZX_CFGMAP_FRAME_AND_AUTOCHECK_ROWS \
    {kpTFBIncHead, "*TFB_INC_HEAD", 0x3C}, \
    {kpTFBPointEnable, "*TFB_POINT_ENABLE", 0x20}, \
    {kpTFBPoint, "*TFB_POINT", 0x20}, \
    {kpTFBPointEnable2, "*TFB_POINT_ENABLE2", 0x20}, \
    {kpTFBPoint2, "*TFB_POINT2", 0x20}, \
    {kpPofAutoCheckPrecision, "*POFAC_PRECISION", 0x34}, \
    {kpPofAutoCheckModelPrecision, "*POFAC_MODELPRECISION", 0x34}, \
    {kpPofAutoCheckTip, "*POFAC_CHECK_TIP", 0x37}, \
    {kpPofAutoCheckTipTol, "*POFAC_CHECK_TIP_TOL", 0x34}, \
    {kpPofAutoCheckHolder, "*POFAC_CHECK_HOLDER", 0x37}, \
    {kpPofAutoCheckStep, "*POFAC_STEP", 0x34}

// The tool and its tip.
#define ZX_CFGMAP_TOOL_ROWS \
    {kpType, "*FRTYP", 0x3C}, \
    {kpAutoToolUpdate, "*TOOL_AUTOUPDATE", 0x3C}, \
    {kpToolRef, "*TOOL_TIP", 0x3F}

// Spindle speed, feed rates and coolant.
#define ZX_CFGMAP_FEED_ROWS \
    {kpSpindleRPM, "*DREHZAHL", 0x3F}, \
    {kpFeedrateXY, "*XVORSCHUB", 0x3F}, \
    {kpFeedrateZ, "*ZVORSCHUB", 0x3F}, \
    {kpCoolant, "*KUEHLMITTEL", 0x3F}, \
    {kpCoolant2, "*KUEHLMITTEL2", 0x3F}, \
    {kpReducingZAngle, "*FRED_ANGLE", 0x3F}, \
    {kpReducedFeedrate, "*RVORSCHUB", 0x3F}

// The tool, whether its type is considered, then the feeds.
#define ZX_CFGMAP_TOOL_AND_FEED_ROWS \
    ZX_CFGMAP_TOOL_ROWS, \
    {kpconsiderTooltype, "*CONSIDER_TOOLTYPE", 0x3F}, \
    ZX_CFGMAP_FEED_ROWS

// Cutting side, infeed radius and corner fillets.
#define ZX_CFGMAP_SIDE_AND_FILLET_ROWS \
    {kp_CLIMB, "*SEITE", 0x3F}, \
    {kp_INFEED_RADIUS, "*INFEED_RADIUS", 0x3F}, \
    {kp_FILLET_RADIUS, "*FILLET_RADIUS", 0x3F}, \
    {kp_FILLET_CORNERS, "*FILLET_CORNERS", 0x3F}

// The approach and retract macros with their feed rates.
#define ZX_CFGMAP_MACRO_ROWS \
    {kp_MACRO_START, "*MACRO_START", 0x3F}, \
    {kp_MACRO_SRAD, "*MACRO_SRAD", 0x3F}, \
    {kp_MACRO_END, "*MACRO_END", 0x3F}, \
    {kp_MACRO_ERAD, "*MACRO_ERAD", 0x3F}, \
    {kp_MACRO_TMODE, "*MACRO_TMODE", 0x3F}, \
    {kp_MACRO_TSWIN, "*MACRO_TSWIN", 0x3F}, \
    {kp_MACRO_TRAD, "*MACRO_TRAD", 0x3F}, \
    {kpMacAppFeed, "*MACRO_SFEED", 0x3F}, \
    {kpMacRetFeed, "*MACRO_EFEED", 0x3F}

// The holder check and its clearances.
#define ZX_CFGMAP_HOLDER_CHECK_ROWS \
    {kpHoldercheck, "*HOLDCHECK", 0x3F}, \
    {kpHoldercheckMode, "*HOLDCHECK_MODE", 0x3F}, \
    {kpHolderClearance, "*HOLDER_CLEARANCE", 0x3F}, \
    {kpHeadClearance, "*HEAD_CLEARANCE", 0x3F}, \
    {kpHCClearanceFactor, "*HOLDCHECK_CLEARFACTOR", 0x3F}
// clang-format on
