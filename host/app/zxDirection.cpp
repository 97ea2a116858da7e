// The in-memory host's direction object and its stored form.
#include "zxDirection.h"

#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqStoredBlocks.h"
#include "zxGeomObjects.h"

#include <cstring>
#include <vector>

namespace {
// Written first by save and checked first by restore, which accepts no other value: raising it
// alone makes every direction already stored unreadable.
constexpr unsigned long kStoredVersion = 1;
} // namespace

zxRef<zxDirection> zxDirection::create(const std::string& name, const vqCGeVector& vector) {
    return zxRef<zxDirection>(new zxDirection(name, vector));
}

void* zxDirection::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
    // The cast to the named base comes before the conversion to void*, since the bases can lie at
    // different addresses and the caller casts back to the interface it asked for. "vqIUnknown"
    // takes the same base as identity(), so both give one pointer.
    if (std::strcmp(name, "vqIUnknown") == 0 || std::strcmp(name, vqIVectorAssociate::kName) == 0)
        face = static_cast<vqIVectorAssociate*>(this);
    else if (std::strcmp(name, vqIPersistent1::kName) == 0)
        face = static_cast<vqIPersistent1*>(this);
    // The reference taken here belongs to the caller, who must release it.
    if (face) _addRef();
    return face;
}

void zxDirection::getVector(double& x, double& y, double& z) {
    x = mVector.x();
    y = mVector.y();
    z = mVector.z();
}

bool zxDirection::save(vqCStoredWriter& out) {
    out.count(kStoredVersion);
    out.count(mbAccessible ? 1 : 0);
    out.text(msName);
    out.text(zxNumbersText({mVector.x(), mVector.y(), mVector.z()}));
    return out.ok();
}

bool zxDirection::restore(vqCStoredReader& in) {
    unsigned long version = 0, accessible = 0;
    std::string name, text;
    std::vector<double> v;
    // The reads follow the order of save's writes, and the first that fails stops the rest. The
    // flag must be 0 or 1; a stored 2 is refused.
    if (!in.count(version) || version != kStoredVersion || !in.count(accessible) || accessible > 1 ||
        !in.text(name) || !in.text(text) || !zxStoredNumbersFrom(in, "the vector", text, 3, v))
        return false;
    // Runs only once three numbers have been parsed, so v[0] to v[2] exist.
    if (const char* fault = zxDirectionFault(vqCGeVector(v[0], v[1], v[2])))
        return in.refuse("the vector " + text + ": " + fault);
    msName = name;
    mVector.set(v[0], v[1], v[2]);
    mbAccessible = accessible == 1;
    return true;
}

nQarn::ifErrorStatus zxDirection::save(vqIDbOStream1* stream) {
    if (!stream) return nQarn::ifError;
    // Wrapping the stream lets both interfaces share one stored layout.
    vqCStoredWriter out(*stream);
    return save(out) ? nQarn::ifOk : nQarn::ifError;
}

nQarn::ifErrorStatus zxDirection::restore(vqIDbIStream1* stream) {
    if (!stream) return nQarn::ifError;
    vqCStoredReader in(*stream);
    return restore(in) ? nQarn::ifOk : nQarn::ifError;
}

zxRef<zxDirectionFactory> zxDirectionFactory::create() {
    return zxRef<zxDirectionFactory>(new zxDirectionFactory);
}

void* zxDirectionFactory::queryInterface(const char* name) {
    if (!name || (std::strcmp(name, "vqIUnknown") != 0 && std::strcmp(name, vqIObjectFactory1::kName) != 0))
        return nullptr;
    _addRef();
    return static_cast<vqIObjectFactory1*>(this);
}

nQarn::ifErrorStatus zxDirectionFactory::createObject(vqIAppDocument1*, const char* className,
                                                      vqIUnknown** object) {
    // The result is nulled before the class name is checked, so a refused name leaves the caller a
    // null pointer.
    if (!object) return nQarn::ifError;
    *object = nullptr;
    if (!className || std::strcmp(className, zxDirection::kClassName) != 0) return nQarn::ifError;
    // The vector (0, 0, -1) holds only until a restore replaces it. The addRef below gives the
    // caller its own reference, which outlives made.
    zxRef<zxDirection> made = zxDirection::create("", vqCGeVector(0, 0, -1));
    *object = made->identity();
    (*object)->addRef();
    return nQarn::ifOk;
}
