// An index of places in a list its owner keeps: each key's place found by the key's hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Open addressing with linear probing over one array of slots, each the upper half of the key's
// mixed hash and the key's place: finding a key in an index of a hundred thousand touches one or two
// cache lines where a node-based map touches a bucket and a chain of nodes strewn over the heap. The
// owner keeps the keys (the index holds no key) and tells whether the key at a place is the one
// sought; the index takes no removals, as its owners remove nothing. The table stays at most
// three quarters full and doubles when it would pass that.
class zxFlatIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A hash spread over all its bits (a pointer's or an integer's own value is not), from which the
    // index takes both the slot and the tag.
    static std::uint64_t mix(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return h;
    }
    // The mixed hash of an object known by its address (an identity).
    static std::uint64_t mixPointer(const void* p) { return mix(reinterpret_cast<std::uintptr_t>(p)); }

    std::size_t size() const { return mnSize; }
    // Room for n keys in all, so that an owner that knows its count ahead adds them without regrowing.
    void reserve(std::size_t n) {
        std::size_t capacity = mSlots.empty() ? kFirstCapacity : mSlots.size();
        while (capacity / 4 * 3 < n)
            capacity *= 2;
        if (capacity != mSlots.size()) rebuild(capacity);
    }
    // The place of the key whose mixed hash is h and at whose place same(place) holds; npos for none.
    template <class Same> std::size_t find(std::uint64_t h, Same&& same) const {
        if (mSlots.empty()) return npos;
        const std::uint32_t tag = tagOf(h);
        for (std::size_t i = slotOf(h);; i = (i + 1) & (mSlots.size() - 1)) {
            const Slot& slot = mSlots[i];
            if (slot.mnPlace == 0) return npos;
            if (slot.mnTag == tag && same(static_cast<std::size_t>(slot.mnPlace - 1))) return slot.mnPlace - 1;
        }
    }
    // Adds a place under the mixed hash h; the owner has made sure no key of its equals is there.
    // Places count from 0 and stay below 2^32 - 1.
    void insert(std::uint64_t h, std::size_t place) {
        if ((mnSize + 1) > mSlots.size() / 4 * 3) rebuild(mSlots.empty() ? kFirstCapacity : mSlots.size() * 2);
        put(tagOf(h), slotOf(h), static_cast<std::uint32_t>(place + 1));
        ++mnSize;
    }

private:
    // The tag and the place + 1 (0 marks an empty slot); the slot of a key follows from its tag, so
    // that a table regrows without the keys.
    struct Slot {
        std::uint32_t mnTag = 0;
        std::uint32_t mnPlace = 0;
    };
    static constexpr std::size_t kFirstCapacity = 16;

    static std::uint32_t tagOf(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32); }
    std::size_t slotOf(std::uint64_t h) const { return slotOfTag(tagOf(h), mSlots.size()); }
    // The slot from the tag alone, spread again over the table (the tag's upper bits pick it).
    static std::size_t slotOfTag(std::uint32_t tag, std::size_t capacity) {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(tag) * capacity) >> 32);
    }
    void put(std::uint32_t tag, std::size_t i, std::uint32_t place) {
        while (mSlots[i].mnPlace != 0)
            i = (i + 1) & (mSlots.size() - 1);
        mSlots[i] = {tag, place};
    }
    void rebuild(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(mSlots);
        for (const Slot& slot : old)
            if (slot.mnPlace != 0) put(slot.mnTag, slotOfTag(slot.mnTag, capacity), slot.mnPlace);
    }

    std::vector<Slot> mSlots;
    std::size_t mnSize = 0;
};
