// The tables a cycle's tests expect (its parameter-file map, its message table), free of any test
// framework so the fuzz targets can read the same tables.
#pragma once

#include <cstddef>

// The rows of one cycle's table, in order; empty for a cycle that has no such table yet.
template <class Row> class zxExpectedRows {
public:
    constexpr zxExpectedRows() = default;
    template <std::size_t N>
    constexpr zxExpectedRows(const Row (&rows)[N]) // NOLINT: a table stands for its rows
        : mpRows(rows), mnRows(N) {}

    constexpr const Row* begin() const { return mpRows; }
    constexpr const Row* end() const { return mpRows + mnRows; }
    constexpr std::size_t size() const { return mnRows; }
    constexpr bool empty() const { return mnRows == 0; }
    constexpr const Row& operator[](std::size_t i) const { return mpRows[i]; }

private:
    const Row* mpRows = nullptr;
    std::size_t mnRows = 0;
};

// A row of the parameter-file map: the property, the file key and the mode mask (bit n: a write in
// mode n carries the row).
struct zxExpectedMapRow {
    const char* property;
    const char* key;
    int mask;
};
using zxExpectedMap = zxExpectedRows<zxExpectedMapRow>;

// A row of the message table: its key, the names of its parameters and its default text.
struct zxExpectedMessageRow {
    const char* key;
    const char* params;
    const char* text;
};
using zxExpectedMessages = zxExpectedRows<zxExpectedMessageRow>;
