// Stoc's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>

// Bit n of a mask stands for mode n, so 0x3F is modes 0 to 5, 0x3C leaves out modes 0 and 1, and
// 0x2F leaves out mode 4. The extra 0x1000 in masks such as 0x102F is no mode; the parameter-file
// tests count it as the host bit.
inline constexpr zxExpectedMapRow kStocExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_TOOL_AND_FEED_ROWS,
    {"*BEARBEITRICHT", "*BEARBEITRICHT", 0x3F},
    {"*STEP_STRATEGY", "*STEP_STRATEGY", 0x3F},
    {"*FINISH_PASS", "*FINISH_PASS", 0x3F},
    ZX_EXPECTED_SIDE_AND_FILLET_ROWS,
    {"*OBERFL", "*OBERFL", 0x102F},
    {"*TIEF", "*TIEF", 0x102F},
    {"*SICHEBENE", "*SICHEBENE", 0x102F},
    {"*SICHDIST", "*SICHDIST", 0x103F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"Stepfactor", "*STEP_FACTOR", 0x103C},
    {"*VERTZUSTEL", "*VERTZUSTEL", 0x103F},
    {"*AUFMASS", "*AUFMASS", 0x103F},
    ZX_EXPECTED_MACRO_ROWS,
    {"*BOUND_MODE", "*BOUND_MODE", 0x3F},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"BndRes", "*BNDRES", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"UseMinG0Dist", "*RUPP_MAXDIST_OK", 0x3C},
    {"*SICH_MAXDIST", "*RUPP_MAXDIST", 0x3F},
    {"*GENERATE_ARCS", "*GENERATE_ARCS", 0x3F},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*SKIP_SMALL_POCKETS", "*SKIP_SMALL_POCKETS", 0x3F},
    {"*SKIP_FACTOR", "*SKIP_FACTOR", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
};
// Counted after the macros expand: 24 rows are written out here and the six shared macros add 37,
// so a row added to a shared macro also trips this.
static_assert(std::size(kStocExpectedMap) == 61);
