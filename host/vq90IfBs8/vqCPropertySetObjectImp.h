// The host's implementation of the generic-object, property-set-object and event-source faces of an
// object whose parameters live in a property set.
#pragma once

#include "vqIEventSource1.h"
#include "vqIGenericObject.h"
#include "vqIPropertySetObject.h"

// Every operation acts on the set that getPropertySet answers (the derived object's), so an object
// without a set answers each with its failure value. The stand-in keeps properties in the set only:
// a call with a property bag, and the object-level links (parent, children, setReference, the
// enumerations of children and references) and reactors, answer failure (false or 2) with null out
// pointers. getReference answers the object a link of the set refers to: the controller of the linked
// set, asked for "vqIUnknown" (counted for the caller); 2 and null without such a link, set or
// answering controller. getReferencingEnum answers 0 and an enumeration (counted for the caller) of
// the objects whose sets hold a reference to this object's set: each such set's controller, asked for
// "vqIUnknown", each object once; an empty one when none refers to it; 2 and null with a bag or without
// a set. addRef, relRef, queryInterface and getPropertySet are the derived object's.
class VQ_SDK vqCPropertySetObjectImp : public vqIGenericObject,
                                       public vqIPropertySetObject,
                                       public vqIEventSource1 {
public:
    nQarn::ifBoolean propertyExists(const char* name, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus remove(const char* name, Bag* bag = nullptr) override;
    nQarn::ifBoolean getValue(const char* name, vqCGenVal& value, Bag* bag = nullptr) override;
    nQarn::ifBoolean setValue(const char* name, const vqCGenVal& value, Bag* bag = nullptr) override;
    nQarn::ifBoolean getFlags(const char* name, short& flags, Bag* bag = nullptr) override;
    nQarn::ifBoolean setFlags(const char* name, short flags, Bag* bag = nullptr) override;
    nQarn::ifBoolean getRestrictions(const char* name, const vqCValResBase*& restriction,
                                     Bag* bag = nullptr) override;
    nQarn::ifBoolean setRestrictions(const char* name, const vqCValResBase& restriction,
                                     Bag* bag = nullptr) override;
    nQarn::ifBoolean removeRestrictions(const char* name, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus getParent(vqIUnknown** parent, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus setChild(const char* name, vqIUnknown* child, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus getChild(const char* name, vqIUnknown** child, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus getChildEnum(vqIObjectEnum** children, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus setReference(const char* name, vqIUnknown* object, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus getReference(const char* name, vqIUnknown** object, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus getReferenceEnum(vqIObjectEnum** objects, Bag* bag = nullptr) override;
    nQarn::ifErrorStatus getReferencingEnum(vqIObjectEnum** objects, Bag* bag = nullptr) override;

    nQarn::ifErrorStatus addReactor(vqIUnknown* reactor) override;
    nQarn::ifErrorStatus removeReactor(vqIUnknown* reactor) override;

protected:
    vqCPropertySetObjectImp() = default;
    ~vqCPropertySetObjectImp() = default;

private:
    // The set to act on: null with a bag, without a name or without a set.
    vqCPrPropertySet* target(const char* name, const Bag* bag);
};
