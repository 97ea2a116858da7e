// The stand-in's property set: values held as clones and read with conversion, creation order,
// restrictions and flags, addresses through references, notifications (order, nesting, kinds),
// refusal and rollback, erasing referenced sets, typed input, undo and notification settings.
#include "vqCGeMatrix.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCPropAddress.h"
#include "vqCValRestrict.h"
#include "vqIfGenValue.h"
#include "vqPrPropSetReactor.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A reactor that logs every slot it receives and every handler its maps run, into one shared log,
// and lets a test attach an action to a handler.
class Logging : public vqPrPropSetReactorWithComponents {
public:
    // The log is held by reference and must outlive the reactor. Several reactors can write to one
    // log, which is how the tests compare the order in which they were reached. The tag is put in
    // front of a line as it stands, so it has to bring its own trailing space, as "ctrl " does.
    explicit Logging(Log& log, std::string tag = "") : mLog(log), mTag(std::move(tag)) {}

    // Keyed by the handler's name, not the property's; the action receives the property name or
    // address that was notified.
    std::map<std::string, std::function<void(const char*)>> actions;

    void propertyWillBeChanged(const char* n, vqCPrPropertySet*) override { note("willChange", n); }
    // The line is written before the base class is called, because the base runs the message maps:
    // "changed A" has to stand ahead of "onBaseA A" in the log. The added, removed, restrictions
    // and message slots follow the same pattern.
    void propertyChanged(const char* n, vqCPrPropertySet* s) override {
        note("changed", n);
        vqPrPropSetReactorWithComponents::propertyChanged(n, s);
    }
    void propertyAdded(const char* n, vqCPrPropertySet* s) override {
        note("added", n);
        vqPrPropSetReactorWithComponents::propertyAdded(n, s);
    }
    void propertyRemoved(const char* n, vqCPrPropertySet* s) override {
        note("removed", n);
        vqPrPropSetReactorWithComponents::propertyRemoved(n, s);
    }
    void propertyFlagsChanged(const char* n, vqCPrPropertySet*) override { note("flags", n); }
    void propertyRestrictionsChanged(const char* n, vqCPrPropertySet* s) override {
        note("restrictions", n);
        vqPrPropSetReactorWithComponents::propertyRestrictionsChanged(n, s);
    }
    // The kind becomes part of the line, as in "message10 A", and the base's answer is handed back
    // to the sender.
    bool propertyMessage(unsigned kind, const char* n, vqCPrPropertySet* s) override {
        note("message" + std::to_string(kind), n);
        return vqPrPropSetReactorWithComponents::propertyMessage(kind, n, s);
    }
    // The empty name leaves a trailing space in the line, which expected logs must include, as in
    // "view deleted ".
    void propertySetDeleted(vqCPrPropertySet*) override { note("deleted", ""); }

protected:
    // Logs first and then runs the action, so a handler that throws has still left its line. The
    // exception is not caught here; it travels on to the set, which is how the tests refuse a
    // change.
    void handle(const char* handler, const char* name) {
        note(handler, name);
        auto it = actions.find(handler);
        // A test switches an action off by assigning nullptr, which leaves an empty function under
        // the key. Calling that would throw std::bad_function_call and look like a refusal.
        if (it != actions.end() && it->second) it->second(name);
    }
    void note(const std::string& what, const char* name) { mLog.push_back(mTag + what + " " + name); }

private:
    Log& mLog;
    std::string mTag;
};

// A base class with a map of its own, to show that the base map is served first.
class JobBase : public Logging {
public:
    using Logging::Logging;
    VQPROP_DECLARE_MESSAGE_MAP()
    void onBaseA(const char* n) { handle("onBaseA", n); }
};
// The number in an entry is the kind of notification: 2 for a changed value, 3 for an added
// property, 4 for a removed one, 5 for the question before a referenced set is erased, 12 for
// changed restrictions. Kind 10 arrives only through sendMessage in these tests. Logging has no
// map, so the base named here is the class above it.
VQPROP_BEGIN_MESSAGE_MAP(JobBase, vqPrPropSetReactorWithComponents)
VQPROP_ENTRY(2, "A", onBaseA)
VQPROP_END_MESSAGE_MAP()

const vqCPropAddress kToolDiameter("Tool", "Diameter", nullptr);
// A last name of "." means the referenced set itself and not a property inside it. The erase
// question for that set arrives under this address.
const vqCPropAddress kRefjobSelf("Refjob", ".", nullptr);
const vqCPropAddress kRefjobToolDiameter("Refjob", "Tool", "Diameter", nullptr);

class Job : public JobBase {
public:
    using JobBase::JobBase;
    VQPROP_DECLARE_MESSAGE_MAP()
    void onA(const char* n) { handle("onA", n); }
    // Runs after onA for a changed A, so its line tells whether later map entries still ran once
    // onA had refused or made a nested change.
    void onA2(const char* n) { handle("onA2", n); }
    void onB(const char* n) { handle("onB", n); }
    // Serves Tool, Tool/Diameter and Refjob/Tool/Diameter alike; the name in the log line tells
    // which address was notified.
    void onTool(const char* n) { handle("onTool", n); }
    void onErase(const char* n) { handle("onErase", n); }
    void onRestrictions(const char* n) { handle("onRestrictions", n); }
    void onTen(const char* n) { handle("onTen", n); }
};
// The order of the entries is part of what the tests check. A changed A meets onA and then onA2,
// while the entry with a null name matches nothing. Moving or adding an entry for A changes the
// expected logs of several tests.
VQPROP_BEGIN_MESSAGE_MAP(Job, JobBase)
VQPROP_ENTRY(2, "A", onA)
VQPROP_ENTRY(2, nullptr, onA2)
VQPROP_ENTRY(3, "A", onA)
VQPROP_ENTRY(4, "A", onA)
VQPROP_ENTRY(2, "A", onA2)
VQPROP_ENTRY(2, "B", onB)
VQPROP_ENTRY(3, "B", onB)
VQPROP_ENTRY(2, kToolDiameter.text(), onTool)
VQPROP_ENTRY(2, "Tool", onTool)
VQPROP_ENTRY(3, "Tool", onTool)
VQPROP_ENTRY(2, kRefjobToolDiameter.text(), onTool)
VQPROP_ENTRY(5, kRefjobSelf.text(), onErase)
VQPROP_ENTRY(12, "A", onRestrictions)
VQPROP_ENTRY(10, "A", onTen)
VQPROP_END_MESSAGE_MAP()

