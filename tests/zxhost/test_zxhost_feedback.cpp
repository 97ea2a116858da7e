// The built command-line host's --feedback: the SVG it writes is read back, and each drawing the
// profile feedback of a Plun or a Scal job makes is found in it as an element, where it was drawn, in
// the colour it was drawn in, seen from the job's frame's Z with Y up.
// Linux only: the suite runs zxhost through the shell.
#if !defined(_WIN32)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kDocs = ZX_TEST_DATA_DIR "/doc/";

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// One element of the SVG: its tag, its attributes and, for a text, its text.
struct Element {
    std::string msTag;
    std::map<std::string, std::string> mAttributes;
    std::string msText;
    std::string at(const char* name) const {
        auto it = mAttributes.find(name);
        return it == mAttributes.end() ? std::string() : it->second;
    }
};

std::vector<Element> elements(const std::string& svg) {
    std::vector<Element> out;
    const std::regex tag(R"(<(\w+)((?:\s+[\w:-]+="[^"]*")*)\s*/?>(?:([^<]*)</\w+>)?)");
    const std::regex attribute(R"(([\w:-]+)="([^"]*)\")");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
        Element e{(*it)[1], {}, (*it)[3]};
        const std::string attributes = (*it)[2];
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             a != std::sregex_iterator(); ++a)
            e.mAttributes[(*a)[1]] = (*a)[2];
        out.push_back(e);
    }
    return out;
}

// The drawn elements, each as its class, colour and geometry ("points", "d" or the text's place).
std::vector<std::string> drawn(const std::vector<Element>& all) {
    std::vector<std::string> out;
    for (const Element& e : all) {
        const std::string kind = e.at("class");
        if (kind == "contour")
            out.push_back(kind + " " + e.msTag + " " + e.at("stroke") + " " + e.at("points"));
        else if (kind == "vector" || kind == "point")
            out.push_back(kind + " " + e.at("stroke") + " " + e.at("d"));
        else if (kind == "text")
            out.push_back(kind + " " + e.at("fill") + " " + e.at("x") + "," + e.at("y") + " " +
                          e.at("font-size") + " " + e.msText);
    }
    return out;
}

struct HostRun {
    int mnExit = -1;
    std::string msOut, msErr, msSvg;
};

class HostFeedback : public testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/zx_feedback_XXXXXX";
        std::vector<char> name(base.begin(), base.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr) << base;
        msDir = name.data();
    }
    void TearDown() override { std::system(("rm -rf '" + msDir + "'").c_str()); }

    // zxhost with the arguments (each quoted), in the test's folder; the SVG it wrote at svg, if any.
    HostRun host(const std::string& args, const std::string& svg = "job.svg") {
        const std::string command = "cd '" + msDir + "' && '" ZX_HOST_PATH "' " + args + " >out 2>err";
        HostRun run;
        const int status = std::system(command.c_str());
        run.mnExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.msOut = fileText(msDir + "/out");
        run.msErr = fileText(msDir + "/err");
        run.msSvg = fileText(msDir + "/" + svg);
        return run;
    }
    std::string msDir;
};

constexpr const char* kMagenta = "#ff00ff"; // AutoCAD index 6: profiles and their labels
constexpr const char* kRed = "#ff0000";     // index 1: stepover
constexpr const char* kBlue = "#0000ff";    // index 5: path direction and plunge points

// The plunge arrows of plun-geometry.json (P1 at (5, 5), the circle Bore about (20, 10); Hidden is not
// accessible), last first, each pointing down onto its point: seen from above, a circle with a cross.
const std::vector<std::string> kPlungeArrows = {
    std::string("vector ") + kBlue +
        " M18.5 -10a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M18.95 -11.05L21.05 -8.95M18.95 -8.95L21.05 -11.05",
    std::string("vector ") + kBlue +
        " M3.5 -5a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M3.95 -6.05L6.05 -3.95M3.95 -3.95L6.05 -6.05"};

std::vector<std::string> with(std::vector<std::string> items, const std::vector<std::string>& more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

std::string arrowFromTo(const char* colour, const char* shaftAndHead) {
    return std::string("vector ") + colour + " " + shaftAndHead;
}

// A job's command line; the description, when given, is written beside it as job.json.
struct FeedbackCase {
    const char* name;
    std::string args;
    std::string doc;
    std::vector<std::string> drawn;
};

class HostFeedbackDrawings : public HostFeedback, public testing::WithParamInterface<FeedbackCase> {};

TEST_P(HostFeedbackDrawings, EveryDrawingIsAnElementOfTheSvg) {
    if (!GetParam().doc.empty()) std::ofstream(msDir + "/job.json") << GetParam().doc;
    const HostRun run = host(GetParam().args + " --feedback job.svg");
    ASSERT_EQ(run.mnExit, 0) << run.msErr;
    EXPECT_NE(run.msOut.find("wrote job.svg (" + std::to_string(GetParam().drawn.size()) + " drawn)\n"),
              std::string::npos)
        << run.msOut;
    const std::vector<Element> all = elements(run.msSvg);
    ASSERT_FALSE(all.empty()) << run.msSvg;
    EXPECT_EQ(all[0].msTag, "svg");
    EXPECT_EQ(all[0].at("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(drawn(all), GetParam().drawn);
}

const char kSingleProfiles[] = R"({"contours": [{"name": "Square", "closed": true,
                                                  "points": [[0, 0, 0], [10, 0, 0], [10, 10, 0], [0, 10, 0]]}],
                                    "points": [{"name": "Peak", "at": [3, 3, 0]}],
                                    "job": {"Profile": [%s]}})";

