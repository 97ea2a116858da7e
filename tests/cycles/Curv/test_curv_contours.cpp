// Curv's contour state check: the four findings per contour against the clearance plane, the safety
// distance and the stock height, as the table of heights gives them; the states in "ContourState";
// the counted messages in their order with their marks; inaccessible and missing contours; the undo
// recording switched off and always put back; a mark set by hand.
#include "curvJob.h"

#include "vqCContourStatus.h"
#include "vqCJobMessageList.h"
#include "zxDocument.h"
#include "zxScaleKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const char* const kCounted[] = {"BotHigherTopCntSet", "ClearBelowTopCntSet", "ClearBelowBottomCntSet",
                                "ClearBelowTopAndSafeDistCntSet"};

class CurvContours : public testing::Test {
protected:
    vqCPrPropertySet& set() const { return *mJob.set(); }
    vqCJobMessageList& messages() const { return mJob->messageList(); }

    void heights(double clearance, double distance, double stock = 0.0, double zoffset = 0.0) {
        // Each write runs the check; the last one leaves the state of all four.
        ASSERT_TRUE(propSet(&set(), "*STOCK_HEIGHT", stock));
        ASSERT_TRUE(propSet(&set(), "*ZOFFSET", zoffset));
        ASSERT_TRUE(propSet(&set(), "*SICHDIST", distance));
        ASSERT_TRUE(propSet(&set(), "*SICHEBENE", clearance));
    }
    void contours(const vqCContourSet& contours) { ASSERT_TRUE(set().setPropValueAs("Contour", contours)); }
    std::vector<vqCContourStatus> states() const {
        const zxContourStates* held = exactGenValue<zxContourStates>(*set().find("ContourState")->value());
        std::vector<vqCContourStatus> out;
        for (std::uint32_t i = 0; held && i < held->count(); ++i)
            out.push_back(held->at(i));
        return out;
    }
    // The counted messages listed, in list order.
    std::vector<std::string> counted() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < messages().count(); ++i)
            for (const char* key : kCounted)
                if (messages().at(i)->msKey == key) out.push_back(key);
        return out;
    }
    short flags(const char* name) const {
        short f = 0;
        set().getFlags(name, f);
        return f;
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    CurvJob mJob{mDocument->model()};
    zxRef<zxCurveObject> mRamp = zxCurvRamp(0, 10);
};

struct HeightCase {
    const char* what;
    double clearance, distance, stock, zoffset;
    std::vector<int> findings; // 1 to 4
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << c.what;
}

class CurvFindings : public CurvContours, public testing::WithParamInterface<HeightCase> {};

// One contour from z 0 to z 10: the findings raise their counted messages (each with the count 1),
// and the contour's state fields.
TEST_P(CurvFindings, FollowTheHeights) {
    const HeightCase& c = GetParam();
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    heights(c.clearance, c.distance, c.stock, c.zoffset);
    auto has = [&](int f) { return std::find(c.findings.begin(), c.findings.end(), f) != c.findings.end(); };

    EXPECT_EQ(messages().has("ClearBelowTopCntSet"), has(1));
    EXPECT_EQ(messages().has("ClearBelowTopAndSafeDistCntSet"), has(2));
    EXPECT_EQ(messages().has("ClearBelowBottomCntSet"), has(3));
    EXPECT_EQ(messages().has("BotHigherTopCntSet"), has(4));
    const std::vector<vqCContourStatus> s = states();
    if (c.findings.empty()) {
        EXPECT_TRUE(s.empty()) << "a contour without findings has no state";
        return;
    }
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].contour(), mRamp->identity());
    const int top = has(4) ? 2 : (has(1) || has(2)) ? 1 : 0;
    const int bottom = has(3) || has(4) ? 2 : 0;
    EXPECT_EQ(s[0].state, bottom ? 2 : 1);
    EXPECT_EQ(s[0].topState, top);
    EXPECT_EQ(s[0].bottomState, bottom);
    if (has(1)) {
        EXPECT_EQ(messages().find("ClearBelowTopCntSet")->msText, "Clearance plane belop top for 1 contours");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurvFindings,
    testing::Values(HeightCase{"S20", 20, 5, 0, 0, {}}, HeightCase{"S15IsDistanceAboveTop", 15, 5, 0, 0, {}},
                    HeightCase{"S12", 12, 5, 0, 0, {2}}, HeightCase{"S10IsTop", 10, 5, 0, 0, {1, 2}},
                    HeightCase{"S8", 8, 5, 0, 0, {1, 2}}, HeightCase{"S0IsBottom", 0, 5, 0, 0, {1, 2, 3}},
                    HeightCase{"SMinus1", -1, 5, 0, 0, {1, 2, 3}},
                    HeightCase{"TopWithoutDistance", 10, 0, 0, 0, {1}},
                    HeightCase{"StockRaisesTheTop", 20, 5, 6, 0, {2}},
                    HeightCase{"ZoffsetShiftsBoth", 12, 5, 0, 5, {1, 2}},
                    HeightCase{"StockBeyondTheExtent", 20, 5, -11, 0, {4}},
                    HeightCase{"BottomEqualToTop", 20, 5, -10, 0, {}},
                    HeightCase{"NaNClearance", kNaN, 5, 0, 0, {}},
                    HeightCase{"NaNStock", -5, 5, kNaN, 0, {3}}),
    [](const testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.what); });

