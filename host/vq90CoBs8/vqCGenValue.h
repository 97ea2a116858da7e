// The generic-value templates over a value type, the conversion cascade and the value factories,
// shared by the host's libraries and the module: a value built on either side is recognised on the other.
#pragma once

#include "vqCGenVal.h"
#include "vqCString.h"

class vqCGeVector;

// Base of the owning values: the value lies inside the object (vqCGenValueNc::data gives it).
class VQ_SDK vqCGenValNoRef : public vqCGenVal {
public:
    ~vqCGenValNoRef() override;

protected:
    vqCGenValNoRef() = default;
    vqCGenValNoRef(const vqCGenValNoRef&) = default;
    vqCGenValNoRef& operator=(const vqCGenValNoRef&) = default;
};

template <class T> class vqCGenValueNc;
template <class T> class vqCGenValue;
template <class T> class vqCGenValueRefNc;
template <class T> class vqCGenValueConstRefNc;
template <class T> class vqCGenValueConstRef;

// ---- Conversions -------------------------------------------------------------------------------

// The fallback for every pair the core library does not convert, the same type included.
template <class T, class U> bool convert(T&, const U&) {
    return false;
}

// The core library's conversions between the basic types and from text into a vector. Each answers
// true when it set the destination from the source; on false the destination keeps its value.
// Rules of the stand-in: integers take an integer in range exactly; a float or double is rounded to the
// nearest integer (halves away from zero) and must be finite and in range; bool gives 1 or 0 and is not
// a destination. Text is read whole (blanks around it allowed): an integer, or for an integer
// destination also a decimal number rounded as above; text that reads as no finite number ("inf",
// "nan") is refused. Numbers become the shortest text that reads back to the same value, so a
// non-finite float or double, which no text reads back to, is refused too; bool becomes "1" or "0".
// A vector reads from three numbers separated by blanks or one comma each ("0 0 1", "0, 0, 1").
//
// The pairs (destination, source) that the core library converts; every other pair is the fallback.
// unsigned int is the core library's own destination (reached by the converted reads of unsigned-int
// restrictions) and takes what int takes.
// clang-format off
#define VQ_GENVAL_CONVERSIONS(X) \
    X(double, short) X(double, unsigned short) X(double, int) X(double, unsigned int) \
    X(double, long) X(double, unsigned long) X(double, float) X(double, vqCString) \
    X(int, bool) X(int, short) X(int, unsigned short) X(int, unsigned int) X(int, long) \
    X(int, unsigned long) X(int, float) X(int, double) X(int, vqCString) \
    X(short, bool) X(short, unsigned short) X(short, int) X(short, unsigned int) X(short, long) \
    X(short, unsigned long) X(short, float) X(short, double) X(short, vqCString) \
    X(long, bool) X(long, short) X(long, unsigned short) X(long, int) X(long, unsigned int) \
    X(long, unsigned long) X(long, float) X(long, double) X(long, vqCString) \
    X(unsigned long, bool) X(unsigned long, short) X(unsigned long, unsigned short) X(unsigned long, int) \
    X(unsigned long, unsigned int) X(unsigned long, long) X(unsigned long, float) X(unsigned long, double) \
    X(unsigned long, vqCString) \
    X(vqCString, bool) X(vqCString, short) X(vqCString, unsigned short) X(vqCString, int) \
    X(vqCString, unsigned int) X(vqCString, long) X(vqCString, unsigned long) X(vqCString, float) \
    X(vqCString, double) \
    X(unsigned int, bool) X(unsigned int, short) X(unsigned int, unsigned short) X(unsigned int, int) \
    X(unsigned int, long) X(unsigned int, unsigned long) X(unsigned int, float) X(unsigned int, double) \
    X(unsigned int, vqCString)
// clang-format on

#define VQ_GENVAL_DECLARE_CONVERT(D, S) VQ_SDK bool convert(D& destination, const S& source);
VQ_GENVAL_CONVERSIONS(VQ_GENVAL_DECLARE_CONVERT)
#undef VQ_GENVAL_DECLARE_CONVERT

