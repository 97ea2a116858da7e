// Runs of message-table rows that several cycles' tables hold alike, row for row and in the same
// order, so that each such run is written once; a table puts it where the run belongs in its own
// order. The default texts are kept exactly as users have always seen them, misspellings included.
#pragma once

#include "zxMessageTable.h"

// Each macro stands for a run of initialisers of a zxMessageRow array, with no trailing comma.

// clang-format off
// The tool type against a negative allowance.
#define ZX_MSG_ALLOWANCE_ROWS \
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"}, \
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"}, \
    {"TBullAlErr", "", "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"}

// The tool type against a negative horizontal allowance.
#define ZX_MSG_HORIZONTAL_ALLOWANCE_ROWS \
    {"TBallHorAlErr", "", "Tooltype is Ballmill->\nhorizontal allowance must be bigger or equal to '0'"}, \
    {"TEndHorAlErr", "", "Tooltype is Endmill->\nnegative horizontal allowances must be smaller than toolradius"}, \
    {"TBullHorAlErr", "", "Tooltype is Bullnose endmill->\nnegative nhorizontal allowances must be smaller than toolradius-cornerradius"}

// The plunge radius against the tool diameter.
#define ZX_MSG_PLUNGE_RADIUS_ROW \
    {"PlungeRadWarn", "", "Plungeradius should be small than tooldiameter"}

// A tool with a thick shaft, whose length cannot be calculated.
#define ZX_MSG_THICK_SHAFT_ROW \
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"}
// clang-format on
