// The built command-line host's --feedback: the SVG it writes is read back, and each drawing the
// feedback of a job makes (the standard feedback of every job, Plun's and Scal's profile feedback,
// Curv's contours, Zfin's plunge point, Iso's surface markers and iso lines, Scal's sync lines) is
// found in it as an element, where it was drawn, in the colour it was drawn in, seen from the job's
// frame's Z with Y up.
// Linux only: the suite runs zxhost through the shell.
#if !defined(_WIN32)
#include <gtest/gtest.h>

#include <cmath>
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

std::vector<std::pair<double, double>> pointsOf(const std::string& text) {
    std::vector<std::pair<double, double>> out;
    std::istringstream in(text);
    double x = 0, y = 0;
    char comma = 0;
    while (in >> x >> comma >> y)
        out.emplace_back(x, y);
    return out;
}

// A closed contour of many points that all lie at one distance from their middle, as "circle COLOUR
// X,Y R"; empty for any other.
std::string circle(const Element& e) {
    const auto points = pointsOf(e.at("points"));
    if (e.msTag != "polygon" || points.size() < 12) return std::string();
    double cx = 0, cy = 0;
    for (const auto& [x, y] : points) {
        cx += x / static_cast<double>(points.size());
        cy += y / static_cast<double>(points.size());
    }
    const double r = std::hypot(points[0].first - cx, points[0].second - cy);
    for (const auto& [x, y] : points)
        if (std::fabs(std::hypot(x - cx, y - cy) - r) > 1e-6) return std::string();
    char text[96];
    std::snprintf(text, sizeof text, "circle %s %.6g,%.6g %.6g", e.at("stroke").c_str(),
                  std::fabs(cx) < 1e-9 ? 0.0 : cx, std::fabs(cy) < 1e-9 ? 0.0 : cy, r);
    return text;
}

