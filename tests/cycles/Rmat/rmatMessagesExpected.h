// Rmat's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order; no row has a parameter.
#pragma once

#include "zxExpectedTables.h"

inline constexpr zxExpectedMessageRow kRmatExpectedMessages[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"RefDia2Small", "", "Diameter of referencetool is too small"},
    {"BndsNDisj", "", "Boundaries are not disjoint!"},
};
