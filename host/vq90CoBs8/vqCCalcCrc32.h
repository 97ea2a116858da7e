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
