// Curv's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>

// Bits 0 to 5 stand for the modes: 0x3f is all six, 0x2f leaves out mode 4, 0x3c is modes 2 to 5,
// 0x3 is modes 0 and 1, and 0x20 is mode 5 alone. MacApproachRampAngle has two rows because modes
// 0 and 1 write it under *MACRO_SRAD, right after the start radius, and modes 2 to 5 under
// *MACRO_SANG. Keep the row order, since the map test looks for each key after the one before it.
inline constexpr zxExpectedMapRow kCurvExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3f},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    {"UserToolRefsEnable", "*USER_TOOLREFS_ENABLE", 0x20},
    {"UserToolRef", "*USER_TOOLREF", 0x20},
    ZX_EXPECTED_FEED_ROWS,
    {"CntRes", "*CNTRES", 0x3c},
    {"Chamferheight", "*CHAMFER_HEIGHT", 0x3f},
    {"Toolposition", "*SEITE", 0x3f},
    {"*STOCK_HEIGHT", "*STOCK_HEIGHT", 0x3f},
    {"*STEP_DOWN", "*STEP_DOWN", 0x3f},
    {"*AUFMASS", "*AUFMASS", 0x3f},
    {"3DFAllowance", "*AUFMASS_POLY", 0x3f},
    {"TrochoidalStepover", "*TROCHOIDE", 0x3f},
    {"TrochoideRadius", "*TROCHOID_RADIUS", 0x3f},
    {"TrochoideStep", "*TROCHOID_STEP", 0x3f},
    {"*SICHEBENE", "*SICHEBENE", 0x2f},
    {"*SICHDIST", "*SICHDIST", 0x3f},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3f},
    {"ClipOffset", "*CLIP_OFFSET", 0x3f},
    {"ClipTolerance", "*CLIPRES", 0x3f},
    {"*MACRO_START", "*MACRO_START", 0x3f},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3f},
    {"MacApproachRampAngle", "*MACRO_SRAD", 0x3},
    {"MacApproachRampAngle", "*MACRO_SANG", 0x3c},
    {"MacApproachRampHeight", "*MACRO_THEIGHT", 0x3f},
    {"MacApproachRampLength", "*MACRO_TLENGTH", 0x3f},
    {"*MACRO_END", "*MACRO_END", 0x3f},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3f},
    {"*MACRO_NORMAL", "*MACRO_NORMAL", 0x3f},
    {"*MACRO_RETURN", "*MACRO_RETURN", 0x3f},
    {"MacAppFeed", "*MACRO_SFEED", 0x3f},
    {"MacRetFeed", "*MACRO_EFEED", 0x3f},
    {"*PRECISION", "*PRECISION", 0x3f},
    {"*STEP_MAX", "*STEP_MAX", 0x3f},
    {"ModelCheck", "*CHECK_MODEL", 0x3f},
    {"ApproxRes", "*APPROXRES", 0x3c},
    {"*MULTI_POLY", "*MULTI_POLY", 0x3f},
    {"SafeSrfRes", "*SAFESRFRES", 0x3c},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"NcStop", "*NC_STOP", 0x2f},
    {"CheckPlane", "*CHECK_PLANE", 0x3f},
};
// The count includes the rows that the macros expand to: 38 are spelled out above and the six
// macros supply the other 34. Changing a shared macro's row count therefore breaks this assertion
// too.
static_assert(std::size(kCurvExpectedMap) == 72);
