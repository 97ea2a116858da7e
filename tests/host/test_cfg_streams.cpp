// Parameter-file streams of the in-memory host: the text format, exact numbers, key passes,
// strict reading and fault injection.
#include "vqCCfgEntry.h"
#include "zxCfgStreams.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs zxCfgOStream and zxCfgIStream against each other: entries written through the first become
// text in memory or in a file, and the second parses such text back into entries. Taking an entry
// with nextEntry removes it from the stream unless keepEntry gives it back before the next take,
// so the tests read remaining() before they drain. An output stream over a file replaces that file
// only when close succeeds. Failures are provoked on purpose through failAfter and failOnKey,
// which both stream types offer, and are lifted again with clearFaults.
const std::string kHead = "#zxcfg 1\n";
// The trailer lets the reader tell a complete file from one cut at a line end; without it, a text
// whose last line is whole would still be refused.
const std::string kEnd = "#end\n";

// Binary mode keeps the bytes as they are on disk, so a translated line end cannot hide a
// difference. A file that cannot be opened gives an empty string, the same as an empty file.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Takes every entry the stream still holds, keeping none: what a last pass sees.
std::vector<std::pair<std::string, std::string>> drain(vqICfgIStream1& in) {
    // The rewind brings entries that an earlier pass kept, and the cursor has already passed, back
    // into reach.
    std::vector<std::pair<std::string, std::string>> taken;
    in.rewind();
    vqCCfgEntry entry;
    // A nonzero answer ends the loop, so a read fault looks like the end here; a test that cares
    // about the difference compares the count or calls nextEntry itself.
    while (in.nextEntry(entry) == 0)
        taken.emplace_back(entry.key(), entry.value());
    return taken;
}

// Compares the stored bytes because == is too lenient for a round trip: 0.0 == -0.0 is true
// although the sign bit differs.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A job's writes in every form, with the mode-4 tags the calculation reads.
void writeSample(vqICfgOStream1& out) {
    // The values are chosen for what the text must do with them: 100000 has to come out without an
    // exponent, the job name needs its tab, backslash and line feed escaped, the repeated
    // *MACRO_SRAD must stay two entries, and the empty comment must still be an entry.
    EXPECT_EQ(out.writeDouble("*AUFMASS", 0.5, nullptr), 0);
    EXPECT_EQ(out.writeDouble("*DREHZAHL", 100000, nullptr), 0);
    EXPECT_EQ(out.writeString("*STOCK_MODE", "1", nullptr), 0);
    EXPECT_EQ(out.writeString("*JOBNAME", "Cast 1\tfirst\\last\n", nullptr), 0);
    EXPECT_EQ(out.writePoint("*TFB_POINT", 1, -2.5, 0.1, nullptr), 0);
    EXPECT_EQ(out.writeString("*BOUNDARY", "/tmp/jobs/17.bnd", "fc"), 0);
    EXPECT_EQ(out.writeString("*REFJOB", "12", "fa_1 pofout"), 0);
    EXPECT_EQ(out.writeDouble("*MACRO_SRAD", 2, nullptr), 0);
    EXPECT_EQ(out.writeDouble("*MACRO_SRAD", 3, nullptr), 0);
    EXPECT_EQ(out.writeString("*COMMENT", "", nullptr), 0);
}

// Must match writeSample entry for entry. A doubled backslash here is one backslash in the file,
// so the tab inside the job name appears as backslash and t, while a plain \t is the real field
// separator. The empty *COMMENT keeps its separator, since a line without one is refused as an
// entry without a value. It is built from kHead and kEnd, which therefore have to be defined above
// it.
const std::string kSampleText = kHead +
                                "*AUFMASS\t0.5\n"
                                "*DREHZAHL\t100000\n"
                                "*STOCK_MODE\t1\n"
                                "*JOBNAME\tCast 1\\tfirst\\\\last\\n\n"
                                "*TFB_POINT\t1 -2.5 0.1\n"
                                "*BOUNDARY\t/tmp/jobs/17.bnd\tfc\n"
                                "*REFJOB\t12\tfa_1 pofout\n"
                                "*MACRO_SRAD\t2\n"
                                "*MACRO_SRAD\t3\n"
                                "*COMMENT\t\n" +
                                kEnd;

// The text is asked for before close and already carries the end line, so text() shows the
// finished form of an unbroken stream without closing it.
TEST(CfgStream, WritesTheDocumentedText) {
    auto out = zxCfgOStream::overMemory();
    writeSample(*out);
    EXPECT_EQ(out->text(), kSampleText);
    EXPECT_EQ(out->close(), 0);
}

