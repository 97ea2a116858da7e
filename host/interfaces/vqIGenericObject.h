// The host's generic-object interface: named properties of an object, with flags, restrictions and links.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqCGenVal;
class vqCValResBase;
class vqCProperty;
class vqIObjectEnum;
template <class T> class vqTPropertyBag;

// Every operation takes an optional property bag (null for the object's own properties). The
// boolean answers are true when the operation did what it was asked; the status answers are 0 on
// success and 2 on failure. Out pointers receive one counted reference, or null.
class VQ_SDK vqIGenericObject : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIGenericObject";
    using Bag = vqTPropertyBag<vqCProperty>;

    virtual nQarn::ifBoolean propertyExists(const char* name, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus remove(const char* name, Bag* bag = nullptr) = 0;
    // Assigns the property's value to value (converting where value allows); false, value
    // unchanged, when the property is missing or the value cannot be given.
    virtual nQarn::ifBoolean getValue(const char* name, vqCGenVal& value, Bag* bag = nullptr) = 0;
    virtual nQarn::ifBoolean setValue(const char* name, const vqCGenVal& value, Bag* bag = nullptr) = 0;
    // False, flags unchanged, when the property is missing.
    virtual nQarn::ifBoolean getFlags(const char* name, short& flags, Bag* bag = nullptr) = 0;
    virtual nQarn::ifBoolean setFlags(const char* name, short flags, Bag* bag = nullptr) = 0;
    // Lends the property's restriction (null when it has none).
    virtual nQarn::ifBoolean getRestrictions(const char* name, const vqCValResBase*& restriction,
                                             Bag* bag = nullptr) = 0;
    virtual nQarn::ifBoolean setRestrictions(const char* name, const vqCValResBase& restriction,
                                             Bag* bag = nullptr) = 0;
    virtual nQarn::ifBoolean removeRestrictions(const char* name, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus getParent(vqIUnknown** parent, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus setChild(const char* name, vqIUnknown* child, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus getChild(const char* name, vqIUnknown** child, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus getChildEnum(vqIObjectEnum** children, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus setReference(const char* name, vqIUnknown* object, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus getReference(const char* name, vqIUnknown** object, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus getReferenceEnum(vqIObjectEnum** objects, Bag* bag = nullptr) = 0;
    virtual nQarn::ifErrorStatus getReferencingEnum(vqIObjectEnum** objects, Bag* bag = nullptr) = 0;

    // Sets (set true) or clears the bits of mask in the property's flags: reads them through
    // getFlags (a property whose flags cannot be read counts as 0), writes them back through
    // setFlags and answers setFlags' answer.
    nQarn::ifBoolean setFlagMask(const char* name, short mask, bool set, Bag* bag = nullptr) {
        short flags = 0;
        getFlags(name, flags, bag);
        flags = set ? static_cast<short>(flags | mask) : static_cast<short>(flags & ~mask);
        return setFlags(name, flags, bag);
    }
    // Flag bit 0x1 set means disabled.
    nQarn::ifBoolean setEnabled(const char* name, bool enabled, Bag* bag = nullptr) {
        return setFlagMask(name, 0x1, !enabled, bag);
    }
    // True when the property's flags, read through getFlags (0 when they cannot be read), share a bit
    // with mask.
    bool testFlagMask(const char* name, short mask, Bag* bag = nullptr) {
        short flags = 0;
        getFlags(name, flags, bag);
        return (flags & mask) != 0;
    }
    // True while flag bit 0x1 is clear.
    bool isEnabled(const char* name, Bag* bag = nullptr) { return !testFlagMask(name, 0x1, bag); }

protected:
    ~vqIGenericObject() = default;
};
