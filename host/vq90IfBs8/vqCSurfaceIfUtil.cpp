// The host's surface utility and the accessibility count of surface sets.
#include "vqCSurfaceIfUtil.h"

#include "vqCIUnknownSet.h"
#include "vqIBaseObject.h"
#include "vqIGeCurve.h"

namespace {

// Asking by I::kName ties the name to the type of the cast. A non-null answer carries a reference
// that the caller must release.
template <class I> I* face(vqIUnknown* object) {
    return object ? static_cast<I*>(object->queryInterface(I::kName)) : nullptr;
}

} // namespace

vqCSurfaceIfUtil::vqCSurfaceIfUtil(vqIUnknown* object) : mpObject(object) {
    if (mpObject) mpObject->addRef();
}

vqCSurfaceIfUtil::~vqCSurfaceIfUtil() {
    if (mpObject) mpObject->relRef();
}

bool vqCSurfaceIfUtil::isAccessible() const {
    vqIBaseObject* base = face<vqIBaseObject>(mpObject);
    if (!base) return false;
    // Read before the release, after which base must not be used.
    const bool erased = base->isErased();
    base->relRef();
    vqIGeSurface* surface = face<vqIGeSurface>(mpObject);
    // From here on the pointer is only tested for null, not followed.
    if (surface) surface->relRef();
    return !erased && surface;
}

bool vqCSurfaceIfUtil::getLoopPoint(vqCGePoint& out) const {
    if (!isAccessible()) return false;
    // isAccessible has just had this interface answered by the same object, so the pointer is used
    // without another test.
    vqIGeSurface* surface = face<vqIGeSurface>(mpObject);
    vqCGePoint p;
    const bool found = surface->getLoopPoint(p);
    surface->relRef();
    if (found) out = p;
    return found;
}

bool vqCSurfaceIfUtil::getNormalAtPoint(const vqCGePoint& point, vqCGeVector& out) const {
    if (!isAccessible()) return false;
    vqIGeSurface* surface = face<vqIGeSurface>(mpObject);
    // Filled in locally, so a failed query can't disturb out.
    vqCGeVector n;
    const bool found = surface->getNormalAtPoint(point, n);
    surface->relRef();
    if (found) out = n;
    return found;
}

unsigned checkAccessibility(const vqCSurfaceSet& surfaces, unsigned& count) {
    count = 0;
    // A null element counts as not accessible: of three elements, one erased and one null, count
    // becomes 2.
    for (int i = 0; i < surfaces.count(); ++i)
        if (!vqCSurfaceIfUtil(surfaces.object(i)).isAccessible()) ++count;
    return 1;
}
