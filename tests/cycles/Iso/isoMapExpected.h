// Iso's parameter-file map as the cycle's documentation gives it: property, file key and the
// modes (bit n: mode n) that write it, in map order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>
#include <string>
#include <vector>

// Lists the rows the tests hold the cycle's parameter map against, 38 spelled out here and 34
// brought in by the shared row macros. In the mask, bit n stands for mode n: 0x3f covers modes 0
// to 5, 0x3c leaves out 0 and 1, and 0x2f leaves out mode 4. Row order counts as well as content,
// so a new row belongs at its place in the map. The block order further down complements the table
// with the sequence of a whole write.
inline constexpr zxExpectedMapRow kIsoExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3f},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    ZX_EXPECTED_FEED_ROWS,
    {"SrfRes", "*SRFRES", 0x3c},
    {"*BEARBEITRICHT", "*BEARBEITRICHT", 0x3f},
    {"UseTcs", "*USETCS", 0x3f},
    {"InvertFace", "*FACEINVERT", 0x3f},
    {"InfeedFeedrate", "*MACRO_LFEED", 0x3f},
    {"*INV_RICHT", "*INV_RICHT", 0x3f},
    {"*INV_ZUST", "*INV_ZUST", 0x3f},
    {"ToolpathSorting", "*ISO_SYMMETRIC", 0x3f},
    {"*HORIZUSTEL", "*HORIZUSTEL", 0x3f},
    {"*AUFMASS", "*AUFMASS", 0x3f},
    {"*AUFSTIEG", "*AUFSTIEG", 0x3f},
    {"*SICHEBENE", "*SICHEBENE", 0x2f},
    {"*SICHDIST", "*SICHDIST", 0x3f},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3f},
    {"*BOUND_MODE", "*BOUND_MODE", 0x3f},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3c},
    {"*BND_REDUCTION", "*BND_REDUCTION", 0x3f},
    {"BndRes", "*BNDRES", 0x3c},
    {"ClipOffset", "*CLIP_OFFSET", 0x3f},
    {"ClipTolerance", "*CLIPRES", 0x3f},
    {"*MACRO_START", "*MACRO_START", 0x3f},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3f},
    {"*MACRO_END", "*MACRO_END", 0x3f},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3f},
    {"*MACRO_RETURN", "*MACRO_RETURN", 0x3f},
    {"*MACRO_NORMAL", "*MACRO_NORMAL", 0x3f},
    {"MacAppFeed", "*MACRO_SFEED", 0x3f},
    {"MacRetFeed", "*MACRO_EFEED", 0x3f},
    {"ApproxRes", "*APPROXRES", 0x3c},
    {"*MULTI_POLY", "*MULTI_POLY", 0x3f},
    {"SafeSrfRes", "*SAFESRFRES", 0x3c},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"AcceptUndercut", "*ACCEPT_UNDERCUT", 0x3f},
    {"*PRECISION", "*PRECISION", 0x3f},
    {"*STEP_MAX", "*STEP_MAX", 0x3f},
    {"*SICH_MAXDIST", "*SICH_MAXDIST", 0x3f},
    {"NcStop", "*NC_STOP", 0x2f},
    {"CheckPlane", "*CHECK_PLANE", 0x3f},
};
// Includes the rows the macros expand to, so a row added to a shared group stops the build here
// too.
static_assert(std::size(kIsoExpectedMap) == 72);

// The host's blocks a write runs, in Iso's order: the full file of modes 3 to 5, the others.
inline std::vector<std::string> isoCfgBlockOrder(int mode) {
    // Pass-through parameters open the full file but close the others, and the geometry blocks
    // appear in this branch alone.
    if (mode >= 3 && mode <= 5)
        return {"cfgWriteUnknownParams",      "cfgWriteToolParams", "cfgWriteFrameParams",
                "cfgWriteBoundarySet",        "cfgWriteApprox/1",   "cfgWriteApprox/2",
                "writeSurfaceSetAsTrimNurbs", "cfgWriteMillSurfs",  "cfgWriteMappedParams",
                "cfgWriteToolSysParams",      "cfgWriteApprox",     "cfgWriteSafeSrfs",
                "cfgWriteExtensionParams"};
    // Takes whatever lies outside 3 to 5, so mode 0 gives these six names.
    return {"cfgWriteMappedParams", "cfgWriteToolSysParams",   "cfgWriteApprox",
            "cfgWriteSafeSrfs",     "cfgWriteExtensionParams", "cfgWriteUnknownParams"};
}
