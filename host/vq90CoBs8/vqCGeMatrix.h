// The host's frame matrix: a 4 x 4 homogeneous transformation, the identity by default.
#pragma once

#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqPlatform.h"

class vqCGenVal;

// Points are columns: M x P maps a point given in the frame into model space. The upper 3 x 3 block
// holds the frame's axes as its columns and column 3 its origin, which is what getCoordSystem answers.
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

    // The frame's origin (column 3) and its X, Y and Z axes (columns 0 to 2), as they stand.
    void getCoordSystem(vqCGePoint& origin, vqCGeVector& x, vqCGeVector& y, vqCGeVector& z) const;
    // A frame from its origin and axes (the axes are taken as given, not normalised).
    void setCoordSystem(const vqCGePoint& origin, const vqCGeVector& x, const vqCGeVector& y,
                        const vqCGeVector& z);
    // The inverse transformation; a singular matrix answers the identity and sets *ok false.
    vqCGeMatrix inverse(bool* ok = nullptr) const;
    // The translation by v.
    vqCGeMatrix& setToTranslation(const vqCGeVector& v);
    // The rotation by angle (radians, counter-clockwise looking against axis) about the line through
    // point along axis. A zero axis gives the identity.
    vqCGeMatrix& setToRotation(double angle, const vqCGeVector& axis, const vqCGePoint& point);

    friend VQ_SDK vqCGeMatrix operator*(const vqCGeMatrix& a, const vqCGeMatrix& b);
    friend VQ_SDK vqCGePoint operator*(const vqCGeMatrix& m, const vqCGePoint& p);
    // A direction: the translation does not apply.
    friend VQ_SDK vqCGeVector operator*(const vqCGeMatrix& m, const vqCGeVector& v);

    // Exact equality of all sixteen elements.
    friend bool operator==(const vqCGeMatrix& a, const vqCGeMatrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (a.mdM[r][c] != b.mdM[r][c]) return false;
        return true;
    }
    friend bool operator!=(const vqCGeMatrix& a, const vqCGeMatrix& b) { return !(a == b); }

private:
    double mdM[4][4];
};

// The core library's const-reference value over a matrix (comparing), as property-set writes take it.
VQ_SDK vqCGenVal* newGenValueConstRef(const vqCGeMatrix& value, void* buffer);
