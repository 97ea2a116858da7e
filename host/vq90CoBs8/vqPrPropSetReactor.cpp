// Reactors: message-map dispatch and forwarding to components.
#include "vqPrPropSetReactor.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace {
const VQPROP_MSGMAP_ENTRY kNoEntries[] = {{0, nullptr, nullptr}};
const VQPROP_MSGMAP kBaseMap = {nullptr, kNoEntries, {0}};

// Whether an entry's property text is name. Every notification walks the whole map, and most
// entries differ from the name in their first characters, so those are compared before the call.
bool sameName(const char* entry, const char* name) {
    if (entry[0] != name[0]) return false;
    if (entry[0] == '\0') return true;
    if (entry[1] != name[1]) return false;
    return entry[1] == '\0' || std::strcmp(entry + 2, name + 2) == 0;
}

// A kind's bit in a map's kinds: one of its own for the small kinds, one shared by all the others.
constexpr std::uint32_t kKindsKnown = 1u << 31;
constexpr int kOwnBits = 30;

std::uint32_t kindBit(int kind) {
    return kind >= 0 && kind < kOwnBits ? 1u << kind : 1u << kOwnBits;
}

// The kinds of the map's own entries; the entries are complete once the map's getter has answered.
std::uint32_t kindsOf(const VQPROP_MSGMAP& map) {
    std::uint32_t kinds = map.mnKinds.load(std::memory_order_relaxed);
    if (kinds != 0) return kinds;
    kinds = kKindsKnown;
    for (const VQPROP_MSGMAP_ENTRY* e = map.pEntries; e && e->nKind != 0; ++e)
        kinds |= kindBit(e->nKind);
    map.mnKinds.store(kinds, std::memory_order_relaxed);
    return kinds;
}

void runMap(vqPrPropSetReactor& reactor, const VQPROP_MSGMAP* map, int kind, const char* name) {
    if (!map || !name) return;
    // The base class's entries run before the class's own.
    if (map->pfnGetBaseMap) runMap(reactor, map->pfnGetBaseMap(), kind, name);
    if ((kindsOf(*map) & kindBit(kind)) == 0) return;
    for (const VQPROP_MSGMAP_ENTRY* e = map->pEntries; e && e->nKind != 0; ++e) {
        if (e->nKind != kind || !e->pszProp || !e->pfnHandler) continue;
        if (sameName(e->pszProp, name)) e->pfnHandler(reactor, name);
    }
}
} // namespace

vqPrPropSetReactor::vqPrPropSetReactor() = default;
vqPrPropSetReactor::~vqPrPropSetReactor() = default;

bool vqPrPropSetReactor::queryInterface(const char*, void** out) {
    if (out) *out = nullptr;
    return false;
}
void vqPrPropSetReactor::propertySetDeleted(vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyWillBeChanged(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyAdded(const char* name, vqCPrPropertySet* set) {
    dispatch(3, name, set);
}
void vqPrPropSetReactor::propertyWillBeErased(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyWillBeRemoved(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyRemoved(const char* name, vqCPrPropertySet* set) {
    dispatch(4, name, set);
}
void vqPrPropSetReactor::propertyRemovedForMove(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyAddedAfterMove(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyChanged(const char* name, vqCPrPropertySet* set) {
    dispatch(2, name, set);
}
bool vqPrPropSetReactor::propertyMessage(unsigned kind, const char* name, vqCPrPropertySet* set) {
    dispatch(static_cast<int>(kind), name, set);
    return true;
}
void vqPrPropSetReactor::propertyFlagsWillBeChanged(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyFlagsChanged(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyRestrictionsWillBeChanged(const char*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyRestrictionsChanged(const char* name, vqCPrPropertySet* set) {
    dispatch(12, name, set);
}
void vqPrPropSetReactor::propertyCloned(const char*, vqPrProperty*, vqCPrPropertySet*) {}
void vqPrPropSetReactor::propertyRequested(const char*, vqCPrPropertySet*) {}
const VQPROP_MSGMAP* vqPrPropSetReactor::GetMessageMap() const {
    return &kBaseMap;
}
const VQPROP_MSGMAP* vqPrPropSetReactor::sGetMessageMap() {
    return &kBaseMap;
}

void vqPrPropSetReactor::dispatch(int kind, const char* name, vqCPrPropertySet*) {
    runMap(*this, GetMessageMap(), kind, name);
}

vqPrPropSetReactorWithComponents::vqPrPropSetReactorWithComponents() = default;
vqPrPropSetReactorWithComponents::~vqPrPropSetReactorWithComponents() = default;

void vqPrPropSetReactorWithComponents::addReactorComponent(vqPrPropSetReactor* component) {
    if (component) mComponents.push_back(component);
}

void vqPrPropSetReactorWithComponents::removeReactorComponent(vqPrPropSetReactor* component) {
    auto it = std::find(mComponents.begin(), mComponents.end(), component);
    if (it != mComponents.end()) mComponents.erase(it);
}

void vqPrPropSetReactorWithComponents::dispatch(int kind, const char* name, vqCPrPropertySet* set) {
    vqPrPropSetReactor::dispatch(kind, name, set);
    if (mComponents.empty()) return;
    // A component may detach while notified: walk a copy, in place for the few a reactor has.
    constexpr std::size_t kInPlace = 8;
    vqPrPropSetReactor* inPlace[kInPlace];
    std::vector<vqPrPropSetReactor*> spill;
    vqPrPropSetReactor** components = inPlace;
    const std::size_t count = mComponents.size();
    if (count > kInPlace) {
        spill = mComponents;
        components = spill.data();
    } else {
        std::copy(mComponents.begin(), mComponents.end(), inPlace);
    }
    for (std::size_t i = 0; i < count; ++i) {
        vqPrPropSetReactor* c = components[i];
        if (std::find(mComponents.begin(), mComponents.end(), c) != mComponents.end())
            c->dispatch(kind, name, set);
    }
}
