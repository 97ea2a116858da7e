// Interface pointers: the references they take and give back, the queries they ask, and the names.
#include "vqIAppDocument1.h"
#include "vqICfgIO1.h"
#include "vqICfgIStream1.h"
#include "vqICfgOStream1.h"
#include "vqIDataSet1.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqIEventSource1.h"
#include "vqIExtendibleObject.h"
#include "vqIFeedback1.h"
#include "vqIGenericObject.h"
#include "vqIObjectEnum.h"
#include "vqIPersistent1.h"
#include "vqIPofStatusCheck1.h"
#include "vqIPropertySetObject.h"
#include "vqIZentroxApp1.h"
#include "vqIZentroxDoc2.h"
#include "vqIZentroxModel1.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIZxObjMessages1.h"
#include "vqIZxPathDepObj.h"
#include "vqIfPtr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// A counted object with two document faces. It answers the names in its table (the identity with
// the first face), logs every query, and checks in relRef that a watched pointer no longer holds it.
class Fake : public vqIAppDocument1, public vqIZentroxDoc2 {
public:
    // The count starts at 0 and the object never deletes itself, so a Fake can live on the stack,
    // mnRef equals the references currently held, and it can still be read after the last one is
    // gone.
    bool addRef() override {
        ++mnRef;
        return true;
    }
    // The count drops first, then the watched pointer is looked at. If its get() still answers
    // non-null at that moment, the release is recorded as having come too early.
    bool relRef() override {
        --mnRef;
        if (mpWatched && mpWatched->get() != nullptr) ++mnReleasedWhileHeld;
        return true;
    }
    // The name is logged before any answer is chosen, so refused queries show up in mQueries too.
    // A non-null answer carries one reference that the caller must give back; a null answer leaves
    // the count alone.
    void* queryInterface(const char* name) override {
        mQueries.emplace_back(name);
        if (mbAnswersNothing) return nullptr;
        void* face = nullptr;
        // app() and doc() yield typed interface pointers before the conversion to void*, so each
        // answer is the address of the matching base part of the object and can be cast back to
        // that interface.
        if (!std::strcmp(name, "vqIAppDocument1") || !std::strcmp(name, "vqIUnknown")) face = app();
        if (!std::strcmp(name, "vqIZentroxDoc2")) face = doc();
        if (face) ++mnRef;
        return face;
    }
    nQarn::ifErrorStatus getDataSet(const char*, vqIDataSet1** out) override {
        *out = nullptr;
        return nQarn::ifError;
    }
    nQarn::ifErrorStatus getPath(int, char*, int) override { return nQarn::ifError; }

    vqIAppDocument1* app() { return this; }
    vqIZentroxDoc2* doc() { return this; }
    // Goes through the first face, so it gives the same address as the answer to "vqIUnknown" and
    // can be compared with what get() returns.
    vqIUnknown* unknown() { return app(); }

    int mnRef = 0;
    int mnReleasedWhileHeld = 0;
    bool mbAnswersNothing = false;
    // Not owned. Null switches the check in relRef off; a test sets it only after the pointer has
    // been filled.
    const vqIfPtrBase* mpWatched = nullptr;
    std::vector<std::string> mQueries;
};

using Strings = std::vector<std::string>;

TEST(IfPtr, FromItsOwnInterfaceTakesOneReferenceAndAsksNothing) {
    Fake fake;
    {
        // The inner scope makes the destructor run before the final checks, so the count can be
        // followed from 0 to 1 and back to 0.
        vqIfPtr<vqIAppDocument1> p(fake.app());
        EXPECT_EQ(fake.mnRef, 1);
        EXPECT_EQ(p.get(), fake.unknown());
        EXPECT_EQ(p.typed(), fake.app());
    }
    EXPECT_EQ(fake.mnRef, 0);
    EXPECT_TRUE(fake.mQueries.empty());
}

TEST(IfPtr, FromAnUnknownAsksByTheInterfacesName) {
    Fake fake;
    {
        // The argument is a plain vqIUnknown, so the pointer has to query. It keeps the reference
        // the query took instead of adding another: the count is 1, not 2.
        vqIfPtr<vqIZentroxDoc2> p(fake.unknown());
        EXPECT_EQ(fake.mnRef, 1) << "the query's own reference";
        EXPECT_EQ(p.typed(), fake.doc());
        EXPECT_EQ(fake.mQueries, Strings{"vqIZentroxDoc2"});
    }
    EXPECT_EQ(fake.mnRef, 0);

    fake.mbAnswersNothing = true;
    vqIfPtr<vqIZentroxDoc2> refused(fake.unknown());
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(fake.mnRef, 0);

    // The cast selects the constructor that queries; with a null argument there is no object to
    // ask and the pointer just stays null.
    vqIfPtr<vqIZentroxDoc2> none(static_cast<vqIUnknown*>(nullptr));
    EXPECT_TRUE(none.isNull());
}