// Several contours: each counts in its own messages, and the four messages are posted in their order
// with their marks; a later check without findings takes them and their marks away.
TEST_F(CurvContours, CountedMessagesComeInTheirOrderWithTheirMarksAndGoWithThem) {
    zxRef<zxCurveObject> high = zxCurvRamp(30, 40);
    zxRef<zxCurveObject> flat = zxCurvRamp(0, 0);
    contours(zxCurvContoursOf({{mRamp->identity()}, {high->identity()}, {flat->identity()}}));
    heights(2, 5, -10.5);
    // ramp: bottom 0, top -0.5 (findings 2, 4); high: bottom 30, top 29.5 (1, 2, 3, 4); flat: bottom 0,
    // top -10.5 (4).
    EXPECT_EQ(counted(), std::vector<std::string>(std::begin(kCounted), std::end(kCounted)));
    EXPECT_EQ(messages().find("BotHigherTopCntSet")->msText, "Bottom higher than top for 3 contours");
    EXPECT_EQ(messages().find("BotHigherTopCntSet")->mnLevel, 2);
    EXPECT_EQ(messages().find("BotHigherTopCntSet")->mnSeverity, 3);
    EXPECT_EQ(messages().find("ClearBelowTopCntSet")->mnSeverity, 2);
    EXPECT_EQ(messages().find("ClearBelowBottomCntSet")->mnSeverity, 3);
    EXPECT_EQ(messages().find("ClearBelowTopAndSafeDistCntSet")->mnSeverity, 2);
    EXPECT_EQ(messages().find("ClearBelowTopAndSafeDistCntSet")->msText,
              "Clearance plane below top plus safetydistance for 2 contours");
    EXPECT_EQ(flags("*STOCK_HEIGHT") & 0xC, 0xC);
    EXPECT_EQ(flags("*ZOFFSET") & 0xC, 0xC);
    EXPECT_EQ(flags("*SICHEBENE") & 0xC, 0xC);
    EXPECT_EQ(flags("*SICHDIST") & 0xC, 0x4);
    ASSERT_EQ(states().size(), 3u);

    heights(50, 5);
    EXPECT_TRUE(counted().empty());
    for (const char* name : {"*STOCK_HEIGHT", "*ZOFFSET", "*SICHEBENE", "*SICHDIST"})
        EXPECT_EQ(flags(name) & 0xC, 0) << name;
    EXPECT_TRUE(states().empty());
}

// Only finding 2: its four warning marks, no error mark.
TEST_F(CurvContours, EachMessageSetsItsOwnMarks) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    heights(12, 5);
    EXPECT_EQ(counted(), std::vector<std::string>{"ClearBelowTopAndSafeDistCntSet"});
    for (const char* name : {"*STOCK_HEIGHT", "*ZOFFSET", "*SICHEBENE", "*SICHDIST"})
        EXPECT_EQ(flags(name) & 0xC, 0x4) << name;
    heights(-20, 5, -11);
    EXPECT_EQ(counted(),
              std::vector<std::string>({"BotHigherTopCntSet", "ClearBelowTopCntSet", "ClearBelowBottomCntSet",
                                        "ClearBelowTopAndSafeDistCntSet"}));
}

