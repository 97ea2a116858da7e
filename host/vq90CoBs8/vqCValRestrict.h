// Value restrictions shared by the module and the host's property sets: lists of allowed values,
// bounds, and the conjunction of two restrictions.
#pragma once

#include "vqCGenValue.h"
#include "vqTArray.h"

#include <cstdarg>
#include <initializer_list>
#include <utility>

// Tests a generic value as a T: a value over T directly, any other value after converting it into a T
// (a value that does not convert is not allowed). The test of a T is the derived class's.
template <class T> class VQ_SDK vqCValRestrict : public vqCValResBase {
public:
    bool isValid(const vqCGenVal& value) const override {
        if (const T* exact = exactGenValue<T>(value)) return isValidValue(*exact);
        T converted{};
        if (!value.convertTo(converted)) return false;
        return isValidValue(converted);
    }
    // Slot 2.
    virtual bool isValidValue(const T& value) const = 0;

protected:
    vqCValRestrict() = default;
    vqCValRestrict(const vqCValRestrict&) = default;
    vqCValRestrict& operator=(const vqCValRestrict&) = default;
};

// A list of allowed values in the order given, duplicates kept; an empty list allows nothing.
// T is short, int or unsigned int.
template <class T> class VQ_SDK vqCValConcrete : public vqCValRestrict<T> {
    // The type a T travels as through a variable argument list.
    using Passed = decltype(+T());

public:
    // vqCValConcrete<short>(-1, 0, 1, -1): the first argument is the end marker; the list holds the
    // arguments after it up to the next one equal to the marker, which must be given.
    vqCValConcrete(Passed end, ...) {
        std::va_list args;
        va_start(args, end);
        try {
            for (;;) {
                const T value = static_cast<T>(va_arg(args, Passed));
                if (value == static_cast<T>(end)) break;
                mValues.append(value);
            }
        } catch (...) {
            va_end(args);
            throw;
        }
        va_end(args);
    }

    // The checked form for lists built in code: exactly the values given, no marker.
    explicit vqCValConcrete(std::initializer_list<T> values) {
        for (const T& value : values)
            mValues.append(value);
    }

    bool isValidValue(const T& value) const override {
        for (std::uint32_t i = 0; i < mValues.count(); ++i)
            if (mValues.at(i) == value) return true;
        return false;
    }

    vqCValResBase* clone() const override { return new vqCValConcrete(*this); }

    // Removes every entry equal to value, then appends it: the value ends up once, last. The value
    // is copied first, as it may be one of the entries that the removal moves.
    void add(const T& value) {
        const T wanted = value;
        remove(wanted);
        mValues.append(wanted);
    }

    // Removes every entry equal to value, visiting the entries from the last to the first. The value
    // is copied first, as it may be one of the entries that the removal moves.
    void remove(const T& value) {
        const T unwanted = value;
        for (std::uint32_t i = mValues.count(); i-- > 0;)
            if (mValues.at(i) == unwanted) mValues.removeAt(i);
    }

    const vqTArray<T>& values() const { return mValues; }

private:
    vqTArray<T> mValues;
};

// value > bound; NaN is never allowed.
template <class T> class VQ_SDK vqCValBigger : public vqCValRestrict<T> {
public:
    explicit vqCValBigger(T bound) : mBound(bound) {}
    bool isValidValue(const T& value) const override { return value > mBound; }
    vqCValResBase* clone() const override { return new vqCValBigger(*this); }
    T bound() const { return mBound; }

private:
    T mBound;
};

// value < bound; NaN is never allowed.
template <class T> class VQ_SDK vqCValSmaller : public vqCValRestrict<T> {
public:
    explicit vqCValSmaller(T bound) : mBound(bound) {}
    bool isValidValue(const T& value) const override { return value < mBound; }
    vqCValResBase* clone() const override { return new vqCValSmaller(*this); }
    T bound() const { return mBound; }

private:
    T mBound;
};

// value >= bound; NaN is never allowed.
template <class T> class VQ_SDK vqCValBiggerOrEq : public vqCValRestrict<T> {
public:
    explicit vqCValBiggerOrEq(T bound) : mBound(bound) {}
    bool isValidValue(const T& value) const override { return value >= mBound; }
    vqCValResBase* clone() const override { return new vqCValBiggerOrEq(*this); }
    T bound() const { return mBound; }

private:
    T mBound;
};

// Both of two restrictions, held as owned copies. A part whose copy could not be made is missing, and
// a conjunction with a missing part allows nothing. The second part is asked only when the first allows.
class VQ_SDK vqCAnd : public vqCValResBase {
public:
    vqCAnd(const vqCValResBase& first, const vqCValResBase& second) : mpFirst(first.clone()) {
        try {
            mpSecond = second.clone();
        } catch (...) {
            delete mpFirst;
            throw;
        }
    }

    vqCAnd(const vqCAnd& source) : vqCValResBase(source), mpFirst(cloneOf(source.mpFirst)) {
        try {
            mpSecond = cloneOf(source.mpSecond);
        } catch (...) {
            delete mpFirst;
            throw;
        }
    }

    vqCAnd& operator=(const vqCAnd& source) {
        vqCAnd copy(source);
        std::swap(mpFirst, copy.mpFirst);
        std::swap(mpSecond, copy.mpSecond);
        return *this;
    }

    ~vqCAnd() override {
        delete mpFirst;
        delete mpSecond;
    }

    bool isValid(const vqCGenVal& value) const override {
        return mpFirst && mpSecond && mpFirst->isValid(value) && mpSecond->isValid(value);
    }

    vqCValResBase* clone() const override { return new vqCAnd(*this); }

    const vqCValResBase* first() const { return mpFirst; }
    const vqCValResBase* second() const { return mpSecond; }

private:
    static vqCValResBase* cloneOf(const vqCValResBase* part) { return part ? part->clone() : nullptr; }

    vqCValResBase* mpFirst = nullptr;
    vqCValResBase* mpSecond = nullptr;
};
