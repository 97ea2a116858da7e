// One property of a property set: a value with flags and restrictions, or a link to another set.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

class vqCGenVal;
class vqCValResBase;
class vqCPrPropertySet;

// A property is either a value property (it holds its own copy of a generic value, made by clone)
// or a link to another property set: a reference (vqPrPropRef; "Tool", "Refjob", "FrameRef",
// "MillAreaRef") or a child link (the parent's hold on a child set, vqCPrPropertySet::setChild).
// Every property has flags (a short the set stores unchanged) and may hold a restriction (its own
// clone). A property object built by a caller is free-standing; the set that stores it keeps a copy
// and is that copy's owner.
class VQ_SDK vqPrProperty {
public:
    enum eKind { eValue, eReference, eChild };

    // A value property holding no value yet.
    explicit vqPrProperty(const char* name);
    // A value property holding a clone of value (no value when the clone yields no memory).
    vqPrProperty(const char* name, const vqCGenVal& value, short flags = 0);
    // Copies name, kind, flags, link target, and clones of value and restriction; not the owner.
    vqPrProperty(const vqPrProperty& other);
    vqPrProperty& operator=(const vqPrProperty&) = delete;
    virtual ~vqPrProperty();

    const char* getName() const { return mName.c_str(); }
    eKind kind() const { return meKind; }
    bool isLink() const { return meKind != eValue; }
    short getFlags() const { return mnFlags; }
    // The held value or restriction (lent; null when there is none).
    const vqCGenVal* value() const { return mpValue; }
    const vqCValResBase* restrictions() const { return mpRestriction; }
    // The set a link refers to (null for a value property or a reference to no set).
    vqCPrPropertySet* target() const { return mpTarget; }
    // The set that holds this property; null for a free-standing property.
    vqCPrPropertySet* owner() const { return mpOwner; }

    // A set name that no live property set carries, different at every call.
    static vqCString generateSessionUniqueName();

protected:
    vqPrProperty(const char* name, eKind kind, vqCPrPropertySet* target);

private:
    friend class vqCPrPropertySet;
    void swapContent(vqPrProperty& other);

    vqCString mName;
    eKind meKind = eValue;
    short mnFlags = 0;
    vqCGenVal* mpValue = nullptr;
    vqCValResBase* mpRestriction = nullptr;
    vqCPrPropertySet* mpTarget = nullptr;
    vqCPrPropertySet* mpOwner = nullptr;
};

// A reference named name from the set `from` to the set `to` (null: a reference to no set). It is
// stored with vqCPrPropertySet::set; the storing set becomes the owner of its copy, `from` only
// says where the caller means it to live.
class VQ_SDK vqPrPropRef : public vqPrProperty {
public:
    vqPrPropRef(const char* name, vqCPrPropertySet* from, vqCPrPropertySet* to);
    vqCPrPropertySet* source() const { return mpSource; }

private:
    vqCPrPropertySet* mpSource;
};
