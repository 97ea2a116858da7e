// The module's assertion report.
#include "zxAssert.h"

#include "vqAssert.h"

#include <cstdio>
#include <string>

void zxAssertFailed(const char* expression, const char* source, int line) {
    static const char kFormat[] = "Assertion failed:\n%s\n\nFile: %s\nLine: %d";
    const char* e = expression ? expression : "";
    const char* s = source ? source : "";
    // This first call only measures the text; the second fills it, with one extra place for the
    // terminating null. A negative length falls back to an empty text.
    const int length = std::snprintf(nullptr, 0, kFormat, e, s, line);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, kFormat, e, s, line);
    vqAssertMsg(text.c_str());
    // The literal has static storage, so the thrown pointer stays valid in the handler.
    throw "AssertionFailure";
}
