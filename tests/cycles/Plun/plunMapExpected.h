// Plun's parameter-file map as the cycle's documentation gives it: property, key and mode mask of
// each row, in order.
#pragma once

#include "zxExpectedMapRows.h"

#include <iterator>

// Lists each row the parameter map must have, so that a change to the map shows up as a difference
// in property, key, mask or order. Bit n of the mask stands for mode n: 0x3F is modes 0 to 5, 0x2F
// leaves out mode 4, and 0x24 is modes 2 and 5. A property may have two rows with separate masks,
// as StepPathN does: "*ZUSTELL_X" in modes 0 and 1 (0x03), "*STEP_N" in modes 2 to 5 (0x3C).
inline constexpr zxExpectedMapRow kPlunExpectedMap[] = {
    ZX_EXPECTED_JOB_ROWS,
    {"*COMMENT", "*COMMENT", 0x3F},
    ZX_EXPECTED_DISPLAY_ROWS,
    ZX_EXPECTED_FRAME_AND_AUTOCHECK_ROWS,
    ZX_EXPECTED_TOOL_ROWS,
    ZX_EXPECTED_FEED_ROWS,
    {"RapidRetract", "*RETRACT_RAPID", 0x3F},
    {"RetractFeedrate", "*RETRACT_FEEDRATE", 0x3F},
    {"PlunStrat", "*STRATEGY", 0x3F},
    {"*BEARBEITRICHT", "*BEARBEITRICHT", 0x3F},
    {"*FINISH_PASS", "*FINISH_PASS", 0x3F},
    {"PrfRes", "*PRFRES", 0x3C},
    {"*OBERFL", "*OBERFL", 0x2F},
    {"*TIEF", "*TIEF", 0x2F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x3F},
    {"StepPathN", "*ZUSTELL_X", 0x03},
    {"StepPathN", "*STEP_N", 0x3C},
    {"StepPathB", "*ZUSTELL_X", 0x03},
    {"StepPathB", "*STEP_B", 0x3C},
    {"StepSide", "*SIDE_STEP", 0x3F},
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"*OUTSIDE_IN", "*OUTSIDE_IN", 0x3F},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F},
    {"RetractLengthSaved", "*MACRO_ERAD_SAVED", 0x24},
    {"*MACRO_EWIN", "*MACRO_EWIN", 0x3F},
    {"*BOUND_MODE", "*BOUND_MODE", 0x3F},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"BndRes", "*BNDRES", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    ZX_EXPECTED_HOLDER_CHECK_ROWS,
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*MIN_STEPDOWN", "*MIN_STEPDOWN", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};
// Counts the rows after the shared macros expand: 30 are spelled out here, so the macros must
// bring 34.
static_assert(std::size(kPlunExpectedMap) == 64);
