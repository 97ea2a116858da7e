// Document streams of the in-memory host: round trips, object references, strict reading, faults.
#include "zxDbStreams.h"
#include "zxDocFileLayout.h"
#include "zxObjectRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A host-style object with two faces, counting its references, to check identity and ownership.
class Probe : public vqIUnknown {
public:
    // Every call goes on to the owner, so a reference taken through this face counts in the same
    // mnRefs, and asking it for "vqIUnknown" gives the Probe's own address. That makes the two
    // pointers one object with one identity.
    struct Other : vqIUnknown {
        Probe* mpOwner;
        explicit Other(Probe* owner) : mpOwner(owner) {}
        bool addRef() override { return mpOwner->addRef(); }
        bool relRef() override { return mpOwner->relRef(); }
        void* queryInterface(const char* name) override { return mpOwner->queryInterface(name); }
    };

    // Counts only. The probes live in the fixture or on a test's stack, so the count rules no
    // lifetime and tests can read it at any moment.
    bool addRef() override {
        ++mnRefs;
        return true;
    }
    // Deletes nothing at zero, which lets a test still look at mnRefs after the last reference was
    // given back.
    bool relRef() override {
        --mnRefs;
        return true;
    }
    // A face found comes with a reference the caller must give back; an unknown name gives null
    // and leaves the count alone. Names are compared exactly.
    void* queryInterface(const char* name) override {
        // Stands for an object that does not even answer "vqIUnknown". With no identity to ask
        // for, the registry and the writer have to refuse it.
        if (mbFaceless) return nullptr;
        if (std::strcmp(name, "vqIUnknown") == 0) {
            addRef();
            return static_cast<vqIUnknown*>(this);
        }
        if (std::strcmp(name, "Other") == 0) {
            addRef();
            return static_cast<vqIUnknown*>(&mOther);
        }
        return nullptr;
    }
    vqIUnknown* other() { return &mOther; }

    // Starts at 0 rather than 1, so the number is exactly the references others hold: 1 once a
    // registry knows the probe.
    long mnRefs = 0;
    bool mbFaceless = false;
    // Points back into this very Probe. A copied Probe would keep the pointer to the one it was
    // copied from, so use probes in place.
    Other mOther{this};
};

// Least significant byte first, by shifting, so the result does not depend on the machine's byte
// order: 0x01020304 gives 04 03 02 01.
std::string u32(std::uint32_t v) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((v >> shift) & 0xFF);
    return out;
}
// Eight bytes, the four letters and the version. The first item therefore begins at position 8.
const std::string kHeader = std::string("ZXDB") + u32(2);
const std::string kHeaderV1 = std::string("ZXDB") + u32(1);
// A checked object header over the items that follow it (version 2).
std::string objectItem(std::uint32_t id, const std::string& tag, const std::string& items) {
    // Gives the header alone. The items only go into its size and check value, so a test must
    // append them again itself to get a whole object.
    return zxDocObjectHeader(id, tag, items);
}
// Kind byte 2, the length in four bytes, then the text without a terminator: "ab" takes 7 bytes
// and an empty text 5.
std::string stringItem(const std::string& text) {
    return std::string(1, '\2') + u32(text.size()) + text;
}
std::string countItem(std::uint32_t n) {
    return std::string(1, '\3') + u32(n);
}
// Kind byte 4 and the id. Id 0 stands for a null reference.
std::string refItem(std::uint32_t id) {
    return std::string(1, '\4') + u32(id);
}

// Writes the same small block every test of the format reads: what a job's blocks look like.
std::string sampleBlock(zxDbOStream& out, vqIUnknown* a, vqIUnknown* b) {
    // EXPECT, not ASSERT, because this function returns a value and googletest's fatal checks need
    // a void function.
    EXPECT_EQ(out.writeObject(7, "Jobdef@Cast"), 0);
    EXPECT_EQ(out.writeCount(4), 0);
    EXPECT_EQ(out.writeString("*PRFSET"), 0);
    // Announces the three references that follow; expectSampleBlock reads this number before it
    // loops over them.
    EXPECT_EQ(out.writeCount(3), 0);
    EXPECT_EQ(out.writeObjectRef(a), 0);
    EXPECT_EQ(out.writeObjectRef(nullptr), 0);
    // With a fresh registry a gets id 1 and b id 2 in the order written; the null between them
    // uses up no id.
    EXPECT_EQ(out.writeObjectRef(b), 0);
    EXPECT_EQ(out.writeString(""), 0);
    EXPECT_EQ(out.writeString("Umlaut \xC3\xA4 and\ttab\nline"), 0);
    // The largest number the four bytes of a count can hold.
    EXPECT_EQ(out.writeCount(0xFFFFFFFFul), 0);
    // All bytes of the stream so far, with its header and whatever was written before this call,
    // not just this block.
    return out.bytes();
}

