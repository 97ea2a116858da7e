// The host's colour.
#include "vqCColor.h"

namespace {
constexpr unsigned kAcadColors[] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                    0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
} // namespace

bool vqCColor::setFromAcadColorIndex(int index) {
    // The bound follows the table's ten entries: 9 is taken, 10 refused, and a colour added there
    // extends the range.
    if (index < 0 || index >= static_cast<int>(sizeof(kAcadColors) / sizeof(kAcadColors[0]))) return false;
    mnValue = kAcadColors[index];
    return true;
}