TEST(IfPtr, ConvertingAsksTheHeldObjectOnce) {
    Fake fake;
    vqIfPtr<vqIAppDocument1> app(fake.app());
    {
        // The source pointer keeps its reference and the query adds one for the new pointer, so 1
        // becomes 2 and falls back to 1 when doc leaves its scope.
        vqIfPtr<vqIZentroxDoc2> doc(app);
        EXPECT_EQ(fake.mnRef, 2);
        EXPECT_EQ(doc.typed(), fake.doc());
        EXPECT_EQ(fake.mQueries, Strings{"vqIZentroxDoc2"});
    }
    EXPECT_EQ(fake.mnRef, 1);

    vqIfPtr<vqIAppDocument1> empty;
    vqIfPtr<vqIZentroxDoc2> fromEmpty(empty);
    EXPECT_TRUE(fromEmpty.isNull());
    EXPECT_EQ(fake.mQueries.size(), 1u) << "a null pointer asks nobody";
}

TEST(IfPtr, CopiesShareTheObjectWithTheirOwnReference) {
    Fake fake;
    vqIfPtr<vqIAppDocument1> a(fake.app());
    {
        // Copying between pointers of the same interface only adds a reference. The empty query
        // log at the end of the test proves that no name was asked.
        vqIfPtr<vqIAppDocument1> b(a);
        EXPECT_EQ(fake.mnRef, 2);
        EXPECT_EQ(b.get(), a.get());
    }
    EXPECT_EQ(fake.mnRef, 1);
    vqIfPtr<vqIAppDocument1> c;
    c = a;
    EXPECT_EQ(fake.mnRef, 2);
    // Both sides are the same pointer here, so a reference given back without an equal one taken
    // would show as a count other than 2.
    c = c;
    EXPECT_EQ(fake.mnRef, 2) << "self-assignment changes nothing";
    EXPECT_EQ(c.get(), fake.unknown());
    // Assigning an empty pointer gives back the reference c held, 2 to 1, and leaves the one held
    // by a.
    c = vqIfPtr<vqIAppDocument1>();
    EXPECT_EQ(fake.mnRef, 1);
    EXPECT_TRUE(fake.mQueries.empty());
}

TEST(IfPtr, ReleaseClearsThePointerBeforeTheReferenceGoes) {
    Fake fake;
    vqIfPtr<vqIAppDocument1> p(fake.app());
    // Must be set before release(), because relRef looks at the watched pointer during that call.
    fake.mpWatched = &p;
    p.release();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(fake.mnRef, 0);
    EXPECT_EQ(fake.mnReleasedWhileHeld, 0);
    // A second release finds nothing held; if it passed the call on, the count would fall to -1.
    p.release();
    EXPECT_EQ(fake.mnRef, 0);
}

TEST(IfPtr, OutPtrGivesTheOldReferenceBackFirst) {
    Fake fake;
    Fake other;
    vqIfPtr<vqIAppDocument1> p(fake.app());
    fake.mpWatched = &p;
    // The slot is the pointer's own storage. It is emptied before it is handed out, since a write
    // through it could not give the old reference back.
    vqIUnknown** slot = p.outPtr();
    EXPECT_EQ(fake.mnRef, 0);
    EXPECT_EQ(fake.mnReleasedWhileHeld, 0);
    EXPECT_EQ(*slot, nullptr);
    // Writing to the slot takes no reference, so the delivering side must count first. The pointer
    // then owns that one reference, and the later release brings other from 1 to 0.
    other.addRef(); // what a host call delivers
    *slot = other.unknown();
    EXPECT_EQ(p.get(), other.unknown());
    p.release();
    EXPECT_EQ(other.mnRef, 0);
}

TEST(IfPtr, OutTakesOverWhatATypedOutParameterDelivers) {
    Fake fake;
    Fake delivered;
    // Counts and then writes, as a call with a typed out parameter would; p.out() must have let go
    // of fake by then, because the lambda knows nothing of the old value.
    auto deliver = [&delivered](vqIZentroxDoc2** out) {
        delivered.addRef();
        *out = delivered.doc();
    };
    vqIfPtr<vqIZentroxDoc2> p(fake.doc());
    deliver(p.out());
    EXPECT_EQ(fake.mnRef, 0);
    EXPECT_EQ(delivered.mnRef, 1);
    EXPECT_EQ(p.typed(), delivered.doc());
    p.release();
    EXPECT_EQ(delivered.mnRef, 0);
}

TEST(IfPtr, UnknownPtrCopiesAskForTheIdentity) {
    Fake fake;
    // Built from the second face, yet get() returns the first: the constructor asks for
    // "vqIUnknown" and keeps the answer rather than the address it was given.
    vqIUnknownPtr a(fake.doc());
    EXPECT_EQ(a.get(), fake.unknown());
    EXPECT_EQ(fake.mnRef, 1);
    {
        vqIUnknownPtr b(a);
        EXPECT_EQ(fake.mnRef, 2);
        EXPECT_EQ(b.get(), fake.unknown());
    }
    // One query came from building a and one from copying it to b. The extra parentheses keep the
    // comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(fake.mQueries, (Strings{"vqIUnknown", "vqIUnknown"}));
    EXPECT_EQ(fake.mnRef, 1);
    vqIUnknownPtr empty;
    vqIUnknownPtr copy(empty);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(fake.mQueries.size(), 2u);
}

