// The geometry-file and sync-line writers leave closing to their caller: what a writer holds reaches
// its file only through close, so a job that forgets to close writes a file with its head alone. A
// point or line with a number that is not finite fails its file, named, and in the host's write of a
// parameter file the old files stay. A trim or an offset that cannot give its caller the contour it
// asks for fails the geometry file being written, named, and nothing else.
#include "vqCBndFileWrite.h"
#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCSyncFileWrite.h"
#include "vqFileLayer.h"
#include "zxCfgStreams.h"
#include "zxGeomObjects.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// gtest builds a new fixture object for each test, so mDir is made and removed once per test.
// TearDown runs after the test body has returned, when the writers local to it are already
// destroyed and none still holds a file in the directory.
class GeometryWriters : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = zxTestTempDir("zx_writers_");
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    std::string path(const char* name) const { return (mDir / name).string(); }
    // A file that cannot be opened gives an empty list, so a missing file shows up as a failed
    // comparison. getline drops the line ends, so the result does not tell whether the last line
    // was ended.
    static std::vector<std::string> linesOf(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path mDir;
};

TEST_F(GeometryWriters, ABoundaryWriterWritesItsSectionsOnlyWhenClosed) {
    // The head repeats the argument of open and then the number given to the constructor, here 1
    // and 8. The flag of startSection becomes the 1 after SECTION.
    const std::vector<std::string> whole{"ZXBND 1 8", "SECTION 1", "P 1 2 3", "END"};
    {
        vqCBndFileWrite writer(path("closed.bnd").c_str(), 8);
        ASSERT_TRUE(writer.open(1));
        ASSERT_TRUE(writer.startSection(true));
        ASSERT_TRUE(writer.point(vqCGePoint(1, 2, 3)));
        ASSERT_TRUE(writer.endSection());
        // The section has been ended by now, yet a reader finds the head alone: endSection
        // completes a section but does not put it in the file.
        EXPECT_EQ(linesOf(path("closed.bnd")), std::vector<std::string>{"ZXBND 1 8"}) << "not before close";
        EXPECT_TRUE(writer.close());
        EXPECT_FALSE(writer.close()) << "closed once";
    }
    EXPECT_EQ(linesOf(path("closed.bnd")), whole);
    {
        // The inner block matters: the writer is destroyed at its brace, before the file is read,
        // so a destructor that wrote the held section would be caught here.
        vqCBndFileWrite writer(path("forgotten.bnd").c_str(), 8);
        ASSERT_TRUE(writer.open(1));
        writer.startSection(true);
        writer.point(vqCGePoint(1, 2, 3));
        writer.endSection();
        writer.startSection(false);
        writer.point(vqCGePoint(4, 5, 6));
    }
    EXPECT_EQ(linesOf(path("forgotten.bnd")), std::vector<std::string>{"ZXBND 1 8"})
        << "a writer nobody closed leaves its head only";
    {
        // One section is ended and one is still open at close. Close answers true and the file
        // equals that of a single section, so the point 4 5 6 is dropped without any report.
        vqCBndFileWrite writer(path("cut.bnd").c_str(), 8);
        ASSERT_TRUE(writer.open(1));
        writer.startSection(true);
        writer.point(vqCGePoint(1, 2, 3));
        writer.endSection();
        writer.startSection(false);
        writer.point(vqCGePoint(4, 5, 6));
        EXPECT_TRUE(writer.close());
    }
    EXPECT_EQ(linesOf(path("cut.bnd")), whole) << "a section not ended is not written";
}