// The drawn elements, each as its class, colour and geometry ("points", "d" or the text's place; a
// circle as its middle and radius).
std::vector<std::string> drawn(const std::vector<Element>& all) {
    std::vector<std::string> out;
    for (const Element& e : all) {
        const std::string kind = e.at("class");
        if (kind == "contour" && !circle(e).empty())
            out.push_back(circle(e));
        else if (kind == "contour")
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
constexpr const char* kYellow = "#ffff00";  // index 2: Curv's contours (its index 65 is unknown), iso lines
constexpr const char* kCyan = "#00ffff";    // index 4: surface markers
constexpr const char* kGreen = "#00ff00";   // index 3: sync lines

// The standard feedback of a job whose frame's origin is seen at (0, 0): the frame's X (red), Y (green)
// and Z (blue, toward the viewer: a circle with a dot) as arrows as long as the tool's diameter (10
// without a tool), and a job with a tool that tool as a white circle of its diameter.
std::vector<std::string> standard(int size, bool tool) {
    std::vector<std::string> out;
    if (size == 10)
        out = {"vector #ff0000 M0 0L10 0M8.187384161 -0.8452359561L10 0L8.187384161 0.8452359561",
               "vector #00ff00 M0 0L0 -10M-0.8452359561 -8.187384161L0 -10L0.8452359561 -8.187384161",
               "vector #0000ff M-1.5 0a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M-0.225 0a0.225 0.225 0 1 0 0.45 "
               "0a0.225 0.225 0 1 0 -0.45 0"};
    else if (size == 6)
        out = {
            "vector #ff0000 M0 0L6 0M4.912430497 -0.5071415737L6 0L4.912430497 0.5071415737",
            "vector #00ff00 M0 0L0 -6M-0.5071415737 -4.912430497L0 -6L0.5071415737 -4.912430497",
            "vector #0000ff M-0.9 0a0.9 0.9 0 1 0 1.8 0a0.9 0.9 0 1 0 -1.8 0M-0.135 0a0.135 0.135 0 1 0 0.27 "
            "0a0.135 0.135 0 1 0 -0.27 0"};
    if (tool) out.push_back("circle #ffffff 0,0 " + std::to_string(size / 2));
    return out;
}

// The plunge arrows of plun-geometry.json (P1 at (5, 5), the circle Bore about (20, 10); Hidden is not
// accessible), last first, each pointing down onto its point: seen from above, a circle with a cross.
const std::vector<std::string> kPlungeArrows = {
    std::string("vector ") + kBlue +
        " M18.5 -10a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M18.95 -11.05L21.05 -8.95M18.95 -8.95L21.05 -11.05",
    std::string("vector ") + kBlue +
        " M3.5 -5a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M3.95 -6.05L6.05 -3.95M3.95 -3.95L6.05 -6.05"};

// The parts one after the other.
std::vector<std::string> with(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> items;
    for (const std::vector<std::string>& part : parts)
        items.insert(items.end(), part.begin(), part.end());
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
            with({standard(10, true),
                  {arrowFromTo(kBlue,
                               "M40 0L40 -20M38.30952809 -16.37476832L40 -20L41.69047191 -16.37476832"),
                   arrowFromTo(kRed, "M40 0L60 0M56.37476832 -1.690471912L60 0L56.37476832 1.690471912")},
                  kPlungeArrows})},
        // Direction 3: the profile with its label and the arrows at its start along it and across.
        FeedbackCase{
            "PlunAlongItsProfile",
            "new Plun --doc '" + kDocs + "plun-geometry.json' --set PlunStrat=2 --set '*BEARBEITRICHT=3'", "",
            with({standard(10, true),
                  {std::string("contour polyline ") + kMagenta + " 0,0 40,0 40,-20",
                   std::string("text ") + kMagenta + " 0.2,-0.2 2 Prf",
                   arrowFromTo(kBlue, "M0 0L20 0M16.37476832 -1.690471912L20 0L16.37476832 1.690471912"),
                   arrowFromTo(kRed, "M0 0L0 -20M-1.690471912 -16.37476832L0 -20L1.690471912 -16.37476832")},
                  kPlungeArrows})},
        // Seen from a frame turned a quarter about Z: the frame's arrows stand as before in the picture,
        // the plunge points (given in the document) turn the other way.
        FeedbackCase{
            "PlunInATurnedFrame", "new Plun --doc job.json",
            R"({"frames": [{"name": "Turned", "origin": [0, 0, 5], "x": [0, 1, 0], "y": [-1, 0, 0]}],
                         "points": [{"name": "P1", "at": [5, 5, 0]}],
                         "job": {"FrameRef": "Turned", "Plungepoints": ["P1"]}})",
            with({standard(10, false),
                  {arrowFromTo(kBlue,
                               "M40 0L40 -20M38.30952809 -16.37476832L40 -20L41.69047191 -16.37476832"),
                   arrowFromTo(kRed, "M40 0L60 0M56.37476832 -1.690471912L60 0L56.37476832 1.690471912"),
                   std::string("vector ") + kBlue +
                       " M3.5 5a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M3.95 3.95L6.05 6.05M3.95 6.05L6.05 "
                       "3.95"}})},
        // Flow: the sync lines; both profiles restarted where the first sync line meets them, a path
        // arrow at each and the stepover arrows from the first toward the second.
        FeedbackCase{
            "ScalFlowBetweenTwoProfiles",
            "new Scal --doc '" + kDocs + "scal-flow.json' --set '*BEARBEITRICHT=9'", "",
            with({standard(10, false),
                  {std::string("contour polyline ") + kGreen + " 10.4,-5 19.3,-5",
                   std::string("contour polyline ") + kGreen + " 10,-8 20,-9"},
                  {std::string("contour polygon ") + kMagenta + " 0,0 10,0 10,-10 0,-10",
                   std::string("text ") + kMagenta + " 0.2,-0.2 2 Prf",
                   std::string("contour polygon ") + kMagenta + " 20,0 30,0 30,-10 20,-10",
                   std::string("text ") + kMagenta + " 20.2,-0.2 2 Prf",
                   arrowFromTo(kBlue, "M10 -5L10 15M11.69047191 11.37476832L10 15L8.309528088 11.37476832"),
                   arrowFromTo(kBlue,
                               "M20 -5L20 -25M18.30952809 -21.37476832L20 -25L21.69047191 -21.37476832"),
                   arrowFromTo(kRed, "M10 -5L30 -5M26.37476832 -6.690471912L30 -5L26.37476832 -3.309528088"),
                   arrowFromTo(kRed,
                               "M0 -5L20 -5M16.37476832 -6.690471912L20 -5L16.37476832 -3.309528088")}})},
        // A single profile that is a point: its marker 0.85 x Size large and the label beside it.
        FeedbackCase{"ScalPointProfile", "new Scal --doc job.json", singleProfile("Peak"),
                     with({standard(10, false),
                           {std::string("point ") + kMagenta + " M-5.5 -3L11.5 -3M3 -11.5L3 5.5",
                            std::string("text ") + kMagenta + " 5,-5 2 Prf"}})},
        // A single profile with an offset: the offset contour 2 inside the square, not the square.
        FeedbackCase{"ScalOffsetProfile", "new Scal --doc job.json --set Offset=-2", singleProfile("Square"),
                     with({standard(10, false),
                           {std::string("contour polygon ") + kMagenta + " 2,-2 8,-2 8,-8 2,-8",
                            std::string("text ") + kMagenta + " 2.2,-2.2 2 Prf"}})},
        // The standard feedback alone, seen from the frame raised to Z 10.
        FeedbackCase{"CastTheToolAtTheFramesOrigin", "new Cast --doc '" + kDocs + "cast-geometry.json'", "",
                     standard(6, true)},
        // The contour set in yellow, as it was given.
        FeedbackCase{"CurvItsContours", "new Curv --doc '" + kDocs + "curv-contours.json'", "",
                     with({standard(6, true),
                           {std::string("contour polygon ") + kYellow + " 0,0 40,0 40,-30 0,-30",
                            std::string("contour polyline ") + kYellow + " 0,-40 20,-40 40,-40"}})},
        // The plunge point as a marker with the tool's contour about it.
        FeedbackCase{"ZfinItsPlungePoint",
                     "new Zfin --doc '" + kDocs + "cast-tool10.json' --set 'Plungepoint=(5 5 0)'", "",
                     with({standard(10, true),
                           {std::string("point ") + kBlue + " M2.5 -5L7.5 -5M5 -7.5L5 -2.5",
                            std::string("circle ") + kBlue + " 5,-5 5"}})},
        // The surface markers (the point and its normal: toward the viewer on the floor, along X on the
        // slope), then the iso lines across each surface; the erased surface shows nothing.
        FeedbackCase{"IsoItsSurfaces", "new Iso --doc job.json",
                     R"({"tools": [{"name": "T10", "Type": 1, "Diameter": 10}],
                "surfaces": [{"name": "Floor", "loopPoint": [20, 10, 0]},
                             {"name": "Slope", "loopPoint": [40, 10, 5], "normal": [0.6, 0, 0.8]},
                             {"name": "Gone", "loopPoint": [0, 30, 0], "accessible": false}],
                "job": {"Tool": "T10", "Surfaces": ["Floor", "Slope", "Gone"]}})",
                     with({standard(10, true),
                           {std::string("point ") + kCyan + " M17.5 -10L22.5 -10M20 -12.5L20 -7.5",
                            std::string("vector ") + kCyan +
                                " M18.5 -10a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M19.775 -10a0.225 0.225 0 1 "
                                "0 0.45 0a0.225 "
                                "0.225 0 1 0 -0.45 0",
                            std::string("point ") + kCyan + " M37.5 -10L42.5 -10M40 -12.5L40 -7.5",
                            std::string("vector ") + kCyan +
                                " M40 -10L46 -10M44.9124305 -10.50714157L46 -10L44.9124305 -9.492858426",
                            std::string("contour polyline ") + kYellow +
                                " 16.46446609,-6.464466094 23.53553391,-13.53553391",
                            std::string("contour polyline ") + kYellow +
                                " 23.53553391,-6.464466094 16.46446609,-13.53553391",
                            std::string("contour polyline ") + kYellow +
                                " 37.50121981,-6.095655953 42.49878019,-13.90434405",
                            std::string("contour polyline ") + kYellow +
                                " 43.12347524,-6.876524762 36.87652476,-13.12347524"}})}),
    [](const testing::TestParamInfo<FeedbackCase>& info) { return std::string(info.param.name); });

