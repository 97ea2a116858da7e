// Scal's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order; the two rows with counts carry both names in one text.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

inline constexpr zxExpectedMessageRow kScalExpectedMessages[] = {
    {"NAl3dfWarn", "",
     "Eventually existing negative allowances within the 3DF-File\nmight cause problems within the cycle"},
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
    {"NoPrfs", "", "Missing profiles"},
    {"NoPrf", "", "Missing profile"},
    {"NoPrfsAcc", "Nr|NrAll", "[Nr] of [NrAll] profiles are not accessible"},
    {"NoPrfAcc", "", "Profile not accessible"},
    {"ErrPrfOffset", "", "Error offsetting profile"},
    {"NoSncAcc", "Nr|NrAll", "[Nr] of [NrAll] synchronization lines are not accessible"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};
static_assert(std::size(kScalExpectedMessages) == 14);