// Reads in exactly the order of sampleBlock, so change both together. A and b are the identities
// expected back, even if another face was written. A fatal failure leaves only this function, and
// the calling test goes on.
void expectSampleBlock(zxDbIStream& in, vqIUnknown* a, vqIUnknown* b) {
    std::uint32_t id = 0;
    vqCString text;
    unsigned long count = 0;
    ASSERT_EQ(in.readObject(id, text), 0);
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(text.str(), "Jobdef@Cast");
    ASSERT_EQ(in.readCount(count), 0);
    EXPECT_EQ(count, 4ul);
    ASSERT_EQ(in.readString(text), 0);
    EXPECT_EQ(text.str(), "*PRFSET");
    ASSERT_EQ(in.readCount(count), 0);
    ASSERT_EQ(count, 3ul);
    vqIUnknown* expected[] = {a, nullptr, b};
    for (vqIUnknown* want : expected) {
        // A non-null value that is no object, so the null reference passes only if the read really
        // stores null. It is compared, not followed.
        vqIUnknown* got = reinterpret_cast<vqIUnknown*>(1);
        ASSERT_EQ(in.readObjectRef(&got), 0);
        EXPECT_EQ(got, want);
        // A resolved reference comes with a count for the caller, which has to go back or the
        // probe's count stays too high.
        if (got) got->relRef();
    }
    ASSERT_EQ(in.readString(text), 0);
    EXPECT_EQ(text.str(), "");
    ASSERT_EQ(in.readString(text), 0);
    EXPECT_EQ(text.str(), "Umlaut \xC3\xA4 and\ttab\nline");
    ASSERT_EQ(in.readCount(count), 0);
    EXPECT_EQ(count, 0xFFFFFFFFul);
    EXPECT_TRUE(in.atEnd());
    vqCDbItem item;
    // The end has an answer of its own, eEnd, which tells it from a failed read.
    EXPECT_EQ(in.readItem(item), zxDbIStream::eEnd);
}

class DbStreamTest : public testing::Test {
protected:
    std::shared_ptr<zxObjectRegistry> mRegistry = std::make_shared<zxObjectRegistry>();
    Probe mA, mB;
};

TEST_F(DbStreamTest, RoundTripOverMemory) {
    auto out = zxDbOStream::overMemory(mRegistry);
    // The second object is written through its other face but expected back as &mB. Reader and
    // writer share mRegistry, so the ids lead back to the same probes.
    const std::string bytes = sampleBlock(*out, &mA, mB.other());
    auto in = zxDbIStream::fromBytes(bytes, mRegistry);
    ASSERT_TRUE(in->hasHeader());
    expectSampleBlock(*in, &mA, &mB);
}

