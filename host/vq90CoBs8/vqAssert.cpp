// Records assertion reports instead of showing them.
#include "vqAssert.h"

namespace {
std::vector<std::string>& log() {
    static std::vector<std::string> texts;
    return texts;
}
} // namespace

void vqAssertMsg(const char* text) {
    log().emplace_back(text ? text : "");
}

const std::vector<std::string>& vqAssertLog() {
    return log();
}

void vqAssertLogClear() {
    log().clear();
}
