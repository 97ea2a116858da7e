// Pecl's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order; no row has a parameter.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

inline constexpr zxExpectedMessageRow kPeclExpectedMessages[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"TEndSlMdeF", "", "Tooltype is Endmill and allowance is <= '0'->\nslopemode fixed to off"},
    {"TBallSlMdeF", "", "Tooltype is Ballmill and allowance+toolradius <= '0'->\nslopemode fixed to off"},
    {"TBullSlMdeF", "",
     "Tooltype is Bullnose endmill and allowance+cornerradius <= '0'->\nslopemode fixed to off"},
    {"RTDiaWarn", "", "Referencetooldiameter bigger than 20% of tooldiameter"},
    {"RTDiaErr", "", "Referencetooldiameter smaller than tooldiameter"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};
static_assert(std::size(kPeclExpectedMessages) == 9);
