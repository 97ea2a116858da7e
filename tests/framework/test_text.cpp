// Text comparisons, the name-index key, flag changes through a generic object, and the CRC-32.
#include "vqCCalcCrc32.h"
#include "vqCScStringTCHARRef.h"
#include "vqIGenericObject.h"
#include "vqTextCompare.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not on its size.
// For example, 7 gives 1 - 0 = 1 and -7 gives 0 - 1 = -1.
int sign(int v) {
    return (v > 0) - (v < 0);
}

struct CompareCase {
    const char* a;
    const char* b;
    int withCase;
    int withoutCase;
};

class TextCompare : public testing::TestWithParam<CompareCase> {};

// Each pair is also compared the other way round, where the sign must flip. An ordering that was
// not symmetrical would be useless for sorting.
TEST_P(TextCompare, OrdersAsTheCaseRuleSays) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(sign(stringCompare(c.a, c.b)), c.withCase);
    EXPECT_EQ(sign(stringCompareNoCase(c.a, c.b)), c.withoutCase);
    EXPECT_EQ(sign(stringCompare(c.b, c.a)), -c.withCase);
    EXPECT_EQ(sign(stringCompareNoCase(c.b, c.a)), -c.withoutCase);
}

// Expected signs follow the byte values. '_' is 0x5F, above 'A' (0x41) but below 'a' (0x61), so
// ignoring case has to fold to small letters. "z" before "\xC3\xA4" needs bytes compared as
// unsigned, because 0xC3 as a signed char would be negative and sort first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCompare,
    testing::Values(CompareCase{"vqICfgIO1", "vqICfgIO1", 0, 0}, CompareCase{"VQICFGIO1", "vqicfgio1", -1, 0},
                    CompareCase{"Cast", "CAST", 1, 0}, CompareCase{"Iso", "Isom", -1, -1},
                    CompareCase{"", "", 0, 0}, CompareCase{"", "a", -1, -1},
                    CompareCase{"Zres", "Zfin", 1, 1},
                    // '_' lies between the capitals and the small letters: folding changes the order.
                    CompareCase{"_", "A", 1, -1},
                    // Multibyte letters have no case here and sort after ASCII by their bytes.
                    CompareCase{"\xC3\xA4", "\xC3\x84", 1, 1}, CompareCase{"z", "\xC3\xA4", -1, -1},
                    CompareCase{"\xC3\xA4x", "\xC3\xA4X", 1, 0}));

TEST(StringFind, FindsAPartAtTheStartOfACharacter) {
    const char* name = "vqICfgIO1";
    EXPECT_EQ(stringFind(name, " "), nullptr);
    const char* mangled = "struct vqICfgOStream1";
    // The result points at the match itself, so the blank that was searched for is still the first
    // character.
    EXPECT_STREQ(stringFind(mangled, " "), " vqICfgOStream1");
    // An empty part matches at once, at the start of the text.
    EXPECT_EQ(stringFind(name, ""), name);
    EXPECT_EQ(stringFind(name, "IO1"), name + 6);
    EXPECT_EQ(stringFind(name, "IO2"), nullptr);
    EXPECT_EQ(stringFind("", "a"), nullptr);
    // "\x84" is the second byte of the character "\xC3\x84": no match inside a character.
    EXPECT_EQ(stringFind("\xC3\x84", "\x84"), nullptr);
    // The literal is split because a hex escape takes in as many hex digits as follow it, and the
    // "b" would otherwise become part of "\x84".
    const char* mixed = "a\xC3\x84"
                        "b";
    EXPECT_EQ(stringFind(mixed, "\xC3\x84"), mixed + 1);
    // Offsets count bytes, not characters: 'a' is at 0, the two-byte letter at 1 and 2, and 'b' at
    // 3.
    EXPECT_EQ(stringFind(mixed, "b"), mixed + 3);
    EXPECT_EQ(stringFind("\xC3", "x"), nullptr) << "a character cut short ends the text";
}

// The key serves in ordered containers, so it must give a strict order even for null: a key is
// never less than itself, and null comes before any text.
TEST(NameIndexKey, NullSortsFirstAndTwoNullsAreEqual) {
    const vqCScStringTCHARRef none(nullptr);
    const vqCScStringTCHARRef a("a");
    const vqCScStringTCHARRef b("b");
    const vqCScStringTCHARRef A("A");
    EXPECT_TRUE(none < a);
    EXPECT_FALSE(a < none);
    EXPECT_FALSE(none < none);
    EXPECT_TRUE(none <= none);
    EXPECT_TRUE(none <= a);
    EXPECT_FALSE(a <= none);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a <= a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(A < a) << "with regard to case";

    // The entries are given out of order and with a null key among them, so the first and last
    // values show that the map sorted them by the key's own comparison.
    std::map<vqCScStringTCHARRef, int> index{{b, 2}, {none, 0}, {a, 1}};
    EXPECT_EQ(index.begin()->second, 0);
    EXPECT_EQ(index.rbegin()->second, 2);
}

