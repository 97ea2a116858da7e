// The Rwrk tests' document: Rwrk jobs and the jobs they follow, placed in the document's job list.
#pragma once

#include "RwrkCfg.h"
#include "rwrkDef.h"
#include "vqCValRestrict.h"
#include "zxRefJobDocument.h"

#include <vector>

using zxRwrkJob = zxCfgJob<vqCRwrkDefImp, &vqZxNewRwrkDef, kcRwrkId>;

class RwrkDocument : public zxRefJobDocument {
protected:
    vqCRwrkDefImp* placeRwrk(long id) {
        return static_cast<vqCRwrkDefImp*>(place(&vqZxNewRwrkDef, kcRwrkId, id));
    }
    // The job's allowed values of a short list; empty for another restriction or none.
    static std::vector<short> allowed(const zxCycleJobDef* job, const char* name) {
        const vqCValResBase* r = nullptr;
        job->cfg.mpProp->getRestrictions(name, r);
        std::vector<short> values;
        if (const auto* list = dynamic_cast<const vqCValConcrete<short>*>(r))
            for (std::uint32_t i = 0; i < list->values().count(); ++i)
                values.push_back(list->values().at(i));
        return values;
    }
    // The job's parameter restricted to a list of distinct values, in their order.
    static void restrict(zxCycleJobDef* job, const char* name, const std::vector<short>& values) {
        vqCValConcrete<short> list{};
        for (const short v : values)
            list.add(v);
        ASSERT_TRUE(job->cfg.mpProp->setRestrictions(name, list)) << name;
    }
    static bool enabled(zxCycleJobDef* job, const char* name) { return (flags(job, name) & 0x1) == 0; }
};
