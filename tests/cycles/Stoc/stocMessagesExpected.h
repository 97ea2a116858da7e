// Stoc's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order; the stock-file row and the boundary row have a parameter.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

inline constexpr zxExpectedMessageRow kStocExpectedMessages[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"StockNEx", "File", "Stockfile \"[File]\" not existing"},
    {"BndMdeF", "Value", "Planarmode is outside-in ->\nBoundarymode fixed to [Value]"},
    {"BndMdePast", "", "Past"},
    {"HorStpRes", "", "Planarmode is outside-in ->\nStepover restricted from '0' to '0.5'"},
    {"MacDis", "", "X / Y - Strategy without finishpass ->\nApproach- and Retractmacro disabled"},
    {"IOMacDis", "", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
    {"PlungeRadWarn", "", "Plungeradius should be small than tooldiameter"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};
static_assert(std::size(kStocExpectedMessages) == 11);
