// Rwrk's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order; no row has a parameter.
#pragma once

#include "zxExpectedTables.h"

inline constexpr zxExpectedMessageRow kRwrkExpectedMessages[] = {
    {"DelJb", "", "Job will be removed!"},
    {"NoRefJb", "", "Missing referencejob"},
    {"QOvrPar", "", "Overwrite parameters with referencejobparameters?"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
    {"TDiaBgRefTDia", "", "Tool diameter must not be bigger than tool diameter of referenced job"},
    {"TTypeRefDiff", "", "Tool type must be the same than tool type of referenced job"},
};
