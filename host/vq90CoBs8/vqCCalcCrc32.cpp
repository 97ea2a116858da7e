// The CRC-32 update step, table-driven.
#include "vqCCalcCrc32.h"

#include "vqCGePoint.h"

#include <array>
#include <cmath>
#include <cstdio>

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

double cutOff4(double value) {
    const double cut = std::round(value * 10000.0) / 10000.0;
    return cut == 0.0 ? 0.0 : cut;
}

void CRC32vqCGePoint(vqCCalcCrc32& crc, const vqCGePoint& point, double (*cutOff)(double)) {
    const double x = cutOff ? cutOff(point.x()) : point.x();
    const double y = cutOff ? cutOff(point.y()) : point.y();
    const double z = cutOff ? cutOff(point.z()) : point.z();
    char text[128];
    const int n = std::snprintf(text, sizeof text, "%.4f %.4f %.4f", x, y, z);
    if (n > 0)
        crc.update(text,
                   static_cast<std::size_t>(n) < sizeof text ? static_cast<std::size_t>(n) : sizeof text - 1);
}
