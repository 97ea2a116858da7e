// Rwrk's change rules, driven through its property set as a user's edits: the message map, the
// holder-check modes derived from the reference job's, the model check and the tool compared with
// the reference job's.
#include "rwrkJob.h"

#include <string>
#include <vector>

namespace {

using RwrkRules = RwrkDocument;

// Returns the address of the thunk generated for one member function. The same member gives the
// same address on each call, so a map entry can be compared with the expected handler by pointer.
template <void (vqCRwrkDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCRwrkDefImp, member>;
}

// Pins which property path calls which handler. The handlers are fetched first because six of them
// serve eighteen rows, and a row is right only if number, path and handler all match.
TEST_F(RwrkRules, TheMapListsRwrksEntriesInOrderAfterTheBaseClasssMap) {
    vqCRwrkDefImp* job = placeRwrk(1);
    const auto erased = handler<&vqCRwrkDefImp::onRefjobErased>();
    const auto changed = handler<&vqCRwrkDefImp::onRefjobChanged>();
    const auto model = handler<&vqCRwrkDefImp::onModelCheckChanged>();
    const auto holder = handler<&vqCRwrkDefImp::onHoldercheckChanged>();
    const auto tool = handler<&vqCRwrkDefImp::checkToolAgainstRefjob>();
    const auto modes = handler<&vqCRwrkDefImp::copyRefHolderModeRestrictions>();
    // The tool check alone takes eleven rows, since its result depends on both jobs' tool, type
    // and diameter and on the own layer. A path with a slash follows the reference, so
    // "Refjob/Tool/Diameter" reports a change made two sets away. The allowed modes of the
    // reference job have a row and a handler of their own, apart from the holder check.
    zxExpectMessageMapEntries(job->GetMessageMap(), {{5, "Refjob/.", erased},
                                                     {3, "Refjob", changed},
                                                     {2, "Refjob", changed},
                                                     {2, "ModelCheck", model},
                                                     {2, "Holdercheck", holder},
                                                     {2, "HoldercheckMode", holder},
                                                     {2, "Tool", tool},
                                                     {3, "Tool", tool},
                                                     {4, "Tool", tool},
                                                     {2, "Refjob/Tool", tool},
                                                     {3, "Refjob/Tool", tool},
                                                     {4, "Refjob/Tool", tool},
                                                     {2, "Refjob/Type", tool},
                                                     {2, "Tool/Diameter", tool},
                                                     {2, "Type", tool},
                                                     {2, "Refjob/Tool/Diameter", tool},
                                                     {2, "LayerToHandle", tool},
                                                     {12, "Refjob/HoldercheckMode", modes}});
}

// The holder check and the allowed modes: the reference job's list without 4 under the check 2, with
// 4 last under any other check, the own list kept without a reference job; the clearances only under
// the check 1. The reference job's own list never changes.
TEST_F(RwrkRules, TheHolderCheckDerivesTheModesFromTheReferenceJobsAndLeavesItsListAlone) {
    // One row of the holder-check table: refList goes to the reference job, modeBefore is set
    // before the check, and list and mode are what the job must hold after it. Without a reference
    // refList stays empty and unused.
    struct Case {
        const char* name;
        bool withReference;
        std::vector<short> refList;
        short check;
        short modeBefore;
        std::vector<short> list;
        short mode;
    };
    // With {0, 4, 2} and the check 1, the 4 is taken out and put last, giving {0, 2, 4}; the
    // others keep their order. The fifth row shows that the reset of the mode does not come from
    // the list: the 4 is still allowed there, yet the check 2 sets the mode to 0.
    const Case cases[] = {
        {"2 drops 4 and resets the mode", true, {0, 2, 3, 4}, 2, 4, {0, 2, 3}, 0},
        {"1 keeps 4 last", true, {0, 2, 3, 4}, 1, 3, {0, 2, 3, 4}, 3},
        {"1 moves 4 to the end", true, {0, 4, 2}, 1, 2, {0, 2, 4}, 2},
        {"1 adds a missing 4", true, {0, 3}, 1, 3, {0, 3, 4}, 3},
        {"no reference: 2 only resets the mode", false, {}, 2, 4, {0, 2, 3, 4}, 0},
        {"no reference: 1 keeps the list", false, {}, 1, 4, {0, 2, 3, 4}, 4},
    };
    for (const Case& c : cases) {
        vqCRwrkDefImp* job = placeRwrk(2);
        vqCRwrkDefImp* ref = nullptr;
        if (c.withReference) {
            ref = placeRwrk(1);
            restrict(ref, "HoldercheckMode", c.refList);
            // The answer has to be queued before refer, because a link set by an edit can put its
            // question during that call.
            vqCMessageUser::queueAnswer(nullptr, 2);
            ASSERT_TRUE(refer(job, ref)) << c.name;
            EXPECT_EQ(allowed(job, "HoldercheckMode"), c.refList) << c.name << ": taken with the link";
        }
        // The mode the job had before the check changes, in a list that allows it.
        restrict(job, "HoldercheckMode", {0, 2, 3, 4});
        ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("HoldercheckMode", c.modeBefore)) << c.name;
        // The check is set last, so its handler meets an own list that has just been overwritten
        // with {0, 2, 3, 4}. The expected list can then only come from the reference job: {0, 3}
        // must give {0, 3, 4}, not the four modes the job held a moment ago.
        ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("Holdercheck", c.check)) << c.name;
        EXPECT_EQ(allowed(job, "HoldercheckMode"), c.list) << c.name;
        EXPECT_EQ(value<short>(job, "HoldercheckMode"), c.mode) << c.name;
        EXPECT_TRUE(enabled(job, "HoldercheckMode")) << c.name;
        EXPECT_TRUE(enabled(job, "HCClearanceFactor")) << c.name;
        EXPECT_EQ(enabled(job, "HolderClearance"), c.check == 1) << c.name;
        EXPECT_EQ(enabled(job, "HeadClearance"), c.check == 1) << c.name;
        // Dropping or moving the 4 must happen on a copy. Edited in place, the reference job's {0,
        // 4, 2} would become {0, 2, 4} and show up here.
        if (ref) {
            EXPECT_EQ(allowed(ref, "HoldercheckMode"), c.refList) << c.name << ": the reference's own list";
        }