VQ_SDK bool convert(vqCGeVector& destination, const vqCString& source);

// ---- Kinds -------------------------------------------------------------------------------------

// Whether a and b are the same type. Names whose first characters differ are of different types, which
// settles most of the tests of a cascade without comparing whole names.
inline bool vqSameType(const std::type_info& a, const std::type_info& b) {
    return a.name()[0] == b.name()[0] && a == b;
}

// The T that a value over T holds or refers to, tested in the order vqCGenValueNc, vqCGenValueRefNc,
// vqCGenValueConstRefNc (a vqCGenValue counts as the first, a vqCGenValueConstRef as the third); null
// when the value is of none of these kinds over T. A value of another type is told by its isType,
// one comparison, before the three casts: the conversion cascade asks for type after type. A value
// whose class is, by the identity of its type information, exactly one of the five classes over T is
// taken without a cast's walk of the class tree (the cast would find that class's own base); any other
// goes through the casts.
template <class T> const T* exactGenValue(const vqCGenVal& value) {
    if (!value.isType(typeid(T))) return nullptr;
    const char* const dynamicName = typeid(value).name();
    if (dynamicName == typeid(vqCGenValue<T>).name())
        return &static_cast<const vqCGenValue<T>&>(value).data();
    if (dynamicName == typeid(vqCGenValueNc<T>).name())
        return &static_cast<const vqCGenValueNc<T>&>(value).data();
    // The writers' and readers' values over a variable, exactly of their class.
    if (dynamicName == typeid(vqCGenValueConstRef<T>).name())
        return &static_cast<const vqCGenValueConstRef<T>&>(value).data();
    if (dynamicName == typeid(vqCGenValueConstRefNc<T>).name())
        return &static_cast<const vqCGenValueConstRefNc<T>&>(value).data();
    if (dynamicName == typeid(vqCGenValueRefNc<T>).name())
        return &static_cast<const vqCGenValueRefNc<T>&>(value).data();
    if (auto* p = dynamic_cast<const vqCGenValueNc<T>*>(&value)) return &p->data();
    if (auto* p = dynamic_cast<const vqCGenValueRefNc<T>*>(&value)) return &p->data();
    if (auto* p = dynamic_cast<const vqCGenValueConstRefNc<T>*>(&value)) return &p->data();
    return nullptr;
}

template <class T> bool convertGenValFirst(T&, const vqCGenVal&) {
    return false;
}
template <class T, class U, class... Rest> bool convertGenValFirst(T& destination, const vqCGenVal& source) {
    if (const U* value = exactGenValue<U>(source)) return convert(destination, *value);
    return convertGenValFirst<T, Rest...>(destination, source);
}

// The conversion cascade: the first source type of the list that the value is of decides, through
// convert; a value over any other type (a class type) converts into nothing.
template <class T> bool convertGenVal(T& destination, const vqCGenVal& source) {
    return convertGenValFirst<T, bool, short, unsigned short, int, unsigned int, long, unsigned long, float,
                              double, vqCString>(destination, source);
}

// The equality the comparing classes use for their T.
template <class T> bool isEqualValue(const T& a, const T& b) {
    return a == b;
}

// Assignment into a T from a value: exact kinds are copied; otherwise, when convert is allowed, the
// cascade decides; a refusal throws the bool false and leaves target unchanged.
template <class T> void assignGenValue(T& target, const vqCGenVal& source, bool convert) {
    if (const T* value = exactGenValue<T>(source)) {
        target = *value;
        return;
    }
    if (!convert) throw false;
    if (!convertGenVal(target, source)) throw false;
}

// Comparison of a T with a value: exact kinds compare directly; otherwise the value is converted into a
// default T first, and a value that does not convert is not equal.
template <class T> bool isEqualGenValue(const T& own, const vqCGenVal& other) {
    if (const T* value = exactGenValue<T>(other)) return isEqualValue(own, *value);
    T converted{};
    if (!convertGenVal(converted, other)) return false;
    return isEqualValue(converted, own);
}

// ---- Factories ---------------------------------------------------------------------------------