TEST_F(DbStreamTest, RoundTripOverFileGivesTheSameBytes) {
    const std::string path = testing::TempDir() + "zx_db_roundtrip.zxdb";
    std::string memoryBytes;
    {
        auto memory = zxDbOStream::overMemory(mRegistry);
        // Both writers use one registry, so the objects keep their ids and the two outputs can be
        // compared byte for byte.
        memoryBytes = sampleBlock(*memory, &mA, &mB);
    }
    {
        std::string error;
        auto file = zxDbOStream::overFile(path, mRegistry, &error);
        ASSERT_TRUE(file) << error;
        sampleBlock(*file, &mA, &mB);
        // Closed and checked before the file is opened for reading, so that a failure to finish
        // the file shows here and not as a bad read.
        EXPECT_EQ(file->close(), 0);
    }
    std::string error;
    auto in = zxDbIStream::fromFile(path, mRegistry, &error);
    ASSERT_TRUE(in) << error;
    expectSampleBlock(*in, &mA, &mB);
    // A second reader from the start, since the first now stands at the end.
    auto again = zxDbIStream::fromFile(path, mRegistry);
    vqCDbItem item;
    // The stream header is no item and does not come out of readItem, so it is put in front by
    // hand.
    std::string reread = kHeader;
    // Puts the file together again from its items: the kind byte, then the item's raw data. It
    // equals the memory stream only if mData holds everything after the kind byte, for an object
    // its size and check value too.
    while (again->readItem(item) == 0) {
        reread += static_cast<char>(item.mnKind);
        reread.append(reinterpret_cast<const char*>(item.mData.data()), item.mData.size());
    }
    EXPECT_EQ(reread, memoryBytes);
    std::remove(path.c_str());
}

TEST_F(DbStreamTest, LayoutIsLittleEndianAndLengthPrefixed) {
    auto out = zxDbOStream::overMemory(mRegistry);
    ASSERT_EQ(out->writeString("ab"), 0);
    // Four different bytes, so that any wrong order would show.
    ASSERT_EQ(out->writeCount(0x01020304ul), 0);
    ASSERT_EQ(out->writeObjectRef(&mA), 0);
    ASSERT_EQ(out->writeObject(2, "T"), 0);
    // The lengths 7 and 5 are given because the literals hold NUL bytes, at which a plain string
    // would stop. "ab" stands in a literal of its own since a and b are hex digits and would be
    // taken into the \x00 before them.
    const std::string items = std::string("\x02\x02\x00\x00\x00"
                                          "ab",
                                          7) +
                              std::string("\x03\x04\x03\x02\x01", 5) + std::string("\x04\x01\x00\x00\x00", 5);
    // An object's header: id, size and check value of what follows it (nothing yet), tag.
    const std::string empty = std::string("\x01\x02\x00\x00\x00", 5) + u32(0) +
                              u32(zxDocCheckValue(2, "T", "")) + std::string("\x01\x00\x00\x00T", 5);
    EXPECT_EQ(out->bytes(), kHeader + items + empty);
    // What follows is the object's until the next header: size and check value grow with it.
    ASSERT_EQ(out->writeCount(9), 0);
    // A new header ends the object before it: object 2 now covers the 5 bytes of the count, and
    // object 3 starts with size 0.
    ASSERT_EQ(out->writeObject(3, "U"), 0);
    EXPECT_EQ(out->bytes(),
              kHeader + items + objectItem(2, "T", countItem(9)) + countItem(9) + objectItem(3, "U", ""));
}

TEST_F(DbStreamTest, VersionOneWithoutCheckValuesIsStillRead) {
    // A version 1 object is the kind byte, id 7, tag length 11 and the tag, with neither size nor
    // check value. The count and the text follow directly.
    const std::string bytes =
        kHeaderV1 + std::string(1, '\1') + u32(7) + u32(11) + "Jobdef@Cast" + countItem(4) + stringItem("x");
    auto in = zxDbIStream::fromBytes(bytes);
    EXPECT_EQ(in->version(), 1u);
    std::uint32_t id = 0;
    vqCString text;
    unsigned long count = 0;
    ASSERT_EQ(in->readObject(id, text), 0);
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(text.str(), "Jobdef@Cast");
    EXPECT_EQ(in->readCount(count), 0);
    EXPECT_EQ(in->readString(text), 0);
    EXPECT_TRUE(in->atEnd());
}

// CRC-32 finds every one-bit error: whatever bit of a written object flips, the read of its header is
// refused (a flipped kind byte makes it no object header at all), and the stream header's flips all
// leave a header this host does not read.
TEST_F(DbStreamTest, EveryOneBitFlipOfAnObjectIsRefused) {
    auto out = zxDbOStream::overMemory(mRegistry);
    const std::string bytes = sampleBlock(*out, &mA, &mB);
    // Each round flips one bit in a fresh copy. Bit 13, for example, is in byte 1 with mask 32.
    // Version 2 can become 3 or 0 in its lowest two bits but not 1, which differs in two bits, so
    // no flip yields the older readable version.
    for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        std::string flipped = bytes;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        auto in = zxDbIStream::fromBytes(flipped, mRegistry);
        std::uint32_t id = 0;
        vqCString tag;
        EXPECT_NE(in->readObject(id, tag), 0) << "bit " << bit;
        // A refused stream header leaves the position at 0, a refused object leaves it right after
        // the 8 header bytes.
        EXPECT_EQ(in->position(), in->hasHeader() ? kHeader.size() : 0u);
    }
}

