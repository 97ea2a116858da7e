// The host's own feedback classes: the job lists them for its views, each draws into a graphics of its
// own when shown (in the job's frame, as large as the job's tool) and lets it go when hidden, shown
// anew or ended with its job.
#include "vqCCycleJobDefImp.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqFeedbackImps.h"
#include "vqIPropertySetObject.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIfGenValue.h"
#include "vqIfImp.h"
#include "zxDocDescription.h"
#include "zxDocument.h"
#include "zxExports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Primitive = zxTmpGraphics::Primitive;

// A job of the cycle in a new metric document described by the text; the job goes with the fixture.
class FeedbackJob {
public:
    FeedbackJob(bool (*factory)(const char*, vqIZentroxModel1*, vqIUnknown**), const char* cycle,
                const std::string& description) {
        zxDocDescription read;
        std::string error;
        EXPECT_TRUE(zxReadDocDescription(description, *mDocument, read, error)) << error;
        EXPECT_TRUE(factory(cycle, mDocument->model(), &mpJob));
        auto* object = static_cast<vqIPropertySetObject*>(mpJob->queryInterface("vqIPropertySetObject"));
        mpSet = object->getPropertySet();
        object->relRef();
        EXPECT_TRUE(zxAttachDocRefs(read, *mDocument, *mpSet, error)) << error;
        vqIfPtr<vqIZxCycleJobDef1> face(mpJob);
        mpBase = dynamic_cast<vqCCycleJobDefImp*>(face.typed());
    }
    ~FeedbackJob() {
        if (mpJob) mpJob->relRef();
    }
    // Ends the job (and with it its feedback) before the fixture does.
    void end() { std::exchange(mpJob, nullptr)->relRef(); }

    std::vector<vqIFeedback1*> faces() const { return mpBase->feedbackFaces(); }
    // What the face draws when shown, hidden again afterwards.
    std::vector<Primitive> drawnBy(vqIFeedback1* face) {
        const std::size_t first = mDocument->tmpGraphics().size();
        face->showFeedback(true);
        std::vector<Primitive> drawn;
        for (std::size_t k = first; k < mDocument->tmpGraphics().size(); ++k)
            for (const Primitive& p : mDocument->tmpGraphics()[k]->primitives())
                drawn.push_back(p);
        face->showFeedback(false);
        return drawn;
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    vqIUnknown* mpJob = nullptr;
    vqCPrPropertySet* mpSet = nullptr;
    vqCCycleJobDefImp* mpBase = nullptr;
};

const char* nameOf(vqIFeedback1* face) {
    auto* named = static_cast<vqINamedFeedback1*>(face->queryInterface("vqINamedFeedback1"));
    if (!named) return nullptr;
    const char* name = named->name();
    named->relRef();
    return name;
}

TEST(HostFeedbackFaces, TheJobListsTheHostsFeedbackInTheOrderMadeAndNotTheProfileFeedback) {
    FeedbackJob iso(vqZxNewIsoDef, "Iso", "{}");
    ASSERT_EQ(iso.faces().size(), 3u);
    EXPECT_STREQ(nameOf(iso.faces()[0]), "");
    EXPECT_STREQ(nameOf(iso.faces()[1]), "Surfaces");
    EXPECT_STREQ(nameOf(iso.faces()[2]), "Surfaces_iso");

    // Scal's profile feedback is held by the job too, but its set shows it as a view.
    FeedbackJob scal(vqZxNewScalDef, "Scal", "{}");
    EXPECT_EQ(scal.mpBase->feedbackCount(), 3u);
    ASSERT_EQ(scal.faces().size(), 2u);
    EXPECT_EQ(scal.faces()[1]->queryInterface("vqINamedFeedback1"), nullptr) << "the sync-line feedback";
}

// A frame whose Z is the document's X: what lies in its XY plane has the document's X of its origin.
const char kSideFrame[] = R"({"tools": [{"name": "T8", "Diameter": 8}],
    "frames": [{"name": "Side", "origin": [3, 0, 0], "x": [0, 1, 0], "y": [0, 0, 1], "z": [1, 0, 0]}],
    "job": {"Tool": "T8", "FrameRef": "Side"}})";

