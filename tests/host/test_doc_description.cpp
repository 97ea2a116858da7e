// The command-line host's document description: read into a document, its references put into a new
// job, the job saved with the document's objects and restored, and the descriptions it refuses.
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCString.h"
#include "vqICfgIO1.h"
#include "vqIPersistent1.h"
#include "vqIPropertySetObject.h"
#include "vqIVectorAssociate.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxDirection.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxhostStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using zxFactoryFn = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

// ZX_TEST_DATA_DIR must be a string literal set by the build, since it is joined to "/doc/" at
// compile time.
const std::string kDataDir = ZX_TEST_DATA_DIR "/doc/";

// A job made by a factory in a document; released when it goes.
class Job {
public:
    // The factory stores the new job, with its reference, in mpJob. A failed factory is reported
    // by EXPECT, because a constructor cannot use googletest's fatal checks, and the test goes on.
    Job(zxFactoryFn factory, const char* type, zxDocument& document) {
        EXPECT_TRUE(factory(type, document.model(), &mpJob));
    }
    // Gives back the reference the factory handed over; mpJob is still null if the factory stored
    // nothing.
    ~Job() {
        if (mpJob) mpJob->relRef();
    }
    // A copy would give the same reference back a second time.
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    vqIUnknown* get() const { return mpJob; }
    // The job's face for interface I, or null if it has none. The pointer carries no reference of
    // its own, so it is good only while this Job lives, and the caller must not release it.
    template <class I> I* face() const {
        auto* f = static_cast<I*>(mpJob->queryInterface(I::kName));
        if (f) f->relRef(); // the job holds itself for the test's scope
        return f;
    }
    // The live property set of the job, not a copy: what a test sets here shows in the next
    // written().
    vqCPrPropertySet& set() const { return *face<vqIPropertySetObject>()->getPropertySet(); }
    // The value text of key in the job's mode-3 parameter file; empty when it is not there.
    std::string written(const char* key) const {
        // Writes the whole parameter file into memory anew at each call, so the answer reflects
        // the job's and its linked objects' values at that moment.
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(face<vqICfgIO1>()->cfgWrite(out->unknown(), 3, 0), 0);
        // The first record with the key counts. A record with an empty value cannot be told from
        // none.
        for (const zxCfgRecord& r : out->records())
            if (r.msKey == key) return r.msValue;
        return std::string();
    }

private:
    vqIUnknown* mpJob = nullptr;
};

TEST(DocDescription, AnExampleIsMadeIntoTheDocumentsObjectsAndTheJobsReferences) {
    // An inch document on purpose: the example is metric, so Inchmode 0 below can come only from
    // the description.
    zxRef<zxDocument> document = zxDocument::inch();
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(zxLoadDocDescription(kDataDir + "cast-tool10.json", *document, description, error)) << error;
    EXPECT_TRUE(description.mbUnitsGiven);
    EXPECT_FALSE(description.mbInch);
    // -1 is neither mode, so a value that was not stored does not pass for one.
    int inchmode = -1;
    EXPECT_TRUE(document->dataSet("General").getInt("Inchmode", inchmode));
    EXPECT_EQ(inchmode, 0);
    // Fatal, because the next lines index the list. The objects stand in the order tool, frame,
    // milling area.
    ASSERT_EQ(document->objects().size(), 3u);
    EXPECT_STREQ(document->objects()[0]->classTag(), "Tool");
    EXPECT_STREQ(document->objects()[1]->classTag(), "Frame");
    EXPECT_STREQ(document->objects()[2]->classTag(), "MillingArea");

    // findObject knows objects by their name; the cast reaches the kind of object that has a
    // property set, and gives null for any other.
    auto* frame = dynamic_cast<zxSetObject*>(document->findObject("Top"));
    ASSERT_NE(frame, nullptr);
    vqCGeMatrix m;
    ASSERT_TRUE(frame->set().getPropValueAs("Matrix", m));
    vqCGePoint origin;
    vqCGeVector x, y, z;
    // Takes the matrix apart into origin and axes, which can be compared with what the description
    // says about the frame.
    m.getCoordSystem(origin, x, y, z);
    EXPECT_EQ(origin, vqCGePoint(0, 0, 25));
    EXPECT_EQ(z, vqCGeVector(0, 0, 1));

    // The references are only collected while reading. Nothing is linked until zxAttachDocRefs
    // gets them together with a job.
    ASSERT_EQ(description.mRefs.size(), 3u);
    EXPECT_EQ(description.mRefs[0].msParam, "Tool");
    EXPECT_EQ(description.mRefs[2].msParam, "MillAreaRef");

    Job job(vqZxNewCastDef, "Cast", *document);
    // Needs the document the description was read into, since the references name its objects.
    ASSERT_TRUE(zxAttachDocRefs(description, *document, job.set(), error)) << error;
    double diameter = 0, allowance = 0;
    // The path goes through the link: "Tool" is the linked object's set and "Diameter" a value in
    // it. It is found only once the tool is attached.
    EXPECT_TRUE(job.set().getPropValueAs("Tool/Diameter", diameter));
    EXPECT_EQ(diameter, 10.0);
    EXPECT_TRUE(job.set().getPropValueAs("MillAreaRef/MinMaAllowance", allowance));
    EXPECT_EQ(allowance, 0.2);
    EXPECT_EQ(job.written("*FRAME"), "1");
}