TEST(CfgStream, RoundTripOverMemoryKeepsEveryEntryInOrder) {
    auto out = zxCfgOStream::overMemory();
    writeSample(*out);
    std::string error;
    auto in = zxCfgIStream::fromText(out->text(), &error);
    ASSERT_TRUE(in) << error;
    // Compared before the drain, because draining consumes the entries that remaining() lists.
    EXPECT_EQ(in->remaining(), out->records());
    const auto taken = drain(*in);
    ASSERT_EQ(taken.size(), 10u);
    EXPECT_EQ(taken[3], std::make_pair(std::string("*JOBNAME"), std::string("Cast 1\tfirst\\last\n")));
    EXPECT_EQ(taken[7], std::make_pair(std::string("*MACRO_SRAD"), std::string("2")));
    EXPECT_EQ(taken[8], std::make_pair(std::string("*MACRO_SRAD"), std::string("3")));
    EXPECT_EQ(taken[9], std::make_pair(std::string("*COMMENT"), std::string("")));
    EXPECT_TRUE(in->remaining().empty());
}

// The inner block releases the output stream before the file is read back, so what is compared is
// the file left after a successful close and not anything the stream still holds.
TEST(CfgStream, RoundTripOverFileWritesTheSameTextAndKeepsTheTags) {
    const std::string path = testing::TempDir() + "zxCfgRoundTrip.cfg";
    {
        std::string error;
        auto out = zxCfgOStream::overFile(path, &error);
        ASSERT_TRUE(out) << error;
        writeSample(*out);
        EXPECT_EQ(out->text(), kSampleText);
        EXPECT_EQ(out->close(), 0);
    }
    EXPECT_EQ(fileText(path), kSampleText);
    std::string error;
    auto in = zxCfgIStream::fromFile(path, &error);
    ASSERT_TRUE(in) << error;
    const std::vector<zxCfgRecord> held = in->remaining();
    ASSERT_EQ(held.size(), 10u);
    EXPECT_EQ(held[5].msOptions, "fc");
    EXPECT_EQ(held[6].msOptions, "fa_1 pofout");
    EXPECT_EQ(held[0].msOptions, "");
    // Writing the read entries back as texts gives the same file: the pass-through round trip.
    auto again = zxCfgOStream::overMemory();
    // The records hold unescaped values, so writing them as strings has to escape them anew.
    // Numbers and points pass as the text they were read as, for example "1 -2.5 0.1", which is
    // why the result can equal the sample without any conversion.
    for (const zxCfgRecord& record : held)
        ASSERT_EQ(again->writeString(record.msKey.c_str(), record.msValue.c_str(),
                                     record.msOptions.empty() ? nullptr : record.msOptions.c_str()),
                  0);
    EXPECT_EQ(again->text(), kSampleText);
    std::remove(path.c_str());
}

// Each text is written both as value and as options, so both fields must escape alike. Control
// characters have to be escaped since the reader refuses them raw, and "#end" or the header text
// is harmless as a value because only the start of a line marks those lines. For the empty text
// the options are simply absent and read back as empty.
TEST(CfgStream, TextsRoundTripCharacterForCharacter) {
    const std::vector<std::string> texts = {"",
                                            " leading and trailing ",
                                            "tab\there",
                                            "two\nlines",
                                            "cr\rlf\n",
                                            "back\\slash\\",
                                            "\x01\x1f\x7f",
                                            "\\t is not a tab",
                                            "Umlaut \xC3\xA4\xC3\xB6 and \xE2\x82\xAC",
                                            "#end",
                                            "#zxcfg 1"};
    auto out = zxCfgOStream::overMemory();
    for (const std::string& text : texts)
        ASSERT_EQ(out->writeString("*TEXT", text.c_str(), text.c_str()), 0);
    auto in = zxCfgIStream::fromText(out->text());
    ASSERT_TRUE(in);
    const std::vector<zxCfgRecord> held = in->remaining();
    ASSERT_EQ(held.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(held[i].msValue, texts[i]) << i;
        EXPECT_EQ(held[i].msOptions, texts[i]) << i;
    }
}

// Exactness: every double reads back to the same bits; integral ones read back as integers.
class CfgNumbers : public testing::TestWithParam<double> {};

