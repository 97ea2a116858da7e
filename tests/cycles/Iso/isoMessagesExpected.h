// Iso's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

// Holds the expected message rows as constant data, to be compared by position as well as by
// content. Parameter names share one string, split by a bar, and stand in square brackets in the
// text: "Nr|NrAll" fills [Nr] and [NrAll]. Line breaks inside a text are part of the expected
// value.
inline constexpr zxExpectedMessageRow kIsoExpectedMessages[] = {
    {"NAl3dfWarn", "",
     "Eventually existing negative allowances within the 3DF-File\nmight cause problems within the cycle"},
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "", "Tooltype is Radiusmill->\nnegative allowances must be smaller than cornerradius"},
    {"NoSurfs", "", "Missing surfaces"},
    {"NoSurfAcc", "Nr|NrAll", "[Nr] of [NrAll] surfaces are not accessible"},
    {"UCutMNoCollCheck", "", "Undercutmachining enabled->\nNo collisionchecks possible"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
    {"UCutMNoMacN", "", "Undercutmachining enabled->\nMacro normal not possible"},
    {"AllMaClipSurf", "",
     "All surfaces of the milling area defined as clip surfaces\n->calculation not possible"},
};
// Changes together with the table when a message is added or dropped.
static_assert(std::size(kIsoExpectedMessages) == 10);
