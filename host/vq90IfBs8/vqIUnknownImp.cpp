// Reference counting of host-style objects.
#include "vqIUnknownImp.h"

#include <cassert>

// Counts references and deletes the object when a release takes the count from 1 to 0. A flag set
// just before the delete lets the asserts catch references taken or released during destruction.
bool vqIUnknownImp::_addRef() {
    assert(!mbDestroying && "reference taken on an object being destroyed");
    ++mnRef;
    return true;
}

bool vqIUnknownImp::_relRef() {
    assert(mnRef > 0 && "reference released below zero");
    assert(!mbDestroying && "reference released on an object being destroyed");
    if (--mnRef == 0) {
        mbDestroying = true;
        delete this;
    }
    return true;
}

void vqIUnknownImp::_relRefKeepAlive() {
    assert(mnRef > 0 && "reference released below zero");
    --mnRef;
}

vqIUnknownImp::~vqIUnknownImp() = default;
