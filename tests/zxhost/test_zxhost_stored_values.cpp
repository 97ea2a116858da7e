// Document files whose check values hold but whose stored values no job or object takes: a number
// that is not finite, a tool or frame the document description refuses, a value of another type than
// the job's parameter. Each load is refused, naming the object, the parameter and the value, and
// saves nothing.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include "zxDocFileLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A Cast job on a tool and a frame, and a Curv job whose contour's entry carries an offset.
const char kToolAndFrame[] = R"({"tools": [{"name": "T1", "Diameter": 6}], "frames": [{"name": "F1"}],
 "job": {"Tool": "T1", "FrameRef": "F1"}})";
// The cases find this contour again by its stored texts: the first point is the vertex "0 0 0 0"
// and the offset the text "1". Other values here need the same change in the rows' runs and
// messages.
const char kContour[] = R"({"contours": [{"name": "C", "points": [[0, 0, 0], [20, 0, 0]]}],
 "job": {"Contour": [{"name": "C", "Offset": 1}]}})";
// A circle, a surface and a direction beside a Cast job.
const char kCurveObjects[] = R"({"circles": [{"name": "K", "center": [0, 0, 0], "radius": 2}],
 "surfaces": [{"name": "S", "loopPoint": [0, 0, 0]}], "directions": [{"name": "D", "vector": [0, 0, 1]}]})";
// The frame F1 is described without a matrix and is stored with this one. It must stay above
// kCases: both are built at run time in the order they stand, and rows copy it.
const std::string kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";

// One edit of a saved document and the refusal it must bring. In each row the two runs are equally
// long and differ in one text, so the refusal can be traced to that text.
struct StoredValueCase {
    const char* name;
    // Passed to zxhost after "new"; the messages about the job name it again, as in "Cast job 1".
    const char* cycle;
    // Written to doc.json for every row, so it may not be null.
    const char* description;
    // The run of stored texts and what it is made.
    std::vector<std::string> from;
    std::vector<std::string> to;
    // Looked for within standard error. It ends in a newline, so a message that goes on after the
    // expected words does not match.
    const char* err;
};

// GoogleTest finds this by the argument's namespace and prints the row's name in its reports
// instead of the bytes of the struct.
void PrintTo(const StoredValueCase& c, std::ostream* os) {
    *os << c.name;
}

// The messages hold the ids the objects get on saving: the job is 1, then the tool 2 and the frame
// 3. With kCurveObjects the surface is 2, the circle 3 and the direction 4, though the description
// lists the circle first. In the skewed matrix, read by columns, y is (0.6, 0.8, 0): its length is
// 1, but its product with x is 0.6 and not 0, so only the angle is refused.
const StoredValueCase kCases[] = {
    {"AnAllowanceOfNan",
     "Cast",
     kToolAndFrame,
     {"*OBERFL", "double", "0"},
     {"*OBERFL", "double", "nan"},
     "zxhost: job.zxdb: the stored Cast job 1 holds *OBERFL nan: nan is not a finite number\n"},
    {"APointWithNan",
     "Cast",
     kToolAndFrame,
     {"TFBPoint", "point", "0 0 0"},
     {"TFBPoint", "point", "1 nan 2"},
     "zxhost: job.zxdb: the stored Cast job 1 holds TFBPoint 1 nan 2: nan is not a finite number\n"},
    {"AClearanceOfInf",
     "Cast",
     kToolAndFrame,
     {"*SICHDIST", "double", "5"},
     {"*SICHDIST", "double", "inf"},
     "zxhost: job.zxdb: the stored Cast job 1 holds *SICHDIST inf: inf is not a finite number\n"},
    {"ARestrictionBoundOfNan",
     "Cast",
     kToolAndFrame,
     {"gt", "double", "0"},
     {"gt", "double", "nan"},
     "zxhost: job.zxdb: the stored Cast job 1 holds "
     "the bound of PofAutoCheckPrecision nan: nan is not a finite number\n"},
    {"AContourOffsetOfNan",
     "Curv",
     kContour,
     {"Offset", "1"},
     {"Offset", "-nan"},
     "zxhost: job.zxdb: the stored Curv job 1 holds "
     "contour entry 1 Offset -nan: -nan is not a finite number\n"},
    {"AContourVertexWithNan",
     "Curv",
     kContour,
     {"0 0 0 0"},
     {"0 nan 0 0"},
     "zxhost: job.zxdb: the stored Contour object 2 holds vertex 1 0 nan 0 0: nan is not a finite number\n"},
    {"AStepfactorStoredAsText",
     "Cast",
     kToolAndFrame,
     {"Stepfactor", "double", "0.5"},
     {"Stepfactor", "text", "0.5"},
     "zxhost: job.zxdb: the stored Cast job 1 holds "
     "Stepfactor as text \"0.5\", where its Stepfactor is of type double\n"},
    {"ANegativeToolDiameter",
     "Cast",
     kToolAndFrame,
     {"Diameter", "double", "6"},
     {"Diameter", "double", "-10"},
     "zxhost: job.zxdb: the stored Tool object 2 holds Diameter -10: a diameter greater than 0 is needed\n"},
    {"AToolDiameterOfNan",
     "Cast",
     kToolAndFrame,
     {"Diameter", "double", "6"},
     {"Diameter", "double", "nan"},
     "zxhost: job.zxdb: the stored Tool object 2 holds Diameter nan: nan is not a finite number\n"},
    {"AToolDiameterOfZero",
     "Cast",
     kToolAndFrame,
     {"Diameter", "double", "6"},
     {"Diameter", "double", "0"},
     "zxhost: job.zxdb: the stored Tool object 2 holds Diameter 0: a diameter greater than 0 is needed\n"},
    {"AToolOfType9",
     "Cast",
     kToolAndFrame,
     {"Type", "short", "2"},
     {"Type", "short", "9"},
     "zxhost: job.zxdb: the stored Tool object 2 holds "
     "Type 9: 1 (ball mill), 2 (end mill) or 3 (bull-nose end mill) is needed\n"},
    {"AToolTypeStoredAsInt",
     "Cast",
     kToolAndFrame,
     {"Type", "short", "2"},
     {"Type", "int", "2"},
     "zxhost: job.zxdb: the stored Tool object 2 holds Type as int 2, where its Type is of type short\n"},
    {"AFrameMatrixWithNan",
     "Cast",
     kToolAndFrame,
     {"Matrix", "matrix", kIdentity},
     {"Matrix", "matrix", "1 0 0 0 0 nan 0 0 0 0 1 0 0 0 0 1"},
     "zxhost: job.zxdb: the stored Frame object 3 holds "
     "Matrix 1 0 0 0 0 nan 0 0 0 0 1 0 0 0 0 1: nan is not a finite number\n"},
    {"ASkewedFrameMatrix",
     "Cast",
     kToolAndFrame,
     {"Matrix", "matrix", kIdentity},
     {"Matrix", "matrix", "1 0.6 0 0 0 0.8 0 0 0 0 1 0 0 0 0 1"},
     "zxhost: job.zxdb: the stored Frame object 3 holds "
     "Matrix 1 0.6 0 0 0 0.8 0 0 0 0 1 0 0 0 0 1: the axis y is to be at right angles to x\n"},
    {"ACircleOfRadiusZero",
     "Cast",
     kCurveObjects,
     {"0 0 0 2 0 0 1"},
     {"0 0 0 0 0 0 1"},
     "zxhost: job.zxdb: the stored Circle object 3 holds "
     "the center, radius and normal 0 0 0 0 0 0 1: a radius greater than 0 is needed\n"},
    {"ACircleOfANormalZero",
     "Cast",
     kCurveObjects,
     {"0 0 0 2 0 0 1"},
     {"0 0 0 2 0 0 0"},
     "zxhost: job.zxdb: the stored Circle object 3 holds "
     "the center, radius and normal 0 0 0 2 0 0 0: a normal may not be zero\n"},
    {"ASurfaceOfANormalZero",
     "Cast",
     kCurveObjects,
     {"0 0 0 0 0 1"},
     {"0 0 0 0 0 0"},
     "zxhost: job.zxdb: the stored Surface object 2 holds "
     "the loop point and normal 0 0 0 0 0 0: a normal may not be zero\n"},
    {"ADirectionOfZero",
     "Cast",
     kCurveObjects,
     {"0 0 1"},
     {"0 0 0"},
     "zxhost: job.zxdb: the stored Direction object 4 holds the vector 0 0 0: a direction may not be zero\n"},
};