TEST(DocDescription, AFrameGivenAsSixteenNumbersAndNoUnitsLeavesTheDocumentsUnit) {
    // Starts in inch, so that Inchmode 1 afterwards shows the unit was left alone and not set to
    // metric.
    zxRef<zxDocument> document = zxDocument::inch();
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(
        zxReadDocDescription(R"({"frames": [{"name": "F", "Matrix": [1,0,0,4, 0,1,0,5, 0,0,1,6, 0,0,0,1]}]})",
                             *document, description, error))
        << error;
    EXPECT_FALSE(description.mbUnitsGiven);
    int inchmode = -1;
    EXPECT_TRUE(document->dataSet("General").getInt("Inchmode", inchmode));
    EXPECT_EQ(inchmode, 1);
    vqCGeMatrix m;
    ASSERT_TRUE(dynamic_cast<zxSetObject*>(document->findObject("F"))->set().getPropValueAs("Matrix", m));
    // The sixteen numbers go row by row and the indices count from 0, so (1, 3) is number 7 of the
    // list, the 5. Read by columns it would be 0.
    EXPECT_EQ(m(1, 3), 5.0);
}

struct Malformed {
    const char* text;
    const char* error;
};

class DocDescriptionRefused : public testing::TestWithParam<Malformed> {};

