// The twelve cycles as the framework tests see them: factory, texts, controls and their orders, and a
// recorder of what the job base and the controls do.
#pragma once

#include "castDef.h"
#include "curvDef.h"
#include "isoDef.h"
#include "peclDef.h"
#include "plunCtrl.h"
#include "rmatDef.h"
#include "ruppDef.h"
#include "rwrkDef.h"
#include "scalDef.h"
#include "stocDef.h"
#include "vqJobProbe.h"
#include "zfinDef.h"
#include "zresDef.h"
#include "zxExports.h"

#include <ostream>
#include <string>
#include <vector>

using zxFactoryFn = bool (*)(const char*, vqIZentroxModel1*, vqIUnknown**);

// The controls of a job, in member order, and the reactors it registers, in registration order.
struct zxControls {
    std::vector<const vqCPropertySetUtil*> members;
    std::vector<const vqPrPropSetReactor*> registered;
};

// One cycle as the framework tests use it. pfnControls must belong to the job that pfnFactory
// makes, because it casts to the concrete class without a check.
struct zxCycleRow {
    const char* pszId;
    zxFactoryFn pfnFactory;
    const char* pszCfgFile;
    const char* pszSource; // as the factory's assertions name it
    zxControls (*pfnControls)(zxCycleJobDef*);
};

// Lets gtest print a row by its id, such as Cast, instead of dumping the bytes of the struct.
inline std::ostream& operator<<(std::ostream& os, const zxCycleRow& row) {
    return os << row.pszId;
}

// The tables of the job-definition frame, written out per cycle.
template <class Job> Job& as(zxCycleJobDef* job) {
    // A static_cast makes no run-time check: the caller must know that job really is a Job, or the
    // members read through it are meaningless.
    return *static_cast<Job*>(job);
}

// The lists hold plain addresses of members inside the job, so they may be used only while the job
// lives.
inline zxControls castControls(zxCycleJobDef* j) {
    auto& c = as<vqCCastDefImp>(j);
    return {{&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mPlungeMacroCtrl},
            {&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mPlungeMacroCtrl}};
}
// The two lists differ: mModelApproxCtrl is the first member, but mSafetySrfsCtrl is registered
// first and the other three follow in member order.
inline zxControls curvControls(zxCycleJobDef* j) {
    auto& c = as<vqCCurvDefImp>(j);
    return {{&c.mModelApproxCtrl, &c.mClipStockApproxCtrl, &c.mSafetySrfsCtrl, &c.mMillSrfsCtrl},
            {&c.mSafetySrfsCtrl, &c.mModelApproxCtrl, &c.mClipStockApproxCtrl, &c.mMillSrfsCtrl}};
}
inline zxControls isoControls(zxCycleJobDef* j) {
    auto& c = as<vqCIsoDefImp>(j);
    return {{&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mMillSrfsCtrl},
            {&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mMillSrfsCtrl}};
}
template <class Job> zxControls twoControls(zxCycleJobDef* j) {
    auto& c = as<Job>(j);
    return {{&c.mModelApproxCtrl, &c.mSafetySrfsCtrl}, {&c.mModelApproxCtrl, &c.mSafetySrfsCtrl}};
}
template <class Job> zxControls plungeControls(zxCycleJobDef* j) {
    auto& c = as<Job>(j);
    return {{&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mPlungeMacroCtrl},
            {&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mPlungeMacroCtrl}};
}
// The same four members as in curvControls, but registered in member order.
inline zxControls rwrkControls(zxCycleJobDef* j) {
    auto& c = as<vqCRwrkDefImp>(j);
    return {{&c.mModelApproxCtrl, &c.mClipStockApproxCtrl, &c.mSafetySrfsCtrl, &c.mMillSrfsCtrl},
            {&c.mModelApproxCtrl, &c.mClipStockApproxCtrl, &c.mSafetySrfsCtrl, &c.mMillSrfsCtrl}};
}
inline zxControls stocControls(zxCycleJobDef* j) {
    auto& c = as<vqCStocDefImp>(j);
    return {{&c.mModelApproxCtrl, &c.mStockApproxCtrl, &c.mSafetySrfsCtrl, &c.mPlungeMacroCtrl},
            {&c.mModelApproxCtrl, &c.mStockApproxCtrl, &c.mSafetySrfsCtrl, &c.mPlungeMacroCtrl}};
}
// mStockApproxCtrl is a member that is not in the registered list: four members stand against
// three reactors.
inline zxControls zfinControls(zxCycleJobDef* j) {
    auto& c = as<vqCZfinDefImp>(j);
    return {{&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mMillSrfsCtrl, &c.mStockApproxCtrl},
            {&c.mModelApproxCtrl, &c.mSafetySrfsCtrl, &c.mMillSrfsCtrl}};
}