// A job without a tool or any geometry shows its frame alone; a file that cannot be written fails the
// run.
TEST_F(HostFeedback, AJobWithNothingToShowDrawsItsFrameAndAnUnwritableFileFails) {
    const HostRun bare = host("new Cast --feedback job.svg");
    ASSERT_EQ(bare.mnExit, 0) << bare.msErr;
    EXPECT_NE(bare.msOut.find("wrote job.svg (3 drawn)\n"), std::string::npos);
    EXPECT_EQ(drawn(elements(bare.msSvg)), standard(10, false));

    const HostRun missing = host("new Plun --feedback");
    EXPECT_EQ(missing.mnExit, 64);
    EXPECT_EQ(missing.msErr.rfind("zxhost: --feedback needs a file\n", 0), 0u) << missing.msErr;

    // What the failure says is left: no file where none was, nor where a directory stands.
    const HostRun unwritable = host("new Plun --feedback nodir/job.svg");
    EXPECT_EQ(unwritable.mnExit, 1);
    EXPECT_EQ(unwritable.msErr,
              "zxhost: cannot write nodir/job.svg: No such file or directory; no file is written\n");
    const HostRun directory = host("new Plun --feedback .");
    EXPECT_EQ(directory.mnExit, 1);
    EXPECT_EQ(directory.msErr, "zxhost: cannot write .: is a directory; no file is written\n");
}

} // namespace
#endif
