// The job exporter's names for the geometry a mode-5 write exports: the rules a host's names follow,
// and their cost in a document of many objects.
#include "zxDocument.h"
#include "zxGeomObjects.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxScaleKit.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The object the importer of the document finds by the name, not counted; null for none.
vqIUnknown* imported(zxDocument& document, const std::string& name) {
    zxRef<zxJobImporter> importer = zxJobImporter::create(0x8, nullptr, &document);
    vqIUnknown* object = nullptr;
    importer->importObject(name.c_str(), &object);
    if (object) object->relRef();
    return object;
}

// A name is handed out only when the importer finds the same object by what the buffer holds: one
// that does not fit with its terminator would be cut to another object's name, and one the document
// gives another object names that object; either is refused, the buffer untouched, and kept with why.
TEST(JobExporterNames, ANameTheImporterWouldTakeForAnotherObjectIsRefused) {
    zxRef<zxDocument> document = zxDocument::metric();
    const std::string fits(63, 'P'), tooLong = fits + "X";
    zxRef<zxCurveObject> atLimit = pointAt(fits, 1), cutToIt = pointAt(tooLong, 2),
                         numbered = pointAt("Geometry2", 3), outline = pointAt("Outline", 4);
    for (zxCurveObject* object : {atLimit.get(), cutToIt.get(), numbered.get(), outline.get()})
        ASSERT_TRUE(document->addObject(*object));
    zxRef<zxCurveObject> loose = pointAt("loose", 5), renamed = pointAt("renamed", 6);

    zxRef<zxJobExporter> exporter = zxJobExporter::create(0x8, document.get());
    exporter->setName(renamed->identity(), "Outline");
    const struct {
        const char* what;
        vqIUnknown* object;
        int size;
        bool exported;
        zxJobExporter::Refusal::eWhy why;
    } cases[] = {
        // "renamed", named first, counts as the first.
        {"not in the document: Geometry2, another object's name", loose->identity(), 64, false,
         zxJobExporter::Refusal::eOtherObject},
        {"63 bytes and the terminator fill the buffer", atLimit->identity(), 64, true, {}},
        {"64 bytes would be cut to the 63-byte name", cutToIt->identity(), 64, false,
         zxJobExporter::Refusal::eTooLong},
        {"the same name fits a larger buffer", cutToIt->identity(), 65, true, {}},
        {"a document object's own numbered name", numbered->identity(), 64, true, {}},
        {"given the name of another object of the document", renamed->identity(), 64, false,
         zxJobExporter::Refusal::eOtherObject},
        {"the document's own object of that name", outline->identity(), 64, true, {}},
    };
    std::size_t refused = 0;
    for (const auto& c : cases) {
        char buffer[72];
        std::memset(buffer, 'x', sizeof buffer);
        const std::size_t exportedBefore = exporter->exported().size();
        ASSERT_EQ(exporter->exportObject(c.object, buffer, c.size), c.exported) << c.what;
        if (c.exported) {
            EXPECT_EQ(imported(*document, buffer), c.object) << c.what << ": the importer finds it again";
            EXPECT_EQ(exporter->exported().size(), exportedBefore + 1) << c.what;
            continue;
        }
        EXPECT_EQ(buffer[0], 'x') << c.what << ": the buffer is untouched";
        EXPECT_EQ(exporter->exported().size(), exportedBefore) << c.what;
        ASSERT_EQ(exporter->refusals().size(), ++refused) << c.what;
        const zxJobExporter::Refusal& refusal = exporter->refusals().back();
        EXPECT_EQ(refusal.meWhy, c.why) << c.what;
        EXPECT_EQ(refusal.mnRoom, static_cast<std::size_t>(c.size - 1)) << c.what;
    }
    EXPECT_EQ(exporter->refusals()[0].msName, "Geometry2");
    EXPECT_EQ(exporter->refusals()[1].msName, tooLong) << "the whole name, not its cut";
    EXPECT_EQ(imported(*document, fits), atLimit->identity()) << "what a cut would have named";

    // Without a document the exporter knows no other object's name, but still cuts no name.
    zxRef<zxJobExporter> withoutDocument = zxJobExporter::create(0x8);
    withoutDocument->setName(cutToIt->identity(), tooLong);
    char buffer[64] = {};
    EXPECT_FALSE(withoutDocument->exportObject(cutToIt->identity(), buffer, sizeof buffer));
    EXPECT_EQ(withoutDocument->refusals().size(), 1u);
    EXPECT_TRUE(withoutDocument->exportObject(numbered->identity(), buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Geometry2") << "the first named, and no other object's name";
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
