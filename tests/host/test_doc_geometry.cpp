// The document's curves and surfaces: what the curve and surface utilities answer over them, a
// described document's geometry in a job's contour and surface sets, and its travel through a
// document file.
#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCSurfaceIfUtil.h"
#include "vqICfgIO1.h"
#include "vqIPersistent1.h"
#include "vqIPropertySetObject.h"
#include "vqIVectorAssociate.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "vqStoredBlocks.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxDirection.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxGeomObjects.h"
#include "zxhostStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const std::string kDataDir = ZX_TEST_DATA_DIR "/doc/";

std::unique_ptr<vqCGeContour> contourOf(vqIUnknown* object, double tol) {
    vqCGeContour* c = nullptr;
    vqCCurveIfUtil(object).getGeContour(tol, c);
    return std::unique_ptr<vqCGeContour>(c);
}

TEST(CurveUtility, AContourIsAccessibleUntilErasedAndGivesItsChords) {
    zxRef<zxCurveObject> c = zxCurveObject::contour(
        "C", {{vqCGePoint(0, 0, 0), 0}, {vqCGePoint(10, 0, 0), 0}, {vqCGePoint(10, 5, 2), 0}}, false);
    vqCCurveIfUtil util(c->identity());
    EXPECT_TRUE(util.isAccessible());
    EXPECT_FALSE(util.isClosed());
    vqCGePoint start, end;
    ASSERT_TRUE(util.getStartPoint(start));
    ASSERT_TRUE(util.getEndPoint(end));
    EXPECT_EQ(start, vqCGePoint(0, 0, 0));
    EXPECT_EQ(end, vqCGePoint(10, 5, 2));
    vqCGePoint p;
    EXPECT_FALSE(util.isAPoint(1e-6, vqCGeMatrix(), p));
    EXPECT_FALSE(util.isACircle(1e-6, vqCGeMatrix(), p));
    EXPECT_EQ(contourOf(c->identity(), 0.01)->points().size(), 3u);
    c->setAccessible(false);
    EXPECT_FALSE(util.isAccessible());
    vqCGeContour* none = reinterpret_cast<vqCGeContour*>(1);
    EXPECT_FALSE(util.getGeContour(0.01, none));
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(util.getStartPoint(p));
}

struct ArcCase {
    double bulge, tol;
    double radius;
    vqCGePoint center;
};

class CurveArcs : public testing::TestWithParam<ArcCase> {};

// The arc from (0, 0) to (10, 0): its chords stay within the tolerance of the circle and their
// vertices lie on it.
TEST_P(CurveArcs, ChordsStayWithinTheTolerance) {
    const ArcCase& c = GetParam();
    zxRef<zxCurveObject> arc =
        zxCurveObject::contour("A", {{vqCGePoint(0, 0, 0), c.bulge}, {vqCGePoint(10, 0, 0), 0}}, false);
    std::unique_ptr<vqCGeContour> contour = contourOf(arc->identity(), c.tol);
    ASSERT_TRUE(contour);
    const auto& points = contour->points();
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.back(), vqCGePoint(10, 0, 0));
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(std::hypot(points[i].x() - c.center.x(), points[i].y() - c.center.y()), c.radius, 1e-9);
        if (i == 0) continue;
        const double mx = (points[i - 1].x() + points[i].x()) / 2,
                     my = (points[i - 1].y() + points[i].y()) / 2;
        EXPECT_LE(c.radius - std::hypot(mx - c.center.x(), my - c.center.y()), c.tol + 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveArcs,
                         testing::Values(ArcCase{1.0, 0.01, 5, {5, 0, 0}}, // half circle to the right
                                         ArcCase{-1.0, 0.1, 5, {5, 0, 0}}, // half circle to the left
                                         ArcCase{0.41421356237309503, 0.001, 7.0710678118654755, {5, 5, 0}}));

