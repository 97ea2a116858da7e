// The two abstract value classes that the host's property sets and the module exchange:
// generic values (vqCGenVal) and value restrictions (vqCValResBase).
#pragma once

#include "vqPlatform.h"

#include <cstddef>
#include <typeinfo>

// A typed value travelling to or from a property set. The concrete classes are templates over the
// value type (vqCGenValue.h); every test of a value's class is a run-time downcast.
class VQ_SDK vqCGenVal {
public:
    // Slot 0. Deleting through a vqCGenVal* releases the memory through the class's operator delete.
    virtual ~vqCGenVal();
    // Slot 1: whether the value's type is t.
    virtual bool isType(const std::type_info& t) const = 0;
    // Slot 2: takes the source's value; a refused assignment throws the bool false.
    virtual vqCGenVal& assign(const vqCGenVal& source, bool convert) = 0;
    // Slot 3: false unless the class compares.
    virtual bool isEqual(const vqCGenVal& other) const;
    // Slot 4: a new heap value holding a copy, or null when no memory was obtained.
    virtual vqCGenVal* clone() const = 0;

    vqCGenVal& assignConverted(const vqCGenVal& source) { return assign(source, true); }

    // Class-specific allocation, exported by the core library so that either side may free a
    // value that the other made. The placement forms serve values built in a caller's buffer.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, void* buffer);
    static void operator delete(void* p);
    static void operator delete(void* p, void* buffer);

protected:
    vqCGenVal() = default;
    vqCGenVal(const vqCGenVal&) = default;
    vqCGenVal& operator=(const vqCGenVal&) = default;
};

// The allowed values of a property. Heap copies are made by clone through the class's allocation,
// so the host can free a copy that the module made.
class VQ_SDK vqCValResBase {
public:
    virtual ~vqCValResBase();
    // Slot 0: whether the value is allowed.
    virtual bool isValid(const vqCGenVal& value) const = 0;
    // Slot 1: a deep copy, or null when no memory was obtained.
    virtual vqCValResBase* clone() const = 0;

    static void* operator new(std::size_t size);
    static void operator delete(void* p);

protected:
    vqCValResBase() = default;
    vqCValResBase(const vqCValResBase&) = default;
    vqCValResBase& operator=(const vqCValResBase&) = default;
};
