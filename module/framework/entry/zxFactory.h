// The twelve factories as one template, and the factory unit each cycle instantiates it in.
#pragma once

#include "vqIGenericObject.h"
#include "vqIZentroxModel1.h"
#include "vqIfImp.h"
#include "vqIfPtr.h"
#include "vqTextCompare.h"
#include "zxAssert.h"
#include "zxModuleExports.h"

#include <new>

// Builds a job of class Job for the type id p and the model, and hands its "vqIUnknown" to *v.
// typeId is the cycle's type id, source the unit's source path that its assertions name.
//
// The assertions "p" (line 26), "v" (line 27) and "pCtrl" (line 33) are reported and answer false;
// with p null *v is left as the caller set it. Another cycle's type id (compared without regard to
// case) answers false with *v null before anything is allocated. The job's createWithDefaults gets
// the model and its answer is not looked at: a job whose first set-up failed is handed out too.
// Anything thrown answers false with *v null. A job that was built and cannot be handed out is
// destroyed again unless somebody already holds a reference on it, so a failed factory leaves the
// live-object count as it was.
template <class Job>
bool zxNewJobDef(const char* typeId, const char* source, const char* p, vqIZentroxModel1* model,
                 vqIUnknown** v) noexcept {
    vqIfImp<Job>* pCtrl = nullptr;
    try {
        zxAssert(p != nullptr, "p", source, 26);
        zxAssert(v != nullptr, "v", source, 27);
        *v = nullptr;
        if (stringCompareNoCase(typeId, p) != 0) return false;
        pCtrl = new (std::nothrow) vqIfImp<Job>;
        zxAssert(pCtrl != nullptr, "pCtrl", source, 33);
        pCtrl->createWithDefaults(vqIfPtr<vqIZentroxModel1>(model));
        vqIGenericObject* generic = pCtrl;
        *v = static_cast<vqIUnknown*>(generic->queryInterface("vqIUnknown"));
        return *v != nullptr;
    } catch (...) {
        if (pCtrl && pCtrl->refCount() == 0) {
            // Nobody holds the job: one reference taken and given back destroys it the way the
            // host's count would.
            pCtrl->addRef();
            pCtrl->relRef();
        }
        return false;
    }
}

// A cycle's factory unit: the cycle's jobTypeId and cfgFileName, the wrapper of its class and its
// exported factory. Type is the cycle's type id as a bare word (Cast), Job its class, identity its
// zxCycleIdentity.
#define ZX_FACTORY_UNIT(Type, Job, identity)                                                                 \
    const char* Job::jobTypeId() {                                                                           \
        return (identity).pszTypeId;                                                                         \
    }                                                                                                        \
    const char* Job::cfgFileName() {                                                                         \
        return (identity).pszCfgFile;                                                                        \
    }                                                                                                        \
    template class vqIfImp<Job>;                                                                             \
    ZX_EXPORT bool VQ_STDCALL vqZxNew##Type##Def(const char* p, vqIZentroxModel1* model, vqIUnknown** v) {   \
        return zxNewJobDef<Job>((identity).pszTypeId, (identity).pszFactorySource, p, model, v);             \
    }
