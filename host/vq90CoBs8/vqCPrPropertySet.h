// The host's property set: named properties with values, flags, restrictions and links to other
// sets, and the notifications that let reactors follow and refuse every change.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"
#include "vqPrProperty.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class vqCGenVal;
class vqCValResBase;
class vqPrPropSetReactor;
// A read configuration of the host; the stand-in does not interpret it and callers pass null.
struct propGetCfg;

// Behaviour of the stand-in's property set, settled once for every cycle:
//
// Values. A property holds its own clone of a generic value. A read assigns that value to the
// caller's value with conversion (target.assign(stored, true)); a read that the value refuses
// answers false and leaves the caller's variable alone. A write into an existing property converts
// the incoming value into the stored value's type (the property keeps its type), then asks the
// restriction about the converted value; a refused conversion or restriction answers false and
// leaves the stored value untouched. A write of a missing property creates it (when `create` is
// true) with a clone of the value and no restriction. Flags never block a write. A value write to a
// link answers false.
//
// Order. Properties keep their creation order; sortAs reorders, nothing else does.
//
// Addresses. A name is first looked up as it stands; when no property carries it and it holds a
// "/", its head must name a link of this set and the rest is resolved in the linked set, so
// "Tool/Diameter", "FrameRef/Matrix" and "Refjob/Tool/Diameter" reach the linked sets (the text
// form of vqCPropAddress). "Refjob/." is the linked set itself. A path whose head is no link, or a
// link to no set, reaches nothing: reads and writes answer false and nothing is created.
//
// Notifications are synchronous and nested: a handler's own write notifies, and returns, before
// the write that notified the handler goes on. Receivers are the set's controller, then its views in
// the order they were added; then every set that holds a reference to this set receives the same
// notification under the reference's name, a "/" and the name ("Tool/Diameter"), recursively
// ("Refjob/Tool/Diameter"). A child's changes are not passed to its parent. Kinds dispatched through
// message maps (see vqPrPropSetReactor):
//   2  a value changed (propertyChanged). A write that leaves the value as it was, as the stored
//      value's own comparison (vqCGenVal::isEqual) tells, is no change: it answers true and
//      notifies and records nothing. Values over the basic types compare, so writing an equal
//      number or text notifies nothing; values of the classes that never compare (the interface
//      library's points, contour and surface sets, point data) notify at every write. A link set to
//      the target it already has is no change either.
//   3  a property was created (propertyAdded); creation sends 3 only, never 3 and then 2.
//   4  a property was removed (propertyRemoved), sent after it left the set.
//   5  a set this set refers to is about to be erased: sent (propertyMessage) under the reference's
//      name and "/." ("Refjob/.") before its parent removes it; a refusal keeps it.
//   12 a property's restriction changed (propertyRestrictionsChanged).
//   10 is never sent by the set's own operations; sendMessage delivers it, or any other kind,
//      through propertyMessage. Flag changes reach propertyFlagsChanged and no map kind.
// Refusal. Any exception out of a receiver (the thrown false of a handler, but also any other)
// ends that notification at once and refuses the operation: the previous value, flags, restriction
// or property is put back silently (no second notification) and the operation answers false; no
// exception crosses into the caller of the set's operation, except that simulateInput throws the
// bool false on. A reactor's propertyMessage answering false refuses as well.
//
// simulateInput applies another set's properties in that set's order, each as one typed input:
// value properties as setPropValue (converted, restricted, creating what is missing, notifying 3
// for a created property and 2 for each changed value, nothing for an equal one), references as set. A value
// the set refuses (conversion, restriction) is skipped and the others go on; the answer is then false. A
// receiver's refusal stops the input: the refused value is put back, the values applied before it stay, and
// simulateInput throws the bool false.
//
// Undo. Every accepted change is recorded (undoRecords) while undo is enabled; disableUndo
// switches recording off or on and returns the previous setting. Every accepted change also counts
// (changes), recorded or not, so that a caller that found a property can tell that it still stands
// as found.
//
// enableNotifications(mode): 0 switches the set's notifications off (changes are then silent and
// cannot be refused), any other value on; the default and the host's full level is 4. It returns
// the previous mode; vqCPrTmpNotifOverwrite puts the mode back at its end.
//
// Lifetime. A set owns its properties and the clones they hold, never the sets its links refer to.
// A child set removed from its parent is detached, not destroyed. When a set is destroyed, its views
// receive propertySetDeleted, every reference to it becomes a reference to no set, and its parent's
// link to it disappears, all without further notifications. The set must not be destroyed while
// one of its own notifications is running.
class VQ_SDK vqCPrPropertySet {
public:
    // What undoRecords lists: the kind of change (2 value, 3 added, 4 removed, 8 flags,
    // 12 restriction) and the property's name in the set that changed.
    struct vqCPrUndoRecord {
        int nWhat;
        vqCString name;
    };
    enum { eUndoValue = 2, eUndoAdded = 3, eUndoRemoved = 4, eUndoFlags = 8, eUndoRestrictions = 12 };

