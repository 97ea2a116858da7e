// The keys the cycles read themselves (computed keys, the legacy clearance, the plunge point, the
// shared switches) when an entry's text does not convert: the reader does not test the conversion, so
// its variable keeps the value it held, the key's fallback or an earlier entry's, and the read goes on
// as if the entry held that value. Only a plunge point is refused: its fallback would be a valid point
// at the origin that the file never gave, so such a read fails with 2 and leaves the job as it was.
#include "zxCycleTestKit.h"

#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxJobPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const zxCycleTraits& cycleNamed(const char* id) {
    for (const zxCycleTraits& c : zxCycleTable())
        if (std::string(c.pszId) == id) return c;
    static const zxCycleTraits none{};
    ADD_FAILURE() << "no cycle " << id;
    return none;
}

// A good mapped value goes with every file, so that a read that takes nothing still has work to do.
std::vector<zxCfgRecord> withMapped(std::vector<zxCfgRecord> file) {
    file.insert(file.begin(), zxCfgRecord{"*SICHDIST", "7.5", ""});
    return file;
}

struct FallbackCase {
    const char* pszCycle;
    int nMode;
    std::vector<zxCfgRecord> bad;
    std::vector<zxCfgRecord> asIf; // the same file with the value the reader holds for the bad entry
};

std::ostream& operator<<(std::ostream& os, const FallbackCase& c) {
    return os << c.pszCycle << " mode " << c.nMode << ": " << c.bad.back().msKey << " "
              << c.bad.back().msValue;
}

