// Rupp's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>

// Serves as the reference that Rupp's real parameter-file map is compared with, so a row's place
// matters as much as its content. The masks read bit by bit: 0x3F is modes 0 to 5, 0x2F leaves out
// mode 4, 0x3C is modes 2 to 5 and 0x38 modes 3 to 5. Property and key may differ, as "Stepfactor"
// is stored under "*STEP_FACTOR".
inline constexpr zxExpectedMapRow kRuppExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x2F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_AND_FEED_ROWS,
    {"*BEARBEITRICHT", "*BEARBEITRICHT", 0x3F},
    {"*CLEAR_ANGLE", "*CLEAR_ANGLE", 0x3F},
    {"*STEP_STRATEGY", "*STEP_STRATEGY", 0x3F},
    {"*FINISH_PASS", "*FINISH_PASS", 0x3F},
    ZX_EXPECTED_SIDE_AND_FILLET_ROWS,
    {"*OBERFL", "*OBERFL", 0x2F},
    {"*TIEF", "*TIEF", 0x2F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x3F},
    {"Stepfactor", "*STEP_FACTOR", 0x3C},
    {"*VERTZUSTEL", "*VERTZUSTEL", 0x3F},
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"HorizontalOffset", "*AUFMASS_HORI", 0x3F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"*STEP_MODE", "*STEP_MODE", 0x3F},
    {"*PLANES_ONLY", "*PLANES_ONLY", 0x3F},
    ZX_EXPECTED_MACRO_ROWS,
    {"*BOUND_MODE", "*BOUND_MODE", 0x3F},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"BndRes", "*BNDRES", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"*MULTI_POLY", "*MULTI_POLY", 0x3F},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"*GENERATE_ARCS", "*GENERATE_ARCS", 0x3F},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"AllowTrochoide", "*ALLOW_TROCHOIDE", 0x38},
    {"FullcutStrategy", "*FULLCUT_STRATEGY", 0x3F},
    {"TrochoideMaxRadius", "*DYT_MAXRAD", 0x3F},
    {"TrochoideMinRadius", "*DYT_MINRAD", 0x3F},
    {"TrochoideMaxStep", "*DYT_MAXSTEP", 0x3F},
    {"TrochoideMinStep", "*DYT_MINSTEP", 0x3F},
    {"TrochoideRadiusFactor", "*DYT_RADFAC", 0x3F},
    {"TrochoideStepFactor", "*DYT_STEPFAC", 0x3F},
    {"*SKIP_SMALL_POCKETS", "*SKIP_SMALL_POCKETS", 0x3F},
    {"*SKIP_FACTOR", "*SKIP_FACTOR", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};
// Counts the rows after the shared macros have expanded, so a row added to or lost from one of
// them stops the build here instead of shifting the comparison.
static_assert(std::size(kRuppExpectedMap) == 84);
