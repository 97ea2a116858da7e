// Typed reads of a host object's properties through its generic-object interface: objGet.
#pragma once

#include "vqCGenValue.h"
#include "vqIGenericObject.h"

// Reads the named property of the object ("MAMode" on a milling area, or an address text such as
// "Tool/Diameter" on a job's own face) into out, converting where out's type allows; answers the
// object's getValue answer (false for a null object), out unchanged on false. The temporary value
// lives in this frame.
template <class T>
nQarn::ifBoolean objGet(vqIGenericObject* object, const char* name, T& out,
                        vqIGenericObject::Bag* bag = nullptr) {
    if (!object) return false;
    vqCGenValTemp temp;
    vqCGenVal* value = temp.set(newGenValueRefNc(out, temp.place()));
    return value && object->getValue(name, *value, bag);
}
