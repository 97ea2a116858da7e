// The pieces of the stored blocks: items, parameters with their values, flags and restrictions,
// links and object sets; and the test hooks of the blocks.
#include "vqStoredBlocks.h"
#include "vqStoredBlockProbe.h"

#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCGenValue.h"
#include "vqCIUnknownSet.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqIPropertySetObject.h"
#include "vqIfGenValue.h"
#include "vqPrPropSetReactor.h"
#include "vqPrProperty.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace {

// ---- Hooks ----

struct Hooks {
    bool mbRecording = false;
    std::vector<std::string> mCalls;
    std::vector<std::string> mFaults;
    vqStoredBlockWatcher mpfnWatcher = nullptr;
    void* mpContext = nullptr;
};

Hooks& hooks() {
    static Hooks instance;
    return instance;
}

// Whether a text read is the given word: its length first, so that the cascades of names below settle
// most words without a call.
bool is(std::string_view text, std::string_view word) {
    return text == word;
}

// ---- Texts of values ----

template <class T> std::string numberText(T value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether digits (after any minus) are a decimal with no needless character: no zero before another
// digit of the whole part, and, where a fraction may follow, a point with digits that do not end in 0.
bool isShortestDecimal(std::string_view digits, bool fraction) {
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0') || !allDigits(whole)) return false;
    if (point == std::string_view::npos) return true;
    const std::string_view part = digits.substr(point + 1);
    return fraction && !part.empty() && part.back() != '0' && allDigits(part);
}

// The lengths of a value's two forms (no sign) that std::to_chars chooses between, given its
// significant digits and the decimal exponent of the first: the decimal ("0.00012", "1200") and the
// exponent form ("1.2e-04", "1.2e+03", at least two exponent digits).
std::size_t decimalLength(std::size_t significant, long exponent) {
    if (exponent < 0) return 2 + static_cast<std::size_t>(-exponent - 1) + significant;
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    return significant > whole ? significant + 1 : whole;
}
std::size_t exponentLength(std::size_t significant, long exponent) {
    const long magnitude = exponent < 0 ? -exponent : exponent;
    return significant + (significant > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
}

// Whether a number's text (no sign) is what numberText writes for its value, told without writing the
// value, for texts of up to 15 significant digits: two decimals of so few digits never read as one
// double (in the range of normal doubles), so no shorter digits read back to the value, and the text
// is written when it is in its shortest digits and in the shorter of the two forms (the decimal on a
// tie). False leaves the text to the round trip.
bool isShortestNumber(std::string_view digits) {
    const std::size_t e = digits.find('e');
    std::size_t significant = 0;
    long exponent = 0;
    if (e == std::string_view::npos) {
        if (!isShortestDecimal(digits, true)) return false;
        const std::size_t first = digits.find_first_not_of("0.");
        if (first == std::string_view::npos) return digits == "0";
        const std::size_t point = digits.find('.');
        const std::size_t last = digits.find_last_not_of(point == std::string_view::npos ? "0" : "");
        significant = last - first + 1 - (point > first && point < last ? 1 : 0);
        const std::size_t whole = point == std::string_view::npos ? digits.size() : point;
        exponent = first < whole ? static_cast<long>(whole - first) - 1 : -static_cast<long>(first - whole);
        return significant <= 15 && digits.size() <= exponentLength(significant, exponent);
    }
    // d[.ddd]e±XX: one digit 1 to 9, a fraction not ending in 0, a signed exponent of two or three
    // digits without a needless zero.
    const std::string_view mantissa = digits.substr(0, e), power = digits.substr(e + 1);
    if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9' || power.size() < 3 ||
        (power[0] != '+' && power[0] != '-') || !allDigits(power.substr(1)) ||
        (power.size() == 4 && power[1] == '0') || power.size() > 4)
        return false;
    if (mantissa.size() > 1 && (mantissa[1] != '.' || !isShortestDecimal(mantissa, true))) return false;
    significant = mantissa.size() > 1 ? mantissa.size() - 1 : 1;
    for (const char c : power.substr(1))
        exponent = exponent * 10 + (c - '0');
    if (power[0] == '-') exponent = -exponent;
    return significant <= 15 && exponent >= -300 && exponent <= 300 &&
           digits.size() < decimalLength(significant, exponent);
}

// Whether text, which from_chars took whole as value, is what numberText writes for value.
template <class T> bool isWrittenForm(std::string_view text, T value) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // An integer's text is digits after an optional minus; it is written without leading zeros, and 0
    // without a sign.
    if constexpr (std::is_integral_v<T>) {
        return isShortestDecimal(digits, false) && !(negative && digits == "0");
    } else {
        if (isShortestNumber(digits)) return true;
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        return written.ec == std::errc() && std::string_view(buffer, written.ptr - buffer) == text;
    }
}

// The whole text as a T, in the form numberText writes and no other; a number that is not finite is
// none of a stored value's (nothing a job or an object takes holds one).
template <class T> bool numberFrom(std::string_view text, T& out) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc() || end != last || !isWrittenForm(text, value)) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

// The first of the blank-separated fields of text that reads whole as a number that is not finite
// ("nan", "-inf", "1e400", past the range of a double); empty for none.
std::string_view notFiniteField(std::string_view text) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t blank = std::min(text.find(' ', start), text.size());
        const std::string_view field = text.substr(start, blank - start);
        const std::string terminated(field);
        char* end = nullptr;
        const double value = field.empty() ? 0.0 : std::strtod(terminated.c_str(), &end);
        if (!field.empty() && *end == '\0' && !std::isfinite(value)) return field;
        start = blank + 1;
    }
    return std::string_view();
}

// The most of a refused value's text a refusal shows: past it, a number's refusal shows only the
// number at fault, another the text's beginning.
constexpr std::size_t kMostShown = 256;

std::string shownText(std::string_view text) {
    return text.size() <= kMostShown ? std::string(text) : std::string(text.substr(0, kMostShown)) + "...";
}

// What a refusal of text says (what, the text, the number at fault) when it holds a number that is not
// finite; empty when it holds none.
std::string notFiniteText(std::string_view what, std::string_view text) {
    const std::string_view field = notFiniteField(text);
    if (field.empty()) return std::string();
    const std::string_view shown = text.size() <= kMostShown ? text : field;
    return std::string(what) + " " + std::string(shown) + ": " + std::string(field) +
           " is not a finite number";
}

std::string coordinatesText(double x, double y, double z) {
    return numberText(x) + " " + numberText(y) + " " + numberText(z);
}

// The most fields a stored value has: a matrix's.
constexpr std::size_t kMostFields = 16;

