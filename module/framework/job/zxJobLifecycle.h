// The life of every cycle's job definition as shared code: what a cycle states about
// its set-up (type id, schema, bound controls, options), and the scope helpers of its operations.
#pragma once

#include "vqCCycleJobDefImp.h"
#include "vqCJobApproxCtrl.h"
#include "vqCJobMillSrfsCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqCPrPropertySet.h"
#include "vqCPropertySetUtil.h"
#include "vqCRoughingPlungeMacroCtrl.h"
#include "vqIfImp.h"
#include "zxPropAccess.h"

#include <cstddef>
#include <new>
#include <type_traits>

class zxCycleJobDef;

// What a bound control takes part in beyond its setData in initialize: approximation controls are
// checked (onApproxChanged) and told of changed paths; safety-surface and milling-surface controls
// are checked; the plunge-macro control is only bound.
enum zxControlRole : unsigned char {
    zxApproxControl,
    zxSafetySurfacesControl,
    zxMillSurfacesControl,
    zxPlainControl
};

// Options of a bound control.
enum : unsigned char {
    zxSetFlags1 = 0x1,  // setFlags(1) right after its binding (stock and clip-stock approximations)
    zxNotChecked = 0x2, // left out of consistencyCheck (Zfin's stock approximation)
};

// One control of a cycle's class, in member order: how to reach it, its role and options.
struct zxBoundControl {
    vqCPropertySetUtil* (*pfnControl)(zxCycleJobDef& job);
    zxControlRole eRole;
    unsigned char nOptions;
};

template <class Job, class Control, Control Job::*member>
vqCPropertySetUtil* zxBoundControlOf(zxCycleJobDef& job) {
    return &(static_cast<Job&>(job).*member);
}

template <zxControlRole role, class Control> constexpr bool zxRoleFits() {
    if constexpr (role == zxApproxControl) return std::is_base_of<vqCJobApproxCtrl, Control>::value;
    if constexpr (role == zxSafetySurfacesControl)
        return std::is_base_of<vqCJobSafetySrfsCtrl, Control>::value;
    if constexpr (role == zxMillSurfacesControl) return std::is_base_of<vqCJobMillSrfsCtrl, Control>::value;
    return std::is_base_of<vqCPropertySetUtil, Control>::value;
}

template <class Job, class Control, Control Job::*member, zxControlRole role, unsigned char options>
constexpr zxBoundControl zxBind() {
    static_assert(zxRoleFits<role, Control>(), "the control's class does not fit its role");
    return {&zxBoundControlOf<Job, Control, member>, role, options};
}

// A row of a cycle's kBoundControls table: ZX_BIND(vqCCastDefImp, mModelApproxCtrl, zxApproxControl, 0).
#define ZX_BIND(Job, member, role, options) zxBind<Job, decltype(Job::member), &Job::member, role, options>()

// Where createWithDefaults learns whether the document works in inches.
enum zxInchRule : unsigned char {
    zxInchFromAppDocument, // the model's vqIAppDocument1, data set "General", int "Inchmode"
    zxInchFromZentroxDoc,  // the model's vqIZentroxDoc2, data set "General", short "Inchmode"
};

// Options of a cycle's lifecycle.
enum : unsigned char {
    zxLifecycleDefault = 0x0,
    zxNoUnboundTestOnCreate = 0x1, // createWithDefaults does not assert "!cfg.mpProp" first (Pecl)
    zxInchThroughZentroxDoc = 0x2, // zxInchFromZentroxDoc (Rmat)
};

// What one cycle states about its life; the steps themselves are zxCycleJobDef's.
struct zxLifecycleSpec {
    const char* pszTypeId;        // "Cast"
    const char* pszTypeAssertion; // "type.length() && !_tcscmp(type,kcCastId)"
    const char* pszSource;        // the source its assertions name, "castDef"
    bool (*pfnBuildSchema)(vqCPrPropertySet* set);
    vqCCycleJobDefImp* (*pfnNewInstance)();
    const zxBoundControl* pControls;
    std::size_t nControls;
    unsigned char nOptions;

    const zxBoundControl* begin() const { return pControls; }
    const zxBoundControl* end() const { return pControls + nControls; }
    zxInchRule inchRule() const {
        return (nOptions & zxInchThroughZentroxDoc) ? zxInchFromZentroxDoc : zxInchFromAppDocument;
    }
    bool testsUnboundOnCreate() const { return (nOptions & zxNoUnboundTestOnCreate) == 0; }
};

// A new wrapped job of the class with no set; null when memory runs out or its construction throws.
template <class Job> vqCCycleJobDefImp* zxNewInstanceOf() noexcept {
    try {
        return new (std::nothrow) vqIfImp<Job>;
    } catch (...) {
        return nullptr;
    }
}

