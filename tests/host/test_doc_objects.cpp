// The in-memory host's document objects with a set of their own (tools, frames, milling areas): their
// faces, their parameters, the job base's tool and frame, the frame matrix, and their stored form.
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCString.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "vqStoredBlocks.h"
#include "zxDbStreams.h"
#include "zxDocObjects.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxGeomObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Whether the object answers the interface; the answer's reference is given back.
bool answers(vqIUnknown* object, const char* name) {
    // The reference is given back before the return, and afterwards the pointer is only compared
    // with null, never followed. A query that kept its reference would spoil the count of 1 that
    // the faces test checks at its end.
    auto* face = static_cast<vqIUnknown*>(object->queryInterface(name));
    if (face) face->relRef();
    return face != nullptr;
}

// One row per kind: `tag` is the class tag the object must report, and `own` names the single one
// of the three kind-specific faces it must answer. The other two must be refused.
struct FaceCase {
    zxSetObject::eKind kind;
    const char* tag;
    const char* own;
};

class SetObjectFaces : public testing::TestWithParam<FaceCase> {};

// Every query here takes a reference that has to be given back, either inside `answers` or by
// hand, because the last check counts what is left.
TEST_P(SetObjectFaces, EachKindAnswersItsOwnFaceAndTheSetFacesOnly) {
    const FaceCase& c = GetParam();
    zxRef<zxSetObject> object = zxSetObject::create(c.kind, "it");
    EXPECT_STREQ(object->classTag(), c.tag);
    vqIUnknown* identity = object->identity();
    for (const char* face : {"vqIUnknown", "vqIPropertySetObject", "vqIGenericObject", "vqIEventSource1"})
        EXPECT_TRUE(answers(identity, face)) << face;
    // The expected answer follows from the row. For the Tool row, `strcmp` gives 0 for
    // "vqIZxTool1", so an answer is required; for "vqIZxFrame1" it is nonzero, so the same query
    // has to come back null.
    for (const char* face : {"vqIZxTool1", "vqIZxFrame1", "vqIZxMillingArea2"})
        EXPECT_EQ(answers(identity, face), std::strcmp(face, c.own) == 0) << face;
    EXPECT_FALSE(answers(identity, "vqIZxCycleJobDef1"));
    // Every face leads to one identity, which controls the set a job links to.
    auto* viaSet = static_cast<vqIUnknown*>(identity->queryInterface("vqIGenericObject"));
    // Identity is compared by address: asking a different face for vqIUnknown has to lead back to
    // the very pointer that `identity()` returned, otherwise two pointers to one object could not
    // be recognised as equal.
    auto* back = static_cast<vqIUnknown*>(viaSet->queryInterface("vqIUnknown"));
    EXPECT_EQ(back, identity);
    back->relRef();
    viaSet->relRef();
    void* fromSet = nullptr;
    // This form of the query reports success in its return value and writes the pointer through
    // its second argument. It is asserted because `fromSet` is followed below to release it.
    ASSERT_TRUE(object->set().controller()->queryInterface("vqIUnknown", &fromSet));
    EXPECT_EQ(fromSet, identity);
    static_cast<vqIUnknown*>(fromSet)->relRef();
    // Only the reference held by `object` may remain. A higher count means that some query above,
    // or in `answers`, was not matched by a `relRef`.
    EXPECT_EQ(object->refCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SetObjectFaces,
                         testing::Values(FaceCase{zxSetObject::eTool, "Tool", "vqIZxTool1"},
                                         FaceCase{zxSetObject::eFrame, "Frame", "vqIZxFrame1"},
                                         FaceCase{zxSetObject::eMillingArea, "MillingArea",
                                                  "vqIZxMillingArea2"}));

TEST(SetObjects, ATaggedKindIsFoundAndAnyOtherTagIsNot) {
    // Left without a value: it is read only after a lookup that succeeded, and nothing is checked
    // about it after the two that fail.
    zxSetObject::eKind kind;
    EXPECT_TRUE(zxSetObject::kindOf("Frame", kind));
    EXPECT_EQ(kind, zxSetObject::eFrame);
    // Tags match by case, so "frame" is not "Frame". A job's tag is refused too, since a job is
    // not one of the set object kinds.
    EXPECT_FALSE(zxSetObject::kindOf("frame", kind));
    EXPECT_FALSE(zxSetObject::kindOf("Jobdef@Cast", kind));
}

TEST(SetObjects, ATookHasTheParametersTheCyclesReadThroughTool) {
    zxRef<zxSetObject> tool = zxSetObject::create(zxSetObject::eTool, "T1");
    vqCPrPropertySet& set = tool->set();
    short s = 0;
    double d = 0;
    vqCString name;
    EXPECT_TRUE(set.getPropValueAs("Name", name));
    EXPECT_EQ(name.str(), "T1");
    // The stored type is checked apart from the value: these four must hold a short and the next
    // five a double. The result of `find` is followed at once, so a name in either list has to
    // exist in the tool's set.
    for (const char* p : {"Type", "CenterCutting", "UpwardCutting", "ThickShaft"})
        EXPECT_TRUE(exactGenValue<short>(*set.find(p)->value())) << p;
    for (const char* p : {"Diameter", "CornerRadius", "CutWidth", "ShaftDiameter", "Length"})
        EXPECT_TRUE(exactGenValue<double>(*set.find(p)->value())) << p;
    // These are the values of a tool nobody has changed. `s` and `d` start at 0, so a read that
    // left them untouched could not pass for 2 and 10.
    EXPECT_TRUE(set.getPropValueAs("Type", s));
    EXPECT_EQ(s, 2);
    EXPECT_TRUE(set.getPropValueAs("Diameter", d));
    EXPECT_EQ(d, 10.0);
}

// A job linked to a tool and a frame reads through the links and answers both objects.
TEST(SetObjects, AJobReadsItsToolAndFrameThroughItsLinksAndAnswersThem) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxRef<zxSetObject> tool = zxSetObject::create(zxSetObject::eTool, "T1");
    zxRef<zxSetObject> frame = zxSetObject::create(zxSetObject::eFrame, "F1");
    // 6 differs from the 10 a new tool starts with, so reading 6 through the job later shows that
    // the value came from this tool's own set.
    ASSERT_TRUE(tool->set().setPropValueAs("Diameter", 6.0));
    vqCGeMatrix shifted;
    shifted.setToTranslation(vqCGeVector(1, 2, 3));
    ASSERT_TRUE(frame->set().setPropValueAs("Matrix", shifted));

    vqIUnknown* unknown = nullptr;
    ASSERT_TRUE(vqZxNewCastDef("Cast", document->model(), &unknown));
    auto* job = static_cast<vqIZxCycleJobDef1*>(unknown->queryInterface("vqIZxCycleJobDef1"));
    // Released only after the query above has taken a reference of its own through `job`; the
    // other way round, the job could be gone before it was queried.
    unknown->relRef();
    ASSERT_NE(job, nullptr);
    // Until its links are set, the job answers null for both objects.
    EXPECT_TRUE(job->tool().isNull());
    EXPECT_TRUE(job->frame().isNull());
    vqCPrPropertySet* set = job->getPropertySet();
    // The link goes into the job's set under the name the job looks up, and points at the tool's
    // own set, so the parameters are reached there and not copied into the job. FrameRef does the
    // same for the frame.
    ASSERT_TRUE(set->set(vqPrPropRef("Tool", set, &tool->set())));
    ASSERT_TRUE(set->set(vqPrPropRef("FrameRef", set, &frame->set())));

    double diameter = 0;
    // The part before the slash names the link in the job's set, the part after it a parameter in
    // the set it leads to.
    EXPECT_TRUE(set->getPropValueAs("Tool/Diameter", diameter));
    EXPECT_EQ(diameter, 6.0);
    vqCGeMatrix read;
    EXPECT_TRUE(set->getPropValueAs("FrameRef/Matrix", read));
    EXPECT_EQ(read, shifted);
    // zxSetObject has several interface bases, so the cast goes by way of the tool face to settle
    // which vqIUnknown address is compared. The frame below is compared through its own face for
    // the same reason.
    EXPECT_EQ(job->tool().get(), static_cast<vqIUnknown*>(static_cast<vqIZxTool1*>(tool.get())));
    EXPECT_EQ(job->frame().get(), static_cast<vqIUnknown*>(static_cast<vqIZxFrame1*>(frame.get())));
    job->relRef();
    // Releasing the job must also give up whatever its link and its `tool()` answers held on the
    // tool, leaving only the reference of this test.
    EXPECT_EQ(tool->refCount(), 1);
}

