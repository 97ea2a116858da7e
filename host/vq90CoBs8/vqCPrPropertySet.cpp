// The property set: lookup by name and address, value, flag and restriction changes with their
// notifications and refusals, links between sets, typed input from another set.
#include "vqCPrPropertySet.h"

#include "vqCGenVal.h"
#include "vqPrPropSetReactor.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

namespace {
// How far a name is followed through links, and a notification forwarded to referring sets; it
// ends circles of references.
constexpr int kMaxDepth = 16;

// How many live sets carry each name, for the session-unique names; kept by hash, so that a document
// of thousands of jobs, whose sets mostly share a handful of names, pays no more per set than a small one.
std::unordered_map<std::string, unsigned long>& liveSetNames() {
    static std::unordered_map<std::string, unsigned long> names;
    return names;
}

bool assignConverted(vqCGenVal& target, const vqCGenVal& source) {
    try {
        target.assign(source, true);
    } catch (...) {
        return false;
    }
    return true;
}

bool accepts(const vqCValResBase* restriction, const vqCGenVal& value) {
    if (!restriction) return true;
    try {
        return restriction->isValid(value);
    } catch (...) {
        return false;
    }
}

// The stored value's own comparison; the classes that never compare make every write a change.
bool equal(const vqCGenVal& next, const vqCGenVal& stored) {
    try {
        return next.isEqual(stored);
    } catch (...) {
        return false;
    }
}

bool isDot(const char* name) {
    return name[0] == '.' && name[1] == '\0';
}

// The index's hash of a name: its length and its first and last eight bytes, mixed. Names are short
// and mostly differ at their ends; the index compares whole names, so a shared hash only costs a probe.
std::uint32_t hashName(std::string_view name) {
    const std::size_t n = name.size();
    std::uint64_t head = 0, tail = 0;
    if (n >= 8) {
        std::memcpy(&head, name.data(), 8);
        std::memcpy(&tail, name.data() + n - 8, 8);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            head |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    std::uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

// A copy of a short list, in place for the few items a list holds at most times, so that taking it
// costs no allocation.
template <class T> class Snapshot {
public:
    explicit Snapshot(std::size_t capacity) {
        if (capacity > kInPlace) {
            mSpill.resize(capacity);
            mpItems = mSpill.data();
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    void push(T item) { mpItems[mnCount++] = item; }
    const T* begin() const { return mpItems; }
    const T* end() const { return mpItems + mnCount; }

private:
    static constexpr std::size_t kInPlace = 8;
    T mInPlace[kInPlace] = {};
    std::vector<T> mSpill;
    T* mpItems = mInPlace;
    std::size_t mnCount = 0;
};

template <class T> bool contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T> void erase(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
} // namespace

vqCString vqPrProperty::generateSessionUniqueName() {
    static unsigned long counter = 0;
    for (;;) {
        std::string name = "vqPS_" + std::to_string(++counter);
        if (liveSetNames().find(name) == liveSetNames().end()) return vqCString(std::move(name));
    }
}

vqCPrPropertySet::vqCPrTmpNotifOverwrite::vqCPrTmpNotifOverwrite(vqCPrPropertySet* set)
    : mpSet(set), mnSaved(set ? set->notificationMode() : 0) {}

vqCPrPropertySet::vqCPrTmpNotifOverwrite::~vqCPrTmpNotifOverwrite() {
    if (mpSet) mpSet->enableNotifications(mnSaved);
}

int vqCPrPropertySet::vqCPrTmpNotifOverwrite::enableNotifications(int mode) {
    return mpSet ? mpSet->enableNotifications(mode) : 0;
}

struct vqCPrPropertySet::ChildRemovals {
    const vqPrProperty* running = nullptr;
    // The removals asked for meanwhile, in order; those before next are done.
    std::vector<PropPtr> waiting;
    std::size_t next = 0;

    bool holds(const vqPrProperty* p) const {
        if (p == running) return true;
        for (std::size_t i = next; i < waiting.size(); ++i)
            if (waiting[i].get() == p) return true;
        return false;
    }
};

vqCPrPropertySet::vqCPrPropertySet(const char* name) : mName(name) {
    ++liveSetNames()[mName.str()];
}

vqCPrPropertySet::~vqCPrPropertySet() {
    std::vector<vqPrPropSetReactor*> views;
    views.swap(mViews);
    for (vqPrPropSetReactor* view : views) {
        try {
            view->propertySetDeleted(this);
        } catch (...) {
        }
    }
    if (mpParent) {
        vqCPrPropertySet* parent = mpParent;
        const auto isLink = [this](const PropPtr& p) {
            return p->meKind == vqPrProperty::eChild && p->mpTarget == this;
        };
        // A child mostly hangs under its own name (a job list's jobs do), which the index finds at
        // once; a list that lets go of thousands of jobs then searches none of them.
        auto it = parent->mProps.end();
        if (const PropPtr* named = parent->findLocal(mName.str()); named && isLink(*named))
            it = parent->mProps.begin() + (named - parent->mProps.data());
        else
            it = std::find_if(parent->mProps.begin(), parent->mProps.end(), isLink);
        if (it != parent->mProps.end()) {
            PropPtr link = *it;
            parent->erasePropertyAt(static_cast<std::size_t>(it - parent->mProps.begin()));
            parent->detach(*link);
        }
        mpParent = nullptr;
    }
    for (vqPrProperty* link : mReferrers)
        link->mpTarget = nullptr;
    mReferrers.clear();
    for (const PropPtr& p : mProps)
        detach(*p);
    mProps.clear();
    mIndex.clear();
    mnIndexed = 0;
    auto& names = liveSetNames();
    const auto it = names.find(mName.str());
    if (it != names.end() && --it->second == 0) names.erase(it);
}

bool vqCPrPropertySet::addView(vqPrPropSetReactor* view) {
    if (!view || view == mpController || contains(mViews, view)) return false;
    mViews.push_back(view);
    return true;
}

bool vqCPrPropertySet::removeView(vqPrPropSetReactor* view) {
    if (!contains(mViews, view)) return false;
    erase(mViews, view);
    return true;
}

// Lookup.

// The slot of the property carrying name, or the free slot where it would go.
std::size_t vqCPrPropertySet::slotOf(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = mIndex.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const IndexSlot& slot = mIndex[i];
        if (!slot.place || (slot.hash == hash && mProps[slot.place - 1]->mName.str() == name)) return i;
    }
}

const vqCPrPropertySet::PropPtr* vqCPrPropertySet::findLocal(std::string_view name) const {
    if (mnIndexed == 0) return nullptr;
    const IndexSlot& slot = mIndex[slotOf(name, hashName(name))];
    return slot.place ? &mProps[slot.place - 1] : nullptr;
}

// Indexes the property at index in the order, whose name the index does not hold yet.
void vqCPrPropertySet::indexInsert(std::size_t index) {
    ++mnLayout;
    if (2 * (mnIndexed + 1) > mIndex.size()) {
        std::vector<IndexSlot> old;
        old.swap(mIndex);
        mIndex.resize(std::max<std::size_t>(16, 2 * old.size()));
        for (const IndexSlot& slot : old)
            if (slot.place) mIndex[slotOf(mProps[slot.place - 1]->mName.str(), slot.hash)] = slot;
    }
    const std::string& name = mProps[index]->mName.str();
    const std::uint32_t hash = hashName(name);
    IndexSlot& slot = mIndex[slotOf(name, hash)];
    slot.hash = hash;
    slot.place = static_cast<std::uint32_t>(index + 1);
    ++mnIndexed;
}

// Frees a slot and moves back the entries after it that would no longer be found past the gap.
void vqCPrPropertySet::indexErase(std::size_t i) {
    const std::size_t mask = mIndex.size() - 1;
    mIndex[i].place = 0;
    --mnIndexed;
    for (std::size_t j = (i + 1) & mask; mIndex[j].place; j = (j + 1) & mask) {
        const std::size_t home = mIndex[j].hash & mask;
        // The entry at j stays when its home lies cyclically in (i, j].
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        mIndex[i] = mIndex[j];
        mIndex[j].place = 0;
        i = j;
    }
}

// The index's places from the property at index on move by delta, as a property comes in before them
// (1) or leaves (-1).
void vqCPrPropertySet::shiftPlaces(std::size_t index, int delta) {
    if (mnIndexed == 0) return;
    for (IndexSlot& slot : mIndex)
        if (slot.place > index)
            slot.place = static_cast<std::uint32_t>(static_cast<long>(slot.place) + delta);
}

void vqCPrPropertySet::appendProperty(const PropPtr& p) {
    mProps.push_back(p);
    // A name already indexed belongs to a property before this one, which stays the one found.
    if (!findLocal(p->mName.str())) indexInsert(mProps.size() - 1);
}

void vqCPrPropertySet::insertPropertyAt(std::size_t index, const PropPtr& p) {
    const std::size_t at = std::min(index, mProps.size());
    mProps.insert(mProps.begin() + static_cast<long>(at), p);
    shiftPlaces(at, 1);
    if (mnIndexed == 0) {
        indexInsert(at);
        return;
    }
    const std::string& name = p->mName.str();
    IndexSlot& slot = mIndex[slotOf(name, hashName(name))];
    if (!slot.place) {
        indexInsert(at);
    } else if (slot.place - 1 > at) {
        // The property before the one that carried the name is found from now on.
        slot.place = static_cast<std::uint32_t>(at + 1);
        ++mnLayout;
    }
}

void vqCPrPropertySet::erasePropertyAt(std::size_t index) {
    // A property that goes without a record (a child set that ends takes its link along) counts too.
    ++mnChanges;
    ++mnLayout;
    const PropPtr p = mProps[index];
    // With every name carried once, no other property takes the name over.
    const bool namesUnique = mnIndexed == mProps.size();
    std::size_t slot = 0;
    const bool indexed =
        mnIndexed != 0 && mIndex[slot = slotOf(p->mName.str(), hashName(p->mName.str()))].place == index + 1;
    mProps.erase(mProps.begin() + static_cast<long>(index));
    // The last property leaves no places after it to move.
    if (index < mProps.size()) shiftPlaces(index + 1, -1);
    if (!indexed) return;
    // Another property of the same name, if any, is found from now on.
    for (std::size_t i = 0; !namesUnique && i < mProps.size(); ++i) {
        if (mProps[i]->mName == p->mName) {
            mIndex[slot].place = static_cast<std::uint32_t>(i + 1);
            return;
        }
    }
    indexErase(slot);
}

void vqCPrPropertySet::rebuildIndex() {
    ++mnLayout;
    mIndex.clear();
    mnIndexed = 0;
    for (std::size_t i = 0; i < mProps.size(); ++i)
        if (!findLocal(mProps[i]->mName.str())) indexInsert(i);
}

long vqCPrPropertySet::indexOf(const vqPrProperty* property) const {
    for (std::size_t i = 0; i < mProps.size(); ++i) {
        if (mProps[i].get() == property) return static_cast<long>(i);
    }
    return -1;
}

vqCPrPropertySet::Place vqCPrPropertySet::locate(const char* name) const {
    const Place none{nullptr, nullptr, nullptr};
    if (!name || !*name) return none;
    vqCPrPropertySet* set = const_cast<vqCPrPropertySet*>(this);
    const char* rest = name;
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        const std::string_view local(rest);
        if (local == ".") return {set, rest, nullptr};
        if (const PropPtr* found = set->findLocal(local)) return {set, rest, found};
        const std::size_t slash = local.find('/');
        if (slash == std::string_view::npos) return {set, rest, nullptr};
        const PropPtr* link = set->findLocal(local.substr(0, slash));
        if (!link || !(*link)->isLink() || !(*link)->mpTarget) return none;
        set = (*link)->mpTarget;
        rest += slash + 1;
        if (!*rest) return none;
    }
    return none;
}

vqPrProperty* vqCPrPropertySet::reach(const char* name) const {
    const Place place = locate(name);
    return place.found ? place.found->get() : nullptr;
}

const vqPrProperty* vqCPrPropertySet::property(unsigned index) const {
    return index < mProps.size() ? mProps[index].get() : nullptr;
}

const vqPrProperty* vqCPrPropertySet::find(const char* name) const {
    return reach(name);
}

bool vqCPrPropertySet::exists(const char* name) const {
    return reach(name) != nullptr;
}

// Values.

bool vqCPrPropertySet::getPropValue(const char* name, vqCGenVal& value, propGetCfg*) const {
    const vqPrProperty* p = reach(name);
    if (!p || p->isLink() || !p->mpValue) return false;
    return assignConverted(value, *p->mpValue);
}

bool vqCPrPropertySet::setPropValue(const char* name, const vqCGenVal& value, bool create) {
    const Place place = locate(name);
    if (!place.set || isDot(place.local)) return false;
    return place.set->writeValue(place.local, place.found, value, create) == eApplied;
}

vqCPrPropertySet::eOutcome vqCPrPropertySet::writeValue(const char* localName, const PropPtr* found,
                                                        const vqCGenVal& value, bool create) {
    if (!found) {
        if (!create) return eRefused;
        auto created = std::make_shared<vqPrProperty>(localName, value);
        if (!created->mpValue) return eRefused;
        return insertProperty(created);
    }
    const PropPtr p = *found;
    if (p->isLink()) return eRefused;
    // The new value is made in a copy of the stored one, so that it keeps the stored type and the
    // restriction judges the value as it would be stored.
    std::unique_ptr<vqCGenVal> next(p->mpValue ? p->mpValue->clone() : value.clone());
    if (!next) return eRefused;
    if (p->mpValue && !assignConverted(*next, value)) return eRefused;
    if (!accepts(p->mpRestriction, *next)) return eRefused;
    if (p->mpValue && equal(*next, *p->mpValue)) return eApplied;

    // The receivers get the property's own name, which lives as long as p holds it, whatever becomes
    // of the caller's text meanwhile.
    const char* name = p->mName.c_str();
    if (!deliver(eWillChange, name)) return eVetoed;
    if (p->mpOwner != this) return eRefused;
    std::unique_ptr<vqCGenVal> previous(p->mpValue);
    p->mpValue = next.release();
    if (!deliver(eChanged, name)) {
        // A handler may have removed the property meanwhile; then there is nothing to put back.
        if (p->mpOwner == this) {
            std::unique_ptr<vqCGenVal> refused(p->mpValue);
            p->mpValue = previous.release();
        }
        return eVetoed;
    }
    record(eUndoValue, p->mName);
    return eApplied;
}

// Flags and restrictions.

bool vqCPrPropertySet::getFlags(const char* name, short& flags, propGetCfg*) const {
    const vqPrProperty* p = reach(name);
    if (!p) return false;
    flags = p->mnFlags;
    return true;
}

bool vqCPrPropertySet::setFlags(const char* name, short flags) {
    const Place place = locate(name);
    if (!place.found) return false;
    vqCPrPropertySet& set = *place.set;
    if ((*place.found)->mnFlags == flags) return true;
    const PropPtr p = *place.found;
    if (!set.deliver(eFlagsWillChange, p->mName.c_str())) return false;
    const short previous = p->mnFlags;
    p->mnFlags = flags;
    if (!set.deliver(eFlagsChanged, p->mName.c_str())) {
        if (p->mpOwner == &set) p->mnFlags = previous;
        return false;
    }
    set.record(eUndoFlags, p->mName);
    return true;
}

bool vqCPrPropertySet::getRestrictions(const char* name, const vqCValResBase*& out, propGetCfg*) const {
    out = nullptr;
    const vqPrProperty* p = reach(name);
    if (!p || !p->mpRestriction) return false;
    out = p->mpRestriction;
    return true;
}

bool vqCPrPropertySet::setRestrictions(const char* name, const vqCValResBase& restriction) {
    const Place place = locate(name);
    if (!place.found) return false;
    const PropPtr p = *place.found;
    if (p->isLink()) return false;
    std::unique_ptr<vqCValResBase> replacement;
    // Copying a list can throw when memory runs short; the set answers false and keeps the old one.
    try {
        replacement.reset(restriction.clone());
    } catch (...) {
        return false;
    }
    if (!replacement) return false;
    return place.set->replaceRestriction(p, replacement);
}

bool vqCPrPropertySet::removeRestrictions(const char* name) {
    const Place place = locate(name);
    if (!place.found) return false;
    const PropPtr p = *place.found;
    if (!p->mpRestriction) return false;
    std::unique_ptr<vqCValResBase> none;
    return place.set->replaceRestriction(p, none);
}

// Swaps the restriction of p with the one held by holder, notifying; holder keeps the old one.
bool vqCPrPropertySet::replaceRestriction(const PropPtr& p, std::unique_ptr<vqCValResBase>& holder) {
    auto swapWithHolder = [&p, &holder] {
        vqCValResBase* held = p->mpRestriction;
        p->mpRestriction = holder.release();
        holder.reset(held);
    };
    if (!deliver(eRestrictionsWillChange, p->mName.c_str())) return false;
    if (p->mpOwner != this) return false;
    swapWithHolder();
    if (!deliver(eRestrictionsChanged, p->mName.c_str())) {
        if (p->mpOwner == this) swapWithHolder();
        return false;
    }
    record(eUndoRestrictions, p->mName);
    return true;
}

// Whole properties and links.

bool vqCPrPropertySet::set(const vqPrProperty& property, const char* name, bool copyAttributes) {
    const Place place = locate(name ? name : property.getName());
    if (!place.set || isDot(place.local)) return false;
    return place.set->storeProperty(place.local, property, copyAttributes) == eApplied;
}

bool vqCPrPropertySet::setChild(const char* name, vqCPrPropertySet* child) {
    if (!name || !child) return false;
    const vqPrProperty link(name, vqPrProperty::eChild, child);
    return set(link, nullptr, false);
}

bool vqCPrPropertySet::canAdopt(const vqCPrPropertySet* child, const vqPrProperty* replaced) const {
    if (!child) return false;
    for (const vqCPrPropertySet* s = this; s; s = s->mpParent) {
        if (s == child) return false;
    }
    if (!child->mpParent) return true;
    return replaced && replaced->meKind == vqPrProperty::eChild && replaced->mpTarget == child;
}

vqCPrPropertySet::eOutcome
vqCPrPropertySet::storeProperty(const std::string& name, const vqPrProperty& property, bool copyAttributes) {
    const PropPtr* indexed = findLocal(name);
    const PropPtr existing = indexed ? *indexed : nullptr;
    if (property.meKind == vqPrProperty::eChild && !canAdopt(property.mpTarget, existing.get()))
        return eRefused;
    if (!existing) {
        auto created = std::make_shared<vqPrProperty>(property);
        created->mName = vqCString(name);
        return insertProperty(created);
    }
    vqPrProperty replacement(property);
    if (!copyAttributes) {
        replacement.mnFlags = existing->mnFlags;
        delete replacement.mpRestriction;
        replacement.mpRestriction = existing->mpRestriction ? existing->mpRestriction->clone() : nullptr;
    }
    if (!replacement.isLink() && replacement.mpValue &&
        !accepts(replacement.mpRestriction, *replacement.mpValue))
        return eRefused;
    // The same link again is no change (a handler of the link may set it while it is notified).
    if (replacement.isLink() && replacement.meKind == existing->meKind &&
        replacement.mpTarget == existing->mpTarget && replacement.mnFlags == existing->mnFlags)
        return eApplied;
    return replaceContent(existing, replacement);
}

vqCPrPropertySet::eOutcome vqCPrPropertySet::replaceContent(const PropPtr& p, vqPrProperty& replacement) {
    const char* name = p->mName.c_str();
    if (!deliver(eWillChange, name)) return eVetoed;
    if (p->mpOwner != this) return eRefused;
    detach(*p);
    p->swapContent(replacement);
    attach(*p);
    if (!deliver(eChanged, name)) {
        if (p->mpOwner == this) {
            detach(*p);
            p->swapContent(replacement);
            attach(*p);
        }
        return eVetoed;
    }
    record(eUndoValue, p->mName);
    return eApplied;
}

vqCPrPropertySet::eOutcome vqCPrPropertySet::insertProperty(const PropPtr& p) {
    attach(*p);
    // The callers insert only a name the set does not carry yet, so it goes into the index directly.
    mProps.push_back(p);
    indexInsert(mProps.size() - 1);
    if (!deliver(eAdded, p->mName.c_str())) {
        const long index = indexOf(p.get());
        if (index >= 0) {
            erasePropertyAt(static_cast<std::size_t>(index));
            detach(*p);
        }
        return eVetoed;
    }
    record(eUndoAdded, p->mName);
    return eApplied;
}

bool vqCPrPropertySet::getSet(const char* name, vqCPrPropertySet*& out) const {
    const Place place = locate(name);
    if (!place.set) return false;
    if (isDot(place.local)) {
        out = place.set;
        return true;
    }
    if (!place.found || !(*place.found)->isLink()) return false;
    out = (*place.found)->mpTarget;
    return true;
}

void vqCPrPropertySet::attach(vqPrProperty& p) {
    p.mpOwner = this;
    if (!p.mpTarget) return;
    if (p.meKind == vqPrProperty::eReference) p.mpTarget->mReferrers.push_back(&p);
    if (p.meKind == vqPrProperty::eChild) p.mpTarget->mpParent = this;
}

void vqCPrPropertySet::detach(vqPrProperty& p) {
    p.mpOwner = nullptr;
    if (!p.mpTarget) return;
    if (p.meKind == vqPrProperty::eReference) erase(p.mpTarget->mReferrers, &p);
    if (p.meKind == vqPrProperty::eChild && p.mpTarget->mpParent == this) p.mpTarget->mpParent = nullptr;
}

// Removal.

bool vqCPrPropertySet::remove(const char* name) {
    const Place place = locate(name);
    if (!place.set || isDot(place.local)) return false;
    return place.set->removeLocal(place.local);
}

bool vqCPrPropertySet::removeLocal(const std::string& name) {
    const PropPtr* indexed = findLocal(name);
    if (!indexed) return false;
    const PropPtr p = *indexed;
    if (p->meKind != vqPrProperty::eChild || !p->mpTarget) return removeProperty(name, p);
    if (mpChildRemovals) {
        if (mpChildRemovals->holds(p.get())) return false;
        mpChildRemovals->waiting.push_back(p);
        return true;
    }
    mpChildRemovals = std::make_unique<ChildRemovals>();
    bool removed = false;
    try {
        removed = removeChild(p);
        while (mpChildRemovals->next < mpChildRemovals->waiting.size()) {
            // Held here: the list may grow while the child goes.
            const PropPtr next = mpChildRemovals->waiting[mpChildRemovals->next++];
            const PropPtr* now = findLocal(next->mName.str());
            if (now && *now == next && next->mpTarget) removeChild(next);
        }
    } catch (...) {
        mpChildRemovals.reset();
        throw;
    }
    mpChildRemovals.reset();
    return removed;
}

// The child's removal once the sets referring to it have agreed.
bool vqCPrPropertySet::removeChild(const PropPtr& p) {
    mpChildRemovals->running = p.get();
    const bool removed = p->mpTarget->announceErase() && removeProperty(p->mName.str(), p);
    mpChildRemovals->running = nullptr;
    return removed;
}

bool vqCPrPropertySet::removeProperty(const std::string& name, const PropPtr& p) {
    if (!deliver(eWillRemove, name.c_str())) return false;
    // The index finds its place unless a handler moved it behind another of the same name.
    const PropPtr* at = findLocal(name);
    const long index = at && *at == p ? static_cast<long>(at - mProps.data()) : indexOf(p.get());
    // A handler may already have removed it.
    if (index < 0) return true;
    erasePropertyAt(static_cast<std::size_t>(index));
    detach(*p);
    if (!deliver(eRemoved, name.c_str())) {
        if (!findLocal(name)) {
            attach(*p);
            insertPropertyAt(static_cast<std::size_t>(index), p);
        }
        return false;
    }
    record(eUndoRemoved, p->mName);
    return true;
}

std::vector<vqCPrPropertySet*> vqCPrPropertySet::referringSets() const {
    std::vector<vqCPrPropertySet*> sets;
    for (const vqPrProperty* link : mReferrers)
        if (link->mpOwner && !contains(sets, link->mpOwner)) sets.push_back(link->mpOwner);
    return sets;
}

// Asks every set that refers to this one whether it may go (kind 5 under "<reference>/.").
bool vqCPrPropertySet::announceErase() {
    const std::vector<vqPrProperty*> referrers = mReferrers;
    for (vqPrProperty* link : referrers) {
        if (!contains(mReferrers, link) || !link->mpOwner) continue;
        if (!link->mpOwner->deliver(eMessage, (link->mName.str() + "/.").c_str(), 5)) return false;
    }
    return true;
}

// Order and typed input.

void vqCPrPropertySet::sortAs(const vqCPrPropertySet* order) {
    if (!order || order == this) return;
    std::vector<PropPtr> sorted;
    sorted.reserve(mProps.size());
    if (mnIndexed == mProps.size() && order->mnIndexed == order->mProps.size()) {
        // Both sets carry every name once: each of order's names reaches a property of its own here, so
        // when they reach them all, those are the new order, and the index, a table by name, keeps its
        // slots with each property's new place.
        std::vector<std::uint32_t> placeOf(mProps.size());
        for (const PropPtr& o : order->mProps) {
            if (const PropPtr* hit = findLocal(o->mName.str())) {
                placeOf[static_cast<std::size_t>(hit - mProps.data())] =
                    static_cast<std::uint32_t>(sorted.size() + 1);
                sorted.push_back(*hit);
            }
        }
        if (sorted.size() == mProps.size()) {
            mProps.swap(sorted);
            for (IndexSlot& slot : mIndex)
                if (slot.place) slot.place = placeOf[slot.place - 1];
            return;
        }
        sorted.clear();
    }
    std::vector<bool> taken(mProps.size(), false);
    if (mnIndexed == mProps.size()) {
        // Every name is carried once, so the index finds the one property of each name, and its place
        // comes from a table by address.
        using PlaceOf = std::pair<const vqPrProperty*, std::size_t>;
        const auto before = [](const PlaceOf& a, const PlaceOf& b) {
            return std::less<const vqPrProperty*>()(a.first, b.first);
        };
        std::vector<PlaceOf> places;
        places.reserve(mProps.size());
        for (std::size_t i = 0; i < mProps.size(); ++i)
            places.emplace_back(mProps[i].get(), i);
        std::sort(places.begin(), places.end(), before);
        for (const PropPtr& o : order->mProps) {
            const PropPtr* hit = findLocal(o->mName.str());
            if (!hit) continue;
            const std::size_t i =
                std::lower_bound(places.begin(), places.end(), PlaceOf(hit->get(), 0), before)->second;
            if (taken[i]) continue;
            sorted.push_back(mProps[i]);
            taken[i] = true;
        }
    } else {
        for (const PropPtr& o : order->mProps) {
            for (std::size_t i = 0; i < mProps.size(); ++i) {
                if (taken[i] || mProps[i]->mName != o->mName) continue;
                sorted.push_back(mProps[i]);
                taken[i] = true;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < mProps.size(); ++i) {
        if (!taken[i]) sorted.push_back(mProps[i]);
    }
    mProps.swap(sorted);
    rebuildIndex();
}

bool vqCPrPropertySet::simulateInput(const vqCPrPropertySet* input) {
    if (!input || input == this) return false;
    const std::vector<PropPtr> items = input->mProps;
    mSkippedInput.clear();
    bool all = true;
    for (const PropPtr& item : items) {
        // The item is held by the copy above, and a stored property's name does not change.
        const std::string& name = item->mName.str();
        eOutcome outcome = eRefused;
        if (item->meKind == vqPrProperty::eReference) outcome = storeProperty(name, *item, false);
        if (item->meKind == vqPrProperty::eValue && item->mpValue)
            outcome = writeValue(name.c_str(), findLocal(name), *item->mpValue, true);
        if (outcome == eVetoed) throw false;
        if (outcome == eRefused) {
            all = false;
            mSkippedInput.push_back(name);
        }
    }
    return all;
}

bool vqCPrPropertySet::sendMessage(unsigned kind, const char* name) {
    if (!name) return false;
    const std::string own(name);
    return deliver(eMessage, own.c_str(), kind);
}

// Undo and notification settings.

bool vqCPrPropertySet::disableUndo(bool disable) {
    const bool previous = mbUndoDisabled;
    mbUndoDisabled = disable;
    return previous;
}

void vqCPrPropertySet::record(int what, const vqCString& name) {
    ++mnChanges;
    if (mbUndoDisabled) return;
    // Room for a few at once: a set that records one change mostly records more.
    if (mUndo.capacity() == 0) mUndo.reserve(16);
    mUndo.push_back({what, name});
}

int vqCPrPropertySet::enableNotifications(int mode) {
    const int previous = mnNotifyMode;
    mnNotifyMode = mode;
    return previous;
}

// Notification.

bool vqCPrPropertySet::deliver(eEvent event, const char* name, unsigned kind) {
    try {
        notify(event, name, kind, 0);
    } catch (...) {
        return false;
    }
    return true;
}

void vqCPrPropertySet::notify(eEvent event, const char* name, unsigned kind, int depth) {
    if (mnNotifyMode == 0 || depth > kMaxDepth) return;
    // A set nobody follows (a reader's temporary set) has nothing to deliver.
    if (!mpController && mViews.empty() && mReferrers.empty()) return;
    // The receivers as they are now: a receiver may detach or add others while it is notified.
    Snapshot<vqPrPropSetReactor*> receivers(mViews.size() + 1);
    if (mpController) receivers.push(mpController);
    for (vqPrPropSetReactor* view : mViews)
        receivers.push(view);
    for (vqPrPropSetReactor* r : receivers) {
        // A receiver may have been detached by an earlier one.
        if (r != mpController && !contains(mViews, r)) continue;
        call(*r, event, name, kind);
    }
    if (mReferrers.empty()) return;
    const std::vector<vqPrProperty*> referrers = mReferrers;
    for (vqPrProperty* link : referrers) {
        if (!contains(mReferrers, link) || !link->mpOwner) continue;
        link->mpOwner->notify(event, (link->mName.str() + "/" + name).c_str(), kind, depth + 1);
    }
}

void vqCPrPropertySet::call(vqPrPropSetReactor& r, eEvent event, const char* name, unsigned kind) {
    switch (event) {
    case eWillChange:
        r.propertyWillBeChanged(name, this);
        break;
    case eChanged:
        r.propertyChanged(name, this);
        break;
    case eAdded:
        r.propertyAdded(name, this);
        break;
    case eWillRemove:
        r.propertyWillBeRemoved(name, this);
        break;
    case eRemoved:
        r.propertyRemoved(name, this);
        break;
    case eFlagsWillChange:
        r.propertyFlagsWillBeChanged(name, this);
        break;
    case eFlagsChanged:
        r.propertyFlagsChanged(name, this);
        break;
    case eRestrictionsWillChange:
        r.propertyRestrictionsWillBeChanged(name, this);
        break;
    case eRestrictionsChanged:
        r.propertyRestrictionsChanged(name, this);
        break;
    case eMessage:
        if (!r.propertyMessage(kind, name, this)) throw false;
        break;
    }
}

template <>
bool propGet<vqCPrPropertySet*>(const vqCPrPropertySet* set, const char* name, vqCPrPropertySet*& out,
                                propGetCfg*) {
    if (!set) return false;
    return set->getSet(name, out);
}
