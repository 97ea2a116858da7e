// Checks of a cycle's parameter-file map against the rows its test expects: the rows in order with
// the end row, and the keys a write in each mode carries.
#pragma once

#include "vqCfgBlocks.h"
#include "zxCfgStreams.h"
#include "zxExpectedTables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// Every expected row at its place in map, then the end row (no property, no key, no flags). A row
// without a property stops the check there, since the map ended early.
inline void zxExpectMapRows(const _tcfgMapEntry* map, const zxExpectedMap& expected) {
    const std::size_t n = expected.size();
    for (std::size_t i = 0; i < n; ++i) {
        const _tcfgMapEntry& row = map[i];
        ASSERT_NE(row.property, nullptr) << "row " << i + 1;
        EXPECT_STREQ(row.property, expected[i].property) << "row " << i + 1;
        EXPECT_STREQ(row.cfgKey, expected[i].key) << "row " << i + 1;
        EXPECT_EQ(row.flags, expected[i].mask) << "row " << i + 1;
    }
    EXPECT_EQ(map[n].property, nullptr);
    EXPECT_EQ(map[n].cfgKey, nullptr);
    EXPECT_EQ(map[n].flags, 0);
}

// The file keys of all the rows.
inline std::set<std::string> zxMappedKeys(const zxExpectedMap& rows) {
    std::set<std::string> keys;
    for (const zxExpectedMapRow& row : rows)
        keys.insert(row.key);
    return keys;
}

// The file keys a write in mode carries, in map order: the rows of the mode's bit, every row in
// mode 6.
inline std::vector<std::string> zxMappedKeysOfMode(const zxExpectedMap& rows, int mode) {
    std::vector<std::string> keys;
    for (const zxExpectedMapRow& row : rows)
        if (mode == 6 || (row.mask & (1 << mode))) keys.push_back(row.key);
    return keys;
}

// Each expected row's key stands in the file of the mode as often as the mode's rows name it (a key
// that two rows share, twice).
inline void zxExpectRowsOfMode(const std::vector<zxCfgRecord>& file, const zxExpectedMap& expected,
                               int mode) {
    for (const zxExpectedMapRow& row : expected) {
        int rows = 0;
        for (const zxExpectedMapRow& other : expected)
            rows += std::string(other.key) == row.key && (other.mask & (1 << mode)) ? 1 : 0;
        int written = 0;
        for (const zxCfgRecord& r : file)
            written += r.msKey == row.key ? 1 : 0;
        EXPECT_EQ(written, rows) << row.key << " mode " << mode;
    }
}