// A tolerance no number of chords reaches (a job's precision of 1e-300) gives the most chords an arc
// is given, each vertex still on the circle.
TEST(CurveArcsBound, ATolerancePastAnyChordCountTakesTheMost) {
    zxRef<zxCurveObject> arc =
        zxCurveObject::contour("A", {{vqCGePoint(0, 0, 0), 1.0}, {vqCGePoint(10, 0, 0), 0}}, false);
    std::unique_ptr<vqCGeContour> contour = contourOf(arc->identity(), 1e-300);
    ASSERT_TRUE(contour);
    EXPECT_EQ(contour->points().size(), 4097u);
    for (const vqCGePoint& p : contour->points())
        EXPECT_NEAR(std::hypot(p.x() - 5, p.y()), 5, 1e-9);
}

// So does a circle, whose chord angle rounds to 0 once its radius passes some 1e16 times the
// tolerance: the count of chords is bounded before it becomes a whole number, which an infinity is not.
TEST(CurveArcsBound, ACircleTooLargeForItsToleranceTakesTheMostChords) {
    for (const double radius : {1e14, 1e308}) {
        zxRef<zxCurveObject> circle =
            zxCurveObject::circle("H", vqCGePoint(0, 0, 0), radius, vqCGeVector(0, 0, 1));
        std::unique_ptr<vqCGeContour> contour = contourOf(circle->identity(), 1e-3);
        ASSERT_TRUE(contour) << radius;
        EXPECT_EQ(contour->points().size(), 4096u) << radius;
    }
}

TEST(CurveUtility, APointAndACircleAnswerAsSuch) {
    zxRef<zxCurveObject> point = zxCurveObject::point("P", vqCGePoint(1, 2, 3));
    zxRef<zxCurveObject> circle = zxCurveObject::circle("H", vqCGePoint(4, 5, 6), 2, vqCGeVector(0, 0, 3));
    vqCGePoint p;
    EXPECT_TRUE(vqCCurveIfUtil(point->identity()).isAPoint(1e-6, vqCGeMatrix(), p));
    EXPECT_EQ(p, vqCGePoint(1, 2, 3));
    EXPECT_FALSE(vqCCurveIfUtil(point->identity()).isACircle(1e-6, vqCGeMatrix(), p));
    EXPECT_FALSE(vqCCurveIfUtil(circle->identity()).isAPoint(1e-6, vqCGeMatrix(), p));
    EXPECT_TRUE(vqCCurveIfUtil(circle->identity()).isACircle(1e-6, vqCGeMatrix(), p));
    EXPECT_EQ(p, vqCGePoint(4, 5, 6));
    EXPECT_TRUE(vqCCurveIfUtil(circle->identity()).isClosed());
    // A frame whose Z axis is the model's X: the circle does not lie in its plane.
    vqCGeMatrix side;
    side.setToRotation(1.5707963267948966, vqCGeVector(0, 1, 0), vqCGePoint());
    EXPECT_FALSE(vqCCurveIfUtil(circle->identity()).isACircle(1e-6, side, p));
    std::unique_ptr<vqCGeContour> round = contourOf(circle->identity(), 0.001);
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->isClosed());
    EXPECT_NEAR(round->length(), 2 * 3.14159265358979 * 2, 0.01);
    // A curve of one place within the tolerance is a point too.
    zxRef<zxCurveObject> dot =
        zxCurveObject::contour("D", {{vqCGePoint(1, 1, 1), 0}, {vqCGePoint(1, 1, 1.0000001), 0}}, false);
    EXPECT_TRUE(vqCCurveIfUtil(dot->identity()).isAPoint(1e-6, vqCGeMatrix(), p));
    EXPECT_EQ(p, vqCGePoint(1, 1, 1));
}

