// The key of the host's sorted name index: a reference to a text, which may be null.
#pragma once

#include "vqPlatform.h"
#include "vqTextCompare.h"

// Refers to the text and owns nothing. A null key sorts before every text; two null keys are equal.
// Texts compare with regard to case.
class VQ_SDK vqCScStringTCHARRef {
public:
    vqCScStringTCHARRef(const char* text = nullptr) : mpszText(text) {}

    const char* text() const { return mpszText; }

    bool operator<(const vqCScStringTCHARRef& other) const {
        if (mpszText && other.mpszText) return stringCompare(mpszText, other.mpszText) < 0;
        return !mpszText && other.mpszText;
    }
    bool operator<=(const vqCScStringTCHARRef& other) const {
        if (mpszText && other.mpszText) return stringCompare(mpszText, other.mpszText) <= 0;
        return !(mpszText && !other.mpszText);
    }

private:
    const char* mpszText;
};