        // Going back to 0 disables all four options but derives nothing, so the list from the
        // earlier check stays.
        ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("Holdercheck", short(0))) << c.name;
        for (const char* name : {"HoldercheckMode", "HCClearanceFactor", "HolderClearance", "HeadClearance"})
            EXPECT_FALSE(enabled(job, name)) << c.name << ": " << name;
        EXPECT_EQ(allowed(job, "HoldercheckMode"), c.list) << c.name << ": the check 0 keeps the list";
        // The next case places its jobs under the same numbers 2 and 1, so the document is emptied
        // first; job and ref are not used after this.
        mDocument->jobList().clear();
    }
}

// A reference job whose modes are not a list of values hands its restriction over as it is.
TEST_F(RwrkRules, AReferenceRestrictionOfAnotherKindIsTakenUnchanged) {
    vqCRwrkDefImp* job = placeRwrk(2);
    vqCRwrkDefImp* ref = placeRwrk(1);
    // A lower bound has no list from which a 4 could be removed or added, so the check 1 below
    // must pass it on without rebuilding it.
    ASSERT_TRUE(ref->cfg.mpProp->setRestrictions("HoldercheckMode", vqCValBigger<double>(-1.0)));
    ASSERT_TRUE(refer(job, ref));
    ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("Holdercheck", short(1)));
    const vqCValResBase* own = nullptr;
    ASSERT_TRUE(job->cfg.mpProp->getRestrictions("HoldercheckMode", own));
    EXPECT_NE(dynamic_cast<const vqCValBigger<double>*>(own), nullptr);
    // No list in these tests holds 7, so accepting it shows that the bound itself is in force.
    EXPECT_TRUE(job->cfg.mpProp->setPropValueAs("HoldercheckMode", short(7))) << "anything above -1";
}

