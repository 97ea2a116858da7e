// Zres's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order; no row has a parameter.
#pragma once

#include "zxExpectedTables.h"

inline constexpr zxExpectedMessageRow kZresExpectedMessages[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "", "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"TBallHorAlErr", "", "Tooltype is Ballmill->\nhorizontal allowance must be bigger or equal to '0'"},
    {"TEndHorAlErr", "", "Tooltype is Endmill->\nnegative horizontal allowances must be smaller than toolradius"},
    {"TBullHorAlErr", "", "Tooltype is Bullnose endmill->\nnegative nhorizontal allowances must be smaller than toolradius-cornerradius"},
    {"NoRefJb", "", "Missing referencejob"},
    {"QOvrPar", "", "Overwrite parameters with referencejobparameters?"},
    {"DelJb", "", "Job will be removed!"},
    {"PlungeRadWarn", "", "Plungeradius should be small than tooldiameter"},
    {"NoStock", "", "Missing stockmodel-definition"},
    {"DiffFrmsBeta", "", "Framesystem different to framesystem of referenced job.\nThis functionality is currently in beta-state!"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};
