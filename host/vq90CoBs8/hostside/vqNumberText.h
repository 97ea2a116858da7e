// How the core library reads a number from a text, with why a text gives none: the host's own part,
// for the readers that tell their user why an entry was refused, on no module's include path.
#pragma once

#include "vqPlatform.h"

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
