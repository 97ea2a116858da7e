// The host's direction vector; its text form is read by the core library's convert.
#pragma once

#include "vqPlatform.h"

#include <cmath>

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

    double length() const { return std::sqrt(mdX * mdX + mdY * mdY + mdZ * mdZ); }
    // Scales the vector to length 1; a zero vector stays as it is.
    vqCGeVector& normIt() {
        const double n = length();
        if (n > 0.0) set(mdX / n, mdY / n, mdZ / n);
        return *this;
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