const std::vector<FallbackCase> kFallbacks = {
    // The legacy clearance starts at 0.2, an empty text too; a later bad entry keeps the earlier one.
    {"Cast", 3, {{"*WCOLL_HTOL", "abc", ""}}, {{"*WCOLL_HTOL", "0.2", ""}}},
    {"Zfin", 0, {{"*WCOLL_HTOL", "abc", ""}}, {{"*WCOLL_HTOL", "0.2", ""}}},
    {"Rupp", 0, {{"*WCOLL_HTOL", "", ""}}, {{"*WCOLL_HTOL", "0.2", ""}}},
    {"Stoc", 2, {{"*WCOLL_HTOL", "x", ""}}, {{"*WCOLL_HTOL", "0.2", ""}}},
    {"Pecl", 3, {{"*WCOLL_HTOL", "abc", ""}}, {{"*WCOLL_HTOL", "0.2", ""}}},
    {"Rwrk", 1, {{"*WCOLL_HTOL", "", ""}}, {{"*WCOLL_HTOL", "0.2", ""}}},
    {"Zfin",
     3,
     {{"*WCOLL_HTOL", "0.5", ""}, {"*WCOLL_HTOL", "abc", ""}},
     {{"*WCOLL_HTOL", "0.5", ""}, {"*WCOLL_HTOL", "0.5", ""}}},
    // Keys whose combinations stand for a parameter: the fallback stands for none, or for its own row.
    {"Zfin",
     3,
     {{"*SPIRAL", "0", ""}, {"*LAUF", "1", ""}, {"*STEP_STRATEGY", "abc", ""}},
     {{"*SPIRAL", "0", ""}, {"*LAUF", "1", ""}, {"*STEP_STRATEGY", "-1", ""}}},
    {"Zfin", 3, {{"*CONNECT_SMOOTH", "x", ""}}, {{"*CONNECT_SMOOTH", "-1", ""}}},
    {"Zfin",
     3,
     {{"*STEP_MODE", "2", ""}, {"*ZPLANES", "x", ""}},
     {{"*STEP_MODE", "2", ""}, {"*ZPLANES", "-1", ""}}},
    {"Zfin", 6, {{"*MACRO_AUTO", "x", ""}}, {{"*MACRO_AUTO", "0", ""}}},
    {"Cast",
     3,
     {{"*STOCK_MOVEMENT", "0", ""}, {"*STOCK_MODE", "x", ""}},
     {{"*STOCK_MOVEMENT", "0", ""}, {"*STOCK_MODE", "-1", ""}}},
    {"Rmat",
     3,
     {{"*LAUF", "1", ""}, {"*PAR_CUTDIR", "x", ""}},
     {{"*LAUF", "1", ""}, {"*PAR_CUTDIR", "-1", ""}}},
    {"Iso", 3, {{"*LAUF", "x", ""}}, {{"*LAUF", "-1", ""}}},
    {"Scal", 2, {{"*ZUST_BAHN", "x", ""}}, {{"*ZUST_BAHN", "-1", ""}}},
    {"Curv", 2, {{"*SPIRAL", "x", ""}}, {{"*SPIRAL", "0", ""}}},
    {"Plun",
     2,
     {{"*INV_ZUST", "0", ""}, {"*INV_RICHT", "x", ""}},
     {{"*INV_ZUST", "0", ""}, {"*INV_RICHT", "0", ""}}},
    {"Scal",
     2,
     {{"*INV_RICHT", "0", ""}, {"*INV_ZUST", "x", ""}},
     {{"*INV_RICHT", "0", ""}, {"*INV_ZUST", "0", ""}}},
    // Numbers the reader turns into a parameter.
    {"Rmat", 3, {{"*REF_RADIUS", "abc", ""}}, {{"*REF_RADIUS", "-1", ""}}},
    {"Rupp", 3, {{"*PLANE_FACTOR", "x", ""}}, {{"*PLANE_FACTOR", "0", ""}}},
    {"Curv", 2, {{"*ZOFFSET", "x", ""}}, {{"*ZOFFSET", "0", ""}}},
    // Switches the job takes directly.
    {"Zfin",
     3,
     {{"*ALLOW_PATHCOMP", "1", ""}, {"*ALLOW_NEG_ALLOWANCES", "1", ""}, {"*CUTCOMP", "x", ""}},
     {{"*ALLOW_PATHCOMP", "1", ""}, {"*ALLOW_NEG_ALLOWANCES", "1", ""}, {"*CUTCOMP", "0", ""}}},
    {"Stoc",
     3,
     {{"*BIG_STEPFACTOR_OUTIN", "1", ""}, {"*ALLOW_NEG_ALLOWANCES", "x", ""}},
     {{"*BIG_STEPFACTOR_OUTIN", "1", ""}, {"*ALLOW_NEG_ALLOWANCES", "0", ""}}},
    {"Rupp", 3, {{"*BIG_STEPFACTOR_OUTIN", "x", ""}}, {{"*BIG_STEPFACTOR_OUTIN", "0", ""}}},
    {"Pecl", 3, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}}, {{"*ALLOW_NEG_ALLOWANCES", "0", ""}}},
    {"Zres", 2, {{"*ALLOW_NEG_ALLOWANCES", "x", ""}}, {{"*ALLOW_NEG_ALLOWANCES", "0", ""}}},
    // A plunge point whose "*ZUSTELL_OK" is no number, or that the read does not take, makes nothing up.
    {"Rupp",
     3,
     {{"*ZUSTELL_PT_TCS", "1 2 3", ""}, {"*ZUSTELL_OK", "yes", ""}},
     {{"*ZUSTELL_PT_TCS", "1 2 3", ""}, {"*ZUSTELL_OK", "-1", ""}}},
    {"Zfin",
     3,
     {{"*ZUSTELL_OK", "0", ""}, {"*ZUSTELL_PT_TCS", "1 2 x", ""}},
     {{"*ZUSTELL_OK", "0", ""}, {"*ZUSTELL_PT_TCS", "0 0 0", ""}}},
    {"Rupp",
     1,
     {{"*ZUSTELL_OK", "1", ""}, {"*ZUSTELL_PT_TCS", "1 2 x", ""}},
     {{"*ZUSTELL_OK", "1", ""}, {"*ZUSTELL_PT_TCS", "0 0 0", ""}}},
    // A point given once keeps it, whatever a later entry holds.
    {"Zfin",
     3,
     {{"*ZUSTELL_OK", "1", ""}, {"*ZUSTELL_PT_TCS", "1 2 3", ""}, {"*ZUSTELL_PT_TCS", "1 2", ""}},
     {{"*ZUSTELL_OK", "1", ""}, {"*ZUSTELL_PT_TCS", "1 2 3", ""}, {"*ZUSTELL_PT_TCS", "1 2 3", ""}}},
};