TEST_P(DocDescriptionRefused, WithAMessageNamingTheLineOrTheField) {
    // A new document for each case, so names from one cannot clash in another.
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    EXPECT_FALSE(zxReadDocDescription(GetParam().text, *document, description, error));
    // The whole message is compared, for syntax errors including the JSON parser's own words.
    // Rewording a message, or a parser that words it differently, needs the cases below changed
    // too.
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocDescriptionRefused,
    testing::Values(
        Malformed{"", "line 1: malformed JSON: syntax error while parsing value - unexpected end of input; "
                      "expected '[', '{', or a literal"},
        Malformed{"{\n  \"tools\": [\n    {\"name\": \"T\",}\n  ]\n}",
                  "line 3: malformed JSON: syntax error while parsing object key - unexpected '}'; expected "
                  "string literal"},
        Malformed{"[]", "the description is no JSON object"},
        Malformed{R"({"tool": []})", "/tool: the description has no such member"},
        Malformed{R"({"units": "furlong"})", "/units: \"metric\" or \"inch\" is needed"},
        Malformed{R"({"tools": {}})", "/tools: a list is needed"},
        Malformed{R"({"tools": [{"Diameter": 10}]})", "/tools/0/name: every object needs a name"},
        Malformed{R"({"tools": [{"name": ""}]})", "/tools/0/name: a name may not be empty"},
        Malformed{R"({"tools": [{"name": "T"}], "frames": [{"name": "T"}]})",
                  "/frames/0/name: \"T\" names two objects"},
        // No text or key may hold a NUL, which a document file cannot keep.
        Malformed{R"({"tools": [{"name": "T\u0000"}]})",
                  "/tools/0/name: a text may not hold a NUL character (\\u0000)"},
        Malformed{R"({"tools": [{"name": "T"}], "job": {"Boundary": ["A", "\u0000"]}})",
                  "/job/Boundary/1: a text may not hold a NUL character (\\u0000)"},
        Malformed{R"({"units": "metric\u0000"})", "/units: a text may not hold a NUL character (\\u0000)"},
        Malformed{R"({"tools": [{"name": "T", "Diameter\u0000": 8}]})",
                  "/tools/0/Diameter\\x00: a key may not hold a NUL character (\\u0000)"},
        // What a message quotes of the input is escaped.
        Malformed{R"({"tools\t~/\u0001": []})", "/tools\\t~0~1\\x01: the description has no such member"},
        Malformed{R"({"tools": [{"name": "\u00e9\n"}], "frames": [{"name": "\u00e9\n"}]})",
                  "/frames/0/name: \"\u00e9\\n\" names two objects"},
        Malformed{R"({"tools": [{"name": "T\r"}], "job": {"FrameRef": "T\r"}})",
                  "/job/FrameRef: T\\r is a tool, not a frame"},
        Malformed{
            "{\"tools\": [{\"name\": \"\xC3\xA9\xC3\"}]}",
            "line 1: malformed JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 "
            "byte; last read: '\\\"\u00e9\\xC3\\\"'"},
        Malformed{R"({"tools": [{"name": "T", "Diameter": "10"}]})", "/tools/0/Diameter: a number is needed"},
        Malformed{R"({"tools": [{"name": "T", "Type": 2.5}]})", "/tools/0/Type: an integer is needed"},
        Malformed{R"({"tools": [{"name": "T", "Type": 40000}]})",
                  "/tools/0/Type: an integer from -32768 to 32767 is needed"},
        Malformed{R"({"tools": [{"name": "T", "Spin": 1}]})",
                  "/tools/0/Spin: this object has no such parameter"},
        Malformed{R"({"tools": [{"name": "T", "Name": "U"}]})",
                  "/tools/0/Name: this object has no such parameter"},
        Malformed{R"({"tools": [{"name": "T", "Type": 1, "Type": 2}]})",
                  "/tools/0/Type: the key stands twice in its object"},
        Malformed{R"({"frames": [{"name": "F", "origin": [0, 0]}]})",
                  "/frames/0/origin: a list of 3 numbers is needed"},
        Malformed{R"({"frames": [{"name": "F", "z": [0, 0, "1"]}]})", "/frames/0/z/2: a number is needed"},
        Malformed{R"({"frames": [{"name": "F", "Matrix": [1]}]})",
                  "/frames/0/Matrix: a list of 16 numbers is needed"},
        Malformed{R"({"millingAreas": [{"name": "M", "GroupSurfs0": ["S"]}]})",
                  "/millingAreas/0/GroupSurfs0/0: \"S\" is no surface of the description"},
        Malformed{R"({"job": []})", "/job: an object is needed"},
        Malformed{R"({"job": {"Tool": "T"}})", "/job/Tool: \"T\" names no object"},
        Malformed{R"({"job": {"Tool/Diameter": "T"}})",
                  "/job/Tool~1Diameter: a parameter name without \"/\" is needed"},
        Malformed{R"({"job": {"Boundary": [3]}})", "/job/Boundary/0: a text is needed"},
        Malformed{R"({"job": {"Boundary": [{"Offset": 1}]}})", "/job/Boundary/0/name: this object needs it"},
        Malformed{
            R"({"contours": [{"name": "C", "points": [[0, 0, 0]]}], "job": {"Boundary": [{"name": "C", "Depth": 1}]}})",
            "/job/Boundary/0/Depth: this object has no such member"},
        Malformed{
            R"({"contours": [{"name": "C", "points": [[0, 0, 0]]}], "job": {"Boundary": [{"name": "C", "Offset": "1"}]}})",
            "/job/Boundary/0/Offset: a number is needed"},
        Malformed{"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                  "the description is nested deeper than 32"},
        // The path of a key given twice counts the list's elements before it, values and objects alike.
        Malformed{
            R"({"frames": [{"name": "A"}], "tools": [{"name": "T"}, {"name": "U", "Type": 1, "Type": 2}]})",
            "/tools/1/Type: the key stands twice in its object"},
        Malformed{
            R"({"contours": [{"name": "C", "points": [[0, 0, 0], [1, 1, 1]], "closed": true, "closed": false}]})",
            "/contours/0/closed: the key stands twice in its object"},
        // A number no double holds, with its line rather than the parser's own text.
        Malformed{"{\n  \"tools\": [\n    {\"name\": \"T\", \"Diameter\": -1e400}\n  ]\n}",
                  "line 3: the number -1e400 is too large for a double"},
        // Links to an object of the wrong kind.
        Malformed{R"({"tools": [{"name": "T"}], "job": {"FrameRef": "T"}})",
                  "/job/FrameRef: T is a tool, not a frame"},
        Malformed{R"({"frames": [{"name": "F"}], "job": {"Tool": "F"}})",
                  "/job/Tool: F is a frame, not a tool"},
        Malformed{R"({"points": [{"name": "P", "at": [0, 0, 0]}], "job": {"MillAreaRefStock": "P"}})",
                  "/job/MillAreaRefStock: P is a point, not a milling area"},
        Malformed{R"({"tools": [{"name": "T"}], "job": {"BoundProjection": "T"}})",
                  "/job/BoundProjection: T is a tool, not a direction"},
        // Tools no cycle can cut with.
        Malformed{R"({"tools": [{"name": "T", "Diameter": 0}]})",
                  "/tools/0/Diameter: a diameter greater than 0 is needed"},
        Malformed{R"({"tools": [{"name": "T", "Diameter": -4, "CornerRadius": -1}]})",
                  "/tools/0/Diameter: a diameter greater than 0 is needed"},
        Malformed{R"({"tools": [{"name": "T", "Type": 3, "CornerRadius": 5.5}]})",
                  "/tools/0/CornerRadius: a corner radius from 0 to half the diameter (5) is needed"},
        Malformed{R"({"tools": [{"name": "T", "Diameter": 3, "CornerRadius": -0.5}]})",
                  "/tools/0/CornerRadius: a corner radius from 0 to half the diameter (1.5) is needed"},
        Malformed{R"({"tools": [{"name": "T", "Type": 0}]})",
                  "/tools/0/Type: 1 (ball mill), 2 (end mill) or 3 (bull-nose end mill) is needed"},
        Malformed{R"({"tools": [{"name": "T", "Type": 4}]})",
                  "/tools/0/Type: 1 (ball mill), 2 (end mill) or 3 (bull-nose end mill) is needed"},
        // Frames whose axes are not orthonormal, given as axes (the others the identity's) or as a matrix.
        Malformed{R"({"frames": [{"name": "F", "z": [0, 1, 0]}]})",
                  "/frames/0/z: the axis z is to be at right angles to y"},
        Malformed{R"({"frames": [{"name": "F", "x": [1.001, 0, 0]}]})",
                  "/frames/0/x: the axis x is to have length 1"},
        Malformed{R"({"frames": [{"name": "F", "Matrix": [1,0,0,0, 0,1,0,0, 0,0,2,0, 0,0,0,1]}]})",
                  "/frames/0/Matrix: the axis z is to have length 1"},
        Malformed{R"({"frames": [{"name": "F", "Matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,1,1]}]})",
                  "/frames/0/Matrix: the last row is to be 0, 0, 0, 1"}));