TEST_F(DbStreamTest, ReadItemScansEveryKindUntilTheEnd) {
    auto out = zxDbOStream::overMemory(mRegistry);
    sampleBlock(*out, &mA, &mB);
    auto in = zxDbIStream::fromBytes(out->bytes(), mRegistry);
    std::vector<std::pair<int, std::string>> seen;
    vqCDbItem item;
    // The text of counts and references is their number in decimal, a reference's being its id,
    // hence 1, 0 and 2 for mA, null and mB.
    while (in->readItem(item) == 0)
        seen.emplace_back(item.mnKind, item.msText.str());
    const std::vector<std::pair<int, std::string>> expected = {
        {vqCDbItem::eObject, "Jobdef@Cast"},
        {vqCDbItem::eCount, "4"},
        {vqCDbItem::eString, "*PRFSET"},
        {vqCDbItem::eCount, "3"},
        {vqCDbItem::eObjectRef, "1"},
        {vqCDbItem::eObjectRef, "0"},
        {vqCDbItem::eObjectRef, "2"},
        {vqCDbItem::eString, ""},
        {vqCDbItem::eString, "Umlaut \xC3\xA4 and\ttab\nline"},
        {vqCDbItem::eCount, "4294967295"}};
    EXPECT_EQ(seen, expected);
    // Reading on at the end keeps failing and does not start over.
    EXPECT_NE(in->readItem(item), 0);
}

// The registry: one id per identity, a held reference per known object, and given ids on reading.
TEST_F(DbStreamTest, RegistryGivesOneIdPerObjectAndHoldsItUntilDestroyed) {
    {
        // In a block of its own, so that the counts after it show what the registry's end gives
        // back.
        zxObjectRegistry registry;
        // Null starts at 9, so the expected 0 must have been stored by idFor.
        std::uint32_t first = 0, second = 0, other = 0, null = 9;
        ASSERT_TRUE(registry.idFor(&mA, first));
        // Another address of the same object: it must get id 1 again and cost no second reference.
        ASSERT_TRUE(registry.idFor(mA.other(), second));
        ASSERT_TRUE(registry.idFor(&mB, other));
        ASSERT_TRUE(registry.idFor(nullptr, null));
        EXPECT_EQ(first, 1u);
        EXPECT_EQ(second, first);
        EXPECT_EQ(other, 2u);
        EXPECT_EQ(null, 0u);
        EXPECT_EQ(mA.mnRefs, 1);
        EXPECT_EQ(registry.resolve(0), nullptr);
        EXPECT_EQ(registry.resolve(3), nullptr);
        // Resolving adds a reference for the caller on top of the registry's own, which makes 2
        // until relRef below.
        vqIUnknown* found = registry.resolve(1);
        EXPECT_EQ(found, &mA);
        EXPECT_EQ(mA.mnRefs, 2);
        found->relRef();
    }
    EXPECT_EQ(mA.mnRefs, 0);
    EXPECT_EQ(mB.mnRefs, 0);
}

