// The interface library's const-reference values.
#include "vqIfGenValue.h"

namespace {
// Constructs the value inside the caller's buffer with placement new, so nothing is allocated and
// the result must not be passed to delete.
template <class T> vqCGenVal* placeConstRefNc(const T& value, void* buffer) {
    // Checked for each T at compile time; that the buffer passed in really has this room is up to
    // the caller.
    static_assert(sizeof(vqCGenValueConstRefNc<T>) <= sizeof(vqCGenValBuffer),
                  "value too big for its buffer");
    return new (buffer) vqCGenValueConstRefNc<T>(value);
}
} // namespace

vqCGenVal* newGenValueConstRef(const vqCGePoint& value, void* buffer) {
    return placeConstRefNc(value, buffer);
}
vqCGenVal* newGenValueConstRef(const vqCContourSet& value, void* buffer) {
    return placeConstRefNc(value, buffer);
}
vqCGenVal* newGenValueConstRef(const vqCSurfaceSet& value, void* buffer) {
    return placeConstRefNc(value, buffer);
}
vqCGenVal* newGenValueConstRef(const vqCPointData& value, void* buffer) {
    return placeConstRefNc(value, buffer);
}