// Splits at single blanks into exactly n fields (at most kMostFields), views of the text.
bool fields(std::string_view text, std::size_t n, std::string_view (&out)[kMostFields]) {
    std::size_t count = 0, start = 0;
    for (;;) {
        if (count == n) return false;
        const std::size_t blank = text.find(' ', start);
        out[count++] =
            text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return count == n;
}

bool coordinatesFrom(const std::string_view (&parts)[kMostFields], std::size_t first, double xyz[3]) {
    for (std::size_t i = 0; i < 3; ++i)
        if (!numberFrom(parts[first + i], xyz[i])) return false;
    return true;
}

// One stored type: its name, its text and its reading back.
template <class T> struct Stored;

template <class T> struct StoredNumber {
    static std::string text(const T& value) { return numberText(value); }
    static bool from(std::string_view text, T& out) { return numberFrom(text, out); }
    static bool finite(const T& value) {
        if constexpr (std::is_floating_point_v<T>)
            return std::isfinite(value);
        else
            return true;
    }
};

bool finiteCoordinates(double x, double y, double z) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

template <> struct Stored<short> : StoredNumber<short> { static constexpr const char* kName = "short"; };
template <> struct Stored<int> : StoredNumber<int> { static constexpr const char* kName = "int"; };
template <> struct Stored<unsigned int> : StoredNumber<unsigned int> {
    static constexpr const char* kName = "uint";
};
template <> struct Stored<long> : StoredNumber<long> { static constexpr const char* kName = "long"; };
template <> struct Stored<unsigned long> : StoredNumber<unsigned long> {
    static constexpr const char* kName = "ulong";
};
template <> struct Stored<double> : StoredNumber<double> { static constexpr const char* kName = "double"; };

template <> struct Stored<bool> {
    static constexpr const char* kName = "bool";
    static std::string text(bool value) { return value ? "1" : "0"; }
    static bool finite(bool) { return true; }
    static bool from(std::string_view text, bool& out) {
        if (!is(text, "1") && !is(text, "0")) return false;
        out = is(text, "1");
        return true;
    }
};

template <> struct Stored<vqCString> {
    static constexpr const char* kName = "text";
    static std::string text(const vqCString& value) { return value.str(); }
    static bool finite(const vqCString&) { return true; }
    static bool from(std::string_view text, vqCString& out) {
        out = vqCString(std::string(text));
        return true;
    }
};

template <> struct Stored<vqCGePoint> {
    static constexpr const char* kName = "point";
    static std::string text(const vqCGePoint& p) { return coordinatesText(p.x(), p.y(), p.z()); }
    static bool finite(const vqCGePoint& p) { return finiteCoordinates(p.x(), p.y(), p.z()); }
    static bool from(std::string_view text, vqCGePoint& out) {
        std::string_view parts[kMostFields];
        double xyz[3];
        if (!fields(text, 3, parts) || !coordinatesFrom(parts, 0, xyz)) return false;
        out.set(xyz[0], xyz[1], xyz[2]);
        return true;
    }
};

template <> struct Stored<vqCGeVector> {
    static constexpr const char* kName = "vector";
    static std::string text(const vqCGeVector& v) { return coordinatesText(v.x(), v.y(), v.z()); }
    static bool finite(const vqCGeVector& v) { return finiteCoordinates(v.x(), v.y(), v.z()); }
    static bool from(std::string_view text, vqCGeVector& out) {
        std::string_view parts[kMostFields];
        double xyz[3];
        if (!fields(text, 3, parts) || !coordinatesFrom(parts, 0, xyz)) return false;
        out.set(xyz[0], xyz[1], xyz[2]);
        return true;
    }
};

template <> struct Stored<vqCGeMatrix> {
    static constexpr const char* kName = "matrix";
    static std::string text(const vqCGeMatrix& m) {
        std::string out;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                out += (out.empty() ? "" : " ") + numberText(m(r, c));
        return out;
    }
    static bool finite(const vqCGeMatrix& m) {
        for (int i = 0; i < 16; ++i)
            if (!std::isfinite(m(i / 4, i % 4))) return false;
        return true;
    }
    static bool from(std::string_view text, vqCGeMatrix& out) {
        std::string_view parts[kMostFields];
        if (!fields(text, 16, parts)) return false;
        vqCGeMatrix m;
        for (int i = 0; i < 16; ++i)
            if (!numberFrom(parts[static_cast<std::size_t>(i)], m(i / 4, i % 4))) return false;
        out = m;
        return true;
    }
};

template <> struct Stored<vqCPointData> {
    static constexpr const char* kName = "pointdata";
    static std::string text(const vqCPointData& d) {
        return Stored<bool>::text(d.mbFlag) + " " + Stored<vqCGePoint>::text(d.mPoint);
    }
    static bool finite(const vqCPointData& d) { return Stored<vqCGePoint>::finite(d.mPoint); }
    static bool from(std::string_view text, vqCPointData& out) {
        std::string_view parts[kMostFields];
        bool flag = false;
        double xyz[3];
        if (!fields(text, 4, parts) || !Stored<bool>::from(parts[0], flag) || !coordinatesFrom(parts, 1, xyz))
            return false;
        out = vqCPointData(flag, vqCGePoint(xyz[0], xyz[1], xyz[2]));
        return true;
    }
};

// The value a property set would hold after a write of value: the clone of the writers' const-reference
// value over T, so a restored property is of the same class as one the schema made.
template <class T> vqCGenVal* placeConstRef(const T& value, void* buffer) {
    if constexpr (std::is_same_v<T, vqCGeVector>)
        return placeGenValueConstRef(value, buffer);
    else
        return newGenValueConstRef(value, buffer);
}

// The parameter's stored value as a value over it, placed in temp; null for none or when it cannot be
// placed.
const vqCGenVal* storedValue(const vqCStoredParam& param, vqCGenValTemp& temp) {
    return std::visit(
        [&temp](const auto& value) -> const vqCGenVal* {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                return nullptr;
            else
                return temp.set(placeConstRef(value, temp.place()));
        },
        param.mValue);
}

template <class... T> struct TypeList {};
using ValueTypes = TypeList<bool, short, int, unsigned int, long, unsigned long, double, vqCString,
                            vqCGePoint, vqCGeVector, vqCGeMatrix, vqCPointData>;

template <class... T> bool valueText(const vqCGenVal&, std::string&, std::string&, TypeList<>) {
    return false;
}
template <class T, class... Rest>
bool valueText(const vqCGenVal& value, std::string& type, std::string& text, TypeList<T, Rest...>) {
    if (const T* held = exactGenValue<T>(value)) {
        // A number that is not finite has no stored form: the load would refuse it.
        if (!Stored<T>::finite(*held)) return false;
        type = Stored<T>::kName;
        text = Stored<T>::text(*held);
        return true;
    }
    return valueText(value, type, text, TypeList<Rest...>());
}

// Whether the value is of one of the stored types, without its text.
template <class... T> bool hasStoredType(const vqCGenVal&, TypeList<>) {
    return false;
}
template <class T, class... Rest> bool hasStoredType(const vqCGenVal& value, TypeList<T, Rest...>) {
    return exactGenValue<T>(value) || hasStoredType(value, TypeList<Rest...>());
}

// The stored name of the value's type; empty for a type without a stored form.
template <class... T> const char* storedTypeName(const vqCGenVal&, TypeList<>) {
    return "";
}
template <class T, class... Rest> const char* storedTypeName(const vqCGenVal& value, TypeList<T, Rest...>) {
    return value.isType(typeid(T)) ? Stored<T>::kName : storedTypeName(value, TypeList<Rest...>());
}

// The stored value's type name and its text, as a refusal shows them: a text in quotes, a long one cut.
std::string storedValueText(const vqCStoredValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return std::string();
            else if constexpr (std::is_same_v<T, vqCString>)
                return std::string(Stored<T>::kName) + " \"" + shownText(Stored<T>::text(held)) + "\"";
            else
                return std::string(Stored<T>::kName) + " " + shownText(Stored<T>::text(held));
        },
        value);
}

