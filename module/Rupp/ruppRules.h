// The Rupp cycle's message table: its rows by index and their texts from the catalogue.
#pragma once

#include "vqCString.h"

class vqIApplication1;
class zxMessageTable;

// A row's fields by index, null outside 0 to 15; its text from the catalogue "zxMdCyc.loc" (empty
// outside the table), also with its one placeholder set to a value text.
namespace zxRupp {
const zxMessageTable& messageTable();
const char* messageKey(int row);
const char* messageParamNames(int row);
const char* messageDefaultText(int row);
vqCString cycleMessage(vqIApplication1* application, int row);
vqCString cycleMessageWithValue(vqIApplication1* application, int row, const vqCString& value);
} // namespace zxRupp
