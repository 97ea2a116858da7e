// Curv's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order (misspellings kept).
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

inline constexpr zxExpectedMessageRow kCurvExpectedMessages[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"NoCnts", "", "Missing contours"},
    {"NoCntsAcc", "Nr|NrAll", "[Nr] of [NrAll] contours are not accessible"},
    {"BotHTopCnt", "Nr", "Bottom higher than top for [Nr] contours"},
    {"ClBelTopCnt", "Nr", "Clearance plane belop top for [Nr] contours"},
    {"ClBelBotCnt", "Nr", "Clearance plane belop bottom for [Nr] contours"},
    {"ClBelTASCnt", "Nr", "Clearance plane below top plus safetydistance for [Nr] contours"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};
static_assert(std::size(kCurvExpectedMessages) == 10);
