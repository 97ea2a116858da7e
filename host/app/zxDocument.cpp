// The in-memory host's document and data sets.
#include "zxDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

zxRef<zxDataSet> zxDataSet::create() {
    return zxRef<zxDataSet>(new zxDataSet);
}

void* zxDataSet::queryInterface(const char* name) {
    // The set's identity and its data set interface are the same pointer, so either name gets the
    // same answer.
    if (!name || (std::strcmp(name, "vqIDataSet1") != 0 && std::strcmp(name, "vqIUnknown") != 0))
        return nullptr;
    _addRef();
    // The caller gets an untyped pointer and can only cast it back to the interface it asked for,
    // so the cast to vqIDataSet1 has to happen here, where the class's layout is known.
    return static_cast<vqIDataSet1*>(this);
}

// Values are stored as long long and narrowed only after a range test against T. A stored 40000 is
// read by getInt but refused by getShort, whose maximum is 32767 with a 16-bit short, and -1 is
// refused by getUInt.
template <class T> bool zxDataSet::get(const char* name, T& value) const {
    if (!name) return false;
    const auto it = mValues.find(name);
    if (it == mValues.end()) return false;
    if (it->second < static_cast<long long>(std::numeric_limits<T>::min()) ||
        it->second > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
    value = static_cast<T>(it->second);
    return true;
}

bool zxDataSet::getInt(const char* name, int& value) {
    return get(name, value);
}
bool zxDataSet::getShort(const char* name, short& value) {
    return get(name, value);
}
bool zxDataSet::getUInt(const char* name, unsigned& value) {
    return get(name, value);
}

zxRef<zxDocument> zxDocument::create(unsigned faces) {
    return zxRef<zxDocument>(new zxDocument(faces));
}

zxRef<zxDocument> zxDocument::inch(unsigned faces) {
    zxRef<zxDocument> document = create(faces);
    // A new document has no data sets, so dataSet makes "General" here before the value goes in.
    document->dataSet("General").set("Inchmode", 1);
    return document;
}

zxRef<zxDocument> zxDocument::metric(unsigned faces) {
    zxRef<zxDocument> document = create(faces);
    document->dataSet("General").set("Inchmode", 0);
    return document;
}

void* zxDocument::queryInterface(const char* name) {
    // The name is recorded before any test, so refused names are listed too, and a null name
    // appears as an empty text.
    mQueries.emplace_back(name ? name : "");
    void* face = nullptr;
    if (!name) return nullptr;
    if (std::strcmp(name, "vqIZentroxModel1") == 0 || std::strcmp(name, "vqIUnknown") == 0)
        face = static_cast<vqIZentroxModel1*>(this);
    else if (std::strcmp(name, "vqIAppDocument1") == 0 && (mnFaces & eAppDocument))
        face = static_cast<vqIAppDocument1*>(this);
    else if (std::strcmp(name, "vqIZentroxDoc2") == 0 && (mnFaces & eZentroxDoc2))
        face = static_cast<vqIZentroxDoc2*>(this);
    else if (std::strcmp(name, vqIZxDocResolutions::kName) == 0)
        face = static_cast<vqIZxDocResolutions*>(this);
    else if (std::strcmp(name, "vqIZentroxApp1") == 0 && (mnFaces & eApplication))
        return mApplication->queryInterface(name);
    // The application's face has already returned above. It belongs to another object, so no
    // reference on the document is taken for it.
    if (face) _addRef();
    return face;
}

// The result is cleared before the lookup, so after a failure the caller holds null rather than an
// old pointer. On success the caller owns one reference and must release it.
nQarn::ifErrorStatus zxDocument::getDataSet(const char* name, vqIDataSet1** dataSet) {
    if (!dataSet) return nQarn::ifError;
    *dataSet = nullptr;
    const auto it = name ? mDataSets.find(name) : mDataSets.end();
    if (it == mDataSets.end()) return nQarn::ifError;
    it->second->addRef();
    *dataSet = it->second.get();
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxDocument::getPath(int kind, char* buffer, int size) {
    if (!buffer || size < 1) return nQarn::ifError;
    // A kind with no path fails before the buffer is touched.
    const auto it = mPaths.find(kind);
    if (it == mPaths.end()) return nQarn::ifError;
    // Filled as a fixed field: a path that fills the buffer has no terminator, which the caller adds.
    const std::size_t n = std::min<std::size_t>(it->second.size(), static_cast<std::size_t>(size));
    std::memcpy(buffer, it->second.data(), n);
    // With a path of 5 characters, a buffer of 8 gets its terminator at index 5, while a buffer of
    // 5 is filled completely and gets none.
    if (n < static_cast<std::size_t>(size)) buffer[n] = '\0';
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxDocument::getBaseDocument(vqIBaseDocument1** document) {
    if (!document) return nQarn::ifError;
    *document = nullptr;
    if (!mbBaseDocument) return nQarn::ifError;
    _addRef();
    *document = this;
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxDocument::getTmpGraphics(vqIBaseTmpGraphics** graphics) {
    if (!graphics) return nQarn::ifError;
    mGraphics.push_back(zxTmpGraphics::create(mbLightweight));
    // This reference is the caller's; the one in mGraphics is separate, so the caller's release
    // does not end the recorder.
    mGraphics.back()->addRef();
    *graphics = mGraphics.back().get();
    return nQarn::ifOk;
}

bool zxDocument::getResolution(vqEResolution kind, double& out) {
    // The cast to an unsigned type turns a negative kind into a huge number, so one comparison
    // rejects both ends of the range.
    if (static_cast<std::size_t>(kind) >= mResolutions.size()) return false;
    out = resolution(kind);
    return true;
}

bool zxDocument::setResolution(vqEResolution kind, double value) {
    // Written as !(value > 0) so that zero and negative values fail together; isfinite has already
    // stopped NaN and the infinities.
    if (!std::isfinite(value) || !(value > 0)) return false;
    mResolutions[static_cast<std::size_t>(kind)] = value;
    return true;
}

zxDataSet& zxDocument::dataSet(const std::string& name) {
    // The slot is a reference into the map, so filling an empty one stores the new set under the
    // name.
    zxRef<zxDataSet>& slot = mDataSets[name];
    if (!slot) slot = zxDataSet::create();
    return *slot;
}

namespace {

// addObject and findObject both hash through here; they must agree, or a stored name would not be
// found.
std::uint64_t nameHash(const std::string& name) {
    return zxFlatIndex::mix(std::hash<std::string>()(name));
}

} // namespace

bool zxDocument::addObject(zxDocObject& object) {
    const std::string& name = object.docName();
    const std::uint64_t h = nameHash(name);
    // Different names may share a hash, so the index finds candidates and the stored name decides.
    if (mObjectsByName.find(h, [&](std::size_t place) { return mObjectNames[place] == name; }) !=
        zxFlatIndex::npos)
        return false;
    // The index takes the place the object is about to have. For the third object that is 2, and
    // the three push_back calls below must then each fill place 2 of their list.
    mObjectsByName.insert(h, mObjectList.size());
    // An object added again under a second name gets a second place, but its identity keeps
    // pointing to the first.
    if (!objectOf(object.identity()))
        mObjectsByIdentity.insert(zxFlatIndex::mixPointer(object.identity()), mObjectList.size());
    mObjectNames.push_back(name);
    mObjectRefs.emplace_back(object.identity());
    mObjectList.push_back(&object);
    return true;
}

void zxDocument::reserveObjects(std::size_t n) {
    mObjectList.reserve(n);
    mObjectNames.reserve(n);
    mObjectRefs.reserve(n);
    mObjectsByName.reserve(n);
    mObjectsByIdentity.reserve(n);
}

zxDocObject* zxDocument::findObject(const std::string& name) const {
    const std::size_t place =
        mObjectsByName.find(nameHash(name), [&](std::size_t at) { return mObjectNames[at] == name; });
    return place == zxFlatIndex::npos ? nullptr : mObjectList[place];
}

zxDocObject* zxDocument::objectOf(const vqIUnknown* identity) const {
    // The identities compared are the ones held in mObjectRefs, so no object is queried during a
    // search.
    const std::size_t place = mObjectsByIdentity.find(
        zxFlatIndex::mixPointer(identity), [&](std::size_t at) { return mObjectRefs[at].get() == identity; });
    return place == zxFlatIndex::npos ? nullptr : mObjectList[place];
}
