// The host's direction vector; its text form is read by the core library's convert.
#pragma once

#include "vqPlatform.h"

class VQ_SDK vqCGeVector {
public:
    vqCGeVector() = default;
    vqCGeVector(double x, double y, double z) : mdX(x), mdY(y), mdZ(z) {}

    double x() const { return mdX; }
    double y() const { return mdY; }
    double z() const { return mdZ; }
    void set(double x, double y, double z) {
        mdX = x;
        mdY = y;
        mdZ = z;
    }

    // Exact equality of the three components.
    friend bool operator==(const vqCGeVector& a, const vqCGeVector& b) {
        return a.mdX == b.mdX && a.mdY == b.mdY && a.mdZ == b.mdZ;
    }
    friend bool operator!=(const vqCGeVector& a, const vqCGeVector& b) { return !(a == b); }

private:
    double mdX = 0.0;
    double mdY = 0.0;
    double mdZ = 0.0;
};