TEST_P(CfgNumbers, DoubleReadsBackBitForBit) {
    const double value = GetParam();
    auto out = zxCfgOStream::overMemory();
    ASSERT_EQ(out->writeDouble("*V", value, nullptr), 0);
    // One parameter gives three numbers: the value, its negation, which also covers the other sign
    // of zero, and a third of it, which usually needs many digits. For 5e-324 the third rounds to
    // zero.
    ASSERT_EQ(out->writePoint("*P", value, -value, value / 3, nullptr), 0);
    auto in = zxCfgIStream::fromText(out->text());
    ASSERT_TRUE(in);
    vqCCfgEntry entry;
    ASSERT_EQ(in->nextEntry(entry), 0);
    // The starting value occurs nowhere in the table, so a getValue that reports success without
    // storing anything is noticed.
    double read = 42.0;
    ASSERT_TRUE(entry.getValue(read)) << entry.value();
    EXPECT_TRUE(sameBits(read, value)) << entry.value();
    ASSERT_EQ(in->nextEntry(entry), 0);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(entry.getValue(x, y, z)) << entry.value();
    EXPECT_TRUE(sameBits(x, value) && sameBits(y, -value) && sameBits(z, value / 3)) << entry.value();
}

// The table sits at the edges of double: signed zeros, the smallest subnormal 5e-324, the smallest
// normal and the largest finite value, and 0.30000000000000004, which needs 17 significant digits.
// Large integral values lie around 2 to the power 53 and 63; 9007199254740993.0 is not
// representable and already rounds to 9007199254740992 in the compiler, so what must survive is
// the rounded value.
INSTANTIATE_TEST_SUITE_P(Table, CfgNumbers,
                         testing::Values(0.1, 1e-300, -0.0, 0.0, 1.0 / 3, -2.5, 0.30000000000000004, 5e-324,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::min(), 9007199254740993.0,
                                         9007199254740992.0, 1e15, 1e22, 123456789012345678.0, 9.3e18,
                                         -9223372036854775808.0, 1e300, 100000.0, 6.02214076e23));

// One integral double, the exact text it must be written as, and the long that text must convert
// to. The text is checked separately because a form such as 1e+05 would hold the same number and
// yet be a different file.
struct IntegerCase {
    double written;
    const char* text;
    long asLong;
};

class CfgIntegers : public testing::TestWithParam<IntegerCase> {};

TEST_P(CfgIntegers, IntegerWrittenAsDoubleReadsBackAsInteger) {
    const IntegerCase& c = GetParam();
    auto out = zxCfgOStream::overMemory();
    ASSERT_EQ(out->writeDouble("*N", c.written, nullptr), 0);
    EXPECT_EQ(out->records().at(0).msValue, c.text);
    auto in = zxCfgIStream::fromText(out->text());
    ASSERT_TRUE(in);
    vqCCfgEntry entry;
    ASSERT_EQ(in->nextEntry(entry), 0);
    long asLong = -7;
    EXPECT_TRUE(entry.getValue(asLong));
    EXPECT_EQ(asLong, c.asLong);
    // The int overload is tried only when the expected long fits an int, so the cast below cannot
    // change the number. -7 is in no table row and shows up an output that was never stored.
    if (c.asLong >= std::numeric_limits<int>::min() && c.asLong <= std::numeric_limits<int>::max()) {
        int asInt = -7;
        EXPECT_TRUE(entry.getValue(asInt));
        EXPECT_EQ(asInt, static_cast<int>(c.asLong));
    }
}

// Negative zero keeps its sign in the text, "-0", and still converts to the integer 0. The lowest
// value is spelled -2147483647L - 1 because 2147483648 does not fit a 32-bit long, and negation
// would apply only after the literal was typed.
INSTANTIATE_TEST_SUITE_P(Table, CfgIntegers,
                         testing::Values(IntegerCase{0, "0", 0}, IntegerCase{-0.0, "-0", 0},
                                         IntegerCase{1, "1", 1}, IntegerCase{-1, "-1", -1},
                                         IntegerCase{100000, "100000", 100000},
                                         IntegerCase{2147483647, "2147483647", 2147483647},
                                         IntegerCase{-2147483648.0, "-2147483648", -2147483647L - 1},
                                         IntegerCase{1e9, "1000000000", 1000000000L}));

