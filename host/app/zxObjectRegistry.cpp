// Object ids of the in-memory host.
#include "zxObjectRegistry.h"

zxObjectRegistry::~zxObjectRegistry() {
    for (auto& entry : mObjects)
        entry.second->relRef();
}

// The identity answer is already counted; the caller keeps or gives back that reference.
vqIUnknown* zxObjectRegistry::identityOf(vqIUnknown* object) {
    return static_cast<vqIUnknown*>(object->queryInterface("vqIUnknown"));
}

bool zxObjectRegistry::idFor(vqIUnknown* object, std::uint32_t& id) {
    if (!object) {
        id = 0;
        return true;
    }
    vqIUnknown* identity = identityOf(object);
    if (!identity) return false;
    const auto known = mIds.find(identity);
    if (known != mIds.end()) {
        identity->relRef();
        id = known->second;
        return true;
    }
    while (mObjects.count(mnNext) != 0)
        ++mnNext;
    id = mnNext++;
    mObjects[id] = identity;
    mIds[identity] = id;
    return true;
}

bool zxObjectRegistry::bind(std::uint32_t id, vqIUnknown* object) {
    if (id == 0 || !object) return false;
    vqIUnknown* identity = identityOf(object);
    if (!identity) return false;
    const auto byId = mObjects.find(id);
    const auto byObject = mIds.find(identity);
    const bool sameBinding = byId != mObjects.end() && byId->second == identity;
    if (sameBinding || byId != mObjects.end() || byObject != mIds.end()) {
        identity->relRef();
        return sameBinding;
    }
    mObjects[id] = identity;
    mIds[identity] = id;
    return true;
}

vqIUnknown* zxObjectRegistry::resolve(std::uint32_t id) const {
    const auto found = mObjects.find(id);
    if (found == mObjects.end()) return nullptr;
    found->second->addRef();
    return found->second;
}
