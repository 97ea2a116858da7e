// Zres's change rules, driven through its property set as a user's edits: the message map, the
// enabling rules, the macro mode and the plunge radius, the holder check, the allowance checks and the
// frame rule against the reference job's frame.
#include "zresJob.h"

#include "vqCGeMatrix.h"
#include "vqCValRestrict.h"

namespace {

using ZresFactoryJob = zxFactoryJob<vqCZresDefImp, &vqZxNewZresDef, kcZresId>;

// The fixture runs the rules on a single Zres job made by its factory. Tests edit that job's
// property set and then look at flags, notes and posts.
class ZresRules : public zxRulesFixture<ZresFactoryJob> {
protected:
    // A frame set with a matrix whose Z axis is z and whose origin is at o.
    static void makeFrame(vqCPrPropertySet& frame, const vqCGeVector& z, const vqCGePoint& o) {
        vqCGeMatrix m;
        vqCGeVector x(1, 0, 0), y(0, 1, 0);
        // For z = (1,0,0) the default x axis would lie on z itself, so x is turned to (0,0,1) to
        // keep the two apart.
        if (z.x() != 0 || z.y() != 0) x = vqCGeVector(0, 0, 1);
        m.setCoordSystem(o, x, y, z);
        // If the frame is already attached to the job or to its reference job, this write also
        // sets off the frame rule, because the message map lists Matrix under both paths. Later
        // tests use this to change a frame in place.
        frame.setPropValueAs("Matrix", m);
    }
};

// Each member function gets its own thunk, so equal pointers mean the same handler and the map can
// be checked by comparing addresses.
template <void (vqCZresDefImp::*member)(const char*)> vqPrPropHandler handler() {
    return &vqPrPropThunk<vqCZresDefImp, member>;
}

TEST_F(ZresRules, TheMapListsZresEntriesInOrderAfterTheBaseClasssMap) {
    const auto type = handler<&vqCZresDefImp::onTypeChanged>();
    const auto erased = handler<&vqCZresDefImp::onRefjobErased>();
    const auto changed = handler<&vqCZresDefImp::onRefjobChanged>();
    const auto frame = handler<&vqCZresDefImp::checkRefFrame>();
    // This handler is expected for message 2 on Refjob/FrameRef/Matrix, a path that is also listed
    // further up with checkRefFrame. Both entries have to be there, in that order.
    const auto nothing = handler<&vqCZresDefImp::onRefFrameMatrixNamed>();
    const auto bound = handler<&vqCZresDefImp::onBoundModeChanged>();
    const auto tmode = handler<&vqCZresDefImp::onMacroTmodeChanged>();
    const auto feeds = handler<&vqCZresDefImp::onUseAddFeedsChanged>();
    const auto step = handler<&vqCZresDefImp::onStepModeChanged>();
    const auto holder = handler<&vqCZresDefImp::onHoldercheckChanged>();
    const auto allowance = handler<&vqCZresDefImp::onAllowanceChanged>();
    const auto plunge = handler<&vqCZresDefImp::checkPlungeRadius>();
    const auto fullcut = handler<&vqCZresDefImp::onReduceFullcutChanged>();
    const auto g0 = handler<&vqCZresDefImp::onUseMinG0DistChanged>();
    const VQPROP_MSGMAP* map = vqCZresDefImp::sGetMessageMap();
    // The base class's entries are reached through this function pointer, so the list below holds
    // only the entries Zres adds.
    EXPECT_EQ(map->pfnGetBaseMap, &vqCCycleJobDefImp::sGetMessageMap);
    // An entry is a message number, a property path and a handler. One handler may serve many
    // paths: checkRefFrame also answers UseDSM, so switching that parameter judges the frame
    // again, and checkPlungeRadius answers the tool and its diameter as well as the radius.
    // Adding, dropping or moving an entry in the map means changing this list too.
    zxExpectMessageMapEntries(map, {
                                       {2, "Type", type},
                                       {5, "Refjob/.", erased},
                                       {3, "Refjob", changed},
                                       {2, "Refjob", changed},
                                       {2, "Refjob/FrameRef", frame},
                                       {3, "Refjob/FrameRef", frame},
                                       {4, "Refjob/FrameRef", frame},
                                       {2, "Refjob/FrameRef/Matrix", frame},
                                       {3, "FrameRef", frame},
                                       {4, "FrameRef", frame},
                                       {2, "FrameRef", frame},
                                       {2, "FrameRef/Matrix", frame},
                                       {2, "Refjob/FrameRef/Matrix", nothing},
                                       {2, "*BOUND_MODE", bound},
                                       {2, "Boundary", bound},
                                       {2, "*MACRO_TMODE", tmode},
                                       {2, "UseAddFeeds", feeds},
                                       {2, "*STEP_MODE", step},
                                       {2, "Holdercheck", holder},
                                       {2, "*AUFMASS", allowance},
                                       {2, "HorizontalOffset", allowance},
                                       ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(allowance),
                                       {2, "*MACRO_TRAD", plunge},
                                       {2, "Tool", plunge},
                                       {3, "Tool", plunge},
                                       {4, "Tool", plunge},
                                       {2, "Tool/Diameter", plunge},
                                       {2, "*REDUCE_FULLCUT", fullcut},
                                       {2, "UseMinG0Dist", g0},
                                       {2, "UseDSM", frame},
                                   });
}

TEST_F(ZresRules, EnablingRulesFollowTheirParameters) {
    // A case is an edit and the state it must leave in the dependent parameter. The cases come in
    // pairs that switch the dependent both ways on the same job, so a rule that does nothing fails
    // one of the two. *REDUCE_FULLCUT works the other way round: 1 disables *GENERATE_ARCS.
    struct Case {
        const char* edited;
        double value;
        const char* dependent;
        bool enabled;
    };
    const Case cases[] = {
        {"*BOUND_MODE", 0, "BoundaryOffset", true},      {"*BOUND_MODE", 3, "BoundaryOffset", false},
        {"*STEP_MODE", 3, "*PLANES_ONLY", true},         {"*STEP_MODE", 0, "*PLANES_ONLY", false},
        {"UseMinG0Dist", 1, "*SICH_MAXDIST", true},      {"UseMinG0Dist", 0, "*SICH_MAXDIST", false},
        {"*REDUCE_FULLCUT", 1, "*GENERATE_ARCS", false}, {"*REDUCE_FULLCUT", 0, "*GENERATE_ARCS", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(edit(c.edited, c.value)) << c.edited;
        EXPECT_EQ(enabled(c.dependent), c.enabled) << c.edited << " " << c.value;
    }
}

TEST_F(ZresRules, TheMacroModeSwitchesTheRampAndThePlungeRadiusIsCheckedAgainstTheTool) {
    // A tool of type 2 with diameter 10 and corner radius 0; the diameter is the limit for the
    // plunge radius below.
    ASSERT_TRUE(attachTool(mTool, 2, 10.0, 0.0));
    const zxStates one = {{"*MACRO_TSWIN", false}, {"*MACRO_TRAD", false}};
    const zxStates two = {{"*MACRO_TSWIN", true}, {"*MACRO_TRAD", true}};
    const zxStates three = {{"*MACRO_TSWIN", true}, {"*MACRO_TRAD", false}};
    // Mode 2 enables both parameters, 3 only *MACRO_TSWIN and 1 neither. Taken in the order 2, 3,
    // 1, each later step has to switch exactly one of them off.
    ASSERT_TRUE(edit("*MACRO_TMODE", 2));
    expectStates(two);
    ASSERT_TRUE(edit("*MACRO_TMODE", 3));
    expectStates(three);
    ASSERT_TRUE(edit("*MACRO_TMODE", 1));
    expectStates(one);

    // Back to mode 2, the only one of the three that enables the radius, so that it is judged at
    // all.
    ASSERT_TRUE(edit("*MACRO_TMODE", 2));
    ASSERT_TRUE(edit("*MACRO_TRAD", 10.0));
    EXPECT_FALSE(mpList->has("PlungeRadiusWrong")) << "equal to the diameter passes";
    EXPECT_EQ(flags("*MACRO_TRAD") & 0x4, 0);
    mark();
    // Only a radius above the diameter is noted: 10.0 against 10 passes, 11.0 does not. The bit
    // 0x4 on the parameter comes and goes with the note.
    ASSERT_TRUE(edit("*MACRO_TRAD", 11.0));
    expectPost("PlungeRadiusWrong", 6, 2, "Plungeradius should be small than tooldiameter", 0, false);
    EXPECT_NE(flags("*MACRO_TRAD") & 0x4, 0);
    // Mode 3 leaves the radius at 11.0 but disables it, and that alone must clear both the note
    // and the flag.
    ASSERT_TRUE(edit("*MACRO_TMODE", 3));
    EXPECT_FALSE(mpList->has("PlungeRadiusWrong")) << "the radius is no longer used";
    EXPECT_EQ(flags("*MACRO_TRAD") & 0x4, 0);
}

TEST_F(ZresRules, AllowancesAreJudgedAgainstTheTool) {
    struct Case {
        int type;
        double diameter;
        double radius;
        double allowance;
        double horizontal;
        bool tooSmall;
        bool horizontalTooSmall;
    };
    // The limits depend on the tool type, and a value on the limit passes. With diameter 10, type
    // 2 allows an allowance down to 0 and a horizontal offset down to -5, half the diameter; type
    // 1 has these two the other way round. Type 3 with corner radius 2 allows -2, the corner
    // radius, and -3, which is 5 - 2.
    const Case cases[] = {
        {2, 10, 0, -0.1, 0, true, false},  {2, 10, 0, 0, -5, false, false},
        {2, 10, 0, 0, -5.01, false, true}, {1, 10, 0, -5, 0, false, false},
        {1, 10, 0, -5.01, 0, true, false}, {1, 10, 0, 0, -0.01, false, true},
        {3, 10, 2, -2, 0, false, false},   {3, 10, 2, -2.01, 0, true, false},
        {3, 10, 2, 0, -3, false, false},   {3, 10, 2, 0, -3.01, false, true},
    };
    for (const Case& c : cases) {
        // Both values go back to 0 before the tool changes, so that the negative value of the last
        // case is not judged against the next tool.
        ASSERT_TRUE(edit("*AUFMASS", 0));
        ASSERT_TRUE(edit("HorizontalOffset", 0));
        ASSERT_TRUE(attachTool(mTool, c.type, c.diameter, c.radius));
        ASSERT_TRUE(edit("Type", c.type));
        // A note left over from the steps above must not count for this case.
        mpList->remove("AlTooSmall");
        ASSERT_TRUE(edit("HorizontalOffset", c.horizontal));
        ASSERT_TRUE(edit("*AUFMASS", c.allowance));
        const std::string what = "type " + std::to_string(c.type) + " A " + std::to_string(c.allowance) +
                                 " H " + std::to_string(c.horizontal);
        EXPECT_EQ(mpList->has("AlTooSmall"), c.tooSmall) << what;
        // The flag 0x8 has to agree with the note in every case, so a note without its mark on the
        // parameter fails as well.
        EXPECT_EQ((flags("*AUFMASS") & 0x8) != 0, c.tooSmall) << what;
        EXPECT_EQ(mpList->has("HorAlTooSmall"), c.horizontalTooSmall) << what;
        EXPECT_EQ((flags("HorizontalOffset") & 0x8) != 0, c.horizontalTooSmall) << what;
    }
}

// Only the step from an allowed value to a negative one asks. From 0 to -0.1 the post carries the
// flags 0x8014 of a question; from -0.1 to -0.2 it is a plain note with flags 0.
TEST_F(ZresRules, ANegativeAllowanceAsksOnceAndMayBeRefused) {
    ASSERT_TRUE(attachTool(mTool, 2, 10.0, 0.0));
    ASSERT_TRUE(edit("Type", 2));
    // A refused question undoes the edit, so the value is 0.0 again and the next -0.1 counts as a
    // first negative value.
    refuse("AlTooSmall", "*AUFMASS", -0.1);
    EXPECT_EQ(value<double>("*AUFMASS"), 0.0);
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -0.1));
    expectPost("AlTooSmall", 2, 3, "Tooltype is Endmill->\nallowance must be bigger or equal to '0'", 0x8014,
               true);
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -0.2));
    expectPost("AlTooSmall", 6, 3, "Tooltype is Endmill->\nallowance must be bigger or equal to '0'", 0,
               false);
    // Going back to 0 makes the following -0.1 a first negative value once more, this time with
    // AllowNegativeAllowance set.
    ASSERT_TRUE(edit("*AUFMASS", 0));
    ASSERT_TRUE(edit("AllowNegativeAllowance", 1));
    mark();
    ASSERT_TRUE(edit("*AUFMASS", -0.1));
    // With the parameter set the question still comes, but at level 4 and severity 2 instead of 2
    // and 3. A second note records the use of the special parameter, and the allowance is marked
    // with 0x4 instead of 0x8.
    expectPost("AlTooSmall", 4, 2, "Tooltype is Endmill->\nallowance must be bigger or equal to '0'", 0x8014,
               true);
    expectPost("AllowNegAls", 6, 0, "Special parameter *ALLOW_NEG_ALLOWANCES used", 0, false);
    EXPECT_NE(flags("*AUFMASS") & 0x4, 0);
    EXPECT_EQ(flags("*AUFMASS") & 0x8, 0);
}