// The reference job's modes changing later reach the own list unchanged (the path's restriction
// notification), whatever the check.
TEST_F(RwrkRules, ChangedReferenceModesBecomeTheOwnModes) {
    vqCRwrkDefImp* job = placeRwrk(2);
    vqCRwrkDefImp* ref = placeRwrk(1);
    ASSERT_TRUE(refer(job, ref));
    ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("Holdercheck", short(2)));
    EXPECT_EQ(allowed(job, "HoldercheckMode"), (std::vector<short>{0, 2, 3}));
    // The new list holds a 4 although the check is still 2, which would drop it. The notification
    // copies the list and does not run the derivation, so the 4 arrives.
    restrict(ref, "HoldercheckMode", {0, 4});
    EXPECT_EQ(allowed(job, "HoldercheckMode"), (std::vector<short>{0, 4}));
}

TEST_F(RwrkRules, TheModelCheckSwitchesTheModelOptionsAndTheHolderCheckWithThem) {
    vqCRwrkDefImp* job = placeRwrk(1);
    vqCPrPropertySet area("area");
    job->cfg.mpProp->set(vqPrPropRef("MillAreaRef", job->cfg.mpProp, &area));
    // The check 1 is chosen because it enables all four holder options; under 2 the two clearances
    // would stay off and the last loop would fail.
    ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("Holdercheck", short(1)));
    const char* const model[] = {"MillAreaRef", "AddSurfs", "Holdercheck", "TaperedToolCheck"};
    const char* const holder[] = {"HoldercheckMode", "HCClearanceFactor", "HolderClearance", "HeadClearance"};
    ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("ModelCheck", short(0)));
    for (const char* name : model)
        EXPECT_FALSE(enabled(job, name)) << name;
    for (const char* name : holder)
        EXPECT_FALSE(enabled(job, name)) << name << ": the holder check is disabled with the model";
    // Holdercheck is not set again here. Its value 1 outlasts being disabled, and enabling it has
    // to bring its dependent options back too.
    ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("ModelCheck", short(1)));
    for (const char* name : model)
        EXPECT_TRUE(enabled(job, name)) << name;
    for (const char* name : holder)
        EXPECT_TRUE(enabled(job, name)) << name << ": the check 1 is on again";
}

