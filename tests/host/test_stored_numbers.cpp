// A stored double is taken in exactly the text std::to_chars writes for it, and in no other: swept over
// decimals of every length and magnitude, where the decimal and the exponent form are as long as each
// other, and past the fifteen digits that always read back as written.
#include "vqCPrPropertySet.h"
#include "vqStoredBlocks.h"
#include "zxDbStreams.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

namespace {

bool takes(const std::string& text) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    out->writeCount(1);
    for (const char* item : {"x", "double", text.c_str()})
        out->writeString(item);
    out->writeCount(0);
    out->writeString("none");
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(out->bytes());
    vqCStoredReader reader(*in);
    vqCStoredParams params;
    return vqReadStoredParams(reader, params);
}

// What the writer gives for the text's value; empty when the text is no number.
std::string writtenFor(const std::string& text) {
    double value = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::string();
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A decimal of random digits: the whole part, the fraction's zeros after the point, then digits.
std::string randomDecimal(std::mt19937_64& random) {
    std::uniform_int_distribution<int> digit(0, 9), length(0, 19), zeros(0, 8), sign(0, 3);
    std::string text = sign(random) == 0 ? "-" : "";
    const int whole = length(random) % 17;
    for (int i = 0; i < whole; ++i)
        text += static_cast<char>('0' + (i == 0 ? 1 + digit(random) % 9 : digit(random)));
    if (whole == 0) text += '0';
    const int fraction = length(random);
    if (fraction > 0 && length(random) % 3 != 0) {
        text += '.';
        text += std::string(static_cast<std::size_t>(zeros(random) % (whole == 0 ? 9 : 2)), '0');
        for (int i = 0; i < fraction; ++i)
            text += static_cast<char>('0' + digit(random));
    }
    return text;
}

// An exponent form of random digits: a mantissa with up to 17 digits, an exponent of one to three
// digits, with or without its sign.
std::string randomExponentForm(std::mt19937_64& random) {
    std::uniform_int_distribution<int> digit(0, 9), length(0, 17), power(-330, 330), form(0, 7);
    std::string text = form(random) == 0 ? "-" : "";
    text += static_cast<char>('0' + (form(random) == 0 ? 0 : 1 + digit(random) % 9));
    const int fraction = length(random) - 2;
    if (fraction > 0) text += '.';
    for (int i = 0; i < fraction; ++i)
        text += static_cast<char>('0' + digit(random));
    const int exponent = form(random) < 4 ? power(random) % 30 : power(random);
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    text += 'e';
    if (form(random) != 0) text += exponent < 0 ? '-' : '+';
    if (form(random) != 0 && magnitude.size() < 2) text += '0';
    return text + magnitude;
}

TEST(StoredNumbers, ADoubleIsTakenInTheTextTheWriterGivesItAndNoOther) {
    std::mt19937_64 random(38);
    int taken = 0;
    for (int i = 0; i < 60000; ++i) {
        const std::string text = i % 3 == 0 ? randomExponentForm(random) : randomDecimal(random);
        const bool written = writtenFor(text) == text;
        ASSERT_EQ(takes(text), written) << text << " is written " << writtenFor(text);
        taken += written;
    }
    EXPECT_GT(taken, 5000);
}

// The decimal and the exponent form side by side where one is as long as the other or one shorter.
TEST(StoredNumbers, TheShorterOfTheTwoFormsIsTakenAndTheDecimalOnATie) {
    const std::pair<const char*, bool> cases[] = {{"0.00012", true},
                                                  {"1.2e-04", false},
                                                  {"0.0001", false},
                                                  {"1e-04", true},
                                                  {"0.000123", true},
                                                  {"1.23e-04", false},
                                                  {"0.0000123", false},
                                                  {"1.23e-05", true},
                                                  {"1200000", true},
                                                  {"1.2e+06", false},
                                                  {"12000000", false},
                                                  {"1.2e+07", true},
                                                  {"123456789012345", true},
                                                  {"1234567890123456", true},
                                                  {"1e+16", true},
                                                  {"10000000000000000", false},
                                                  {"0", true},
                                                  {"-0", true},
                                                  {"0.1", true},
                                                  {"0.10", false},
                                                  {"100", true},
                                                  {"1e+02", false}};
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(writtenFor(text) == text, written) << text;
        EXPECT_EQ(takes(text), written) << text;
    }
}

} // namespace