// A refused argument is not a stream failure: no record is added, isBroken stays false, and the
// next valid write succeeds. This differs from an injected count fault or an overlong line, after
// which the stream takes nothing more.
TEST(CfgStream, NonFiniteNumbersAndBadArgumentsAreRefusedWithoutBreakingTheStream) {
    auto out = zxCfgOStream::overMemory();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each is named, with its value, for the writer's caller to tell.
    EXPECT_NE(out->writeDouble("*V", nan, nullptr), 0);
    EXPECT_EQ(out->error(), "the parameter file's entry *V would hold nan, which is not a finite number");
    EXPECT_NE(out->writeDouble("*V", -inf, nullptr), 0);
    EXPECT_EQ(out->error(), "the parameter file's entry *V would hold -inf, which is not a finite number");
    EXPECT_NE(out->writePoint("*P", 1, inf, 2, nullptr), 0);
    EXPECT_EQ(out->error(), "the parameter file's entry *P would hold 1 inf 2, which is not a finite point");
    EXPECT_NE(out->writeString("*S", nullptr, nullptr), 0);
    // Each key would damage the line structure or be refused on reading: a tab would split the
    // field, a line feed the line, and a leading # belongs to the header and end lines. Blanks,
    // empty keys and characters outside ASCII are refused as well.
    for (const char* key :
         {static_cast<const char*>(nullptr), "", "two words", "tab\tkey", "#end", "new\nline", "\xC3\xA4"})
        EXPECT_NE(out->writeString(key, "x", nullptr), 0) << (key ? key : "(null)");
    EXPECT_TRUE(out->records().empty());
    EXPECT_FALSE(out->isBroken());
    EXPECT_EQ(out->writeString("*S", "x", ""), 0); // an empty tag is no tag
    EXPECT_EQ(out->text(), kHead + "*S\tx\n" + kEnd);
}

// The key pass: consume the pass's keys, give back the others; later passes see only what was kept.
TEST(CfgStream, KeyPassesConsumeTheirKeysAndKeepTheRest) {
    auto in = zxCfgIStream::fromText(kHead + "*A\t1\n*B\t2\n*A\t3\n*C\t4\n" + kEnd);
    ASSERT_TRUE(in);
    std::vector<long> values;
    in->rewind();
    vqCCfgEntry entry;
    while (in->nextEntry(entry) == 0) {
        if (!entry.hasKey("*A")) {
            // The give-back has to come before the next nextEntry, since it concerns only the
            // entry taken last. Here 1 and 3 are collected from *A while *B and *C are returned,
            // and the drain after it finds exactly those two.
            EXPECT_EQ(in->keepEntry(), 0);
            continue;
        }
        long value = 0;
        EXPECT_TRUE(entry.getValue(value));
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<long>{1, 3}));
    const auto rest = drain(*in);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].first, "*B");
    EXPECT_EQ(rest[1].first, "*C");
    EXPECT_TRUE(in->remaining().empty());
    EXPECT_EQ(in->nextEntry(entry), vqICfgIStream1::eEnd);
}

// Follows the one remembered entry through its states: none at first, set by a take, cleared by a
// keep, by a rewind and by reaching the end. *A is kept and so is found again after the rewind; *B
// is not kept before that rewind and is gone for good. The second *A is lost the same way when the
// next take meets the end, leaving nothing.
TEST(CfgStream, KeepEntryGivesBackOnlyTheEntryJustTaken) {
    auto in = zxCfgIStream::fromText(kHead + "*A\t1\n*B\t2\n" + kEnd);
    ASSERT_TRUE(in);
    vqCCfgEntry entry;
    EXPECT_NE(in->keepEntry(), 0); // nothing taken yet
    ASSERT_EQ(in->nextEntry(entry), 0);
    EXPECT_TRUE(entry.hasKey("*A"));
    ASSERT_NE(in->lastTaken(), nullptr);
    EXPECT_EQ(in->lastTaken()->msKey, "*A");
    EXPECT_EQ(in->keepEntry(), 0);
    EXPECT_NE(in->keepEntry(), 0); // already given back
    EXPECT_EQ(in->lastTaken(), nullptr);
    ASSERT_EQ(in->nextEntry(entry), 0); // the cursor moved on past the kept entry
    EXPECT_TRUE(entry.hasKey("*B"));
    EXPECT_EQ(in->rewind(), 0);
    EXPECT_NE(in->keepEntry(), 0); // a rewind forgets the taken entry: *B is consumed
    ASSERT_EQ(in->nextEntry(entry), 0);
    EXPECT_TRUE(entry.hasKey("*A"));
    vqCCfgEntry untouched;
    EXPECT_EQ(in->nextEntry(untouched), vqICfgIStream1::eEnd);
    EXPECT_NE(in->keepEntry(), 0); // the end takes nothing
    EXPECT_EQ(in->remaining().size(), 0u);
    EXPECT_EQ(in->rewind(), 0);
    EXPECT_EQ(in->nextEntry(entry), vqICfgIStream1::eEnd);
}

TEST(CfgStream, AnEmptyFileHasNoEntries) {
    auto out = zxCfgOStream::overMemory();
    EXPECT_EQ(out->text(), kHead + kEnd);
    auto in = zxCfgIStream::fromText(out->text());
    ASSERT_TRUE(in);
    vqCCfgEntry entry;
    EXPECT_EQ(in->nextEntry(entry), vqICfgIStream1::eEnd);
}

