// Cast's own parameter-file keys: the computed keys per stock mode and mode, the stock keys read back,
// a read that runs the change rules, and Cast's failure cases. What every cycle's parameter file does
// is in ../test_shared_cfg.cpp.
#include "castCfgFixture.h"
#include "vqCfgBlockProbe.h"

#include <algorithm>

namespace {

using CastMap = zxCastCfgTest;

// The computed keys by stock mode and file mode, with "Stepfactor" 0.5 and a tool of diameter 10.
struct ComputedCase {
    short stockmode;
    int mode;
    bool allowNegative;
    std::vector<std::pair<std::string, std::string>> keys;
};

std::ostream& operator<<(std::ostream& os, const ComputedCase& c) {
    return os << "stockmode " << c.stockmode << " mode " << c.mode << (c.allowNegative ? " negative" : "");
}

class CastComputedKeys : public zxCastCfgTest, public ::testing::WithParamInterface<ComputedCase> {};

TEST_P(CastComputedKeys, WritesTheKeysOfTheModeAfterTheMappedRows) {
    const ComputedCase& c = GetParam();
    auto job = newJob();
    zxToolSet tool(10.0);
    tool.attachTo(job.set());
    job->cfg.setStepfactor(0.5);
    job->cfg.setStockmode(c.stockmode);
    job->cfg.setAllowNegativeAllowance(c.allowNegative ? 1 : 0);
    const std::vector<zxCfgRecord> records = job.write(c.mode);
    // The computed keys stand between the last mapped row and the tool-system block.
    const auto last = std::find_if(records.rbegin(), records.rend(),
                                   [](const zxCfgRecord& r) { return r.msKey == "*CHECK_PLANE"; });
    const auto toolSystem = std::find_if(records.begin(), records.end(),
                                         [](const zxCfgRecord& r) { return r.msKey == "*TOOLSYS_TCS"; });
    ASSERT_NE(last, records.rend());
    ASSERT_NE(toolSystem, records.end());
    std::vector<std::pair<std::string, std::string>> between;
    for (auto it = last.base(); it != toolSystem; ++it)
        between.emplace_back(it->msKey, it->msValue);
    EXPECT_EQ(between, c.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CastComputedKeys,
    ::testing::Values(
        ComputedCase{0, 3, false, {{"*STOCK_MODE", "0"}, {"*STOCK_MOVEMENT", "0"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{1, 4, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "0"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{2, 3, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{2, 5, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}}},
        ComputedCase{2, 2, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}}},
        ComputedCase{
            1, 0, true, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "0"}, {"*ALLOW_NEG_ALLOWANCES", "1"}}},
        ComputedCase{0,
                     4,
                     true,
                     {{"*STOCK_MODE", "0"},
                      {"*STOCK_MOVEMENT", "0"},
                      {"*HORIZUSTEL", "5"},
                      {"*ALLOW_NEG_ALLOWANCES", "1"}}},
        ComputedCase{0, 6, false, {{"*STOCK_MODE", "0"}, {"*STOCK_MOVEMENT", "0"}}}));

TEST_F(CastMap, AStockModeOutsideTheCodecWritesNeitherStockKey) {
    zxCfgValues values;
    zxStockKeys(3, false, values);
    EXPECT_TRUE(values.empty());
    zxStockKeys(-1, true, values);
    EXPECT_TRUE(values.empty());
}

// ---- Reading ----

using CastRead = zxCastCfgTest;

struct StockCase {
    const char* mode;
    const char* movement;
    short expected; // from a job whose stock mode was 1
};

class CastStockDecoding : public zxCastCfgTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(CastStockDecoding, StockKeysSetTheStockModeOrLeaveIt) {
    auto job = newJob();
    job->cfg.setStockmode(1);
    std::vector<zxCfgRecord> file;
    if (GetParam().mode) file.push_back({"*STOCK_MODE", GetParam().mode, ""});
    if (GetParam().movement) file.push_back({"*STOCK_MOVEMENT", GetParam().movement, ""});
    EXPECT_EQ(job.read(file, 3), 0);
    EXPECT_EQ(job->cfg.getStockmode(), GetParam().expected);
    EXPECT_TRUE(job->unknownParams().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CastStockDecoding,
                         ::testing::Values(StockCase{"0", "0", 0}, StockCase{"1", "0", 1},
                                           StockCase{"1", "1", 2}, StockCase{"0", "1", 1},
                                           StockCase{"1", "2", 1}, StockCase{nullptr, nullptr, 1},
                                           StockCase{"1", nullptr, 1}, StockCase{"x", "0", 1}));

// The file's values reach the job as typed input, so its change rules run: stock keys for stock mode
// 0 read into a job of stock mode 1 post "NoAppRetMacs" and disable the macros.
TEST_F(CastRead, ReadValuesRunTheChangeRules) {
    auto job = newJob();
    job->cfg.setStockmode(1);
    ASSERT_FALSE(job->hasObjMessage("NoAppRetMacs"));
    EXPECT_EQ(job.read({{"*STOCK_MODE", "0", ""}, {"*STOCK_MOVEMENT", "0", ""}}, 3), 0);
    EXPECT_EQ(job->cfg.getStockmode(), 0);
    EXPECT_TRUE(job->hasObjMessage("NoAppRetMacs"));
    short flags = 0;
    ASSERT_TRUE(job.set().getFlags("*MACRO_START", flags));
    EXPECT_TRUE(flags & 0x1);
}

// ---- Failures ----

using CastCfgFailure = zxCastCfgTest;

TEST_F(CastCfgFailure, ARefusedWriteAnswersTwoAndKeepsWhatWasWritten) {
    auto job = newJob();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    out->failOnKey("*HORIZUSTEL");
    EXPECT_EQ(job->cfgWrite(out->unknown(), 3, 0), 2);
    ASSERT_FALSE(out->records().empty());
    EXPECT_EQ(out->records().back().msKey, "*STOCK_MOVEMENT");
}

// Malformed content that the strict stream still hands over: a value that is no number fails the
// read before anything reaches the job; an unknown key passes through; duplicates fill in file
// order.
TEST_F(CastCfgFailure, MalformedEntriesFailOrPassThroughLeavingTheJobIntact) {
    auto job = newJob();
    EXPECT_EQ(
        job.read({{"*AUFMASS", "0.75", ""}, {"*STEP_FACTOR", "half", ""}, {"*ALLOW_NEG_ALLOWANCES", "1", ""}},
                 3),
        2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 0);
    EXPECT_EQ(job->mnLoadingMode, 0);

    EXPECT_EQ(job.read({}, 3), 0);
    EXPECT_EQ(job.read({{"*AUFMASS", "0.5", ""}, {"*AUFMASS", "0.6", ""}}, 3), 0);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.5);
}

} // namespace
