// Runs of expected parameter-file map rows that most cycles' documented maps hold alike, row for row,
// mask for mask and in the same order; each cycle's expected map puts a run where it stands in its
// own order and spells out the rest.
#pragma once

#include "zxExpectedTables.h"

// clang-format off
// Job id and name, which open every map.
#define ZX_EXPECTED_JOB_ROWS \
    {"*JOBID", "*JOBID", 0x20}, \
    {"Name", "*JOBNAME", 0x2C}

// The display colours and sizes, right after the comment.
#define ZX_EXPECTED_DISPLAY_ROWS \
    {"G0Color", "*COLOR_G0", 0x3F}, \
    {"G1Color", "*COLOR_G1", 0x3F}, \
    {"collColor", "*COLOR_COLL", 0x3F}, \
    {"tAxesColor", "*COLOR_TAXES", 0x3F}, \
    {"tAxesSize", "*SIZE_TAXES", 0x3F}, \
    {"collSize", "*SIZE_COLL", 0x3F}

// The tool-frame points and the automatic check's settings.
#define ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS \
    {"TFBIncHead", "*TFB_INC_HEAD", 0x3C}, \
    {"TFBPointEnable", "*TFB_POINT_ENABLE", 0x20}, \
    {"TFBPoint", "*TFB_POINT", 0x20}, \
    {"TFBPointEnable2", "*TFB_POINT_ENABLE2", 0x20}, \
    {"TFBPoint2", "*TFB_POINT2", 0x20}, \
    {"PofAutoCheckPrecision", "*POFAC_PRECISION", 0x34}, \
    {"PofAutoCheckModelPrecision", "*POFAC_MODELPRECISION", 0x34}, \
    {"PofAutoCheckTip", "*POFAC_CHECK_TIP", 0x37}, \
    {"PofAutoCheckTipTol", "*POFAC_CHECK_TIP_TOL", 0x34}, \
    {"PofAutoCheckHolder", "*POFAC_CHECK_HOLDER", 0x37}, \
    {"PofAutoCheckStep", "*POFAC_STEP", 0x34}

// The tool and its tip.
#define ZX_EXPECTED_TOOL_ROWS \
    {"Type", "*FRTYP", 0x3C}, \
    {"AutoToolUpdate", "*TOOL_AUTOUPDATE", 0x3C}, \
    {"ToolRef", "*TOOL_TIP", 0x3F}

// Spindle speed, feed rates and coolant.
#define ZX_EXPECTED_FEED_ROWS \
    {"SpindleRPM", "*DREHZAHL", 0x3F}, \
    {"FeedrateXY", "*XVORSCHUB", 0x3F}, \
    {"FeedrateZ", "*ZVORSCHUB", 0x3F}, \
    {"Coolant", "*KUEHLMITTEL", 0x3F}, \
    {"Coolant2", "*KUEHLMITTEL2", 0x3F}, \
    {"ReducingZAngle", "*FRED_ANGLE", 0x3F}, \
    {"ReducedFeedrate", "*RVORSCHUB", 0x3F}

// The tool, whether its type is considered, then the feeds.
#define ZX_EXPECTED_TOOL_AND_FEED_ROWS \
    ZX_EXPECTED_TOOL_ROWS, \
    {"considerTooltype", "*CONSIDER_TOOLTYPE", 0x3F}, \
    ZX_EXPECTED_FEED_ROWS

// Cutting side, infeed radius and corner fillets.
#define ZX_EXPECTED_SIDE_AND_FILLET_ROWS \
    {"*CLIMB", "*SEITE", 0x3F}, \
    {"*INFEED_RADIUS", "*INFEED_RADIUS", 0x3F}, \
    {"*FILLET_RADIUS", "*FILLET_RADIUS", 0x3F}, \
    {"*FILLET_CORNERS", "*FILLET_CORNERS", 0x3F}

// The approach and retract macros with their feed rates.
#define ZX_EXPECTED_MACRO_ROWS \
    {"*MACRO_START", "*MACRO_START", 0x3F}, \
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3F}, \
    {"*MACRO_END", "*MACRO_END", 0x3F}, \
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F}, \
    {"*MACRO_TMODE", "*MACRO_TMODE", 0x3F}, \
    {"*MACRO_TSWIN", "*MACRO_TSWIN", 0x3F}, \
    {"*MACRO_TRAD", "*MACRO_TRAD", 0x3F}, \
    {"MacAppFeed", "*MACRO_SFEED", 0x3F}, \
    {"MacRetFeed", "*MACRO_EFEED", 0x3F}

// The holder check and its clearances.
#define ZX_EXPECTED_HOLDER_CHECK_ROWS \
    {"Holdercheck", "*HOLDCHECK", 0x3F}, \
    {"HoldercheckMode", "*HOLDCHECK_MODE", 0x3F}, \
    {"HolderClearance", "*HOLDER_CLEARANCE", 0x3F}, \
    {"HeadClearance", "*HEAD_CLEARANCE", 0x3F}, \
    {"HCClearanceFactor", "*HOLDCHECK_CLEARFACTOR", 0x3F}
// clang-format on
