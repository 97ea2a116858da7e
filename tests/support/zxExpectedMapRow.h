// A cycle's parameter-file map as its test expects it, free of any test framework so the fuzz
// targets can read the same tables.
#pragma once

#include <cstddef>

// One row: the property, the file key and the mode mask (bit n: a write in mode n carries the row).
struct zxExpectedMapRow {
    const char* property;
    const char* key;
    int mask;
};

// The rows of one cycle's table, in map order; empty for a cycle without a parameter file.
class zxExpectedMap {
public:
    constexpr zxExpectedMap() = default;
    template <std::size_t N>
    constexpr zxExpectedMap(const zxExpectedMapRow (&rows)[N]) // NOLINT: a table stands for its rows
        : mpRows(rows), mnRows(N) {}

    constexpr const zxExpectedMapRow* begin() const { return mpRows; }
    constexpr const zxExpectedMapRow* end() const { return mpRows + mnRows; }
    constexpr std::size_t size() const { return mnRows; }
    constexpr bool empty() const { return mnRows == 0; }
    constexpr const zxExpectedMapRow& operator[](std::size_t i) const { return mpRows[i]; }

private:
    const zxExpectedMapRow* mpRows = nullptr;
    std::size_t mnRows = 0;
};
