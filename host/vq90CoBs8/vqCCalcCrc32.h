// The host's CRC-32 accumulator (the standard CRC-32: reflected polynomial 0xEDB88320).
#pragma once

#include "vqPlatform.h"

#include <cstddef>
#include <cstdint>

// The running value starts at 0xFFFFFFFF; value() is its complement, so an accumulator that has seen
// no data gives 0 and one that has seen the bytes "123456789" gives 0xCBF43926.
class VQ_SDK vqCCalcCrc32 {
public:
    vqCCalcCrc32() : mnCrc(0xFFFFFFFFu) {}

    std::uint32_t value() const { return ~mnCrc; }

    // Takes size bytes into the running value.
    void update(const void* data, std::size_t size);

    std::uint32_t mnCrc; // the running value
};

class vqCGePoint;

// The host's cut-off of a coordinate before it enters a point's CRC: rounded to 4 decimals (half
// away from zero), and -0 taken as 0.
VQ_SDK double cutOff4(double value);
// Takes the point into the CRC: each coordinate passes the cut-off, and the three are taken as the
// text "x y z", each with exactly 4 decimals ("1.0000 -2.5000 0.0000"), so the value does not depend on
// how the machine lays out a double.
VQ_SDK void CRC32vqCGePoint(vqCCalcCrc32& crc, const vqCGePoint& point, double (*cutOff)(double));