TEST_F(CurvContours, AMarkSetByHandStaysWhileNoneOfTheMessagesIsListed) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    ASSERT_TRUE(counted().empty());
    ASSERT_TRUE(set().setFlags("*ZOFFSET", short(flags("*ZOFFSET") | 0x8)));
    mJob->checkContourState("Contour");
    EXPECT_EQ(flags("*ZOFFSET") & 0x8, 0x8);
}

// Inaccessible contours count only in "NoCntAcc" and carry the error state alone.
TEST_F(CurvContours, InaccessibleContoursAreCountedAndMarkedInTheirState) {
    zxRef<zxCurveObject> erased = zxCurvRamp(0, 10);
    erased->setAccessible(false);
    contours(zxCurvContoursOf({{erased->identity()}, {mRamp->identity()}}));
    const vqCJobMessage* note = messages().find("NoCntAcc");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->msText, "1 of 2 contours are not accessible");
    EXPECT_EQ(note->mnLevel, 0);
    EXPECT_EQ(note->mnSeverity, 4);
    const std::vector<vqCContourStatus> s = states();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].contour(), erased->identity());
    EXPECT_EQ(s[0].state, 2);
    EXPECT_EQ(s[0].topState, 0);
    EXPECT_EQ(s[0].bottomState, 0);
    EXPECT_TRUE(counted().empty());

    contours(zxCurvContoursOf({{mRamp->identity()}}));
    EXPECT_FALSE(messages().has("NoCntAcc"));
}

TEST_F(CurvContours, MissingContoursArePostedAndGoWithTheFirstContour) {
    ASSERT_TRUE(messages().has("MissingContours"));
    EXPECT_EQ(messages().find("MissingContours")->msText, "Missing contours");
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    EXPECT_FALSE(messages().has("MissingContours"));
    contours(vqCContourSet());
    EXPECT_TRUE(messages().has("MissingContours"));
}

// The heights are taken of the contour as trimmed: a cut end lowers its top.
TEST_F(CurvContours, TheTrimmedContourIsJudged) {
    contours(zxCurvContoursOf({{mRamp->identity(), 0.0, 0.0, 5.0}}));
    heights(12, 5);
    EXPECT_TRUE(counted().empty()) << "the trimmed contour's top lies below 7";
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    EXPECT_EQ(counted(), std::vector<std::string>{"ClearBelowTopAndSafeDistCntSet"});
}

// Trims against a 10 long contour rising to z 8, ahead of the ramp to z 10, under the clearance plane 8
// and the safety distance 5: what the trimmed contour's state holds, and how many contours each of the
// two top findings counts.
struct TrimStateCase {
    const char* name;
    double start, end;
    int state, topState;
    int belowTop, belowTopAndDistance;
};

void PrintTo(const TrimStateCase& c, std::ostream* os) {
    *os << c.name;
}

class CurvTrimmedStates : public CurvContours, public testing::WithParamInterface<TrimStateCase> {};

