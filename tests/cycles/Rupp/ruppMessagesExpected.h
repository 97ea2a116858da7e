// Rupp's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order; only the boundary row has a parameter.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

// Holds the expected rows as compile-time data, three strings each, for comparison by key,
// parameter names and text. The order of the rows is part of the expectation, so a new row belongs
// at its own position and not simply at the end. Adjacent literals are joined without a separator,
// so a text split over source lines is still one string, and its line breaks come only from the
// written \n.
inline constexpr zxExpectedMessageRow kRuppExpectedMessages[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"TBallHorAlErr", "", "Tooltype is Ballmill->\nhorizontal allowance must be bigger or equal to '0'"},
    {"TEndHorAlErr", "",
     "Tooltype is Endmill->\nnegative horizontal allowances must be smaller than toolradius"},
    {"TBullHorAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative nhorizontal allowances must be smaller than "
     "toolradius-cornerradius"},
    {"RetMdeDstWarn", "", "Retractmode is clearance distance->\nNo collisiondetection possible"},
    {"BndMdeF", "Value", "Planarmode is outside-in ->\nBoundarymode fixed to [Value]"},
    {"BndMdePast", "", "Past"},
    {"HorStpRes", "", "Planarmode is outside-in ->\nStepover restricted from '0' to '0.5'"},
    {"FpCleanBnd", "",
     "Finishpass is clean Boundary ->\nApproachmacro fixed to Ramp\nRetractmacro fixed to Tangential with "
     "Length '0'"},
    {"MacDis", "", "X / Y - Strategy without finishpass ->\nApproach- and Retractmacro disabled"},
    {"IOMacDis", "", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
    {"PlunDis", "", "Planarmode is outside-in ->\nPlungepoint disabled"},
    {"PlungeRadWarn", "", "Plungeradius should be small than tooldiameter"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};
// Stops the build when a row is added or dropped without changing this count; swapped rows or
// altered texts pass it.
static_assert(std::size(kRuppExpectedMessages) == 16);
