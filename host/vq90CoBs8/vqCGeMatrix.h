// The host's frame matrix: a 4 x 4 homogeneous transformation, the identity by default.
#pragma once

#include "vqPlatform.h"

class VQ_SDK vqCGeMatrix {
public:
    vqCGeMatrix() {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                mdM[r][c] = r == c ? 1.0 : 0.0;
    }

    // Element of row r and column c (both 0 to 3); the translation is column 3.
    double operator()(int r, int c) const { return mdM[r][c]; }
    double& operator()(int r, int c) { return mdM[r][c]; }

private:
    double mdM[4][4];
};
