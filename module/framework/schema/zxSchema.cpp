// The one schema builder: walks a cycle's rows and creates each parameter with its default, flags and
// restriction.
#include "zxSchema.h"

#include "zxGenValues.h"
#include "zxPropAccess.h"

#include "vqCGePoint.h"
#include "vqCIUnknownSet.h"
#include "vqCPointData.h"
#include "vqCPrPropertySet.h"
#include "vqCString.h"
#include "vqCValRestrict.h"
#include "vqIVectorAssociate.h"
#include "vqIfGenValue.h"

namespace {

// The end marker of a list restriction: -1 over short and int, 255 over unsigned int.
template <class T> constexpr T listEnd() {
    return static_cast<T>(-1);
}
template <> constexpr unsigned int listEnd<unsigned int>() {
    return 255u;
}

// The list constructor takes its values as a variable argument list ended by the marker; the row's
// values are passed in eight places, the unused ones filled with the marker, which ends the list there.
template <class T> void restrictToList(vqCPrPropertySet& set, const char* name, const zxAllowed& allowed) {
    const T end = listEnd<T>();
    T v[zxAllowed::kMaxValues];
    for (std::size_t i = 0; i < zxAllowed::kMaxValues; ++i)
        v[i] = i < allowed.nCount ? static_cast<T>(allowed.anValues[i]) : end;
    const vqCValConcrete<T> list(end, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], end);
    set.setRestrictions(name, list);
}

void restrictBounds(vqCPrPropertySet& set, const char* name, const zxAllowed& allowed) {
    switch (allowed.eKind) {
    case zxAllowed::Above:
        set.setRestrictions(name, vqCValBigger<double>(allowed.dLow));
        return;
    case zxAllowed::AtLeast:
        set.setRestrictions(name, vqCValBiggerOrEq<double>(allowed.dLow));
        return;
    case zxAllowed::Below:
        set.setRestrictions(name, vqCValSmaller<double>(allowed.dHigh));
        return;
    case zxAllowed::AboveAndBelow: {
        const vqCValBigger<double> lower(allowed.dLow);
        const vqCValSmaller<double> upper(allowed.dHigh);
        set.setRestrictions(name, vqCAnd(lower, upper));
        return;
    }
    default:
        return;
    }
}

void restrict(vqCPrPropertySet& set, const zxParamRow& row) {
    const zxAllowed& allowed = row.allowed;
    if (allowed.eKind == zxAllowed::None) return;
    if (allowed.eKind != zxAllowed::OneOf) return restrictBounds(set, row.pszName, allowed);
    switch (row.eType) {
    case zxShort:
        return restrictToList<short>(set, row.pszName, allowed);
    case zxInt:
        return restrictToList<int>(set, row.pszName, allowed);
    case zxUInt:
        return restrictToList<unsigned int>(set, row.pszName, allowed);
    default:
        return; // lists exist over short, int and unsigned int only
    }
}

template <class T> T numberAs(const zxDefault& def) {
    return def.eKind == zxDefault::Real ? static_cast<T>(def.dReal) : static_cast<T>(def.nInteger);
}

vqCString textOf(const zxDefault& def, const char* typeId) {
    if (def.eKind == zxDefault::TypeId) return vqCString(typeId);
    if (def.eKind == zxDefault::Text) return vqCString(def.pszText);
    return vqCString();
}

template <class T> void writeNumber(vqCPrPropertySet& set, const zxParamRow& row) {
    propSet(&set, row.pszName, numberAs<T>(row.def));
}

template <class T> void writeEmpty(vqCPrPropertySet& set, const zxParamRow& row) {
    propSet(&set, row.pszName, T());
}

void writeDefault(vqCPrPropertySet& set, const zxParamRow& row, const char* typeId) {
    switch (row.eType) {
    case zxLong:
        return writeNumber<long>(set, row);
    case zxULong:
        return writeNumber<unsigned long>(set, row);
    case zxInt:
        return writeNumber<int>(set, row);
    case zxUInt:
        return writeNumber<unsigned int>(set, row);
    case zxShort:
        return writeNumber<short>(set, row);
    case zxBool:
        propSet(&set, row.pszName, row.def.nInteger != 0);
        return;
    case zxDouble:
        return writeNumber<double>(set, row);
    case zxString:
        propSet(&set, row.pszName, textOf(row.def, typeId));
        return;
    case zxPoint:
        return writeEmpty<vqCGePoint>(set, row);
    case zxContourSet:
        return writeEmpty<vqCContourSet>(set, row);
    case zxSurfaceSet:
        return writeEmpty<vqCSurfaceSet>(set, row);
    case zxPointData:
        return writeEmpty<vqCPointData>(set, row);
    case zxVectorObject:
        return writeEmpty<vqIfPtr<vqIVectorAssociate>>(set, row);
    case zxToolRefArray:
        return writeEmpty<zxToolRefs>(set, row);
    }
}

} // namespace

std::size_t zxSchema::rowCount() const {
    std::size_t n = 0;
    for (const zxParamBlock& block : *this)
        n += block.nRows;
    return n;
}

void zxBuildParam(vqCPrPropertySet& set, const zxParamRow& row, const char* typeId) {
    writeDefault(set, row, typeId);
    set.setFlags(row.pszName, row.nFlags);
    restrict(set, row);
}

bool zxBuildSchema(vqCPrPropertySet* set, const zxSchema& schema, const char* typeId) {
    if (!set) return false;
    // The set is tested once here; a statement-by-statement test could never fail after it.
    for (const zxParamBlock& block : schema)
        for (const zxParamRow& row : block)
            zxBuildParam(*set, row, typeId);
    return true;
}
