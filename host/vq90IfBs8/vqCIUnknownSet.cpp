// Ordered sets of host objects held with one reference each.
#include "vqCIUnknownSet.h"

vqCIUnknownSet::vqCIUnknownSet(const vqCIUnknownSet& source) : mObjects(source.mObjects) {
    for (vqIUnknown* object : mObjects)
        object->addRef();
}

vqCIUnknownSet& vqCIUnknownSet::operator=(const vqCIUnknownSet& source) {
    if (this == &source) return *this;
    std::vector<vqIUnknown*> taken(source.mObjects);
    for (vqIUnknown* object : taken)
        object->addRef();
    mObjects.swap(taken);
    // Released last, so that an object held by both sets stays alive throughout.
    for (vqIUnknown* object : taken)
        object->relRef();
    return *this;
}

vqCIUnknownSet::~vqCIUnknownSet() {
    clear();
}

bool vqCIUnknownSet::add(vqIUnknown* object) {
    if (!object) return false;
    mObjects.push_back(object);
    object->addRef();
    return true;
}

vqIUnknown* vqCIUnknownSet::object(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return mObjects[static_cast<std::size_t>(index)];
}

void vqCIUnknownSet::clear() {
    std::vector<vqIUnknown*> released;
    released.swap(mObjects);
    for (vqIUnknown* object : released)
        object->relRef();
}

vqCContourSet::vqCContourSet(const vqCContourSet& source) = default;
vqCContourSet::~vqCContourSet() = default;

vqCSurfaceSet::vqCSurfaceSet(const vqCSurfaceSet& source) = default;
vqCSurfaceSet::~vqCSurfaceSet() = default;

namespace {
vqIUnknown* identityOf(vqIUnknown* object) {
    auto* identity = object ? static_cast<vqIUnknown*>(object->queryInterface("vqIUnknown")) : nullptr;
    if (identity) identity->relRef(); // compared only; the set's own references keep it alive
    return identity;
}
} // namespace

int vqCIUnknownSet::find(vqIUnknown* object) const {
    vqIUnknown* wanted = identityOf(object);
    if (!wanted) return -1;
    for (std::size_t i = 0; i < mObjects.size(); ++i)
        if (identityOf(mObjects[i]) == wanted) return static_cast<int>(i);
    return -1;
}
