// Plun's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

inline constexpr zxExpectedMessageRow kPlunExpectedMessages[] = {
    {"NoPrf", "", "Missing profile"},
    {"NoPrfAcc", "", "Profile not accessible"},
    {"NoDrfCr", "File", "Unable to create drillpointfile \"[File]\""},
    {"NoPpAcc", "Nr|NrAll", "[Nr] of [NrAll] Plungepoints are not accessible"},
    {"StepovTBig", "Value", "Stepover must be smaller than cuttingwidth of tool ([Value])"},
    {"SideStTBig", "Value", "Sidestep should be smaller than [Value]"},
    {"StepovTSmall", "Value", "For Boring stepover should be bigger than toolradius ([Value])"},
    {"NoPlunStart", "", "Neither plungepoint nor access from outside specified"},
    {"PlRetrDis", "", "Strategy is Drilling ->\nRetractmacro is disabled!"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};
static_assert(std::size(kPlunExpectedMessages) == 10);
