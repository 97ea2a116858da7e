// Zfin's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>
#include <string>
#include <vector>

// Spells out by hand which parameter goes under which file key in which write mode, so that a real
// map and the order of a write can be held against it. The macros bring in groups of rows, and
// their place in the list counts as much as that of the rows written out. The mask picks the
// modes: 0x3F is modes 0 to 5, 0x3C is modes 2 to 5, and 0x2F is each of these six but mode 4, so
// *TIEF stays out of a mode 4 file. zfinCfgBlockOrder then tells where the mapped rows come among
// the other blocks of a write.
inline constexpr zxExpectedMapRow kZfinExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    ZX_EXPECTED_FEED_ROWS,
    {"InfeedFeedrate", "*MACRO_LFEED", 0x3F},
    {"Rampmode", "*RAMPCONNECT", 0x3C},
    {"Rampfactor", "*CONNECT_FACTOR", 0x3F},
    {"*CLIMB", "*SEITE", 0x3F},
    {"*FILLET_CORNERS", "*FILLET_CORNERS", 0x3F},
    {"*FILLET_RADIUS", "*FILLET_RADIUS", 0x3F},
    {"SortBosses", "*POCKET_SORT_BOSS", 0x3F},
    {"*SLOPE_MODE", "*SLOPE_MODE", 0x3F},
    {"*SLOPE_ANGLE", "*SLOPE_ANGLE", 0x3F},
    {"*OBERFL", "*OBERFL", 0x2F},
    {"*TIEF", "*TIEF", 0x2F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x3F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"VerticalInfeed", "*ZUSTELL_ART", 0x3F},
    {"*SCAL_HEIGHT", "*SCAL_HEIGHT", 0x3F},
    {"MinVertStepdown", "*ZUST_MIN", 0x3F},
    {"*VERTZUSTEL", "*VERTZUSTEL", 0x3F},
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"HorizontalOffset", "*AUFMASS_HORI", 0x3F},
    {"BoundaryStrategy", "*BOUND_STRATEGY", 0x3F},
    {"BndRes", "*BNDRES", 0x3C},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"BoundProjectMode", "*BND_PROJECTMODE", 0x3C},
    {"PlungeOnce", "*PLUNGE_ONCE", 0x3F},
    {"MSurfRes", "*MSRFRES", 0x3C},
    {"ClipMode", "*CLIP_MODE", 0x3F},
    {"ClipOffset", "*CLIP_OFFSET", 0x3F},
    {"ClipTolerance", "*CLIPRES", 0x3F},
    {"MacroStrategy", "*MACRO_AUTO", 0x3F},
    {"*MACRO_START", "*MACRO_START", 0x3F},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3F},
    {"*MACRO_END", "*MACRO_END", 0x3F},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F},
    {"*MACRO_RETURN", "*MACRO_RETURN", 0x3F},
    {"*MACRO_NORMAL", "*MACRO_NORMAL", 0x3F},
    {"MacAppFeed", "*MACRO_SFEED", 0x3F},
    {"MacRetFeed", "*MACRO_EFEED", 0x3F},
    {"*MACRO_SSMOOTH", "*MACRO_SSMOOTH", 0x3F},
    {"*MACRO_SLENGTH", "*MACRO_SLENGTH", 0x3F},
    {"*MACRO_SCLEAR_SIDE", "*MACRO_SCLEAR_SIDE", 0x3F},
    {"*MACRO_SCLEAR_AXIAL", "*MACRO_SCLEAR_AXIAL", 0x3F},
    {"*MACRO_SLIFT_MAX", "*MACRO_SLIFT_MAX", 0x3F},
    {"*MACRO_ESMOOTH", "*MACRO_ESMOOTH", 0x3F},
    {"*MACRO_ELENGTH", "*MACRO_ELENGTH", 0x3F},
    {"*MACRO_ECLEAR_SIDE", "*MACRO_ECLEAR_SIDE", 0x3F},
    {"*MACRO_ECLEAR_AXIAL", "*MACRO_ECLEAR_AXIAL", 0x3F},
    {"*MACRO_ELIFT_MAX", "*MACRO_ELIFT_MAX", 0x3F},
    {"*MULTI_POLY", "*MULTI_POLY", 0x3F},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"*GENERATE_ARCS", "*GENERATE_ARCS", 0x3F},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"UseMinG0Dist", "*RUPP_MAXDIST_OK", 0x3C},
    {"*SICH_MAXDIST", "*RUPP_MAXDIST", 0x3F},
    {"*STEP_MAX", "*STEP_MAX", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
    {"AllowSpiralFillet", "*ALLOW_SPIRAL_FILLET", 0x3C},
};
// The 60 rows written out and the 34 from the six macros make 94, so a row lost or added in either
// place stops the build. Two swapped rows keep the count and are not caught here.
static_assert(std::size(kZfinExpectedMap) == 94);

// The host's blocks a write runs, in Zfin's order: the full file of modes 3 to 5, the others.
inline std::vector<std::string> zfinCfgBlockOrder(int mode) {
    // Here the unknown parameters come first and the mapped ones follow the boundary,
    // approximation and surface blocks. The approximation block stands three times, as /1, /2 and
    // without a suffix, and these are three different texts to a comparison.
    if (mode >= 3 && mode <= 5)
        return {"cfgWriteUnknownParams", "cfgWriteToolParams",    "cfgWriteFrameParams",
                "cfgWriteBoundarySet",   "cfgWriteApprox/1",      "cfgWriteApprox/2",
                "cfgWriteApprox",        "cfgWriteSafeSrfs",      "cfgWriteMillSurfs",
                "cfgWriteMappedParams",  "cfgWriteToolSysParams", "cfgWriteExtensionParams"};
    // Any mode outside 3 to 5 ends up here. The unknown parameters now close the list instead of
    // opening it, while the mapped, tool system and extension blocks keep the same order among
    // themselves.
    return {"cfgWriteMappedParams", "cfgWriteToolSysParams", "cfgWriteExtensionParams",
            "cfgWriteUnknownParams"};
}