// What is only just sensible is taken: a corner radius of half the diameter, axes a rounding off the unit.
TEST(DocDescription, ToolsAndFramesAtTheEdgeOfTheirRangeAreTaken) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    // Radius 3 is exactly half of 6. The axis (0.7071068, 0.7071068, 0) is longer than 1 by less
    // than a ten-millionth and passes, while 1.001 is refused in the cases above. "Turned" leaves
    // out z and gets the identity's; "Moved" is a quarter turn about z with an offset.
    EXPECT_TRUE(zxReadDocDescription(
        R"({"tools": [{"name": "Ball", "Type": 1, "Diameter": 6, "CornerRadius": 3}],
            "frames": [{"name": "Turned", "x": [0.7071068, 0.7071068, 0], "y": [-0.7071068, 0.7071068, 0]},
                       {"name": "Moved", "Matrix": [0,-1,0,4, 1,0,0,5, 0,0,1,6, 0,0,0,1]}]})",
        *document, description, error))
        << error;
}

// Read without the job's type, so that only the job can tell; a set takes a list also when the
// description is read for the job's type, since the reader does not know the job's sets.
TEST(DocDescription, AReferenceTheJobCannotTakeIsRefusedNamingTheParameter) {
    // The type is what the reader is told, empty for a job not known yet; the job made below is a
    // Cast job each time.
    const struct {
        const char* type;
        const char* job;
        const char* error;
    } cases[] = {
        {"", R"({"Stepfactor": "T"})",
         "/job/Stepfactor: the job holds Stepfactor as a value, not a reference"},
        {"Cast", R"({"Boundary": "C"})",
         "/job/Boundary: the Cast job's Boundary is a set of contours, points and circles: "
         "a list of names is needed"},
        {"", R"({"AddSurfs": "S"})",
         "/job/AddSurfs: the Cast job's AddSurfs is a set of surfaces: a list of names is needed"},
        {"", R"({"Boundary": "T"})",
         "/job/Boundary: the Cast job's Boundary is a set of contours, points and circles: "
         "a list of names is needed"},
        {"Cast", R"({"NoSuchParam": "C"})",
         "/job/NoSuchParam: the Cast job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
    };
    for (const auto& c : cases) {
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        // Has to succeed: these cases are about references that get past the reader and are
        // refused by the job. The contour C under NoSuchParam does so even with the type Cast
        // given, whereas the tool T10 under that name is refused on reading, as the DocLinkRefused
        // cases show.
        ASSERT_TRUE(zxReadDocDescription(
            R"({"tools": [{"name": "T"}], "contours": [{"name": "C", "points": [[0, 0, 0]]}],
                "surfaces": [{"name": "S", "loopPoint": [0, 0, 0]}], "job": )" +
                std::string(c.job) + "}",
            *document, description, error, c.type))
            << error;
        // Made after the reading, in the same document, so that the references can find their
        // objects there.
        Job job(vqZxNewCastDef, "Cast", *document);
        EXPECT_FALSE(zxAttachDocRefs(description, *document, job.set(), error)) << c.job;
        EXPECT_EQ(error, c.error);
    }
}