class Control : public Logging {
public:
    using Logging::Logging;
    VQPROP_DECLARE_MESSAGE_MAP()
    void onCtrlA(const char* n) { handle("onCtrlA", n); }
};
VQPROP_BEGIN_MESSAGE_MAP(Control, vqPrPropSetReactor)
VQPROP_ENTRY(2, "A", onCtrlA)
VQPROP_END_MESSAGE_MAP()

template <class T> T read(const vqCPrPropertySet& set, const char* name, T fallback) {
    // The success flag is dropped: a failed read leaves v as it was, so the fallback comes back.
    // To tell a miss from a hit, pass a fallback that differs from the expected value.
    T v = fallback;
    set.getPropValueAs(name, v);
    return v;
}

// Walks the set by index, so the result shows the set's own order and not a sorted one.
std::vector<std::string> names(const vqCPrPropertySet& set) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < set.count(); ++i)
        out.push_back(set.property(i)->getName());
    return out;
}

short flagsOf(const vqCPrPropertySet& set, const char* name) {
    // A missing property yields -1, which is also a value that flags may hold, so use this only
    // where the property is known to exist.
    short f = -1;
    set.getFlags(name, f);
    return f;
}

// A job's set with the job as controller, a fresh log per test.
class PropertySet : public ::testing::Test {
protected:
    // The members are built in the order log, job, set, so the job can take the log and the set
    // can take the job as its controller. They are destroyed in reverse, so the set goes while its
    // controller and the log still exist.
    PropertySet() : job(log), set("Job") { set.setController(&job); }

    Log log;
    Job job;
    vqCPrPropertySet set;
};

// ---- values -------------------------------------------------------------------------------------

TEST_F(PropertySet, WriteCreatesAMissingPropertyAndReadsConvert) {
    EXPECT_TRUE(set.setPropValueAs("Type", 3));
    EXPECT_EQ(read<int>(set, "Type", 0), 3);
    EXPECT_EQ(read<short>(set, "Type", 0), 3);
    EXPECT_DOUBLE_EQ(read<double>(set, "Type", 0.0), 3.0);
    EXPECT_EQ(read<vqCString>(set, "Type", ""), vqCString("3"));

    short missing = 42;
    EXPECT_FALSE(set.getPropValueAs("Nothing", missing));
    EXPECT_EQ(missing, 42);
    vqCGePoint p(1, 2, 3);
    EXPECT_FALSE(set.getPropValueAs("Type", p)) << "an int does not become a point";
    // The third argument switches off the default of creating a property that is not there.
    EXPECT_FALSE(set.setPropValueAs("New", 1.0, false)) << "create false leaves a missing property missing";
    EXPECT_FALSE(set.exists("New"));
}