// ---- The frame matrix ----

void expectNear(const vqCGePoint& a, const vqCGePoint& b) {
    // Compared within a tolerance because the cosine of a quarter turn in doubles is about 6e-17,
    // not 0, so rotated coordinates are rarely exact.
    EXPECT_NEAR(a.x(), b.x(), 1e-12);
    EXPECT_NEAR(a.y(), b.y(), 1e-12);
    EXPECT_NEAR(a.z(), b.z(), 1e-12);
}

TEST(FrameMatrix, TheCoordinateSystemIsTheAxesAndOriginItWasMadeFrom) {
    vqCGeMatrix m;
    // The arguments are the origin and then the x, y and z axes. These axes are a quarter turn
    // about z, with the origin moved to (1, 2, 3).
    m.setCoordSystem(vqCGePoint(1, 2, 3), vqCGeVector(0, 1, 0), vqCGeVector(-1, 0, 0), vqCGeVector(0, 0, 1));
    vqCGePoint origin;
    vqCGeVector x, y, z;
    m.getCoordSystem(origin, x, y, z);
    EXPECT_EQ(origin, vqCGePoint(1, 2, 3));
    EXPECT_EQ(x, vqCGeVector(0, 1, 0));
    EXPECT_EQ(y, vqCGeVector(-1, 0, 0));
    EXPECT_EQ(z, vqCGeVector(0, 0, 1));
    // A point of the frame in model space, and back.
    expectNear(m * vqCGePoint(1, 0, 0), vqCGePoint(1, 3, 3));
    // Going back, the origin comes off first: (1, 3, 3) less (1, 2, 3) is (0, 1, 0), which lies
    // one unit along the frame's x axis, hence (1, 0, 0).
    expectNear(m.inverse() * vqCGePoint(1, 3, 3), vqCGePoint(1, 0, 0));
    // A vector is turned but not moved: the same components taken as a point gave (1, 3, 3), here
    // they give just the x axis.
    EXPECT_EQ(m * vqCGeVector(1, 0, 0), vqCGeVector(0, 1, 0));
}

