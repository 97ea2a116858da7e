// The host's point in model space.
#pragma once

#include "vqPlatform.h"

// Holds three coordinates as a plain value, the origin by default, which the matrix product treats
// as having a fourth coordinate of 1.
class VQ_SDK vqCGePoint {
public:
    vqCGePoint() = default;
    vqCGePoint(double x, double y, double z) : mdX(x), mdY(y), mdZ(z) {}

    double x() const { return mdX; }
    double y() const { return mdY; }
    double z() const { return mdZ; }
    void set(double x, double y, double z) {
        mdX = x;
        mdY = y;
        mdZ = z;
    }

    // Exact comparison without tolerance: 0.1 + 0.2 differs from 0.3, and a NaN coordinate makes a
    // point unequal to itself.
    friend bool operator==(const vqCGePoint& a, const vqCGePoint& b) {
        return a.mdX == b.mdX && a.mdY == b.mdY && a.mdZ == b.mdZ;
    }
    friend bool operator!=(const vqCGePoint& a, const vqCGePoint& b) { return !(a == b); }

private:
    double mdX = 0.0;
    double mdY = 0.0;
    double mdZ = 0.0;
};
