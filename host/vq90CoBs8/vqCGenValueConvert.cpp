// The core library's conversions between the basic types and from text into a vector, and its value
// factories over the basic types.
#include "vqCGeVector.h"
#include "vqCGenValue.h"
#include "vqNumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

namespace {

// Converts between the basic types, text and a three-coordinate vector, with from_chars and
// to_chars doing the parsing and printing. Each convert overload from the pair list hands over to
// a convertValue template chosen by destination, which picks its path by source type at compile
// time: range check, rounding or text parsing. Results are built in locals and stored once every
// check has passed, so a refused conversion leaves the destination unchanged. The factories at the
// end place small referring values in a caller's buffer.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result is a view into the caller's characters, which must outlive it. Text of blanks alone
// becomes empty, and from_chars then refuses it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes no plus sign; a single one before a digit or point is the same number.
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5", "++5" and a lone "+" keep their plus, so that from_chars
    // refuses them.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// Reads a finite number from the front of text and moves text past it.
bool takeNumber(std::string_view& text, double& out) {
    text = withoutPlus(text);
    double value = 0.0;
    // Parsing stops at the first character that cannot continue the number: "1,2" gives 1 and
    // leaves ",2" for takeSeparator.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    out = value;
    return true;
}

bool wholeNumber(std::string_view text, double& out) {
    return vqReadNumberText(text, out) == vqNumberText::eFinite;
}

template <class I> bool wholeInteger(std::string_view text, I& out) {
    text = withoutPlus(trimmed(text));
    I value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters refuse the text, so "12.5" is no integer here and textInto goes on to
    // read it as a decimal number.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

template <class D, class S> bool integerInto(D& destination, S source) {
    using Limits = std::numeric_limits<D>;
    if constexpr (std::is_signed_v<S>) {
        // Negative sources are settled apart, because the unsigned comparison below would see -1
        // as a huge number. An unsigned D has minimum 0 and so refuses them.
        if (source < 0) {
            if (static_cast<long long>(source) < static_cast<long long>(Limits::min())) return false;
            destination = static_cast<D>(source);
            return true;
        }
    }
    // The source is not negative here, so widening both sides to unsigned long long loses nothing:
    // 70000 into a short exceeds 32767 and is refused.
    if (static_cast<unsigned long long>(source) > static_cast<unsigned long long>(Limits::max()))
        return false;
    destination = static_cast<D>(source);
    return true;
}

// Rounds to the nearest integer, halves away from zero; false when not finite or out of D's range.
template <class D> bool roundedInto(D& destination, double source) {
    if (!std::isfinite(source)) return false;
    const double rounded = std::round(source);
    // A power of two is exact in a double, whereas the maximum of a 64-bit integer is not. For a
    // short the bound is 32768: 32767.4 rounds to 32767 and passes, 32767.5 rounds to 32768 and is
    // refused.
    const double upper = std::ldexp(1.0, std::numeric_limits<D>::digits); // exclusive
    const double lower = std::is_signed_v<D> ? -upper : 0.0;              // inclusive
    // This must precede the cast, since casting a double outside D's range is undefined behaviour.
    if (rounded < lower || rounded >= upper) return false;
    destination = static_cast<D>(rounded);
    return true;
}

// The integer reading comes first because a double cannot hold every integer beyond 2^53. Once it
// succeeds its range check is final: "70000" into a short is refused without a second try. Texts
// such as "12.5" or "1e3" take the decimal path and give 13 and 1000.
template <class D> bool textInto(D& destination, const vqCString& source) {
    if constexpr (std::is_signed_v<D>) {
        long long whole = 0;
        if (wholeInteger(source.str(), whole)) return integerInto(destination, whole);
    } else {
        unsigned long long whole = 0;
        if (wholeInteger(source.str(), whole)) return integerInto(destination, whole);
    }
    double number = 0.0;
    return wholeNumber(source.str(), number) && roundedInto(destination, number);
}

// The value stays in its own type, since a float 0.1 widened to double would print many more
// digits. An empty string reports failure.
template <class S> std::string shortestText(S value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return std::string();
    return std::string(buffer, end);
}

// Into an integer type.
template <class D, class S> bool convertValue(D& destination, const S& source) {
    if constexpr (std::is_same_v<S, bool>) {
        destination = source ? 1 : 0;
        return true;
    } else if constexpr (std::is_integral_v<S>) {
        return integerInto(destination, source);
    } else if constexpr (std::is_floating_point_v<S>) {
        return roundedInto(destination, static_cast<double>(source));
    } else {
        return textInto(destination, source);
    }
}

// Overload ordering prefers this template to the general one when the destination is a double. A
// 64-bit integer beyond 2^53 may be rounded to a neighbouring double, not refused.
template <class S> bool convertValue(double& destination, const S& source) {
    if constexpr (std::is_arithmetic_v<S>) {
        destination = static_cast<double>(source);
        return true;
    } else {
        return wholeNumber(source.str(), destination);
    }
}

template <class S> bool convertValue(vqCString& destination, const S& source) {
    if constexpr (std::is_same_v<S, bool>) {
        destination = source ? "1" : "0";
        return true;
    } else if constexpr (std::is_integral_v<S>) {
        destination = vqCString(std::to_string(source));
        return true;
    } else {
        // No text of a non-finite number reads back (text into a number refuses "inf" and "nan"), so
        // none is made: a parameter file or a text parameter never holds what its reader refuses.
        if (!std::isfinite(source)) return false;
        std::string text = shortestText(source);
        if (text.empty()) return false;
        destination = vqCString(std::move(text));
        return true;
    }
}

// A separator between two coordinates: blanks with at most one comma among them.
bool takeSeparator(std::string_view& text) {
    std::size_t i = 0;
    bool comma = false;
    for (; i < text.size(); ++i) {
        if (isBlank(text[i])) continue;
        // A second comma ends the separator, so in "1,,2" the next takeNumber meets a comma and
        // fails.
        if (text[i] != ',' || comma) break;
        comma = true;
    }
    // Requiring at least one character keeps "1-2" from being read as the two coordinates 1 and
    // -2.
    if (i == 0) return false;
    text.remove_prefix(i);
    return true;
}

} // namespace

vqNumberText vqReadNumberText(std::string_view text, double& value) {
    text = withoutPlus(trimmed(text));
    double number = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // An out-of-range number must also reach the end of the text: "1e999" is eOutOfRange, but
    // "1e999x" is eNoNumber.
    if ((ec != std::errc() && ec != std::errc::result_out_of_range) || end != text.data() + text.size())
        return vqNumberText::eNoNumber;
    if (ec == std::errc::result_out_of_range) return vqNumberText::eOutOfRange;
    // from_chars accepts "inf" and "nan" without an error, so they need their own test.
    if (!std::isfinite(number)) return vqNumberText::eNotFinite;
    value = number;
    return vqNumberText::eFinite;
}

std::string vqShortestNumberText(double value) {
    return shortestText(value);
}

// Being ordinary functions, these are preferred to the fallback template for the same pair.
// Declarations and definitions expand the same list, so a pair added there gets both.
#define VQ_GENVAL_DEFINE_CONVERT(D, S)                                                                       \
    bool convert(D& destination, const S& source) {                                                          \
        return convertValue(destination, source);                                                            \
    }
VQ_GENVAL_CONVERSIONS(VQ_GENVAL_DEFINE_CONVERT)
#undef VQ_GENVAL_DEFINE_CONVERT

bool convert(vqCGeVector& destination, const vqCString& source) {
    std::string_view text = trimmed(source.str());
    double xyz[3] = {0.0, 0.0, 0.0};
    // "0, 0, 1" is read as number, separator, number, separator, number. A trailing comma is left
    // over and refused after the loop.
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !takeSeparator(text)) return false;
        if (!takeNumber(text, xyz[i])) return false;
    }
    if (!text.empty()) return false;
    destination.set(xyz[0], xyz[1], xyz[2]);
    return true;
}