TEST_F(DbStreamTest, RegistryBindsGivenIdsAndRefusesClashes) {
    zxObjectRegistry registry;
    EXPECT_TRUE(registry.bind(5, &mA));
    EXPECT_TRUE(registry.bind(5, mA.other())); // the same object again
    EXPECT_FALSE(registry.bind(5, &mB));       // the id stands for another object
    EXPECT_FALSE(registry.bind(6, &mA));       // the object has another id
    // Id 0 means no object in a stream, so nothing may be bound to it.
    EXPECT_FALSE(registry.bind(0, &mB));
    EXPECT_FALSE(registry.bind(7, nullptr));
    // Neither the repeated bind nor a refused one took a reference: mA is held once, mB not at
    // all.
    EXPECT_EQ(mA.mnRefs, 1);
    EXPECT_EQ(mB.mnRefs, 0);
    std::uint32_t id = 0;
    ASSERT_TRUE(registry.idFor(&mB, id));
    // Binding 5 did not move the ids given out, so the first free one is 1.
    EXPECT_EQ(id, 1u);
    Probe third;
    std::uint32_t bound = 0;
    // Takes the id that would be given next, so the fourth probe must be passed on to 3.
    EXPECT_TRUE(registry.bind(2, &third));
    ASSERT_TRUE(registry.idFor(&third, bound));
    EXPECT_EQ(bound, 2u);
    Probe fourth;
    ASSERT_TRUE(registry.idFor(&fourth, bound));
    EXPECT_EQ(bound, 3u); // past the bound ids
    Probe faceless;
    faceless.mbFaceless = true;
    EXPECT_FALSE(registry.idFor(&faceless, bound));
}

TEST_F(DbStreamTest, ReferencesNeedARegistryAndAKnownId) {
    // Without a registry no id can be found for an object, but a null reference needs none and is
    // still written.
    auto bare = zxDbOStream::overMemory();
    EXPECT_NE(bare->writeObjectRef(&mA), 0);
    EXPECT_EQ(bare->writeObjectRef(nullptr), 0);
    EXPECT_EQ(mA.mnRefs, 0);

    // An id the document does not hold (its object was lost) reads as no object, as a null reference
    // does; a reference cut short fails.
    auto in = zxDbIStream::fromBytes(kHeader + refItem(9) + refItem(0) + stringItem("x"), mRegistry);
    // Starts non-null, so the null below shows that the read stored it.
    vqIUnknown* got = &mA;
    EXPECT_EQ(in->readObjectRef(&got), 0);
    EXPECT_EQ(got, nullptr);
    got = &mA;
    EXPECT_EQ(in->readObjectRef(&got), 0);
    EXPECT_EQ(got, nullptr);
    vqCString text;
    // The text is reached only if both references were consumed, the unknown one as well.
    EXPECT_EQ(in->readString(text), 0);
    EXPECT_NE(in->readObjectRef(nullptr), 0);
    // Keeps the kind byte and two of the four id bytes; this read fails and leaves got alone.
    auto cut = zxDbIStream::fromBytes(kHeader + refItem(9).substr(0, 3), mRegistry);
    got = &mA;
    EXPECT_NE(cut->readObjectRef(&got), 0);
    EXPECT_EQ(got, &mA);
}

// A reference that read as no object is remembered with the object that held it, so that once every
// object is read a load finds the first whose id an object stored later bears. A reference that
// resolved, a null one and one of an object to its own id (a document object is bound only once
// restored) are not.
TEST_F(DbStreamTest, TheFirstReferenceToAnObjectBoundLaterIsFound) {
    Probe self, nine;
    // The test's own registry, which gives its references back before the probes go.
    const auto registry = std::make_shared<zxObjectRegistry>();
    ASSERT_TRUE(registry->bind(1, &mA));
    // Object 5 refers to 9, 1, 0, itself, 9 and 8, and object 6 to 7 and 9. Only id 1 is bound
    // while they are read.
    const std::string zres = refItem(9) + refItem(1) + refItem(0) + refItem(5) + refItem(9) + refItem(8);
    const std::string tool = refItem(7) + refItem(9);
    auto in = zxDbIStream::fromBytes(
        kHeader + objectItem(5, "Jobdef@Zres", zres) + zres + objectItem(6, "Tool", tool) + tool, registry);
    // The number of references in each object, in stream order.
    for (std::size_t refs : {6, 2}) {
        std::uint32_t id = 0;
        vqCString tag;
        ASSERT_EQ(in->readObject(id, tag), 0);
        for (std::size_t k = 0; k < refs; ++k) {
            vqIUnknown* got = nullptr;
            ASSERT_EQ(in->readObjectRef(&got), 0);
            if (got) got->relRef();
        }
    }
    EXPECT_EQ(mA.mnRefs, 1) << "only the registry holds the object that resolved";
    zxDbIStream::Unresolved found;
    EXPECT_FALSE(in->firstForwardReference(found)) << "no object bears 9, 8 or 7";
    ASSERT_TRUE(registry->bind(5, &self));
    EXPECT_FALSE(in->firstForwardReference(found)) << "the reference of object 5 to itself";
    ASSERT_TRUE(registry->bind(7, &mB));
    // Of the remembered ids only 7 is bound to an object other than its holder, so object 6 is
    // reported although object 5 was read earlier.
    ASSERT_TRUE(in->firstForwardReference(found));
    EXPECT_EQ(found.mnId, 7u);
    EXPECT_EQ(found.mnHolder, 6u);
    EXPECT_EQ(found.msHolderTag, "Tool");
    ASSERT_TRUE(registry->bind(9, &nine));
    // The answer follows the registry as it is at the call: with 9 bound, object 5's first
    // reference comes before object 6's.
    ASSERT_TRUE(in->firstForwardReference(found));
    EXPECT_EQ(found.mnId, 9u) << "the first in the order read";
    EXPECT_EQ(found.mnHolder, 5u);
    EXPECT_EQ(found.msHolderTag, "Jobdef@Zres");
}