// The place of the named type in the list, or -1: a type is told by its name as soon as it is read, so
// that its text need not outlive the next read.
template <class... T> int typeIndex(std::string_view name, TypeList<T...>) {
    const std::string_view names[] = {Stored<T>::kName...};
    for (std::size_t i = 0; i < sizeof...(T); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

inline bool valueFrom(int, std::string_view, vqCStoredValue&, TypeList<>) {
    return false;
}
template <class T, class... Rest>
bool valueFrom(int type, std::string_view text, vqCStoredValue& out, TypeList<T, Rest...>) {
    if (type != 0) return valueFrom(type - 1, text, out, TypeList<Rest...>());
    T value{};
    if (!Stored<T>::from(text, value)) return false;
    out.template emplace<T>(std::move(value));
    return true;
}

// ---- Restrictions ----

constexpr int kMaxRestrictionDepth = 4;

using ListTypes = TypeList<short, int, unsigned int>;
using BoundTypes = TypeList<short, int, unsigned int, double>;

// The restriction as an X: with exact, only when its class is X itself, otherwise by the cast. The
// classes a restriction is written as derive from none of each other, so a restriction of exactly one
// of them is what the casts in their order would find too, and the casts are left for the classes
// derived from them.
template <class X> const X* restrictionAs(const vqCValResBase& restriction, bool exact) {
    // The type information itself is compared, not the address of its name: a restriction made in
    // another library (the cycle module's, a caller's) has its own copy of the name where libraries
    // do not share one, as on Windows, and is still exactly X.
    if (exact) return typeid(restriction) == typeid(X) ? static_cast<const X*>(&restriction) : nullptr;
    return dynamic_cast<const X*>(&restriction);
}

template <class... T> bool writeList(vqCStoredWriter&, const vqCValResBase&, bool, TypeList<>) {
    return false;
}
template <class T, class... Rest>
bool writeList(vqCStoredWriter& out, const vqCValResBase& restriction, bool exact, TypeList<T, Rest...>) {
    const auto* list = restrictionAs<vqCValConcrete<T>>(restriction, exact);
    if (!list) return writeList(out, restriction, exact, TypeList<Rest...>());
    out.text("list");
    out.text(Stored<T>::kName);
    out.count(list->values().count());
    for (std::uint32_t i = 0; i < list->values().count(); ++i)
        out.text(Stored<T>::text(list->values().at(i)));
    return true;
}

template <template <class> class Bound, class... T>
bool writeBound(vqCStoredWriter&, const vqCValResBase&, const char*, bool, TypeList<>) {
    return false;
}
template <template <class> class Bound, class T, class... Rest>
bool writeBound(vqCStoredWriter& out, const vqCValResBase& restriction, const char* kind, bool exact,
                TypeList<T, Rest...>) {
    const auto* bound = restrictionAs<Bound<T>>(restriction, exact);
    if (!bound) return writeBound<Bound>(out, restriction, kind, exact, TypeList<Rest...>());
    if (!Stored<T>::finite(bound->bound())) out.fail();
    out.text(kind);
    out.text(Stored<T>::kName);
    out.text(Stored<T>::text(bound->bound()));
    return true;
}

void writeRestriction(vqCStoredWriter& out, const vqCValResBase* restriction, int depth = 0);

// The restriction as the first of its forms it is (exact: exactly), or false when it is none of them.
bool writeRestrictionAs(vqCStoredWriter& out, const vqCValResBase& restriction, int depth, bool exact) {
    if (writeList(out, restriction, exact, ListTypes())) return true;
    if (writeBound<vqCValBigger>(out, restriction, "gt", exact, BoundTypes())) return true;
    if (writeBound<vqCValBiggerOrEq>(out, restriction, "ge", exact, BoundTypes())) return true;
    if (writeBound<vqCValSmaller>(out, restriction, "lt", exact, BoundTypes())) return true;
    const auto* both = restrictionAs<vqCAnd>(restriction, exact);
    if (both && both->first() && both->second() && depth < kMaxRestrictionDepth) {
        out.text("and");
        writeRestriction(out, both->first(), depth + 1);
        writeRestriction(out, both->second(), depth + 1);
        return true;
    }
    return false;
}

void writeRestriction(vqCStoredWriter& out, const vqCValResBase* restriction, int depth) {
    if (!restriction) return out.text("none");
    if (writeRestrictionAs(out, *restriction, depth, true)) return;
    if (writeRestrictionAs(out, *restriction, depth, false)) return;
    out.text("keep");
}

// ---- Stored restrictions, held flat ----

using RestrictionPtr = std::unique_ptr<vqCValResBase>;
using Cell = vqCStoredRestriction::Cell;

enum Form : unsigned { eListForm, eBiggerForm, eBiggerOrEqForm, eSmallerForm, eAndForm };

// A part's head: its form, its type's place in the form's type list, and the number of its values.
Cell headCell(Form form, int type, std::uint32_t count) {
    return static_cast<Cell>(form) | static_cast<Cell>(static_cast<unsigned>(type) & 0xff) << 8 |
           static_cast<Cell>(count) << 32;
}
Form formOf(Cell head) {
    return static_cast<Form>(head & 0xff);
}
int typeOf(Cell head) {
    return static_cast<int>(head >> 8 & 0xff);
}
std::uint32_t countOf(Cell head) {
    return static_cast<std::uint32_t>(head >> 32);
}

// A value in a cell: a whole number as itself, a double as its bits.
template <class T> Cell cellOf(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        Cell cell = 0;
        static_assert(sizeof(T) == sizeof(Cell));
        std::memcpy(&cell, &value, sizeof cell);
        return cell;
    } else {
        return static_cast<Cell>(static_cast<std::int64_t>(value));
    }
}
template <class T> T valueOf(Cell cell) {
    if constexpr (std::is_floating_point_v<T>) {
        T value{};
        std::memcpy(&value, &cell, sizeof value);
        return value;
    } else {
        return static_cast<T>(static_cast<std::int64_t>(cell));
    }
}

// The list's values after its head, each once: a repeated value adds nothing.
template <class... T> bool readList(vqCStoredReader&, int, vqCStoredRestriction&, TypeList<>) {
    return false;
}
template <class T, class... Rest>
bool readList(vqCStoredReader& in, int type, vqCStoredRestriction& out, TypeList<T, Rest...>) {
    if (type != 0) return readList(in, type - 1, out, TypeList<Rest...>());
    unsigned long n = 0;
    if (!in.count(n)) return false;
    const std::size_t first = out.size();
    for (unsigned long i = 0; i < n; ++i) {
        std::string_view text;
        T value{};
        if (!in.view(text) || !Stored<T>::from(text, value)) return false;
        bool repeated = false;
        for (std::size_t k = first; k < out.size() && !repeated; ++k)
            repeated = valueOf<T>(out.cells()[k]) == value;
        if (!repeated) out.push(cellOf(value));
    }
    return out.size() - first <= std::numeric_limits<std::uint32_t>::max();
}

template <class... T> bool readBound(int, std::string_view, vqCStoredRestriction&, TypeList<>) {
    return false;
}
template <class T, class... Rest>
bool readBound(int type, std::string_view text, vqCStoredRestriction& out, TypeList<T, Rest...>) {
    if (type != 0) return readBound(type - 1, text, out, TypeList<Rest...>());
    T bound{};
    if (!Stored<T>::from(text, bound)) return false;
    out.push(cellOf(bound));
    return true;
}

// The restriction into kind and out; false on anything malformed, with the reader failed.
bool readRestrictionParts(vqCStoredReader& in, vqCStoredParam::eRestriction& kind, vqCStoredRestriction& out,
                          const std::string& param, int depth) {
    // The form is told from its name before the next read takes the name's place.
    enum Name {
        eNoneName,
        eKeepName,
        eListName,
        eBiggerName,
        eBiggerOrEqName,
        eSmallerName,
        eAndName,
        eUnknown
    };
    std::string_view name;
    if (!in.view(name)) return false;
    const Name form = is(name, "none")   ? eNoneName
                      : is(name, "keep") ? eKeepName
                      : is(name, "list") ? eListName
                      : is(name, "gt")   ? eBiggerName
                      : is(name, "ge")   ? eBiggerOrEqName
                      : is(name, "lt")   ? eSmallerName
                      : is(name, "and")  ? eAndName
                                         : eUnknown;
    kind = vqCStoredParam::eSet;
    if (form == eNoneName || form == eKeepName) {
        kind = form == eNoneName ? vqCStoredParam::eNone : vqCStoredParam::eKeep;
        return depth == 0 || in.fail();
    }
    std::string_view type, text;
    if (form == eListName) {
        if (!in.view(type)) return false;
        const int at = typeIndex(type, ListTypes());
        const std::size_t head = out.size();
        out.push(0);
        if (at < 0 || !readList(in, at, out, ListTypes())) return in.fail();
        out.at(head) = headCell(eListForm, at, static_cast<std::uint32_t>(out.size() - head - 1));
        return true;
    }
    if (form == eBiggerName || form == eBiggerOrEqName || form == eSmallerName) {
        if (!in.view(type)) return false;
        const int bound = typeIndex(type, BoundTypes());
        if (!in.view(text)) return false;
        if (bound < 0) return in.fail();
        const Form as = form == eBiggerName       ? eBiggerForm
                        : form == eBiggerOrEqName ? eBiggerOrEqForm
                                                  : eSmallerForm;
        out.push(headCell(as, bound, 1));
        return readBound(bound, text, out, BoundTypes()) || in.failNumbers("the bound of " + param, text);
    }
    if (form == eAndName && depth < kMaxRestrictionDepth) {
        out.push(headCell(eAndForm, 0, 0));
        vqCStoredParam::eRestriction partKind;
        return readRestrictionParts(in, partKind, out, param, depth + 1) &&
               readRestrictionParts(in, partKind, out, param, depth + 1);
    }
    return in.fail();
}

// name: the parameter's, for a refusal.
bool readRestriction(vqCStoredReader& in, vqCStoredParam::eRestriction& kind, vqCStoredRestriction& out,
                     const std::string& name) {
    out.clear();
    return readRestrictionParts(in, kind, out, name, 0);
}

// Walks a stored restriction's cells part by part.
class StoredParts {
public:
    explicit StoredParts(const vqCStoredRestriction& restriction)
        : mpCells(restriction.cells()), mnSize(restriction.size()) {}

    // The next part's head, or false past the end.
    bool head(Cell& head) {
        if (mnAt >= mnSize) return false;
        head = mpCells[mnAt++];
        return countOf(head) <= mnSize - mnAt;
    }
    // The values of the part whose head was just taken.
    const Cell* values(std::uint32_t count) {
        const Cell* first = mpCells + mnAt;
        mnAt += count;
        return first;
    }

private:
    const Cell* mpCells;
    std::size_t mnSize;
    std::size_t mnAt = 0;
};

// Whether own is the stored restriction: the same class as the one it is stored as, with the same
// values, parts and bounds, whichever library made it; a class the blocks do not write counts as
// different.
template <class X> const X* exactly(const vqCValResBase& own) {
    return restrictionAs<X>(own, true);
}

template <class... T> bool sameList(const vqCValResBase&, int, const Cell*, std::uint32_t, TypeList<>) {
    return false;
}
template <class T, class... Rest>
bool sameList(const vqCValResBase& own, int type, const Cell* values, std::uint32_t n, TypeList<T, Rest...>) {
    if (type != 0) return sameList(own, type - 1, values, n, TypeList<Rest...>());
    const auto* list = exactly<vqCValConcrete<T>>(own);
    if (!list || list->values().count() != n) return false;
    for (std::uint32_t i = 0; i < n; ++i)
        if (!(list->values().at(i) == valueOf<T>(values[i]))) return false;
    return true;
}

template <template <class> class Bound, class... T>
bool sameBound(const vqCValResBase&, int, Cell, TypeList<>) {
    return false;
}
template <template <class> class Bound, class T, class... Rest>
bool sameBound(const vqCValResBase& own, int type, Cell value, TypeList<T, Rest...>) {
    if (type != 0) return sameBound<Bound>(own, type - 1, value, TypeList<Rest...>());
    const auto* bound = exactly<Bound<T>>(own);
    if (!bound) return false;
    const T ownBound = bound->bound(), stored = valueOf<T>(value);
    // A bound of -0 is written apart from one of 0, so the two are kept apart here too.
    if constexpr (std::is_floating_point_v<T>)
        return ownBound == stored && std::signbit(ownBound) == std::signbit(stored);
    return ownBound == stored;
}

bool sameParts(const vqCValResBase* own, StoredParts& parts, int depth) {
    Cell head = 0;
    if (!own || depth > kMaxRestrictionDepth || !parts.head(head)) return false;
    const std::uint32_t n = countOf(head);
    switch (formOf(head)) {
    case eListForm:
        return sameList(*own, typeOf(head), parts.values(n), n, ListTypes());
    case eBiggerForm:
        return n == 1 && sameBound<vqCValBigger>(*own, typeOf(head), *parts.values(1), BoundTypes());
    case eBiggerOrEqForm:
        return n == 1 && sameBound<vqCValBiggerOrEq>(*own, typeOf(head), *parts.values(1), BoundTypes());
    case eSmallerForm:
        return n == 1 && sameBound<vqCValSmaller>(*own, typeOf(head), *parts.values(1), BoundTypes());
    case eAndForm: {
        const auto* both = exactly<vqCAnd>(*own);
        return both && sameParts(both->first(), parts, depth + 1) &&
               sameParts(both->second(), parts, depth + 1);
    }
    }
    return false;
}

bool sameRestriction(const vqCValResBase* own, const vqCStoredRestriction& stored) {
    StoredParts parts(stored);
    return sameParts(own, parts, 0);
}

// The stored restriction as restriction objects; null when one cannot be made.
template <class... T> RestrictionPtr buildList(int, const Cell*, std::uint32_t, TypeList<>) {
    return nullptr;
}
template <class T, class... Rest>
RestrictionPtr buildList(int type, const Cell* values, std::uint32_t n, TypeList<T, Rest...>) {
    if (type != 0) return buildList(type - 1, values, n, TypeList<Rest...>());
    std::unique_ptr<vqCValConcrete<T>> list(new vqCValConcrete<T>(std::initializer_list<T>{}));
    if (!list) return nullptr;
    for (std::uint32_t i = 0; i < n; ++i)
        list->add(valueOf<T>(values[i]));
    return list;
}

template <template <class> class Bound, class... T> RestrictionPtr buildBound(int, Cell, TypeList<>) {
    return nullptr;
}
template <template <class> class Bound, class T, class... Rest>
RestrictionPtr buildBound(int type, Cell value, TypeList<T, Rest...>) {
    if (type != 0) return buildBound<Bound>(type - 1, value, TypeList<Rest...>());
    return RestrictionPtr(new Bound<T>(valueOf<T>(value)));
}

RestrictionPtr buildParts(StoredParts& parts, int depth) {
    Cell head = 0;
    if (depth > kMaxRestrictionDepth || !parts.head(head)) return nullptr;
    const std::uint32_t n = countOf(head);
    if (formOf(head) != eListForm && formOf(head) != eAndForm && n != 1) return nullptr;
    switch (formOf(head)) {
    case eListForm:
        return buildList(typeOf(head), parts.values(n), n, ListTypes());
    case eBiggerForm:
        return buildBound<vqCValBigger>(typeOf(head), *parts.values(1), BoundTypes());
    case eBiggerOrEqForm:
        return buildBound<vqCValBiggerOrEq>(typeOf(head), *parts.values(1), BoundTypes());
    case eSmallerForm:
        return buildBound<vqCValSmaller>(typeOf(head), *parts.values(1), BoundTypes());
    case eAndForm: {
        RestrictionPtr first = buildParts(parts, depth + 1);
        RestrictionPtr second = first ? buildParts(parts, depth + 1) : nullptr;
        return second ? RestrictionPtr(new vqCAnd(*first, *second)) : nullptr;
    }
    }
    return nullptr;
}

RestrictionPtr buildRestriction(const vqCStoredRestriction& stored) {
    StoredParts parts(stored);
    return buildParts(parts, 0);
}

// ---- Parameters ----

constexpr std::string_view kTemporaries[] = {"IntendedModel", "RestoreFromVersion"};
constexpr const char kJobType[] = "JobType";

bool isTemporary(const std::string& name) {
    return std::any_of(std::begin(kTemporaries), std::end(kTemporaries),
                       [&name](std::string_view t) { return is(name, t); });
}

// A name a block may write: not empty, no address, no temporary.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && !isTemporary(name);
}

