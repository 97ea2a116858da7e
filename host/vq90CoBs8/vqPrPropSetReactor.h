// Observers of a property set: reactors, their message maps, and reactors with components.
#pragma once

#include "vqPlatform.h"

#include <atomic>
#include <cstdint>
#include <vector>

class vqCPrPropertySet;
class vqPrProperty;
class vqPrPropSetReactor;

// A handler of a message map: a member of the reactor's class taking the property's name (or the
// text form of its address). The entry stores a thunk per member, which casts the reactor to the
// class and calls the member: a pointer to a member of a class with several bases does not travel
// safely as a pointer to a member of one of those bases.
using vqPrPropHandler = void (*)(vqPrPropSetReactor& reactor, const char* name);

// The thunk of Class::*member; VQPROP_ENTRY names it, so one member has one thunk.
template <class Class, auto member> void vqPrPropThunk(vqPrPropSetReactor& reactor, const char* name) {
    (static_cast<Class&>(reactor).*member)(name);
}

// One entry: the notification kind, the property name or address text, the handler. A map's
// entry array ends with an entry of kind 0, no property and no handler.
struct VQPROP_MSGMAP_ENTRY {
    int nKind;
    const char* pszProp;
    vqPrPropHandler pfnHandler;
};

// A class's message map: the getter of its base class's map (null for none) and its entries.
struct VQPROP_MSGMAP {
    const VQPROP_MSGMAP* (*pfnGetBaseMap)();
    const VQPROP_MSGMAP_ENTRY* pEntries;
    // The kinds its own entries hold, as bits, which the first dispatch through the map works out (0
    // until then), so that a notification passes over a map without an entry of its kind at once.
    mutable std::atomic<std::uint32_t> mnKinds{0};
};

// Receives the notifications of the sets it is attached to. The slot order of the virtual
// operations follows the host's reactor. The base class dispatches these slots through the message
// map, by kind: propertyChanged 2, propertyAdded 3, propertyRemoved 4, propertyRestrictionsChanged
// 12, propertyMessage its own kind (5 for a referenced set about to be erased, 10 and any other
// kind that vqCPrPropertySet::sendMessage delivers). The other slots dispatch nothing. When the
// property set calls these slots, and what an exception out of them does, is told at
// vqCPrPropertySet.
class VQ_SDK vqPrPropSetReactor {
public:
    vqPrPropSetReactor();
    vqPrPropSetReactor(const vqPrPropSetReactor&) = delete;
    vqPrPropSetReactor& operator=(const vqPrPropSetReactor&) = delete;
    virtual ~vqPrPropSetReactor();

    virtual bool queryInterface(const char* name, void** out);
    virtual void propertySetDeleted(vqCPrPropertySet* set);
    virtual void propertyWillBeChanged(const char* name, vqCPrPropertySet* set);
    virtual void propertyAdded(const char* name, vqCPrPropertySet* set);
    virtual void propertyWillBeErased(const char* name, vqCPrPropertySet* set);
    virtual void propertyWillBeRemoved(const char* name, vqCPrPropertySet* set);
    virtual void propertyRemoved(const char* name, vqCPrPropertySet* set);
    virtual void propertyRemovedForMove(const char* name, vqCPrPropertySet* set);
    virtual void propertyAddedAfterMove(const char* name, vqCPrPropertySet* set);
    virtual void propertyChanged(const char* name, vqCPrPropertySet* set);
    virtual bool propertyMessage(unsigned kind, const char* name, vqCPrPropertySet* set);
    virtual void propertyFlagsWillBeChanged(const char* name, vqCPrPropertySet* set);
    virtual void propertyFlagsChanged(const char* name, vqCPrPropertySet* set);
    virtual void propertyRestrictionsWillBeChanged(const char* name, vqCPrPropertySet* set);
    virtual void propertyRestrictionsChanged(const char* name, vqCPrPropertySet* set);
    virtual void propertyCloned(const char* name, vqPrProperty* property, vqCPrPropertySet* set);
    virtual void propertyRequested(const char* name, vqCPrPropertySet* set);
    virtual const VQPROP_MSGMAP* GetMessageMap() const;

    // The map of this base class: no base map and no entries.
    static const VQPROP_MSGMAP* sGetMessageMap();

    // Runs every entry of kind `kind` naming `name`, in map order, the base class's map first.
    // Entries without a property or handler are skipped. A handler's exception passes on to the
    // caller, so the remaining entries do not run.
    virtual void dispatch(int kind, const char* name, vqCPrPropertySet* set);
};

// A reactor that forwards every notification to its components after serving its own map.
class VQ_SDK vqPrPropSetReactorWithComponents : public vqPrPropSetReactor {
public:
    vqPrPropSetReactorWithComponents();
    ~vqPrPropSetReactorWithComponents() override;

    void addReactorComponent(vqPrPropSetReactor* component);
    void removeReactorComponent(vqPrPropSetReactor* component);
    // The registered components, in registration order.
    const std::vector<vqPrPropSetReactor*>& reactorComponents() const { return mComponents; }

    void dispatch(int kind, const char* name, vqCPrPropertySet* set) override;

private:
    std::vector<vqPrPropSetReactor*> mComponents;
};

// Building a message map at compile time, in a class derived from vqPrPropSetReactor:
//
//   class vqCMyJob : public vqCCycleJobDefImp {
//       VQPROP_DECLARE_MESSAGE_MAP()
//       void onTypeChanged(const char* name);
//   };
//   VQPROP_BEGIN_MESSAGE_MAP(vqCMyJob, vqCCycleJobDefImp)
//       VQPROP_ENTRY(2, "Type", onTypeChanged)
//       VQPROP_ENTRY(2, kToolDiameter.text(), onTypeChanged)
//   VQPROP_END_MESSAGE_MAP()
//
// The map chains to the base class's map and ends with the zero entry. The entries are built at the
// first call of the map getter, so property names that are address texts of static addresses are
// complete by then.
#define VQPROP_DECLARE_MESSAGE_MAP()                                                                         \
public:                                                                                                      \
    const VQPROP_MSGMAP* GetMessageMap() const override;                                                     \
    static const VQPROP_MSGMAP* sGetMessageMap();

#define VQPROP_BEGIN_MESSAGE_MAP(theClass, baseClass)                                                        \
    const VQPROP_MSGMAP* theClass::GetMessageMap() const {                                                   \
        return theClass::sGetMessageMap();                                                                   \
    }                                                                                                        \
    const VQPROP_MSGMAP* theClass::sGetMessageMap() {                                                        \
        using vqThisClass = theClass;                                                                        \
        using vqBaseClass = baseClass;                                                                       \
        static const VQPROP_MSGMAP_ENTRY entries[] = {

#define VQPROP_ENTRY(kind, property, handler)                                                                \
    {kind, property, &vqPrPropThunk<vqThisClass, &vqThisClass::handler>},

#define VQPROP_END_MESSAGE_MAP()                                                                             \
    { 0, nullptr, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const VQPROP_MSGMAP map = {&vqBaseClass::sGetMessageMap, entries, {0}};                           \
    return &map;                                                                                             \
    }