std::string singleProfile(const char* name) {
    std::string text = kSingleProfiles;
    return text.replace(text.find("%s"), 2, std::string("\"") + name + "\"");
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, HostFeedbackDrawings,
    testing::Values(
        // Direction 1: the path along the frame's Y, the stepover along X, both from (2 x Size, 0, 0).
        FeedbackCase{
            "PlunAlongTheFramesAxes", "new Plun --doc '" + kDocs + "plun-geometry.json'", "",
            with({arrowFromTo(kBlue, "M40 0L40 -20M38.30952809 -16.37476832L40 -20L41.69047191 -16.37476832"),
                  arrowFromTo(kRed, "M40 0L60 0M56.37476832 -1.690471912L60 0L56.37476832 1.690471912")},
                 kPlungeArrows)},
        // Direction 3: the profile with its label and the arrows at its start along it and across.
        FeedbackCase{
            "PlunAlongItsProfile",
            "new Plun --doc '" + kDocs + "plun-geometry.json' --set PlunStrat=2 --set '*BEARBEITRICHT=3'", "",
            with({std::string("contour polyline ") + kMagenta + " 0,0 40,0 40,-20",
                  std::string("text ") + kMagenta + " 0.2,-0.2 2 Prf",
                  arrowFromTo(kBlue, "M0 0L20 0M16.37476832 -1.690471912L20 0L16.37476832 1.690471912"),
                  arrowFromTo(kRed, "M0 0L0 -20M-1.690471912 -16.37476832L0 -20L1.690471912 -16.37476832")},
                 kPlungeArrows)},
        // Seen from a frame turned a quarter about Z: the frame's arrows stand as before in the picture,
        // the plunge points (given in the document) turn the other way.
        FeedbackCase{
            "PlunInATurnedFrame",
            "new Plun --doc job.json",
            R"({"frames": [{"name": "Turned", "origin": [0, 0, 5], "x": [0, 1, 0], "y": [-1, 0, 0]}],
                         "points": [{"name": "P1", "at": [5, 5, 0]}],
                         "job": {"FrameRef": "Turned", "Plungepoints": ["P1"]}})",
            {arrowFromTo(kBlue, "M40 0L40 -20M38.30952809 -16.37476832L40 -20L41.69047191 -16.37476832"),
             arrowFromTo(kRed, "M40 0L60 0M56.37476832 -1.690471912L60 0L56.37476832 1.690471912"),
             std::string("vector ") + kBlue +
                 " M3.5 5a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M3.95 3.95L6.05 6.05M3.95 6.05L6.05 3.95"}},
        // Flow: both profiles restarted where the first sync line meets them, a path arrow at each and
        // the stepover arrows from the first toward the second.
        FeedbackCase{
            "ScalFlowBetweenTwoProfiles",
            "new Scal --doc '" + kDocs + "scal-flow.json' --set '*BEARBEITRICHT=9'",
            "",
            {std::string("contour polygon ") + kMagenta + " 0,0 10,0 10,-10 0,-10",
             std::string("text ") + kMagenta + " 0.2,-0.2 2 Prf",
             std::string("contour polygon ") + kMagenta + " 20,0 30,0 30,-10 20,-10",
             std::string("text ") + kMagenta + " 20.2,-0.2 2 Prf",
             arrowFromTo(kBlue, "M10 -5L10 15M11.69047191 11.37476832L10 15L8.309528088 11.37476832"),
             arrowFromTo(kBlue, "M20 -5L20 -25M18.30952809 -21.37476832L20 -25L21.69047191 -21.37476832"),
             arrowFromTo(kRed, "M10 -5L30 -5M26.37476832 -6.690471912L30 -5L26.37476832 -3.309528088"),
             arrowFromTo(kRed, "M0 -5L20 -5M16.37476832 -6.690471912L20 -5L16.37476832 -3.309528088")}},
        // A single profile that is a point: its marker 0.85 x Size large and the label beside it.
        FeedbackCase{"ScalPointProfile",
                     "new Scal --doc job.json",
                     singleProfile("Peak"),
                     {std::string("point ") + kMagenta + " M-5.5 -3L11.5 -3M3 -11.5L3 5.5",
                      std::string("text ") + kMagenta + " 5,-5 2 Prf"}},
        // A single profile with an offset: the offset contour 2 inside the square, not the square.
        FeedbackCase{"ScalOffsetProfile",
                     "new Scal --doc job.json --set Offset=-2",
                     singleProfile("Square"),
                     {std::string("contour polygon ") + kMagenta + " 2,-2 8,-2 8,-8 2,-8",
                      std::string("text ") + kMagenta + " 2.2,-2.2 2 Prf"}}),
    [](const testing::TestParamInfo<FeedbackCase>& info) { return std::string(info.param.name); });

// A job with nothing that draws gets an empty picture; a file that cannot be written fails the run.
TEST_F(HostFeedback, NothingDrawnIsAnEmptyPictureAndAnUnwritableFileFails) {
    const HostRun empty = host("new Cast --feedback job.svg");
    ASSERT_EQ(empty.mnExit, 0) << empty.msErr;
    EXPECT_NE(empty.msOut.find("wrote job.svg (0 drawn)\n"), std::string::npos);
    EXPECT_EQ(drawn(elements(empty.msSvg)), std::vector<std::string>());

    const HostRun missing = host("new Plun --feedback");
    EXPECT_EQ(missing.mnExit, 64);
    EXPECT_EQ(missing.msErr.rfind("zxhost: --feedback needs a file\n", 0), 0u) << missing.msErr;

    const HostRun unwritable = host("new Plun --feedback nodir/job.svg");
    EXPECT_EQ(unwritable.mnExit, 1);
    EXPECT_EQ(unwritable.msErr, "zxhost: cannot write nodir/job.svg: No such file or directory\n");
}

} // namespace
#endif