// A new heap value holding a copy of value; null when no memory was obtained.
template <class T> vqCGenVal* newGenValueNc(const T& value) {
    return new vqCGenValueNc<T>(value);
}
template <class T> vqCGenVal* newGenValue(const T& value) {
    return new vqCGenValue<T>(value);
}

// A vqCGenValueRefNc referring to variable, placed in buffer (room: vqCGenValBuffer).
template <class T> vqCGenVal* newGenValueRefNc(T& variable, void* buffer) {
    return new (buffer) vqCGenValueRefNc<T>(variable);
}

// A comparing vqCGenValueConstRef referring to value, placed in buffer: the body of the module's own
// newGenValueConstRef over its types and of the core library's over the basic types.
template <class T> vqCGenVal* placeGenValueConstRef(const T& value, void* buffer) {
    return new (buffer) vqCGenValueConstRef<T>(value);
}

// The core library's const-reference values over the basic types (comparing vqCGenValueConstRef).
VQ_SDK vqCGenVal* newGenValueConstRef(const bool& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const short& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const int& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const unsigned int& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const long& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const unsigned long& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const double& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const vqCString& value, void* buffer);

// ---- The value classes -------------------------------------------------------------------------

// Owns a copy of a T; never compares equal. clone gives a vqCGenValueNc.
template <class T> class VQ_SDK vqCGenValueNc : public vqCGenValNoRef {
public:
    explicit vqCGenValueNc(const T& value) : mValue(value) {}

    bool isType(const std::type_info& t) const override { return vqSameType(t, typeid(T)); }
    vqCGenVal& assign(const vqCGenVal& source, bool convert) override {
        assignGenValue(mValue, source, convert);
        return *this;
    }
    vqCGenVal* clone() const override { return newGenValueNc(mValue); }

    T& data() { return mValue; }
    const T& data() const { return mValue; }

private:
    T mValue;
};

// Owns a copy of a T and compares. clone gives a vqCGenValue.
template <class T> class VQ_SDK vqCGenValue : public vqCGenValueNc<T> {
public:
    explicit vqCGenValue(const T& value) : vqCGenValueNc<T>(value) {}

    bool isEqual(const vqCGenVal& other) const override { return isEqualGenValue(this->data(), other); }
    vqCGenVal* clone() const override { return newGenValue(this->data()); }
};

// Refers to a caller's T, which it never owns; assignment writes into the caller's T.
template <class T> class VQ_SDK vqCGenValueRefNc : public vqCGenVal {
public:
    explicit vqCGenValueRefNc(T& variable) : mpValue(&variable) {}

    bool isType(const std::type_info& t) const override { return vqSameType(t, typeid(T)); }
    vqCGenVal& assign(const vqCGenVal& source, bool convert) override {
        assignGenValue(*mpValue, source, convert);
        return *this;
    }
    vqCGenVal* clone() const override { return newGenValueNc(*mpValue); }

    T& data() const { return *mpValue; }

private:
    T* mpValue;
};

// Refers to a caller's constant T; every assignment is refused. clone gives a vqCGenValueNc.
template <class T> class VQ_SDK vqCGenValueConstRefNc : public vqCGenVal {
public:
    explicit vqCGenValueConstRefNc(const T& value) : mpValue(&value) {}

    bool isType(const std::type_info& t) const override { return vqSameType(t, typeid(T)); }
    vqCGenVal& assign(const vqCGenVal&, bool) override { throw false; }
    vqCGenVal* clone() const override { return newGenValueNc(*mpValue); }

    const T& data() const { return *mpValue; }

private:
    const T* mpValue;
};

// Refers to a caller's constant T and compares. clone gives a vqCGenValue.
template <class T> class VQ_SDK vqCGenValueConstRef : public vqCGenValueConstRefNc<T> {
public:
    explicit vqCGenValueConstRef(const T& value) : vqCGenValueConstRefNc<T>(value) {}

    bool isEqual(const vqCGenVal& other) const override { return isEqualGenValue(this->data(), other); }
    vqCGenVal* clone() const override { return newGenValue(this->data()); }
};