// The restriction the parameter will have (own: its property, or null) into out, null for none; the
// stored one is built into built only when own does not hold it already. False when it cannot be built.
bool effectiveRestriction(const vqPrProperty* own, const vqCStoredParam& param, const vqCValResBase*& out,
                          RestrictionPtr& built) {
    const vqCValResBase* held = own ? own->restrictions() : nullptr;
    out = param.meRestriction == vqCStoredParam::eNone ? nullptr : held;
    if (param.meRestriction != vqCStoredParam::eSet || sameRestriction(held, param.mRestriction)) return true;
    built = buildRestriction(param.mRestriction);
    out = built.get();
    return built != nullptr;
}

// Whether the value fits the parameter (own: the set's value property of its name, or null): of the type
// own holds, as a stored value is never converted (a value of another type is no value the job saved),
// and allowed by the restriction it will have. A refused value is told in refusal.
bool takes(const vqPrProperty* own, const vqCStoredParam& param, std::string& refusal) {
    vqCGenValTemp temp;
    const vqCGenVal* stored = storedValue(param, temp);
    if (!stored) return false;
    if (own && own->value()) {
        const vqCGenVal& ownValue = *own->value();
        const bool sameType =
            std::visit([&ownValue](const auto& held) { return ownValue.isType(typeid(held)); }, param.mValue);
        if (!sameType) {
            const std::string ownType = storedTypeName(ownValue, ValueTypes());
            refusal = param.msName + " as " + storedValueText(param.mValue) + ", where its " + param.msName +
                      (ownType.empty() ? " has no stored form" : " is of type " + ownType);
            return false;
        }
        // A stored value that the parameter already holds is the job's own: a default the job was made
        // with may lie outside the restriction attached after it (a stepover of 0 that an edit can no
        // longer give), and a job must restore what it saved.
        if (ownValue.isEqual(*stored)) return true;
    }
    const vqCValResBase* restriction = nullptr;
    RestrictionPtr built;
    if (!effectiveRestriction(own, param, restriction, built)) return false;
    if (!restriction || restriction->isValid(*stored)) return true;
    refusal = param.msName + " " + storedValueText(param.mValue) + ": its restriction does not allow it";
    return false;
}