TEST_F(ZresRules, WithUseDSMZeroTheFrameFollowsTheReferenceJobOrGoes) {
    vqCPrPropertySet frame("frame");
    // The job first gets a frame of its own, so that its removal by UseDSM 0 can be seen.
    ASSERT_TRUE(mpSet->set(vqPrPropRef("FrameRef", mpSet, &frame)));
    ASSERT_TRUE(edit("UseDSM", 0));
    EXPECT_FALSE(mpSet->exists("FrameRef")) << "no reference job: the own frame is removed";

    vqCPrPropertySet ref("ref"), refFrame("refFrame");
    ASSERT_TRUE(ref.set(vqPrPropRef("FrameRef", &ref, &refFrame)));
    // Answer 2 declines the parameter copy. What happens to the frame below therefore comes from
    // the frame rule and not from copied values.
    vqCMessageUser::setStandingAnswer(nullptr, 2);
    ASSERT_TRUE(mpSet->set(vqPrPropRef("Refjob", mpSet, &ref)));
    vqCPrPropertySet* followed = nullptr;
    EXPECT_TRUE(propGet<vqCPrPropertySet*>(mpSet, "FrameRef", followed));
    // The job refers to the very same frame set as the reference job, not to a copy of it.
    EXPECT_EQ(followed, &refFrame);
    EXPECT_EQ(flags("FrameRef"), 0x22);
    // Leaving UseDSM 0 takes only the bit 0x2 off, from 0x22 to 0x20; the frame reference itself
    // still exists.
    ASSERT_TRUE(edit("UseDSM", 1));
    EXPECT_EQ(flags("FrameRef"), 0x20) << "the own frame again, no longer fixed";
    // The set ref is a local of this test, so the job's link to it is cut before it goes out of
    // scope.
    ASSERT_TRUE(mpSet->remove("Refjob"));
}

