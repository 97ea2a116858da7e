// The host's temporary graphics as the stand-in records them, its drawing helpers, colours by
// AutoCAD index, and the feedback base's calls of show and hide.
#include "vqCColor.h"
#include "vqCGeMatrix.h"
#include "vqFeedbackImps.h"
#include "vqIBaseDocument1.h"
#include "vqIfGenValue.h"
#include "zxDocument.h"
#include "zxGeomObjects.h"
#include "zxTmpGraphics.h"

#include <gtest/gtest.h>

namespace {

TEST(HostColor, AcadIndicesGiveTheirColourValuesAndOthersAreRefused) {
    // Colour values are packed as 0xRRGGBB, so index 5, blue, must give 0x0000FF; a setter that
    // swapped red and blue would fail on 1 and 5 but still pass on 6 and 7.
    const std::pair<int, unsigned> known[] = {{1, 0xFF0000}, {5, 0x0000FF}, {6, 0xFF00FF}, {7, 0xFFFFFF}};
    for (const auto& [index, value] : known) {
        vqCColor color;
        EXPECT_TRUE(color.setFromAcadColorIndex(index));
        EXPECT_EQ(color.colorValue(), value) << index;
    }
    vqCColor color;
    // Index 3 puts green in first, so the check after the refused 256 can tell an untouched colour
    // from one that was reset.
    color.setFromAcadColorIndex(3);
    EXPECT_FALSE(color.setFromAcadColorIndex(256));
    EXPECT_EQ(color.colorValue(), 0x00FF00u) << "a refused index leaves the colour";
}

TEST(HostGraphics, TheDocumentHandsOutANewRecorderPerRequestAndKeepsThem) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIBaseDocument1* base = nullptr;
    ASSERT_EQ(document->getBaseDocument(&base), 0);
    vqIBaseTmpGraphics* a = nullptr;
    vqIBaseTmpGraphics* b = nullptr;
    ASSERT_EQ(base->getTmpGraphics(&a), 0);
    ASSERT_EQ(base->getTmpGraphics(&b), 0);
    EXPECT_NE(a, b);
    ASSERT_EQ(document->tmpGraphics().size(), 2u);
    // Two references: one held by the document's list, one handed out with the request. The caller
    // gives its own back with relRef below.
    EXPECT_EQ(document->tmpGraphics()[0]->refCount(), 2);
    a->relRef();
    b->relRef();
    base->relRef();
    document->setBaseDocument(false);
    // base still holds the old, released pointer here, so the null check after this call proves
    // that a failed request clears its output.
    EXPECT_EQ(document->getBaseDocument(&base), 2);
    EXPECT_EQ(base, nullptr);
}

TEST(HostGraphics, HelpersRecordArrowsContoursAndLabelsInOrder) {
    zxRef<zxTmpGraphics> g = zxTmpGraphics::create();
    EXPECT_EQ(drawVector(g.get(), vqCGeVector(0, 0, 5), vqCGePoint(1, 2, 3), 4, 0xFF, 1), 0);
    // A zero vector has no direction to normalise, so the helper answers 2 and records nothing, as
    // does the call without graphics; the count of three primitives below depends on both.
    EXPECT_EQ(drawVector(g.get(), vqCGeVector(0, 0, 0), vqCGePoint(1, 2, 3), 4, 0xFF, 1), 2);
    EXPECT_EQ(drawVector(nullptr, vqCGeVector(1, 0, 0), vqCGePoint(), 4, 0xFF, 1), 2);
    zxRef<zxCurveObject> contour =
        zxCurveObject::contour("c", {{vqCGePoint(0, 0, 0), 0.0}, {vqCGePoint(10, 0, 0), 0.0}}, false);
    vqTArray<vqCGePoint> points(8);
    // One call records two primitives: the contour as a polyline in 0xAA, then its name as a text
    // of height 2.0 in 0xBB.
    EXPECT_EQ(drawContour(g.get(), vqIUnknownPtr(contour->identity()), false, 0xAA, 1, "Prf", vqCGeMatrix(),
                          2.0, 0xBB, 1, points),
              0);
    EXPECT_EQ(points.count(), 0u) << "the stand-in leaves the point list alone";
    ASSERT_EQ(g->primitives().size(), 3u);
    const auto& arrow = g->primitives()[0];
    EXPECT_EQ(arrow.meKind, zxTmpGraphics::eVector);
    EXPECT_EQ(arrow.mDirection, vqCGeVector(0, 0, 1)) << "the direction only";
    EXPECT_EQ(arrow.mdSize, 4.0);
    const auto& line = g->primitives()[1];
    EXPECT_EQ(line.meKind, zxTmpGraphics::ePolyline);
    EXPECT_EQ(line.mPoints.size(), 2u);
    EXPECT_EQ(line.mnColor, 0xAAu);
    const auto& label = g->primitives()[2];
    EXPECT_EQ(label.msText, "Prf");
    EXPECT_EQ(label.mdSize, 2.0);
    EXPECT_EQ(label.mnColor, 0xBBu);
    // The label stands 0.2 to the right of and above the contour's first point at the origin, not
    // on it.
    EXPECT_NEAR(label.mPoints[0].x(), 0.2, 1e-12);
    EXPECT_NEAR(label.mPoints[0].y(), 0.2, 1e-12);
}

TEST(HostGraphics, TheLightweightFaceCanBeTakenAway) {
    zxRef<zxTmpGraphics> g = zxTmpGraphics::create(false);
    EXPECT_EQ(g->queryInterface("vqILWBaseTmpGraphics"), nullptr);
    // The pointer comes back untyped and with a reference added, so it is cast to the very
    // interface asked for and then released.
    void* base = g->queryInterface("vqIBaseTmpGraphics");
    ASSERT_NE(base, nullptr);
    static_cast<vqIBaseTmpGraphics*>(base)->relRef();
}

// A feedback implementation that counts the base's calls.
class CountingFb : public vqCFbImpImp {
public:
    int nShown = 0;
    int nHidden = 0;
    // The null test comes first because building a std::string from a null pointer is undefined.
    bool isRelevantProperty(const char* name) override { return name && std::string(name) == "A"; }
    void show() override { ++nShown; }
    void hide() override { ++nHidden; }
    ~CountingFb() override = default;
};

TEST(HostFeedbackBase, ShowsOnRelevantChangesWhileShownAndHidesWhenAsked) {
    CountingFb* fb = new CountingFb;
    // This reference keeps the object alive through the test and is paired with the _relRef at its
    // end.
    fb->_addRef();
    fb->propertyChanged("A", nullptr);
    EXPECT_EQ(fb->nShown, 0) << "not shown";
    fb->showFeedback(true);
    EXPECT_EQ(fb->nShown, 1);
    fb->propertyChanged("A", nullptr);
    fb->propertyAdded("A", nullptr);
    fb->propertyRemoved("A", nullptr);
    fb->propertyFlagsChanged("A", nullptr);
    fb->propertyChanged("B", nullptr);
    // One show came from showFeedback(true) and four from the notifications for "A"; "B" is not
    // relevant and adds none.
    EXPECT_EQ(fb->nShown, 5);
    fb->showFeedback(false);
    fb->clearFbData();
    fb->propertySetDeleted(nullptr);
    // showFeedback(false), clearFbData and propertySetDeleted each hide once, even though the
    // feedback is no longer shown after the first.
    EXPECT_EQ(fb->nHidden, 3);
    EXPECT_FALSE(fb->init(vqIfPtr<vqIZxObject1>())) << "no job";
    fb->_relRef();
}

} // namespace
