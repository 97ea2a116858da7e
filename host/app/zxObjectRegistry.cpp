// Object ids of the in-memory host.
#include "zxObjectRegistry.h"

#include <algorithm>

namespace {

// Ids up to this many, or twice the entries, go into the plain table of ids.
constexpr std::size_t kDenseFloor = 4096;

} // namespace

// Each entry owns the one reference identityOf() took for it. idFor() and bind() give that
// reference back whenever they add no entry, so one release per entry settles the count.
zxObjectRegistry::~zxObjectRegistry() {
    for (const Entry& entry : mEntries)
        entry.mpObject->relRef();
}

void zxObjectRegistry::reserve(std::size_t n) {
    mEntries.reserve(n);
    mByObject.reserve(n);
    // The table is indexed by the id itself, so the ids 1 to n need n + 1 slots.
    mDenseIds.reserve(n + 1);
}

// The identity answer is already counted; the caller keeps or gives back that reference.
vqIUnknown* zxObjectRegistry::identityOf(vqIUnknown* object) {
    return static_cast<vqIUnknown*>(object->queryInterface("vqIUnknown"));
}

std::size_t zxObjectRegistry::placeOf(std::uint32_t id) const {
    // A slot holds the place plus one, so that 0 can mean free: an entry at place 0 is stored as
    // 1. An empty slot does not settle it, because an id put into the sparse map early may lie
    // within the table once that has grown.
    if (id < mDenseIds.size() && mDenseIds[id] != 0) return mDenseIds[id] - 1;
    if (mSparseIds.empty()) return zxFlatIndex::npos;
    const auto found = mSparseIds.find(id);
    return found == mSparseIds.end() ? zxFlatIndex::npos : found->second;
}

std::size_t zxObjectRegistry::placeOf(const vqIUnknown* object) const {
    return mByObject.find(hashOf(object), [&](std::size_t place) { return mEntries[place].mpObject == object; });
}

// Takes over the identity's reference; the id and the object are known to be free.
void zxObjectRegistry::add(std::uint32_t id, vqIUnknown* identity) {
    const std::size_t place = mEntries.size();
    mEntries.push_back({identity, id});
    mByObject.insert(hashOf(identity), place);
    // The limit counts the new entry and grows with the table: id 4096 goes to the sparse map as
    // long as there are at most 2048 entries, and into the plain table from 2049 on, when the
    // limit is 4098. A few large ids thus cannot force a huge table.
    if (id < std::max(kDenseFloor, 2 * mEntries.size())) {
        if (id >= mDenseIds.size()) mDenseIds.resize(std::size_t(id) + 1, 0);
        mDenseIds[id] = static_cast<std::uint32_t>(place + 1);
    } else {
        mSparseIds.emplace(id, static_cast<std::uint32_t>(place));
    }
}

bool zxObjectRegistry::idFor(vqIUnknown* object, std::uint32_t& id) {
    if (!object) {
        id = 0;
        return true;
    }
    vqIUnknown* identity = identityOf(object);
    if (!identity) return false;
    // Looked up by identity and not by the pointer passed in, so that two faces of one object
    // share an id.
    const std::size_t known = placeOf(identity);
    if (known != zxFlatIndex::npos) {
        identity->relRef();
        id = mEntries[known].mnId;
        return true;
    }
    // bind() can have taken ids ahead of the counter, so those are passed over.
    while (knows(mnNext))
        ++mnNext;
    id = mnNext++;
    add(id, identity);
    return true;
}

bool zxObjectRegistry::bind(std::uint32_t id, vqIUnknown* object) {
    if (id == 0 || !object) return false;
    vqIUnknown* identity = identityOf(object);
    if (!identity) return false;
    const std::size_t byId = placeOf(id);
    // Binding the same pair again succeeds and changes nothing; an id held by another object, or
    // an object that has another id, is refused.
    const bool sameBinding = byId != zxFlatIndex::npos && mEntries[byId].mpObject == identity;
    if (byId != zxFlatIndex::npos || placeOf(identity) != zxFlatIndex::npos) {
        identity->relRef();
        return sameBinding;
    }
    add(id, identity);
    return true;
}

vqIUnknown* zxObjectRegistry::resolve(std::uint32_t id) const {
    const std::size_t place = placeOf(id);
    if (place == zxFlatIndex::npos) return nullptr;
    // This reference is the caller's; the registry keeps its own.
    mEntries[place].mpObject->addRef();
    return mEntries[place].mpObject;
}