bool sameJobType(const vqCPrPropertySet& set, const vqCStoredParam& param) {
    if (param.msName != kJobType) return true;
    const vqPrProperty* own = set.find(kJobType);
    if (!own || !own->value()) return true;
    const vqCString* ownType = exactGenValue<vqCString>(*own->value());
    const vqCString* storedType = std::get_if<vqCString>(&param.mValue);
    return ownType && storedType && *ownType == *storedType;
}

// The stored restriction onto the parameter (own: the set's property of that name, or null). One the
// parameter already holds is no change, and is neither set again nor announced, as an unchanged flag
// is not.
bool applyRestriction(vqCPrPropertySet& set, const vqCStoredParam& param, const vqPrProperty* own) {
    if (param.meRestriction == vqCStoredParam::eKeep) return true;
    const char* name = param.msName.c_str();
    if (param.meRestriction == vqCStoredParam::eSet) {
        if (sameRestriction(own ? own->restrictions() : nullptr, param.mRestriction)) return true;
        const RestrictionPtr restriction = buildRestriction(param.mRestriction);
        return restriction && set.setRestrictions(name, *restriction);
    }
    return !own || !own->restrictions() || set.removeRestrictions(name);
}

// ---- Object sets ----

template <class Set> const Set* objectsOf(const vqCPrPropertySet& set, const char* name, bool& malformed) {
    malformed = false;
    const vqPrProperty* property = name ? set.find(name) : nullptr;
    if (!property) return nullptr;
    const Set* objects = property->value() ? exactGenValue<Set>(*property->value()) : nullptr;
    malformed = objects == nullptr;
    return objects;
}

} // namespace