class BadComputedKeys : public ::testing::TestWithParam<FallbackCase> {
protected:
    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

// A job reads the file, and another the same file with the fallback written out: both accept it and
// end alike, parameters and pass-through entries.
TEST_P(BadComputedKeys, ReadAsTheirFallback) {
    const FallbackCase& c = GetParam();
    const zxCycleTraits& cycle = cycleNamed(c.pszCycle);
    ASSERT_NE(cycle.pfnFactory, nullptr);
    zxCycleJob bad(cycle, mDocument->model());
    zxCycleJob asIf(cycle, mDocument->model());
    bad->consistencyCheck();
    asIf->consistencyCheck();
    EXPECT_EQ(zxReadCfg(bad.get(), withMapped(c.bad), c.nMode, 0), 0);
    EXPECT_EQ(zxReadCfg(asIf.get(), withMapped(c.asIf), c.nMode, 0), 0);
    EXPECT_EQ(zxDescribeParameters(*bad.set()), zxDescribeParameters(*asIf.set()));
    EXPECT_EQ(bad->unknownParams(), asIf->unknownParams());
    EXPECT_EQ(bad->mnLoadingMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BadComputedKeys, ::testing::ValuesIn(kFallbacks));

// "*WCOLL_HTOL" that is no number gives both clearances 0.2, in every cycle that reads it: whatever
// they held, the read puts 0.2 into "HolderClearance" and "HeadClearance".
TEST(LegacyClearance, ANonNumberGivesBothClearancesTheFallback) {
    zxAgreeingUser user;
    zxRef<zxDocument> document = zxDocument::metric();
    for (const char* id : {"Zfin", "Rupp", "Cast", "Stoc", "Pecl"}) {
        for (const char* text : {"abc", ""}) {
            zxCycleJob job(cycleNamed(id), document->model());
            job->consistencyCheck();
            ASSERT_TRUE(propSet(job.set(), "HolderClearance", 1.5)) << id;
            ASSERT_TRUE(propSet(job.set(), "HeadClearance", 2.5)) << id;
            EXPECT_EQ(zxReadCfg(job.get(), {{"*WCOLL_HTOL", text, ""}}, 0, 0), 0) << id << " " << text;
            EXPECT_EQ(job.value<double>("HolderClearance"), 0.2) << id << " " << text;
            EXPECT_EQ(job.value<double>("HeadClearance"), 0.2) << id << " " << text;
        }
    }
}

struct RefusedCase {
    const char* pszCycle;
    int nMode;
    std::vector<zxCfgRecord> file;
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) {
    return os << c.pszCycle << " mode " << c.nMode << ": " << c.file.front().msKey << " "
              << c.file.front().msValue;
}

class BadPlungePoint : public ::testing::TestWithParam<RefusedCase> {
protected:
    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

// A plunge point the read takes ("*ZUSTELL_OK" 1, a mode that carries it) whose entries never read
// as three numbers fails the read, whichever entry comes first, and the job is as it was.
TEST_P(BadPlungePoint, FailsTheReadAndLeavesTheJobAsItWas) {
    const RefusedCase& c = GetParam();
    const zxCycleTraits& cycle = cycleNamed(c.pszCycle);
    ASSERT_NE(cycle.pfnFactory, nullptr);
    zxCycleJob job(cycle, mDocument->model());
    job->consistencyCheck();
    const std::string before = zxDescribeParameters(*job.set());
    EXPECT_EQ(zxReadCfg(job.get(), withMapped(c.file), c.nMode, 0), 2);
    EXPECT_EQ(zxDescribeParameters(*job.set()), before);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadPlungePoint,
    ::testing::Values(RefusedCase{"Rupp", 3, {{"*ZUSTELL_PT_TCS", "1 2 x", ""}, {"*ZUSTELL_OK", "1", ""}}},
                      RefusedCase{"Zfin", 3, {{"*ZUSTELL_PT_TCS", "1 2 x", ""}, {"*ZUSTELL_OK", "1", ""}}},
                      RefusedCase{"Zfin", 2, {{"*ZUSTELL_OK", "1", ""}, {"*ZUSTELL_PT_TCS", "1 2", ""}}},
                      RefusedCase{"Rupp",
                                  0,
                                  {{"*ZUSTELL_PT_TCS", "", ""},
                                   {"*ZUSTELL_OK", "1", ""},
                                   {"*ZUSTELL_PT_TCS", "a b c", ""}}}));

} // namespace
