// The two abstract value classes that the host's property sets and the module exchange:
// generic values (vqCGenVal) and value restrictions (vqCValResBase).
#pragma once

#include "vqPlatform.h"

#include <cstddef>
#include <typeinfo>

// A typed value travelling to or from a property set. The concrete classes are templates over the
// value type (vqCGenValue.h); every test of a value's class is a run-time downcast.
//
// Heap values (clone, newGenValueNc, newGenValue) are ended with delete. A value placed in a caller's
// buffer (the factories taking a buffer, through the placement operator new) is ended with delete too,
// on the thread that placed it, best through vqCGenValTemp below: the core library's operator delete
// knows the places its placement form handed out on the thread and frees nothing for them.
class VQ_SDK vqCGenVal {
public:
    // Slot 0.
    virtual ~vqCGenVal();
    // Slot 1: whether the value's type is t.
    virtual bool isType(const std::type_info& t) const = 0;
    // Slot 2: takes the source's value and returns this value; a refused assignment throws the bool
    // false (a const-reference target, another type without convert, a conversion that fails).
    virtual vqCGenVal& assign(const vqCGenVal& source, bool convert) = 0;
    // Slot 3: false unless the class compares; never throws for a mismatch of types.
    virtual bool isEqual(const vqCGenVal& other) const;
    // Slot 4: a new heap value holding a copy, or null when no memory was obtained.
    virtual vqCGenVal* clone() const = 0;

    vqCGenVal& assignConverted(const vqCGenVal& source) { return assign(source, true); }

    // This value's content converted into out (T is short, unsigned int, double or int): true when out
    // was set; false, with out unchanged, when the value does not convert. Never throws.
    template <class T> bool convertTo(T& out) const;

    // Class-specific allocation, exported by the core library so that either side may free a value
    // that the other made. operator new yields null when no memory is obtained. The placement forms
    // serve values built in a caller's buffer.
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, void* buffer) noexcept;
    static void operator delete(void* p);
    static void operator delete(void* p, void* buffer);

protected:
    vqCGenVal() = default;
    vqCGenVal(const vqCGenVal&) = default;
    vqCGenVal& operator=(const vqCGenVal&) = default;
};

// Room for one value placed by a factory that takes a buffer: a referring or const-reference value,
// i.e. its dispatch table and one pointer.
struct alignas(void*) vqCGenValBuffer {
    unsigned char mcData[2 * sizeof(void*)];
};

// Owns a value placed in its own buffer and ends it with delete, which frees nothing for a placed value,
// when it goes out of scope, however the scope is left. Typical use: vqCGenValTemp t;
// t.set(newGenValueRefNc(x, t.place()));
class vqCGenValTemp {
public:
    vqCGenValTemp() = default;
    vqCGenValTemp(const vqCGenValTemp&) = delete;
    vqCGenValTemp& operator=(const vqCGenValTemp&) = delete;
    ~vqCGenValTemp() { end(); }

    // The buffer to place a value in; a value placed there before is ended first.
    void* place() {
        end();
        return &mBuffer;
    }
    // Takes the value just placed in this buffer (null allowed) and returns it.
    vqCGenVal* set(vqCGenVal* value) {
        mpValue = value;
        return value;
    }
    vqCGenVal* get() const { return mpValue; }
    vqCGenVal& operator*() const { return *mpValue; }
    vqCGenVal* operator->() const { return mpValue; }
    void end() {
        delete mpValue;
        mpValue = nullptr;
    }

private:
    vqCGenValBuffer mBuffer;
    vqCGenVal* mpValue = nullptr;
};

// The core library's placement factories of a referring value over the basic types that converted
// reads use (the values are vqCGenValueRefNc over the type).
VQ_SDK vqCGenVal* newGenValueRef(short& variable, void* buffer);
VQ_SDK vqCGenVal* newGenValueRef(int& variable, void* buffer);
VQ_SDK vqCGenVal* newGenValueRef(unsigned int& variable, void* buffer);
VQ_SDK vqCGenVal* newGenValueRef(double& variable, void* buffer);

template <class T> bool vqCGenVal::convertTo(T& out) const {
    vqCGenValTemp temp;
    try {
        temp.set(newGenValueRef(out, temp.place()))->assignConverted(*this);
    } catch (...) {
        return false;
    }
    return true;
}

// The allowed values of a property. Heap copies are made by clone through the class's allocation, so
// the host can free a copy that the module made. The destructor is virtual, so that deleting a copy
// through this base (as the property set does when it replaces or drops one) runs the derived
// destructor and frees what the copy owns; it is declared after the two slots the host calls.
class VQ_SDK vqCValResBase {
public:
    // Slot 0: whether the value is allowed; never throws for a value of another type.
    virtual bool isValid(const vqCGenVal& value) const = 0;
    // Slot 1: a deep copy, or null when no memory was obtained.
    virtual vqCValResBase* clone() const = 0;
    virtual ~vqCValResBase();

    // operator new yields null when no memory is obtained.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p);

protected:
    vqCValResBase() = default;
    vqCValResBase(const vqCValResBase&) = default;
    vqCValResBase& operator=(const vqCValResBase&) = default;
};
