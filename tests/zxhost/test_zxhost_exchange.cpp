// A mode-5 file of Curv's contours or Rmat's boundary, exported by zxhost and edited as a user would,
// read back through zxhost: an entry of the exchange the set cannot take is named with its line as
// skipped, the rest is taken, and the read answers 1; so is a head that does not read, with its whole
// block, a count that differs from the block's entries and a value given again. A value that is not a
// finite decimal number refuses the read with that entry as the reason, and the job's contours stay as
// they were. A "*REFJOB" entry of a Zres or Rwrk job that the job does not link is named the same way,
// and so is a "*HPRF" or "*HSNC" entry of Scal or Plun whose name resolves to nothing. A write whose
// object's name a file cannot carry whole is refused.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    const char* headKey;  // the block's head
    const char* headName; // what the head's text gives before its count
};

const Side kSides[] = {
    {"Curv", "curv-contours.json", "*VQX", "Contour", "Pocket", "T6", "*VQX", "Contour "},
    {"Rmat", "rmat-boundaries.json", "*BOUNDARY", "Boundary", "Outer", "T8", "*BOUNDARY_COUNT", ""},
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
    {"PastTheRange", false, "TrimStart 1e400", true, "1e400 is past the range of a number"},
    {"NoDecimalNumber", false, "Offset 0x10", true, "0x10 is not a decimal number"},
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

// The lines of the job's mode-5 file, written into the directory, its header the first; none when the
// job did not write it.
std::vector<std::string> exportedLines(const zxScratchDir& dir, const std::vector<std::string>& job,
                                       const std::string& type) {
    std::vector<std::string> write = job;
    write.insert(write.end(), {"--write", ".", "--mode", "5"});
    const HostRun written = runHost(dir.path(), write);
    EXPECT_EQ(written.mnExit, 0) << written.msErr;
    return written.mnExit == 0 ? linesOf(fileText(dir.path() + "/zx" + type + ".cfg"))
                               : std::vector<std::string>();
}

// The job's read in mode 5 of the lines, as the file t.cfg of the directory.
HostRun readInModeFive(const zxScratchDir& dir, const std::vector<std::string>& job,
                       const std::vector<std::string>& lines) {
    std::string edited;
    for (const std::string& line : lines)
        edited += line + "\n";
    writeFile(dir.path() + "/t.cfg", edited);
    std::vector<std::string> read = job;
    read.insert(read.end(), {"--read", "t.cfg", "--mode", "5"});
    return runHost(dir.path(), read);
}

TEST_P(ZxhostExchange, AnEntryNotTakenIsNamedWithItsLine) {
    const auto& [side, bad] = GetParam();
    const zxScratchDir dir;
    const std::vector<std::string> job = {"new", side.type, "--doc", kDoc + side.doc};
    std::vector<std::string> lines = exportedLines(dir, job, side.type);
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
    const HostRun run = readInModeFive(dir, job, lines);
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

// The exported file's lines, and the place of the line of the key and text.
struct Exported {
    std::vector<std::string> lines;
    std::size_t at(const std::string& key, const std::string& text) const {
        std::size_t i = 0;
        while (i < lines.size() && lines[i] != key + "\t" + text)
            ++i;
        return i;
    }
};

// A change to the block's head, its counts or its values, and the entries the read names for it.
struct BlockEdit {
    const char* name;
    bool curvOnly;
    // Edits the file (its head at the line index given), then answers the entries the read must name:
    // each as "KEY \"TEXT\" on line N: WHY", the parameter put in by the test.
    std::vector<std::string> (*edit)(const Side&, Exported&, std::size_t head);
};

std::string named(const std::string& key, const std::string& text, std::size_t index,
                  const std::string& why) {
    return key + " \"" + text + "\" on line " + std::to_string(index + 2) + " (PARAMETER): " + why;
}

// Every exchange entry of the block from the index on, named with why.
std::vector<std::string> exchangeFrom(const Side& side, const Exported& file, std::size_t index,
                                      const std::string& why) {
    std::vector<std::string> entries;
    const std::string prefix = side.prefix + std::string("_");
    for (std::size_t i = index; i < file.lines.size() && file.lines[i].compare(0, prefix.size(), prefix) == 0;
         ++i) {
        const std::size_t tab = file.lines[i].find('\t');
        entries.push_back(named(file.lines[i].substr(0, tab), file.lines[i].substr(tab + 1), i, why));
    }
    return entries;
}

// A head that does not read: the head and every exchange entry after it are named.
std::vector<std::string> headNotRead(const Side& side, Exported& file, std::size_t head,
                                     const std::string& text, const std::string& why) {
    file.lines[head] = side.headKey + std::string("\t") + text;
    std::vector<std::string> entries = {named(side.headKey, text, head, why)};
    const std::vector<std::string> after =
        exchangeFrom(side, file, head + 1,
                     "the head of its block, on line " + std::to_string(head + 2) + ", does not read");
    entries.insert(entries.end(), after.begin(), after.end());
    return entries;
}

const BlockEdit kBlockEdits[] = {
    {"ACountThatIsNoCount", false,
     [](const Side& side, Exported& file, std::size_t head) {
         return headNotRead(side, file, head, side.headName + std::string("abc"),
                            "abc is not a count of contours");
     }},
    {"ANegativeCount", false,
     [](const Side& side, Exported& file, std::size_t head) {
         return headNotRead(side, file, head, side.headName + std::string("-1"),
                            "-1 is not a count of contours");
     }},
    // A head left alone, its count damaged after its first digit: it is its block's head all the same,
    // refused, and not kept for the next write, where it stood ahead of that write's own head.
    {"ALoneHeadWhoseCountWasDamaged", false,
     [](const Side& side, Exported& file, std::size_t head) {
         const std::string prefix = side.prefix + std::string("_");
         while (head + 1 < file.lines.size() && file.lines[head + 1].compare(0, prefix.size(), prefix) == 0)
             file.lines.erase(file.lines.begin() + static_cast<long>(head + 1));
         return headNotRead(side, file, head, side.headName + std::string("2X"),
                            "2X is not a count of contours");
     }},
    {"ASetTheJobHasNot", true,
     [](const Side& side, Exported& file, std::size_t head) {
         return headNotRead(side, file, head, "Something 2", "the job has no contour set named Something");
     }},
    {"NoHead", false,
     [](const Side& side, Exported& file, std::size_t head) {
         file.lines.erase(file.lines.begin() + static_cast<long>(head));
         return exchangeFrom(side, file, head,
                             "no " + std::string(side.headKey) +
                                 " entry, the head of its block, comes before it");
     }},
    // The entries are taken as they stand; each count that differs from them is named.
    {"CountsThatDiffer", false,
     [](const Side& side, Exported& file, std::size_t head) {
         file.lines[head] = side.headKey + std::string("\t") + side.headName + "5";
         file.lines[head + 1] = side.prefix + std::string("_EXPORT\t5");
         const std::string why = "it counts 5 contours, but the block names 2: the job took the contours the "
                                 "block names";
         return std::vector<std::string>{named(side.headKey, side.headName + std::string("5"), head, why),
                                         named(side.prefix + std::string("_EXPORT"), "5", head + 1, why)};
     }},
    {"AValueGivenTwice", false,
     [](const Side& side, Exported& file, std::size_t head) {
         const std::string key = side.prefix + std::string("_VAL");
         file.lines.insert(file.lines.begin() + static_cast<long>(head + 3),
                           {key + "\tOffset 1", key + "\tOffset 2"});
         return std::vector<std::string>{named(key, "Offset 1", head + 3,
                                               "the contour's Offset is given again on line " +
                                                   std::to_string(head + 6) + ", which is taken")};
     }},
};

void PrintTo(const BlockEdit& edit, std::ostream* os) {
    *os << edit.name;
}

class ZxhostExchangeBlock : public testing::TestWithParam<std::tuple<Side, BlockEdit>> {};

// What the read did not take of the block is named with its line and not kept for the next write, and
// the read answers 1.
TEST_P(ZxhostExchangeBlock, WhatTheReadDidNotTakeIsNamed) {
    const auto& [side, edit] = GetParam();
    const zxScratchDir dir;
    const std::vector<std::string> job = {"new", side.type, "--doc", kDoc + side.doc};
    Exported file{exportedLines(dir, job, side.type)};
    ASSERT_FALSE(file.lines.empty());
    // Indexes into the file without its header: index + 2 is the line number.
    file.lines.erase(file.lines.begin());
    const std::size_t head = file.at(side.headKey, side.headName + std::string("2"));
    ASSERT_LT(head, file.lines.size());
    ASSERT_EQ(file.at(side.prefix + std::string("_OBJ"), side.first), head + 2);
    const std::vector<std::string> entries = edit.edit(side, file, head);
    std::vector<std::string> lines = {"#zxcfg 1"};
    lines.insert(lines.end(), file.lines.begin(), file.lines.end());
    const HostRun run = readInModeFive(dir, job, lines);
    EXPECT_EQ(run.mnExit, 1) << run.msOut << run.msErr;
    std::vector<std::string> wanted = {"read t.cfg in mode 5: taken in part\n", "0 parameters changed\n"};
    // A head that names no set of the job names no parameter either.
    const bool unnamed = std::string(edit.name) == "ASetTheJobHasNot" ||
                         (std::string(edit.name) == "NoHead" && std::string(side.type) == "Curv");
    for (std::string entry : entries) {
        const std::size_t at = entry.find(" (PARAMETER)");
        entry.replace(at, 12, unnamed ? std::string() : " (" + std::string(side.parameter) + ")");
        wanted.push_back("  skipped " + entry + "\n");
    }
    wanted.push_back("zxhost: " + std::to_string(entries.size()) + " entr" +
                     (entries.size() == 1 ? "y" : "ies") + " of t.cfg skipped (see above)\n");
    const std::string all = run.msOut + run.msErr;
    for (const std::string& part : wanted)
        EXPECT_NE(all.find(part), std::string::npos) << "lacks: " << part << "\n" << run.msOut << run.msErr;
    EXPECT_EQ(run.msOut.find("kept for the next write"), std::string::npos) << run.msOut;
}

// Every edit for each side, but an edit of a head only a contour set has for the boundary.
std::vector<std::tuple<Side, BlockEdit>> blockEdits() {
    std::vector<std::tuple<Side, BlockEdit>> edits;
    for (const Side& side : kSides)
        for (const BlockEdit& edit : kBlockEdits)
            if (!edit.curvOnly || std::string(side.type) == "Curv") edits.emplace_back(side, edit);
    return edits;
}

INSTANTIATE_TEST_SUITE_P(ContoursAndBoundary, ZxhostExchangeBlock, testing::ValuesIn(blockEdits()),
                         [](const testing::TestParamInfo<std::tuple<Side, BlockEdit>>& info) {
                             return std::string(std::get<0>(info.param).type) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The "*REFJOB" entries of a mode-5 file for a job that follows a reference job (Rupp job 1; the job
// itself is job 2): the link the file names is taken, and an entry the job does not take as its link is
// named with its text, its line and why, the old link staying.
struct ReferenceEntry {
    const char* name;
    const char* entries; // the file's entries
    int exit;
    std::string skipped; // what the read says of the entries; empty: nothing
};

const std::string kNoId =
    "the text does not begin with a job id followed by a | as the exporter writes them: "
    "decimal digits without a sign, a blank or a leading zero";

const ReferenceEntry kReferenceEntries[] = {
    {"AJobOfTheDocument", "*REFJOB\t1|\n", 0, ""},
    {"NoJobOfThatId", "*REFJOB\t99|\n", 1,
     "  skipped *REFJOB \"99|\" on line 2 (Refjob): the document has no job with the id 99; Refjob stays "
     "Rupp "
     "job 1\n"},
    {"NoJobId", "*REFJOB\tabc|\n", 1,
     "  skipped *REFJOB \"abc|\" on line 2 (Refjob): " + kNoId + "; Refjob stays Rupp job 1\n"},
    // The text the exporter writes and no other: a job id read back from a looser text is not taken.
    {"ASignedJobId", "*REFJOB\t+1|\n", 1,
     "  skipped *REFJOB \"+1|\" on line 2 (Refjob): " + kNoId + "; Refjob stays Rupp job 1\n"},
    {"ABlankBeforeTheJobId", "*REFJOB\t 1|\n", 1,
     "  skipped *REFJOB \" 1|\" on line 2 (Refjob): " + kNoId + "; Refjob stays Rupp job 1\n"},
    {"ALeadingZero", "*REFJOB\t01|\n", 1,
     "  skipped *REFJOB \"01|\" on line 2 (Refjob): " + kNoId + "; Refjob stays Rupp job 1\n"},
    {"NoBar", "*REFJOB\t1\n", 1,
     "  skipped *REFJOB \"1\" on line 2 (Refjob): " + kNoId + "; Refjob stays Rupp job 1\n"},
    {"AnotherName", "*REFJOB\t1|junk\n", 1,
     "  skipped *REFJOB \"1|junk\" on line 2 (Refjob): the text is not Rupp job 1's reference text "
     "\"1|\", its job id, a | and its name; Refjob stays Rupp job 1\n"},
    {"TheJobItself", "*REFJOB\t2|\n", 1,
     "  skipped *REFJOB \"2|\" on line 2 (Refjob): a job cannot be its own reference job; Refjob stays Rupp "
     "job "
     "1\n"},
    // An empty entry names no job; the reader passes it over for one that follows with a text.
    {"AnEmptyEntry", "*REFJOB\t\n", 1,
     "  skipped *REFJOB \"\" on line 2 (Refjob): the entry names no job; Refjob stays Rupp job 1\n"},
    {"AnEmptyEntryBeforeAJob", "*REFJOB\t\n*REFJOB\t1|\n", 0, ""},
    {"AnEmptyEntryBeforeNoJob", "*X\t1\n*REFJOB\t\n*REFJOB\t99|\n", 1,
     "  skipped *REFJOB \"99|\" on line 4 (Refjob): the document has no job with the id 99; Refjob stays "
     "Rupp "
     "job 1\n"},
};

void PrintTo(const ReferenceEntry& entry, std::ostream* os) {
    *os << entry.name;
}

class ZxhostReferenceEntry : public testing::TestWithParam<std::tuple<const char*, ReferenceEntry>> {};

TEST_P(ZxhostReferenceEntry, AnEntryTheJobDoesNotLinkIsNamed) {
    const auto& [type, entry] = GetParam();
    const zxScratchDir dir;
    writeFile(dir.path() + "/r.cfg", std::string("#zxcfg 1\n") + entry.entries + "#end\n");
    const HostRun run = runHost(
        dir.path(), {"new", type, "--refjob", "Rupp", "--answer", "yes", "--mode", "5", "--read", "r.cfg"});
    EXPECT_EQ(run.mnExit, entry.exit) << run.msOut << run.msErr;
    const std::string said =
        std::string("read r.cfg in mode 5: ") + (entry.exit == 0 ? "accepted\n" : "taken in part\n");
    EXPECT_NE(run.msOut.find(said), std::string::npos) << run.msOut;
    if (entry.exit == 0) {
        EXPECT_EQ(run.msOut.find("skipped"), std::string::npos) << run.msOut;
        EXPECT_EQ(run.msErr, "");
    } else {
        EXPECT_NE(run.msOut.find(entry.skipped), std::string::npos) << run.msOut;
        EXPECT_NE(run.msErr.find("zxhost: 1 entry of r.cfg skipped (see above)\n"), std::string::npos)
            << run.msErr;
    }
    EXPECT_NE(run.msOut.find("Refjob                      reference Rupp job 1 "), std::string::npos)
        << run.msOut;
}

INSTANTIATE_TEST_SUITE_P(ZresAndRwrk, ZxhostReferenceEntry,
                         testing::Combine(testing::Values("Zres", "Rwrk"),
                                          testing::ValuesIn(kReferenceEntries)),
                         [](const testing::TestParamInfo<std::tuple<const char*, ReferenceEntry>>& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// A chain Cast job 1 <- Zres job 2 <- Zres job 3: a read that moves job 3's link tells the change as it
// tells a value's, and one that names the job it follows already tells none.
TEST(ZxhostReferenceLink, AReadThatMovesTheLinkTellsTheChange) {
    const struct {
        const char* text;
        const char* said;
        const char* link;
    } cases[] = {
        {"1|", "read r.cfg in mode 5: accepted\n  Refjob: Zres job 2 -> Cast job 1\n1 parameter changed\n",
         "Cast job 1"},
        {"2|", "read r.cfg in mode 5: accepted\n0 parameters changed\n", "Zres job 2"},
    };
    for (const auto& c : cases) {
        const zxScratchDir dir;
        writeFile(dir.path() + "/r.cfg", std::string("#zxcfg 1\n*REFJOB\t") + c.text + "\n#end\n");
        const HostRun run = runHost(dir.path(), {"new", "Zres", "--refjob", "Cast", "--refjob", "Zres",
                                                 "--answer", "yes", "--mode", "5", "--read", "r.cfg"});
        EXPECT_EQ(run.mnExit, 0) << c.text << "\n" << run.msOut << run.msErr;
        EXPECT_NE(run.msOut.find(c.said), std::string::npos) << c.text << "\n" << run.msOut;
        const std::string after =
            run.msOut.substr(std::min(run.msOut.find("the job after"), run.msOut.size()));
        EXPECT_NE(after.find("Refjob                      reference " + std::string(c.link) + " "),
                  std::string::npos)
            << c.text << "\n"
            << after;
    }
}

// Every "*REFJOB" entry is consumed, the first with a text counting: one kept as a pass-through entry
// would stand ahead of the fresh one in the job's next export, and that file would link the job that
// imports it to the kept job. So would one that a read in another mode kept.
TEST(ZxhostReferenceLink, NoReadKeepsAReferenceEntryForTheNextWrite) {
    const std::vector<std::string> chain = {"new",      "Zres", "--refjob", "Cast",
                                            "--refjob", "Zres", "--answer", "yes"};
    const auto with = [&chain](std::vector<std::string> requests) {
        requests.insert(requests.begin(), chain.begin(), chain.end());
        return requests;
    };
    const struct {
        const char* what;
        std::vector<std::string> read;  // the chain's job reading r.cfg
        std::vector<std::string> write; // then its export, "." for none of its own
        const char* duplicate;
        const char* link;
    } cases[] = {
        {"an import",
         with({"--mode", "5", "--read", "r.cfg", "--write", "."}),
         {},
         "  duplicate key *REFJOB on lines 2, 3: the job read line 2 and dropped the others unread\n",
         "1|"},
        {"a read of the calculation's file",
         with({"--read", "r.cfg", "--save", "d.zxdb"}),
         {"load", "d.zxdb", "--mode", "5", "--write", "."},
         "  duplicate key *REFJOB on lines 2, 3: the job took all of them\n",
         "2|"},
    };
    for (const auto& c : cases) {
        const zxScratchDir dir;
        writeFile(dir.path() + "/r.cfg", "#zxcfg 1\n*REFJOB\t1|\n*REFJOB\t2|\n#end\n");
        const HostRun run = runHost(dir.path(), c.read);
        EXPECT_EQ(run.mnExit, 0) << c.what << "\n" << run.msOut << run.msErr;
        EXPECT_NE(run.msOut.find(c.duplicate), std::string::npos) << c.what << "\n" << run.msOut;
        if (!c.write.empty()) {
            const HostRun written = runHost(dir.path(), c.write);
            EXPECT_EQ(written.mnExit, 0) << c.what << "\n" << written.msOut << written.msErr;
        }
        const std::string file = fileText(dir.path() + "/zxZres.cfg");
        EXPECT_NE(file.find("\n*REFJOB\t" + std::string(c.link) + "\n"), std::string::npos) << c.what << "\n"
                                                                                            << file;
        EXPECT_EQ(file.find("*REFJOB"), file.rfind("*REFJOB")) << c.what << "\n" << file;
    }
}

// The "*HPRF" and "*HSNC" entries of a mode-5 file of Scal and Plun, exported by zxhost and edited: each
// names a profile or sync line by its export name, and one whose name resolves to nothing (no object
// of that name, a surface's, an empty text) is named with its line and why, the objects that came
// back taken, and the read answers 1. What the job did with a key given more than once is told as it
// happened: Scal looks up every entry, Plun the last one's name alone.
const char kScalDoc[] =
    R"({"contours": [{"name": "Inner", "closed": true, "points": [[0,0,0],[10,0,0],[10,10,0],[0,10,0]]},
                  {"name": "Outer", "closed": true, "points": [[20,0,0],[30,0,0],[30,10,0],[20,10,0]]},
                  {"name": "Link", "points": [[10.4,5,0],[19.3,5,0]]},
                  {"name": "Guide", "points": [[10,8,0],[20,9,0]]}],
     "surfaces": [{"name": "Floor", "loopPoint": [5, 5, 0], "normal": [0, 0, 1]}],
     "job": {"Profile": ["Inner"], "ProfilesFlow": ["Inner", "Outer"], "Synclines": ["Link", "Guide"]}})";
const char kPlunDoc[] =
    R"({"contours": [{"name": "Path", "points": [[0,0,0],[40,0,0],[40,20,0]]}],
     "surfaces": [{"name": "Floor", "loopPoint": [5, 5, 0], "normal": [0, 0, 1]}],
     "job": {"Profile": ["Path"]}})";

struct ObjectEntryEdit {
    const char* name;
    const char* type;
    const char* doc;
    std::vector<std::string> sets;
    const char* from;            // the exported line the edit replaces
    std::vector<std::string> to; // the lines that take its place
    int exit;
    // What the read prints, "@n" standing for the number of the edited line plus n (0 to 3).
    std::vector<std::string> said;
};

const std::string kNoObject = "the document has no contour, point or circle of that name";
const std::string kEveryOne = "the job looked up every one, in file order";
const std::vector<std::string> kFlow = {"--set", "*BEARBEITRICHT=9"};
const std::vector<std::string> kPlunProfile = {"--set", "PlunStrat=2", "--set", "*BEARBEITRICHT=3",
                                               "--set", "Type=2"};

const ObjectEntryEdit kObjectEntryEdits[] = {
    {"ScalFlowEveryProfileTaken",
     "Scal",
     kScalDoc,
     kFlow,
     "*HPRF\tInner",
     {"*HPRF\tInner"},
     0,
     {"read t.cfg in mode 5: accepted\n", "  duplicate key *HPRF on lines @0, @1: " + kEveryOne + "\n",
      "  duplicate key *HSNC on lines @2, @3: " + kEveryOne + "\n"}},
    {"ScalFlowUnknownProfile",
     "Scal",
     kScalDoc,
     kFlow,
     "*HPRF\tInner",
     {"*HPRF\tNoSuch"},
     1,
     {"read t.cfg in mode 5: taken in part\n",
      "  duplicate key *HPRF on lines @0, @1: " + kEveryOne + ", and skipped line @0\n",
      "  ProfilesFlow: 2 objects -> 1 object\n", "  skipped *HPRF \"NoSuch\" on line @0: " + kNoObject + "\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"ScalFlowAnEmptyProfileAndASurface",
     "Scal",
     kScalDoc,
     kFlow,
     "*HPRF\tInner",
     {"*HPRF\t", "*HPRF\tFloor"},
     1,
     {"  duplicate key *HPRF on lines @0, @1, @2: " + kEveryOne + ", and skipped lines @0, @1\n",
      "  ProfilesFlow: 2 objects -> 1 object\n",
      "  skipped *HPRF \"\" on line @0: the entry names no object\n",
      "  skipped *HPRF \"Floor\" on line @1: " + kNoObject + "\n",
      "zxhost: 2 entries of t.cfg skipped (see above)\n"}},
    {"ScalFlowUnknownSyncLine",
     "Scal",
     kScalDoc,
     kFlow,
     "*HSNC\tLink",
     {"*HSNC\tNoLine"},
     1,
     {"read t.cfg in mode 5: taken in part\n",
      "  duplicate key *HSNC on lines @0, @1: " + kEveryOne + ", and skipped line @0\n",
      "  Synclines: 2 objects -> 1 object\n", "  skipped *HSNC \"NoLine\" on line @0: " + kNoObject + "\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"ScalUnknownProfile",
     "Scal",
     kScalDoc,
     {},
     "*HPRF\tInner",
     {"*HPRF\tNoSuch"},
     1,
     {"read t.cfg in mode 5: taken in part\n", "  Profile: 1 object -> 0 objects\n",
      "  skipped *HPRF \"NoSuch\" on line @0: " + kNoObject + "\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"ScalASurfacesName",
     "Scal",
     kScalDoc,
     {},
     "*HPRF\tInner",
     {"*HPRF\tFloor"},
     1,
     {"  Profile: 1 object -> 0 objects\n", "  skipped *HPRF \"Floor\" on line @0: " + kNoObject + "\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"ScalAnEmptyProfile",
     "Scal",
     kScalDoc,
     {},
     "*HPRF\tInner",
     {"*HPRF\t"},
     1,
     {"  Profile: 1 object -> 0 objects\n", "  skipped *HPRF \"\" on line @0: the entry names no object\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"PlunUnknownProfile",
     "Plun",
     kPlunDoc,
     kPlunProfile,
     "*HPRF\tPath",
     {"*HPRF\tNoSuch"},
     1,
     {"read t.cfg in mode 5: taken in part\n", "  Profile: 1 object -> 0 objects\n",
      "  skipped *HPRF \"NoSuch\" on line @0: " + kNoObject + "\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"PlunASurfacesName",
     "Plun",
     kPlunDoc,
     kPlunProfile,
     "*HPRF\tPath",
     {"*HPRF\tFloor"},
     1,
     {"  Profile: 1 object -> 0 objects\n", "  skipped *HPRF \"Floor\" on line @0: " + kNoObject + "\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    // Plun looks up no empty name: the job keeps its profile.
    {"PlunAnEmptyProfile",
     "Plun",
     kPlunDoc,
     kPlunProfile,
     "*HPRF\tPath",
     {"*HPRF\t"},
     1,
     {"read t.cfg in mode 5: taken in part\n0 parameters changed\n",
      "  skipped *HPRF \"\" on line @0: the entry names no object\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"PlunTheLastNamesNothing",
     "Plun",
     kPlunDoc,
     kPlunProfile,
     "*HPRF\tPath",
     {"*HPRF\tPath", "*HPRF\tNoSuch"},
     1,
     {"  duplicate key *HPRF on lines @0, @1: the job looked up line @1 only, and skipped line @1\n",
      "  Profile: 1 object -> 0 objects\n", "  skipped *HPRF \"NoSuch\" on line @1: " + kNoObject + "\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    {"PlunTheLastIsEmpty",
     "Plun",
     kPlunDoc,
     kPlunProfile,
     "*HPRF\tPath",
     {"*HPRF\tPath", "*HPRF\t"},
     1,
     {"  duplicate key *HPRF on lines @0, @1: the job read each in turn: line @1 stands\n0 parameters "
      "changed\n",
      "  skipped *HPRF \"\" on line @1: the entry names no object\n",
      "zxhost: 1 entry of t.cfg skipped (see above)\n"}},
    // An entry before the last one is not looked up, so what it names is none of the read's business.
    {"PlunTheLastIsTaken",
     "Plun",
     kPlunDoc,
     kPlunProfile,
     "*HPRF\tPath",
     {"*HPRF\tNoSuch", "*HPRF\tPath"},
     0,
     {"read t.cfg in mode 5: accepted\n  duplicate key *HPRF on lines @0, @1: the job looked up line @1 "
      "only\n0 "
      "parameters changed\n"}},
};

void PrintTo(const ObjectEntryEdit& edit, std::ostream* os) {
    *os << edit.name;
}

class ZxhostObjectEntry : public testing::TestWithParam<ObjectEntryEdit> {};

TEST_P(ZxhostObjectEntry, AnEntryWhoseNameResolvesToNothingIsNamed) {
    const ObjectEntryEdit& edit = GetParam();
    const zxScratchDir dir;
    writeFile(dir.path() + "/d.json", edit.doc);
    std::vector<std::string> job = {"new", edit.type, "--doc", "d.json"};
    job.insert(job.end(), edit.sets.begin(), edit.sets.end());
    std::vector<std::string> lines = exportedLines(dir, job, edit.type);
    const auto at = std::find(lines.begin(), lines.end(), edit.from);
    ASSERT_NE(at, lines.end()) << "the export holds " << edit.from;
    // The header is line 1.
    const std::size_t line = static_cast<std::size_t>(at - lines.begin()) + 1;
    lines.insert(lines.erase(at), edit.to.begin(), edit.to.end());
    const HostRun run = readInModeFive(dir, job, lines);
    EXPECT_EQ(run.mnExit, edit.exit) << run.msOut << run.msErr;
    const std::string all = run.msOut + run.msErr;
    for (std::string part : edit.said) {
        for (std::size_t n = 0; n < 4; ++n) {
            const std::string mark = "@" + std::to_string(n);
            for (std::size_t p = part.find(mark); p != std::string::npos; p = part.find(mark))
                part.replace(p, mark.size(), std::to_string(line + n));
        }
        EXPECT_NE(all.find(part), std::string::npos) << "lacks: " << part << "\n" << run.msOut << run.msErr;
    }
    if (edit.exit == 0) {
        EXPECT_EQ(run.msOut.find("skipped"), std::string::npos) << run.msOut;
        EXPECT_EQ(run.msErr, "");
    }
}

INSTANTIATE_TEST_SUITE_P(ScalAndPlun, ZxhostObjectEntry, testing::ValuesIn(kObjectEntryEdits),
                         [](const testing::TestParamInfo<ObjectEntryEdit>& info) { return info.param.name; });

// A job's object whose name a mode-5 file cannot carry whole (longer than 63 bytes) would be read back,
// by its cut name, as another object of the document. The write is refused whole, naming the object,
// and the file of the last good write stays; a name of 63 bytes reads back as its own object.
struct LongName {
    const char* name;
    const char* type;
    std::vector<std::string> sets;
    const char* key;     // the entry that names the object
    const char* closed;  // "true" for the closed contour the set takes
    const char* jobSets; // the job's sets in the description, "N" standing for the object's name
};

const LongName kLongNames[] = {
    {"CurvContour", "Curv", {}, "*VQX_OBJ", "false", R"("Contour": ["N"])"},
    {"ScalProfile", "Scal", {}, "*HPRF", "true", R"("Profile": ["N"])"},
    {"ScalSyncLine", "Scal", kFlow, "*HSNC", "false",
     R"("ProfilesFlow": ["Inner", "Outer"], "Synclines": ["N"])"},
    {"PlunProfile", "Plun", kPlunProfile, "*HPRF", "false", R"("Profile": ["N"])"},
};

void PrintTo(const LongName& c, std::ostream* os) {
    *os << c.name;
}

// The description of a document of the case whose job's object is named name and whose other object,
// far from it, other.
std::string longNameDoc(const LongName& c, const std::string& name, const std::string& other) {
    auto contour = [](const std::string& named, const std::string& closed, const char* points) {
        return R"({"name": ")" + named + R"(", "closed": )" + closed + R"(, "points": )" + points + "}";
    };
    std::string job = c.jobSets;
    job.replace(job.find('N'), 1, name);
    return R"({"contours": [)" + contour("Inner", "true", "[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]") + ", " +
           contour("Outer", "true", "[[20,0,0],[30,0,0],[30,10,0],[20,10,0]]") + ", " +
           contour(name, c.closed, "[[10,2,0],[20,2,0],[20,8,0],[10,8,0]]") + ", " +
           contour(other, c.closed, "[[100,-130,0],[140,-130,0],[140,-100,0]]") + R"(], "job": {)" + job +
           "}}";
}

class ZxhostLongName : public testing::TestWithParam<LongName> {};

TEST_P(ZxhostLongName, AWriteThatCannotNameItsObjectIsRefusedAndTheOldFileStays) {
    const LongName& c = GetParam();
    const zxScratchDir dir;
    const std::string file = dir.path() + "/zx" + c.type + ".cfg";
    std::vector<std::string> job = {"new", c.type, "--doc", "d.json"};
    job.insert(job.end(), c.sets.begin(), c.sets.end());
    std::vector<std::string> write = job;
    write.insert(write.end(), {"--write", ".", "--mode", "5"});

    const std::string fits(63, 'P');
    writeFile(dir.path() + "/d.json", longNameDoc(c, fits, std::string(62, 'P')));
    const HostRun good = runHost(dir.path(), write);
    ASSERT_EQ(good.mnExit, 0) << good.msErr;
    const std::string written = fileText(file);
    EXPECT_NE(written.find(std::string(c.key) + "\t" + fits + "\n"), std::string::npos) << written;
    std::vector<std::string> read = job;
    read.insert(read.end(), {"--read", "zx" + std::string(c.type) + ".cfg", "--mode", "5"});
    const HostRun back = runHost(dir.path(), read);
    EXPECT_EQ(back.mnExit, 0) << back.msOut << back.msErr;
    EXPECT_NE(back.msOut.find("mode 5: accepted\n"), std::string::npos) << back.msOut;
    EXPECT_NE(back.msOut.find("0 parameters changed\n"), std::string::npos) << back.msOut;

    const std::string tooLong = fits + "X";
    writeFile(dir.path() + "/d.json", longNameDoc(c, tooLong, fits));
    const HostRun refused = runHost(dir.path(), write);
    EXPECT_EQ(refused.mnExit, 1) << refused.msOut;
    EXPECT_EQ(refused.msErr,
              "zxhost: the job refused to write its parameter file in mode 5 (the exporter cannot "
              "name the object \"" +
                  tooLong +
                  "\" in the file: its name of 64 bytes is longer than the 63 bytes a mode-5 "
                  "file can carry); ./zx" +
                  c.type + ".cfg is left as it was\n");
    EXPECT_EQ(fileText(file), written);
    EXPECT_EQ(refused.msOut.find("wrote"), std::string::npos) << refused.msOut;
}

INSTANTIATE_TEST_SUITE_P(CurvScalAndPlun, ZxhostLongName, testing::ValuesIn(kLongNames),
                         [](const testing::TestParamInfo<LongName>& info) { return info.param.name; });

} // namespace
#endif
