// The CRC-32 update step, table-driven.
#include "vqCCalcCrc32.h"

#include <array>

namespace {
std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
} // namespace

void vqCCalcCrc32::update(const void* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> kTable = makeTable();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        mnCrc = kTable[(mnCrc ^ bytes[i]) & 0xFFu] ^ (mnCrc >> 8);
}