TEST_F(PropertySet, AWriteKeepsTheStoredTypeAndTheStoredValueIsACopy) {
    double source = 2.5;
    ASSERT_TRUE(set.setPropValueAs("D", source));
    source = 7.0;
    EXPECT_DOUBLE_EQ(read<double>(set, "D", 0.0), 2.5) << "the set holds its own clone";

    ASSERT_TRUE(set.setPropValueAs("I", 1));
    EXPECT_TRUE(set.setPropValueAs("I", 2.6)) << "a double converts into the stored int";
    // The conversion rounds to the nearest whole number: 2.6 becomes 3, where cutting off would
    // give 2.
    EXPECT_EQ(read<int>(set, "I", 0), 3);
    // The stored type is fixed when the property is created; the double was converted to int and
    // did not replace it.
    EXPECT_TRUE(set.find("I")->value()->isType(typeid(int)));
    EXPECT_FALSE(set.setPropValueAs("I", vqCString("abc")));
    EXPECT_EQ(read<int>(set, "I", 0), 3) << "a refused conversion leaves the value";
    EXPECT_FALSE(set.setPropValueAs("I", vqCGePoint(1, 2, 3)));

    // A text parameter takes a number as the text that reads back; a non-finite one has none.
    ASSERT_TRUE(set.setPropValueAs("T", vqCString("0.01")));
    EXPECT_TRUE(set.setPropValueAs("T", 0.25));
    EXPECT_EQ(read<vqCString>(set, "T", ""), vqCString("0.25"));
    EXPECT_FALSE(set.setPropValueAs("T", std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(set.setPropValueAs("T", std::numeric_limits<double>::quiet_NaN()));
    // Both refused writes left the text of the last good one.
    EXPECT_EQ(read<vqCString>(set, "T", ""), vqCString("0.25"));
}

TEST_F(PropertySet, RestrictionsJudgeTheConvertedValueAndKeepTheOldOneOnRefusal) {
    ASSERT_TRUE(set.setPropValueAs("Mode", short(0)));
    {
        const vqCValConcrete<short> allowed{0, 2};
        ASSERT_TRUE(set.setRestrictions("Mode", allowed));
    } // the set keeps its own copy
    EXPECT_TRUE(set.setPropValueAs("Mode", 2.4)) << "2.4 is stored as 2, which is allowed";
    EXPECT_EQ(read<short>(set, "Mode", -1), 2);
    EXPECT_FALSE(set.setPropValueAs("Mode", 1.4)) << "1.4 is stored as 1, which is not";
    EXPECT_FALSE(set.setPropValueAs("Mode", 3));
    EXPECT_EQ(read<short>(set, "Mode", -1), 2);

    ASSERT_TRUE(set.setPropValueAs("Feed", 5.0));
    ASSERT_TRUE(set.setRestrictions("Feed", vqCValBigger<double>(0)));
    EXPECT_FALSE(set.setPropValueAs("Feed", -1.0));
    // The bound itself is excluded, so 0 is refused just like -1.
    EXPECT_FALSE(set.setPropValueAs("Feed", 0.0));
    EXPECT_DOUBLE_EQ(read<double>(set, "Feed", 0.0), 5.0);

    // The pointer refers to the set's own restriction and is not the caller's to delete. It must
    // not be used after removeRestrictions, and a failed query sets it to null.
    const vqCValResBase* lent = nullptr;
    EXPECT_TRUE(set.getRestrictions("Feed", lent));
    ASSERT_NE(lent, nullptr);
    EXPECT_TRUE(set.removeRestrictions("Feed"));
    EXPECT_FALSE(set.getRestrictions("Feed", lent));
    EXPECT_EQ(lent, nullptr);
    EXPECT_TRUE(set.setPropValueAs("Feed", -1.0));
    EXPECT_FALSE(set.setRestrictions("Missing", vqCValBigger<double>(0))) << "no property is created";
    EXPECT_FALSE(set.exists("Missing"));
}

TEST_F(PropertySet, FlagsPassThroughUnchangedAndNeverBlockAWrite) {
    short f = 5;
    EXPECT_FALSE(set.getFlags("Missing", f));
    EXPECT_EQ(f, 5);
    EXPECT_FALSE(set.setFlags("Missing", 0x21));
    EXPECT_FALSE(set.exists("Missing"));

    ASSERT_TRUE(set.setPropValueAs("P", 1.0));
    // A new property already has flags 0, so the first round shows that setFlags also answers true
    // when nothing changes. The -1 sets every bit, so no bit is masked out on the way.
    for (short flags : {short(0x0), short(0x1), short(0x2), short(0xA1), short(0x22), short(0x40),
                        short(0x7FFF), short(-1)}) {
        EXPECT_TRUE(set.setFlags("P", flags));
        EXPECT_EQ(flagsOf(set, "P"), flags);
    }
    ASSERT_TRUE(set.setFlags("P", 0x23));
    EXPECT_TRUE(set.setPropValueAs("P", 2.0)) << "disabled and fixed are marks, not locks";
    EXPECT_EQ(flagsOf(set, "P"), 0x23) << "a value write leaves the flags";
}

TEST_F(PropertySet, PropertiesKeepTheirCreationOrderAndSortAsReordersThem) {
    for (const char* n : {"C", "A", "B"})
        set.setPropValueAs(n, 1);
    set.setPropValueAs("A", 5);
    EXPECT_EQ(names(set), (std::vector<std::string>{"C", "A", "B"})) << "a write does not move a property";
    // Removing and creating again loses the old place: C moves from the front to the end.
    set.remove("C");
    set.setPropValueAs("C", 1);
    EXPECT_EQ(names(set), (std::vector<std::string>{"A", "B", "C"}));

    // X exists only in the ordering set and is passed over. From B, X, C the set takes B and C
    // first, and A and D follow in the order they had.
    vqCPrPropertySet order("Order");
    for (const char* n : {"B", "X", "C"})
        order.setPropValueAs(n, 0);
    set.setPropValueAs("D", 1);
    set.sortAs(&order);
    EXPECT_EQ(names(set), (std::vector<std::string>{"B", "C", "A", "D"}))
        << "the other set's order first, the rest after in their own order";
}

// Hundreds of names grow the lookup table several times and put many names on shared probe runs;
// removals in a scattered order must leave every other name found with its own value, the removed
// ones gone, and the set's order that of creation.
TEST(PropertySetLookup, ManyNamesStayFoundThroughGrowthRemovalAndRecreation) {
    vqCPrPropertySet set("Many");
    constexpr int kCount = 400;
    auto nameOf = [](int i) { return "P" + std::to_string(i); };
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(set.setPropValueAs(nameOf(i).c_str(), i));
    std::vector<bool> present(kCount, true);
    for (int k = 0; k < kCount; k += 3) {
        // Steps through the names in jumps of 21, wrapping at 400: k = 57 gives 399 and k = 60
        // gives 20. Since 21 and 400 share no factor, the 134 rounds hit 134 different names.
        const int i = (k * 7) % kCount; // scattered over the table
        // With the present numbers no name comes up twice; the check keeps the test valid if the
        // count or the step is changed, since a second removal would answer false.
        if (!present[static_cast<std::size_t>(i)]) continue;
        ASSERT_TRUE(set.remove(nameOf(i).c_str()));
        present[static_cast<std::size_t>(i)] = false;
    }
    // Built in index order, which is the order of creation, so the comparison below also shows
    // that the removals did not shuffle the survivors.
    std::vector<std::string> expected;
    for (int i = 0; i < kCount; ++i) {
        const std::string name = nameOf(i);
        EXPECT_EQ(set.exists(name.c_str()), present[static_cast<std::size_t>(i)]) << name;
        if (present[static_cast<std::size_t>(i)]) {
            EXPECT_EQ(read<int>(set, name.c_str(), -1), i) << name;
            expected.push_back(name);
        }
    }
    EXPECT_EQ(names(set), expected);

    // Removed names come back at the end, and every name is found once more.
    for (int i = 0; i < kCount; ++i)
        if (!present[static_cast<std::size_t>(i)]) {
            // The negative value tells a recreated property from the one that was removed under
            // the same name.
            ASSERT_TRUE(set.setPropValueAs(nameOf(i).c_str(), -i));
            expected.push_back(nameOf(i));
        }
    EXPECT_EQ(names(set), expected);
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(read<int>(set, nameOf(i).c_str(), 1), present[static_cast<std::size_t>(i)] ? i : -i);
}

// The index keeps each property's place in the order: reordering the whole set, then removing names from
// the middle, must leave every name found with its own value, and a reorder that keeps every name
// finding its property is no layout change.
TEST(PropertySetLookup, NamesStayFoundThroughReorderAndRemovalsAfterIt) {
    vqCPrPropertySet set("Many");
    constexpr int kCount = 200;
    auto nameOf = [](int i) { return "Q" + std::to_string(i); };
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(set.setPropValueAs(nameOf(i).c_str(), i));
    vqCPrPropertySet reversed("Reversed");
    // Counts from 199 down to 0, because the decrement happens in the condition. The ordering set
    // has every name of the other one, so the whole set is turned round.
    for (int i = kCount; i-- > 0;)
        ASSERT_TRUE(reversed.setPropValueAs(nameOf(i).c_str(), 0));
    // Taken after all names were added, so any movement from here on would come from sortAs alone.
    const auto layout = set.layoutChanges();
    set.sortAs(&reversed);
    EXPECT_EQ(set.layoutChanges(), layout);
    EXPECT_EQ(names(set).front(), nameOf(kCount - 1));
    for (int i = 0; i < kCount; i += 5)
        ASSERT_TRUE(set.remove(nameOf(i).c_str()));
    // A partial order: the slow path, which puts the rest after in their own order.
    vqCPrPropertySet some("Some");
    // Holds the odd names only, including ones such as Q5 that were removed from the set just
    // before. Those are passed over, and the surviving even names follow behind the odd ones.
    for (int i = 1; i < kCount; i += 2)
        ASSERT_TRUE(some.setPropValueAs(nameOf(i).c_str(), 0));
    set.sortAs(&some);
    EXPECT_EQ(names(set).front(), nameOf(1));
    for (int i = 0; i < kCount; ++i) {
        const bool present = i % 5 != 0;
        EXPECT_EQ(set.exists(nameOf(i).c_str()), present) << i;
        if (present) {
            EXPECT_EQ(read<int>(set, nameOf(i).c_str(), -1), i) << i;
        }
    }
}

// ---- addresses ----------------------------------------------------------------------------------

TEST(PropertyAddress, TextFormJoinsTheNamesWithASlash) {
    EXPECT_STREQ(vqCPropAddress("Tool", "Diameter", nullptr).text(), "Tool/Diameter");
    // The address converts to a C string by itself. The temporary lives until the end of the
    // statement, so the text may be compared here but its pointer must not be kept.
    EXPECT_STREQ(vqCPropAddress("FrameRef", "Matrix", nullptr), "FrameRef/Matrix");
    const vqCPropAddress three("Refjob", "Tool", "Diameter", nullptr);
    EXPECT_STREQ(three.text(), "Refjob/Tool/Diameter");
    EXPECT_EQ(three.count(), 3u);
    EXPECT_STREQ(three.name(1), "Tool");
    // An index past the last name gives null and no error.
    EXPECT_EQ(three.name(3), nullptr);
    EXPECT_STREQ(vqCPropAddress("Stockmode").text(), "Stockmode");
}

TEST_F(PropertySet, AddressesReadAndWriteThroughReferences) {
    vqCPrPropertySet tool("Tool1");
    tool.setPropValueAs("Diameter", 10.0);
    vqCPrPropertySet frame("Frame1");
    frame.setPropValue("Matrix", vqCGenValueNc<vqCGeMatrix>(vqCGeMatrix()));
    // A reference carries its name, the set it belongs to and the set it points to; the tool and
    // the frame stay owned by the test.
    ASSERT_TRUE(set.set(vqPrPropRef("Tool", &set, &tool)));
    ASSERT_TRUE(set.set(vqPrPropRef("FrameRef", &set, &frame)));

    EXPECT_DOUBLE_EQ(read<double>(set, kToolDiameter, 0.0), 10.0);
    EXPECT_EQ(read<int>(set, "Tool/Diameter", 0), 10);
    vqCGeMatrix m;
    EXPECT_TRUE(set.getPropValueAs("FrameRef/Matrix", m));
    EXPECT_TRUE(set.setPropValueAs(kToolDiameter, 12.0)) << "a write by address reaches the tool";
    EXPECT_DOUBLE_EQ(read<double>(tool, "Diameter", 0.0), 12.0);
    // The write went through the reference and did not create a property of that name in the
    // referring set.
    EXPECT_FALSE(set.exists("Diameter"));

    vqCPrPropertySet* reached = nullptr;
    EXPECT_TRUE(propGet(&set, "Tool", reached, nullptr));
    EXPECT_EQ(reached, &tool);
}

TEST_F(PropertySet, PathsThatReachNothingAnswerFalseAndCreateNothing) {
    set.setPropValueAs("Plain", 1);
    ASSERT_TRUE(set.set(vqPrPropRef("Empty", &set, nullptr)));
    double d = 4.0;
    // In turn: a first name that is missing, one that holds a plain value, one that refers to no
    // set, an empty last name, an empty first name and an empty path. A write creates a missing
    // plain name by default, but none of these may leave anything behind.
    for (const char* path : {"Tool/Diameter", "Plain/Diameter", "Empty/Diameter", "Empty/", "/x", ""}) {
        EXPECT_FALSE(set.getPropValueAs(path, d)) << path;
        EXPECT_FALSE(set.setPropValueAs(path, 1.0)) << path;
    }
    EXPECT_DOUBLE_EQ(d, 4.0);
    EXPECT_EQ(names(set), (std::vector<std::string>{"Plain", "Empty"}));

    // Preset to a real set, so that a null written by propGet can be told from a variable it did
    // not touch.
    vqCPrPropertySet* reached = &set;
    EXPECT_TRUE(propGet(&set, "Empty", reached, nullptr)) << "a reference to no set reads as null";
    EXPECT_EQ(reached, nullptr);
    reached = &set;
    EXPECT_FALSE(propGet(&set, "Plain", reached, nullptr)) << "a value is no reference";
    EXPECT_FALSE(propGet(&set, "Missing", reached, nullptr));
    EXPECT_EQ(reached, &set);
    EXPECT_FALSE(set.getPropValueAs("Empty", d)) << "a reference has no value";
}

TEST_F(PropertySet, AReferencedSetIsReachedItselfByDotAndChainsOfReferencesResolve) {
    // Both sets end before the fixture's set does. That is allowed, as a set that is destroyed
    // turns the references to it into references to no set.
    vqCPrPropertySet other("Other"), tool("Tool1");
    tool.setPropValueAs("Diameter", 6.0);
    // The chain runs from set by Refjob to other, and from there by Tool to tool. Each name of an
    // address takes one step along it.
    other.set(vqPrPropRef("Tool", &other, &tool));
    set.set(vqPrPropRef("Refjob", &set, &other));
    vqCPrPropertySet* reached = nullptr;
    EXPECT_TRUE(propGet(&set, kRefjobSelf, reached, nullptr));
    EXPECT_EQ(reached, &other);
    EXPECT_TRUE(propGet(&set, "Refjob/Tool", reached, nullptr));
    EXPECT_EQ(reached, &tool);
    EXPECT_DOUBLE_EQ(read<double>(set, kRefjobToolDiameter, 0.0), 6.0);
}

// ---- notifications ------------------------------------------------------------------------------

TEST_F(PropertySet, CreationSendsAddedOnlyAndEveryMatchingEntryRunsInMapOrder) {
    Control ctrl(log, "ctrl ");
    job.addReactorComponent(&ctrl);
    set.setPropValueAs("A", 1);
    // The component has an entry for kind 2 only, so the creation of A does not reach its handler.
    EXPECT_EQ(log, (Log{"added A", "onA A"})) << "kind 3 only, never 3 then 2";
    log.clear();
    set.setPropValueAs("A", 2);
    EXPECT_EQ(log, (Log{"willChange A", "changed A", "onBaseA A", "onA A", "onA2 A", "ctrl onCtrlA A"}))
        << "base map first, then the class's entries in order, the null-named one skipped, then components";
    // The component is a local object while the job belongs to the fixture and lives longer, so it
    // has to be taken out before the test ends.
    job.removeReactorComponent(&ctrl);
}

TEST_F(PropertySet, AnEqualBasicValueIsNoChangeButAValueThatNeverComparesIs) {
    set.setPropValueAs("A", 1);
    log.clear();
    EXPECT_TRUE(set.setPropValueAs("A", 1));
    EXPECT_TRUE(set.setPropValueAs("A", 1.0)) << "1.0 stored as int is 1 again";
    EXPECT_TRUE(log.empty());

    // Points are not compared with the stored value, so writing the same coordinates again goes
    // through the whole notification.
    ASSERT_TRUE(set.setPropValueAs("B", vqCGePoint(1, 2, 3)));
    log.clear();
    EXPECT_TRUE(set.setPropValueAs("B", vqCGePoint(1, 2, 3)));
    EXPECT_EQ(log, (Log{"willChange B", "changed B", "onB B"}));
}

TEST_F(PropertySet, NotificationsAreNestedAHandlersWriteNotifiesBeforeTheOuterReturns) {
    set.setPropValueAs("A", 1);
    set.setPropValueAs("B", 1);
    job.actions["onA"] = [&](const char*) {
        // This write is made while the change of A is still being reported. The line pushed after
        // it shows that B already reads 5 when the inner call returns.
        set.setPropValueAs("B", 5);
        log.push_back("B is " + std::to_string(read<int>(set, "B", 0)));
    };
    log.clear();
    set.setPropValueAs("A", 2);
    // Everything the nested write caused stands between onA and onA2, as the map goes on with its
    // next entry only after onA has returned.
    EXPECT_EQ(log, (Log{"willChange A", "changed A", "onBaseA A", "onA A", "willChange B", "changed B",
                        "onB B", "B is 5", "onA2 A"}));
}

TEST_F(PropertySet, RemovalSendsKindFourAfterThePropertyLeftTheSet) {
    set.setPropValueAs("A", 1);
    // Asks the set from inside the notification, where the property can no longer be found.
    job.actions["onA"] = [&](const char*) { log.push_back(set.exists("A") ? "still there" : "gone"); };
    log.clear();
    EXPECT_TRUE(set.remove("A"));
    // A removal gives no advance notice: there is no willChange line.
    EXPECT_EQ(log, (Log{"removed A", "onA A", "gone"}));
    EXPECT_FALSE(set.remove("A"));
}

TEST_F(PropertySet, FlagChangesReachTheFlagSlotAndRestrictionChangesKindTwelve) {
    set.setPropValueAs("A", short(0));
    log.clear();
    set.setFlags("A", 0x21);
    set.setFlags("A", 0x21);
    set.setRestrictions("A", vqCValConcrete<short>{0, 1});
    EXPECT_EQ(log, (Log{"flags A", "restrictions A", "onRestrictions A"}))
        << "unchanged flags send nothing; no map kind for flags";
}

TEST_F(PropertySet, KindTenIsSentOnlyWhenAskedFor) {
    // Creation, a new value and new flags are all made here, and none of them may send kind 10 of
    // its own accord.
    set.setPropValueAs("A", 1);
    set.setPropValueAs("A", 2);
    set.setFlags("A", 1);
    for (const std::string& entry : log)
        EXPECT_EQ(entry.find("onTen"), std::string::npos) << entry;
    log.clear();
    EXPECT_TRUE(set.sendMessage(10, "A"));
    EXPECT_EQ(log, (Log{"message10 A", "onTen A"}));
}

TEST_F(PropertySet, ViewsAreNotifiedAfterTheControllerAndMayLeaveWhileNotified) {
    Logging first(log, "v1 "), second(log, "v2 ");
    EXPECT_TRUE(set.addView(&first));
    EXPECT_TRUE(set.addView(&second));
    EXPECT_FALSE(set.addView(&first));
    EXPECT_FALSE(set.addView(&job)) << "the controller is no view";
    // The controller runs before the views, so the first view is gone by the time its turn comes
    // and logs nothing. The second must still be reached although the list of views changed during
    // the round.
    job.actions["onA"] = [&](const char*) { set.removeView(&first); };
    set.setPropValueAs("A", 1);
    EXPECT_EQ(log, (Log{"added A", "onA A", "v2 added A"}));
    EXPECT_FALSE(set.removeView(&first));
    EXPECT_TRUE(set.removeView(&second));
}

// ---- refusal ------------------------------------------------------------------------------------

struct Refusal {
    // Doubles as the name of the test case, so each text has to be unique.
    const char* what;
    // Throws what the handler is to refuse with; the set has to treat a bool, a C string and a
    // standard exception alike.
    std::function<void()> raise;
};

// Built on the fixture, so each refusal runs with a fresh set, job and log.
class RefusedChange : public PropertySet, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedChange, PutsTheValueBackSilentlyAndAnswersFalse) {
    set.setPropValueAs("A", 1);
    int calls = 0;
    job.actions["onA"] = [&](const char*) {
        ++calls;
        GetParam().raise();
    };
    log.clear();
    // Counted after A was created, so the record of that creation does not disturb the comparison.
    const std::size_t records = set.undoRecords().size();
    EXPECT_FALSE(set.setPropValueAs("A", 2));
    EXPECT_EQ(read<int>(set, "A", 0), 1);
    // Putting back the 1 is itself a change of A; if it were notified, onA would run a second time
    // and throw again.
    EXPECT_EQ(calls, 1) << "the restore notifies nothing";
    EXPECT_EQ(log, (Log{"willChange A", "changed A", "onBaseA A", "onA A"})) << "later entries do not run";
    EXPECT_EQ(set.undoRecords().size(), records) << "nothing recorded";
}

INSTANTIATE_TEST_SUITE_P(Handlers, RefusedChange,
                         ::testing::Values(Refusal{"thrown false", [] { throw false; }},
                                           Refusal{"assertion text", [] { throw "AssertionFailure"; }},
                                           Refusal{"standard exception",
                                                   [] { throw std::runtime_error("broken"); }}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // Test names may not contain spaces, so "thrown false" becomes
                             // thrown_false.
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(PropertySet, ARefusedNestedWriteFailsOnlyThatWrite) {
    set.setPropValueAs("A", 1);
    set.setPropValueAs("B", 1);
    // The exception ends at the inner write of B, which puts back 1 and answers false. The handler
    // of A sees an ordinary return value and goes on, so the change of A stands.
    job.actions["onB"] = [](const char*) { throw false; };
    bool inner = true;
    job.actions["onA"] = [&](const char*) { inner = set.setPropValueAs("B", 9); };
    EXPECT_TRUE(set.setPropValueAs("A", 2));
    EXPECT_FALSE(inner);
    EXPECT_EQ(read<int>(set, "A", 0), 2);
    EXPECT_EQ(read<int>(set, "B", 0), 1);
}

TEST_F(PropertySet, AHandlerChangeOfTheSamePropertyIsUndoneWithTheRefusedOne) {
    set.setPropValueAs("A", 1);
    job.actions["onA"] = [&](const char*) {
        job.actions["onA"] = nullptr;
        set.setPropValueAs("A", 3);
    };
    job.actions["onA2"] = [](const char*) { throw false; };
    // A goes from 1 to 2 and, inside onA, on to 3, before onA2 refuses. The outer write puts back
    // the value it started from, 1, and not the 2 it had written itself.
    EXPECT_FALSE(set.setPropValueAs("A", 2));
    EXPECT_EQ(read<int>(set, "A", 0), 1);
}

TEST_F(PropertySet, RefusedCreationRemovalAndFlagChangesAreTakenBack) {
    job.actions["onA"] = [](const char*) { throw false; };
    EXPECT_FALSE(set.setPropValueAs("A", 1));
    EXPECT_FALSE(set.exists("A"));

    job.actions["onA"] = nullptr;
    // A stands in the middle, so a refused removal that merely appended it again would show up in
    // the order.
    for (const char* n : {"X", "A", "Y"})
        set.setPropValueAs(n, 1);
    job.actions["onA"] = [](const char*) { throw false; };
    EXPECT_FALSE(set.remove("A"));
    EXPECT_EQ(names(set), (std::vector<std::string>{"X", "A", "Y"})) << "back in its place";

    // Flag changes have no kind in the message maps, so the refusal has to come from the slot
    // itself, here in a view.
    struct FlagVeto : Logging {
        using Logging::Logging;
        void propertyFlagsChanged(const char*, vqCPrPropertySet*) override { throw false; }
    } veto(log);
    set.addView(&veto);
    EXPECT_FALSE(set.setFlags("X", 0x21));
    // Back to 0, the value a new property starts with.
    EXPECT_EQ(flagsOf(set, "X"), 0);
    // The veto is a local object and ends before the fixture's set, so it must not stay among the
    // views.
    set.removeView(&veto);
}

// ---- references and erasing ---------------------------------------------------------------------

TEST_F(PropertySet, ChangesInAReferencedSetReachTheReferringSetUnderTheAddress) {
    vqCPrPropertySet tool("Tool1");
    // Written before the reference exists, so the set hears nothing of it and the log starts with
    // the reference being added.
    tool.setPropValueAs("Diameter", 10.0);
    set.set(vqPrPropRef("Tool", &set, &tool));
    EXPECT_EQ(log, (Log{"added Tool", "onTool Tool"}));
    log.clear();
    EXPECT_TRUE(set.set(vqPrPropRef("Tool", &set, &tool))) << "the same reference again";
    EXPECT_TRUE(log.empty()) << "is no change";

    tool.setPropValueAs("Diameter", 12.0);
    // The tool has no controller here; all three lines come from the referring set's job, under
    // the address by which that set reaches the value.
    EXPECT_EQ(log, (Log{"willChange Tool/Diameter", "changed Tool/Diameter", "onTool Tool/Diameter"}));

    job.actions["onTool"] = [](const char*) { throw false; };
    // The refusal comes from the job of the referring set, yet the rollback happens in the tool,
    // where the value was written.
    EXPECT_FALSE(tool.setPropValueAs("Diameter", 20.0)) << "a referring set may refuse";
    EXPECT_DOUBLE_EQ(read<double>(tool, "Diameter", 0.0), 12.0);
}

TEST_F(PropertySet, ChangesTravelAlongChainsOfReferences) {
    Log otherLog;
    // Declared before refSet, so the controller outlives the set it is attached to.
    Job other(otherLog);
    vqCPrPropertySet refSet("Ref"), tool("Tool1");
    refSet.setController(&other);
    tool.setPropValueAs("Diameter", 1.0);
    refSet.set(vqPrPropRef("Tool", &refSet, &tool));
    set.set(vqPrPropRef("Refjob", &set, &refSet));
    log.clear();
    otherLog.clear();
    tool.setPropValueAs("Diameter", 2.0);
    EXPECT_EQ(otherLog.back(), "onTool Tool/Diameter");
    // Each reference on the way puts its own name in front: Diameter becomes Tool/Diameter in
    // refSet and Refjob/Tool/Diameter in set.
    EXPECT_EQ(log.back(), "onTool Refjob/Tool/Diameter");
}

TEST_F(PropertySet, CircularReferencesEndTheirLookupsAndNotifications) {
    vqCPrPropertySet other("Other");
    set.set(vqPrPropRef("Next", &set, &other));
    other.set(vqPrPropRef("Next", &other, &set));
    // The two sets refer to each other, so the news of A could go round for ever. That this call
    // returns is part of the test.
    set.setPropValueAs("A", 1);
    double d = 0;
    // A long trip round the circle finds nothing, while the two steps below lead from set to other
    // and back and do find A.
    EXPECT_FALSE(
        set.getPropValueAs("Next/Next/Next/Next/Next/Next/Next/Next/Next/Next/Next/Next/Next/Next/Next/"
                           "Next/Next/Next/A",
                           d));
    EXPECT_TRUE(set.getPropValueAs("Next/Next/A", d));
}

TEST_F(PropertySet, ErasingAReferencedChildAsksTheReferringSetsFirst) {
    vqCPrPropertySet list("Joblist"), refJob("RefJob");
    ASSERT_TRUE(list.setChild("RefJob", &refJob));
    // setChild also records the list as the child's parent, which a plain reference does not need.
    EXPECT_EQ(refJob.parent(), &list);
    set.set(vqPrPropRef("Refjob", &set, &refJob));
    log.clear();

    job.actions["onErase"] = [](const char*) { throw false; };
    EXPECT_FALSE(list.remove("RefJob"));
    // The question is sent as kind 5 to the set that holds a reference, under the address with the
    // dot.
    EXPECT_EQ(log, (Log{"message5 Refjob/.", "onErase Refjob/."}));
    EXPECT_EQ(refJob.parent(), &list) << "refused: the child stays";

    job.actions["onErase"] = nullptr;
    EXPECT_TRUE(list.remove("RefJob"));
    EXPECT_EQ(refJob.parent(), nullptr) << "removed: detached, not destroyed";
    // A set cannot become its own child.
    EXPECT_FALSE(list.setChild("Self", &list));
}

TEST_F(PropertySet, AHandlerOfTheEraseMayRemoveItsOwnSetFromTheSameParent) {
    vqCPrPropertySet list("Joblist"), refJob("RefJob");
    list.setChild("RefJob", &refJob);
    list.setChild("Job", &set);
    set.set(vqPrPropRef("Refjob", &set, &refJob));
    // Takes the job's own set out of the list while the list is still busy removing RefJob. Both
    // removals have to succeed, so the list may not rely on positions it noted before it asked.
    job.actions["onErase"] = [&](const char*) { set.parent()->remove(set.getName()); };
    EXPECT_TRUE(list.remove("RefJob"));
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(set.parent(), nullptr);
}

// A set that refers to itself is asked about its own removal, and its handler removes it again: that
// nested removal does nothing, and the set leaves once.
TEST_F(PropertySet, ASetThatRefersToItselfLeavesItsParentOnce) {
    vqCPrPropertySet list("Joblist");
    list.setChild("Job", &set);
    // The reference points back to its own set, so the question about removing the set goes to its
    // own controller.
    set.set(vqPrPropRef("Refjob", &set, &set));
    int asked = 0;
    job.actions["onErase"] = [&](const char*) {
        ++asked;
        // The removal is already under way, so the nested request answers false and asks nobody
        // again; otherwise the handler would call itself without end.
        EXPECT_FALSE(set.parent()->remove(set.getName())) << "already going";
    };
    EXPECT_TRUE(list.remove("Job"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(set.parent(), nullptr);
}

// Each dependent set of a chain removes itself when it is asked about the set it refers to: the
// removal it asks for waits until the one running has ended, so the chain leaves one set after the
// other, each asked once, and a refusal keeps the refusing set and the one it refers to.
TEST_F(PropertySet, AChainOfDependentSetsLeavesOneAfterTheOther) {
    // With agreement everywhere all three sets leave. When the third refuses, First is already
    // gone, and Second stays because Third refers to it.
    for (const bool lastRefuses : {false, true}) {
        log.clear();
        vqCPrPropertySet list("Joblist"), first("First");
        // Both jobs write into the fixture's log under different tags, so that the order of the
        // two questions can be read from it.
        Job secondJob(log, "second "), thirdJob(log, "third ");
        vqCPrPropertySet second("Second"), third("Third");
        second.setController(&secondJob);
        third.setController(&thirdJob);
        for (vqCPrPropertySet* s : {&first, &second, &third})
            list.setChild(s->getName(), s);
        second.set(vqPrPropRef("Refjob", &second, &first));
        third.set(vqPrPropRef("Refjob", &third, &second));
        std::vector<std::string> left;
        secondJob.actions["onErase"] = [&](const char*) {
            // True means here that the removal was accepted, not that it is done: the parent is
            // unchanged on the next line.
            EXPECT_TRUE(list.remove("Second")) << "waits";
            EXPECT_EQ(second.parent(), &list) << "still there while First goes";
        };
        thirdJob.actions["onErase"] = [&](const char*) {
            // This question concerns Second, so the refusal stops the waiting removal of Second
            // and does not bring First back.
            if (lastRefuses) throw false;
            list.remove("Third");
        };
        // By the time this returns the waiting removals have run as well, so the list can be read
        // at once.
        EXPECT_TRUE(list.remove("First"));
        for (unsigned i = 0; i < list.count(); ++i)
            left.push_back(list.property(i)->getName());
        EXPECT_EQ(left,
                  lastRefuses ? (std::vector<std::string>{"Second", "Third"}) : std::vector<std::string>{});
        // Only the handler lines are kept; the log also holds the message lines and those written
        // while the references were set up.
        std::vector<std::string> asked;
        for (const std::string& line : log)
            if (line.find("onErase") != std::string::npos) asked.push_back(line);
        EXPECT_EQ(asked, (std::vector<std::string>{"second onErase Refjob/.", "third onErase Refjob/."}));
        for (vqCPrPropertySet* s : {&second, &third})
            s->setController(nullptr);
    }
}

TEST_F(PropertySet, ADestroyedSetLeavesReferencesToNoSetAndTellsItsViews) {
    Logging view(log, "view ");
    // Held by pointer so that the set can be ended in the middle of the test, while the list, the
    // view and the referring set live on.
    auto tool = std::make_unique<vqCPrPropertySet>("Tool1");
    tool->addView(&view);
    vqCPrPropertySet list("Joblist");
    list.setChild("Tool1", tool.get());
    set.set(vqPrPropRef("Tool", &set, tool.get()));
    log.clear();
    tool.reset();
    // This is the whole log: the view is told, but the referring set's job gets no line for its
    // reference becoming empty.
    EXPECT_EQ(log, (Log{"view deleted "}));
    vqCPrPropertySet* reached = &set;
    EXPECT_TRUE(propGet(&set, "Tool", reached, nullptr));
    EXPECT_EQ(reached, nullptr);
    // The child link went too, so the list does not keep a property that points to a destroyed
    // set.
    EXPECT_EQ(list.count(), 0u);
}

// ---- typed input --------------------------------------------------------------------------------

TEST_F(PropertySet, SimulateInputAppliesInTheInputsOrderAsTypedValues) {
    for (const char* n : {"A", "B", "C"})
        set.setPropValueAs(n, 1);
    set.setRestrictions("C", vqCValBigger<double>(0));
    vqCPrPropertySet tmp("TMP");
    tmp.setPropValueAs("B", 2.0);
    tmp.setPropValueAs("C", -1.0);
    tmp.setPropValueAs("A", vqCString("4"));
    tmp.setPropValueAs("New", 7);
    // The input was filled in the order B, C, A, New. Sorted after the target it becomes A, B, C,
    // New, which is the order the log shows.
    tmp.sortAs(&set);
    log.clear();
    // A value refused by a restriction is skipped and the rest still applied: New comes after C
    // and is created. C leaves no line in the log, as it is refused before anything is notified.
    EXPECT_FALSE(set.simulateInput(&tmp)) << "the refused C is reported";
    EXPECT_EQ(log, (Log{"willChange A", "changed A", "onBaseA A", "onA A", "onA2 A", "willChange B",
                        "changed B", "onB B", "added New"}));
    EXPECT_EQ(read<int>(set, "A", 0), 4);
    EXPECT_EQ(read<int>(set, "B", 0), 2);
    EXPECT_EQ(read<int>(set, "C", 0), 1);
    EXPECT_EQ(read<int>(set, "New", 0), 7);
    EXPECT_TRUE(set.find("A")->value()->isType(typeid(int))) << "text converted into the stored type";

    log.clear();
    // A, B and New now hold what the input brings, the text "4" counting as equal to the int 4.
    // The answer is still false because C is refused again.
    EXPECT_FALSE(set.simulateInput(&tmp));
    EXPECT_TRUE(log.empty()) << "equal values are no input";
}

TEST_F(PropertySet, SimulateInputStopsAtAHandlersRefusalAndThrowsFalse) {
    for (const char* n : {"A", "B"})
        set.setPropValueAs(n, 1);
    vqCPrPropertySet tmp("TMP");
    tmp.setPropValueAs("A", 2);
    tmp.setPropValueAs("B", 2);
    tmp.setPropValueAs("C", 2);
    // A handler's refusal is treated differently from that of a restriction: it ends the whole
    // input with an exception.
    job.actions["onB"] = [](const char*) { throw false; };
    bool thrown = false;
    try {
        set.simulateInput(&tmp);
    } catch (bool b) {
        // Set only if the thrown value is false; a thrown true would leave the flag down and fail
        // the test.
        thrown = !b;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(read<int>(set, "A", 0), 2) << "applied before the refusal";
    EXPECT_EQ(read<int>(set, "B", 0), 1) << "refused";
    EXPECT_FALSE(set.exists("C")) << "not reached";
}

TEST_F(PropertySet, SimulateInputCarriesReferences) {
    vqCPrPropertySet tool("Tool1"), tmp("TMP");
    // The reference names tmp as its owner, yet after the input the same tool is reached from set
    // under the same name.
    tmp.set(vqPrPropRef("Tool", &tmp, &tool));
    EXPECT_TRUE(set.simulateInput(&tmp));
    vqCPrPropertySet* reached = nullptr;
    EXPECT_TRUE(propGet(&set, "Tool", reached, nullptr));
    EXPECT_EQ(reached, &tool);
}

// ---- undo and notification settings -------------------------------------------------------------

TEST_F(PropertySet, DisableUndoReturnsThePreviousSettingAndStopsRecording) {
    set.setPropValueAs("A", 1);
    set.setFlags("A", 1);
    // One record for the creation of A and one for its flags.
    ASSERT_EQ(set.undoRecords().size(), 2u);
    EXPECT_EQ(set.undoRecords()[1].nWhat, vqCPrPropertySet::eUndoFlags);
    // The result is the setting before the call: false the first time, true once recording is off.
    EXPECT_FALSE(set.disableUndo(true));
    EXPECT_TRUE(set.disableUndo(true));
    set.setPropValueAs("A", 2);
    EXPECT_EQ(set.undoRecords().size(), 2u);
    EXPECT_TRUE(set.disableUndo(false));
    set.setPropValueAs("A", 3);
    EXPECT_EQ(set.undoRecords().size(), 3u);
}

// The change count moves with every accepted change, recorded or not, and a child link that goes with
// its ending set; an equal value, equal flags and a refused write leave it.
TEST_F(PropertySet, TheChangeCountMovesWithEveryAcceptedChangeAndOnlyThen) {
    // With recording off the undo records cannot move the count, so what is seen below comes from
    // the changes themselves.
    set.disableUndo(true);
    auto tool = std::make_unique<vqCPrPropertySet>("Tool1");
    // The steps build on one another and must keep their order: the later ones need A to exist,
    // and the 2 written second satisfies the restriction that is added afterwards.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a new property", [&] { set.setPropValueAs("A", 1); }},
        {"another value", [&] { set.setPropValueAs("A", 2); }},
        {"other flags", [&] { set.setFlags("A", 1); }},
        {"a restriction", [&] { set.setRestrictions("A", vqCValBigger<int>(0)); }},
        {"a child link", [&] { set.setChild("Tool1", tool.get()); }},
        {"the child's end", [&] { tool.reset(); }},
        {"a removal", [&] { set.remove("A"); }},
    };
    for (const auto& step : steps) {
        const std::uint64_t before = set.changes();
        step.second();
        EXPECT_GT(set.changes(), before) << step.first;
    }
    set.setPropValueAs("B", 1);
    // The value 1 meets this bound, so the restriction is accepted, and the -1 tried below is
    // refused by it.
    set.setRestrictions("B", vqCValBigger<int>(0));
    const std::pair<const char*, std::function<void()>> nothing[] = {
        {"an equal value", [&] { set.setPropValueAs("B", 1); }},
        {"equal flags", [&] { set.setFlags("B", 0); }},
        {"a refused value", [&] { set.setPropValueAs("B", -1); }},
        {"a missing property", [&] { set.setFlags("C", 1); }},
    };
    for (const auto& step : nothing) {
        const std::uint64_t before = set.changes();
        step.second();
        EXPECT_EQ(set.changes(), before) << step.first;
    }
}

TEST_F(PropertySet, NotificationsCanBeSwitchedOffAndTheScopeObjectPutsTheModeBack) {
    set.setPropValueAs("A", 1);
    log.clear();
    {
        vqCPrPropertySet::vqCPrTmpNotifOverwrite scope(&set);
        // Returns the mode that was in force, 4, which is what a set starts with.
        EXPECT_EQ(scope.enableNotifications(0), 4);
        set.setPropValueAs("A", 2);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(set.notificationMode(), 4);
    // Starting from 0 shows that the scope object restores the mode it found and does not simply
    // switch notifications on.
    set.enableNotifications(0);
    {
        vqCPrPropertySet::vqCPrTmpNotifOverwrite scope(&set);
        scope.enableNotifications(4);
        set.setPropValueAs("A", 3);
        EXPECT_FALSE(log.empty());
    }
    EXPECT_EQ(set.notificationMode(), 0);
}

TEST(PropertySetNames, SessionUniqueNamesDifferFromEveryLiveSet) {
    const vqCString first = vqPrProperty::generateSessionUniqueName();
    // Takes the next number before the generator does: the first five characters are the prefix,
    // so after vqPS_7 a live set is named vqPS_8. The generator then has to pass over that name.
    vqCPrPropertySet taken(
        vqCString(std::string("vqPS_") + std::to_string(std::stoul(first.str().substr(5)) + 1)));
    const vqCString second = vqPrProperty::generateSessionUniqueName();
    EXPECT_NE(first, second);
    EXPECT_NE(second, vqCString(taken.getName()));
}

} // namespace
