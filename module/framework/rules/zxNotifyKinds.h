// The notification kinds of the cycles' message maps, named by what the handlers need of them. The
// numbers are the host reactor's.
#pragma once

enum : int {
    zxOnChanged = 2,              // the property's value changed: a user, another handler, simulateInput
    zxOnAdded = 3,                // the property was added to the set
    zxOnRemoved = 4,              // the property was removed from the set
    zxOnReferencedSetErased = 5,  // the set a reference names goes away (on the path "Refjob" ".")
    zxOnKind10 = 10,              // the host's kind 10: a trigger like any other
    zxOnRestrictionsChanged = 12, // the property's restrictions changed
};