// A generic object whose only property is "n"; it counts its flag reads and writes.
class FlagObject : public vqIGenericObject {
public:
    bool addRef() override { return true; }
    bool relRef() override { return true; }
    void* queryInterface(const char*) override { return nullptr; }
    nQarn::ifBoolean propertyExists(const char*, Bag*) override { return false; }
    nQarn::ifErrorStatus remove(const char*, Bag*) override { return nQarn::ifError; }
    nQarn::ifBoolean getValue(const char*, vqCGenVal&, Bag*) override { return false; }
    nQarn::ifBoolean setValue(const char*, const vqCGenVal&, Bag*) override { return false; }
    nQarn::ifBoolean getFlags(const char* name, short& flags, Bag*) override {
        ++mnReads;
        // The read is counted even for an unknown name, and flags is then left as the caller had
        // it.
        if (std::string(name) != "n") return false;
        flags = mnFlags;
        return true;
    }
    nQarn::ifBoolean setFlags(const char* name, short flags, Bag*) override {
        ++mnWrites;
        // The word is noted before the name is checked, so a test can see what was about to be
        // written even when the write is refused.
        mnWritten = flags;
        if (std::string(name) != "n") return false;
        mnFlags = flags;
        return true;
    }
    nQarn::ifBoolean getRestrictions(const char*, const vqCValResBase*&, Bag*) override { return false; }
    nQarn::ifBoolean setRestrictions(const char*, const vqCValResBase&, Bag*) override { return false; }
    nQarn::ifBoolean removeRestrictions(const char*, Bag*) override { return false; }
    nQarn::ifErrorStatus getParent(vqIUnknown**, Bag*) override { return nQarn::ifError; }
    nQarn::ifErrorStatus setChild(const char*, vqIUnknown*, Bag*) override { return nQarn::ifError; }
    nQarn::ifErrorStatus getChild(const char*, vqIUnknown**, Bag*) override { return nQarn::ifError; }
    nQarn::ifErrorStatus getChildEnum(vqIObjectEnum**, Bag*) override { return nQarn::ifError; }
    nQarn::ifErrorStatus setReference(const char*, vqIUnknown*, Bag*) override { return nQarn::ifError; }
    nQarn::ifErrorStatus getReference(const char*, vqIUnknown**, Bag*) override { return nQarn::ifError; }
    nQarn::ifErrorStatus getReferenceEnum(vqIObjectEnum**, Bag*) override { return nQarn::ifError; }
    nQarn::ifErrorStatus getReferencingEnum(vqIObjectEnum**, Bag*) override { return nQarn::ifError; }

    short mnFlags = 0x20;
    short mnWritten = -1;
    int mnReads = 0;
    int mnWrites = 0;
};

TEST(GenericObjectFlags, SetEnabledChangesOnlyTheDisabledBit) {
    FlagObject object;
    // Disabling sets bit 0x1 and keeps the rest: 0x20 becomes 0x21, and enabling brings back 0x20.
    EXPECT_TRUE(object.setEnabled("n", false));
    EXPECT_EQ(object.mnFlags, 0x21);
    EXPECT_TRUE(object.setEnabled("n", true));
    EXPECT_EQ(object.mnFlags, 0x20);
    object.mnFlags = static_cast<short>(0xA3);
    // Clearing the mask 0x2 from 0xA3 leaves 0xA1; bits 0x80, 0x20 and 0x1 stay.
    EXPECT_TRUE(object.setFlagMask("n", 0x2, false));
    EXPECT_EQ(object.mnFlags, static_cast<short>(0xA1));
    // Three changes so far, each made of exactly one read and one write.
    EXPECT_EQ(object.mnReads, 3);
    EXPECT_EQ(object.mnWrites, 3);
}

TEST(GenericObjectFlags, UnreadableFlagsCountAsZeroAndTheWriteAnswers) {
    FlagObject object;
    // The read fails, so the change starts from 0 and 0x1 alone is written. The answer is that of
    // the write, which refuses the name.
    EXPECT_FALSE(object.setEnabled("missing", false));
    EXPECT_EQ(object.mnWritten, 0x1);
    EXPECT_FALSE(object.setFlagMask("missing", 0x8, true));
    EXPECT_EQ(object.mnWritten, 0x8);
}

std::uint32_t crcOf(const std::string& bytes) {
    vqCCalcCrc32 crc;
    crc.update(bytes.data(), bytes.size());
    return crc.value();
}

TEST(Crc32, StartsAtAllOnesAndGivesTheStandardValues) {
    vqCCalcCrc32 fresh;
    EXPECT_EQ(fresh.mnCrc, 0xFFFFFFFFu);
    // The value is the complement of the running register: with no bytes, all ones turn into 0.
    EXPECT_EQ(fresh.value(), 0u);
    EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
    EXPECT_EQ(crcOf("a"), 0xE8B7BE43u);
    EXPECT_EQ(crcOf("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // The string is built with a length because a plain literal would end at the zero byte. That
    // byte still alters the result, since the register does not start at zero.
    EXPECT_EQ(crcOf(std::string(1, '\0')), 0xD202EF8Du);

    // Cutting "123456789" into 4 and 5 bytes must give the same value as one call, so the register
    // has to carry over between updates.
    vqCCalcCrc32 pieces;
    pieces.update("1234", 4);
    pieces.update("56789", 5);
    EXPECT_EQ(pieces.value(), 0xCBF43926u) << "the value runs on across updates";
}
} // namespace