// ---- Hooks ----

void vqRecordStoredBlocks(bool on) {
    hooks().mbRecording = on;
}
const std::vector<std::string>& vqStoredBlockCalls() {
    return hooks().mCalls;
}
void vqClearStoredBlockCalls() {
    hooks().mCalls.clear();
}
void vqFailStoredBlock(const char* block) {
    if (block) hooks().mFaults.emplace_back(block);
}
void vqClearStoredBlockFaults() {
    hooks().mFaults.clear();
}
void vqWatchStoredBlocks(vqStoredBlockWatcher watcher, void* context) {
    hooks().mpfnWatcher = watcher;
    hooks().mpContext = context;
}

bool vqStoredBlockFails(const char* block, vqCPrPropertySet* set) {
    Hooks& h = hooks();
    const std::string name = block ? block : "";
    if (h.mbRecording) h.mCalls.push_back(name);
    if (h.mpfnWatcher) h.mpfnWatcher(name.c_str(), set, h.mpContext);
    return std::find(h.mFaults.begin(), h.mFaults.end(), name) != h.mFaults.end();
}

// ---- Items ----

// A stream keeps a text up to its first NUL, so a text holding one fails the writer rather than being
// stored as another, shorter text.
void vqCStoredWriter::text(const std::string& value) {
    if (mbOk) mbOk = value.find('\0') == std::string::npos && mStream.writeString(value.c_str()) == 0;
}
void vqCStoredWriter::text(const char* value) {
    if (mbOk) mbOk = value && mStream.writeString(value) == 0;
}
void vqCStoredWriter::count(unsigned long value) {
    if (mbOk) mbOk = mStream.writeCount(value) == 0;
}
void vqCStoredWriter::reference(vqIUnknown* object) {
    if (mbOk) mbOk = mStream.writeObjectRef(object) == 0;
}

bool vqCStoredReader::text(std::string& out) {
    // The reader's own string takes each text and then changes places with the caller's string, so
    // that the text is not copied again and the room of the caller's string serves the next read.
    if (mbOk) mbOk = mStream.readString(mText) == 0;
    if (mbOk) mText.swap(out);
    return mbOk;
}
bool vqCStoredReader::view(std::string_view& out) {
    if (mbOk) mbOk = mStream.readString(mText) == 0;
    if (mbOk) out = mText.str();
    return mbOk;
}
bool vqCStoredReader::count(unsigned long& out) {
    unsigned long value = 0;
    if (mbOk) mbOk = mStream.readCount(value) == 0;
    if (mbOk) out = value;
    return mbOk;
}
bool vqCStoredReader::tag(const char* expected) {
    std::string_view value;
    if (view(value) && (!expected || value != expected)) mbOk = false;
    return mbOk;
}
bool vqCStoredReader::failNumbers(std::string_view what, std::string_view text) {
    const std::string refusal = notFiniteText(what, text);
    return refusal.empty() ? fail() : refuse(refusal);
}

bool vqCStoredReader::refuse(std::string why) {
    if (mbOk) msRefusal = std::move(why);
    return mbOk = false;
}
bool vqCStoredReader::reference(vqIUnknown** out) {
    *out = nullptr;
    if (mbOk) mbOk = mStream.readObjectRef(out) == 0;
    if (!mbOk && *out) {
        (*out)->relRef();
        *out = nullptr;
    }
    return mbOk;
}

// ---- Parameters ----

void vqCStoredRestriction::push(Cell cell) {
    if (mMore.empty() && mnSize < kInline) {
        mInline[mnSize++] = cell;
        return;
    }
    if (mMore.empty()) mMore.assign(mInline, mInline + mnSize);
    mMore.push_back(cell);
    ++mnSize;
}

void vqCStoredRestriction::clear() {
    mMore.clear();
    mnSize = 0;
}

vqCStoredParam::vqCStoredParam() = default;
vqCStoredParam::vqCStoredParam(vqCStoredParam&&) noexcept = default;
vqCStoredParam& vqCStoredParam::operator=(vqCStoredParam&&) noexcept = default;
vqCStoredParam::~vqCStoredParam() = default;

bool vqHasStoredForm(const vqPrProperty& property) {
    return !property.isLink() && property.value() && hasStoredType(*property.value(), ValueTypes());
}

void vqWriteStoredParam(vqCStoredWriter& out, const vqPrProperty& property) {
    std::string type, text;
    if (property.isLink() || !property.value() || !valueText(*property.value(), type, text, ValueTypes()))
        return out.fail();
    out.text(property.getName());
    out.text(type);
    out.text(text);
    out.count(static_cast<unsigned short>(property.getFlags()));
    writeRestriction(out, property.restrictions());
}

bool vqReadStoredParam(vqCStoredReader& in, vqCStoredParam& param) {
    std::string_view type, text;
    unsigned long flags = 0;
    std::string_view name;
    if (!in.view(name)) return false;
    param.msName.assign(name);
    if (!in.view(type)) return false;
    const int typeAt = typeIndex(type, ValueTypes());
    if (!in.view(text)) return false;
    // The value is taken while its text is at hand; a later failure drops it with the parameter. A
    // number that is not finite is told then too, as the value's fault rather than the stream's.
    const bool value = valueFrom(typeAt, text, param.mValue, ValueTypes());
    const std::string notFinite = value || typeAt < 0 ? std::string() : notFiniteText(param.msName, text);
    if (!in.count(flags)) return false;
    if (!isPlainName(param.msName) || flags > std::numeric_limits<unsigned short>::max()) return in.fail();
    param.mnFlags = static_cast<short>(static_cast<unsigned short>(flags));
    if (!value) return notFinite.empty() ? in.fail() : in.refuse(notFinite);
    return readRestriction(in, param.meRestriction, param.mRestriction, param.msName);
}

void vqWriteStoredParams(vqCStoredWriter& out, const std::vector<const vqPrProperty*>& properties) {
    out.count(properties.size());
    for (const vqPrProperty* property : properties)
        vqWriteStoredParam(out, *property);
}