TEST_F(ZresRules, WithUseDSMOneOnlyADifferentZAxisIsNoted) {
    const char* kText = "Framesystem different to framesystem of referenced job.\nThis functionality is "
                        "currently in beta-state!";
    vqCPrPropertySet own("own"), ref("ref"), refFrame("refFrame");
    // The axis (0,0,2) has the direction of the reference frame's (0,0,1) but twice its length,
    // and the origins differ by (5,5,5). Neither difference may bring up the note.
    makeFrame(own, vqCGeVector(0, 0, 2), vqCGePoint(0, 0, 0));
    ASSERT_TRUE(mpSet->set(vqPrPropRef("FrameRef", mpSet, &own)));
    makeFrame(refFrame, vqCGeVector(0, 0, 1), vqCGePoint(5, 5, 5));
    ASSERT_TRUE(ref.set(vqPrPropRef("FrameRef", &ref, &refFrame)));
    vqCMessageUser::setStandingAnswer(nullptr, 2);
    ASSERT_TRUE(mpSet->set(vqPrPropRef("Refjob", mpSet, &ref)));
    EXPECT_FALSE(mpList->has("DiffFramesBeta")) << "the same Z axis, another origin";
    mark();
    // Nothing is edited in the job itself: writing the matrix of the reference job's frame is
    // enough to run the rule, and turning it back clears the note.
    makeFrame(refFrame, vqCGeVector(1, 0, 0), vqCGePoint(0, 0, 0));
    expectPost("DiffFramesBeta", 6, 2, kText, 0, false);
    makeFrame(refFrame, vqCGeVector(0, 0, 1), vqCGePoint(0, 0, 0));
    EXPECT_FALSE(mpList->has("DiffFramesBeta"));
    ASSERT_TRUE(mpSet->remove("Refjob"));
    // Refjob is already removed here, so tilting the job's own frame still runs the rule but
    // leaves it nothing to compare with.
    makeFrame(own, vqCGeVector(1, 0, 0), vqCGePoint(0, 0, 0));
    EXPECT_FALSE(mpList->has("DiffFramesBeta")) << "no reference job: nothing to differ from";
}

} // namespace

