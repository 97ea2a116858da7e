// A mode-5 file of Curv's contours or Rmat's boundary, exported by zxhost and edited as a user would,
// read back through zxhost: an entry of the exchange the set cannot take is named with its line as
// skipped, the rest is taken, and the read answers 1; a value that is not a finite number refuses the
// read with that entry as the reason, and the job's contours stay as they were.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string kDoc = ZX_TEST_DATA_DIR "/doc/";

// A job whose document holds two contours of the set, and a tool.
struct Side {
    const char* type;
    const char* doc;
    const char* prefix;    // the exchange's keys: prefix + "_OBJ", prefix + "_VAL"
    const char* parameter; // the job's contour set
    const char* first;     // the set's first contour
    const char* tool;
};

const Side kSides[] = {
    {"Curv", "curv-contours.json", "*VQX", "Contour", "Pocket", "T6"},
    {"Rmat", "rmat-boundaries.json", "*BOUNDARY", "Boundary", "Outer", "T8"},
};

// The edit of the exported file: the first contour's name replaced by the text, or an entry
// "_VAL text" put after it.
struct BadEntry {
    const char* name;
    bool replacesName;
    const char* text; // "TOOL": the document's tool
    bool refuses;
    const char* why;
};

const BadEntry kBadEntries[] = {
    {"UnknownName", true, "NoSuch", false, "the document has no contour, point or circle of that name"},
    {"EmptyName", true, "", false, "the entry names no object"},
    {"ATool", true, "TOOL", false, "the document has no contour, point or circle of that name"},
    {"UnknownValueName", false, "Depth 2", false,
     "a contour's entry keeps no value named Depth, only Offset, TrimStart and TrimEnd"},
    {"NotANumber", false, "Offset nan", true, "nan is not a finite number"},
    {"PastTheRange", false, "TrimStart 1e400", true, "1e400 is not a finite number"},
    {"AnInfinity", false, "TrimEnd -inf", true, "-inf is not a finite number"},
    {"EmptyValue", false, "", true, "it is not a value name, a blank and a number"},
};

void PrintTo(const Side& side, std::ostream* os) {
    *os << side.type;
}
void PrintTo(const BadEntry& bad, std::ostream* os) {
    *os << bad.name;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ZxhostExchange : public testing::TestWithParam<std::tuple<Side, BadEntry>> {};

TEST_P(ZxhostExchange, AnEntryNotTakenIsNamedWithItsLine) {
    const auto& [side, bad] = GetParam();
    const zxScratchDir dir;
    const std::vector<std::string> job = {"new", side.type, "--doc", kDoc + side.doc};
    std::vector<std::string> write = job;
    write.insert(write.end(), {"--write", ".", "--mode", "5"});
    const HostRun written = runHost(dir.path(), write);
    ASSERT_EQ(written.mnExit, 0) << written.msErr;

    std::vector<std::string> lines = linesOf(fileText(dir.path() + "/zx" + side.type + ".cfg"));
    const std::string object = std::string(side.prefix) + "_OBJ\t";
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != object + side.first)
        ++at;
    ASSERT_LT(at, lines.size()) << "the export names " << side.first;
    const std::string text = std::string(bad.text) == "TOOL" ? side.tool : bad.text;
    std::string key = object.substr(0, object.size() - 1);
    if (bad.replacesName) {
        lines[at] = object + text;
    } else {
        key = std::string(side.prefix) + "_VAL";
        lines.insert(lines.begin() + static_cast<long>(++at), key + "\t" + text);
    }
    std::string edited;
    for (const std::string& line : lines)
        edited += line + "\n";
    writeFile(dir.path() + "/t.cfg", edited);

    std::vector<std::string> read = job;
    read.insert(read.end(), {"--read", "t.cfg", "--mode", "5"});
    const HostRun run = runHost(dir.path(), read);
    EXPECT_EQ(run.mnExit, 1) << run.msOut << run.msErr;
    // The header is line 1.
    const std::string entry =
        key + " \"" + text + "\" on line " + std::to_string(at + 1) + " (" + side.parameter + "): " + bad.why;
    const std::string wanted[] = {
        std::string("read t.cfg in mode 5: ") + (bad.refuses ? "refused\n" : "taken in part\n"),
        bad.refuses ? "zxhost: the job refused t.cfg (" + entry + "); its parameters are as they were\n"
                    : "  skipped " + entry + "\n",
        bad.refuses || !bad.replacesName ? std::string("0 parameters changed\n")
                                         : "  " + std::string(side.parameter) + ": 2 objects -> 1 object\n",
        bad.refuses ? std::string() : "zxhost: 1 entry of t.cfg skipped (see above)\n"};
    const std::string all = run.msOut + run.msErr;
    for (const std::string& part : wanted)
        EXPECT_NE(all.find(part), std::string::npos) << "lacks: " << part << "\n" << run.msOut << run.msErr;
    // Not a rule's message that the job's list happens to hold.
    EXPECT_EQ(run.msErr.find("ClearBelowTopAndSafeDistCntSet"), std::string::npos) << run.msErr;
}

INSTANTIATE_TEST_SUITE_P(ContoursAndBoundary, ZxhostExchange,
                         testing::Combine(testing::ValuesIn(kSides), testing::ValuesIn(kBadEntries)),
                         [](const testing::TestParamInfo<std::tuple<Side, BadEntry>>& info) {
                             return std::string(std::get<0>(info.param).type) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
#endif