// Trims that leave nothing of the contour leave it whole: it has no heights to judge, and the job
// cannot machine it, so it has the error state an inaccessible contour has and raises no height
// finding, where judged whole it would count in both. A contour with trims that leave a little is
// judged as trimmed, and one without trims as it is.
TEST_P(CurvTrimmedStates, AContourTrimmedToNothingIsAnErrorWithoutHeightFindings) {
    const TrimStateCase& c = GetParam();
    const zxRef<zxCurveObject> rising = zxCurvContour({{0, 0, 0}, {6, 0, 8}});
    contours(zxCurvContoursOf({{rising->identity(), 0.0, c.start, c.end}, {mRamp->identity()}}));
    heights(8, 5);
    const std::vector<vqCContourStatus> s = states();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].contour(), rising->identity());
    EXPECT_EQ(s[0].state, c.state);
    EXPECT_EQ(s[0].topState, c.topState);
    EXPECT_EQ(s[0].bottomState, 0);
    EXPECT_EQ(s[1].contour(), mRamp->identity());
    EXPECT_EQ(s[1].state, 1) << "the ramp is judged as ever";
    const auto text = [&](const char* key) {
        const vqCJobMessage* m = messages().find(key);
        return m ? m->msText : std::string("(none)");
    };
    EXPECT_EQ(text("ClearBelowTopCntSet"),
              "Clearance plane belop top for " + std::to_string(c.belowTop) + " contours");
    EXPECT_EQ(text("ClearBelowTopAndSafeDistCntSet"), "Clearance plane below top plus safetydistance for " +
                                                          std::to_string(c.belowTopAndDistance) +
                                                          " contours");
    EXPECT_FALSE(messages().has("ClearBelowBottomCntSet"));
    EXPECT_FALSE(messages().has("BotHigherTopCntSet"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurvTrimmedStates,
    testing::Values(TrimStateCase{"StartAndEndLeaveNothing", 6, 6, 2, 0, 1, 1},
                    TrimStateCase{"StartAlonePastTheLength", 15, 0, 2, 0, 1, 1},
                    TrimStateCase{"ExactlyTheLength", 4, 6, 2, 0, 1, 1},
                    // From 6 to 6.5 along: its top at 5.2, below the plane but within the distance.
                    TrimStateCase{"ALittleLeft", 6, 3.5, 1, 1, 1, 2},
                    TrimStateCase{"NoTrims", 0, 0, 1, 1, 2, 2},
                    TrimStateCase{"ANegativeTrimCutsNothing", -6, 0, 1, 1, 2, 2}),
    [](const testing::TestParamInfo<TrimStateCase>& info) { return std::string(info.param.name); });

// Nothing the check does becomes an undo step, and the setting is put back, also after a failure it
// swallows (here the safety distance it cannot read, after the contours were taken).
TEST_F(CurvContours, UndoIsOffWhileItRunsAndPutBackAfterAFailure) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    heights(12, 5);
    for (const bool wasOff : {false, true}) {
        set().disableUndo(wasOff);
        set().clearUndoRecords();
        mJob->checkContourState("Contour");
        EXPECT_TRUE(set().undoRecords().empty());
        EXPECT_EQ(set().isUndoDisabled(), wasOff);
    }
    set().disableUndo(false);
    heights(50, 5);
    ASSERT_TRUE(set().remove("*SICHDIST"));
    ASSERT_TRUE(propSet(&set(), "*SICHEBENE", 1.0));
    EXPECT_NO_THROW(mJob->checkContourState("Contour"));
    EXPECT_FALSE(set().isUndoDisabled());
    EXPECT_TRUE(counted().empty()) << "the failure ended the check before its messages";
}

// Without its contours the check cannot begin, and says so to its caller.
TEST_F(CurvContours, AFailureBeforeTheUndoScopePassesToTheCaller) {
    ASSERT_TRUE(set().remove("Contour"));
    EXPECT_THROW(mJob->checkContourState("Contour"), bool);
    EXPECT_FALSE(set().isUndoDisabled());
}

// Every contour of a large set is flagged and has its state: ten times the contours take about ten
// times as long. States appended by the array's step of eight copied the ones before them once every
// eight contours, so that 20,000 contours took some eighty times as long as 2,000.
TEST_F(CurvContours, TenTimesTheFlaggedContoursTakeAboutTenTimesAsLong) {
    heights(5, 5);
    std::vector<zxRef<zxCurveObject>> ramps;
    const auto check = [&](std::size_t n) {
        vqCContourSet many;
        while (ramps.size() < n)
            ramps.push_back(zxCurvRamp(0, 10));
        for (std::size_t i = 0; i < n; ++i)
            many.add(ramps[i]->identity());
        contours(many);
        const double seconds = zxSecondsOf([&] { mJob->checkContourState("Contour"); });
        EXPECT_EQ(states().size(), n);
        return seconds;
    };
    zxExpectTenTimesTakeAboutTenTimesAsLong(check, 2000, "flagged contours");
}

} // namespace