class ZxhostStoredValues : public testing::TestWithParam<StoredValueCase> {};

// Saves a good document, edits one run of texts in it and loads the result. The steps that prepare
// the file use ASSERT, as the later checks mean nothing without them; the checks of the refusal
// use EXPECT, so one run reports every mismatch.
TEST_P(ZxhostStoredValues, AreRefusedNamedAndNothingIsSaved) {
    const StoredValueCase& c = GetParam();
    // Removed with its files on leaving the test, also when an ASSERT returns early.
    const zxScratchDir dir;
    writeFile(dir.path() + "/doc.json", c.description);
    const HostRun made = runHost(dir.path(), {"new", c.cycle, "--doc", "doc.json", "--save", "job.zxdb"});
    ASSERT_EQ(made.mnExit, 0) << made.msOut << made.msErr;
    // The document as saved loads; the edited one is the case.
    const HostRun intact = runHost(dir.path(), {"load", "job.zxdb"});
    // Shows that the unedited file loads, so a refusal further down comes from the edit.
    ASSERT_EQ(intact.mnExit, 0) << intact.msErr;
    bool found = false;
    const std::string edited = zxDocEditedTexts(fileText(dir.path() + "/job.zxdb"), 0, c.from, c.to, &found);
    // Without this a run that is not found could leave the document as it was, and the failure
    // would look like a bad value let through.
    ASSERT_TRUE(found) << "the stored document holds no such run of texts";
    writeFile(dir.path() + "/job.zxdb", edited);

    // Both a save and a write are asked for, so a load that wrongly goes on has the chance to
    // leave files for the listing to show.
    const HostRun run = runHost(dir.path(), {"load", "job.zxdb", "--save", "again.zxdb", "--write", "."});
    // Exactly 1 tells a refusal from a crash or a hang: runHost reports a run ended by a signal as
    // 1000 plus its number, so the alarm after 20 seconds gives 1014.
    EXPECT_EQ(run.mnExit, 1) << run.msOut << run.msErr;
    EXPECT_NE(run.msErr.find(c.err), std::string::npos) << "stderr lacks: " << c.err << "\n" << run.msErr;
    // The names come sorted, and the captured output lies beside the directory, so it does not
    // appear here.
    EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"doc.json", "job.zxdb"}));
    EXPECT_EQ(fileText(dir.path() + "/job.zxdb"), edited);
}

INSTANTIATE_TEST_SUITE_P(Documents, ZxhostStoredValues, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StoredValueCase>& info) {
                             // Becomes the last part of the test's name, so each row needs a
                             // unique name of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
#endif