TEST(SurfaceUtility, AnAccessibleSurfaceGivesItsLoopPointAndNormal) {
    zxRef<zxSurfaceObject> s = zxSurfaceObject::create("S", vqCGePoint(1, 2, 3), vqCGeVector(0, 0, 5));
    vqCSurfaceIfUtil util(s->identity());
    vqCGePoint p;
    vqCGeVector n;
    EXPECT_TRUE(util.isAccessible());
    ASSERT_TRUE(util.getLoopPoint(p));
    ASSERT_TRUE(util.getNormalAtPoint(p, n));
    EXPECT_EQ(p, vqCGePoint(1, 2, 3));
    EXPECT_EQ(n, vqCGeVector(0, 0, 1));
    s->setAccessible(false);
    EXPECT_FALSE(util.getLoopPoint(p));
    zxRef<zxCurveObject> curve = zxCurveObject::point("P", vqCGePoint());
    EXPECT_FALSE(vqCSurfaceIfUtil(curve->identity()).isAccessible());
    EXPECT_FALSE(vqCCurveIfUtil(s->identity()).isAccessible());
}

TEST(Accessibility, CountsTheMembersThatAreNotAccessible) {
    zxRef<zxCurveObject> a = zxCurveObject::point("A", vqCGePoint());
    zxRef<zxCurveObject> b = zxCurveObject::point("B", vqCGePoint());
    zxRef<zxSurfaceObject> s = zxSurfaceObject::create("S", vqCGePoint(), vqCGeVector());
    b->setAccessible(false);
    vqCContourSet contours;
    contours.add(a->identity());
    contours.add(b->identity());
    contours.add(s->identity()); // a surface in a contour set is no curve
    unsigned count = 99;
    EXPECT_NE(checkAccessibility(contours, count), 0u);
    EXPECT_EQ(count, 2u);
    vqCSurfaceSet surfaces;
    surfaces.add(s->identity());
    EXPECT_NE(checkAccessibility(surfaces, count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_NE(checkAccessibility(vqCSurfaceSet(), count), 0u);
    EXPECT_EQ(count, 0u);
    // Found by identity through any face, in set order.
    auto* face = static_cast<vqIUnknown*>(b->queryInterface("vqIGePoint"));
    EXPECT_EQ(contours.find(face), 1);
    face->relRef();
    EXPECT_EQ(surfaces.find(a->identity()), -1);
    EXPECT_EQ(surfaces.find(nullptr), -1);
}

// ---- A described document's geometry in a job ----

class DescribedGeometry : public testing::Test {
protected:
    ~DescribedGeometry() override {
        std::fclose(mOut);
        std::fclose(mErr);
        std::remove(mPath.c_str());
    }
    static vqCPrPropertySet& setOf(vqIUnknown* job) {
        auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
        object->relRef();
        return *object->getPropertySet();
    }
    static std::string written(vqIUnknown* job, const char* key) {
        auto* io = static_cast<vqICfgIO1*>(job->queryInterface("vqICfgIO1"));
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(io->cfgWrite(out->unknown(), 3, 0), 0);
        io->relRef();
        for (const zxCfgRecord& r : out->records())
            if (r.msKey == key) return r.msValue;
        return std::string();
    }
    // What the job's sets and links reach.
    static void expectGeometry(vqIUnknown* job, zxDocument& document) {
        vqCPrPropertySet& set = setOf(job);
        vqCContourSet boundary;
        ASSERT_TRUE(set.getPropValueAs("Boundary", boundary));
        ASSERT_EQ(boundary.count(), 2);
        EXPECT_EQ(boundary.object(0), document.findObject("Outline")->identity());
        unsigned count = 0;
        checkAccessibility(boundary, count);
        EXPECT_EQ(count, 1u);
        std::unique_ptr<vqCGeContour> outline = contourOf(boundary.object(0), 0.01);
        ASSERT_TRUE(outline);
        EXPECT_TRUE(outline->isClosed());
        // A half circle of radius 10 bulges out of the square's right side.
        EXPECT_NEAR(outline->length(), 60 + 3.14159265358979 * 10, 0.05);
        vqCSurfaceSet surfaces;
        ASSERT_TRUE(set.getPropValueAs("AddSurfs", surfaces));
        checkAccessibility(surfaces, count);
        EXPECT_EQ(surfaces.count(), 2);
        EXPECT_EQ(count, 1u);
        short mode = 0;
        EXPECT_TRUE(set.getPropValueAs("MillAreaRef/MAMode", mode));
        EXPECT_EQ(mode, 1);
        vqCSurfaceSet group;
        EXPECT_TRUE(set.getPropValueAs("MillAreaRef/GroupSurfs0", group));
        EXPECT_EQ(group.find(document.findObject("Wall")->identity()), 1);
        EXPECT_EQ(written(job, "*BOUNDARY_COUNT"), "2");
        EXPECT_EQ(written(job, "*TOOL_DIAMETER"), "6");
    }

    std::string mPath = testing::TempDir() + "zx_doc_geometry.zxdb";
    std::FILE* mOut = std::tmpfile();
    std::FILE* mErr = std::tmpfile();
};

TEST_F(DescribedGeometry, TheJobsSetsHoldTheDescribedObjectsAndComeBackFromItsDocumentFile) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(zxLoadDocDescription(kDataDir + "cast-geometry.json", *document, description, error))
        << error;
    ASSERT_EQ(document->objects().size(), 9u);
    vqIUnknown* job = nullptr;
    ASSERT_TRUE(vqZxNewCastDef("Cast", document->model(), &job));
    ASSERT_TRUE(zxAttachDocRefs(description, *document, setOf(job), error)) << error;
    expectGeometry(job, *document);
    ASSERT_EQ(zxSaveJobDocument(job, false, mPath, mOut, mErr, document.get()), 0);
    job->relRef();

    zxRef<zxDbIStream> in = zxDbIStream::fromFile(mPath, std::make_shared<zxObjectRegistry>());
    ASSERT_TRUE(in);
    zxRef<zxDocument> loaded;
    std::uint32_t id = 0;
    std::string tag;
    ASSERT_TRUE(zxReadDocumentHead(*in, loaded, id, tag, error)) << error;
    ASSERT_EQ(loaded->objects().size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(loaded->objects()[i]->docName(), document->objects()[i]->docName());
        EXPECT_STREQ(loaded->objects()[i]->classTag(), document->objects()[i]->classTag());
    }
    ASSERT_TRUE(vqZxNewCastDef("Cast", loaded->model(), &job));
    auto* persistent = static_cast<vqIPersistent1*>(job->queryInterface("vqIPersistent1"));
    EXPECT_EQ(persistent->restore(in->stream()), 0);
    persistent->relRef();
    expectGeometry(job, *loaded);
    job->relRef();
}

TEST(DescribedGeometryRefused, WithTheFieldNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"contours": [{"name": "C"}]})", "/contours/0/points: this object needs it"},
        {R"({"contours": [{"name": "C", "points": []}]})", "/contours/0/points: a contour needs a point"},
        {R"({"contours": [{"name": "C", "points": [[0, 0]]}]})",
         "/contours/0/points/0: x, y, z and an optional bulge are needed"},
        {R"({"contours": [{"name": "C", "points": [[0, 0, 0]], "closed": 1}]})",
         "/contours/0/closed: true or false is needed"},
        {R"({"contours": [{"name": "C", "points": [[0, 0, 0]], "open": true}]})",
         "/contours/0/open: this object has no such member"},
        {R"({"points": [{"name": "P", "at": [0, 0, 0], "accessible": "no"}]})",
         "/points/0/accessible: true or false is needed"},
        {R"({"circles": [{"name": "H", "center": [0, 0, 0], "radius": 0}]})",
         "/circles/0/radius: a radius greater than 0 is needed"},
        {R"({"surfaces": [{"name": "S", "loopPoint": [0, 0, 0], "normal": [0, 0, 0]}]})",
         "/surfaces/0/normal: a normal may not be zero"},
        {R"({"points": [{"name": "P", "at": [0, 0, 0]}], "millingAreas": [{"name": "M", "GroupSurfs1": ["P"]}]})",
         "/millingAreas/0/GroupSurfs1/0: \"P\" is no surface of the description"},
    };
    for (const Case& c : cases) {
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        EXPECT_FALSE(zxReadDocDescription(c.text, *document, description, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A normal whose length no double holds, or whose square is below the smallest double, keeps its
// direction: before, the first became +Z and the second was refused as zero.
TEST(DescribedNormals, KeepTheirDirectionWhateverTheirLength) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(zxReadDocDescription(
        R"({"surfaces": [{"name": "Big", "loopPoint": [0, 0, 0], "normal": [1e200, 0, -1e200]}],
            "circles": [{"name": "Small", "center": [0, 0, 0], "radius": 1, "normal": [0, -1e-200, 0]}]})",
        *document, description, error))
        << error;
    vqCGeVector normal;
    auto* big = dynamic_cast<zxSurfaceObject*>(document->findObject("Big"));
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(big->getNormalAtPoint(vqCGePoint(), normal));
    EXPECT_NEAR(normal.x(), std::sqrt(0.5), 1e-15);
    EXPECT_EQ(normal.y(), 0.0);
    EXPECT_NEAR(normal.z(), -std::sqrt(0.5), 1e-15);
    auto* small = dynamic_cast<zxCurveObject*>(document->findObject("Small"));
    ASSERT_NE(small, nullptr);
    small->getNormal(normal);
    EXPECT_EQ(normal, vqCGeVector(0, -1, 0));
}