// A contour set's entries carry the values given with them; an entry given by its name alone has none,
// and a surface set's entry takes no values.
TEST(DocDescription, AContourEntryCarriesItsOffsetAndTrimsIntoTheJobsSet) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    // An entry may be an object with a name and values or just a name, and one list may mix the
    // two, as here A and "B".
    ASSERT_TRUE(zxReadDocDescription(
        R"({"contours": [{"name": "A", "points": [[0, 0, 0], [9, 0, 0]]}, {"name": "B", "points": [[0, 1, 0], [9, 1, 0]]}],
            "job": {"Boundary": [{"name": "A", "Offset": -1.5, "TrimEnd": 2}, "B"]}})",
        *document, description, error))
        << error;
    Job job(vqZxNewCastDef, "Cast", *document);
    ASSERT_TRUE(zxAttachDocRefs(description, *document, job.set(), error)) << error;
    vqCContourSet boundary;
    ASSERT_TRUE(job.set().getPropValueAs("Boundary", boundary));
    // The entries keep the order of the list, so index 0 is A and 1 is B; fatal, since both are
    // used below.
    ASSERT_EQ(boundary.count(), 2);
    double offset = 0, trimEnd = 0, trimStart = 0;
    ASSERT_TRUE(boundary.data(0)->getValue(kcContourOffset, offset));
    EXPECT_EQ(offset, -1.5);
    ASSERT_TRUE(boundary.data(0)->getValue(kcContourTrimEnd, trimEnd));
    EXPECT_EQ(trimEnd, 2.0);
    // A value that was not given is absent, which getValue reports by false. It is not stored as
    // 0, so a reader of the set can tell the two apart.
    EXPECT_FALSE(boundary.data(0)->getValue(kcContourTrimStart, trimStart));
    EXPECT_FALSE(boundary.data(1)->getValue(kcContourOffset, offset));

    zxRef<zxDocument> other = zxDocument::metric();
    zxDocDescription surfaces;
    // The reader accepts an Offset on any entry, since it does not know that AddSurfs holds
    // surfaces. The refusal comes with the attaching.
    ASSERT_TRUE(zxReadDocDescription(R"({"surfaces": [{"name": "S", "loopPoint": [0, 0, 0]}],
                                         "job": {"AddSurfs": [{"name": "S", "Offset": 1}]}})",
                                     *other, surfaces, error))
        << error;
    Job surfaceJob(vqZxNewCastDef, "Cast", *other);
    EXPECT_FALSE(zxAttachDocRefs(surfaces, *other, surfaceJob.set(), error));
    // The pointer names the entry, 0 being the first of the list, and not just the parameter.
    EXPECT_EQ(error, "/job/AddSurfs/0: a surface's entry keeps no values");
}

TEST(DocDescription, AMissingFileIsRefusedWithItsPath) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    EXPECT_FALSE(zxLoadDocDescription(kDataDir + "missing.json", *document, description, error));
    // The path is given as it was passed in, followed by the system's own text for the error.
    EXPECT_EQ(error, "cannot read " + kDataDir + "missing.json: No such file or directory");
}

// ---- The links a job can hold ----

// One of each kind of object a link can refer to, and a point, which no link refers to; "job" follows.
const char kLinkTargets[] = R"({"tools": [{"name": "T10"}], "frames": [{"name": "F"}],
    "points": [{"name": "P", "at": [0, 0, 0]}], "millingAreas": [{"name": "M"}],
    "directions": [{"name": "D", "vector": [0, 0, -1]}], "job": )";

struct LinkRefusal {
    const char* type; // the job the description is read for; empty: not known yet
    const char* job;
    // A std::string and not a C string like the others, since several messages are put together
    // with kNoJobs.
    std::string error;
};

// Shows the job text in failures, and "no type" for the empty type, which would otherwise print as
// nothing.
void PrintTo(const LinkRefusal& c, std::ostream* os) {
    *os << (*c.type ? c.type : "no type") << " " << c.job;
}

// The common end of the reference job messages. If the name is an object of the description, its
// kind is told first; for an unknown name or a list this sentence stands alone.
const std::string kNoJobs = "a description holds no jobs: the reference job is given with --refjob";

class DocLinkRefused : public testing::TestWithParam<LinkRefusal> {};

// Refused while the description is read, before any job is made, with the link's JSON pointer.
TEST_P(DocLinkRefused, WhileTheDescriptionIsRead) {
    // No job is made in this test, so the refusal can come from the reader alone.
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    // kLinkTargets stops after "job": and needs the job's object and a closing brace to be whole
    // JSON.
    EXPECT_FALSE(zxReadDocDescription(kLinkTargets + std::string(GetParam().job) + "}", *document,
                                      description, error, GetParam().type));
    EXPECT_EQ(error, GetParam().error);
}