    // Keeps a set's notification mode for a scope and puts it back at the scope's end.
    class VQ_SDK vqCPrTmpNotifOverwrite {
    public:
        explicit vqCPrTmpNotifOverwrite(vqCPrPropertySet* set);
        ~vqCPrTmpNotifOverwrite();
        vqCPrTmpNotifOverwrite(const vqCPrTmpNotifOverwrite&) = delete;
        vqCPrTmpNotifOverwrite& operator=(const vqCPrTmpNotifOverwrite&) = delete;
        // Sets the mode of the set for the scope; returns the previous mode (0 without a set).
        int enableNotifications(int mode);

    private:
        vqCPrPropertySet* mpSet;
        int mnSaved;
    };

    explicit vqCPrPropertySet(const char* name);
    virtual ~vqCPrPropertySet();
    vqCPrPropertySet(const vqCPrPropertySet&) = delete;
    vqCPrPropertySet& operator=(const vqCPrPropertySet&) = delete;

    const char* getName() const { return mName.c_str(); }
    // The set holding this one as a child, or null.
    vqCPrPropertySet* parent() const { return mpParent; }

    // The controller is the reactor of the object that owns the set (a job); it is notified first.
    vqPrPropSetReactor* controller() const { return mpController; }
    void setController(vqPrPropSetReactor* controller) { mpController = controller; }
    // Views are further reactors, notified after the controller in the order added. addView answers
    // false for null, the controller or a view already added; removeView false for one not added.
    bool addView(vqPrPropSetReactor* view);
    bool removeView(vqPrPropSetReactor* view);
    const std::vector<vqPrPropSetReactor*>& views() const { return mViews; }

    // Values. Both answer false, never throw, on a missing property or a refused value.
    bool getPropValue(const char* name, vqCGenVal& value, propGetCfg* cfg = nullptr) const;
    bool setPropValue(const char* name, const vqCGenVal& value, bool create = true);
    // Typed forms over the caller's variable; defined in vqCPrPropValueAs.h, which this header
    // includes at its end, so that no caller can reach the declaration without the definition.
    template <class T> bool getPropValueAs(const char* name, T& out, propGetCfg* cfg = nullptr) const;
    template <class T> bool setPropValueAs(const char* name, const T& value, bool create = true);

    // Flags: getFlags leaves flags unchanged and answers false on a missing property; setFlags never
    // creates a property and answers false for a missing one.
    bool getFlags(const char* name, short& flags, propGetCfg* cfg = nullptr) const;
    bool setFlags(const char* name, short flags);

    // Restrictions: getRestrictions lends the stored restriction (null and false when there is
    // none); the pointer stays valid until the restriction is replaced or removed. setRestrictions
    // keeps its own clone; it neither creates a property nor tests the current value.
    bool getRestrictions(const char* name, const vqCValResBase*& out, propGetCfg* cfg = nullptr) const;
    bool setRestrictions(const char* name, const vqCValResBase& restriction);
    bool removeRestrictions(const char* name);

