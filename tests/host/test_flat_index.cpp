// The hash index of the document's names and of the registry's objects, and the registry's ids far
// past its objects.
#include "zxDocument.h"
#include "zxFlatIndex.h"
#include "zxGeomObjects.h"
#include "zxObjectRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keys that collide in their slots, a table that regrows many times over, and keys sought that are
// not there: every key stays found at its place.
TEST(FlatIndex, FindsEveryPlaceThroughRegrowthAndCollisions) {
    std::vector<std::uint64_t> keys;
    zxFlatIndex index;
    for (std::uint64_t k = 0; k < 20000; ++k) {
        // Every other key's hash shares its upper half (tag and slot) with the key before it.
        keys.push_back(k % 2 ? (keys.back() & ~0xffffffffull) | k : zxFlatIndex::mix(k));
        index.insert(keys.back(), keys.size() - 1);
    }
    EXPECT_EQ(index.size(), keys.size());
    for (std::size_t place = 0; place < keys.size(); ++place)
        ASSERT_EQ(index.find(keys[place], [&](std::size_t at) { return keys[at] == keys[place]; }), place);
    for (std::uint64_t k = 20000; k < 20100; ++k) {
        const std::uint64_t h = zxFlatIndex::mix(k);
        EXPECT_EQ(index.find(h, [&](std::size_t at) { return keys[at] == h; }), zxFlatIndex::npos);
    }
    EXPECT_EQ(zxFlatIndex().find(1, [](std::size_t) { return true; }), zxFlatIndex::npos);
}

// A document of many objects finds each by the name it was added under, and refuses a name twice.
TEST(FlatIndex, ADocumentFindsEachOfManyObjectsByName) {
    zxRef<zxDocument> document = zxDocument::metric();
    std::vector<zxRef<zxCurveObject>> made;
    for (int i = 0; i < 5000; ++i) {
        made.push_back(zxCurveObject::point("P" + std::to_string(i), vqCGePoint()));
        ASSERT_TRUE(document->addObject(*made.back()));
    }
    EXPECT_FALSE(document->addObject(*zxCurveObject::point("P4321", vqCGePoint())));
    EXPECT_EQ(document->objects().size(), 5000u);
    for (int i = 0; i < 5000; i += 7)
        EXPECT_EQ(document->findObject("P" + std::to_string(i)), made[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(document->findObject("P5000"), nullptr);
    EXPECT_EQ(document->findObject(""), nullptr);
}

// Ids a damaged document gives far past its objects are known as well as the ones counted from 1,
// and a new object's id passes over every id that is taken.
TEST(FlatIndex, TheRegistryKnowsIdsFarPastItsObjects) {
    zxObjectRegistry registry;
    std::vector<zxRef<zxCurveObject>> made;
    for (int i = 0; i < 4; ++i)
        made.push_back(zxCurveObject::point("P" + std::to_string(i), vqCGePoint()));
    EXPECT_TRUE(registry.bind(4000000000u, made[0]->identity()));
    EXPECT_TRUE(registry.bind(1, made[1]->identity()));
    EXPECT_TRUE(registry.bind(4000000000u, made[0]->identity()));
    EXPECT_FALSE(registry.bind(4000000000u, made[2]->identity()));
    EXPECT_FALSE(registry.bind(2, made[0]->identity()));
    EXPECT_TRUE(registry.knows(4000000000u));
    EXPECT_FALSE(registry.knows(3999999999u));
    std::uint32_t id = 0;
    ASSERT_TRUE(registry.idFor(made[2]->identity(), id));
    EXPECT_EQ(id, 2u);
    ASSERT_TRUE(registry.idFor(made[0]->identity(), id));
    EXPECT_EQ(id, 4000000000u);
    vqIUnknown* found = registry.resolve(4000000000u);
    EXPECT_EQ(found, made[0]->identity());
    if (found) found->relRef();
    EXPECT_EQ(registry.size(), 3u);
}