TEST_F(DbStreamTest, RefusedArgumentsWriteNothing) {
    auto out = zxDbOStream::overMemory(mRegistry);
    Probe faceless;
    faceless.mbFaceless = true;
    EXPECT_NE(out->writeString(nullptr), 0);
    EXPECT_NE(out->writeObject(1, nullptr), 0);
    EXPECT_NE(out->writeObjectRef(&faceless), 0);
    // 0x100000000 is one more than four bytes hold. Where unsigned long has 32 bits there is no
    // such value to refuse.
    if (sizeof(unsigned long) > 4) {
        EXPECT_NE(out->writeCount(static_cast<unsigned long>(0x100000000ull)), 0);
    }
    // The header is there from the start, and a refused argument, unlike a write fault, leaves the
    // stream usable.
    EXPECT_EQ(out->bytes(), kHeader);
    EXPECT_FALSE(out->isBroken());
    EXPECT_EQ(out->writeCount(1), 0);
}

// Malformed input: every read answers non-zero, the out variable and the position stay as they were.
struct Malformed {
    // Also becomes part of the test's name, so letters and digits only.
    const char* name;
    // A std::string because many inputs hold NUL bytes.
    std::string bytes;
};

// Found by googletest through the argument's type; failures then show the name instead of raw
// bytes.
void PrintTo(const Malformed& input, std::ostream* os) {
    *os << input.name;
}

std::string cutAt(const std::string& s, std::size_t n) {
    return s.substr(0, n);
}

class DbStreamMalformed : public testing::TestWithParam<Malformed> {};

TEST_P(DbStreamMalformed, EveryReadFailsWithoutMoving) {
    auto in = zxDbIStream::fromBytes(GetParam().bytes);
    // 0 where the stream header was refused, 8 where it was taken.
    const std::size_t start = in->position();
    // This and the variables below start with values no input holds, so that a failed read which
    // still stores something is noticed.
    vqCString text("untouched");
    unsigned long count = 77;
    vqIUnknown* object = reinterpret_cast<vqIUnknown*>(1);
    std::uint32_t id = 5;
    vqCDbItem item;
    item.mnKind = 99;
    EXPECT_NE(in->readString(text), 0);
    EXPECT_NE(in->readCount(count), 0);
    EXPECT_NE(in->readObjectRef(&object), 0);
    EXPECT_NE(in->readObject(id, text), 0);
    EXPECT_NE(in->readItem(item), 0);
    EXPECT_EQ(text.str(), "untouched");
    EXPECT_EQ(count, 77ul);
    EXPECT_EQ(object, reinterpret_cast<vqIUnknown*>(1));
    EXPECT_EQ(id, 5u);
    EXPECT_EQ(item.mnKind, 99);
    EXPECT_EQ(in->position(), start);
}

