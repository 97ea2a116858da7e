// Pecl's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>

// Lists the rows expected in Pecl's parameter-file map, mixing shared row macros with Pecl's own
// rows; their order is part of the expectation. The masks select modes by bit: 0x3F writes a row
// in modes 0 to 5, 0x3C leaves out modes 0 and 1, and 0x2F leaves out mode 4. Property and file
// key may differ, as with "*SLOPE_MODE" and "*ZCONDITION".
inline constexpr zxExpectedMapRow kPeclExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    ZX_EXPECTED_FEED_ROWS,
    {"ReftoolDiameter", "*REF_DIAMETER", 0x3C},
    {"*CLIMB", "*CLIMB", 0x3F},
    {"*SLOPE_MODE", "*ZCONDITION", 0x3F},
    {"*SLOPE_ANGLE", "*SLOPE_ANGLE", 0x3F},
    {"ZLevelSearchStrat", "*ZPATH", 0x3F},
    {"*OBERFL", "*OBERFL", 0x2F},
    {"*TIEF", "*TIEF", 0x2F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x3F},
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"*STOCK_HEIGHT", "*STOCK_HEIGHT", 0x3F},
    {"*STEP_DOWN", "*STEP_DOWN", 0x3F},
    {"*MACRO_START", "*MACRO_START", 0x3F},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3F},
    {"*MACRO_END", "*MACRO_END", 0x3F},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F},
    {"MacAppFeed", "*MACRO_SFEED", 0x3F},
    {"MacRetFeed", "*MACRO_EFEED", 0x3F},
    {"*BOUND_MODE", "*BOUND_MODE", 0x3F},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"BndRes", "*BNDRES", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*STEP_MAX", "*STEP_MAX", 0x3F},
    {"*RIF_TOL", "*RIF_TOL", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};
// Thirty rows are written out here and the six macros supply the other 34, so a changed macro
// stops the build.
static_assert(std::size(kPeclExpectedMap) == 64);