// Keep pszSource letter for letter, including the lower-case model in the Curv row. A doubled
// backslash is one character in the text.
inline const zxCycleRow kCycles[] = {
    {"Cast", &vqZxNewCastDef, "zxCast.cfg", "..\\Cast\\Model\\vqMdCast", &castControls},
    {"Curv", &vqZxNewCurvDef, "zxCurv.cfg", "..\\Curv\\model\\vqMdCurv", &curvControls},
    {"Iso", &vqZxNewIsoDef, "zxIso.cfg", "..\\Iso\\Model\\vqMdIso", &isoControls},
    {"Pecl", &vqZxNewPeclDef, "zxPecl.cfg", "..\\Pecl\\Model\\vqMdPecl", &twoControls<vqCPeclDefImp>},
    {"Plun", &vqZxNewPlunDef, "zxPlun.cfg", "..\\Plun\\Model\\vqMdPlun", &twoControls<vqCPlunDefImp>},
    {"Rmat", &vqZxNewRmatDef, "zxRmat.cfg", "..\\Rmat\\Model\\vqMdRmat", &twoControls<vqCRmatDefImp>},
    {"Rupp", &vqZxNewRuppDef, "zxRupp.cfg", "..\\Rupp\\Model\\vqMdRupp", &plungeControls<vqCRuppDefImp>},
    {"Rwrk", &vqZxNewRwrkDef, "zxRwrk.cfg", "..\\Rwrk\\Model\\vqMdRwrk", &rwrkControls},
    {"Scal", &vqZxNewScalDef, "zxScal.cfg", "..\\Scal\\Model\\vqMdScal", &twoControls<vqCScalDefImp>},
    {"Stoc", &vqZxNewStocDef, "zxStoc.cfg", "..\\Stoc\\Model\\vqMdStoc", &stocControls},
    {"Zfin", &vqZxNewZfinDef, "zxZfin.cfg", "..\\Zfin\\Model\\vqMdZfin", &zfinControls},
    {"Zres", &vqZxNewZresDef, "zxZres.cfg", "..\\Zres\\Model\\vqMdZres", &plungeControls<vqCZresDefImp>},
};

// The module's live-object count, read without changing it.
inline int zxLiveObjects() {
    // lockModule answers the count with its own lock included, so one is taken off: with two live
    // objects it answers 3 and the result is 2.
    const int count = lockModule() - 1;
    unlockModule();
    return count;
}

// The job the factory's answer (the vqIPofStatusCheck1 face) belongs to.
inline zxCycleJobDef* zxJobOf(vqIUnknown* unknown) {
    // The inner cast must name the face the factory handed out, since a base may lie at its own
    // offset within the job. No reference is added.
    return static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
}

// Records the stand-in's job events, with the live-object count at each, while it lives. It can make
// the n-th control construction (counted from 1) or a query for a name throw.
class zxJobRecorder {
public:
    // name is a copy and outlasts the event's text. pObject is an address to compare with; its
    // object may be gone by the time a test looks at the entry.
    struct Entry {
        vqEJobEvent eKind;
        const void* pObject;
        std::string name;
        int nLive;
    };

    zxJobRecorder() { vqSetJobObserver(&observe, this); }
    // Sets the observer to null and does not put an earlier one back, so the lifetimes of two
    // recorders must not overlap.
    ~zxJobRecorder() { vqSetJobObserver(nullptr, nullptr); }
    // The observer is given the address of this object. A copy would not be registered, yet its
    // destructor would remove the observer.
    zxJobRecorder(const zxJobRecorder&) = delete;
    zxJobRecorder& operator=(const zxJobRecorder&) = delete;

    // n counts from the construction of the recorder, not from this call: after two controls,
    // failControl(3) refuses the next one. The default 0 refuses none, because the counter is
    // raised before it is compared.
    void failControl(int n) { mnFailControl = n; }
    void failQuery(const std::string& name) { msFailQuery = name; }

    const std::vector<Entry>& entries() const { return mEntries; }
    std::vector<Entry> of(vqEJobEvent kind) const {
        std::vector<Entry> out;
        for (const Entry& e : mEntries) {
            if (e.eKind == kind) out.push_back(e);
        }
        return out;
    }
    std::vector<const void*> objects(vqEJobEvent kind) const {
        std::vector<const void*> out;
        for (const Entry& e : of(kind))
            out.push_back(e.pObject);
        return out;
    }
    // The position of the first event of a kind, or -1.
    long first(vqEJobEvent kind) const {
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            if (mEntries[i].eKind == kind) return static_cast<long>(i);
        }
        // Test for -1 before comparing two positions, or a missing event seems to come before the
        // others.
        return -1;
    }
    // Leaves the armed failures and the count of controls as they are.
    void clear() { mEntries.clear(); }

private:
    static void observe(const vqCJobEvent& event, void* context) {
        auto* self = static_cast<zxJobRecorder*>(context);
        // The entry is stored before either throw below, so a refused construction or query is
        // still in the log. A null name becomes an empty text, as a std::string cannot be built
        // from null.
        self->mEntries.push_back(
            {event.eKind, event.pObject, event.pszName ? event.pszName : "", zxLiveObjects()});
        if (event.eKind == vqEJobEvent::ControlConstructed && ++self->mnControlsSeen == self->mnFailControl)
            throw std::string("control construction refused");
        // An empty msFailQuery means that no query is armed. Unlike the control failure, which
        // strikes once, this one throws at each query for the name until the name is changed.
        if (event.eKind == vqEJobEvent::QueryInterface && !self->msFailQuery.empty() && event.pszName &&
            self->msFailQuery == event.pszName)
            throw std::string("query refused");
    }

    std::vector<Entry> mEntries;
    int mnFailControl = 0;
    int mnControlsSeen = 0;
    std::string msFailQuery;
};
