// Mode 5's exchange of a job's contours between two documents: Curv's contour set and Rmat's boundary
// travel by the names the exporter gives them, with the values of their entries, and are read into a
// job of another document as that document's contours of those names.
#include "Curv/curvJob.h"
#include "Rmat/rmatJob.h"

#include "vqCContourData.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "zxCfgFileKit.h"
#include "zxCfgStreams.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxGeomObjects.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

zxRef<zxCurveObject> addSquare(zxDocument& document, const std::string& name, double x) {
    zxRef<zxCurveObject> square = zxCurveObject::contour(
        name, {{{x, 0, 0}, 0}, {{x + 10, 0, 0}, 0}, {{x + 10, 10, 0}, 0}, {{x, 10, 0}, 0}}, true);
    EXPECT_TRUE(document.addObject(*square));
    return square;
}

// One document's job of the cycle with its contour set.
template <class Job> struct Side {
    zxRef<zxDocument> mDocument = zxDocument::metric();
    Job mJob{mDocument->model()};

    std::vector<zxCfgRecord> exportFile(unsigned flags = 0x8) {
        zxRef<zxJobExporter> exporter = zxJobExporter::create(flags, mDocument.get());
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(mJob->cfgWrite(out->unknown(), 5, exporter->arg()), 0);
        return out->records();
    }
    int importFile(const std::vector<zxCfgRecord>& file, unsigned flags = 0x8) {
        zxRef<zxJobImporter> importer = zxJobImporter::create(flags, &mDocument->jobList(), mDocument.get());
        return zxReadCfg(mJob.get(), file, 5, importer->arg());
    }
    vqCContourSet contours(const char* property) const {
        vqCContourSet set;
        EXPECT_TRUE(propGet(mJob.set(), property, set)) << property;
        return set;
    }
};

// The source's "Outline" with an offset and its "Rim" trimmed; the target holds its own objects of
// those names in another order, and one of another name.
template <class Job> void expectExchanged(const char* property) {
    Side<Job> source, target;
    zxRef<zxCurveObject> outline = addSquare(*source.mDocument, "Outline", 0);
    zxRef<zxCurveObject> rim = addSquare(*source.mDocument, "Rim", 20);
    vqCContourSet set;
    vqCContourData offset, trimmed;
    offset.setValue("Offset", 1.5);
    trimmed.setValue("TrimStart", 2);
    trimmed.setValue("TrimEnd", 0.25);
    set.add(outline->identity(), offset);
    set.add(rim->identity(), trimmed);
    ASSERT_TRUE(source.mJob.set()->setPropValueAs(property, set));
    const std::vector<zxCfgRecord> file = source.exportFile();

    zxRef<zxCurveObject> otherRim = addSquare(*target.mDocument, "Rim", 40);
    zxRef<zxCurveObject> other = addSquare(*target.mDocument, "Other", 60);
    zxRef<zxCurveObject> otherOutline = addSquare(*target.mDocument, "Outline", 80);
    ASSERT_EQ(target.importFile(file), 0);
    const vqCContourSet read = target.contours(property);
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.find(otherOutline->identity()), 0);
    EXPECT_EQ(read.find(otherRim->identity()), 1);
    double value = 0;
    EXPECT_TRUE(read.data(0)->getValue("Offset", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(read.data(1)->getValue("TrimStart", value));
    EXPECT_EQ(value, 2.0);
    EXPECT_TRUE(read.data(1)->getValue("TrimEnd", value));
    EXPECT_EQ(value, 0.25);
    EXPECT_FALSE(read.data(1)->getValue("Offset", value)) << "no value the source's entry lacks";
    EXPECT_TRUE(target.mJob->unknownParams().empty()) << "the exchange is consumed";
    EXPECT_EQ(target.exportFile(), file) << "the target exports what it read";
}

TEST(ContourExchange, CurvsContoursTravelByNameWithTheirValues) {
    expectExchanged<CurvJob>("Contour");
}

TEST(ContourExchange, RmatsBoundaryTravelsByNameWithItsValues) {
    expectExchanged<RmatJob>("Boundary");
}

// What the exchange leaves as it is: a name the target does not hold as a curve (missing, or a tool's)
// is left out; without geometry asked on either side the target keeps its own contours.
TEST(ContourExchange, UnknownNamesAreLeftOutAndWithoutGeometryTheTargetKeepsItsContours) {
    Side<CurvJob> source, target;
    zxRef<zxCurveObject> outline = addSquare(*source.mDocument, "Outline", 0);
    zxRef<zxCurveObject> lost = addSquare(*source.mDocument, "Lost", 20);
    zxRef<zxCurveObject> tool = addSquare(*source.mDocument, "T1", 40);
    ASSERT_TRUE(source.mJob.set()->setPropValueAs(
        "Contour", zxCurvContourObjects({lost.get(), outline.get(), tool.get()})));
    const std::vector<zxCfgRecord> file = source.exportFile();
    EXPECT_EQ(zxCountOf(file, "*VQX_OBJ"), 3);

    zxRef<zxCurveObject> mine = addSquare(*target.mDocument, "Outline", 0);
    zxRef<zxSetObject> targetTool = zxSetObject::create(zxSetObject::eTool, "T1");
    ASSERT_TRUE(target.mDocument->addObject(*targetTool));
    ASSERT_EQ(target.importFile(file), 0);
    vqCContourSet read = target.contours("Contour");
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.find(mine->identity()), 0);

    ASSERT_TRUE(target.mJob.set()->setPropValueAs("Contour", zxCurvContourObjects({mine.get(), mine.get()})));
    ASSERT_EQ(target.importFile(file, 0), 0) << "no geometry asked of the importer";
    EXPECT_EQ(target.contours("Contour").count(), 2);
    const std::vector<zxCfgRecord> plain = source.exportFile(0);
    EXPECT_EQ(zxCountOf(plain, "*VQX_EXPORT"), 0) << "no geometry asked of the exporter";
    ASSERT_EQ(target.importFile(plain), 0);
    EXPECT_EQ(target.contours("Contour").count(), 2);
}

TEST(ContourExchange, AMalformedValueFailsTheRead) {
    Side<RmatJob> target;
    zxRef<zxCurveObject> outline = addSquare(*target.mDocument, "Outline", 0);
    for (const char* text : {"Offset", "Offset x", " 1", "Offset 1 2"}) {
        const std::vector<zxCfgRecord> file = {{"*BOUNDARY_COUNT", "1", ""},
                                               {"*BOUNDARY_EXPORT", "1", ""},
                                               {"*BOUNDARY_OBJ", "Outline", ""},
                                               {"*BOUNDARY_VAL", text, ""}};
        EXPECT_EQ(target.importFile(file), 2) << text;
        EXPECT_EQ(target.contours("Boundary").count(), 0) << text;
    }
}

} // namespace
