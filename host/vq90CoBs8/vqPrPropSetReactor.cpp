// Reactors: message-map dispatch and forwarding to components.
#include "vqPrPropSetReactor.h"

#include <algorithm>
#include <cstring>

namespace {
const VQPROP_MSGMAP_ENTRY kNoEntries[] = {{0, nullptr, nullptr}};
const VQPROP_MSGMAP kBaseMap = {nullptr, kNoEntries};

void runMap(vqPrPropSetReactor& reactor, const VQPROP_MSGMAP* map, int kind, const char* name) {
    if (!map) return;
    // The base class's entries run before the class's own.
    if (map->pfnGetBaseMap) runMap(reactor, map->pfnGetBaseMap(), kind, name);
    for (const VQPROP_MSGMAP_ENTRY* e = map->pEntries; e && e->nKind != 0; ++e) {
        if (e->nKind != kind || !e->pszProp || !e->pfnHandler || !name) continue;
        if (std::strcmp(e->pszProp, name) == 0) e->pfnHandler(reactor, name);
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
    // A component may detach while notified: walk a copy.
    const std::vector<vqPrPropSetReactor*> components = mComponents;
    for (vqPrPropSetReactor* c : components) {
        if (std::find(mComponents.begin(), mComponents.end(), c) != mComponents.end())
            c->dispatch(kind, name, set);
    }
}
