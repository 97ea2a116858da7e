// Ordered sets of host objects held with one reference each.
#include "vqCIUnknownSet.h"

// Keeps host objects in insertion order as raw pointers and pairs each stored pointer with one
// counted reference, given back when the pointer leaves the vector. The contour set runs a second
// vector of entry data in step with the objects, so that one index means the same entry in both,
// and its add, remove and clear change the two together. Searching compares the objects' answers
// to "vqIUnknown" instead of the stored pointers, since one object may be reached through
// different interface pointers.
vqCIUnknownSet::vqCIUnknownSet(const vqCIUnknownSet& source) : mObjects(source.mObjects) {
    for (vqIUnknown* object : mObjects)
        object->addRef();
}

vqCIUnknownSet& vqCIUnknownSet::operator=(const vqCIUnknownSet& source) {
    if (this == &source) return *this;
    // The new references are taken on a copy before the swap; if copying the vector throws, this
    // set still has its old contents. After the swap, taken carries the old objects out for
    // release.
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
    // A derived set's part is already destroyed here, so the virtual call runs this class's own
    // clear.
    clear();
}

bool vqCIUnknownSet::add(vqIUnknown* object) {
    if (!object) return false;
    // Stored before it is counted, so a push_back that throws leaves no reference behind.
    mObjects.push_back(object);
    object->addRef();
    return true;
}

bool vqCIUnknownSet::remove(int index) {
    if (index < 0 || index >= count()) return false;
    vqIUnknown* object = mObjects[static_cast<std::size_t>(index)];
    // The entry leaves the vector before the release, which may destroy the object; a callback
    // from its destructor then no longer finds it here.
    mObjects.erase(mObjects.begin() + index);
    object->relRef();
    return true;
}

vqIUnknown* vqCIUnknownSet::object(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return mObjects[static_cast<std::size_t>(index)];
}

void vqCIUnknownSet::clear() {
    std::vector<vqIUnknown*> released;
    // The set is already empty when the first object is released, so a callback during the loop
    // sees no half-released entries.
    released.swap(mObjects);
    for (vqIUnknown* object : released)
        object->relRef();
}

vqIUnknownPtr vqCIUnknownSet::get(int index) const {
    return vqIUnknownPtr(object(index));
}

int vqCIUnknownSet::get(int index, vqCIUnknownData& out) const {
    vqIUnknown* entry = object(index);
    if (!entry) return 0;
    out.setObject(entry);
    return 1;
}

vqCContourSet::vqCContourSet(const vqCContourSet& source) = default;
vqCContourSet::~vqCContourSet() = default;

bool vqCContourSet::add(vqIUnknown* object) {
    return add(object, vqCContourData());
}

bool vqCContourSet::add(vqIUnknown* object, const vqCContourData& data) {
    vqCContourData values;
    values.bag() = data.bag();
    // The data goes in first and is taken out again when the base refuses a null object, which
    // keeps both vectors the same length.
    mData.push_back(values);
    if (vqCIUnknownSet::add(object)) return true;
    mData.pop_back();
    return false;
}

int vqCContourSet::get(int index, vqCIUnknownData& out) const {
    const vqCContourData* values = data(index);
    if (!values) return 0;
    // A plain vqCIUnknownData is also accepted: the cast then gives null and only the object is
    // filled in.
    if (auto* contour = dynamic_cast<vqCContourData*>(&out)) contour->bag() = values->bag();
    return vqCIUnknownSet::get(index, out);
}

bool vqCContourSet::remove(int index) {
    // The base checks the index, so the erase below runs only for one that was valid in both
    // vectors.
    if (!vqCIUnknownSet::remove(index)) return false;
    mData.erase(mData.begin() + index);
    return true;
}

void vqCContourSet::clear() {
    vqCIUnknownSet::clear();
    mData.clear();
}

vqCContourData* vqCContourSet::data(int index) {
    if (index < 0 || index >= count() || static_cast<std::size_t>(index) >= mData.size()) return nullptr;
    return &mData[static_cast<std::size_t>(index)];
}

const vqCContourData* vqCContourSet::data(int index) const {
    return const_cast<vqCContourSet*>(this)->data(index);
}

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