bool vqReadStoredParams(vqCStoredReader& in, vqCStoredParams& params) {
    unsigned long n = 0;
    if (!in.count(n)) return false;
    params.clear();
    // Entries are taken one by one: a count larger than the stream ends at the first missing item, so
    // the room made beforehand is bounded.
    params.reserve(std::min<unsigned long>(n, 256));
    for (unsigned long i = 0; i < n; ++i) {
        vqCStoredParam param;
        if (!vqReadStoredParam(in, param)) return false;
        params.push_back(std::move(param));
    }
    return true;
}

bool vqCheckStoredParams(const vqCPrPropertySet& set, const vqCStoredParams& params,
                         const std::vector<std::string>& links, const vqCStoredParam** underLink,
                         std::string* refusal) {
    if (underLink) *underLink = nullptr;
    if (refusal) refusal->clear();
    std::string refused;
    for (const vqCStoredParam& param : params) {
        if (!isPlainName(param.msName) || !sameJobType(set, param)) return false;
        const vqPrProperty* own = set.find(param.msName.c_str());
        if ((own && own->isLink()) || std::find(links.begin(), links.end(), param.msName) != links.end()) {
            if (underLink) *underLink = &param;
            return false;
        }
        if (!takes(own, param, refused)) {
            if (refusal) *refusal = std::move(refused);
            return false;
        }
    }
    return true;
}

namespace {

// The parameters' own properties as a step found them. A property found stays the one found while the
// set's layout stands (values and flags that change meanwhile change it in place), so a later step
// takes it without a new lookup; whether it holds the stored restriction holds only while nothing in
// the set changes, as a rule may change any restriction.
class OwnProperties {
public:
    OwnProperties(const vqCPrPropertySet& set, const vqCStoredParams& params)
        : mSet(set), mParams(params), mFound(params.size() <= kInPlace ? 0 : params.size()) {}

    const vqPrProperty* at(std::size_t i) {
        Found& found = entry(i);
        if (!found.mbKnown || found.mnLayout != mSet.layoutChanges()) {
            found.mpOwn = mSet.find(mParams[i].msName.c_str());
            found.mnLayout = mSet.layoutChanges();
            found.mbKnown = true;
            found.mbRestrictionSettled = false;
        }
        return found.mpOwn;
    }
    // Whether the property holds the stored restriction: marked once it does, good while nothing changes.
    bool settled(std::size_t i) {
        at(i);
        return entry(i).mbRestrictionSettled && entry(i).mnStamp == mSet.changes();
    }
    void settle(std::size_t i) {
        at(i);
        entry(i).mnStamp = mSet.changes();
        entry(i).mbRestrictionSettled = true;
    }

private:
    static constexpr std::size_t kInPlace = 128;
    struct Found {
        const vqPrProperty* mpOwn = nullptr;
        std::uint64_t mnLayout = 0;
        std::uint64_t mnStamp = 0;
        bool mbKnown = false;
        bool mbRestrictionSettled = false;
    };
    Found& entry(std::size_t i) { return mFound.empty() ? mInPlace[i] : mFound[i]; }

    const vqCPrPropertySet& mSet;
    const vqCStoredParams& mParams;
    Found mInPlace[kInPlace];
    std::vector<Found> mFound;
};

} // namespace

// Restrictions first, so that the stored values pass them; then the values, which run the change rules;
// then the stored flags and restrictions again over what the rules changed.
bool vqApplyStoredParams(vqCPrPropertySet& set, const vqCStoredParams& params) {
    OwnProperties owns(set, params);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const vqPrProperty* own = owns.at(i);
        if (!own) continue;
        if (!applyRestriction(set, params[i], own)) return false;
        owns.settle(i);
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const vqCStoredParam& param = params[i];
        vqCGenValTemp temp;
        const vqCGenVal* stored = storedValue(param, temp);
        if (!stored) return false;
        const vqPrProperty* own = owns.at(i);
        if (own && own->value() && own->value()->isEqual(*stored)) continue;
        if (!set.setPropValue(param.msName.c_str(), *stored, true)) return false;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const vqCStoredParam& param = params[i];
        const char* name = param.msName.c_str();
        const vqPrProperty* own = owns.at(i);
        if (!own) return false;
        if (own->getFlags() != param.mnFlags && !set.setFlags(name, param.mnFlags)) return false;
        if (owns.settled(i)) continue;
        if (!applyRestriction(set, param, owns.at(i))) return false;
    }
    return true;
}

// ---- Links ----

vqCStoredLink::~vqCStoredLink() {
    if (mpObject) mpObject->relRef();
}

void vqWriteStoredLink(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name) {
    const vqPrProperty* link = name ? set.find(name) : nullptr;
    if (!link || link->kind() != vqPrProperty::eReference) return out.count(0);
    vqIUnknown* object = nullptr;
    if (vqCPrPropertySet* target = link->target()) {
        vqPrPropSetReactor* owner = target->controller();
        void* identity = nullptr;
        if (!owner || !owner->queryInterface("vqIUnknown", &identity) || !identity) return out.fail();
        object = static_cast<vqIUnknown*>(identity);
    }
    out.count(1);
    out.reference(object);
    out.count(static_cast<unsigned short>(link->getFlags()));
    if (object) object->relRef();
}

bool vqReadStoredLink(vqCStoredReader& in, vqCStoredLink& link) {
    unsigned long present = 0, flags = 0;
    if (!in.count(present)) return false;
    if (present > 1) return in.fail();
    link.mbPresent = present == 1;
    if (!link.mbPresent) return true;
    if (!in.reference(&link.mpObject) || !in.count(flags)) return false;
    if (flags > std::numeric_limits<unsigned short>::max()) return in.fail();
    link.mnFlags = static_cast<short>(static_cast<unsigned short>(flags));
    if (!link.mpObject) return true;
    auto* object =
        static_cast<vqIPropertySetObject*>(link.mpObject->queryInterface(vqIPropertySetObject::kName));
    if (!object) return in.fail();
    link.mpTarget = object->getPropertySet();
    object->relRef();
    return link.mpTarget ? true : in.fail();
}

bool vqApplyStoredLink(vqCPrPropertySet& set, const char* name, const vqCStoredLink& link) {
    const vqPrProperty* own = set.find(name);
    if (!link.mbPresent) return !own || !own->isLink() || set.remove(name);
    if (own && own->kind() != vqPrProperty::eReference) return false;
    if (!set.set(vqPrPropRef(name, &set, link.mpTarget), name, false)) return false;
    // A change rule of the job may answer the new link by taking it away again (a job whose frame
    // follows another job's drops its own until that job is known): the block has done its part.
    if (!set.find(name)) return true;
    return set.setFlags(name, link.mnFlags);
}

// ---- Object sets ----

template <class Set>
bool vqWriteStoredObjects(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name) {
    bool malformed = false;
    const Set* objects = objectsOf<Set>(set, name, malformed);
    if (malformed) return false;
    short flags = 0;
    set.getFlags(name, flags);
    out.count(objects ? static_cast<unsigned short>(flags) : 0);
    const int n = objects ? objects->count() : 0;
    out.count(static_cast<unsigned long>(n));
    for (int i = 0; i < n; ++i)
        out.reference(objects->object(i));
    return out.ok();
}

