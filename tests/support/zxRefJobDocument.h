// A document for the cycles that follow a reference job: jobs made by their cycles' factories and
// placed in the document's job list, which holds them, linked to their reference jobs as the host
// links them.
#pragma once

#include "RuppCfg.h"
#include "ruppDef.h"
#include "rwrkDef.h"
#include "vqCPrPropValueAs.h"
#include "vqIZxCycleJobDef1.h"
#include "vqJobProbe.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zresDef.h"
#include "zxRefJobLink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A metric document whose list holds the jobs the test places; a user who agrees to every question
// unless the test scripts otherwise.
class zxRefJobDocument : public ::testing::Test {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override {
        mDocument->jobList().clear();
        vqAssertLogClear();
    }

    // A new job of the cycle with the job id, placed at the end of the list (which holds it).
    zxCycleJobDef* place(zxCycleFactoryFn factory, const char* type, long id) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(factory(type, mDocument->model(), &unknown)) << type;
        auto* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
        job->cfg.mpProp->setPropValueAs("*JOBID", id);
        EXPECT_EQ(mDocument->jobList().place(unknown), nQarn::ifOk);
        unknown->relRef();
        return job;
    }
    zxCycleJobDef* placeRupp(long id) { return place(&vqZxNewRuppDef, kcRuppId, id); }

    // What the link does with the follower's milling area and tool, for a follower of the cycle placed
    // at id 2 after a Rupp job at id 1: the area is always replaced by the reference job's (here one that
    // refers to nothing), the tool only when the reference job refers to a tool set.
    void expectTheAreaAlwaysAndTheToolOnlyByAToolSetReplaced(zxCycleFactoryFn factory, const char* type) {
        vqCPrPropertySet ownArea("ownArea"), ownTool("ownTool"), refTool("refTool");
        for (const bool refHasTool : {false, true}) {
            zxCycleJobDef* job = place(factory, type, 2);
            zxCycleJobDef* ref = placeRupp(1);
            job->cfg.mpProp->set(vqPrPropRef("MillAreaRef", job->cfg.mpProp, &ownArea));
            job->cfg.mpProp->set(vqPrPropRef("Tool", job->cfg.mpProp, &ownTool));
            ref->cfg.mpProp->set(vqPrPropRef("MillAreaRef", ref->cfg.mpProp, nullptr));
            if (refHasTool) ref->cfg.mpProp->set(vqPrPropRef("Tool", ref->cfg.mpProp, &refTool));
            ASSERT_TRUE(refer(job, ref));
            vqCPrPropertySet* got = &ownArea;
            EXPECT_TRUE(propGet<vqCPrPropertySet*>(job->cfg.mpProp, "MillAreaRef", got));
            EXPECT_EQ(got, nullptr) << "a reference job whose area refers to nothing clears it";
            got = nullptr;
            EXPECT_TRUE(propGet<vqCPrPropertySet*>(job->cfg.mpProp, "Tool", got));
            EXPECT_EQ(got, refHasTool ? &refTool : &ownTool);
            mDocument->jobList().clear();
        }
    }

    // The host's link of the job to its reference job (null: a reference to no set); the set's answer.
    static bool refer(zxCycleJobDef* job, zxCycleJobDef* reference) {
        vqCPrPropertySet* own = job->cfg.mpProp;
        return own->set(vqPrPropRef("Refjob", own, reference ? reference->cfg.mpProp : nullptr));
    }
    static vqCPrPropertySet* referenceOf(zxCycleJobDef* job) { return zxRefJobSet(job->cfg.mpProp); }
    // The link made past the job's rules, with the set's notifications off, as no host makes it: a
    // circle of reference jobs, which the rules refuse, for the walks that must still end in one.
    static void linkPastTheRules(zxCycleJobDef* job, zxCycleJobDef* reference) {
        vqCPrPropertySet* own = job->cfg.mpProp;
        const int mode = own->enableNotifications(0);
        EXPECT_TRUE(own->set(vqPrPropRef("Refjob", own, reference->cfg.mpProp)));
        own->enableNotifications(mode);
    }

    template <class T> static T value(zxCycleJobDef* job, const char* name) {
        T v{};
        EXPECT_TRUE(job->cfg.mpProp->getPropValueAs(name, v)) << name;
        return v;
    }
    static short flags(zxCycleJobDef* job, const char* name) {
        short f = 0;
        EXPECT_TRUE(job->cfg.mpProp->getFlags(name, f)) << name;
        return f;
    }
    // The posts of the key in the job's record, from the mark on.
    std::vector<vqCJobMessageEvent> posts(zxCycleJobDef* job, const char* key) const {
        std::vector<vqCJobMessageEvent> found;
        const auto& record = job->messageList().record();
        for (std::size_t i = mnMark; i < record.size(); ++i)
            if (record[i].meWhat == vqCJobMessageEvent::ePosted &&
                record[i].mMessage.msKey == (key ? key : ""))
                found.push_back(record[i]);
        return found;
    }
    void mark(zxCycleJobDef* job) { mnMark = job->messageList().record().size(); }

    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    std::size_t mnMark = 0;
};

// Counts the consistency checks of the job base while it lives.
class ConsistencyChecks {
public:
    ConsistencyChecks() { vqSetJobObserver(&observe, this); }
    ~ConsistencyChecks() { vqSetJobObserver(nullptr, nullptr); }
    ConsistencyChecks(const ConsistencyChecks&) = delete;
    ConsistencyChecks& operator=(const ConsistencyChecks&) = delete;
    int count() const { return mnCount; }

private:
    static void observe(const vqCJobEvent& event, void* self) {
        if (event.eKind == vqEJobEvent::BaseConsistencyCheck)
            ++static_cast<ConsistencyChecks*>(self)->mnCount;
    }
    int mnCount = 0;
};

// A cycle that follows a reference job, as the parameter of a suite that runs for each of them.
struct zxFollower {
    const char* pszType;
    zxCycleFactoryFn pfnFactory;
};
inline void PrintTo(const zxFollower& follower, std::ostream* out) {
    *out << follower.pszType;
}
inline const zxFollower kFollowers[] = {{kcZresId, &vqZxNewZresDef}, {kcRwrkId, &vqZxNewRwrkDef}};
inline std::string zxFollowerName(const ::testing::TestParamInfo<zxFollower>& info) {
    return info.param.pszType;
}

// The document, with the jobs of the suite's follower cycle placed by id.
class zxFollowerDocument : public zxRefJobDocument, public ::testing::WithParamInterface<zxFollower> {
protected:
    zxCycleJobDef* placeFollower(long id) { return place(GetParam().pfnFactory, GetParam().pszType, id); }
};
