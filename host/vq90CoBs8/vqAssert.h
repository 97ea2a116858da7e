// The host's assertion reporter and the stand-in's record of what was reported.
#pragma once

#include "vqPlatform.h"

#include <string>
#include <vector>

// Reports an assertion text to the user. The stand-in returns normally (no dialog, no abort) and
// records the text so that tests and the command-line host can see it.
VQ_SDK void vqAssertMsg(const char* text);

// The texts reported since the last clear, oldest first.
VQ_SDK const std::vector<std::string>& vqAssertLog();
VQ_SDK void vqAssertLogClear();