TEST(DescribedGeometryRefused, ASetOfTheWrongKindIsRefusedWhenAttached) {
    struct Case {
        const char* job;
        const char* error;
    };
    const Case cases[] = {
        {R"({"Boundary": ["P", "S"]})", "/job/Boundary/1: S is a surface, not a contour, point or circle"},
        {R"({"AddSurfs": ["P"]})", "/job/AddSurfs/0: P is a point, not a surface"},
        {R"({"Stepfactor": ["P"]})", "/job/Stepfactor: the job holds no contour or surface set of that name"},
        // A name that is no link of the job, read before the job's type was known, is refused when it is
        // made. (A reference job is refused while reading: a description holds no jobs.)
        {R"({"Holder": "P"})",
         "/job/Holder: the Cast job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
    };
    for (const Case& c : cases) {
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        const std::string text = std::string(R"({"points": [{"name": "P", "at": [0, 0, 0]}],)") +
                                 R"("surfaces": [{"name": "S", "loopPoint": [0, 0, 0]}], "job": )" + c.job +
                                 "}";
        ASSERT_TRUE(zxReadDocDescription(text, *document, description, error)) << error;
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(vqZxNewCastDef("Cast", document->model(), &job));
        auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
        EXPECT_FALSE(zxAttachDocRefs(description, *document, *object->getPropertySet(), error)) << c.job;
        EXPECT_EQ(error, c.error);
        object->relRef();
        job->relRef();
    }
}

TEST(StoredGeometry, EveryCutOfAStoredContourIsRefusedAndAWholeOneSavesTheSame) {
    zxRef<zxDocument> document = zxDocument::metric();
    document->addObject(
        *zxCurveObject::contour("C", {{vqCGePoint(0.1, 0, 3), 0.5}, {vqCGePoint(1, 2, 3), 0}}, true));
    document->addObject(*zxCurveObject::circle("H", vqCGePoint(1, 1, 1), 0.3, vqCGeVector(1, 0, 0)));
    document->addObject(*zxSurfaceObject::create("S", vqCGePoint(1e-7, 2, 3), vqCGeVector(0, 1, 0)));
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    ASSERT_EQ(zxSaveDocObjects(*document, *out), 0);
    const std::string bytes = out->bytes();
    auto restore = [](const std::string& b, zxRef<zxDocument>& into) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(b, std::make_shared<zxObjectRegistry>());
        into = zxDocument::metric();
        std::string error;
        while (!in->atEnd()) {
            std::uint32_t id = 0;
            vqCString tag;
            if (in->readObject(id, tag) != 0 || !zxRestoreDocObject(*into, *in, id, tag.str(), error))
                return false;
        }
        return true;
    };
    zxRef<zxDocument> again;
    ASSERT_TRUE(restore(bytes, again));
    zxRef<zxDbOStream> out2 = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    ASSERT_EQ(zxSaveDocObjects(*again, *out2), 0);
    EXPECT_EQ(out2->bytes(), bytes);
    for (std::size_t n = 9; n < bytes.size(); ++n) {
        zxRef<zxDocument> cut;
        // A cut between two objects leaves the ones before it; any other cut refuses.
        if (restore(bytes.substr(0, n), cut)) {
            EXPECT_LT(cut->objects().size(), 3u) << n;
        }
    }
}

