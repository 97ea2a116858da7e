// The CRC-32 update step, table-driven.
#include "vqCCalcCrc32.h"

#include "vqCGePoint.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {
// The byte table and, beside it, the tables of the three bytes after it, so that four bytes are taken
// at a time (slicing by four); the value is the same as byte by byte.
using Tables = std::array<std::array<std::uint32_t, 256>, 4>;

Tables makeTables() {
    Tables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n)
        for (std::size_t t = 1; t < tables.size(); ++t)
            tables[t][n] = tables[0][tables[t - 1][n] & 0xFFu] ^ (tables[t - 1][n] >> 8);
    return tables;
}
} // namespace

void vqCCalcCrc32::update(const void* data, std::size_t size) {
    static const Tables kTables = makeTables();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t crc = mnCrc;
    for (; size >= 4; bytes += 4, size -= 4) {
        // The four bytes in the order they come, whatever the machine's byte order.
        crc ^= std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
               std::uint32_t(bytes[3]) << 24;
        crc = kTables[3][crc & 0xFFu] ^ kTables[2][(crc >> 8) & 0xFFu] ^ kTables[1][(crc >> 16) & 0xFFu] ^
              kTables[0][crc >> 24];
    }
    for (; size != 0; ++bytes, --size)
        crc = kTables[0][(crc ^ *bytes) & 0xFFu] ^ (crc >> 8);
    mnCrc = crc;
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