// The turn by `angle` radians about the line along `axis` through the point `through` must carry
// `in` to `out`. The axis need not have unit length.
struct RotationCase {
    double angle;
    vqCGeVector axis;
    vqCGePoint through, in, out;
};

class FrameRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(FrameRotation, TurnsAboutTheLineThroughThePoint) {
    const RotationCase& c = GetParam();
    vqCGeMatrix m;
    m.setToRotation(c.angle, c.axis, c.through);
    expectNear(m * c.in, c.out);
    // Starts false, so the check below passes only if `inverse` reports success itself.
    bool ok = false;
    expectNear(m.inverse(&ok) * c.out, c.in);
    EXPECT_TRUE(ok);
}

const double kQuarter = 1.5707963267948966;
// The second row uses an axis of length 2 away from the origin: (2, 1, 5) is (1, 0, 5) from (1, 1,
// 0), turns to (0, 1, 5) and lands on (1, 2, 5). The third fixes the sense of a negative angle,
// and the last expects a zero axis to leave the point where it is.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRotation,
                         testing::Values(RotationCase{kQuarter, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                         RotationCase{kQuarter, {0, 0, 2}, {1, 1, 0}, {2, 1, 5}, {1, 2, 5}},
                                         RotationCase{-kQuarter, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                                         RotationCase{
                                             2 * kQuarter, {0, 1, 0}, {0, 0, 0}, {1, 0, 1}, {-1, 0, -1}},
                                         RotationCase{1.0, {0, 0, 0}, {0, 0, 0}, {3, 4, 5}, {3, 4, 5}}));

TEST(FrameMatrix, ASingularMatrixHasNoInverse) {
    vqCGeMatrix m;
    // One zero on the diagonal flattens z, so no inverse exists. `ok` starts true to show that it
    // is cleared, and the matrix returned is then a default one.
    m(2, 2) = 0;
    bool ok = true;
    EXPECT_EQ(m.inverse(&ok), vqCGeMatrix());
    EXPECT_FALSE(ok);
}

// ---- Stored form ----

class StoredObjects : public testing::Test {
protected:
    std::string save(zxDocument& document) {
        // Each save has a registry of its own, so no state passes from one save to the next
        // through it; the test that compares the bytes of two saves relies on that.
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        EXPECT_EQ(zxSaveDocObjects(document, *out), 0);
        return out->bytes();
    }
    // The stored form of an object of the tag with its name and one double parameter, 1.
    static std::string form(const char* tag, const char* param, const char* name = "T") {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        // Writes one parameter by hand in the order the loader reads it: name, type, value as
        // text, a zero count and "none". The count of 2 written further down must match the number
        // of calls to this.
        const auto stored = [&](const char* key, const char* type, const char* value) {
            for (const char* item : {key, type, value})
                out->writeString(item);
            out->writeCount(0);
            out->writeString("none");
        };
        out->writeObject(2, tag);
        out->writeCount(1);
        out->writeCount(2);
        stored("Name", "text", name);
        stored(param, "double", "1");
        out->writeCount(0);
        return out->bytes();
    }
    // The objects of the bytes in a new metric document; false with the error.
    bool restore(const std::string& bytes, zxRef<zxDocument>& document, std::string& error) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, std::make_shared<zxObjectRegistry>());
        document = zxDocument::metric();
        while (!in->atEnd()) {
            std::uint32_t id = 0;
            vqCString tag;
            // A failure here leaves `error` as it was; only `zxRestoreDocObject` fills it. Reading
            // stops at the first object that fails, and `document` has been replaced by then.
            if (in->readObject(id, tag) != 0) return false;
            if (!zxRestoreDocObject(*document, *in, id, tag.str(), error)) return false;
        }
        return true;
    }
};