// Strict reading: each malformed input is refused as a whole, naming its line.
struct MalformedCfg {
    const char* name;
    std::string text;
    const char* error; // the start of the error text
};

// gtest finds this by argument-dependent lookup and so it must stay in the namespace of
// MalformedCfg. It prints the short name instead of the raw text, which can be 64 KiB long or
// binary.
void PrintTo(const MalformedCfg& input, std::ostream* os) {
    *os << input.name;
}

class CfgMalformed : public testing::TestWithParam<MalformedCfg> {};

TEST_P(CfgMalformed, IsRefusedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(zxCfgIStream::fromText(GetParam().text, &error));
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; any
    // detail the message adds after the prefix is left open.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CfgMalformed,
    testing::Values(
        MalformedCfg{"Empty", "", "line 1: empty"},
        MalformedCfg{"NoHeader", "*A\t1\n" + kEnd, "line 1: not a parameter file"},
        MalformedCfg{"OtherVersion", "#zxcfg 2\n" + kEnd, "line 1: not a parameter file"},
        MalformedCfg{"HeaderWithCrOnly", "#zxcfg 1\r#end\r", "line 1: not a parameter file"},
        MalformedCfg{"LineTooLong", kHead + "*A\t" + std::string(65534, '1') + "\n" + kEnd,
                     "line 2: longer than 65536 bytes"},
        MalformedCfg{"HeaderCut", "#zxcfg", "line 1: not a parameter file"},
        MalformedCfg{"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                     "line 1: not a parameter file"},
        MalformedCfg{"CutInALine", kHead + "*A\t1\n*B\t2", "line 3: cut short (no end of line)"},
        MalformedCfg{"CutAtALine", kHead + "*A\t1\n*B\t2\n", "line 4: cut short (no \"#end\" line)"},
        MalformedCfg{"HeaderOnly", kHead, "line 2: cut short (no \"#end\" line)"},
        MalformedCfg{"TrailerCut", kHead + "#end", "line 2: cut short (no end of line)"},
        MalformedCfg{"TextAfterTheEnd", kHead + kEnd + "*A\t1\n", "line 3: text after the end line"},
        MalformedCfg{"EmptyLine", kHead + "*A\t1\n\n" + kEnd, "line 3: empty line"},
        MalformedCfg{"KeyWithoutValue", kHead + "*AUFMASS\n" + kEnd, "line 2: entry without a value"},
        MalformedCfg{"EmptyKey", kHead + "\t0.5\n" + kEnd, "line 2: bad key"},
        MalformedCfg{"KeyWithBlank", kHead + "*AUF MASS\t0.5\n" + kEnd, "line 2: bad key"},
        MalformedCfg{"CommentLine", kHead + "#note\t1\n" + kEnd, "line 2: bad key"},
        MalformedCfg{"NulInKey", kHead + std::string("*A\0B\t1\n", 7) + kEnd, "line 2: bad key"},
        MalformedCfg{"TooManyFields", kHead + "*A\t1\tfc\textra\n" + kEnd, "line 2: too many fields"},
        MalformedCfg{"EmptyOptions", kHead + "*A\t1\t\n" + kEnd, "line 2: empty options"},
        MalformedCfg{"UnknownEscape", kHead + "*A\tC:\\path\n" + kEnd, "line 2: unknown escape"},
        MalformedCfg{"EscapeCut", kHead + "*A\tend\\\n" + kEnd, "line 2: escape cut short"},
        MalformedCfg{"BadHexEscape", kHead + "*A\t\\xZ1\n" + kEnd, "line 2: bad \\x escape"},
        MalformedCfg{"HexEscapeCut", kHead + "*A\t\\x4\n" + kEnd, "line 2: bad \\x escape"},
        MalformedCfg{"EscapedNul", kHead + "*A\t\\x00\n" + kEnd, "line 2: escaped NUL"},
        MalformedCfg{"RawControlCharacter", kHead + "*A\t1\x01\n" + kEnd, "line 2: control character"},
        MalformedCfg{"RawCarriageReturn", kHead + "*A\t1\r2\n" + kEnd, "line 2: control character"},
        MalformedCfg{"TwoCarriageReturns", kHead + "*A\t1\r\r\n" + kEnd, "line 2: control character"},
        MalformedCfg{"NulInValue", kHead + std::string("*A\t1\0\n", 6) + kEnd, "line 2: control character"},
        MalformedCfg{"ControlInOptions", kHead + "*A\t1\tf\x02\n" + kEnd, "line 2: control character"}),
    [](const testing::TestParamInfo<MalformedCfg>& info) { return std::string(info.param.name); });

// A file from Windows: CR LF ends a line like LF, on every line or some, and the longest line the
// reader takes reads.
TEST(CfgStream, CrLfLineEndsReadLikeLf) {
    std::string error;
    // The escaped \r in *B must survive as a character of the value, while the raw CR before each
    // LF is dropped as part of the line end. A raw CR elsewhere in a line is refused.
    auto crlf = zxCfgIStream::fromText("#zxcfg 1\r\n*A\t1\r\n*B\t\\r x\tfc\r\n*C\t3\n#end\r\n", &error);
    ASSERT_TRUE(crlf) << error;
    const std::vector<zxCfgRecord> expected = {{"*A", "1", ""}, {"*B", "\r x", "fc"}, {"*C", "3", ""}};
    EXPECT_EQ(crlf->remaining(), expected);
    // Key and tab take 3 bytes and the digits 65533, exactly 65536. The line ends in CR LF, so it
    // reads only if the CR is not counted against the bound.
    const std::string longest = "*A\t" + std::string(65536 - 3, '1');
    auto longLine = zxCfgIStream::fromText(kHead + longest + "\r\n" + kEnd, &error);
    ASSERT_TRUE(longLine) << error;
    EXPECT_EQ(longLine->remaining().at(0).msValue.size(), 65536u - 3);
}

// A value that is no number is the reader's concern, not the stream's: the entry comes through and
// converting it fails, leaving the caller's fallback.
TEST(CfgStream, AValueThatIsNoNumberComesThroughAndDoesNotConvert) {
    auto in = zxCfgIStream::fromText(kHead + "*AUFMASS\tabc\n*TFB_POINT\t1 2\n" + kEnd);
    ASSERT_TRUE(in);
    vqCCfgEntry entry;
    ASSERT_EQ(in->nextEntry(entry), 0);
    double value = 0.2;
    EXPECT_FALSE(entry.getValue(value));
    // A failed conversion leaves the variable alone, which is what lets a caller preset its
    // default and ignore the answer. The point with two numbers instead of three fails likewise
    // and must not store the first one.
    EXPECT_EQ(value, 0.2);
    ASSERT_EQ(in->nextEntry(entry), 0);
    double x = 7, y = 7, z = 7;
    EXPECT_FALSE(entry.getValue(x, y, z));
    EXPECT_EQ(x, 7);
}

TEST(CfgStream, MissingOrMalformedFilesAreReportedWithTheirName) {
    const std::string missing = testing::TempDir() + "no/such/zxCast.cfg";
    std::string error;
    EXPECT_FALSE(zxCfgIStream::fromFile(missing, &error));
    EXPECT_EQ(error, "cannot read " + missing + ": No such file or directory");
    // The output stream reports an unreachable path when it is created, not first at close, so a
    // caller learns of it before writing anything.
    EXPECT_FALSE(zxCfgOStream::overFile(missing, &error));
    EXPECT_EQ(error, "cannot write " + missing + ": No such file or directory");

    const std::string bad = testing::TempDir() + "zxBad.cfg";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(bad, std::ios::binary) << kHead << "*A\t1\n";
    EXPECT_FALSE(zxCfgIStream::fromFile(bad, &error));
    EXPECT_EQ(error, bad + ": line 3: cut short (no \"#end\" line)");
    std::remove(bad.c_str());
}

// Fault injection on writing: a broken stream leaves the file it was to replace as it was.
TEST(CfgStream, WriteFaultBreaksTheStreamAndLeavesTheOldFile) {
    const std::string path = testing::TempDir() + "zxCfgFault.cfg";
    std::ofstream(path, std::ios::binary) << kHead << "*OLD\t1\n" << kEnd;
    const std::string old = fileText(path);
    {
        auto out = zxCfgOStream::overFile(path);
        ASSERT_TRUE(out);
        // The count covers successful writes: *A and *B pass, *C fails and breaks the stream.
        // Clearing the faults afterwards does not mend it, since a stream with a missing entry
        // must not become a file.
        out->failAfter(2);
        EXPECT_EQ(out->writeDouble("*A", 1, nullptr), 0);
        EXPECT_EQ(out->writeString("*B", "2", nullptr), 0);
        EXPECT_NE(out->writePoint("*C", 1, 2, 3, nullptr), 0);
        EXPECT_TRUE(out->isBroken());
        out->clearFaults();
        EXPECT_NE(out->writeDouble("*D", 4, nullptr), 0); // broken stays broken
        EXPECT_EQ(out->records().size(), 2u);
        // The text of a broken stream has no end line, so even if it reached a reader it would be
        // refused as cut short.
        EXPECT_EQ(out->text(), kHead + "*A\t1\n*B\t2\n");
        EXPECT_NE(out->close(), 0);
    }
    EXPECT_EQ(fileText(path), old);
    // A whole stream that is released without close, or discarded, leaves the file too.
    {
        auto out = zxCfgOStream::overFile(path);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->writeDouble("*A", 1, nullptr), 0);
    }
    EXPECT_EQ(fileText(path), old);
    {
        auto out = zxCfgOStream::overFile(path);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->writeDouble("*A", 1, nullptr), 0);
        out->discard();
        // After a discard, close has nothing to deliver and answers 0. Success of close alone
        // therefore does not prove that the file was replaced.
        EXPECT_EQ(out->close(), 0);
    }
    EXPECT_EQ(fileText(path), old);
    std::remove(path.c_str());
}