TEST(HostFeedbackDrawing, ThePlungePointAndTheToolAreCirclesInTheFramesPlaneAsLargeAsTheTool) {
    FeedbackJob zfin(vqZxNewZfinDef, "Zfin", kSideFrame);
    ASSERT_EQ(zfin.faces().size(), 2u);
    EXPECT_TRUE(zfin.drawnBy(zfin.faces()[1]).empty()) << "no plunge point given";
    ASSERT_TRUE(zfin.mpSet->setPropValueAs("Plungepoint", vqCPointData(true, vqCGePoint(3, 5, 5))));

    const std::vector<Primitive> plunge = zfin.drawnBy(zfin.faces()[1]);
    ASSERT_EQ(plunge.size(), 2u);
    EXPECT_EQ(plunge[0].meKind, zxTmpGraphics::ePoint);
    EXPECT_EQ(plunge[0].mPoints[0], vqCGePoint(3, 5, 5));
    EXPECT_EQ(plunge[0].mdSize, 4.0);
    const std::vector<Primitive> standard = zfin.drawnBy(zfin.faces()[0]);
    ASSERT_EQ(standard.size(), 4u);
    // The circles: about the plunge point and the frame's origin, of the tool's radius, in the plane.
    for (const auto& [circle, centre] :
         {std::pair{plunge[1], vqCGePoint(3, 5, 5)}, std::pair{standard[3], vqCGePoint(3, 0, 0)}}) {
        EXPECT_EQ(circle.meKind, zxTmpGraphics::ePolyline);
        EXPECT_TRUE(circle.mbClosed);
        ASSERT_GE(circle.mPoints.size(), 12u);
        for (const vqCGePoint& p : circle.mPoints) {
            EXPECT_NEAR(p.x(), 3.0, 1e-9);
            EXPECT_NEAR(std::hypot(p.y() - centre.y(), p.z() - centre.z()), 4.0, 1e-9);
        }
    }
    // The frame's axes from its origin, the tool's diameter long, in red, green and blue.
    const vqCGeVector axes[] = {vqCGeVector(0, 1, 0), vqCGeVector(0, 0, 1), vqCGeVector(1, 0, 0)};
    const unsigned colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(standard[k].meKind, zxTmpGraphics::eVector);
        EXPECT_EQ(standard[k].mPoints[0], vqCGePoint(3, 0, 0));
        EXPECT_EQ(standard[k].mDirection, axes[k]);
        EXPECT_EQ(standard[k].mdSize, 8.0);
        EXPECT_EQ(standard[k].mnColor, colours[k]);
    }
}

TEST(HostFeedbackDrawing, ShowingDrawsAnewAndHidingOrTheJobsEndLetsTheGraphicsGo) {
    FeedbackJob cast(vqZxNewCastDef, "Cast", kSideFrame);
    vqIFeedback1* standard = cast.faces().at(0);
    const auto& graphics = cast.mDocument->tmpGraphics();
    standard->showFeedback(true);
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(graphics[0]->refCount(), 2) << "the document's and the feedback's";
    EXPECT_EQ(graphics[0]->updates(), std::vector<int>{1});
    standard->showFeedback(true);
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[0]->refCount(), 1);
    EXPECT_EQ(graphics[1]->primitives().size(), 4u);
    standard->showFeedback(false);
    EXPECT_FALSE(standard->isShown());
    EXPECT_EQ(graphics[1]->refCount(), 1);

    standard->showFeedback(true);
    ASSERT_EQ(graphics.size(), 3u);
    cast.end(); // shown to the last: the feedback ends with its job and gives its graphics back
    EXPECT_EQ(graphics[2]->refCount(), 1);
}

TEST(HostFeedbackDrawing, ADocumentWithoutViewsGetsNothingDrawn) {
    FeedbackJob cast(vqZxNewCastDef, "Cast", kSideFrame);
    cast.mDocument->setBaseDocument(false);
    cast.faces().at(0)->showFeedback(true);
    EXPECT_TRUE(cast.faces().at(0)->isShown());
    EXPECT_TRUE(cast.mDocument->tmpGraphics().empty());
    cast.faces().at(0)->showFeedback(false);
}

TEST(HostFeedbackDrawing, AContourSetIsDrawnInItsColourWhereTheHostKnowsTheIndex) {
    FeedbackJob curv(vqZxNewCurvDef, "Curv",
                     R"({"contours": [{"name": "C", "points": [[0, 0, 0], [9, 0, 0]]}],
                                                "job": {"Contour": ["C"]}})");
    // The module's own, in colour 65, which the stand-in's colours do not know: yellow.
    const std::vector<Primitive> own = curv.drawnBy(curv.faces().at(1));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].mnColor, 0xFFFF00u);
    EXPECT_EQ(own[0].mPoints.size(), 2u);
    // One more, in colour 6 (magenta), which the job holds as it holds its own.
    auto* magenta = new vqIfImp<vqCContoursetFbImp>;
    const vqIfPtr<vqIZxObject1> job(curv.mpJob);
    ASSERT_TRUE(magenta->init(job, "Again", "Contour", "Toolposition", 6));
    const std::vector<Primitive> again = curv.drawnBy(curv.faces().at(2));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].mnColor, 0xFF00FFu);
}

} // namespace