TEST_F(StoredObjects, ToolsFramesAndMillingAreasComeBackWithTheirValues) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxRef<zxSetObject> tool = zxSetObject::create(zxSetObject::eTool, "T10");
    zxRef<zxSetObject> frame = zxSetObject::create(zxSetObject::eFrame, "Top");
    zxRef<zxSetObject> area = zxSetObject::create(zxSetObject::eMillingArea, "Pocket");
    tool->set().setPropValueAs("Diameter", 12.5);
    tool->set().setPropValueAs("Type", short(3));
    vqCGeMatrix m;
    // An angle of 0.3 about a slanted axis gives elements without a short decimal form, so the
    // exact comparison after loading also shows that the stored text keeps every digit that
    // matters.
    m.setToRotation(0.3, vqCGeVector(1, 1, 0), vqCGePoint(0, 0, 7));
    frame->set().setPropValueAs("Matrix", m);
    area->set().setPropValueAs("MinMaAllowance", -0.25);
    for (zxSetObject* o : {tool.get(), frame.get(), area.get()})
        ASSERT_TRUE(document->addObject(*o));
    // A name can be used once in a document. The refused tool must leave no trace, which the count
    // of three objects after loading confirms.
    EXPECT_FALSE(document->addObject(*zxSetObject::create(zxSetObject::eTool, "T10")));

    zxRef<zxDocument> restored;
    std::string error;
    ASSERT_TRUE(restore(save(*document), restored, error)) << error;
    ASSERT_EQ(restored->objects().size(), 3u);
    // `findObject` answers any kind of document object, so the cast also checks that the right
    // class was rebuilt; a missing name or another class gives null and stops the test below.
    auto* t = dynamic_cast<zxSetObject*>(restored->findObject("T10"));
    auto* f = dynamic_cast<zxSetObject*>(restored->findObject("Top"));
    auto* a = dynamic_cast<zxSetObject*>(restored->findObject("Pocket"));
    ASSERT_TRUE(t && f && a);
    double d = 0;
    short type = 0;
    vqCGeMatrix read;
    EXPECT_TRUE(t->set().getPropValueAs("Diameter", d));
    EXPECT_EQ(d, 12.5);
    EXPECT_TRUE(t->set().getPropValueAs("Type", type));
    EXPECT_EQ(type, 3);
    EXPECT_TRUE(f->set().getPropValueAs("Matrix", read));
    EXPECT_EQ(read, m);
    EXPECT_TRUE(a->set().getPropValueAs("MinMaAllowance", d));
    EXPECT_EQ(d, -0.25);
    // Saved again, the bytes are the same.
    EXPECT_EQ(save(*restored), save(*document));
}

