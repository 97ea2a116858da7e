// Parameter-file entries: key test and the typed readers, which leave their variables alone when the
// text does not read, and the host's log of what they read; the message object's placeholders.
#include "vqCCfgEntry.h"
#include "vqCCfgEntryLog.h"
#include "vqCMessage.h"
#include "zxCfgStreams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CfgEntry, KeysCompareExactly) {
    const vqCCfgEntry entry("*JOBID", "17");
    EXPECT_TRUE(entry.hasKey("*JOBID"));
    EXPECT_FALSE(entry.hasKey("*jobid"));
    EXPECT_FALSE(entry.hasKey("*JOBID "));
    EXPECT_FALSE(entry.hasKey(nullptr));
    EXPECT_STREQ(entry.key(), "*JOBID");
    EXPECT_STREQ(entry.value(), "17");
}

struct NumberCase {
    const char* text;
    bool readsDouble;
    double asDouble;
    bool readsInt;
    long asInt;
};

class CfgEntryNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CfgEntryNumbers, ReadOrLeaveTheVariable) {
    const NumberCase& c = GetParam();
    const vqCCfgEntry entry("K", c.text);
    double d = -99.0;
    int i = -99;
    long l = -99;
    EXPECT_EQ(entry.getValue(d), c.readsDouble);
    EXPECT_DOUBLE_EQ(d, c.readsDouble ? c.asDouble : -99.0);
    EXPECT_EQ(entry.getValue(i), c.readsInt);
    EXPECT_EQ(i, c.readsInt ? int(c.asInt) : -99);
    EXPECT_EQ(entry.getValue(l), c.readsInt);
    EXPECT_EQ(l, c.readsInt ? c.asInt : -99L);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CfgEntryNumbers,
    ::testing::Values(NumberCase{"2.5", true, 2.5, true, 3}, NumberCase{"abc", false, 0, false, 0},
                      NumberCase{"3", true, 3.0, true, 3}, NumberCase{"2.0", true, 2.0, true, 2},
                      NumberCase{" -4 ", true, -4.0, true, -4}, NumberCase{"", false, 0, false, 0},
                      NumberCase{"1 2", false, 0, false, 0}));

TEST(CfgEntry, ThreeNumbersAllOrNone) {
    double x = 9, y = 9, z = 9;
    EXPECT_TRUE(vqCCfgEntry("P", "1 2.5 -3").getValue(x, y, z));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 2.5);
    EXPECT_DOUBLE_EQ(z, -3);
    EXPECT_TRUE(vqCCfgEntry("P", "4, 5, 6").getValue(x, y, z));
    EXPECT_DOUBLE_EQ(z, 6);
    for (const char* bad : {"1 2", "1 2 3 4", "1,,2 3", "1 x 3", ",1 2 3", "1 2 3,", ""}) {
        EXPECT_FALSE(vqCCfgEntry("P", bad).getValue(x, y, z)) << bad;
        EXPECT_DOUBLE_EQ(x, 4) << bad;
    }
    vqCString text;
    EXPECT_TRUE(vqCCfgEntry("P", "any text").getValue(text));
    EXPECT_EQ(text, vqCString("any text"));
}

// While the host keeps a log, every read is counted by its key and a failed one is noted with the line
// its stream took it from (the header is line 1) and what the variables still hold, the fallback or
// an earlier entry's value. A log opened meanwhile takes the reads until it goes; without a log nothing
// is noted.
TEST(CfgEntryLog, NotesTheReadsAndTheFailedOnesWithTheirLines) {
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(
        {{"*N", "0.5", ""}, {"*N", "abc", ""}, {"*P", "1 2", ""}, {"*I", "", ""}, {"*T", "text", ""}});
    vqCCfgEntryLog log;
    double n = 0.2, p[3] = {0, 0, 0};
    long i = -1;
    vqCString t;
    vqCCfgEntry entry;
    for (int k = 0; k < 5; ++k) {
        ASSERT_EQ(in->nextEntry(entry), vqICfgIStream1::eEntry);
        EXPECT_EQ(vqCCfgEntryLog::lineOf(entry), std::size_t(k + 2));
        const std::string key = entry.key();
        if (key == "*N") entry.getValue(n);
        if (key == "*P") entry.getValue(p[0], p[1], p[2]);
        if (key == "*I") entry.getValue(i);
        if (key == "*T") entry.getValue(t);
    }
    using Failure = vqCCfgEntryLog::Failure;
    ASSERT_EQ(log.failures().size(), 3u);
    EXPECT_EQ(log.failureCount(), 3u);
    const Failure& number = log.failures()[0];
    EXPECT_EQ(number.msKey, "*N");
    EXPECT_EQ(number.mnLine, 3u);
    EXPECT_EQ(number.meKind, Failure::eNumber);
    EXPECT_EQ(number.mdKept[0], 0.5) << "the earlier entry's value";
    EXPECT_EQ(log.failures()[1].meKind, Failure::ePoint);
    EXPECT_EQ(log.failures()[1].mnLine, 4u);
    EXPECT_EQ(log.failures()[2].meKind, Failure::eInteger);
    EXPECT_EQ(log.failures()[2].mnKept, -1);
    EXPECT_EQ(log.use("*N").mnRead, 2u);
    EXPECT_EQ(log.use("*T").mnRead, 1u);
    EXPECT_EQ(log.use("*X").mnRead, 0u);

    // An entry of no stream has no line; a log opened meanwhile takes the reads until it goes.
    {
        vqCCfgEntryLog inner;
        vqCCfgEntry("*Q", "x").getValue(n);
        ASSERT_EQ(inner.failures().size(), 1u);
        EXPECT_EQ(inner.failures()[0].mnLine, 0u);
        vqCCfgEntryLog::noteGathered(vqCCfgEntry("*G", "name"));
        EXPECT_EQ(inner.use("*G").mnGathered, 1u);
    }
    EXPECT_EQ(log.failureCount(), 3u);
    vqCCfgEntry("*Q", "x").getValue(n);
    EXPECT_EQ(log.failureCount(), 4u);
}

TEST(CfgEntryLog, CountsFailuresBeyondTheOnesItKeeps) {
    vqCCfgEntryLog log;
    double n = 0.2;
    for (std::size_t k = 0; k < vqCCfgEntryLog::kMaxFailures + 50; ++k)
        vqCCfgEntry("*N", "x").getValue(n);
    EXPECT_EQ(log.failures().size(), vqCCfgEntryLog::kMaxFailures);
    EXPECT_EQ(log.failureCount(), vqCCfgEntryLog::kMaxFailures + 50);
}

TEST(Message, PlaceholdersTakeNumbersAndTextsByName) {
    vqCMessage m("Key", "[A] and [B], [A] again");
    EXPECT_TRUE(m.insertParameter(7L, "A"));
    EXPECT_TRUE(m.insertParameter("[A]", "B"));
    EXPECT_FALSE(m.insertParameter(1, "C"));
    EXPECT_FALSE(m.insertParameter(nullptr, "A"));
    EXPECT_FALSE(m.insertParameter(1, nullptr));
    EXPECT_STREQ(static_cast<const char*>(m), "7 and [A], 7 again")
        << "an inserted text is not searched again";
    EXPECT_STREQ(m.key(), "Key");
    vqCMessage empty(nullptr, nullptr);
    EXPECT_STREQ(empty.text(), "");
}

} // namespace
