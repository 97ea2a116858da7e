// Scopes over a job's property set that put it back as it was however they end: undo recording
// switched off, and the set's notification mode overridden.
#pragma once

#include "vqCPrPropertySet.h"

// Undo recording switched off for the scope: checks that post messages or set marks outside a
// user's edit run in one, so that nothing they do becomes an undo step. The previous setting is put
// back at the end, also when the scope is left by an exception. Over no set it does nothing.
class zxUndoSuspended {
public:
    explicit zxUndoSuspended(vqCPrPropertySet* set)
        : mpSet(set), mbWasDisabled(set ? set->disableUndo(true) : true) {}
    ~zxUndoSuspended() {
        if (mpSet) mpSet->disableUndo(mbWasDisabled);
    }
    zxUndoSuspended(const zxUndoSuspended&) = delete;
    zxUndoSuspended& operator=(const zxUndoSuspended&) = delete;

    // Whether recording was off already before the scope (true over no set).
    bool wasDisabled() const { return mbWasDisabled; }

private:
    vqCPrPropertySet* mpSet;
    bool mbWasDisabled;
};

// The set's notification mode set to mode for the scope through the host's own scope object, which
// puts the previous mode back at the end (Zres's parameter copy runs at mode 4).
class zxNotificationMode {
public:
    zxNotificationMode(vqCPrPropertySet* set, int mode)
        : mScope(set), mnPrevious(mScope.enableNotifications(mode)) {}
    zxNotificationMode(const zxNotificationMode&) = delete;
    zxNotificationMode& operator=(const zxNotificationMode&) = delete;

    // The mode before the scope (0 over no set).
    int previous() const { return mnPrevious; }

private:
    vqCPrPropertySet::vqCPrTmpNotifOverwrite mScope;
    int mnPrevious;
};
