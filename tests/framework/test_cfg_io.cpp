// The shared parameter-file pieces: the stock-mode codec and the key pass.
#include "zxCfgIO.h"
#include "zxCfgStreams.h"

#include <gtest/gtest.h>

namespace {

// One stock mode with the pair of numbers that stands for it in the file, used in both directions.
// With coded false, encoding must add no value and decoding must return false.
struct StockRow {
    short stockmode;
    long mode;
    long movement;
    // Passed to both directions and admits stock mode 3: the pair 1 and 2 is coded with it and
    // refused without it.
    bool fourthRow;
    bool coded;
};

class StockCodec : public ::testing::TestWithParam<StockRow> {};

TEST_P(StockCodec, EncodesAndDecodesTheSamePairs) {
    const StockRow& row = GetParam();
    zxCfgValues values;
    zxStockKeys(row.stockmode, row.fourthRow, values);
    // No row has the stock mode -7, so it proves that a refused decode leaves the variable alone.
    short decoded = -7;
    EXPECT_EQ(zxDecodeStockKeys(row.mode, row.movement, row.fourthRow, decoded), row.coded);
    if (!row.coded) {
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(decoded, -7);
        return;
    }
    // An ASSERT, since the checks below index both values. Their order is fixed too, mode before
    // movement.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].msKey, "*STOCK_MODE");
    EXPECT_EQ(values[0].msText, std::to_string(row.mode));
    EXPECT_EQ(values[0].meKind, zxCfgValue::eText);
    EXPECT_EQ(values[1].msKey, "*STOCK_MOVEMENT");
    EXPECT_EQ(values[1].msText, std::to_string(row.movement));
    EXPECT_EQ(decoded, row.stockmode);
}

// Stock mode 2, for example, is written as "1" and "1" and read back from that pair. The last two
// rows are refused even with fourthRow set.
INSTANTIATE_TEST_SUITE_P(Rows, StockCodec,
                         ::testing::Values(StockRow{0, 0, 0, false, true}, StockRow{1, 1, 0, false, true},
                                           StockRow{2, 1, 1, false, true}, StockRow{3, 1, 2, false, false},
                                           StockRow{3, 1, 2, true, true}, StockRow{4, 0, 1, true, false},
                                           StockRow{-1, -1, -1, true, false}));

zxRef<zxCfgIStream> streamOf(std::vector<zxCfgRecord> records) {
    return zxCfgIStream::fromRecords(std::move(records));
}

TEST(KeyPass, ConsumesItsKeysLastOneWinningAndKeepsTheRestInOrder) {
    zxRef<zxCfgIStream> in = streamOf({{"*A", "1", ""},
                                       {"*X", "x", ""},
                                       {"*B", "2.5", ""},
                                       {"*A", "3", ""},
                                       {"*B", "-0.5", ""},
                                       {"*Y", "y", ""}});
    int a = -1;
    double b = 0.2;
    bool seenA = false, seenB = false, seenC = false;
    long c = -1;
    // The three variables are an int, a double and a long. *A goes from 1 to 3 and *B from 2.5 to
    // -0.5, while *C is not in the file, so its variable and its seen flag keep their start
    // values.
    zxKeyPass(*in, {zxPassKey("*A", a, &seenA), zxPassKey("*B", b, &seenB), zxPassKey("*C", c, &seenC)});
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, -0.5);
    EXPECT_TRUE(seenA && seenB);
    EXPECT_FALSE(seenC);
    EXPECT_EQ(c, -1);
    const std::vector<zxCfgRecord> rest = {{"*X", "x", ""}, {"*Y", "y", ""}};
    EXPECT_EQ(in->remaining(), rest);

    // The list of keys to drop ends with a null pointer.
    const char* const drop[] = {"*Y", nullptr};
    zxDropKeys(*in, drop);
    const std::vector<zxCfgRecord> left = {{"*X", "x", ""}};
    EXPECT_EQ(in->remaining(), left);
}

// An entry of the pass's keys whose text does not convert leaves its variable as it was, the fallback
// or an earlier entry's value, and is consumed and seen all the same; whether any entry of a key
// converted is told apart, for a point a coordinate missing or not a number counting as none.
TEST(KeyPass, AnEntryThatDoesNotConvertLeavesItsVariable) {
    struct Case {
        std::vector<zxCfgRecord> file;
        long n;
        // The expected first coordinate: 9 is the fallback, 4 comes from the entry "4 5 6".
        double x;
        bool pointRead;
    };
    // A point is taken whole or not at all: after "4 5 6" the entry "1 2 x" must leave 4 in place
    // and not write its leading 1. Likewise "1x" is no number, although it begins with one.
    const std::vector<Case> cases = {
        {{{"*N", "half", ""}}, -1, 9, false},
        {{{"*N", "", ""}}, -1, 9, false},
        {{{"*N", "1", ""}, {"*N", "1x", ""}}, 1, 9, false},
        {{{"*P", "1 2", ""}}, -1, 9, false},
        {{{"*P", "1 2 x", ""}}, -1, 9, false},
        {{{"*P", "4 5 6", ""}, {"*P", "1 2 x", ""}}, -1, 4, true},
        {{{"*P", "a b c", ""}, {"*P", "4 5 6", ""}}, -1, 4, true},
    };
    for (const Case& c : cases) {
        zxRef<zxCfgIStream> in = streamOf(c.file);
        long n = -1;
        double p[3] = {9, 9, 9};
        bool seenN = false, seenP = false, pointRead = false;
        EXPECT_NO_THROW(
            zxKeyPass(*in, {zxPassKey("*N", n, &seenN), zxPassKey("*P", p, &seenP).converted(&pointRead)}));
        const std::string what = c.file.back().msKey + " " + c.file.back().msValue;
        EXPECT_EQ(n, c.n) << what;
        EXPECT_EQ(p[0], c.x) << what;
        EXPECT_EQ(pointRead, c.pointRead) << what;
        // Each case uses just one of the two keys, so one of the flags is enough.
        EXPECT_EQ(seenN || seenP, true) << what;
        EXPECT_TRUE(in->remaining().empty()) << what;
    }
}

TEST(KeyPass, AFailingStreamThrowsFalse) {
    zxRef<zxCfgIStream> in = streamOf({{"*A", "1", ""}, {"*X", "x", ""}});
    // *X is not among the keys of the pass, so the failure is met while going past a record that
    // would have been kept.
    in->failOnKey("*X");
    int a = 0;
    EXPECT_THROW(zxKeyPass(*in, {zxPassKey("*A", a)}), bool);
}

TEST(KeyUse, TheStatusCheckCountsAsTheCalculationsModes) {
    EXPECT_TRUE(zxKeyUse::checking().isCheck());
    EXPECT_TRUE(zxKeyUse::checking().inModes(kzxModes3And4));
    EXPECT_TRUE(zxKeyUse::writing(4).inModes(kzxModes3And4));
    EXPECT_FALSE(zxKeyUse::writing(5).inModes(kzxModes3And4));
    // A mode outside the 32 bits of the mask, such as -1 or 40, is in no set of modes, even with
    // every bit set.
    EXPECT_FALSE(zxKeyUse::writing(-1).inModes(0xFFFFFFFFu));
    EXPECT_FALSE(zxKeyUse::writing(40).inModes(0xFFFFFFFFu));
}

} // namespace