// Both classes hold just a dispatch table and a pointer, whatever T is, so one type of each stands
// for the others.
static_assert(sizeof(vqCGenValueConstRef<vqCString>) <= sizeof(vqCGenValBuffer),
              "const-reference value too big");
static_assert(sizeof(vqCGenValueRefNc<double>) <= sizeof(vqCGenValBuffer), "referring value too big");

// The value keeps the variable's address, so the variable must outlive it; assigning to the value
// writes into the variable.
vqCGenVal* newGenValueRef(short& variable, void* buffer) {
    return newGenValueRefNc(variable, buffer);
}
vqCGenVal* newGenValueRef(int& variable, void* buffer) {
    return newGenValueRefNc(variable, buffer);
}
vqCGenVal* newGenValueRef(unsigned int& variable, void* buffer) {
    return newGenValueRefNc(variable, buffer);
}
vqCGenVal* newGenValueRef(double& variable, void* buffer) {
    return newGenValueRefNc(variable, buffer);
}

// Only the address is kept, here and in the overloads below: a temporary passed as value must not
// be used through the result after the full expression ends.
vqCGenVal* newGenValueConstRef(const bool& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
vqCGenVal* newGenValueConstRef(const short& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
vqCGenVal* newGenValueConstRef(const int& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
vqCGenVal* newGenValueConstRef(const unsigned int& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
vqCGenVal* newGenValueConstRef(const long& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
vqCGenVal* newGenValueConstRef(const unsigned long& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
vqCGenVal* newGenValueConstRef(const double& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
vqCGenVal* newGenValueConstRef(const vqCString& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