TEST_F(GeometryWriters, ASyncLineWriterWritesItsLinesOnlyWhenClosed) {
    {
        vqCSyncFileWrite writer(path("closed.snc").c_str(), 5);
        ASSERT_TRUE(writer.open(1));
        ASSERT_TRUE(writer.line(1, 2, 3, 4, 5, 6.5));
        EXPECT_EQ(linesOf(path("closed.snc")), std::vector<std::string>{"ZXSNC 1 5"}) << "not before close";
        EXPECT_TRUE(writer.close());
        // The refused line must not reach the file either: the comparison after the block allows
        // one L line only.
        EXPECT_FALSE(writer.line(0, 0, 0, 1, 1, 1)) << "closed";
    }
    EXPECT_EQ(linesOf(path("closed.snc")), (std::vector<std::string>{"ZXSNC 1 5", "L 1 2 3 4 5 6.5"}));
    {
        vqCSyncFileWrite writer(path("forgotten.snc").c_str(), 5);
        ASSERT_TRUE(writer.open(1));
        writer.line(1, 2, 3, 4, 5, 6);
    }
    EXPECT_EQ(linesOf(path("forgotten.snc")), std::vector<std::string>{"ZXSNC 1 5"})
        << "a writer nobody closed leaves its head only";
}

// The expected text is the shortest that reads back as the same double: 17 digits for the largest,
// and 5e-324 for the smallest above zero. A fixed number of digits would lose the first or pad the
// second.
TEST_F(GeometryWriters, TheFiniteNumbersAtTheEndsOfTheRangeAreWrittenExactly) {
    const double largest = std::numeric_limits<double>::max();
    const double smallest = std::numeric_limits<double>::denorm_min();
    {
        vqCBndFileWrite writer(path("ends.bnd").c_str(), 8);
        ASSERT_TRUE(writer.open(1));
        ASSERT_TRUE(writer.startSection(false));
        // Finiteness has to be judged for each coordinate. A test through the length of the vector
        // would square 1.8e308, get infinity and refuse this valid point.
        EXPECT_TRUE(writer.point(vqCGePoint(largest, -largest, smallest)));
        ASSERT_TRUE(writer.endSection());
        EXPECT_TRUE(writer.close());
    }
    EXPECT_EQ(linesOf(path("ends.bnd")), (std::vector<std::string>{"ZXBND 1 8", "SECTION 0",
                                                                   "P 1.7976931348623157e+308 "
                                                                   "-1.7976931348623157e+308 5e-324",
                                                                   "END"}));
}

