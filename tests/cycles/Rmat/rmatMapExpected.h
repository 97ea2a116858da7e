// Rmat's parameter-file map as the cycle's documentation gives it: property, key and mode mask of
// each row, in order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>
#include <string>
#include <vector>

// Holds the property, key and mode mask expected in a row of the map, and the order of host blocks
// expected in a write, as plain data to compare against. The ZX_EXPECTED macros put shared rows
// between the ones spelled out here, so a row's index depends on their expansions. Row order
// counts as much as content: "*SORT_PARALLEL" must stay last, because test_rmat_cfg.cpp expects it
// directly ahead of "*REF_RADIUS". rmatCfgBlockOrder picks one of two block lists by mode.
inline constexpr zxExpectedMapRow kRmatExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x2f},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    ZX_EXPECTED_FEED_ROWS,
    {"Reftooltype", "*REF_FRTYP", 0x3f},
    {"ReftoolCornerradius", "*REF_BOGEN", 0x3f},
    {"*SLOPE_MODE", "*ZCONDITION", 0x3f},
    {"*SLOPE_ANGLE", "*ZANGLE", 0x3f},
    {"HorStrategy", "*METHOD", 0x3f},
    {"HorStepovertype", "*STEP_DYNAMIC", 0x3f},
    {"ZStrategy", "*ZSTRATEGY", 0x3f},
    {"ZDynamic", "*ZDYNAMIC", 0x3f},
    {"VertCutType", "*VCUT", 0x3f},
    {"Infeedmode", "*CONNECT_SMOOTH", 0x3f},
    {"InfeedFeedrate", "*MACRO_LFEED", 0x3f},
    {"*CLIMB", "*CLIMB", 0x3f},
    {"*FILLET_RADIUS", "*FILLET_RADIUS", 0x3f},
    {"*OBERFL", "*OBERFL", 0x2f},
    {"*TIEF", "*TIEF", 0x2f},
    {"*SICHEBENE", "*SICHEBENE", 0x2f},
    {"*SICHDIST", "*SICHDIST", 0x3f},
    {"StepoverStepdown", "*HORIZUSTEL", 0x3f},
    {"*AUFMASS", "*AUFMASS", 0x3f},
    {"ZLevelSearchStrat", "*ZPATH", 0x3f},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3f},
    {"*MACRO_START", "*MACRO_START", 0x3f},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3f},
    {"*MACRO_END", "*MACRO_END", 0x3f},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3f},
    {"*MACRO_RETURN", "*MACRO_RETURN", 0x3f},
    {"MacZLift", "*MACRO_ZLIFT", 0x3f},
    {"MacAppFeed", "*MACRO_SFEED", 0x3f},
    {"MacRetFeed", "*MACRO_EFEED", 0x3f},
    {"*BOUND_MODE", "*BOUND_MODE", 0x3f},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3c},
    {"BndRes", "*BNDRES", 0x3c},
    {"BndTrimMode", "*TRIM_BND", 0x3f},
    {"ApproxRes", "*APPROXRES", 0x3c},
    {"SafeSrfRes", "*SAFESRFRES", 0x3c},
    {"Holdercheck", "*HOLDCHECK", 0x3f},
    {"HoldercheckMode", "*HOLDCHECK_MODE", 0x3f},
    {"HCCollCheckTol", "*WCOLL_HTOL", 0x3f},
    {"HCClearanceFactor", "*HOLDCHECK_CLEARFACTOR", 0x3f},
    {"*PRECISION", "*PRECISION", 0x3f},
    {"MaxG1", "*STEP_MAX", 0x3f},
    {"MinRmatHeight", "*RIF_TOL", 0x3f},
    {"Stepfactor", "*STEP_FAC", 0x3f},
    {"NcStop", "*NC_STOP", 0x2f},
    {"ParSort", "*SORT_PARALLEL", 0x3f},
};

// 46 rows are spelled out above, so the shared macros must give the other 29. A row lost or added
// in either place stops the build; two swapped rows do not.
static_assert(std::size(kRmatExpectedMap) == 75);

// The host's blocks a write runs, in Rmat's order: the full file of modes 3 to 5 opens with the job
// base's blocks and no approximation kinds; the other modes end with the pass-through parameters.
inline std::vector<std::string> rmatCfgBlockOrder(int mode) {
    // Modes 3, 4 and 5 expect nine blocks with the unknown parameters first. Any other number, 6
    // included, falls through to the six-block list, where they come last.
    if (mode >= 3 && mode <= 5)
        return {"cfgWriteUnknownParams", "cfgWriteToolParams",   "cfgWriteFrameParams",
                "cfgWriteBoundarySet",   "cfgWriteMappedParams", "cfgWriteToolSysParams",
                "cfgWriteApprox",        "cfgWriteSafeSrfs",     "cfgWriteExtensionParams"};
    return {"cfgWriteMappedParams", "cfgWriteToolSysParams",   "cfgWriteApprox",
            "cfgWriteSafeSrfs",     "cfgWriteExtensionParams", "cfgWriteUnknownParams"};
}