// The writer holds the reader's line bound: a line of 65536 bytes without its line end, as written,
// escapes and tag included, writes and reads back; a byte more refuses the write at that entry, named
// with its line, breaks the stream and leaves the old file.
TEST(CfgStream, AnEntryWhoseLineWouldPassTheReadersBoundIsRefused) {
    // Bytes are counted as written: 3 for "*A" and its tab, then the value with each tab as two
    // characters, then a tab and the tag if there is one. So 32766 tabs and an x give 3 + 65532 +
    // 1 = 65536, and 65530 digits with "fc" give 3 + 65530 + 3 = 65536.
    const struct {
        const char* what;
        std::string value;
        const char* options;
        std::size_t bytes; // of the line, without its line end
    } cases[] = {
        {"plain, at the bound", std::string(65536 - 3, '1'), nullptr, 65536},
        {"plain, a byte past", std::string(65536 - 2, '1'), nullptr, 65537},
        {"escaped, at the bound", std::string(32766, '\t') + "x", nullptr, 65536},
        {"escaped, a byte past", std::string(32767, '\t'), nullptr, 65537},
        {"with a tag, at the bound", std::string(65536 - 6, '1'), "fc", 65536},
        {"with a tag, a byte past", std::string(65536 - 5, '1'), "fc", 65537},
    };
    const std::string path = testing::TempDir() + "zxCfgLongLine.cfg";
    for (const auto& c : cases) {
        // Laid down anew for every case, because a case that fits replaces the file and the next
        // one needs a known old content to compare with.
        std::ofstream(path, std::ios::binary) << kHead << "*OLD\t1\n" << kEnd;
        const std::string old = fileText(path);
        auto out = zxCfgOStream::overFile(path);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(out->writeDouble("*FIRST", 1, nullptr), 0) << c.what;
        const int answer = out->writeString("*A", c.value.c_str(), c.options);
        const bool fits = c.bytes <= zxCfgFormat::kMaxLineBytes;
        if (!fits) {
            EXPECT_NE(answer, 0) << c.what;
            EXPECT_TRUE(out->isBroken()) << c.what;
            EXPECT_EQ(out->error(), "cannot write " + path + ": its entry *A on line 3 would be " +
                                        std::to_string(c.bytes) +
                                        " bytes, longer than the 65536 bytes (64 KiB) a parameter-file line "
                                        "may hold")
                << c.what;
            EXPECT_NE(out->close(), 0) << c.what;
            EXPECT_EQ(fileText(path), old) << c.what;
            continue;
        }
        ASSERT_EQ(answer, 0) << c.what;
        ASSERT_EQ(out->close(), 0) << c.what << ": " << out->error();
        std::string error;
        auto in = zxCfgIStream::fromFile(path, &error);
        ASSERT_TRUE(in) << c.what << ": " << error;
        const std::vector<zxCfgRecord> expected = {{"*FIRST", "1", ""},
                                                   {"*A", c.value, c.options ? c.options : ""}};
        EXPECT_EQ(in->remaining(), expected) << c.what;
    }
    // Over memory the refusal says the same of the parameter file.
    auto memory = zxCfgOStream::overMemory();
    EXPECT_NE(memory->writeString("*A", std::string(65536 - 2, '1').c_str(), nullptr), 0);
    EXPECT_EQ(memory->error(),
              "the parameter file's entry *A on line 2 would be 65537 bytes, longer than the "
              "65536 bytes (64 KiB) a parameter-file line may hold");
    std::remove(path.c_str());
}