    // Stores a copy of property under name (its own name when null), replacing the property that
    // carries that name. With copyAttributes false a replaced property keeps its flags and
    // restriction; with true it takes the given property's. A value property's restriction must
    // accept the value. Answers false when refused.
    bool set(const vqPrProperty& property, const char* name = nullptr, bool copyAttributes = false);
    // Makes child a child of this set under name; false when child already has another parent or
    // is this set or one of its ancestors.
    bool setChild(const char* name, vqCPrPropertySet* child);
    // The set a link refers to (null for a reference to no set): false when name reaches no link.
    bool getSet(const char* name, vqCPrPropertySet*& out) const;

    // Removes a property. Removing a child first asks the sets referring to the child (kind 5). One
    // that accepts may ask for its own removal from this set in turn (a dependent job following its
    // reference job out of the list), which may ask the next one, down a chain of any length: a
    // child's removal asked for while another child of this set is being removed waits, answering
    // true, and is carried out once that one has ended, each in the order asked, so that no chain
    // nests one removal inside another. A removal of the child already being removed, or already
    // waiting, does nothing and answers false. A waiting child that left meanwhile is not removed,
    // and one that is refused then stays, as it would have stayed had it been removed at once.
    bool remove(const char* name);
    bool exists(const char* name) const;

    // The sets holding a reference to this set, each once, in the order of their first reference.
    std::vector<vqCPrPropertySet*> referringSets() const;

    // The properties in their order (lent).
    unsigned count() const { return static_cast<unsigned>(mProps.size()); }
    const vqPrProperty* property(unsigned index) const;
    // The property that name reaches (through links), or null.
    const vqPrProperty* find(const char* name) const;

    // Puts the properties that order also has first, in order's sequence, the others after them in
    // their own order. No notification.
    void sortAs(const vqCPrPropertySet* order);
    // See the class comment.
    bool simulateInput(const vqCPrPropertySet* input);
    // The names of the values the last simulateInput skipped (refused by conversion or restriction),
    // in input order, so that a host can tell the user which input did not go in.
    const std::vector<std::string>& skippedInput() const { return mSkippedInput; }
    // Delivers a notification of any kind through propertyMessage; false when refused.
    bool sendMessage(unsigned kind, const char* name);

    bool disableUndo(bool disable);
    bool isUndoDisabled() const { return mbUndoDisabled; }
    const std::vector<vqCPrUndoRecord>& undoRecords() const { return mUndo; }
    // Empties the record; a long record's room goes with it, as a job that ended its undo step holds none.
    void clearUndoRecords() {
        if (mUndo.capacity() > kKeptUndoRoom)
            std::vector<vqCPrUndoRecord>().swap(mUndo);
        else
            mUndo.clear();
    }
    // The number of accepted changes of the set's own properties so far.
    std::uint64_t changes() const { return mnChanges; }
    // A count that moves whenever a name may come to find another property than before (a property
    // added, removed or put in another's place), and only then: while it stands, a property found by
    // its name stays the one found, whatever values, flags and restrictions change meanwhile.
    std::uint64_t layoutChanges() const { return mnLayout; }

    int enableNotifications(int mode);
    int notificationMode() const { return mnNotifyMode; }

private:
    std::vector<std::string> mSkippedInput;

    using PropPtr = std::shared_ptr<vqPrProperty>;
    enum eOutcome { eApplied, eRefused, eVetoed };
    enum eEvent {
        eWillChange,
        eChanged,
        eAdded,
        eWillRemove,
        eRemoved,
        eFlagsWillChange,
        eFlagsChanged,
        eRestrictionsWillChange,
        eRestrictionsChanged,
        eMessage
    };
    // Where a name leads: the set, the rest of the name in it (a suffix of the caller's name, so it
    // ends with the name's NUL) and the property it names there (null for none and for ".").
    struct Place {
        vqCPrPropertySet* set;
        const char* local;
        const PropPtr* found;
    };

