// The stand-in's job base: its answers and counting, and who holds whom among a job, its feedback
// objects and its property set.
#include "vqCCycleJobDefImp.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqFeedbackImps.h"
#include "vqIfImp.h"
#include "vqJobProbe.h"
#include "zxDbStreams.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {
// The least a job needs beyond the base. initialize does what a cycle's does for the base: bind the
// set, create the standard feedback, hand it the job by value, run the base's init.
class TestJob : public vqCCycleJobDefImp {
public:
    vqCCycleJobDefImp* newInstance() override { return nullptr; }
    // Called while nobody holds the job, so its count is 0. The two flags keep what happened
    // halfway, for the test to check once initialize has returned.
    bool initialize(vqCPrPropertySet* set, vqIfPtr<vqIZentroxModel1>) override {
        mpSet = set;
        // When the allocation yields null, mbFeedbackInit stays false and the base's init runs all
        // the same.
        if (auto* feedback = new (std::nothrow) vqIfImp<vqCStdFbImp>) {
            mbFeedbackInit = feedback->init(vqIfPtr<vqIZxObject1>(static_cast<vqIZxCycleJobDef1*>(this)));
            // The by-value pointer of the statement before is gone by now, so a count above zero
            // means that something else still holds the job. It must be read before init, after
            // which the test expects 0 again.
            mbAliveAfterFeedback = refCount() > 0;
        }
        return init();
    }
    void resetCfg() override { mpSet = nullptr; }
    vqCPrPropertySet* getPropertySet() override { return mpSet; }
    const char* jobTypeId() override { return "Test"; }

    // One interface pointer for the tests to hand over and compare. The conversion picks the right
    // base of the job, which a cast through void* would not.
    vqIZxCycleJobDef1* face() { return this; }

    // TestJob does not delete the set. A test that points this at a set on its own stack sets it
    // back to null before it releases the job.
    vqCPrPropertySet* mpSet = nullptr;
    bool mbFeedbackInit = false;
    bool mbAliveAfterFeedback = false;

protected:
    // Constructor and destructor are protected, so a job is made through the vqIfImp wrapper and
    // ended by its last relRef, not by a plain delete of a TestJob.
    TestJob() = default;
    ~TestJob() override = default;
};

using Job = vqIfImp<TestJob>;

// Counts the events of one kind while it lives.
class Events {
public:
    // Registers the object by its raw address, so it must stay where it is until the destructor
    // clears the observer; an event after that would otherwise reach a dead object.
    Events() { vqSetJobObserver(&observe, this); }
    ~Events() { vqSetJobObserver(nullptr, nullptr); }
    int count(vqEJobEvent kind) const {
        int n = 0;
        for (vqEJobEvent k : mSeen)
            n += k == kind ? 1 : 0;
        return n;
    }

private:
    // Static, because the observer is a plain function with a void* beside it; self is the pointer
    // the constructor registered.
    static void observe(const vqCJobEvent& event, void* self) {
        static_cast<Events*>(self)->mSeen.push_back(event.eKind);
    }
    std::vector<vqEJobEvent> mSeen;
};

TEST(JobOwnership, SetUpHoldsTheJobAndTheLastReleaseTakesEverythingWithIt) {
    Events events;
    Job* job = new Job;
    auto* set = new vqCPrPropertySet("job");
    EXPECT_EQ(job->refCount(), 0);

    EXPECT_TRUE(job->initialize(set, vqIfPtr<vqIZentroxModel1>()));
    EXPECT_TRUE(job->mbFeedbackInit);
    EXPECT_TRUE(job->mbAliveAfterFeedback) << "the by-value job pointer must not destroy the job";
    EXPECT_EQ(events.count(vqEJobEvent::BaseDestroyed), 0);
    EXPECT_EQ(job->refCount(), 0) << "after the set-up the job belongs to nobody again";
    EXPECT_EQ(job->feedbackCount(), 1u);
    EXPECT_EQ(job->ownedSet(), set);
    EXPECT_EQ(set->controller(), static_cast<vqPrPropSetReactor*>(job));

    // The query counts a reference for the caller. It is the job's sole one, so the relRef below
    // takes the count from 1 to 0 and destroys the job; neither job nor set may be used after it.
    auto* identity = static_cast<vqIUnknown*>(job->queryInterface("vqIZxCycleJobDef1"));
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(job->refCount(), 1);
    identity->relRef();
    EXPECT_EQ(events.count(vqEJobEvent::BaseDestroyed), 1);
    EXPECT_EQ(events.count(vqEJobEvent::FeedbackReleased), 1);
    // The set and the feedback object went with the job; the sanitizer build checks the memory.
}