template <class Set>
bool vqReadStoredObjects(vqCStoredReader& in, Set& objects, short& flags, std::vector<bool>* kept) {
    unsigned long storedFlags = 0, n = 0;
    if (!in.count(storedFlags) || !in.count(n)) return false;
    if (storedFlags > std::numeric_limits<unsigned short>::max()) return in.fail();
    flags = static_cast<short>(static_cast<unsigned short>(storedFlags));
    objects.clear();
    if (kept) kept->clear();
    for (unsigned long i = 0; i < n; ++i) {
        vqIUnknown* object = nullptr;
        if (!in.reference(&object)) return false;
        // A set never holds null, so a null reference is an object the document no longer holds: the
        // set goes on without it.
        if (kept) kept->push_back(object != nullptr);
        if (!object) continue;
        const bool added = objects.add(object);
        object->relRef();
        if (!added) return in.fail();
    }
    return true;
}

template <class Set>
bool vqApplyStoredObjects(vqCPrPropertySet& set, const char* name, const Set& objects, short flags) {
    const vqPrProperty* own = set.find(name);
    if (!own && objects.isEmpty() && flags == 0) return true;
    if (own && (own->isLink() || !own->value() || !exactGenValue<Set>(*own->value()))) return false;
    if (!set.setPropValueAs(name, objects, true)) return false;
    return set.setFlags(name, flags);
}

template VQ_SDK bool vqWriteStoredObjects<vqCContourSet>(vqCStoredWriter&, const vqCPrPropertySet&,
                                                         const char*);
template VQ_SDK bool vqWriteStoredObjects<vqCSurfaceSet>(vqCStoredWriter&, const vqCPrPropertySet&,
                                                         const char*);
template VQ_SDK bool vqReadStoredObjects<vqCContourSet>(vqCStoredReader&, vqCContourSet&, short&,
                                                        std::vector<bool>*);
template VQ_SDK bool vqReadStoredObjects<vqCSurfaceSet>(vqCStoredReader&, vqCSurfaceSet&, short&,
                                                        std::vector<bool>*);
template VQ_SDK bool vqApplyStoredObjects<vqCContourSet>(vqCPrPropertySet&, const char*, const vqCContourSet&,
                                                         short);
template VQ_SDK bool vqApplyStoredObjects<vqCSurfaceSet>(vqCPrPropertySet&, const char*, const vqCSurfaceSet&,
                                                         short);

bool vqWriteStoredContourData(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name) {
    bool malformed = false;
    const vqCContourSet* contours = objectsOf<vqCContourSet>(set, name, malformed);
    if (malformed) return false;
    const int n = contours ? contours->count() : 0;
    out.count(static_cast<unsigned long>(n));
    for (int i = 0; i < n; ++i) {
        const vqCContourData* data = contours->data(i);
        const vqTArray<vqCProperty>* values = data ? &data->bag().entries() : nullptr;
        std::vector<std::pair<std::string, double>> numbers;
        for (std::uint32_t k = 0; values && k < values->count(); ++k) {
            double value = 0;
            if (values->at(k).getValue(value)) numbers.emplace_back(values->at(k).name(), value);
        }
        out.count(numbers.size());
        for (const auto& number : numbers) {
            if (!std::isfinite(number.second)) out.fail();
            out.text(number.first);
            out.text(numberText(number.second));
        }
    }
    return out.ok();
}

bool vqReadStoredContourData(vqCStoredReader& in, vqCContourSet& contours, const std::vector<bool>& kept) {
    unsigned long n = 0;
    if (!in.count(n)) return false;
    const auto keptCount = static_cast<unsigned long>(std::count(kept.begin(), kept.end(), true));
    if (n != kept.size() || keptCount != static_cast<unsigned long>(contours.count())) return in.fail();
    int at = 0;
    for (unsigned long i = 0; i < n; ++i) {
        unsigned long k = 0;
        if (!in.count(k)) return false;
        // The data of a contour the document no longer holds are read past.
        vqCContourData* data = kept[i] ? contours.data(at++) : nullptr;
        for (unsigned long j = 0; j < k; ++j) {
            std::string name, text;
            double value = 0;
            if (!in.text(name) || !in.text(text)) return false;
            if (name.empty()) return in.fail();
            if (!numberFrom(text, value))
                return in.failNumbers("contour entry " + std::to_string(i + 1) + " " + name, text);
            if (data) data->setValue(name.c_str(), value);
        }
    }
    return true;
}

bool vqWriteStoredToolRefs(vqCStoredWriter& out, const vqCPrPropertySet& set, const char* name) {
    const vqPrProperty* property = name ? set.find(name) : nullptr;
    const vqCStoredToolRefs* refs =
        property && property->value() ? exactGenValue<vqCStoredToolRefs>(*property->value()) : nullptr;
    if (property && !refs) return false;
    const std::uint32_t n = refs ? refs->count() : 0;
    out.count(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto& triple = refs->at(i);
        if (!std::isfinite(triple.second()) || !std::isfinite(triple.third())) out.fail();
        out.text(triple.first().c_str());
        out.text(numberText(triple.second()));
        out.text(numberText(triple.third()));
    }
    return out.ok();
}

bool vqReadStoredToolRefs(vqCStoredReader& in, vqCStoredToolRefs& refs) {
    unsigned long n = 0;
    if (!in.count(n)) return false;
    // Gathered first and handed over in one step: the count comes from the document, and appending
    // each entry by the array's step would copy the array once every eight entries.
    std::vector<vqTTriple<vqCString, double, double>> gathered;
    for (unsigned long i = 0; i < n; ++i) {
        std::string text, second, third;
        double a = 0, b = 0;
        if (!in.text(text) || !in.text(second) || !in.text(third)) return false;
        const std::string what =
            "user tool reference " + std::to_string(i + 1) + " \"" + shownText(text) + "\"";
        if (!numberFrom(second, a)) return in.failNumbers(what, second);
        if (!numberFrom(third, b)) return in.failNumbers(what, third);
        gathered.emplace_back(vqCString(text.c_str()), a, b);
    }
    vqCStoredToolRefs read;
    read.ensureCapacity(static_cast<std::uint32_t>(gathered.size()));
    for (const auto& triple : gathered)
        read.append(triple);
    refs = read;
    return true;
}

bool vqApplyStoredToolRefs(vqCPrPropertySet& set, const char* name, const vqCStoredToolRefs& refs) {
    const vqPrProperty* own = set.find(name);
    if (!own) return refs.count() == 0;
    if (own->isLink() || !own->value() || !exactGenValue<vqCStoredToolRefs>(*own->value())) return false;
    // The array's value class is the module's; the job's own value is written through one over it.
    vqCGenValTemp temp;
    vqCGenVal* wrapped = temp.set(placeGenValueConstRef(refs, temp.place()));
    return wrapped && set.setPropValue(name, *wrapped, true);
}