TEST(IfPtr, StorableHolderKeepsOneReferenceOfItsOwn) {
    Fake fake;
    vqIfPtr<vqIAppDocument1> p(fake.app());
    // The parameter q is a copy with a reference of its own, and the holder made from it takes
    // another. Once q is gone, p and the holder remain, which gives the 2 expected below.
    auto byValue = [](vqIfPtr<vqIAppDocument1> q) { return vqTIfPtr<vqIfPtr<vqIAppDocument1>>(q); };
    {
        vqTIfPtr<vqIfPtr<vqIAppDocument1>> held = byValue(p);
        EXPECT_EQ(fake.mnRef, 2) << "net one reference after the call";
        vqTIfPtr<vqIfPtr<vqIAppDocument1>> copy;
        // The assigned holder adds its own reference, 2 to 3; when both holders leave the scope
        // only that of p is left.
        copy = held;
        EXPECT_EQ(fake.mnRef, 3);
        copy = copy;
        EXPECT_EQ(fake.mnRef, 3);
        EXPECT_EQ(copy.pointer().get(), fake.unknown());
    }
    EXPECT_EQ(fake.mnRef, 1);
    EXPECT_TRUE(fake.mQueries.empty());
}

// Records the names it is asked for and answers none.
class NameProbe : public vqIUnknown {
public:
    // Nothing needs counting, because queryInterface hands out no pointer and so no reference ever
    // has to come back.
    bool addRef() override { return true; }
    bool relRef() override { return true; }
    void* queryInterface(const char* name) override {
        msLast = name;
        return nullptr;
    }
    std::string msLast;
};

template <class I> std::string askedName() {
    NameProbe probe;
    vqIfPtr<I> p(static_cast<vqIUnknown*>(&probe));
    return probe.msLast;
}

// Objects such as Fake compare names with strcmp, so a difference in one letter or its case would
// yield a null pointer at run time and no compile error.
TEST(IfPtr, AsksEachInterfaceByItsExactClassName) {
    EXPECT_EQ(askedName<vqIZentroxModel1>(), "vqIZentroxModel1");
    EXPECT_EQ(askedName<vqIAppDocument1>(), "vqIAppDocument1");
    EXPECT_EQ(askedName<vqIDataSet1>(), "vqIDataSet1");
    EXPECT_EQ(askedName<vqIZentroxDoc2>(), "vqIZentroxDoc2");
    EXPECT_EQ(askedName<vqIZentroxApp1>(), "vqIZentroxApp1");
    EXPECT_EQ(askedName<vqIZxObject1>(), "vqIZxObject1");
    EXPECT_EQ(askedName<vqIZxJobDef1>(), "vqIZxJobDef1");
    EXPECT_EQ(askedName<vqIZxCycleJobDef1>(), "vqIZxCycleJobDef1");
    EXPECT_EQ(askedName<vqIZxJoblist1>(), "vqIZxJoblist1");
    EXPECT_EQ(askedName<vqIZxTool1>(), "vqIZxTool1");
    EXPECT_EQ(askedName<vqIZxFrame1>(), "vqIZxFrame1");
    EXPECT_EQ(askedName<vqIGenericObject>(), "vqIGenericObject");
    EXPECT_EQ(askedName<vqIPropertySetObject>(), "vqIPropertySetObject");
    EXPECT_EQ(askedName<vqIEventSource1>(), "vqIEventSource1");
    EXPECT_EQ(askedName<vqIExtendibleObject>(), "vqIExtendibleObject");
    EXPECT_EQ(askedName<vqIZxObjMessages1>(), "vqIZxObjMessages1");
    EXPECT_EQ(askedName<vqIObjectEnum>(), "vqIObjectEnum");
    EXPECT_EQ(askedName<vqIPofStatusCheck1>(), "vqIPofStatusCheck1");
    EXPECT_EQ(askedName<vqICfgIO1>(), "vqICfgIO1");
    EXPECT_EQ(askedName<vqIPersistent1>(), "vqIPersistent1");
    EXPECT_EQ(askedName<vqIZxPathDepObj>(), "vqIZxPathDepObj");
    EXPECT_EQ(askedName<vqICfgOStream1>(), "vqICfgOStream1");
    EXPECT_EQ(askedName<vqICfgIStream1>(), "vqICfgIStream1");
    EXPECT_EQ(askedName<vqIDbOStream1>(), "vqIDbOStream1");
    EXPECT_EQ(askedName<vqIDbIStream1>(), "vqIDbIStream1");
    EXPECT_EQ(askedName<vqIFeedback1>(), "vqIFeedback1");
    EXPECT_EQ(askedName<vqINamedFeedback1>(), "vqINamedFeedback1");
    EXPECT_EQ(askedName<vqIToolFeedback>(), "vqIToolFeedback");
}
} // namespace
