// Text forms of a job's parameters, as the command-line host prints them.
#pragma once

#include <string>
#include <vector>

class vqCGenVal;
class vqCPrPropertySet;
class vqCValResBase;
class vqPrProperty;

// The text with what would break a line or a table column escaped: backslash, double quote, LF, TAB
// and CR as \\, \", \n, \t, \r, any other control character as \xHH; a well-formed UTF-8 sequence
// stands, and every other byte from 0x80 up (one that is no part of such a sequence) is \xHH too, so
// that what is printed is always UTF-8.
std::string zxEscaped(const std::string& text);
// A path or a word of the command line as a message shows it: as given, backslashes and double quotes
// too (a Windows path reads as it was typed), but a control character, or a byte that is no part of a
// UTF-8 character, as \xHH, so that no byte of it breaks a line or acts on the terminal.
std::string zxShown(const std::string& text);
// The texts as a sentence lists them: "a", "a and b", "a, b and c"; empty for none.
std::string zxJoinedList(const std::vector<std::string>& texts);
// The value type of a stored value: "long", "ulong", "int", "uint", "short", "bool", "double",
// "string", "point", "vector", "matrix", "contours", "surfaces", "pointdata", or "other".
std::string zxValueTypeName(const vqCGenVal& value);
// The value as text: numbers as the shortest text that reads back, bool as true or false, strings in
// double quotes (escaped, zxEscaped), a point as (x, y, z), a set as its count ("2 objects"), point data as
// "none" or its point.
std::string zxValueText(const vqCGenVal& value);
// The restriction in the words the schemas use: "none", "{0, 1, 2}" in list order, "> 0", ">= 0",
// "< 90", "> -1e-06 and < 90".
std::string zxAllowedText(const vqCValResBase* restriction);
// The name of the object a link refers to, read from the object's own set, so that it is the same
// after a restore: a job as "Rupp job 1" (its "JobType" and "*JOBID"), a tool, frame or milling area
// by its "Name", anything else by the set's name; "-" for no set.
std::string zxLinkTargetName(const vqCPrPropertySet* target);
// One line per property of the set, in its order, after a heading line:
//   no  name  type  value  flags  allowed
// columns separated by blanks and padded; flags in hex ("0x21"); a link shows "reference" or "child"
// as its type and the linked object's name (zxLinkTargetName) as its value.
std::string zxDescribeParameters(const vqCPrPropertySet& set);
