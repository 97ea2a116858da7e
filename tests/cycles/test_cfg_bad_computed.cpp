// The keys the cycles read themselves (computed keys, the plunge point, the shared switches) hold bad
// input as the mapped rows do: an entry that does not convert, or a value the reader works out that
// leaves the doubles, fails the read with 2 and leaves the job as it was, whatever step of the read
// meets it (before the values are handed over, or after, for a key whose value the job takes later).
#include "zxCycleTestKit.h"

#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxJobPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BadCase {
    const char* pszCycle;
    int nMode;
    std::vector<zxCfgRecord> file; // a good mapped value is added to each
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) {
    return os << c.pszCycle << " mode " << c.nMode << ": " << c.file.front().msKey << " "
              << c.file.front().msValue;
}

const std::vector<BadCase> kCases = {
    // The plunge point of Rupp and Zfin: a damaged point is no point at the origin.
    {"Rupp", 3, {{"*ZUSTELL_PT_TCS", "1 2 x", ""}, {"*ZUSTELL_OK", "1", ""}}},
    {"Zfin", 3, {{"*ZUSTELL_PT_TCS", "1 2 x", ""}, {"*ZUSTELL_OK", "1", ""}}},
    {"Zfin", 2, {{"*ZUSTELL_PT_TCS", "1 2", ""}, {"*ZUSTELL_OK", "1", ""}}},
    {"Rupp", 3, {{"*ZUSTELL_OK", "yes", ""}, {"*ZUSTELL_PT_TCS", "1 2 3", ""}}},
    // Keys whose combinations stand for a parameter.
    {"Zfin", 3, {{"*STEP_STRATEGY", "abc", ""}, {"*SPIRAL", "0", ""}, {"*LAUF", "1", ""}}},
    {"Zfin", 3, {{"*CONNECT_SMOOTH", "x", ""}}},
    {"Zfin", 3, {{"*ZPLANES", "x", ""}}},
    {"Zfin", 6, {{"*MACRO_AUTO", "x", ""}}},
    {"Cast", 3, {{"*STOCK_MODE", "x", ""}, {"*STOCK_MOVEMENT", "0", ""}}},
    {"Rmat", 3, {{"*PAR_CUTDIR", "x", ""}, {"*LAUF", "1", ""}}},
    {"Iso", 3, {{"*LAUF", "x", ""}}},
    {"Scal", 2, {{"*ZUST_BAHN", "x", ""}}},
    {"Curv", 2, {{"*SPIRAL", "x", ""}}},
    {"Plun", 2, {{"*INV_RICHT", "x", ""}, {"*INV_ZUST", "0", ""}}},
    {"Scal", 2, {{"*INV_RICHT", "0", ""}, {"*INV_ZUST", "x", ""}}},
    // Numbers the reader turns into a parameter.
    {"Rmat", 3, {{"*REF_RADIUS", "abc", ""}}},
    {"Rupp", 3, {{"*PLANE_FACTOR", "x", ""}}},
    {"Curv", 2, {{"*ZOFFSET", "x", ""}}},
    {"Cast", 3, {{"*WCOLL_HTOL", "abc", ""}}},
    {"Rwrk", 1, {{"*WCOLL_HTOL", "", ""}}},
    // Twice a finite radius is beyond the doubles.
    {"Rmat", 3, {{"*REF_RADIUS", "1e308", ""}}},
    // Switches the job takes directly; the keys of a step are all taken before the first is set, so
    // a bad one leaves the good ones unset too.
    {"Zfin", 3, {{"*CUTCOMP", "x", ""}, {"*ALLOW_PATHCOMP", "1", ""}, {"*ALLOW_NEG_ALLOWANCES", "1", ""}}},
    {"Zfin", 3, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}, {"*ALLOW_PATHCOMP", "1", ""}}},
    {"Stoc", 3, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}, {"*BIG_STEPFACTOR_OUTIN", "1", ""}}},
    {"Rupp",
     3,
     {{"*PLANE_FACTOR", "x", ""}, {"*BIG_STEPFACTOR_OUTIN", "1", ""}, {"*ALLOW_NEG_ALLOWANCES", "1", ""}}},
    {"Rupp", 3, {{"*BIG_STEPFACTOR_OUTIN", "x", ""}}},
    {"Rmat", 3, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}, {"*REF_RADIUS", "7", ""}}},
    {"Pecl", 3, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}}},
    // Curv and Zres set negative allowances after the values were handed over.
    {"Curv", 2, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}}},
    {"Zres", 2, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}}},
};

const zxCycleTraits& cycleNamed(const char* id) {
    for (const zxCycleTraits& c : zxCycleTable())
        if (std::string(c.pszId) == id) return c;
    static const zxCycleTraits none{};
    ADD_FAILURE() << "no cycle " << id;
    return none;
}

class BadComputedKeys : public ::testing::TestWithParam<BadCase> {
protected:
    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

TEST_P(BadComputedKeys, FailTheReadAndLeaveTheJobAsItWas) {
    const BadCase& c = GetParam();
    const zxCycleTraits& cycle = cycleNamed(c.pszCycle);
    ASSERT_NE(cycle.pfnFactory, nullptr);
    zxCycleJob job(cycle, mDocument->model());
    job->consistencyCheck();
    const std::string before = zxDescribeParameters(*job.set());
    std::vector<zxCfgRecord> file = {{"*SICHDIST", "7.5", ""}};
    file.insert(file.end(), c.file.begin(), c.file.end());
    EXPECT_EQ(zxReadCfg(job.get(), file, c.nMode, 0), 2);
    EXPECT_EQ(zxDescribeParameters(*job.set()), before);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BadComputedKeys, ::testing::ValuesIn(kCases));

} // namespace