// The order of the checks shows in the messages. Whether the job has the link comes first: Refjob
// with T10 is no link for Cast, but for Zres, which has it, the complaint is that T10 is a tool.
// Refjob is refused even with no type given. A new link in a cycle changes the list in brackets
// and so the texts here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocLinkRefused,
    testing::Values(
        // A reference job is a job's set, and a description has none, whatever it names.
        LinkRefusal{"Zres", R"({"Refjob": "T10"})", "/job/Refjob: T10 is a tool, not a job; " + kNoJobs},
        LinkRefusal{"Rwrk", R"({"Refjob": "F"})", "/job/Refjob: F is a frame, not a job; " + kNoJobs},
        LinkRefusal{"Rwrk", R"({"Refjob": "M"})", "/job/Refjob: M is a milling area, not a job; " + kNoJobs},
        LinkRefusal{"Zres", R"({"Refjob": "Rupp"})", "/job/Refjob: " + kNoJobs},
        LinkRefusal{"Zres", R"({"Refjob": ["T10"]})", "/job/Refjob: " + kNoJobs},
        LinkRefusal{"", R"({"Refjob": "P"})", "/job/Refjob: P is a point, not a job; " + kNoJobs},
        // A link the job does not have, also one another cycle's job has, or a parameter it holds as a value.
        LinkRefusal{
            "Cast", R"({"NoSuchParam": "T10"})",
            "/job/NoSuchParam: the Cast job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
        LinkRefusal{"Cast", R"({"Refjob": "T10"})",
                    "/job/Refjob: the Cast job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
        LinkRefusal{
            "Cast", R"({"Stepfactor": "T10"})",
            "/job/Stepfactor: the Cast job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
        LinkRefusal{"Cast", R"({"MillAreaRefPocket": "M"})",
                    "/job/MillAreaRefPocket: the Cast job has no such link (its links: Tool, FrameRef, "
                    "MillAreaRef)"},
        LinkRefusal{
            "Iso", R"({"MillAreaRefStock": "M"})",
            "/job/MillAreaRefStock: the Iso job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
        LinkRefusal{"Zres", R"({"MillAreaRefClipStock": "M"})",
                    "/job/MillAreaRefClipStock: the Zres job has no such link (its links: Tool, FrameRef, "
                    "MillAreaRef, Refjob)"},
        LinkRefusal{
            "Rmat", R"({"BoundProjection": "D"})",
            "/job/BoundProjection: the Rmat job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
        // A link the job has, to an object of another kind, or given a list.
        LinkRefusal{"Stoc", R"({"MillAreaRefStock": "T10"})",
                    "/job/MillAreaRefStock: T10 is a tool, not a milling area"},
        LinkRefusal{"Curv", R"({"MillAreaRefClipStock": "F"})",
                    "/job/MillAreaRefClipStock: F is a frame, not a milling area"},
        // Zfin's stock approximation has the parameter, but the job would lose the link on its next save.
        LinkRefusal{"Zfin", R"({"MillAreaRefClipStock": "M"})",
                    "/job/MillAreaRefClipStock: the Zfin job has no such link (its links: Tool, FrameRef, "
                    "MillAreaRef, BoundProjection)"},
        LinkRefusal{"Zfin", R"({"BoundProjection": "M"})",
                    "/job/BoundProjection: M is a milling area, not a direction"},
        LinkRefusal{"Rwrk", R"({"Tool": "D"})", "/job/Tool: D is a direction, not a tool"},
        LinkRefusal{"Cast", R"({"Tool": ["T10"]})", "/job/Tool: a link names one object: a text is needed"},
        LinkRefusal{"Zres", R"({"FrameRef": "Top"})", "/job/FrameRef: \"Top\" names no object"}));

// Read before the job's type is known, a name that is no link of the job is refused when the job takes
// the references, and the job is left without it; so is a reference job given to the job by hand.
TEST(DocDescription, ALinkTheJobDoesNotHaveIsRefusedWhenAttachedAndLeavesNoProperty) {
    struct Case {
        zxFactoryFn factory;
        const char* type;
        // A reference as the reader would collect it, built by hand: the parameter, then the names
        // it refers to.
        zxDocDescription::Ref ref;
        const char* error;
    };
    const Case cases[] = {
        {vqZxNewCastDef,
         "Cast",
         {"NoSuchParam", {"T10"}, false, {}},
         "/job/NoSuchParam: the Cast job has no such link (its links: Tool, FrameRef, MillAreaRef)"},
        {vqZxNewZfinDef,
         "Zfin",
         {"MillAreaRefStock", {"M"}, false, {}},
         "/job/MillAreaRefStock: the Zfin job has no such link (its links: Tool, FrameRef, MillAreaRef, "
         "BoundProjection)"},
        {vqZxNewZresDef,
         "Zres",
         {"Refjob", {"T10"}, false, {}},
         "/job/Refjob: T10 is a tool, not a job; a description holds no jobs: the reference job is given "
         "with --refjob"},
    };
    for (const Case& c : cases) {
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        // "{}}" is an empty job and the end of the description, so reading gives the objects but
        // no references.
        ASSERT_TRUE(zxReadDocDescription(kLinkTargets + std::string("{}}"), *document, description, error))
            << error;
        // Put in past the reader, which would refuse Refjob itself, so that the check made on
        // attaching is the one tested.
        description.mRefs.push_back(c.ref);
        Job job(c.factory, c.type, *document);
        EXPECT_FALSE(zxAttachDocRefs(description, *document, job.set(), error)) << c.type;
        EXPECT_EQ(error, c.error);
        // A refusal must come before anything is set. A property left behind would stay in the job
        // although the call reported failure.
        EXPECT_EQ(job.set().find(c.ref.msParam.c_str()), nullptr) << c.type << " " << c.ref.msParam;
    }
}

// The type serves several ends: the factory's argument, the test's name, part of the file name
// and, after "Jobdef@", the class tag expected in the file.
struct CycleCase {
    const char* type;
    zxFactoryFn factory;
};

void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.type;
}

// A job of the cycle saved with its document's objects into a file of the test's own, and the file
// opened again.
class SavedJobTest : public testing::TestWithParam<CycleCase> {
protected:
    // Prefix and type together make the path, so the suites and cycles can run side by side
    // without writing to each other's file. The parameter can be read here because googletest sets
    // it before it makes the fixture.
    explicit SavedJobTest(const char* prefix)
        : mPath(testing::TempDir() + prefix + GetParam().type + ".zxdb") {}
    // Runs after a failed test too, so no saved file stays behind. Closing a tmpfile also deletes
    // it.
    ~SavedJobTest() override {
        std::fclose(mOut);
        std::fclose(mErr);
        std::remove(mPath.c_str());
    }
    // Passing the document makes its objects go into the file with the job, which the job's
    // references need when it is loaded. 0 means saved.
    int save(const Job& job, zxDocument& document) {
        return zxSaveJobDocument(job.get(), false, mPath, mOut, mErr, &document);
    }
    // The saved file past its head, which makes loaded and gives the stored job's id and class tag;
    // null when it does not read.
    zxRef<zxDbIStream> reopen(zxRef<zxDocument>& loaded, std::uint32_t& id, std::string& tag) {
        // A new registry, knowing none of the objects that were saved: a reference can resolve
        // only to what was made from the file, not to a probe of the saving half still in memory.
        zxRef<zxDbIStream> in = zxDbIStream::fromFile(mPath, std::make_shared<zxObjectRegistry>());
        std::string error;
        // On success the stream stands just past the head, where the job's own data begins, so the
        // caller must restore the job from this same stream before reading anything else.
        if (in && zxReadDocumentHead(*in, loaded, id, tag, error)) return in;
        // Not fatal, because the function returns a value. The caller has to check the returned
        // stream and stop there.
        ADD_FAILURE() << mPath << " does not read: " << error;
        return zxRef<zxDbIStream>();
    }

    std::string mPath;
    std::FILE* mOut = std::tmpfile();
    std::FILE* mErr = std::tmpfile();
};

class EveryLink : public SavedJobTest {
protected:
    // A prefix of its own, since the other suite saves jobs of the same types.
    EveryLink() : SavedJobTest("zx_links_") {}
};

// Every link the description lets a job of the cycle have is one the job keeps: each, to an object of
// its own, is taken, saved and restored to the same object. A reference job comes from no description.
TEST_P(EveryLink, TheJobHoldsItThroughSaveAndLoad) {
    const CycleCase& c = GetParam();
    // One object for each link, with three different milling areas, so that two links swapped on
    // saving or loading would show.
    const std::pair<const char*, const char*> kTargets[] = {{"Tool", "T10"},
                                                            {"FrameRef", "F"},
                                                            {"MillAreaRef", "M"},
                                                            {"MillAreaRefStock", "MStock"},
                                                            {"MillAreaRefClipStock", "MClip"},
                                                            {"BoundProjection", "D"}};
    std::string links;
    std::vector<std::pair<std::string, std::string>> expected;
    // Asks for the links the description allows this cycle instead of listing them here, so a link
    // added to a cycle is tested without a change to this loop.
    for (const std::string& link : zxDocJobLinks(c.type)) {
        if (link == "Refjob") continue;
        const auto* target = std::find_if(std::begin(kTargets), std::end(kTargets),
                                          [&](const auto& t) { return link == t.first; });
        // A link with no entry in kTargets fails the test rather than being passed over; add its
        // object there and to the text below.
        ASSERT_NE(target, std::end(kTargets)) << link;
        // Grows the inside of the job's JSON object, with a comma before every entry but the
        // first: "Tool": "T10", "FrameRef": "F" and so on.
        links += (links.empty() ? "" : ", ") + ("\"" + link + "\": \"" + target->second + "\"");
        expected.emplace_back(link, target->second);
    }
    const std::string text = R"({"tools": [{"name": "T10"}], "frames": [{"name": "F", "origin": [0, 0, 5]}],
        "millingAreas": [{"name": "M"}, {"name": "MStock"}, {"name": "MClip"}],
        "directions": [{"name": "D", "vector": [0, 0, -1]}], "job": {)" +
                             links + "}}";
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(zxReadDocDescription(text, *document, description, error, c.type)) << error;
    {
        // Lives only in this block, so the job is released before the file is loaded and the
        // second half works with another one.
        Job job(c.factory, c.type, *document);
        ASSERT_TRUE(zxAttachDocRefs(description, *document, job.set(), error)) << error;
        // Saved while the job still holds its links; the block's end lets it go.
        ASSERT_EQ(save(job, *document), 0);
    }

    zxRef<zxDocument> loaded;
    std::uint32_t id = 0;
    std::string tag;
    zxRef<zxDbIStream> in = reopen(loaded, id, tag);
    ASSERT_TRUE(in);
    // Set up before the restore, which is when a job's BoundProjection is read back.
    zxInstallDirectionFactory(*loaded);
    // A new job made in the loaded document and not yet linked to anything, so the links found
    // below came with the restore.
    Job job(c.factory, c.type, *loaded);
    ASSERT_EQ(job.face<vqIPersistent1>()->restore(in->stream()), 0);
    for (const auto& [link, name] : expected) {
        // This link is held as an interface pointer and not as a property set, so getSet cannot
        // compare it. The test asks only that an object is there, not which one.
        if (link == "BoundProjection") {
            const vqPrProperty* projection = job.set().find(link.c_str());
            ASSERT_TRUE(projection && projection->value());
            // Null if the property's value is of another type, so held is tested before its
            // pointer is.
            const auto* held = exactGenValue<vqIfPtr<vqIVectorAssociate>>(*projection->value());
            EXPECT_TRUE(held && held->get()) << link;
            continue;
        }
        auto* object = dynamic_cast<zxSetObject*>(loaded->findObject(name));
        ASSERT_NE(object, nullptr) << name;
        vqCPrPropertySet* linked = nullptr;
        EXPECT_TRUE(job.set().getSet(link.c_str(), linked)) << link;
        // Compares addresses: the link must lead to the set of the very object in the loaded
        // document. A copy with equal values would not follow later changes to that object.
        EXPECT_EQ(linked, &object->set()) << link;
    }
}

// Add a new cycle here to have its links tested. The factory and the type must belong together, as
// the type is also what zxDocJobLinks is asked for.
const CycleCase kEveryCycle[] = {
    {"Cast", vqZxNewCastDef}, {"Curv", vqZxNewCurvDef}, {"Iso", vqZxNewIsoDef},   {"Pecl", vqZxNewPeclDef},
    {"Plun", vqZxNewPlunDef}, {"Rmat", vqZxNewRmatDef}, {"Rupp", vqZxNewRuppDef}, {"Rwrk", vqZxNewRwrkDef},
    {"Scal", vqZxNewScalDef}, {"Stoc", vqZxNewStocDef}, {"Zfin", vqZxNewZfinDef}, {"Zres", vqZxNewZresDef}};

INSTANTIATE_TEST_SUITE_P(Cycles, EveryLink, testing::ValuesIn(kEveryCycle),
                         [](const testing::TestParamInfo<CycleCase>& info) {
                             // googletest takes only letters, digits and underscores in a test's
                             // name and needs each name once, which the types fulfil.
                             return std::string(info.param.type);
                         });

// ---- The surface cycles with a described tool, through save and load ----

class DescribedTool : public SavedJobTest {
protected:
    // Keeps its files apart from those of EveryLink, which saves Cast, Rupp and Stoc jobs as well.
    DescribedTool() : SavedJobTest("zx_doc_") {}
};

TEST_P(DescribedTool, WritesTheHorizontalStepFromItsDiameterAndKeepsTheToolThroughSaveAndLoad) {
    const CycleCase& c = GetParam();
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(zxLoadDocDescription(kDataDir + "cast-tool10.json", *document, description, error)) << error;
    {
        Job job(c.factory, c.type, *document);
        // The step is worked out from the tool's diameter, so without a tool it is written as 0.
        // Checked before the references are attached.
        EXPECT_EQ(job.written("*HORIZUSTEL"), "0") << "no tool yet";
        ASSERT_TRUE(zxAttachDocRefs(description, *document, job.set(), error)) << error;
        // With T10's diameter of 10 this makes a step of 0.3 * 10 = 3.
        ASSERT_TRUE(job.set().setPropValueAs("Stepfactor", 0.3));
        EXPECT_EQ(job.written("*HORIZUSTEL"), "3");
        // The factor is saved with the job and the diameter with the tool, so the restored job can
        // give 3 again only if both came back and are linked.
        ASSERT_EQ(save(job, *document), 0);
    }

    zxRef<zxDocument> loaded;
    std::uint32_t id = 0;
    std::string tag;
    zxRef<zxDbIStream> in = reopen(loaded, id, tag);
    ASSERT_TRUE(in);
    // The job bears id 1 and its tag names the cycle, by which a loader can choose the factory.
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(tag, std::string("Jobdef@") + c.type);
    // Tool, frame and milling area. The job is not among the document's objects.
    ASSERT_EQ(loaded->objects().size(), 3u);
    Job job(c.factory, c.type, *loaded);
    // Continues on the stream that reopen left at the job's data.
    ASSERT_EQ(job.face<vqIPersistent1>()->restore(in->stream()), 0);
    auto* tool = dynamic_cast<zxSetObject*>(loaded->findObject("T10"));
    ASSERT_NE(tool, nullptr);
    vqCPrPropertySet* linked = nullptr;
    EXPECT_TRUE(job.set().getSet("Tool", linked));
    // The job must use the loaded document's tool itself, which the change of the diameter below
    // relies on.
    EXPECT_EQ(linked, &tool->set());
    EXPECT_EQ(job.written("*HORIZUSTEL"), "3");
    EXPECT_EQ(job.written("*TOOL_DIAMETER"), "10");
    // Changes the tool and not the job: the next file has 0.3 * 4 = 1.2, so the step is worked out
    // on writing and not kept from the time of saving.
    ASSERT_TRUE(tool->set().setPropValueAs("Diameter", 4.0));
    EXPECT_EQ(job.written("*HORIZUSTEL"), "1.2");
}

// Only cycles that write *HORIZUSTEL as Stepfactor times the diameter fit this test; the links of
// every cycle are covered by EveryLink.
INSTANTIATE_TEST_SUITE_P(Cycles, DescribedTool,
                         testing::Values(CycleCase{"Cast", vqZxNewCastDef}, CycleCase{"Rupp", vqZxNewRuppDef},
                                         CycleCase{"Stoc", vqZxNewStocDef}),
                         [](const testing::TestParamInfo<CycleCase>& info) {
                             return std::string(info.param.type);
                         });

} // namespace
