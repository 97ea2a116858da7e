// The in-memory host's object ids: what document streams store for an object reference.
#pragma once

#include "vqIUnknown.h"

#include <cstdint>
#include <unordered_map>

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
    bool knows(std::uint32_t id) const { return mObjects.count(id) != 0; }
    std::size_t size() const { return mObjects.size(); }
    // Room for n objects in all, so that a document that counts its objects ahead binds them without
    // rehashing its tables as they grow.
    void reserve(std::size_t n) {
        mObjects.reserve(n);
        mIds.reserve(n);
    }

private:
    static vqIUnknown* identityOf(vqIUnknown* object);

    // Hashed both ways, so that saving or loading a document of many objects costs the same per object.
    std::unordered_map<std::uint32_t, vqIUnknown*> mObjects;
    std::unordered_map<vqIUnknown*, std::uint32_t> mIds;
    std::uint32_t mnNext = 1;
};