// A contour of no vertex, which no description gives, saves (the host may hold one) but never loads.
TEST(StoredGeometry, AContourOfNoVertexIsRefusedNamed) {
    zxRef<zxDocument> document = zxDocument::metric();
    document->addObject(*zxCurveObject::contour("Empty", {}, false));
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    ASSERT_EQ(zxSaveDocObjects(*document, *out), 0);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(out->bytes(), std::make_shared<zxObjectRegistry>());
    zxRef<zxDocument> again = zxDocument::metric();
    std::uint32_t id = 0;
    vqCString tag;
    std::string error;
    ASSERT_EQ(in->readObject(id, tag), 0);
    EXPECT_FALSE(zxRestoreDocObject(*again, *in, id, tag.str(), error));
    EXPECT_NE(error.find("no vertex: a contour needs a point"), std::string::npos) << error;
    EXPECT_TRUE(again->objects().empty());
}

// From a fuzz reproducer: a surface and a circle whose normals are not of length 1 are made with the unit
// normals; read back from what they saved, they keep those normals to the last bit, so they save the same
// bytes again.
TEST(StoredGeometry, SkewNormalsComeBackToTheLastBit) {
    zxRef<zxDocument> document = zxDocument::metric();
    document->addObject(*zxSurfaceObject::create("Floor", vqCGePoint(5, 5, 0), vqCGeVector(1, 0, 1)));
    document->addObject(*zxCurveObject::circle("Hole", vqCGePoint(10, 10, 0), 2.5, vqCGeVector(1, 0, 1)));
    document->addObject(*zxSurfaceObject::create("Slope", vqCGePoint(0, 0, 0), vqCGeVector(0.3, -0.7, 2)));
    std::string bytes = [&] {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        EXPECT_EQ(zxSaveDocObjects(*document, *out), 0);
        return out->bytes();
    }();
    for (int round = 0; round < 3; ++round) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, std::make_shared<zxObjectRegistry>());
        zxRef<zxDocument> again = zxDocument::metric();
        while (!in->atEnd()) {
            std::uint32_t id = 0;
            vqCString tag;
            std::string error;
            ASSERT_EQ(in->readObject(id, tag), 0);
            ASSERT_TRUE(zxRestoreDocObject(*again, *in, id, tag.str(), error)) << error;
        }
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        ASSERT_EQ(zxSaveDocObjects(*again, *out), 0);
        EXPECT_EQ(out->bytes(), bytes) << "round " << round;
        bytes = out->bytes();
    }
    vqCGeVector normal;
    auto* floor = dynamic_cast<zxSurfaceObject*>(document->findObject("Floor"));
    ASSERT_NE(floor, nullptr);
    ASSERT_TRUE(floor->getNormalAtPoint(vqCGePoint(), normal));
    EXPECT_NEAR(normal.length(), 1.0, 1e-15);
    EXPECT_NEAR(normal.x(), std::sqrt(0.5), 1e-15);
}

} // namespace

