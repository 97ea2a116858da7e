// The in-memory host's temporary graphics.
#include "zxTmpGraphics.h"

#include <cstring>

zxRef<zxTmpGraphics> zxTmpGraphics::create(bool lightweight) {
    // The constructor is private, so objects are made here; the zxRef built from the raw pointer
    // takes its own reference, where adopt() would take none.
    return zxRef<zxTmpGraphics>(new zxTmpGraphics(lightweight));
}

void* zxTmpGraphics::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
    // The casts matter: the two interface bases sit at different addresses and void* drops the
    // type, so a caller must cast back to the interface it named. Both names here give one
    // pointer, which keeps identity comparable.
    if (std::strcmp(name, "vqIBaseTmpGraphics") == 0 || std::strcmp(name, "vqIUnknown") == 0)
        face = static_cast<vqIBaseTmpGraphics*>(this);
    else if (std::strcmp(name, "vqILWBaseTmpGraphics") == 0 && mbLightweight)
        face = static_cast<vqILWBaseTmpGraphics*>(this);
    // The caller owns this reference and must release it; an unknown name adds none.
    if (face) _addRef();
    return face;
}

nQarn::ifErrorStatus zxTmpGraphics::addVector(const vqCGePoint& from, const vqCGeVector& direction,
                                              double length, unsigned color, int style) {
    // A zero vector has no unit direction, so it is refused before normIt.
    if (direction.length() == 0.0) return nQarn::ifError;
    Primitive p{eVector, {from}, direction, length, {}, color, style, false};
    // Direction (3, 0, 4) with length 10 is kept as (0.6, 0, 0.8) and mdSize 10.
    p.mDirection.normIt();
    mPrimitives.push_back(p);
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxTmpGraphics::addPolyline(const vqCGePoint* points, unsigned count, bool closed,
                                                unsigned color, int weight) {
    if (!points || count == 0) return nQarn::ifError;
    // The points are copied, so the caller's array may go afterwards; a single point is accepted.
    mPrimitives.push_back(Primitive{
        ePolyline, std::vector<vqCGePoint>(points, points + count), {}, 0.0, {}, color, weight, closed});
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxTmpGraphics::addText(const char* text, const vqCGePoint& at, double height,
                                            unsigned color) {
    // Building a std::string from null is undefined; empty text is recorded.
    if (!text) return nQarn::ifError;
    mPrimitives.push_back(Primitive{eText, {at}, {}, height, text, color, 0, false});
    return nQarn::ifOk;
}

nQarn::ifErrorStatus zxTmpGraphics::addPoint(const vqCGePoint& at, double size, unsigned color) {
    mPrimitives.push_back(Primitive{ePoint, {at}, {}, size, {}, color, 0, false});
    return nQarn::ifOk;
}