// Sixteen bytes: kind, length and 11 letters. Cut at 3 it ends inside the length, cut at 15 it
// lacks only the last letter.
const std::string kString = stringItem("Jobdef@Cast");
// An object with tag "T" has an 18-byte header: kind, id, size, check value, tag length and tag.
// ObjectSizeBeyondEnd adds a 5-byte count and keeps 21 bytes, 3 of the 5 promised.
// ObjectCheckWrong replaces bytes 9 to 12, the check value, and keeps the rest. ObjectItemChanged
// has the check value of a count 1 before a count 2.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DbStreamMalformed,
    testing::Values(
        Malformed{"Empty", ""}, Malformed{"HeaderCut", "ZXD"}, Malformed{"WrongMagic", "ZXDC" + u32(1)},
        Malformed{"WrongVersion", "ZXDB" + u32(3)}, Malformed{"HeaderOnly", kHeader},
        Malformed{"UnknownKind", kHeader + std::string(1, '\x07') + u32(0)},
        Malformed{"KindZero", kHeader + std::string(5, '\0')},
        Malformed{"CountCut", kHeader + cutAt(countItem(3), 3)},
        Malformed{"KindOnly", kHeader + std::string(1, '\x02')},
        Malformed{"LengthCut", kHeader + cutAt(kString, 3)},
        Malformed{"TextCut", kHeader + cutAt(kString, kString.size() - 1)},
        Malformed{"LengthBeyondEnd", kHeader + std::string(1, '\x02') + u32(0xFFFFFFF0u) + "abc"},
        Malformed{"ObjectLengthBeyondEnd", kHeaderV1 + std::string(1, '\x01') + u32(1) + u32(1000) + "x"},
        Malformed{"ObjectSizeBeyondEnd",
                  kHeader + cutAt(objectItem(1, "T", countItem(1)) + countItem(1), 21)},
        Malformed{"ObjectSizeShort", kHeader + objectItem(1, "T", "") + countItem(1)},
        Malformed{"ObjectCheckWrong", kHeader + objectItem(1, "T", countItem(1)).substr(0, 9) + u32(0) +
                                          objectItem(1, "T", countItem(1)).substr(13) + countItem(1)},
        Malformed{"ObjectItemChanged", kHeader + objectItem(1, "T", countItem(1)) + countItem(2)},
        Malformed{"NulInText", kHeader + stringItem(std::string("a\0b", 3))},
        Malformed{"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST_F(DbStreamTest, WrongKindFailsAndLeavesTheItemForTheRightRead) {
    auto in = zxDbIStream::fromBytes(kHeader + countItem(3) + stringItem("s"));
    vqCString text("untouched");
    EXPECT_NE(in->readString(text), 0);
    EXPECT_EQ(text.str(), "untouched");
    vqIUnknown* object = nullptr;
    EXPECT_NE(in->readObjectRef(&object), 0);
    unsigned long count = 0;
    EXPECT_EQ(in->readCount(count), 0);
    EXPECT_EQ(count, 3ul);
    // The count is consumed, so the next item is the text and the same read now fails.
    EXPECT_NE(in->readCount(count), 0);
    EXPECT_EQ(in->readString(text), 0);
    EXPECT_EQ(text.str(), "s");
}

// A valid stream cut at every byte: what was whole reads back, then the reads fail, never past the end.
// Items outside an object (no header before them) are read up to the cut; a cut object is refused
// whole, since its size then reaches past the end.
TEST_F(DbStreamTest, CutAtEveryByteReadsTheWholeItemsThenFails) {
    auto out = zxDbOStream::overMemory(mRegistry);
    ASSERT_EQ(out->writeString("outside"), 0);
    ASSERT_EQ(out->writeCount(5), 0);
    // Where the object begins: 8 header bytes, 12 for the text and 5 for the count make 25.
    const std::size_t objectAt = out->bytes().size();
    const std::string bytes = sampleBlock(*out, &mA, &mB);
    std::vector<std::size_t> itemEnds;
    {
        auto in = zxDbIStream::fromBytes(bytes, mRegistry);
        vqCDbItem item;
        // The end of each whole item in rising order, the first two being 20 and 25.
        while (in->readItem(item) == 0)
            itemEnds.push_back(in->position());
    }
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // The cut bytes live in a buffer of their own size, so the sanitizer sees any read past them.
        auto in = zxDbIStream::fromBytes(bytes.substr(0, cut), mRegistry);
        std::size_t whole = 0;
        vqCDbItem item;
        while (in->readItem(item) == 0)
            ++whole;
        std::size_t expected = 0;
        // Cut at 22, one item is whole. From 25 on it stays at two however late the cut, because
        // the object runs to the end of the stream and any cut makes its size too large.
        while (expected < itemEnds.size() && itemEnds[expected] <= std::min(cut, objectAt))
            ++expected;
        EXPECT_EQ(whole, expected) << "cut at " << cut;
        EXPECT_LE(in->position(), cut);
    }
}

