// The job exporter's names for the geometry a mode-5 write exports: the rules a host's names follow,
// and their cost in a document of many objects.
#include "zxDocument.h"
#include "zxGeomObjects.h"
#include "zxJobExporter.h"
#include "zxScaleKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

zxRef<zxCurveObject> pointAt(const std::string& name, double x) {
    return zxCurveObject::point(name, vqCGePoint(x, 0, 0));
}

// The name the exporter gives the object, as the module reads it from the buffer.
std::string exported(zxJobExporter& exporter, vqIUnknown* object) {
    char buffer[64] = {};
    EXPECT_TRUE(exporter.exportObject(object, buffer, sizeof buffer - 1));
    return buffer;
}

// One sequence, since each rule shows in the names given after it: a name given by setName wins and
// a second one replaces it; an object the exporter has not named takes its name in the document, else
// "Geometry<n>", n one more than the objects named before it by either road, each counted once; two
// objects may share a name, an empty name stays empty, and any face of an object finds its name.
TEST(JobExporterNames, FollowTheirRulesInTheOrderObjectsAreNamed) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxRef<zxCurveObject> outline = pointAt("Outline", 1), rim = pointAt("Rim", 2);
    ASSERT_TRUE(document->addObject(*outline));
    ASSERT_TRUE(document->addObject(*rim));
    zxRef<zxCurveObject> a = pointAt("a", 3), b = pointAt("b", 4), c = pointAt("c", 5), d = pointAt("d", 6);

    zxRef<zxJobExporter> exporter = zxJobExporter::create(0x8, document.get());
    exporter->setName(a->identity(), "Given");
    exporter->setName(a->identity(), "Renamed");
    EXPECT_EQ(exported(*exporter, b->identity()), "Geometry2") << "a, named twice, counts once";
    EXPECT_EQ(exported(*exporter, outline->identity()), "Outline");
    EXPECT_EQ(exported(*exporter, c->identity()), "Geometry4") << "the document's object counts too";
    EXPECT_EQ(exported(*exporter, b->identity()), "Geometry2") << "a name once given stays";
    auto* face = static_cast<vqIUnknown*>(a->identity()->queryInterface("vqIGePoint"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(exported(*exporter, face), "Renamed");
    face->relRef();
    exporter->setName(rim->identity(), "");
    EXPECT_EQ(exported(*exporter, rim->identity()), "") << "not the document's name, nor a number";
    exporter->setName(d->identity(), "Renamed");
    EXPECT_EQ(exported(*exporter, d->identity()), "Renamed") << "names are not told apart";
    exporter->setName(b->identity(), "Later");
    EXPECT_EQ(exported(*exporter, b->identity()), "Later") << "setName renames an exported object";

    std::vector<std::string> names;
    for (const auto& entry : exporter->exported())
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Geometry2", "Outline", "Geometry4", "Geometry2", "Renamed",
                                               "", "Renamed", "Later"}));
    EXPECT_EQ(exporter->exported()[4].second.get(), a->identity()) << "kept by its identity";

    zxRef<zxJobExporter> withoutDocument = zxJobExporter::create(0x8);
    EXPECT_EQ(exported(*withoutDocument, outline->identity()), "Geometry1");
}

// Names every object of a document of n points, through setName as the command-line host does before
// a write and through the document for an exporter that was given it, and exports each; the seconds
// the naming and the exports took.
double nameAndExport(std::size_t n) {
    zxRef<zxDocument> document = zxDocument::metric();
    std::vector<zxRef<zxCurveObject>> points;
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back(pointAt("P" + std::to_string(i), static_cast<double>(i)));
        EXPECT_TRUE(document->addObject(*points.back()));
    }
    return zxSecondsOf([&] {
        zxRef<zxJobExporter> named = zxJobExporter::create(0x8);
        for (const zxRef<zxCurveObject>& point : points)
            named->setName(point->identity(), "N" + point->docName());
        zxRef<zxJobExporter> ofTheDocument = zxJobExporter::create(0x8, document.get());
        for (std::size_t i = 0; i < n; ++i) {
            // The last first, as a job's contour set need not list them in the document's order.
            EXPECT_EQ(exported(*named, points[i]->identity()), "NP" + std::to_string(i));
            EXPECT_EQ(exported(*ofTheDocument, points[n - 1 - i]->identity()),
                      "P" + std::to_string(n - 1 - i));
        }
    });
}

// A name found by a search through the objects named before, or through the document's objects,
// makes ten times the objects take a hundred times as long.
TEST(JobExporterNames, TenTimesTheObjectsTakeAboutTenTimesAsLong) {
    zxExpectTenTimesTakeAboutTenTimesAsLong(nameAndExport, 2000, "objects");
}

} // namespace