TEST(JobOwnership, AFeedbackObjectHeldElsewhereOutlivesItsJob) {
    Job* job = new Job;
    job->initialize(new vqCPrPropertySet("job"), vqIfPtr<vqIZentroxModel1>());

    auto* fb = new vqIfImp<vqCStdFbImp>;
    // The query also gives the test its own reference on the feedback object. With the one the job
    // takes in init this makes 2, and 1 is left once the job is gone.
    auto* named = static_cast<vqINamedFeedback1*>(fb->queryInterface("vqINamedFeedback1"));
    ASSERT_NE(named, nullptr);
    job->addRef();
    EXPECT_TRUE(fb->init(vqIfPtr<vqIZxObject1>(job->face())));
    EXPECT_EQ(fb->job(), job->face());
    EXPECT_EQ(fb->refCount(), 2) << "the test's and the job's";
    // The last reference on the job, as its set-up ended inside initialize. From here on only the
    // feedback object may be touched.
    job->relRef();
    EXPECT_EQ(fb->job(), nullptr) << "the job cleared the pointer as it went";
    EXPECT_EQ(fb->refCount(), 1);
    named->relRef();
}

TEST(JobOwnership, FeedbackInitTakesNothingWhenItCannotBindToAJob) {
    Job* job = new Job;
    job->addRef();
    auto* fb = new vqIfImp<vqCSurfaceSetFbImp>;
    fb->addRef();
    // A null job is refused without using up the object's one successful init, so the next call
    // can still bind it.
    EXPECT_FALSE(fb->init(vqIfPtr<vqIZxObject1>(), "Surfaces", "Surfaces"));
    EXPECT_TRUE(fb->init(vqIfPtr<vqIZxObject1>(job->face()), "Surfaces", "Surfaces"));
    EXPECT_FALSE(fb->init(vqIfPtr<vqIZxObject1>(job->face()), "Other", "Other")) << "a second init";
    EXPECT_STREQ(fb->name(), "Surfaces");
    EXPECT_EQ(job->feedbackCount(), 1u);
    // The test's reference and one from the job: neither refused init added another.
    EXPECT_EQ(fb->refCount(), 2);
    // Ends the set-up, during which the job is held on behalf of its feedback. Without this step
    // the relRef below would not be the last one.
    job->init();
    job->relRef();
    EXPECT_EQ(fb->refCount(), 1);
    fb->relRef();
}

TEST(JobOwnership, FeedbackInitsKeepTheirNamesAndFaces) {
    Job* job = new Job;
    job->addRef();
    auto* contours = new vqIfImp<vqCContoursetFbImp>;
    auto* iso = new vqIfImp<vqCSurfaceSetIsoFbImp>;
    auto* plunge = new vqIfImp<vqCPlungePointFbImp>;
    auto* sync = new vqIfImp<vqCSyncLineFeedbackImp>;
    // This pointer holds a reference of its own until the end of the test, so the job outlives the
    // relRef at the bottom and goes when self does, taking the four feedback objects along.
    const vqIfPtr<vqIZxObject1> self(job->face());
    EXPECT_TRUE(contours->init(self, "Contour", "Contour", "Toolposition", 65));
    EXPECT_TRUE(iso->init(self, "Surfaces_iso"));
    EXPECT_TRUE(plunge->init(self, "Plungepoint", "Plungepoint"));
    EXPECT_TRUE(sync->init("Synclines", self));
    EXPECT_STREQ(contours->name(), "Contour");
    EXPECT_STREQ(contours->propertyName(2), "Toolposition");
    EXPECT_EQ(contours->color(), 65);
    EXPECT_STREQ(iso->name(), "Surfaces_iso");
    EXPECT_STREQ(plunge->propertyName(1), "Plungepoint");
    EXPECT_STREQ(sync->propertyName(), "Synclines");
    EXPECT_EQ(job->feedbackCount(), 4u);

    EXPECT_EQ(sync->queryInterface("vqINamedFeedback1"), nullptr);
    auto* feedback = static_cast<vqIFeedback1*>(sync->queryInterface("vqIUnknown"));
    ASSERT_EQ(feedback, static_cast<vqIFeedback1*>(sync));
    // Calls are counted, not switched: two with true and one with false leave 2 - 1 = 1.
    feedback->showFeedbackPermanent(true);
    feedback->showFeedbackPermanent(true);
    feedback->showFeedbackPermanent(false);
    EXPECT_EQ(feedback->permanentCount(), 1);
    feedback->relRef();
    job->init();
    job->relRef();
}