// Creates one feedback object of class Fb in its wrapper and runs its set-up, init(Fb&), which hands
// it to the job. The job keeps no pointer to it: it lives by the references its set-up and the host
// take. One that nobody took a reference on (its set-up refused it) would be lost, so it is destroyed
// again. An allocation that yields nothing creates nothing. What the set-up throws passes on.
template <class Fb, class Init> void zxCreateFeedback(Init&& init) {
    vqIfImp<Fb>* feedback = new (std::nothrow) vqIfImp<Fb>;
    if (!feedback) return;
    auto discardUnheld = [feedback] {
        if (feedback->refCount() != 0) return;
        feedback->addRef();
        feedback->relRef();
    };
    try {
        init(static_cast<Fb&>(*feedback));
    } catch (...) {
        discardUnheld();
        throw;
    }
    discardUnheld();
}

// The schema of a cycle whose own parameters are not built yet: the common head alone (the job
// rows, the general set-up and automatic-check blocks), or the job rows alone for a cycle without
// those blocks.
template <const char* typeId> bool zxBuildCommonHeadOf(vqCPrPropertySet* set);
template <const char* typeId> bool zxBuildJobRowsOf(vqCPrPropertySet* set);
bool zxBuildCommonHead(vqCPrPropertySet* set, const char* typeId);
bool zxBuildJobRows(vqCPrPropertySet* set, const char* typeId);

template <const char* typeId> bool zxBuildCommonHeadOf(vqCPrPropertySet* set) {
    return zxBuildCommonHead(set, typeId);
}
template <const char* typeId> bool zxBuildJobRowsOf(vqCPrPropertySet* set) {
    return zxBuildJobRows(set, typeId);
}

// Defines Job::lifecycleSpec() in the cycle's job-definition unit: identity is the cycle's
// zxCycleIdentity (its type id, the assertion on another type and the unit its assertions name),
// schema the schema builder.
#define ZX_LIFECYCLE(Job, identity, schema, options)                                                         \
    const zxLifecycleSpec& Job::lifecycleSpec() const {                                                      \
        static const zxLifecycleSpec lifecycle{(identity).pszTypeId,                                         \
                                               (identity).pszTypeAssertion,                                  \
                                               (identity).pszSource,                                         \
                                               schema,                                                       \
                                               &zxNewInstanceOf<Job>,                                        \
                                               Job::kBoundControls,                                          \
                                               sizeof(Job::kBoundControls) / sizeof(Job::kBoundControls[0]), \
                                               options};                                                     \
        return lifecycle;                                                                                    \
    }

// A property put into a set for the length of a scope: written when the scope begins (the write's
// answer is kept, not tested) and removed on every way out once it was written. Used for
// "IntendedModel" while initialize runs and "RestoreFromVersion" while restore runs.
class zxTempProperty {
public:
    template <class T>
    zxTempProperty(vqCPrPropertySet* set, const char* name, const T& value) : mpSet(set), mpszName(name) {
        const bool existed = set && set->exists(name);
        mbWritten = propSet(set, name, value);
        // A refused write that still created the property (a receiver refused it afterwards) is
        // removed too; a property that was there before and was not written stays.
        if (!mbWritten) mbWritten = !existed && set && set->exists(name);
    }
    zxTempProperty(const zxTempProperty&) = delete;
    zxTempProperty& operator=(const zxTempProperty&) = delete;
    ~zxTempProperty() { end(); }

    // Removes the property now (the destructor then does nothing).
    void end() noexcept {
        if (!mbWritten) return;
        mbWritten = false;
        try {
            mpSet->remove(mpszName);
        } catch (...) {
            // Removal notifies the set's receivers; a refusal keeps the property, nothing else to do.
        }
    }

private:
    vqCPrPropertySet* mpSet;
    const char* mpszName;
    bool mbWritten = false;
};

// The loading mode for the length of a parameter-file read (its mode) or a restore (6): set when the
// scope begins, back to 0 when it ends however it ends, or back to the value found for a cycle whose
// reader puts that back.
class zxLoadingModeScope {
public:
    enum eEnd { eBackToZero, eBackToPrevious };

    zxLoadingModeScope(int& mode, int value, eEnd end = eBackToZero)
        : mnMode(mode), mnAfter(end == eBackToPrevious ? mode : 0) {
        mnMode = value;
    }
    zxLoadingModeScope(const zxLoadingModeScope&) = delete;
    zxLoadingModeScope& operator=(const zxLoadingModeScope&) = delete;
    ~zxLoadingModeScope() { mnMode = mnAfter; }

private:
    int& mnMode;
    int mnAfter;
};
