// The host's colour: a colour value (0x00RRGGBB) made, among other ways, from an AutoCAD colour index.
#pragma once

#include "vqPlatform.h"

// The stand-in knows the nine standard indices (1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta,
// 7 white, 8 dark grey, 9 light grey) and index 0 as black; any other index is refused and leaves the
// colour as it was.
class VQ_SDK vqCColor {
public:
    vqCColor() = default;

    bool setFromAcadColorIndex(int index);
    unsigned colorValue() const { return mnValue; }

private:
    unsigned mnValue = 0;
};
