// Parameter schemas as data: the row format every cycle's table uses and the one builder that walks them.
#pragma once

#include <cstddef>

class vqCPrPropertySet;

// The value type a parameter is created with, as the property set receives it. The C++ types are
// long, unsigned long, int, unsigned int, short, bool, double, vqCString, vqCGePoint, vqCContourSet,
// vqCSurfaceSet, vqCPointData, vqIfPtr<vqIVectorAssociate>, zxToolRefs. A cycle whose schema needs a further
// type adds it here and to the builder. "long" keeps its C++ type (64 bits on LP64 targets) because generic
// values assign by exact kind; the values the schemas use are small.
enum zxParamType : unsigned char {
    zxLong,
    zxULong,
    zxInt,
    zxUInt,
    zxShort,
    zxBool,
    zxDouble,
    zxString,
    zxPoint,
    zxContourSet,
    zxSurfaceSet,
    zxPointData,    // vqCPointData: a valid flag and a point ("Plungepoint")
    zxVectorObject, // vqIfPtr<vqIVectorAssociate>, created null ("BoundProjection")
    zxToolRefArray, // zxToolRefs: tool-reference triples, created empty ("ToolRefs")
};

// A parameter's default. Numbers are kept as integer or real as written in the table and converted
// to the parameter's type when the row is built; "empty" means the value as its type constructs it
// without arguments; the job head's "JobType" takes the cycle's type id.
struct zxDefault {
    enum Kind : unsigned char { Empty, Integer, Real, Text, TypeId };

    Kind eKind = Empty;
    long long nInteger = 0;
    double dReal = 0.0;
    const char* pszText = nullptr;

    constexpr zxDefault() = default;
    constexpr zxDefault(int value) : eKind(Integer), nInteger(value) {}
    constexpr zxDefault(long long value) : eKind(Integer), nInteger(value) {}
    constexpr zxDefault(unsigned value) : eKind(Integer), nInteger(value) {}
    constexpr zxDefault(bool value) : eKind(Integer), nInteger(value ? 1 : 0) {}
    constexpr zxDefault(double value) : eKind(Real), dReal(value) {}
    constexpr zxDefault(const char* text) : eKind(Text), pszText(text) {}

    static constexpr zxDefault typeId() {
        zxDefault d;
        d.eKind = TypeId;
        return d;
    }
};

// The value as its type constructs it without arguments: empty text, empty set, a point with no
// coordinates given.
inline constexpr zxDefault zxEmpty{};
// The cycle's type id (only "JobType" uses it).
inline constexpr zxDefault zxTheTypeId = zxDefault::typeId();

// A parameter's allowed values: nothing attached, a list (a vqCValConcrete of the parameter's type,
// values in the order given), an exclusive lower bound (vqCValBigger), an inclusive lower bound
// (vqCValBiggerOrEq), an exclusive upper bound (vqCValSmaller), or an exclusive lower and an
// exclusive upper bound together (vqCAnd of the two).
struct zxAllowed {
    enum Kind : unsigned char { None, OneOf, Above, AtLeast, Below, AboveAndBelow };
    static constexpr std::size_t kMaxValues = 8;

    Kind eKind = None;
    double dLow = 0.0;
    double dHigh = 0.0;
    unsigned char nCount = 0;
    int anValues[kMaxValues] = {};
};

inline constexpr zxAllowed none{};

// {v1, v2, ...}: the list in the order given.
template <class... V> constexpr zxAllowed oneOf(V... values) {
    static_assert(sizeof...(V) > 0 && sizeof...(V) <= zxAllowed::kMaxValues, "a list holds 1 to 8 values");
    zxAllowed a;
    a.eKind = zxAllowed::OneOf;
    a.nCount = static_cast<unsigned char>(sizeof...(V));
    int i = 0;
    ((a.anValues[i++] = static_cast<int>(values)), ...);
    return a;
}

// > b
constexpr zxAllowed gt(double bound) {
    zxAllowed a;
    a.eKind = zxAllowed::Above;
    a.dLow = bound;
    return a;
}

// >= b
constexpr zxAllowed ge(double bound) {
    zxAllowed a;
    a.eKind = zxAllowed::AtLeast;
    a.dLow = bound;
    return a;
}

// < b
constexpr zxAllowed lt(double bound) {
    zxAllowed a;
    a.eKind = zxAllowed::Below;
    a.dHigh = bound;
    return a;
}

// "> a and < b". Only this pairing exists in the schemas; any other pair is refused at compile time
// where the table is constexpr, and yields no restriction otherwise.
constexpr zxAllowed operator&&(const zxAllowed& lower, const zxAllowed& upper) {
    if (lower.eKind != zxAllowed::Above || upper.eKind != zxAllowed::Below) throw "only > a and < b pair";
    zxAllowed a;
    a.eKind = zxAllowed::AboveAndBelow;
    a.dLow = lower.dLow;
    a.dHigh = upper.dHigh;
    return a;
}

// One parameter: created with its default, then its flag word (also when 0), then its restriction.
struct zxParamRow {
    const char* pszName;
    zxParamType eType;
    zxDefault def;
    short nFlags;
    zxAllowed allowed;
};

// A run of rows from one header, in creation order.
struct zxParamBlock {
    const zxParamRow* pRows = nullptr;
    std::size_t nRows = 0;
    const char* pszHeader = nullptr; // the header the rows come from

    constexpr zxParamBlock() = default;
    template <std::size_t N>
    constexpr zxParamBlock(const zxParamRow (&rows)[N], const char* header)
        : pRows(rows), nRows(N), pszHeader(header) {}

    const zxParamRow* begin() const { return pRows; }
    const zxParamRow* end() const { return pRows + nRows; }
};

// A cycle's whole schema: its blocks in the order they are created.
struct zxSchema {
    const zxParamBlock* pBlocks = nullptr;
    std::size_t nBlocks = 0;

    constexpr zxSchema() = default;
    template <std::size_t N>
    constexpr zxSchema(const zxParamBlock (&blocks)[N]) : pBlocks(blocks), nBlocks(N) {}

    const zxParamBlock* begin() const { return pBlocks; }
    const zxParamBlock* end() const { return pBlocks + nBlocks; }
    std::size_t rowCount() const;
};

// Creates every row of the schema in order on the set: the default through propSet (which creates
// the property), setFlags with the row's flag word, then the restriction, built on the stack, handed
// to setRestrictions (the set keeps its own copy) and discarded. The answers of these calls are not
// tested. A null set answers false and creates nothing; otherwise true. Nothing is caught: what the
// host throws reaches the caller.
bool zxBuildSchema(vqCPrPropertySet* set, const zxSchema& schema, const char* typeId);

// Builds one row (the statement the builder runs per row); exposed for the tests of the row forms.
void zxBuildParam(vqCPrPropertySet& set, const zxParamRow& row, const char* typeId);
