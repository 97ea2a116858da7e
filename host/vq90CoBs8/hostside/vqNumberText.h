// How the core library reads a number from a text, with why a text gives none, and writes one: the
// host's own part, for the readers and writers that tell their user why an entry or an item was
// refused, on no module's include path.
#pragma once

#include "vqPlatform.h"

#include <string>
#include <string_view>

// What a text is as a number: blanks around it and a single plus sign before it, then a number in
// from_chars' general form (digits with a point and an exponent, or nan or an infinity), and nothing
// after it. Only a finite number is one that convert takes.
enum class vqNumberText {
    eFinite,    // a finite number
    eNoNumber,  // no decimal number ("0x10", "1,5", "")
    eNotFinite, // nan or an infinity
    eOutOfRange // a number past what a double holds ("1e400", "1e-400")
};

// Reads the text as convert reads a double from a string; the number into value only when finite.
VQ_SDK vqNumberText vqReadNumberText(std::string_view text, double& value);

// The shortest text that reads back as the value exactly ("0.1", "1e+308", "nan", "-inf"), as convert
// writes a double into a string.
VQ_SDK std::string vqShortestNumberText(double value);
