// A handler's guard against running inside itself.
#pragma once

// A handler's static re-entrancy guard: entered when the flag was clear, which it then sets; the flag
// is cleared again by release() or, at the latest, when the guard goes, however the nested call ends.
// A guard that found the flag set does nothing at all.
class zxReentryGuard {
public:
    explicit zxReentryGuard(bool& running) : mrRunning(running), mbEntered(!running), mbHeld(!running) {
        mrRunning = true;
        if (mbHeld) ++snHeld;
    }
    ~zxReentryGuard() { release(); }
    zxReentryGuard(const zxReentryGuard&) = delete;
    zxReentryGuard& operator=(const zxReentryGuard&) = delete;

    bool entered() const { return mbEntered; }
    void release() {
        if (!mbHeld) return;
        mbHeld = false;
        mrRunning = false;
        --snHeld;
    }

    // How many guards hold their flag now, over every handler of every job: 0 whenever no change rule
    // runs, so a flag left set (a rule that would never run again) shows between two edits.
    static int held() { return snHeld; }

private:
    bool& mrRunning;
    bool mbEntered;
    bool mbHeld;
    inline static int snHeld = 0;
};