// One writer's road to a refused item: items it takes, then the one with the number that is not
// finite, which it refuses; the failure names the item so.
struct Refusal {
    const char* name;
    const char* file;
    // The writers behind this answer false when their setup fails as well as when the bad item is
    // refused, so the answer alone does not prove the refusal. The test also compares the recorded
    // failure, which does.
    std::function<bool(const std::string& path, double bad)> write; // true while the writer takes all
    // Takes the bad number as text and gives the failure without its file; the test puts the path
    // and a colon in front.
    std::function<std::string(const std::string& bad)> reason;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Refusal.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

bool writesPoints(const std::string& path, double bad) {
    vqCBndFileWrite writer(path.c_str(), 5);
    // Each section gets one good point first, so the bad one is point 2 of section 2. Numbering
    // points through the whole file would call it point 3.
    const bool first = writer.open(1) && writer.startSection(false) && writer.point(vqCGePoint(1, 2, 3)) &&
                       writer.endSection() && writer.startSection(false) && writer.point(vqCGePoint(4, 5, 6));
    const bool refused = !writer.point(vqCGePoint(7, bad, 9));
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns bool.
    EXPECT_FALSE(writer.endSection());
    EXPECT_FALSE(writer.close());
    return first && !refused;
}

bool writesContour(const std::string& path, double bad) {
    vqCBndFileWrite writer(path.c_str(), 8);
    // The bad number is the z of the second vertex, so the reason ends with it: 1 1 nan. The
    // vertices before and after it are finite.
    vqCGeContour contour({vqCGePoint(0, 0, 0), vqCGePoint(1, 1, bad), vqCGePoint(2, 0, 0)}, true);
    contour.setObjectName("Arc");
    std::vector<vqCGePoint> points;
    const bool written = writer.open(1) && writeToBndFile(writer, &contour, 0.01, points, false);
    EXPECT_FALSE(writer.close());
    return written;
}

bool writesCurveObject(const std::string& path, double bad) {
    vqCBndFileWrite writer(path.c_str(), 5);
    // The name holds quotation marks to show that the failure repeats it as it stands, with no
    // escaping.
    const zxRef<zxCurveObject> object = zxCurveObject::contour(
        "Path \"1\"", {{vqCGePoint(0, 0, 0), 0.0}, {vqCGePoint(bad, 0, 0), 0.0}}, false);
    vqTArray<vqCGePoint> points(8);
    const bool written = writer.open(1) && writeToBndFile(writer, object->identity(), 0.01, points);
    EXPECT_FALSE(writer.close());
    return written;
}

bool writesLines(const std::string& path, double bad) {
    vqCSyncFileWrite writer(path.c_str(), 5);
    const bool first = writer.open(1) && writer.line(0, 0, 0, 1, 1, 1);
    const bool refused = !writer.line(0, 0, 0, 1, bad, 1);
    // This line is finite and is refused only because of the one before it. It must add no failure
    // of its own, since the test expects exactly one.
    EXPECT_FALSE(writer.line(2, 2, 2, 3, 3, 3)) << "a failed file takes nothing more";
    EXPECT_FALSE(writer.close());
    return first && !refused;
}

const Refusal kRefusals[] = {
    {"PointsOfTheSecondSection", "1.pnt", &writesPoints,
     [](const std::string& bad) { return "point 2 of section 2 is not finite: 7 " + bad + " 9"; }},
    {"AContourOfAnObject", "1.bnd", &writesContour,
     [](const std::string& bad) { return "point 2 of the contour Arc is not finite: 1 1 " + bad; }},
    {"ACurveObject", "1.prf", &writesCurveObject,
     [](const std::string& bad) {
         return "point 2 of the contour Path \"1\" is not finite: " + bad + " 0 0";
     }},
    {"SyncLines", "1.snc", &writesLines,
     [](const std::string& bad) { return "line 2 is not finite: 0 0 0 1 " + bad + " 1"; }},
};

// GeometryWriters already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GeometryWriterRefusals : public GeometryWriters, public testing::WithParamInterface<Refusal> {
protected:
    // The record of failures outlives the writers and is shared between tests, so it is emptied
    // here. The override hides the base's TearDown, which must be called by name or the directory
    // would stay.
    void TearDown() override {
        vqGeometryFileFailuresClear();
        GeometryWriters::TearDown();
    }
    // Read as binary and whole, so that the comparison with "old" also notices an added line end,
    // which linesOf would hide.
    std::string bytesOf(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(GeometryWriterRefusals, ANumberThatIsNotFiniteFailsTheFileNamedAndTheOldFilesStay) {
    const Refusal& c = GetParam();
    const struct {
        double value;
        const char* text;
    } kBad[] = {{std::numeric_limits<double>::quiet_NaN(), "nan"},
                {std::numeric_limits<double>::infinity(), "inf"},
                {-std::numeric_limits<double>::infinity(), "-inf"}};
    for (const auto& bad : kBad) {
        SCOPED_TRACE(bad.text);
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before a writer opens it. It also replaces what the round before left there.
        std::ofstream(path(c.file)) << "old";
        std::ofstream(path("zxJob.cfg")) << "old";
        vqGeometryFileFailuresClear();
        // As the host writes a job's files: the geometry file while the parameter file's stream is open.
        std::string error;
        // The order is the point of the test: this stream must be open before the geometry file is
        // written, and closed after it, for the two to stand or fall together.
        zxRef<zxCfgOStream> cfg = zxCfgOStream::overFile(path("zxJob.cfg"), &error);
        ASSERT_TRUE(cfg) << error;
        EXPECT_FALSE(c.write(path(c.file), bad.value));
        EXPECT_EQ(vqGeometryFileFailures(),
                  std::vector<std::string>{path(c.file) + ": " + c.reason(bad.text)});
        // The failed geometry file does not disturb the parameter stream yet: writing a key still
        // succeeds, and only close reports the failure.
        EXPECT_EQ(cfg->writeString("*KEY", "value", nullptr), 0);
        EXPECT_NE(cfg->close(), 0) << "a set with a failed file is not put in place";
        EXPECT_EQ(bytesOf(c.file), "old");
        EXPECT_EQ(bytesOf("zxJob.cfg"), "old");

        // Without a parameter file's write the file is made at once: the refused item and all after it
        // never reach it.
        EXPECT_FALSE(c.write(path(c.file), bad.value));
        EXPECT_EQ(linesOf(path(c.file)).size(), 1u) << "the head alone";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, GeometryWriterRefusals, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in its table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A geometry operation on a named contour, and what it fails the file being written with: "" when it
// gives its answer. An operation that gives no contour (trims or an inner offset that leave nothing)
// names why, so that the file's writer never puts the contour asked of in its place unseen.
using Points = std::vector<vqCGePoint>;

struct Operation {
    const char* name;
    Points points;
    bool closed;
    std::function<bool(vqCGeContour&)> run; // its answer
    bool given;
    // Compared as a prefix, so a row may stop where the rest of the text is not fixed, as the
    // offset of 1e300 does after its last colon. Left empty, it means that no failure may be
    // recorded.
    std::string reason;
};

void PrintTo(const Operation& c, std::ostream* os) {
    *os << c.name;
}

// The trims are captured by value because the returned function outlives this call. The contour is
// passed by reference and may be changed, so the test builds a new one for each run.
std::function<bool(vqCGeContour&)> trimming(double start, double end) {
    return [=](vqCGeContour& contour) { return trimContour(contour, trimContourCfg{start, end}); };
}

// getOffset hands its result to the caller, who deletes it; starting from null keeps the delete
// harmless when no contour is given. A positive distance grows the square and a negative one
// shrinks it: -6 on a side of 10 would leave 10 - 12, less than nothing.
std::function<bool(vqCGeContour&)> offsetBy(double d) {
    return [=](vqCGeContour& contour) {
        vqCGeContour* out = nullptr;
        const bool given = contour.getOffset(d, vqCGeVector(0, 0, 1), 0.01, out);
        delete out;
        return given;
    };
}

// Close below the largest double, about 1.8e308. The distance between -1e308 and 1e308 is 2e308
// and already overflows, so even one side cannot be measured, let alone an area.
const double kHuge = 1e308;
const Points kLine = {{0, 0, 0}, {10, 0, 0}};
// Its length is 30 open and 40 closed. Trims of 30 and 10.5 add up to 40.5, just past the closed
// length, and the reason must name 40, which shows that the closing segment is counted.
const Points kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
// Corners at plus and minus 1e308: every vertex finite, the area no double holds.
const Points kHugeSquare = {{-kHuge, -kHuge, 0}, {kHuge, -kHuge, 0}, {kHuge, kHuge, 0}, {-kHuge, kHuge, 0}};
// The same corners in the opposite order, so that the overflow is also met when the signed area is
// negative.
const Points kHugeSquareClockwise = {
    {-kHuge, -kHuge, 0}, {-kHuge, kHuge, 0}, {kHuge, kHuge, 0}, {kHuge, -kHuge, 0}};

// On the line of length 10, trims of 6 and 6 take 12 and fail, while 9.5 and 0.25 leave 0.25 and
// pass. Taking exactly 10 counts as leaving nothing. With a start of -3 the reason names TrimEnd
// alone, and the negative trim does not lengthen the line to save it.
const Operation kOperations[] = {
    {"TrimsThatLeaveNothing", kLine, false, trimming(6, 6), false,
     "the trims of the contour Edge, TrimStart 6 and TrimEnd 6, leave nothing of its length of 10"},
    {"ATrimStartPastTheLength", kLine, false, trimming(15, 0), false,
     "the trim of the contour Edge, TrimStart 15, leaves nothing of its length of 10"},
    {"ATrimEndOfExactlyTheLength", kLine, false, trimming(-3, 10), false,
     "the trim of the contour Edge, TrimEnd 10, leaves nothing of its length of 10"},
    {"ATrimOfAClosedContourAlongItsClosingSegment", kSquare, true, trimming(30, 10.5), false,
     "the trims of the contour Edge, TrimStart 30 and TrimEnd 10.5, leave nothing of its length of 40"},
    {"ATrimThatLeavesALittle", kLine, false, trimming(9.5, 0.25), true, ""},
    {"AnOffsetOfAHugeSquare", kHugeSquare, true, offsetBy(1), false,
     "the offset 1 of the contour Edge cannot be computed: its area is past the range of a number"},
    {"AnOffsetOfAHugeClockwiseSquare", kHugeSquareClockwise, true, offsetBy(-1), false,
     "the offset -1 of the contour Edge cannot be computed: its area is past the range of a number"},
    {"AnOffsetOfAnOpenContourTooLongToMeasure",
     {{-kHuge, 0, 0}, {kHuge, 0, 0}, {kHuge, 5, 0}},
     false,
     offsetBy(1),
     false,
     "the offset 1 of the contour Edge cannot be computed: the length of its segment 1 is past the range of "
     "a number"},
    {"AnOffsetTooLargeForItsRegion", kSquare, true, offsetBy(1e300), false,
     "the offset 1e+300 of the contour Edge cannot be computed: its region cannot be grown: "},
    {"AnOffsetOfASquare", kSquare, true, offsetBy(1), true, ""},
    {"AnInnerOffsetThatLeavesNothing", kSquare, true, offsetBy(-6), false,
     "the offset -6 of the contour Edge gives no contour: nothing is left of the region it bounds"},
    {"AnOffsetOfAClosedContourThatBoundsNoArea",
     {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}},
     true,
     offsetBy(1),
     false,
     "the offset 1 of the contour Edge gives no contour: it bounds no area in the plane of the offset"},
};

class GeometryOperations : public GeometryWriters, public testing::WithParamInterface<Operation> {
protected:
    void TearDown() override {
        vqGeometryFileFailuresClear();
        GeometryWriters::TearDown();
    }
};

// While a file is written the operation fails it with why; at any other time (a check, a drawing) it
// only answers, and no file's record holds it.
TEST_P(GeometryOperations, ThatCannotGiveTheirContourFailTheFileBeingWrittenNamed) {
    const Operation& c = GetParam();
    vqGeometryFileFailuresClear();
    vqCGeContour alone(c.points, c.closed);
    alone.setObjectName("Edge");
    // Run first with no writer open. The answer kept here must come back unchanged when the same
    // operation runs during a write.
    const bool answer = c.run(alone);
    EXPECT_EQ(answer, c.given);
    EXPECT_TRUE(vqGeometryFileFailures().empty()) << "no file was being written";

    vqCBndFileWrite writer(path("1.bnd").c_str(), 8);
    ASSERT_TRUE(writer.open(1));
    {
        // A writer opened and closed since is no longer the one being written.
        vqCBndFileWrite done(path("2.bnd").c_str(), 8);
        // This writer is opened last but closed again, so the failure must still go to 1.bnd.
        // Remembering only the latest writer opened would name 2.bnd or nothing.
        ASSERT_TRUE(done.open(1));
        ASSERT_TRUE(done.close());
    }
    vqCGeContour contour(c.points, c.closed);
    contour.setObjectName("Edge");
    EXPECT_EQ(c.run(contour), answer);
    // The operation gave its contour, so the open file must be unharmed and close normally.
    if (c.reason.empty()) {
        EXPECT_TRUE(vqGeometryFileFailures().empty());
        EXPECT_TRUE(writer.close());
        return;
    }
    // ASSERT, because the next check reads the first entry and must not run on an empty list.
    ASSERT_EQ(vqGeometryFileFailures().size(), 1u);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(vqGeometryFileFailures()[0].rfind(path("1.bnd") + ": " + c.reason, 0), 0u)
        << vqGeometryFileFailures()[0];
    std::vector<vqCGePoint> points;
    // The writer itself has refused no item so far; the operation's failure alone makes it turn
    // this contour away.
    EXPECT_FALSE(writeToBndFile(writer, &contour, 0.01, points, false))
        << "the failed file takes nothing more";
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(vqGeometryFileFailures().size(), 1u) << "a file's first failure only";
}

INSTANTIATE_TEST_SUITE_P(TrimsAndOffsets, GeometryOperations, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
