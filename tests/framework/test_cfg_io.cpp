// The shared parameter-file pieces: the stock-mode codec and the key pass.
#include "zxCfgIO.h"
#include "zxCfgStreams.h"

#include <gtest/gtest.h>

namespace {

struct StockRow {
    short stockmode;
    long mode;
    long movement;
    bool fourthRow;
    bool coded;
};

class StockCodec : public ::testing::TestWithParam<StockRow> {};

TEST_P(StockCodec, EncodesAndDecodesTheSamePairs) {
    const StockRow& row = GetParam();
    zxCfgValues values;
    zxStockKeys(row.stockmode, row.fourthRow, values);
    short decoded = -7;
    EXPECT_EQ(zxDecodeStockKeys(row.mode, row.movement, row.fourthRow, decoded), row.coded);
    if (!row.coded) {
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(decoded, -7);
        return;
    }
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].msKey, "*STOCK_MODE");
    EXPECT_EQ(values[0].msText, std::to_string(row.mode));
    EXPECT_EQ(values[0].meKind, zxCfgValue::eText);
    EXPECT_EQ(values[1].msKey, "*STOCK_MOVEMENT");
    EXPECT_EQ(values[1].msText, std::to_string(row.movement));
    EXPECT_EQ(decoded, row.stockmode);
}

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
    zxKeyPass(*in, {zxPassKey("*A", a, &seenA), zxPassKey("*B", b, &seenB), zxPassKey("*C", c, &seenC)});
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, -0.5);
    EXPECT_TRUE(seenA && seenB);
    EXPECT_FALSE(seenC);
    EXPECT_EQ(c, -1);
    const std::vector<zxCfgRecord> rest = {{"*X", "x", ""}, {"*Y", "y", ""}};
    EXPECT_EQ(in->remaining(), rest);

    const char* const drop[] = {"*Y", nullptr};
    zxDropKeys(*in, drop);
    const std::vector<zxCfgRecord> left = {{"*X", "x", ""}};
    EXPECT_EQ(in->remaining(), left);
}

// An entry of the pass's keys whose text does not convert is bad input: the pass throws false, for a
// number, a point with a coordinate missing or not a number, and a second entry after a good one. An
// entry of another key is no concern of the pass, whatever it holds.
TEST(KeyPass, AnEntryOfItsKeysThatDoesNotConvertThrowsFalse) {
    const std::vector<std::vector<zxCfgRecord>> files = {{{"*N", "half", ""}},
                                                         {{"*N", "", ""}},
                                                         {{"*N", "1", ""}, {"*N", "1x", ""}},
                                                         {{"*P", "1 2", ""}},
                                                         {{"*P", "1 2 x", ""}}};
    for (const std::vector<zxCfgRecord>& file : files) {
        zxRef<zxCfgIStream> in = streamOf(file);
        long n = -1;
        double p[3] = {0, 0, 0};
        EXPECT_THROW(zxKeyPass(*in, {zxPassKey("*N", n), zxPassKey("*P", p)}), bool) << file.back().msValue;
    }
    zxRef<zxCfgIStream> in = streamOf({{"*X", "x", ""}, {"*N", "4", ""}});
    long n = -1;
    zxKeyPass(*in, {zxPassKey("*N", n)});
    EXPECT_EQ(n, 4);
}

TEST(KeyPass, AFailingStreamThrowsFalse) {
    zxRef<zxCfgIStream> in = streamOf({{"*A", "1", ""}, {"*X", "x", ""}});
    in->failOnKey("*X");
    int a = 0;
    EXPECT_THROW(zxKeyPass(*in, {zxPassKey("*A", a)}), bool);
}

TEST(KeyUse, TheStatusCheckCountsAsTheCalculationsModes) {
    EXPECT_TRUE(zxKeyUse::checking().isCheck());
    EXPECT_TRUE(zxKeyUse::checking().inModes(kzxModes3And4));
    EXPECT_TRUE(zxKeyUse::writing(4).inModes(kzxModes3And4));
    EXPECT_FALSE(zxKeyUse::writing(5).inModes(kzxModes3And4));
    EXPECT_FALSE(zxKeyUse::writing(-1).inModes(0xFFFFFFFFu));
    EXPECT_FALSE(zxKeyUse::writing(40).inModes(0xFFFFFFFFu));
}

} // namespace