// A key fault refuses only the matching entry and leaves the stream whole, so later writes and the
// end line still appear. failAfter, by contrast, breaks the output stream for good.
TEST(CfgStream, KeyFaultFailsOnlyThatKey) {
    auto out = zxCfgOStream::overMemory();
    out->failOnKey("*HORIZUSTEL");
    EXPECT_EQ(out->writeString("*STOCK_MODE", "1", nullptr), 0);
    EXPECT_NE(out->writeDouble("*HORIZUSTEL", 5, nullptr), 0);
    EXPECT_EQ(out->writeString("*ALLOW_NEG_ALLOWANCES", "1", nullptr), 0);
    EXPECT_FALSE(out->isBroken());
    EXPECT_EQ(out->text(), kHead + "*STOCK_MODE\t1\n*ALLOW_NEG_ALLOWANCES\t1\n" + kEnd);
}

// Fault injection on reading: eFailed instead of an entry; the entry stays in the stream.
TEST(CfgStream, ReadFaultAfterNEntriesFailsEveryLaterTake) {
    auto in = zxCfgIStream::fromText(kSampleText);
    ASSERT_TRUE(in);
    // Two entries can be taken and then each take fails, also after a rewind, until the faults are
    // cleared. The failed take forgets the entry before it, so *DREHZAHL can no longer be given
    // back and 8 of the 10 sample entries remain. Once cleared, reading resumes with the third.
    in->failAfter(2);
    vqCCfgEntry entry;
    EXPECT_EQ(in->nextEntry(entry), 0);
    EXPECT_EQ(in->nextEntry(entry), 0);
    EXPECT_TRUE(entry.hasKey("*DREHZAHL"));
    EXPECT_EQ(in->nextEntry(entry), vqICfgIStream1::eFailed);
    EXPECT_TRUE(entry.hasKey("*DREHZAHL")); // left as it was
    EXPECT_NE(in->keepEntry(), 0);
    in->rewind();
    EXPECT_EQ(in->nextEntry(entry), vqICfgIStream1::eFailed);
    EXPECT_EQ(in->remaining().size(), 8u);
    in->clearFaults();
    EXPECT_EQ(in->nextEntry(entry), 0);
    EXPECT_TRUE(entry.hasKey("*STOCK_MODE"));
}