namespace {

// Under a reference job a frame whose matrix does not read is the world frame: a tilted job under a
// reference job without a frame is noted, and so is the reverse; two jobs without frames agree.
TEST_F(ZresRules, AMissingFrameUnderAReferenceJobComparesAsTheWorldFrame) {
    // eNone attaches no frame at all, eWorld one with its Z axis along Z and eTilted one with its
    // Z axis along X.
    enum eFrame { eNone, eWorld, eTilted };
    struct Case {
        eFrame own;
        eFrame reference;
        bool noted;
    };
    // A note is due only when exactly one side is tilted. The pairs of eWorld and eNone show that
    // a missing frame equals the world frame, and two tilted frames agree with each other.
    const Case cases[] = {{eTilted, eNone, true}, {eNone, eTilted, true}, {eNone, eNone, false},
                          {eWorld, eNone, false}, {eNone, eWorld, false}, {eTilted, eTilted, false}};
    vqCMessageUser::setStandingAnswer(nullptr, 2);
    for (const Case& c : cases) {
        vqCPrPropertySet own("own"), ref("ref"), refFrame("refFrame");
        // The matrix is written before the frame is attached. A failed ASSERT_TRUE leaves only
        // this lambda, so the case would still run on to its checks.
        const auto attach = [](vqCPrPropertySet& job, vqCPrPropertySet& frame, eFrame kind) {
            if (kind == eNone) return;
            makeFrame(frame, kind == eTilted ? vqCGeVector(1, 0, 0) : vqCGeVector(0, 0, 1), vqCGePoint());
            ASSERT_TRUE(job.set(vqPrPropRef("FrameRef", &job, &frame)));
        };
        // Both frames are in place before Refjob is set, so the rule that runs on setting it sees
        // the final pair.
        attach(*mpSet, own, c.own);
        attach(ref, refFrame, c.reference);
        ASSERT_TRUE(mpSet->set(vqPrPropRef("Refjob", mpSet, &ref)));
        EXPECT_EQ(mpList->has("DiffFramesBeta"), c.noted) << c.own << " under " << c.reference;
        ASSERT_TRUE(mpSet->remove("Refjob"));
        // The frame sets end with each turn while the job lives on, so both links are cut here. A
        // case with eNone as the job's own frame may have no FrameRef to remove.
        if (mpSet->exists("FrameRef")) {
            ASSERT_TRUE(mpSet->remove("FrameRef"));
        }
    }
}

} // namespace
