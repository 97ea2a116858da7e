// The scopes over a job's set (undo recording off, notification mode) and the named notification
// kinds of the message maps, each on the stand-in's property set.
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqPrPropSetReactor.h"
#include "vqPrProperty.h"
#include "zxNotifyKinds.h"
#include "zxSetScopes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The scope is tried with recording on and with recording off beforehand. A scope that simply
// switched recording on at its end would pass the first round and fail the second.
TEST(UndoSuspended, SwitchesRecordingOffForTheScopeAndPutsItBackHoweverItEnds) {
    for (const bool before : {false, true}) {
        vqCPrPropertySet set("Job");
        set.disableUndo(before);
        {
            // The inner braces end the scope before the checks that follow, since the earlier
            // state comes back in the destructor.
            zxUndoSuspended scope(&set);
            EXPECT_EQ(scope.wasDisabled(), before);
            EXPECT_TRUE(set.isUndoDisabled());
            set.setPropValueAs("A", 1.0);
        }
        EXPECT_EQ(set.isUndoDisabled(), before);
        // The round with before == false carries the weight here: recording was on outside the
        // scope, so an empty list shows that the scope suppressed the step.
        EXPECT_TRUE(set.undoRecords().empty()) << "the write inside the scope is no undo step";
        // Unwinding destroys the scope before the handler runs, so the state is already restored
        // when it is checked after the catch.
        try {
            zxUndoSuspended scope(&set);
            throw false;
        } catch (bool) {
        }
        EXPECT_EQ(set.isUndoDisabled(), before);
    }
    // Without a set the scope can still be built and destroyed, and it reports recording as
    // disabled.
    zxUndoSuspended none(nullptr);
    EXPECT_TRUE(none.wasDisabled());
}

TEST(NotificationMode, HoldsTheModeForTheScopeAndPutsThePreviousOneBack) {
    vqCPrPropertySet set("Job");
    const int before = set.notificationMode();
    {
        zxNotificationMode silent(&set, 0);
        EXPECT_EQ(silent.previous(), before);
        EXPECT_EQ(set.notificationMode(), 0);
        // The scopes nest: this one remembers 0, the mode set by the outer one. Destruction runs
        // in reverse, so the mode goes from 4 to 0 and then to the first value.
        zxNotificationMode full(&set, 4);
        EXPECT_EQ(full.previous(), 0);
        EXPECT_EQ(set.notificationMode(), 4);
    }
    EXPECT_EQ(set.notificationMode(), before);
    zxNotificationMode none(nullptr, 4);
    EXPECT_EQ(none.previous(), 0);
}

// A reactor whose map lists one handler per named kind, recording which ran for which name.
class KindRecorder : public vqPrPropSetReactor {
public:
    VQPROP_DECLARE_MESSAGE_MAP()
    void onChanged(const char* n) { mLog.emplace_back("changed", n); }
    void onAdded(const char* n) { mLog.emplace_back("added", n); }
    void onRemoved(const char* n) { mLog.emplace_back("removed", n); }
    void onRestrictions(const char* n) { mLog.emplace_back("restrictions", n); }
    void onTen(const char* n) { mLog.emplace_back("ten", n); }
    void onErased(const char* n) { mLog.emplace_back("erased", n); }
    std::vector<std::pair<std::string, std::string>> mLog;
};
// Entries match on kind and name together. A notification for a name without an entry, such as the
// adding of "Refjob" itself, leaves nothing in the log.
VQPROP_BEGIN_MESSAGE_MAP(KindRecorder, vqPrPropSetReactor)
VQPROP_ENTRY(zxOnChanged, "A", onChanged)
VQPROP_ENTRY(zxOnAdded, "A", onAdded)
VQPROP_ENTRY(zxOnRemoved, "A", onRemoved)
VQPROP_ENTRY(zxOnRestrictionsChanged, "A", onRestrictions)
VQPROP_ENTRY(zxOnKind10, "A", onTen)
VQPROP_ENTRY(zxOnReferencedSetErased, "Refjob/.", onErased)
VQPROP_END_MESSAGE_MAP()

TEST(NotifyKinds, EachNamedKindArrivesForWhatItNames) {
    // The recorder is declared before the sets and so is destroyed after them, which keeps it
    // alive as long as the set it is attached to.
    KindRecorder recorder;
    vqCPrPropertySet list("Joblist"), refJob("RefJob"), set("Job");
    ASSERT_TRUE(list.setChild("RefJob", &refJob));
    set.setController(&recorder);
    // The first write creates "A" and arrives as added alone; the second finds it there and
    // arrives as changed.
    ASSERT_TRUE(set.setPropValueAs("A", 1.0));
    ASSERT_TRUE(set.setPropValueAs("A", 2.0));
    ASSERT_TRUE(set.setRestrictions("A", vqCValBigger<double>(0)));
    ASSERT_TRUE(set.sendMessage(10, "A"));
    ASSERT_TRUE(set.remove("A"));
    // The reference is named "Refjob", while the child in the list is "RefJob". Removing the child
    // from its list reaches the referencing set as "Refjob/.", under the name of the reference.
    ASSERT_TRUE(set.set(vqPrPropRef("Refjob", &set, &refJob)));
    ASSERT_TRUE(list.remove("RefJob"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"added", "A"}, {"changed", "A"}, {"restrictions", "A"},
        {"ten", "A"},   {"removed", "A"}, {"erased", "Refjob/."}};
    EXPECT_EQ(recorder.mLog, expected);
}

} // namespace