TEST(CfgStream, ReadFaultOnAKeyStopsThereAndKeepsTheEntry) {
    auto in = zxCfgIStream::fromText(kHead + "*A\t1\n*B\t2\n*C\t3\n" + kEnd);
    ASSERT_TRUE(in);
    in->failOnKey("*B");
    vqCCfgEntry entry;
    EXPECT_EQ(in->nextEntry(entry), 0);
    EXPECT_EQ(in->keepEntry(), 0);
    EXPECT_EQ(in->nextEntry(entry), vqICfgIStream1::eFailed);
    // The second take fails on *B again, which shows that a failed take does not move the cursor
    // past the entry. *A was kept, so all three entries are still held, and the drain finds them
    // after its rewind.
    EXPECT_EQ(in->nextEntry(entry), vqICfgIStream1::eFailed);
    EXPECT_EQ(in->remaining().size(), 3u);
    in->clearFaults();
    EXPECT_EQ(drain(*in).size(), 3u);
}

// Each successful queryInterface adds a reference that the caller has to release with relRef, and
// a failed one returns null and adds none. The counts of 1 at the end prove that every query here
// was paired with its release. Names are compared with case, so the upper-case spelling finds
// nothing.
TEST(CfgStream, StreamsAnswerTheirInterfacesByExactName) {
    auto out = zxCfgOStream::overMemory();
    auto in = zxCfgIStream::fromText(kHead + kEnd);
    ASSERT_TRUE(in);
    void* face = out->unknown()->queryInterface("vqICfgOStream1");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(static_cast<vqICfgOStream1*>(face), static_cast<vqICfgOStream1*>(out.get()));
    EXPECT_EQ(out->refCount(), 2);
    // A cast from void* adjusts no address, so releasing through vqIUnknown relies on that base
    // lying at the very address the query returned. For the input stream, the comparison of
    // identity and inFace below checks this.
    static_cast<vqIUnknown*>(face)->relRef();
    EXPECT_EQ(out->unknown()->queryInterface("vqICfgIStream1"), nullptr);
    EXPECT_EQ(out->unknown()->queryInterface("VQICFGOSTREAM1"), nullptr);
    EXPECT_EQ(in->unknown()->queryInterface(vqICfgOStream1::kName), nullptr);
    void* inFace = in->unknown()->queryInterface(vqICfgIStream1::kName);
    ASSERT_NE(inFace, nullptr);
    static_cast<vqIUnknown*>(inFace)->relRef();
    void* identity = in->unknown()->queryInterface("vqIUnknown");
    EXPECT_EQ(identity, inFace);
    static_cast<vqIUnknown*>(identity)->relRef();
    EXPECT_EQ(out->refCount(), 1);
    EXPECT_EQ(in->refCount(), 1);
}

} // namespace