    Place locate(const char* name) const;
    // The index's entry for the property that carries name, or null; valid until the set changes.
    const PropPtr* findLocal(std::string_view name) const;
    vqPrProperty* reach(const char* name) const;
    long indexOf(const vqPrProperty* property) const;

    // found is the property name reaches in this set (findLocal), or null.
    eOutcome writeValue(const char* name, const PropPtr* found, const vqCGenVal& value, bool create);
    eOutcome storeProperty(const std::string& name, const vqPrProperty& property, bool copyAttributes);
    eOutcome insertProperty(const PropPtr& property);
    eOutcome replaceContent(const PropPtr& property, vqPrProperty& replacement);
    bool replaceRestriction(const PropPtr& property, std::unique_ptr<vqCValResBase>& holder);
    bool removeLocal(const std::string& name);
    bool removeChild(const PropPtr& property);
    bool removeProperty(const std::string& name, const PropPtr& property);
    bool canAdopt(const vqCPrPropertySet* child, const vqPrProperty* replaced) const;

    void attach(vqPrProperty& property);
    void detach(vqPrProperty& property);
    bool announceErase();
    void record(int what, const vqCString& name);

    void notify(eEvent event, const char* name, unsigned kind, int depth);
    bool deliver(eEvent event, const char* name, unsigned kind = 0);
    void call(vqPrPropSetReactor& reactor, eEvent event, const char* name, unsigned kind);

    // The properties in their order, and beside them an index by name of the first property that
    // carries each name; every change to mProps goes through the members below that keep both.
    void appendProperty(const PropPtr& property);
    void insertPropertyAt(std::size_t index, const PropPtr& property);
    void erasePropertyAt(std::size_t index);
    void rebuildIndex();

    // The index is an open-addressed table of a power-of-two size, at most half full, probed
    // linearly from a name's hash; it is looked up with the caller's characters, so that no key is
    // built for a lookup. A slot holds the name's hash and the property's place in the order (its
    // index plus one), eight bytes that a job's many lookups and its restore touch; a slot whose place
    // is 0 is free.
    struct IndexSlot {
        std::uint32_t hash = 0;
        std::uint32_t place = 0;
    };
    std::size_t slotOf(std::string_view name, std::uint32_t hash) const;
    void indexInsert(std::size_t index);
    void indexErase(std::size_t slot);
    void shiftPlaces(std::size_t index, int delta);

    vqCString mName;
    std::vector<PropPtr> mProps;
    std::vector<IndexSlot> mIndex;
    std::size_t mnIndexed = 0;
    vqCPrPropertySet* mpParent = nullptr;
    vqPrPropSetReactor* mpController = nullptr;
    std::vector<vqPrPropSetReactor*> mViews;
    // The reference properties of other sets that refer to this set.
    std::vector<vqPrProperty*> mReferrers;
    // While a child is being removed: that child's link and the removals asked for meanwhile.
    struct ChildRemovals;
    std::unique_ptr<ChildRemovals> mpChildRemovals;
    std::vector<vqCPrUndoRecord> mUndo;
    // The room an emptied record keeps, for the few records of an edit.
    static constexpr std::size_t kKeptUndoRoom = 16;
    bool mbUndoDisabled = false;
    std::uint64_t mnChanges = 0;
    std::uint64_t mnLayout = 0;
    int mnNotifyMode = 4;
};

// The core library's read of the set a link refers to ("Tool", "Refjob", "FrameRef"): true with
// out set (null for a reference to no set) when name reaches a link; false, out unchanged, when it
// does not. Only the instance over vqCPrPropertySet* exists.
template <class T> bool propGet(const vqCPrPropertySet* set, const char* name, T& out, propGetCfg* cfg);
template <>
VQ_SDK bool propGet<vqCPrPropertySet*>(const vqCPrPropertySet* set, const char* name, vqCPrPropertySet*& out,
                                       propGetCfg* cfg);

// The definitions of the typed forms above.
#include "vqCPrPropValueAs.h"
