// The host's frame matrix: coordinate system, inverse, translation and rotation.
#include "vqCGeMatrix.h"

#include "vqCGenValue.h"

#include <cmath>
#include <utility>

// Converts between frames and 4 x 4 matrices, and inverts, composes and applies them. Axes and
// origin are stored as columns, so a point is multiplied from the right and the last column moves
// it. The setters overwrite all sixteen elements, so nothing of an earlier transformation survives
// a call. A matrix from setCoordSystem takes model points to frame coordinates through its
// inverse, whose ok flag tells a real inverse from the identity answered for a singular matrix.
void vqCGeMatrix::getCoordSystem(vqCGePoint& origin, vqCGeVector& x, vqCGeVector& y, vqCGeVector& z) const {
    origin.set(mdM[0][3], mdM[1][3], mdM[2][3]);
    x.set(mdM[0][0], mdM[1][0], mdM[2][0]);
    y.set(mdM[0][1], mdM[1][1], mdM[2][1]);
    z.set(mdM[0][2], mdM[1][2], mdM[2][2]);
}

void vqCGeMatrix::setCoordSystem(const vqCGePoint& origin, const vqCGeVector& x, const vqCGeVector& y,
                                 const vqCGeVector& z) {
    const vqCGeVector axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        mdM[0][c] = axes[c].x();
        mdM[1][c] = axes[c].y();
        mdM[2][c] = axes[c].z();
        // The bottom row stays 0 0 0 1, so the fourth coordinate of a mapped point remains 1 and
        // no division follows.
        mdM[3][c] = 0.0;
    }
    mdM[0][3] = origin.x();
    mdM[1][3] = origin.y();
    mdM[2][3] = origin.z();
    mdM[3][3] = 1.0;
}

// Gauss-Jordan elimination with partial pivoting over the whole 4 x 4 matrix.
vqCGeMatrix vqCGeMatrix::inverse(bool* ok) const {
    // The left half starts as this matrix and is reduced to the identity; the same row steps turn
    // the right half from the identity into the inverse.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = mdM[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // A frame with X axis (0, 1, 0) has 0 at the first diagonal place; the search finds the 1
        // in row 1 and the swap brings it up.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-300) {
            if (ok) *ok = false;
            return vqCGeMatrix();
        }
        if (pivot != c)
            for (int k = 0; k < 8; ++k)
                std::swap(a[c][k], a[pivot][k]);
        // Copied first, because the loop overwrites the pivot itself with 1 while later elements
        // still need dividing by it.
        const double d = a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0) continue;
            // Copied for the same reason: the subtraction at k == c turns this element to 0.
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    vqCGeMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.mdM[r][c] = a[r][c + 4];
    if (ok) *ok = true;
    return out;
}

vqCGeMatrix& vqCGeMatrix::setToTranslation(const vqCGeVector& v) {
    *this = vqCGeMatrix();
    mdM[0][3] = v.x();
    mdM[1][3] = v.y();
    mdM[2][3] = v.z();
    return *this;
}

// Rodrigues' rotation about the unit axis, then conjugated with the translation to the point.
vqCGeMatrix& vqCGeMatrix::setToRotation(double angle, const vqCGeVector& axis, const vqCGePoint& point) {
    *this = vqCGeMatrix();
    const double n = std::sqrt(axis.x() * axis.x() + axis.y() * axis.y() + axis.z() * axis.z());
    if (n == 0.0) return *this;
    const double x = axis.x() / n, y = axis.y() / n, z = axis.z() / n;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    const double p[3] = {point.x(), point.y(), point.z()};
    for (int i = 0; i < 3; ++i) {
        double moved = p[i];
        // Column 3 becomes p - R p, which keeps the point fixed. A quarter turn about Z through
        // (1, 0, 0) gives R p = (0, 1, 0) and column 3 = (1, -1, 0), where the origin lands.
        for (int k = 0; k < 3; ++k) {
            mdM[i][k] = r[i][k];
            moved -= r[i][k] * p[k];
        }
        mdM[i][3] = moved;
    }
    return *this;
}

// The right factor acts first: (a * b) * p equals a * (b * p), up to rounding.
vqCGeMatrix operator*(const vqCGeMatrix& a, const vqCGeMatrix& b) {
    vqCGeMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.mdM[r][k] * b.mdM[k][c];
            out.mdM[r][c] = sum;
        }
    return out;
}

vqCGePoint operator*(const vqCGeMatrix& m, const vqCGePoint& p) {
    const double in[4] = {p.x(), p.y(), p.z(), 1.0};
    double out[4];
    for (int r = 0; r < 4; ++r) {
        out[r] = 0.0;
        for (int k = 0; k < 4; ++k)
            out[r] += m.mdM[r][k] * in[k];
    }
    // A fourth coordinate of 0 has no finite point to divide out, so x, y and z are then returned
    // undivided.
    if (out[3] != 0.0 && out[3] != 1.0) return vqCGePoint(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
    return vqCGePoint(out[0], out[1], out[2]);
}

vqCGeVector operator*(const vqCGeMatrix& m, const vqCGeVector& v) {
    const double in[3] = {v.x(), v.y(), v.z()};
    double out[3];
    for (int r = 0; r < 3; ++r) {
        out[r] = 0.0;
        for (int k = 0; k < 3; ++k)
            out[r] += m.mdM[r][k] * in[k];
    }
    return vqCGeVector(out[0], out[1], out[2]);
}

vqCGenVal* newGenValueConstRef(const vqCGeMatrix& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
