// Result types of the host's interface operations.
#pragma once

namespace nQarn {
// 0 is success, 2 is failure; no other value is produced by the module.
using ifErrorStatus = int;
constexpr ifErrorStatus ifOk = 0;
constexpr ifErrorStatus ifError = 2;
// Boolean answer of the generic-object interface.
using ifBoolean = bool;
} // namespace nQarn
