// Cast's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

inline constexpr zxExpectedMessageRow kCastExpectedMessages[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"StH2Small", "", "Stockheight must be bigger than allowance"},
    {"PlungeRadWarn", "", "Plungeradius should be small than tooldiameter"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
    {"IOMacDis", "", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
};
static_assert(std::size(kCastExpectedMessages) == 7);