TEST_F(StoredObjects, EveryCutOfAStoredToolIsRefused) {
    zxRef<zxDocument> document = zxDocument::metric();
    document->addObject(*zxSetObject::create(zxSetObject::eTool, "T10"));
    const std::string bytes = save(*document);
    // The longest cut lacks just the last byte, so even the closing count of the object has to be
    // read in full before it is accepted.
    for (std::size_t n = 9; n < bytes.size(); ++n) {
        zxRef<zxDocument> restored;
        std::string error;
        EXPECT_FALSE(restore(bytes.substr(0, n), restored, error)) << n;
    }
}

TEST_F(StoredObjects, AFormNamingAParameterTheKindLacksOrAnUnknownTagIsRefused) {
    std::string error;
    zxRef<zxDocument> restored;
    // The accepted case comes first: the forms below differ from it only in tag or parameter name,
    // so the refusals are due to those.
    EXPECT_TRUE(restore(form("Tool", "Diameter"), restored, error)) << error;
    EXPECT_FALSE(restore(form("Tool", "Spin"), restored, error));
    // Diameter is known to a tool but not to a frame, so names are checked against the set of the
    // kind being loaded.
    EXPECT_FALSE(restore(form("Frame", "Diameter"), restored, error));
    EXPECT_FALSE(restore(form("Wrench", "Diameter"), restored, error));
    EXPECT_EQ(error, "object 2 is a Wrench, which this host does not know");
}

// A name the description refuses is neither saved nor loaded: an object without a name, or with a
// NUL in its name, which the stream would store as a shorter name (and two such names as one), fails
// the save; a stored object without a name is refused.
TEST_F(StoredObjects, AnObjectWithoutANameOrWithANulInItIsNeitherSavedNorLoaded) {
    // The length is passed because the constructor would otherwise stop at the NUL and keep just
    // "T". With it the string holds three characters: T, NUL and A.
    const std::string nul("T\0A", 3);
    const auto saves = [](zxDocObject& object) {
        zxRef<zxDocument> document = zxDocument::metric();
        // The document itself takes such an object, so the refusal being tested comes from the
        // save alone.
        EXPECT_TRUE(document->addObject(object));
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
        return zxSaveDocObjects(*document, *out) == 0;
    };
    EXPECT_FALSE(saves(*zxSetObject::create(zxSetObject::eTool, "")));
    EXPECT_FALSE(saves(*zxSetObject::create(zxSetObject::eTool, nul)));
    // Points and surfaces are tried as well, since the rule on names is not confined to the
    // objects with a set.
    EXPECT_FALSE(saves(*zxCurveObject::point(nul, vqCGePoint())));
    EXPECT_FALSE(saves(*zxSurfaceObject::create(nul, vqCGePoint(), vqCGeVector(0, 0, 1))));
    std::string error;
    zxRef<zxDocument> restored;
    EXPECT_FALSE(restore(form("Tool", "Diameter", ""), restored, error));
    EXPECT_EQ(error, "the Tool object 2 has no name");
}

} // namespace
