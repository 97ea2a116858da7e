// Rwrk's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

// Lists the expected rows in the order the map must have, with the shared groups expanded in place
// by macros, so moving a macro moves all its rows. The mask is read bit by bit: 0x3F is modes 0 to
// 5, 0x2F leaves out mode 4, 0x3C is modes 2 to 5 and 0x3 only modes 0 and 1. A property may fill
// two keys, as "TaperedToolCheck" does, so property names are not unique here.
inline constexpr zxExpectedMapRow kRwrkExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    ZX_EXPECTED_FEED_ROWS,
    {"*CONNECT_SMOOTH", "*CONNECT_SMOOTH", 0x3F},
    {"LayerToHandle", "*VQX_LAYER", 0x3F},
    {"*ZOFFSET", "*AUFMASS_POLY", 0x3F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x3F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"*MACRO_START", "*MACRO_START", 0x3F},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3F},
    {"*MACRO_END", "*MACRO_END", 0x3F},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F},
    {"MacAppFeed", "*MACRO_SFEED", 0x3F},
    {"MacRetFeed", "*MACRO_EFEED", 0x3F},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3F},
    {"BndRes", "*BNDRES", 0x3C},
    {"ClipOffset", "*CLIP_OFFSET", 0x3F},
    {"ClipTolerance", "*CLIPRES", 0x3F},
    {"ModelCheck", "*CHECK_MODEL", 0x3F},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"TaperedToolCheck", "*TAPER_CHECK", 0x3F},
    {"TaperedToolCheck", "*TAPER_AVOID", 0x3},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*SICH_MAXDIST", "*SICH_MAXDIST", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"ParSort", "*SORT_PARALLEL", 0x3F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};