// ---- Direction objects ----

namespace {

TEST(DirectionObjects, ADescribedDirectionBecomesAZfinJobsProjectionAndComesBackThroughTheFactory) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(zxReadDocDescription(
        R"({"directions": [{"name": "Down", "vector": [0, 0, -2]}], "job": {"BoundProjection": "Down"}})",
        *document, description, error))
        << error;
    vqIUnknown* job = nullptr;
    ASSERT_TRUE(vqZxNewZfinDef("Zfin", document->model(), &job));
    auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    vqCPrPropertySet& set = *object->getPropertySet();
    object->relRef();
    ASSERT_TRUE(zxAttachDocRefs(description, *document, set, error)) << error;
    const vqPrProperty* projection = set.find("BoundProjection");
    ASSERT_TRUE(projection && projection->value());
    const auto* held = exactGenValue<vqIfPtr<vqIVectorAssociate>>(*projection->value());
    ASSERT_TRUE(held && held->get());
    double x = 1, y = 1, z = 1;
    held->typed()->getVector(x, y, z);
    EXPECT_EQ(z, -2.0);
    EXPECT_EQ(held->typed()->accessState(), 0);

    // The job stores the object in its own blocks; the loaded document's factory makes it anew.
    const std::string path = testing::TempDir() + "zx_doc_direction.zxdb";
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(zxSaveJobDocument(job, false, path, out, out, document.get()), 0);
    std::fclose(out);
    job->relRef();
    zxRef<zxDbIStream> in = zxDbIStream::fromFile(path, std::make_shared<zxObjectRegistry>());
    zxRef<zxDocument> loaded;
    std::uint32_t id = 0;
    std::string tag;
    ASSERT_TRUE(zxReadDocumentHead(*in, loaded, id, tag, error)) << error;
    ASSERT_TRUE(vqZxNewZfinDef("Zfin", loaded->model(), &job));
    auto* persistent = static_cast<vqIPersistent1*>(job->queryInterface("vqIPersistent1"));
    EXPECT_EQ(persistent->restore(in->stream()), 0);
    persistent->relRef();
    object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    const vqPrProperty* restored = object->getPropertySet()->find("BoundProjection");
    object->relRef();
    ASSERT_TRUE(restored && restored->value());
    held = exactGenValue<vqIfPtr<vqIVectorAssociate>>(*restored->value());
    ASSERT_TRUE(held && held->get());
    held->typed()->getVector(x, y, z);
    EXPECT_EQ(z, -2.0);
    job->relRef();
    std::remove(path.c_str());
}

TEST(DirectionObjects, TheFactoryMakesDirectionsOnlyAndAnInstalledOneStays) {
    zxRef<zxDirectionFactory> factory = zxDirectionFactory::create();
    vqIUnknown* made = nullptr;
    EXPECT_EQ(factory->createObject(nullptr, "zxDirection", &made), 0);
    ASSERT_NE(made, nullptr);
    auto* persistent = static_cast<vqIPersistent1*>(made->queryInterface("vqIPersistent1"));
    EXPECT_STREQ(persistent->persistentClassName(), "zxDirection");
    persistent->relRef();
    made->relRef();
    EXPECT_EQ(factory->createObject(nullptr, "Jobdef@Cast", &made), 2);
    EXPECT_EQ(made, nullptr);
    zxRef<zxDocument> document = zxDocument::metric();
    document->application().setObjectFactory(factory.get());
    zxInstallDirectionFactory(*document);
    vqIObjectFactory1* installed = nullptr;
    ASSERT_EQ(document->application().getObjectFactory(&installed), 0);
    EXPECT_EQ(installed, static_cast<vqIObjectFactory1*>(factory.get()));
    installed->relRef();
    document->application().setObjectFactory(nullptr);
}

} // namespace