// The tool against the reference job's, on the layer 36 only: a type of its own or a larger diameter
// is noted, an equal or smaller one is not.
TEST_F(RwrkRules, TheToolIsComparedWithTheReferenceJobsOnTheLayer36) {
    struct Case {
        int layer;
        int type, refType;
        double diameter, refDiameter;
        bool typeDiffers, tooBig;
    };
    // A diameter of 10.5 against 10.0 is too big, 9.0 is not. The types differ in either
    // direction, 2 against 1 or 1 against 2, and both notes can stand together. The last case has
    // both differences but the layer 31, so it expects neither.
    const Case cases[] = {
        {36, 1, 1, 10.0, 10.0, false, false}, {36, 1, 1, 10.5, 10.0, false, true},
        {36, 1, 1, 9.0, 10.0, false, false},  {36, 2, 1, 10.0, 10.0, true, false},
        {36, 1, 2, 10.5, 10.0, true, true},   {31, 2, 1, 10.5, 10.0, false, false},
    };
    for (const Case& c : cases) {
        vqCRwrkDefImp* job = placeRwrk(2);
        vqCRwrkDefImp* ref = placeRwrk(1);
        vqCPrPropertySet tool("tool"), refTool("refTool");
        tool.setPropValueAs("Diameter", c.diameter);
        refTool.setPropValueAs("Diameter", c.refDiameter);
        ASSERT_TRUE(ref->cfg.mpProp->setPropValueAs("Type", c.refType));
        ASSERT_TRUE(ref->cfg.mpProp->set(vqPrPropRef("Tool", ref->cfg.mpProp, &refTool)));
        vqCMessageUser::queueAnswer(nullptr, 2);
        ASSERT_TRUE(refer(job, ref));
        ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("Type", c.type));
        ASSERT_TRUE(job->cfg.mpProp->set(vqPrPropRef("Tool", job->cfg.mpProp, &tool)));
        // The link, the type and the tool have each run the comparison already. Setting the layer
        // last means that notes from those runs must also be gone when the layer is 31.
        ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("LayerToHandle", c.layer));
        const std::string what = std::to_string(c.layer) + ": " + std::to_string(c.type) + "/" +
                                 std::to_string(c.refType) + " " + std::to_string(c.diameter);
        EXPECT_EQ(job->messageList().has("TTypeDiff"), c.typeDiffers) << what;
        EXPECT_EQ(job->messageList().has("TDiaTooBig"), c.tooBig) << what;
        if (c.typeDiffers) {
            const vqCJobMessage* m = job->messageList().find("TTypeDiff");
            EXPECT_EQ(m->mnLevel, 6);
            EXPECT_EQ(m->mnSeverity, 4);
            EXPECT_EQ(m->msText, "Tool type must be the same than tool type of referenced job");
        }
        if (c.tooBig) {
            EXPECT_EQ(job->messageList().find("TDiaTooBig")->msText,
                      "Tool diameter must not be bigger than tool diameter of referenced job");
        }
        // Leaving the layer 36 must clear existing notes, not merely stop new ones from being
        // added.
        job->cfg.mpProp->setPropValueAs("LayerToHandle", 31);
        EXPECT_FALSE(job->messageList().has("TTypeDiff") || job->messageList().has("TDiaTooBig"))
            << what << ": the layer 31 takes them away";
        // The tool sets are locals of this pass, so both jobs let go of them before they are
        // destroyed.
        job->cfg.mpProp->set(vqPrPropRef("Tool", job->cfg.mpProp, nullptr));
        ref->cfg.mpProp->set(vqPrPropRef("Tool", ref->cfg.mpProp, nullptr));
        mDocument->jobList().clear();
    }
}

// The reference job's tool changing later, through its own set, runs the check again.
TEST_F(RwrkRules, TheReferenceJobsToolChangingRunsTheCheckAgain) {
    vqCRwrkDefImp* job = placeRwrk(2);
    vqCRwrkDefImp* ref = placeRwrk(1);
    vqCPrPropertySet tool("tool"), refTool("refTool");
    tool.setPropValueAs("Diameter", 10.0);
    refTool.setPropValueAs("Diameter", 12.0);
    ASSERT_TRUE(ref->cfg.mpProp->set(vqPrPropRef("Tool", ref->cfg.mpProp, &refTool)));
    vqCMessageUser::queueAnswer(nullptr, 2);
    ASSERT_TRUE(refer(job, ref));
    ASSERT_TRUE(job->cfg.mpProp->set(vqPrPropRef("Tool", job->cfg.mpProp, &tool)));
    EXPECT_FALSE(job->messageList().has("TDiaTooBig"));
    // Only the tool's own set is touched, neither job. The limit falls from 12.0 to 8.0, so the
    // unchanged 10.0 is now too big.
    ASSERT_TRUE(refTool.setPropValueAs("Diameter", 8.0));
    EXPECT_TRUE(job->messageList().has("TDiaTooBig")) << "the reference tool's diameter";
    // The job's own type is never set in this test; the note relies on a new job not starting with
    // type 2.
    ASSERT_TRUE(ref->cfg.mpProp->setPropValueAs("Type", 2));
    EXPECT_TRUE(job->messageList().has("TTypeDiff")) << "the reference job's type";
    job->cfg.mpProp->set(vqPrPropRef("Tool", job->cfg.mpProp, nullptr));
    ref->cfg.mpProp->set(vqPrPropRef("Tool", ref->cfg.mpProp, nullptr));
}

} // namespace
