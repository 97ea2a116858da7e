// Property addresses: the list of names and its text form.
#include "vqCPropAddress.h"

#include <string>

void vqCPropAddress::build(const char* const* names) {
    std::string text;
    for (const char* const* n = names; *n; ++n) {
        if (!mNames.empty()) text += kSeparator;
        text += *n;
        mNames.emplace_back(*n);
    }
    mText = vqCString(std::move(text));
}
