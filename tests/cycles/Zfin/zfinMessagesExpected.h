// Zfin's message table as the cycle's documentation gives it: key, parameter names and default text
// of each row, in row order.
#pragma once

#include "zxExpectedTables.h"

#include <iterator>

// Holds the expected message rows as literal text, so that a table under test can be compared with
// it row by row. Position matters as well as content: the row of three null pointers is the 15th
// and keeps its place, so the rows after it do not move up. Null there is not the same as the
// empty string in the second column, which says that a message has no parameters. The texts are
// compared as they stand, with their line breaks and spelling, so an edit here must go together
// with one in the table.
inline constexpr zxExpectedMessageRow kZfinExpectedMessages[] = {
    {"PlnDetF", "", "Vertical infeed is scallopheight->\nplane level detection fixed to 'Off'"},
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
    {"TEndSlMdeF", "", "Tooltype is Endmill and allowance is <= '0'->\nslopemode fixed to off"},
    {"TBallSlMdeF", "", "Tooltype is Ballmill and allowance+toolradius <= '0'->\nslopemode fixed to off"},
    {"TBullSlMdeF", "",
     "Tooltype is Bullnose endmill and allowance+cornerradius <= '0'->\nslopemode fixed to off"},
    {"NoBndProjAcc", "", "Boundaryprojection not accessible"},
    {"ZFSpRmacF", "", "Strategy is \"Spiral stepdown\"->\nReturnmacro is fixed to \"No\""},
    {"SpStepDG2G3Dis", "", "Strategy is \"Spiral stepdown\"->\nG2-G3-Output is disabled"},
    {"VertInfF", "", "Tooltype is Endmill->\nVertical infeed fixed to \"constant stepdown\""},
    {nullptr, nullptr, nullptr}, // an empty row
    {"TTSpWrNoSpiral", "", "Tooltype is Woodruff or Lollipop->\nSpiral stepdown is disabled"},
    {"ZFTRmacFOn", "", "Tooltype is Woodruff or Lollipop->\nReturnmacro is fixed to \"Yes\""},
    {"TTSpWrHldChkStop", "", "Tooltype is Woodruff or Lollipop->\nHoldercheck is fixed to \"Stop\""},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
    {"MAFileNoMSurf", "",
     "Milling area definition mode is 'File' ->\nBoundary strategy 'Milling surfaces' and 'Stop surfaces' "
     "are "
     "disabled"},
};
// The empty row counts too: 19 messages and one row of nulls make 20. Leaving the empty row out
// would stop the build here before any comparison could go wrong by one row.
static_assert(std::size(kZfinExpectedMessages) == 20);