TEST(JobBase, AnswersItsFacesCountedAndNeverTheIdentity) {
    Job* job = new Job;
    job->addRef();
    for (const char* name :
         {"vqIZxCycleJobDef1", "vqIZxJobDef1", "vqIZxObject1", "vqIGenericObject", "vqIPropertySetObject",
          "vqIEventSource1", "vqIExtendibleObject", "vqIZxObjMessages1"}) {
        // The qualified name bypasses virtual dispatch, so the base's own answers are tested and
        // not those of the vqIfImp wrapper, which is where vqIUnknown is answered.
        auto* face = static_cast<vqIUnknown*>(job->vqCCycleJobDefImp::queryInterface(name));
        ASSERT_NE(face, nullptr) << name;
        EXPECT_EQ(job->refCount(), 2);
        face->relRef();
    }
    for (const char* name : {"vqIUnknown", "vqizxobject1", "vqIPofStatusCheck1", "Nonsense"}) {
        EXPECT_EQ(job->vqCCycleJobDefImp::queryInterface(name), nullptr) << name;
    }
    // Starts as a non-null value that is no object, so the checks show that the call itself wrote
    // the pointer: the face on success, null on failure.
    void* out = reinterpret_cast<void*>(1);
    vqPrPropSetReactor& reactor = *job;
    EXPECT_TRUE(reactor.queryInterface("vqIGenericObject", &out));
    EXPECT_EQ(out, static_cast<vqIGenericObject*>(job));
    static_cast<vqIGenericObject*>(out)->relRef();
    EXPECT_FALSE(reactor.queryInterface("Nonsense", &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(job->refCount(), 1);
    job->relRef();
}

TEST(JobBase, GenericFaceWorksOnTheJobsSet) {
    Job* job = new Job;
    job->addRef();
    vqCPrPropertySet set("job");
    ASSERT_TRUE(set.setPropValueAs("n", 2.5));
    // Disabling adds the bit 0x01 and keeps the others: 0x20 becomes 0x21, and enabling brings
    // back 0x20.
    ASSERT_TRUE(set.setFlags("n", 0x20));
    vqIGenericObject& generic = *job;
    EXPECT_FALSE(generic.setEnabled("n", false)) << "no set bound yet";
    job->mpSet = &set;
    EXPECT_TRUE(generic.propertyExists("n"));
    EXPECT_TRUE(generic.setEnabled("n", false));
    short flags = 0;
    EXPECT_TRUE(set.getFlags("n", flags));
    EXPECT_EQ(flags, 0x21);
    EXPECT_TRUE(generic.setEnabled("n", true));
    EXPECT_TRUE(generic.getFlags("n", flags));
    EXPECT_EQ(flags, 0x20);
    EXPECT_FALSE(generic.setFlags("missing", 1)) << "flags create nothing";
    EXPECT_FALSE(generic.propertyExists("missing"));
    // "Roughing" has 8 characters and needs 9 bytes with its terminator, so this buffer is one
    // short. getName then fails instead of cutting the name.
    char name[8];
    EXPECT_EQ(job->getName(name, sizeof name), nQarn::ifError) << "the set has no \"Name\"";
    ASSERT_TRUE(set.setPropValueAs("Name", vqCString("Roughing")));
    EXPECT_EQ(job->getName(name, sizeof name), nQarn::ifError) << "too long for the buffer";
    char wide[16];
    EXPECT_EQ(job->getName(wide, sizeof wide), nQarn::ifOk);
    EXPECT_STREQ(wide, "Roughing");
    // The set lives on the test's stack, so the job lets go of it before its last release.
    job->mpSet = nullptr;
    job->relRef();
}

TEST(JobBase, ExtensionsAreHeldWithOneReferenceEach) {
    Job* job = new Job;
    job->addRef();
    Job* extension = new Job;
    vqIUnknown* ext = extension->face();
    // The test's own reference, which makes the count 1. A successful add raises it to 2, the
    // refused second add leaves it there, and removal brings it back to 1.
    ext->addRef();
    EXPECT_EQ(job->addExtension("a", ext), nQarn::ifOk);
    EXPECT_EQ(job->addExtension("a", ext), nQarn::ifError) << "a name is used once";
    EXPECT_EQ(job->numExtensions(), 1u);
    EXPECT_EQ(extension->refCount(), 2);
    vqIUnknown* got = nullptr;
    EXPECT_EQ(job->getExtension("a", &got), nQarn::ifOk);
    EXPECT_EQ(got, ext);
    got->relRef();
    // One extension is listed, so 0 is the last valid index; past it the out pointer is set to
    // null.
    EXPECT_EQ(job->getExtension(1u, &got), nQarn::ifError);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(job->removeExtension("a"), nQarn::ifOk);
    EXPECT_EQ(extension->refCount(), 1);
    EXPECT_EQ(job->addExtension("b", ext), nQarn::ifOk);
    job->relRef(); // the job gives its extensions back as it goes
    EXPECT_EQ(extension->refCount(), 1);
    ext->relRef();
}

TEST(JobBase, MessagesAreKeptByKey) {
    const vqCMessageUserScope user;
    vqCMessageUser::setStandingAnswer("Other", vqCMessageUser::eAnswerYes);
    Job* job = new Job;
    job->addRef();
    EXPECT_EQ(job->objMessage("AlTooSmall", 1, 2, "first", 0), 0);
    // The same key replaces the earlier entry, level and text both, so two keys make two messages
    // after three calls.
    EXPECT_EQ(job->objMessage("AlTooSmall", 6, 2, "again", 0), 0);
    EXPECT_EQ(job->objMessage("Other", 1, 1, "other", 0x8014), vqCMessageUser::eAnswerYes);
    EXPECT_EQ(job->messageCount(), 2u);
    int level = 0;
    char key[16];
    // Room for three characters and the terminator: "again" comes back as "aga". Here a long text
    // is cut, where getName refuses.
    char text[4];
    EXPECT_TRUE(job->getObjMessage(0, &level, key, sizeof key, text, sizeof text));
    EXPECT_EQ(level, 6);
    EXPECT_STREQ(key, "AlTooSmall");
    EXPECT_STREQ(text, "aga") << "cut to the buffer";
    job->removeObjMessage("AlTooSmall");
    EXPECT_FALSE(job->hasObjMessage("AlTooSmall"));
    EXPECT_TRUE(job->hasObjMessage("Other"));
    // With one message left, index 1 is past the end.
    EXPECT_FALSE(job->getObjMessage(1, &level, key, sizeof key, text, sizeof text));
    job->relRef();
}

// What a stored version means is the cycle's to decide: the base hands back any number, 0 too, and
// leaves the out value alone when there is no number to read.
TEST(JobBase, TheStoredVersionComesBackAsItWasStored) {
    Job* job = new Job;
    job->addRef();
    vqCPrPropertySet set("job");
    job->mpSet = &set;
    // The largest value lies above the signed 32-bit range but fits an unsigned long of 32 bits.
    for (unsigned long stored : {0ul, 1ul, 4ul, 4000000000ul}) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory();
        ASSERT_EQ(out->writeCount(stored), 0);
        // 7 is none of the stored numbers, so a version left unwritten would show.
        unsigned long version = 7;
        // The temporary input stream lives until the end of this statement, which is as long as
        // restoreVersion reads from it.
        EXPECT_EQ(job->restoreVersion(zxDbIStream::fromBytes(out->bytes())->stream(), version), nQarn::ifOk);
        EXPECT_EQ(version, stored);
    }
    zxRef<zxDbOStream> text = zxDbOStream::overMemory();
    // A string that holds a digit is still no count, so the read fails and version keeps its 7.
    ASSERT_EQ(text->writeString("4"), 0);
    unsigned long version = 7;
    EXPECT_EQ(job->restoreVersion(zxDbIStream::fromBytes(text->bytes())->stream(), version), nQarn::ifError);
    EXPECT_EQ(version, 7u);
    job->mpSet = nullptr;
    job->relRef();
}

TEST(JobBase, AllocationsCanBeRefused) {
    // The request covers one allocation: the first new yields null and the next one succeeds.
    // Plain new reports the same refusal by throwing bad_alloc.
    vqFailJobAllocations(1);
    EXPECT_EQ(new (std::nothrow) Job, nullptr);
    Job* job = new (std::nothrow) Job;
    ASSERT_NE(job, nullptr);
    job->addRef();
    job->relRef();
    vqFailJobAllocations(1);
    EXPECT_THROW(new Job, std::bad_alloc);
    // The setting outlives the test, so it is put back to zero for whatever runs next.
    vqFailJobAllocations(0);
}
} // namespace
