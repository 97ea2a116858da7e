// The in-memory host's object ids: what document streams store for an object reference.
#pragma once

#include "vqIUnknown.h"
#include "zxFlatIndex.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Objects are known by their identity, the answer to queryInterface("vqIUnknown"), so every face of
// one object has one id. Ids count from 1 in the order objects are first seen; 0 is the null
// reference. The registry holds one reference on every object it knows, until it is destroyed, so an
// id never comes to stand for another object.
class zxObjectRegistry {
public:
    zxObjectRegistry() = default;
    zxObjectRegistry(const zxObjectRegistry&) = delete;
    zxObjectRegistry& operator=(const zxObjectRegistry&) = delete;
    ~zxObjectRegistry();

    // The id of object, given on first sight; 0 for null. False when the object does not answer
    // "vqIUnknown" (it then gets no id).
    bool idFor(vqIUnknown* object, std::uint32_t& id);
    // Puts object under a given id, as a document does for the objects it restored. False, changing
    // nothing, for id 0, a null or faceless object, an id that stands for another object, or an
    // object that already has another id. Binding an object to its own id again answers true.
    bool bind(std::uint32_t id, vqIUnknown* object);
    // The object under id with one reference added for the caller, or null when id is 0 or unknown.
    vqIUnknown* resolve(std::uint32_t id) const;
    // Whether id stands for an object (0 never does).
    bool knows(std::uint32_t id) const { return placeOf(id) != zxFlatIndex::npos; }
    std::size_t size() const { return mEntries.size(); }
    // Room for n objects in all, so that a document that counts its objects ahead binds them without
    // regrowing its tables as they fill.
    void reserve(std::size_t n);

private:
    struct Entry {
        vqIUnknown* mpObject;
        std::uint32_t mnId;
    };
    static vqIUnknown* identityOf(vqIUnknown* object);
    static std::uint64_t hashOf(const vqIUnknown* object) { return zxFlatIndex::mixPointer(object); }
    // The entry of an id or of an object; npos for none.
    std::size_t placeOf(std::uint32_t id) const;
    std::size_t placeOf(const vqIUnknown* object) const;
    void add(std::uint32_t id, vqIUnknown* identity);

    // The entries in the order the objects were first seen or bound, found both ways without a
    // search, so that saving or loading a document of many objects costs the same per object. The
    // ids a document gives count from 1, so an id up to twice the entries (or a few thousand) has its
    // slot in a plain table; only an id far past them (a damaged or hand-made document's) is hashed.
    std::vector<Entry> mEntries;
    zxFlatIndex mByObject;
    std::vector<std::uint32_t> mDenseIds; // id -> its entry + 1, 0 for none
    std::unordered_map<std::uint32_t, std::uint32_t> mSparseIds;
    std::uint32_t mnNext = 1;
};