// Fault injection: a broken writer stays broken; a failing reader fails every later read.
TEST_F(DbStreamTest, WriterFaultBreaksTheStreamFromTheNthWriteOn) {
    auto out = zxDbOStream::overMemory(mRegistry);
    // Two more writes succeed and the third fails.
    out->failAfter(2);
    EXPECT_EQ(out->writeString("one"), 0);
    EXPECT_EQ(out->writeCount(2), 0);
    const std::string before = out->bytes();
    // A null reference is otherwise accepted even without a registry, so this failure is the
    // injected one.
    EXPECT_NE(out->writeObjectRef(nullptr), 0);
    EXPECT_TRUE(out->isBroken());
    // Ends the injection but does not mend the stream: later writes and the close still fail.
    out->clearFaults();
    EXPECT_NE(out->writeString("four"), 0);
    EXPECT_EQ(out->bytes(), before);
    EXPECT_NE(out->close(), 0);
}

TEST_F(DbStreamTest, ReaderFaultFailsFromTheNthReadOn) {
    auto out = zxDbOStream::overMemory(mRegistry);
    sampleBlock(*out, &mA, &mB);
    auto in = zxDbIStream::fromBytes(out->bytes(), mRegistry);
    // One read succeeds, here the object's header; those after it fail.
    in->failAfter(1);
    vqCDbItem item;
    EXPECT_EQ(in->readItem(item), 0);
    const std::size_t at = in->position();
    unsigned long count = 0;
    EXPECT_EQ(in->readCount(count), zxDbIStream::eFailed);
    EXPECT_EQ(in->readItem(item), zxDbIStream::eFailed);
    EXPECT_EQ(in->position(), at);
    // A reader, unlike a broken writer, recovers. The failed reads did not move it, so the next
    // item is still the count 4.
    in->clearFaults();
    EXPECT_EQ(in->readCount(count), 0);
    EXPECT_EQ(count, 4ul);
}

TEST_F(DbStreamTest, StreamsAnswerTheirInterfacesByExactName) {
    auto out = zxDbOStream::overMemory();
    auto in = zxDbIStream::fromBytes(kHeader);
    EXPECT_EQ(out->refCount(), 1);
    void* face = out->queryInterface("vqIDbOStream1");
    // Compared as plain addresses: the caller casts the void pointer straight to the interface, so
    // it must be exactly that face's address.
    EXPECT_EQ(face, static_cast<void*>(out->stream()));
    EXPECT_EQ(out->refCount(), 2);
    static_cast<vqIUnknown*>(face)->relRef();
    // Differs from the right name only in the case of its letters and must not match.
    EXPECT_EQ(out->queryInterface("vqidboStream1"), nullptr);
    EXPECT_EQ(out->queryInterface("vqIDbIStream1"), nullptr);
    EXPECT_EQ(in->queryInterface("vqIDbOStream1"), nullptr);
    void* inFace = in->queryInterface(vqIDbIStream1::kName);
    EXPECT_EQ(inFace, static_cast<void*>(in->stream()));
    static_cast<vqIUnknown*>(inFace)->relRef();
    EXPECT_EQ(out->refCount(), 1);
    EXPECT_EQ(in->refCount(), 1);
}

TEST_F(DbStreamTest, MissingFilesAreReported) {
    std::string error;
    // The directory does not exist, so no stream is made and the empty result counts as false; the
    // reason is in error.
    EXPECT_FALSE(zxDbIStream::fromFile(testing::TempDir() + "no/such/file.zxdb", mRegistry, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    EXPECT_FALSE(zxDbOStream::overFile(testing::TempDir() + "no/such/dir/file.zxdb", mRegistry, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

} // namespace
