// Cast's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>

inline constexpr zxExpectedMapRow kCastExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_AND_FEED_ROWS,
    {"*STEP_STRATEGY", "*STEP_STRATEGY", 0x3F},
    ZX_EXPECTED_SIDE_AND_FILLET_ROWS,
    {"*OBERFL", "*OBERFL", 0x2F},
    {"*TIEF", "*TIEF", 0x2F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x3F},
    {"Stepfactor", "*STEP_FACTOR", 0x3C},
    {"*VERTZUSTEL", "*VERTZUSTEL", 0x3F},
    {"*GUSSAUFMASS", "*GUSSAUFMASS", 0x3F},
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"*STEP_MODE", "*STEP_MODE", 0x3F},
    ZX_EXPECTED_MACRO_ROWS,
    {"BndRes", "*BNDRES", 0x3C},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"*GENERATE_ARCS", "*GENERATE_ARCS", 0x3F},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*SKIP_SMALL_POCKETS", "*SKIP_SMALL_POCKETS", 0x3F},
    {"*SKIP_FACTOR", "*SKIP_FACTOR", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};
static_assert(std::size(kCastExpectedMap) == 69);
