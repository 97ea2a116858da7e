// A bag of named values with a sorted name index: the entries in the order added, found by name
// through a binary search.
#pragma once

#include "vqCScStringTCHARRef.h"
#include "vqTArray.h"

#include <cstdint>

// A sorted index of entry numbers (counted from 1; 0 is no entry) over keys that an owner gives for
// each number. The index holds only the numbers; keyOf of the owner names them.
template <class E, class K> class vqIndex {
public:
    enum possibleExceptions { eNoEntry = 2 };
    static constexpr long npos = -1;

    class Owner {
    public:
        virtual K keyOf(E entry) const = 0;

    protected:
        ~Owner() = default;
    };

    explicit vqIndex(const Owner* owner) : mpOwner(owner) {}
    // The other index's numbers under another owner (the copy of the other index's owner).
    vqIndex(const Owner* owner, const vqIndex& other) : mpOwner(owner), mEntries(other.mEntries) {}
    vqIndex(const vqIndex&) = delete;
    vqIndex& operator=(const vqIndex&) = delete;

    // The position of the entry whose key equals key, or npos. The search runs over signed positions
    // in the closed range [low, high], so a key before the first one ends it with npos. A stored
    // entry number 0 throws possibleExceptions eNoEntry; what the owner's keyOf throws passes on.
    long find(const K& key) const {
        long low = 0;
        long high = static_cast<long>(mEntries.count()) - 1;
        while (low <= high) {
            const long middle = low + (high - low) / 2;
            const E entry = mEntries.at(static_cast<std::uint32_t>(middle));
            if (entry == 0) throw eNoEntry;
            const K name = mpOwner->keyOf(entry);
            if (key < name) {
                high = middle - 1;
            } else if (name < key) {
                low = middle + 1;
            } else {
                return middle;
            }
        }
        return npos;
    }

    // Puts the entry at its sorted place (after the entries with an equal key).
    void insert(E entry) {
        const K key = mpOwner->keyOf(entry);
        std::uint32_t at = 0;
        while (at < mEntries.count() && mpOwner->keyOf(mEntries.at(at)) <= key)
            ++at;
        mEntries.append(entry);
        for (std::uint32_t i = mEntries.count() - 1; i > at; --i)
            mEntries.at(i) = mEntries.at(i - 1);
        mEntries.at(at) = entry;
    }

    std::uint32_t count() const { return mEntries.count(); }
    E at(long position) const { return mEntries.at(static_cast<std::uint32_t>(position)); }
    // The stored numbers themselves, for code that builds or repairs an index.
    vqTArray<E>& entries() { return mEntries; }
    const vqTArray<E>& entries() const { return mEntries; }

private:
    const Owner* mpOwner;
    vqTArray<E> mEntries;
};

// Entries of P (a named value: name() and getValue) in the order added, with the index by name.
template <class P> class vqTPropertyBag : private vqIndex<unsigned int, vqCScStringTCHARRef>::Owner {
public:
    using Index = vqIndex<unsigned int, vqCScStringTCHARRef>;

    vqTPropertyBag() : mIndex(this) {}
    vqTPropertyBag(const vqTPropertyBag& other) : mEntries(other.mEntries), mIndex(this, other.mIndex) {}
    vqTPropertyBag& operator=(const vqTPropertyBag& other) {
        if (this == &other) return *this;
        mEntries = other.mEntries;
        mIndex.entries() = other.mIndex.entries();
        return *this;
    }

    void add(const P& property) {
        mEntries.append(property);
        mIndex.insert(mEntries.count());
    }

    // The entry named name, or null; a corrupt index throws (see vqIndex::find, and the array's
    // eExcept 1 for an entry number beyond the entries).
    const P* find(const char* name) const {
        const long position = mIndex.find(vqCScStringTCHARRef(name));
        if (position == Index::npos) return nullptr;
        return &mEntries.at(mIndex.at(position) - 1);
    }

    vqTArray<P>& entries() { return mEntries; }
    const vqTArray<P>& entries() const { return mEntries; }
    Index& index() { return mIndex; }

private:
    vqCScStringTCHARRef keyOf(unsigned int entry) const override {
        return vqCScStringTCHARRef(mEntries.at(entry - 1).name());
    }

    vqTArray<P> mEntries;
    Index mIndex;
};
