// Scal's parameter-file map as the cycle's documentation gives it: property, key and mode mask of
// each row, in order; "TaperedToolCheck" has two rows.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>

// Property and key often differ, as "Offset" is filed under "*PRFOFFSET", so both are spelled out.
// Each mask bit stands for one mode: 0x3F sets the six lowest, 0x3C leaves out the lowest two,
// 0x2F leaves out bit 4, and 0x3 keeps the lowest two only. In those two modes "TaperedToolCheck"
// therefore has both its keys. The ZX_ macros expand to rows shared with other tables, and their
// place in the list is part of the expected order.
inline constexpr zxExpectedMapRow kScalExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    ZX_EXPECTED_FEED_ROWS,
    {"*BEARBEITRICHT", "*BEARBEITRICHT", 0x3F},
    {"Offset", "*PRFOFFSET", 0x3C},
    {"PrfRes", "*PRFRES", 0x3C},
    {"TopFromProfile", "*PROFIL_3D", 0x3F},
    {"ConncectFactor", "*CONNECT_FACTOR", 0x3F},
    {"SkipFirstPath", "*SKIP_FIRST_PATH", 0x3F},
    {"SyncStrategy", "*FLOW_DIRECT", 0x3F},
    {"RevProf1", "*INV_PROFIL1", 0x3F},
    {"RevProf2", "*INV_PROFIL2", 0x3F},
    {"InfeedFeedrate", "*MACRO_LFEED", 0x3F},
    {"*TIEF", "*TIEF", 0x2F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x2F},
    {"*HORIZUSTELL", "*HORIZUSTEL", 0x3F},
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"HorizontalOffset", "*AUFMASS_HORI", 0x3F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"*MACRO_START", "*MACRO_START", 0x3F},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3F},
    {"*MACRO_END", "*MACRO_END", 0x3F},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F},
    {"*MACRO_RETURN", "*MACRO_RETURN", 0x3F},
    {"*MACRO_NORMAL", "*MACRO_NORMAL", 0x3F},
    {"MacAppFeed", "*MACRO_SFEED", 0x3F},
    {"MacRetFeed", "*MACRO_EFEED", 0x3F},
    {"MSurfRes", "*MSRFRES", 0x3C},
    {"MSurfBndRes", "*MSRFBNDRES", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    {"*MULTI_POLY", "*MULTI_POLY", 0x3F},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"TaperedToolCheck", "*TAPER_CHECK", 0x3F},
    {"TaperedToolCheck", "*TAPER_AVOID", 0x3},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*STEP_MAX", "*STEP_MAX", 0x3F},
    {"*SICH_MAXDIST", "*SICH_MAXDIST", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};
// Counts the rows after the macros are expanded: 38 are written out here and the six macros supply
// the other 34. A row added to or taken from a shared macro stops the build here until the number
// is adjusted.
static_assert(std::size(kScalExpectedMap) == 72);
