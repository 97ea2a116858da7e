// A message text with named placeholders ("[Nr] of [NrAll] surfaces are not accessible") that
// values are put into.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

class VQ_SDK vqCMessage {
public:
    // Null key or text count as empty.
    vqCMessage(const char* key, const char* text);

    // Each puts the value's text in place of every "[name]" of the current text and answers whether
    // there was one; an inserted text is not searched again. Numbers are written in decimal, a text
    // value verbatim. A null name or value inserts nothing and answers false.
    bool insertParameter(long value, const char* name);
    bool insertParameter(int value, const char* name);
    bool insertParameter(const char* value, const char* name);

    const char* key() const { return mKey.c_str(); }
    const char* text() const { return mText.c_str(); }
    operator const char*() const { return mText.c_str(); }

private:
    vqCString mKey;
    vqCString mText;
};
