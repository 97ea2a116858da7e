// Fuzz target: the command-line host's request road, run as zxhost runs it (zxRunHostCommand): a new
// job of any cycle, made from a document description, after a chain of reference jobs, given edits, a
// parameter file to read and the requests to write, save, draw its feedback and check its status; then
// the saved document loaded, written in mode 5 and saved again, a damaged copy of it loaded, the
// document loaded with one parameter changed and its status checked, and the mode-5 file read back into
// the loaded job and into a fresh job of its cycle in the same document.
//
// The input: thirteen header bytes, then sections, each ended by a NUL byte (the last one by the input's
// end): the description, the parameter file, then one section for each edit.
//   0    the job's cycle: its row among the table's rows (modulo their number)
//   1    bits 0-1 the length of the --refjob chain (0 to 3), bit 2 --inch, bit 3 --remove-refjob, bit 4
//        --feedback, bit 5 --status against the job's own file in the write's directory, bit 6 no --doc
//        (the description section is then left unused), bit 7 --read of the parameter file section
//   2-4  the cycles of the chain's jobs, the far end first (modulo the rows)
//   5    bits 0-2 the mode of --read and --write (modulo 7), bit 3 --write, bits 4-5 --answer: none,
//        yes, no, or the number in byte 6
//   6    the number --answer gives
//   7    the number of edits (modulo 8); each edit's section is the parameter (a byte: the new job's
//        value parameter by index, modulo their number) and the text typed into it (--set NAME=TEXT)
//   8    bits 0-6 the parameter the load changes once the job was up to date: its row among the
//        candidates of checkStatusAfterChange, modulo their number; bit 7 that load replays the
//        input's edits and its read too
//   9-10 where the damage of the saved document's copy falls (checkDamagedDocument), modulo its size
//   11   the kind of damage: cut short, a byte changed, or a byte changed with its object's check value
//        made to match (modulo 4; 3 as 2)
//   12   the bits the changed byte flips (0: every bit)
// Every process has a scratch directory; each input's files go into it, cleared before the input.
//
// What must hold: a command line that zxhost's rules refuse is refused with 64 and its reason, and
// nothing is made: a --refjob chain with a member that holds no reference job where one must (the new
// job and every --refjob but the first, as the job's own messages tell), and --status in a mode other
// than 3 or 4. Every other command answers 0 or 1 (64 only for --inch with a metric description) and a
// command that answers 1 says why on its standard error; a save that reports success leaves the file,
// and one that does not leaves none; no write leaves a number that is not finite in a geometry file; the
// boundary file of the job's own write in mode 3 or 4 holds its contours, each trimmed and offset as its
// entry says (zxFuzzOffsets.h); a saved document loads, with the jobs it was saved with (their class
// tags in order), the job the requests were for last with the parameters and links it held (compared whatever
// their order in the set), writes its mode-5 file and saves the same bytes again; a copy cut short or with a
// byte changed is refused (exit 1, no file saved), and one whose changed byte no check value sees, once it
// loads, saves a document that loads and saves the same bytes again; the loaded document's last job (the job
// the requests were for, or the one left last where it was removed with its reference job) reads that mode-5
// file and holds the same parameters after it as before (a new Iso job's "*HORIZUSTEL" of 0 and a new Plun
// job's "Type" of 1, which the job holds and writes and the read skips as outside their allowed values,
// excepted); a fresh job of that job's cycle, placed last in the loaded document and given what a mode-5 file
// does not carry (the links but the reference job, the surface sets, Plun's plunge points), reads it
// too and then holds what the loaded job holds, "*JOBID" and "Name" too (but for Rwrk's allowed holder
// check modes, which a read that links the reference job does not take over); after a write in mode 3
// or 4 the status check against the job's own file in that mode runs (unless a request before it
// failed) and finds the job and every job of its chain up to date, and the loaded job with one
// parameter that file holds changed (after the input's edits, and before its read, where the header
// asks) is no longer up to date and names that key where the file it writes now differs, and names no key
// changed that the file it writes now holds as the old one does; no job is left alive. ZX_FUZZ_TRACE=1
// prints every command and its output, to follow a reproducer.
//
// And: every object of a saved document carries the check value of its id, class tag and items, worked
// out here from the file's layout (zxDocFileLayout.h); a damaged copy that loads holds only tools and
// frames that a document description's check passes; the fresh job's read gets the input's answers to its
// questions, its comparison leaves out the parameters that no file carries, and its contour sets then hold
// the loaded job's objects, entry by entry; both reads hold "AllowNegativeAllowance" to being set or not,
// all a file carries of it.
#include "zxFuzzKit.h"
#include "zxFuzzOffsets.h"

#include "zxDocFileLayout.h"
#include "zxDocObjects.h"
#include "zxModuleLoader.h"
#include "zxhostCfg.h"
#include "zxhostCommand.h"
#include "zxhostEdit.h"
#include "zxhostStore.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<const zxCycleTraits*>& cycles() {
    static const std::vector<const zxCycleTraits*> rows = zxFuzzCycles(&zxFuzzAnyCycle);
    return rows;
}

// The sections after the header, each up to a NUL byte.
std::vector<std::string> sections(const std::string& rest) {
    return zxFuzzSplit(rest, std::string(1, '\0'));
}

// Where every input's files go: a directory of the scratch directory, emptied for each input.
const std::string& runDirectory() {
    static const std::string path = zxFuzzScratchDirectory() + "/run";
    return path;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) zxFuzzFail("the target cannot write " + path);
}

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// What a command printed and answered.
struct Ran {
    std::vector<std::string> args;
    int code = 0;
    std::string out;
    std::string err;

    bool said(const std::string& text) const { return out.find(text) != std::string::npos; }
    std::string report() const {
        std::string line = "zxhost";
        for (const std::string& a : args)
            line += " '" + zxEscaped(a) + "'";
        const auto tail = [](const std::string& text) {
            return text.size() <= 6000 ? text : "...\n" + text.substr(text.size() - 6000);
        };
        return line + "\nexit " + std::to_string(code) + "\n--- standard output\n" + tail(out) +
               "--- standard error\n" + tail(err);
    }
};

std::string captured(char* buffer, std::size_t size) {
    std::string text(buffer ? buffer : "", buffer ? size : 0);
    std::free(buffer);
    return text;
}

// How a command must end: done or failed (0 or 1, and 64 only for --inch with a description that says
// it is metric, which only reading it shows), or refused as a wrong command line for the reason given.
struct Expected {
    std::string msRefusal; // a text of the reason zxhost gives for refusing the command line; empty: none
    std::string msInchDoc; // the description given with --inch; empty: none
};

// What a piece of work that prints as zxhost prints printed and answered: a command, or a step the
// target takes on the host's road itself.
template <class Work> Ran capture(const std::vector<std::string>& args, Work work) {
    Ran ran;
    ran.args = args;
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    if (!out || !err) zxFuzzFail("no memory stream for the command's output");
    ran.code = work(out, err);
    std::fclose(out);
    std::fclose(err);
    ran.out = captured(outBuffer, outSize);
    ran.err = captured(errBuffer, errSize);
    if (std::getenv("ZX_FUZZ_TRACE")) std::fprintf(stderr, "%s\n", ran.report().c_str());
    return ran;
}

Ran run(const std::vector<std::string>& args, const Expected& expected = Expected()) {
    // The module finds its factories in this program, which links its objects and exports them.
    const Ran ran = capture(args, [&](std::FILE* out, std::FILE* err) {
        return zxRunHostCommand(args, std::string(), out, err);
    });
    if (!expected.msRefusal.empty()) {
        // Refused before anything is made: nothing on standard output, the reason on standard error.
        zxFuzzRequire(
            ran.code == 64 && ran.out.empty() && ran.err.find(expected.msRefusal) != std::string::npos,
            "the command line is not refused as a wrong one, for: " + expected.msRefusal, ran.report());
        return ran;
    }
    // Every other command answers done or failed (any other wrong command line is the target's own
    // fault), and a failure says why.
    const std::string inch = "zxhost: --inch, but " + expected.msInchDoc + " describes a metric document";
    zxFuzzRequire(
        ran.code == 0 || ran.code == 1 ||
            (ran.code == 64 && !expected.msInchDoc.empty() && ran.err.find(inch) != std::string::npos),
        "the command answered " + std::to_string(ran.code), ran.report());
    zxFuzzRequire(ran.code == 0 || ran.err.find("zxhost: ") != std::string::npos,
                  "the command failed without saying why", ran.report());
    return ran;
}

// A parameter table as zxhost prints it after a head line ending in " properties": its rows without
// their position, sorted, so that two sets that hold the same parameters in another order compare
// equal.
struct Table {
    std::string msHead;
    std::vector<std::string> mRows;
};

std::vector<Table> tables(const std::string& out) {
    std::vector<Table> found;
    const std::vector<std::string> lines = zxFuzzLines(out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& head = lines[i];
        if (head.size() < 11 || head.compare(head.size() - 11, 11, " properties") != 0) continue;
        std::size_t k = i + 1;
        while (k < lines.size() && lines[k].compare(0, 4, "no  ") != 0 && lines[k].compare(0, 2, "  ") == 0)
            ++k;
        if (k >= lines.size() || lines[k].compare(0, 4, "no  ") != 0) continue;
        Table table{head, {}};
        for (++k; k < lines.size() && !lines[k].empty() && lines[k][0] >= '0' && lines[k][0] <= '9'; ++k) {
            const std::size_t name = lines[k].find_first_not_of("0123456789 ");
            table.mRows.push_back(name == std::string::npos ? std::string() : lines[k].substr(name));
        }
        std::sort(table.mRows.begin(), table.mRows.end());
        found.push_back(std::move(table));
        i = k - 1;
    }
    return found;
}

// The rows one table holds and the other does not, for a report: "- ROW" only in a, "+ ROW" only in b.
std::string rowsDifference(const Table& a, const Table& b) {
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.mRows.begin(), a.mRows.end(), b.mRows.begin(), b.mRows.end(),
                        std::back_inserter(onlyA));
    std::set_difference(b.mRows.begin(), b.mRows.end(), a.mRows.begin(), a.mRows.end(),
                        std::back_inserter(onlyB));
    std::string text;
    for (const std::string& row : onlyA)
        text += "- " + row + "\n";
    for (const std::string& row : onlyB)
        text += "+ " + row + "\n";
    return text;
}

std::string rowsText(const Table& table) {
    std::string text;
    for (const std::string& row : table.mRows)
        text += row + "\n";
    return text;
}

// Every read gives the job a "BigStepOutIn" of its own, 0 for a file without the switch: one that the
// job before the read lacks stands for the same.
void dropReadsSwitch(const Table& before, Table& after) {
    const auto isSwitch = [](const std::string& row) { return row.compare(0, 13, "BigStepOutIn ") == 0; };
    if (std::any_of(before.mRows.begin(), before.mRows.end(), isSwitch)) return;
    after.mRows.erase(std::remove_if(after.mRows.begin(), after.mRows.end(),
                                     [&](const std::string& row) {
                                         return isSwitch(row) &&
                                                row.find(" short     0 ") != std::string::npos;
                                     }),
                      after.mRows.end());
}

// A table row's columns (name, type, value, flags, allowed), split where two blanks or more stand;
// enough for the rows of numbers and sets the target looks into.
std::vector<std::string> columns(const std::string& row) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < row.size()) {
        std::size_t gap = row.find("  ", start);
        if (gap == std::string::npos) gap = row.size();
        out.push_back(row.substr(start, gap - start));
        start = row.find_first_not_of(' ', gap);
        if (start == std::string::npos) break;
    }
    return out;
}

const std::string* rowOf(const Table& table, const std::string& name) {
    for (const std::string& row : table.mRows)
        if (row.compare(0, name.size() + 1, name + " ") == 0) return &row;
    return nullptr;
}

bool disabled(const std::string& row) {
    const std::vector<std::string> c = columns(row);
    return c.size() >= 4 && c[3].compare(0, 2, "0x") == 0 && (std::stoul(c[3], nullptr, 16) & 0x1) != 0;
}

// A stored form keeps only the geometry the job works on: Plun's profile only while the job machines
// along it (direction 3) and the host lets it be stored (flag 0x40 clear); Scal's flow profiles while
// the flow is enabled, else its one profile, and its sync lines while they are enabled. Such a set of
// the saved job loads empty; its rows are left out of the comparison.
void dropUnstoredSets(const zxCycleTraits& cycle, Table& before, Table& after) {
    const std::string id = cycle.pszId;
    std::vector<std::string> unstored;
    if (id == "Plun") {
        const std::string* direction = rowOf(before, "*BEARBEITRICHT");
        const std::string* profile = rowOf(before, "Profile");
        const std::vector<std::string> c = profile ? columns(*profile) : std::vector<std::string>();
        const bool storable =
            c.size() >= 4 && c[3].compare(0, 2, "0x") == 0 && (std::stoul(c[3], nullptr, 16) & 0x40) == 0;
        if (!direction || columns(*direction).size() < 3 || columns(*direction)[2] != "3" || !storable)
            unstored.push_back("Profile");
    }
    if (id == "Scal") {
        const std::string* flow = rowOf(before, "ProfilesFlow");
        unstored.push_back(flow && !disabled(*flow) ? "Profile" : "ProfilesFlow");
        const std::string* lines = rowOf(before, "Synclines");
        if (lines && disabled(*lines)) unstored.push_back("Synclines");
    }
    for (const std::string& name : unstored) {
        const std::string* loaded = rowOf(after, name);
        if (!loaded || columns(*loaded).size() < 3 || columns(*loaded)[2] != "0 objects") continue;
        for (Table* table : {&before, &after})
            table->mRows.erase(std::remove_if(table->mRows.begin(), table->mRows.end(),
                                              [&](const std::string& row) {
                                                  return row.compare(0, name.size() + 1, name + " ") == 0;
                                              }),
                               table->mRows.end());
    }
}

// Rwrk's "HoldercheckMode" takes its allowed values from the reference job's when the user links one,
// but a read that links the reference job runs only the link's note (the rule holds back while the job
// loads), so a fresh job that took its reference job from the file keeps the schema's list, while the
// loaded job keeps the list it was saved with. That row's allowed values are left out of both tables;
// its value and flags are compared.
void dropRestrictionsTakenOnLink(const zxCycleTraits& cycle, Table& a, Table& b) {
    if (std::string(cycle.pszId) != "Rwrk") return;
    for (Table* table : {&a, &b}) {
        for (std::string& row : table->mRows) {
            const std::vector<std::string> c = columns(row);
            if (c.size() == 5 && c[0] == "HoldercheckMode")
                row = c[0] + "  " + c[1] + "  " + c[2] + "  " + c[3];
        }
        std::sort(table->mRows.begin(), table->mRows.end());
    }
}

// The class tags of "saved as Jobdef@Rupp, Jobdef@Zres into FILE".
std::vector<std::string> savedTags(const std::string& out) {
    std::vector<std::string> tags;
    for (const std::string& line : zxFuzzLines(out)) {
        if (line.compare(0, 9, "saved as ") != 0) continue;
        const std::size_t into = line.rfind(" into ");
        const std::vector<std::string> listed =
            zxFuzzSplit(line.substr(9, into == std::string::npos ? std::string::npos : into - 9), ", ");
        tags.insert(tags.end(), listed.begin(), listed.end());
    }
    return tags;
}

// The class tags of the load's "Jobdef@Zres restored from FILE ..." lines.
std::vector<std::string> restoredTags(const std::string& out) {
    std::vector<std::string> tags;
    for (const std::string& line : zxFuzzLines(out)) {
        const std::size_t at = line.find(" restored from ");
        if (line.compare(0, 7, "Jobdef@") == 0 && at != std::string::npos) tags.push_back(line.substr(0, at));
    }
    return tags;
}

// The cycle whose jobs the document stores under the class tag ("Jobdef@Zres"); null for none.
const zxCycleTraits* cycleOfTag(const std::string& tag) {
    for (const zxCycleTraits* row : cycles())
        if (tag == row->pszClassTag) return row;
    return nullptr;
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Whether every entry the read of the job's own mode-5 file skipped is one of the values outside their
// allowed values that a new job of the cycle holds and writes: "*HORIZUSTEL" 0 of an Iso job, "Type" 1
// ("*FRTYP") of a Plun job. Any other skipped entry is a finding.
bool skippedOnlyOwnOutsideValues(const zxCycleTraits& cycle, const std::string& out) {
    static const std::pair<const char*, const char*> kHeld[] = {
        {"Iso", "  skipped *HORIZUSTEL 0 (*HORIZUSTEL): 0 is not allowed (allowed: "},
        {"Plun", "  skipped *FRTYP 1 (Type): 1 is not allowed (allowed: "}};
    bool any = false;
    for (const std::string& line : zxFuzzLines(out)) {
        if (line.compare(0, 10, "  skipped ") != 0) continue;
        const bool held = std::any_of(std::begin(kHeld), std::end(kHeld), [&](const auto& entry) {
            return cycle.pszId == std::string(entry.first) &&
                   line.compare(0, std::strlen(entry.second), entry.second) == 0;
        });
        if (!held) return false;
        any = true;
    }
    return any;
}

// " in mode N", as zxhost tells a file of a mode other than the calculation's.
std::string modeSuffix(int mode) {
    return mode == 3 ? std::string() : " in mode " + std::to_string(mode);
}

// The path of the file a write into the directory reports as written for the job itself ("wrote PATH
// in mode 5: ..."), the last such line; empty for none.
std::string writtenFile(const std::string& out, const std::string& directory) {
    std::string path;
    for (const std::string& line : zxFuzzLines(out)) {
        const std::string head = "wrote " + directory + "/";
        if (line.compare(0, head.size(), head) != 0 ||
            line.find(", for the reference job") != std::string::npos)
            continue;
        const std::size_t end = line.find(" in mode ", head.size());
        path = line.substr(6, (end == std::string::npos ? line.find(':', head.size()) : end) - 6);
    }
    return path;
}

// Whether the token reads whole as a number, into value.
bool wholeNumber(const std::string& token, double& value) {
    char* stop = nullptr;
    value = std::strtod(token.c_str(), &stop);
    return stop && *stop == '\0' && stop != token.c_str();
}

// The first number that is not finite in the geometry files of the directory (every file but the
// parameter files), as "FILE line N: TEXT"; empty for none. A token is a number when it reads whole.
std::string nonFiniteGeometry(const std::string& directory) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".cfg") continue;
        std::string bytes;
        if (!readFile(entry.path().string(), bytes)) continue;
        const std::vector<std::string> lines = zxFuzzLines(bytes);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            std::size_t start = 0;
            while ((start = lines[n].find_first_not_of(" \t\r", start)) != std::string::npos) {
                const std::size_t end = std::min(lines[n].find_first_of(" \t\r", start), lines[n].size());
                double value = 0.0;
                if (wholeNumber(lines[n].substr(start, end - start), value) && !std::isfinite(value))
                    return entry.path().filename().string() + " line " + std::to_string(n + 1) + ": " +
                           zxEscaped(lines[n].substr(0, 80));
                start = end;
            }
        }
    }
    return std::string();
}

// The entries of a parameter file, each key's values in the file's order; none for a file that does not
// read.
std::map<std::string, std::vector<std::string>> cfgEntries(const std::string& path) {
    std::map<std::string, std::vector<std::string>> entries;
    std::string bytes;
    if (!readFile(path, bytes)) return entries;
    for (const std::string& line : zxFuzzLines(bytes)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        entries[line.substr(0, tab)].push_back(tab == std::string::npos ? std::string()
                                                                        : line.substr(tab + 1));
    }
    return entries;
}

// The numbers of a value text, when it is one or more numbers apart from blanks.
bool numbersOf(const std::string& text, std::vector<double>& numbers) {
    numbers.clear();
    for (const std::string& token : zxFuzzSplit(text, " ")) {
        double value = 0.0;
        if (token.empty()) continue;
        if (!wholeNumber(token, value)) return false;
        numbers.push_back(value);
    }
    return !numbers.empty();
}

// Whether two texts of an entry differ by more than a status check forgives: numbers (one, or a
// point's three) by more than a millionth of their size, anything else as texts.
bool clearlyDiffer(const std::string& a, const std::string& b) {
    std::vector<double> x, y;
    if (!numbersOf(a, x) || !numbersOf(b, y) || x.size() != y.size()) return a != b;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i] - y[i]) > 1e-6 * std::max({1.0, std::fabs(x[i]), std::fabs(y[i])})) return true;
    return false;
}

// A value that the row's allowed values take and that differs clearly from the row's own, as text to
// type into it (--set): the next of a list of values, for a number one a good step away within its
// bounds (an integer for an integer type), for a text another text; empty where there is none.
std::string anotherValue(const std::vector<std::string>& row) {
    if (row.size() < 5) return std::string();
    const std::string& type = row[1];
    const std::string& value = row[2];
    const std::string& allowed = row[4];
    if (type == "string") return value == "\"changed\"" ? "altered" : "changed";
    static const char* const kNumbers[] = {"double", "long", "ulong", "int", "uint", "short"};
    if (std::find(std::begin(kNumbers), std::end(kNumbers), type) == std::end(kNumbers)) return std::string();
    double own = 0.0;
    if (!wholeNumber(value, own)) return std::string();
    if (allowed.compare(0, 1, "{") == 0) {
        const std::vector<double> list = zxFuzzNamedNumbers(allowed);
        if (list.size() < 2) return std::string();
        const auto at = std::find(list.begin(), list.end(), own);
        const double next = at == list.end() || at + 1 == list.end() ? list.front() : *(at + 1);
        return next == own ? std::string() : zxFuzzNumberText(next);
    }
    // The bounds: "none", "> a", ">= a", "< b" or two of them joined by " and ".
    double low = -1e300, high = 1e300;
    bool lowTaken = false;
    for (const std::string& part : zxFuzzSplit(allowed, " and ")) {
        double bound = 0.0;
        if (part == "none") continue;
        if (part.compare(0, 3, ">= ") == 0 && wholeNumber(part.substr(3), bound)) {
            low = bound;
            lowTaken = true;
        } else if (part.compare(0, 2, "> ") == 0 && wholeNumber(part.substr(2), bound)) {
            low = bound;
        } else if (part.compare(0, 2, "< ") == 0 && wholeNumber(part.substr(2), bound)) {
            high = bound;
        } else {
            return std::string();
        }
    }
    const bool integer = type != "double";
    if (type[0] == 'u') {
        low = std::max(low, 0.0);
        lowTaken = true;
    }
    if (type == "short") high = std::min(high, 32768.0);
    const double step = 1.0 + std::fabs(own);
    for (double candidate :
         {own + step, own + 1.0, (own + high) / 2.0, (low + own) / 2.0, own - step, own - 1.0}) {
        if (integer) candidate = std::round(candidate);
        const bool inside = (candidate > low || (lowTaken && candidate == low)) && candidate < high;
        if (inside && std::isfinite(candidate) && clearlyDiffer(zxFuzzNumberText(candidate), value))
            return zxFuzzNumberText(candidate);
    }
    return std::string();
}

// The keys the job's own status line ("HEAD: not up to date (status N), changed: *A, *B, not in the
// file: *C") names as changed.
std::vector<std::string> changedKeys(const std::string& out, const std::string& head) {
    for (const std::string& line : zxFuzzLines(out)) {
        if (line.compare(0, head.size(), head) != 0) continue;
        const std::size_t from = line.find(", changed: ");
        if (from == std::string::npos) return {};
        const std::size_t to = line.find(", not in the file: ", from);
        return zxFuzzSplit(
            line.substr(from + 11, to == std::string::npos ? std::string::npos : to - from - 11), ", ");
    }
    return {};
}

// The heads of the two tables that readIntoFreshJob prints.
constexpr char kLoadedHead[] = "the loaded job: ";
constexpr char kFreshHead[] = "the fresh job after the read: ";

// The job's table as zxhost prints it, under the head ("HEAD: N properties").
void printTable(std::FILE* out, const char* head, const vqCPrPropertySet* set) {
    if (!set) return;
    std::fprintf(out, "%s%u properties\n", head, set->count());
    std::fputs(zxDescribeParameters(*set).c_str(), out);
}

// The saved document loaded as zxhost loads it, by the module loaded as zxhost loads it, handed to use,
// whose answer is the answer; 1, with the reason on err, where either does not load.
template <class Use>
int withLoadedDocument(const std::string& saved, std::FILE* out, std::FILE* err, Use use) {
    zxModuleLoader module;
    zxLoadedDocument loaded;
    if (!module.openSelf()) {
        std::fprintf(err, "zxhost: %s\n", module.error().c_str());
        return 1;
    }
    if (zxLoadJobDocument(module, saved, out, err, &loaded) != 0) return 1;
    return use(loaded);
}

// The objects of the entries of the job's contour sets, one line an entry: the set, the entry's place
// and its object as the document holds it (its place among the document's objects and its name), so
// that an entry read back as another object, one whose name the write cut to another object's, is told
// apart where the parameter tables show only how many objects a set holds.
std::string contourObjects(const vqCPrPropertySet& set, zxDocument& document) {
    std::string text;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        vqCContourSet contours;
        if (p.isLink() || !p.value() || !exactGenValue<vqCContourSet>(*p.value()) ||
            !set.getPropValueAs(p.getName(), contours))
            continue;
        for (int k = 0; k < contours.count(); ++k) {
            std::string object = "an object outside the document";
            const std::vector<zxDocObject*>& objects = document.objects();
            for (std::size_t n = 0; n < objects.size(); ++n)
                if (objects[n]->identity() == contours.object(k))
                    object =
                        "object " + std::to_string(n + 1) + " \"" + zxEscaped(objects[n]->docName()) + "\"";
            text += std::string(p.getName()) + " " + std::to_string(k + 1) + ": " + object + "\n";
        }
    }
    return text;
}

// The input's answers (its --answer and the word) as zxhost scripts them for a request.
zxHostEditPlan answersOf(const std::vector<std::string>& answers) {
    zxHostEditPlan plan;
    std::string error;
    for (std::size_t i = 0; i < answers.size(); i += 2)
        if (zxTakeEditOption(answers, i, plan, error) != 2)
            zxFuzzFail("the target's --answer is refused: " + error);
    return plan;
}

// What readIntoFreshJob prints, and the objects of the contour-set entries of the loaded job and of the
// fresh job after the read (contourObjects).
struct FreshRead {
    Ran mRan;
    std::string msLoadedObjects;
    std::string msFreshObjects;
};

// The job's own mode-5 file read into a fresh job of its cycle in the document of the saved file: the
// document loaded as zxhost loads it, a job made by the cycle's factory, numbered and placed at the end
// of the job list as the host places a job it has just made, given what the file does not carry and
// checked; then the read, whose questions get the input's answers, as zxhost gives them to every request
// (a read that changes a value may ask, as Stoc's "*FINISH_PASS" 0 asks "MacDisabled", and the job that
// wrote the file took that value with the same answers). Prints the loaded job's table (kLoadedHead),
// the read's report and the fresh job's table after it (kFreshHead).
FreshRead readIntoFreshJob(const zxCycleTraits& cycle, const std::string& saved, const std::string& file,
                           const std::vector<std::string>& answers) {
    std::vector<std::string> steps = {"load", saved, "(then a fresh job of the cycle)"};
    steps.insert(steps.end(), {"--read", file, "--mode", "5"});
    steps.insert(steps.end(), answers.begin(), answers.end());
    const zxHostEditPlan plan = answersOf(answers);
    FreshRead read;
    read.mRan = capture(steps, [&](std::FILE* out, std::FILE* err) {
        return withLoadedDocument(saved, out, err, [&](zxLoadedDocument& loaded) {
            zxJobList& jobs = loaded.mDocument->jobList();
            vqIUnknown* made = nullptr;
            int result = 1;
            if (jobs.count() == 0) {
                std::fprintf(err, "zxhost: the document holds no job\n");
            } else if (!cycle.pfnFactory(cycle.pszId, loaded.mDocument->model(), &made) || !made) {
                std::fprintf(err, "zxhost: the factory refused a fresh %s job\n", cycle.pszId);
            } else {
                vqCPrPropertySet* job = jobs.job(jobs.count() - 1)->getPropertySet();
                zxCycleJobDef* fresh = zxFuzzJobDef(made);
                fresh->cfg.mpProp->setPropValueAs("*JOBID", static_cast<long>(jobs.count() + 1));
                if (!job || jobs.place(made) != 0) {
                    std::fprintf(err, "zxhost: the job list refused a fresh %s job\n", cycle.pszId);
                } else {
                    zxFuzzGiveUncarried(*job, *fresh->cfg.mpProp);
                    fresh->consistencyCheck();
                    printTable(out, kLoadedHead, job);
                    {
                        const vqCMessageUserScope user;
                        zxScriptAnswers(plan);
                        result = zxReadJobCfg(made, file, out, err, 5, loaded.mDocument.get());
                    }
                    printTable(out, kFreshHead, fresh->cfg.mpProp);
                    read.msLoadedObjects = contourObjects(*job, *loaded.mDocument);
                    read.msFreshObjects = contourObjects(*fresh->cfg.mpProp, *loaded.mDocument);
                }
            }
            zxReportAssertions(err);
            if (made) made->relRef();
            jobs.clear();
            return result;
        });
    });
    return read;
}

// The boundary file of the job's own write in mode 3 or 4 (the file "*BOUNDARY" of its parameter file
// names, its contours taken at "*BOUNDARY_RES") holds the job's contours as the calculation machines
// them, each trimmed and offset as its entry says (zxFuzzOffsetContourFault), for a cycle whose boundary
// file holds its contour set; the job as the saved document holds it, loaded as zxhost loads it.
void checkBoundaryFile(const zxCycleTraits& cycle, const std::string& saved, const std::string& ownFile,
                       const std::string& report) {
    const char* set = zxFuzzOffsetContourSet(cycle);
    if (!set) return;
    const std::map<std::string, std::vector<std::string>> entries = cfgEntries(ownFile);
    const auto first = [&](const char* key) {
        const auto entry = entries.find(key);
        return entry == entries.end() || entry->second.empty()
                   ? std::string()
                   : entry->second.front().substr(0, entry->second.front().find('\t'));
    };
    const std::string path = first("*BOUNDARY");
    zxFuzzRequire(!path.empty(), "the job's own file names no boundary file", report);
    const double resolution = std::strtod(first("*BOUNDARY_RES").c_str(), nullptr);
    std::string fault;
    const Ran ran =
        capture({"load", saved, "(then its boundary file checked)"}, [&](std::FILE* out, std::FILE* err) {
            return withLoadedDocument(saved, out, err, [&](zxLoadedDocument& loaded) {
                zxJobList& jobs = loaded.mDocument->jobList();
                const vqCPrPropertySet* job =
                    jobs.count() ? jobs.job(jobs.count() - 1)->getPropertySet() : nullptr;
                fault =
                    job ? zxFuzzOffsetContourFault(*job, set, path, resolution) : "the document holds no job";
                jobs.clear();
                return 0;
            });
        });
    zxFuzzRequire(ran.code == 0, "the saved document does not load", ran.report());
    zxFuzzRequire(fault.empty(), "the job's boundary file is wrong: " + fault, report);
}

// The table of the head among the tables; null for none.
const Table* tableOf(const std::vector<Table>& found, const std::string& head) {
    for (const Table& table : found)
        if (table.msHead.compare(0, head.size(), head) == 0) return &table;
    return nullptr;
}

// The loaded job, once up to date against its own file in the mode, with one parameter changed that the
// file holds: the pick-th of the mapped parameters of the mode that the file holds once and the job takes
// input into, typed in as a value its allowed values take that differs clearly from its own. The job
// then writes its file anew (into a directory beside the first) and checks its status against the first:
// where the parameter's entry differs clearly between the two files, the job is not up to date and the
// status names the key among the changed ones; and every key it names as changed differs clearly
// between the two files (a key that names a geometry file: that file differs), so that a check that
// finds a change where the file the job writes now holds none is caught too. The replayed requests
// (the input's own edits before the change and its read after it, as zxhost orders them) go to the
// loaded job too where the header asks: a read of the job's own file takes the change back, and the
// job must then be up to date.
void checkStatusAfterChange(const zxCycleTraits& cycle, const std::string& saved, const std::string& ownFile,
                            int mode, const Table& job, std::uint8_t pick,
                            const std::vector<std::string>& edits, const std::vector<std::string>& read) {
    const std::map<std::string, std::vector<std::string>> calculated = cfgEntries(ownFile);
    const std::vector<std::string>& typeable = zxFuzzTypeableNames(cycle);
    struct Row {
        std::string msName, msKey, msValue;
    };
    std::vector<Row> rows;
    for (const _tcfgMapEntry* e = zxFuzzCfgMap(cycle); e && e->property; ++e) {
        const auto entry = calculated.find(e->cfgKey ? e->cfgKey : "");
        const std::string* row = rowOf(job, e->property);
        if (!(e->flags & (1 << mode)) || entry == calculated.end() || entry->second.size() != 1 || !row ||
            std::find(typeable.begin(), typeable.end(), e->property) == typeable.end())
            continue;
        const std::vector<std::string> c = columns(*row);
        if (c.size() < 4 || c[3].compare(0, 2, "0x") != 0 || (std::stoul(c[3], nullptr, 16) & 0x3) != 0)
            continue;
        const std::string value = anotherValue(c);
        if (!value.empty()) rows.push_back({e->property, e->cfgKey, value});
    }
    if (rows.empty()) return;
    const Row& changed = rows[pick % rows.size()];
    const std::string again = fs::path(ownFile).parent_path().parent_path().string() + "/w2";
    std::error_code ec;
    fs::remove_all(again, ec);
    fs::create_directories(again, ec);
    std::vector<std::string> args = {"load", saved};
    args.insert(args.end(), edits.begin(), edits.end());
    args.insert(args.end(), {"--set", changed.msName + "=" + changed.msValue, "--answer", "yes"});
    args.insert(args.end(), read.begin(), read.end());
    args.insert(args.end(), {"--write", again, "--mode", std::to_string(mode), "--status", ownFile});
    const Ran ran = run(args);
    const std::string head = "status against " + ownFile + modeSuffix(mode) + ": ";
    const std::string rewritten = again + "/" + fs::path(ownFile).filename().string();
    if (!ran.said(head) || !ran.said("wrote " + rewritten + modeSuffix(mode) + ":")) return;
    const std::map<std::string, std::vector<std::string>> now = cfgEntries(rewritten);
    const auto differs = [&](const std::string& key) {
        const auto a = calculated.find(key), b = now.find(key);
        if (a == calculated.end() || b == now.end()) return a != b;
        if (a->second.size() != b->second.size()) return true;
        for (std::size_t i = 0; i < a->second.size(); ++i)
            if (clearlyDiffer(a->second[i], b->second[i])) return true;
        return false;
    };
    // A key that names a geometry file is changed where that file differs: the two writes put theirs
    // into two directories, so the entries differ as texts whatever the files hold.
    const auto fileDiffers = [&](const std::string& key) {
        const auto a = calculated.find(key), b = now.find(key);
        if (a == calculated.end() || b == now.end() || a->second.size() != b->second.size()) return true;
        for (std::size_t i = 0; i < a->second.size(); ++i) {
            std::string was, is;
            if (!readFile(a->second[i].substr(0, a->second[i].find('\t')), was) ||
                !readFile(b->second[i].substr(0, b->second[i].find('\t')), is) || was != is)
                return true;
        }
        return false;
    };
    static const char* const kGeometryKeys[] = {"*BOUNDARY", "*PROFIL", "*PROFIL2", "*DRILL_POINTS",
                                                "*NAME_SYNC"};
    const auto namesAFile = [](const std::string& key) {
        return std::find(std::begin(kGeometryKeys), std::end(kGeometryKeys), key) != std::end(kGeometryKeys);
    };
    const std::vector<std::string> named = changedKeys(ran.out, head);
    if (differs(changed.msKey))
        zxFuzzRequire(ran.said(head + "not up to date") &&
                          std::find(named.begin(), named.end(), changed.msKey) != named.end(),
                      "the job with " + changed.msKey +
                          " changed in its file is not found changed against it",
                      ran.report());
    for (const std::string& key : named)
        zxFuzzRequire(namesAFile(key) ? fileDiffers(key) : differs(key),
                      "the status finds " + key + " changed, which the job writes as its file holds it",
                      ran.report());
}

// "AllowNegativeAllowance" takes any short a user types, but a file carries only whether it is set
// ("*ALLOW_NEG_ALLOWANCES" 1, or no entry), and a read makes it 1 or 0: a job that holds 25 holds 1 once
// it read its own file. Both tables hold it as set or not.
void foldNegativeAllowanceSwitch(Table& a, Table& b) {
    for (Table* table : {&a, &b}) {
        for (std::string& row : table->mRows) {
            std::vector<std::string> c = columns(row);
            if (c.size() < 3 || c[0] != "AllowNegativeAllowance") continue;
            c[2] = c[2] == "0" ? "0" : "set";
            row.clear();
            for (const std::string& column : c)
                row += (row.empty() ? "" : "  ") + column;
        }
        std::sort(table->mRows.begin(), table->mRows.end());
    }
}

// The parameters that no file of a cycle carries, kept by the document alone: the switch of the
// additional feed rates, the state the host shows, whether more than one frame is allowed, and Curv's top
// and bottom clearance check. A fresh job that reads a mode-5 file keeps its own of them, so the
// comparison with the loaded job leaves them out where the cycle's map has no mode-5 row for them (a
// map that comes to carry one has it compared again).
constexpr const char* kInNoFile[] = {"UseAddFeeds", "JobState", "AllowMultipleFrames",
                                     "TopBottomClearanceCheck"};

void dropParametersInNoFile(const zxCycleTraits& cycle, Table& a, Table& b) {
    for (const char* name : kInNoFile) {
        bool mapped = false;
        for (const _tcfgMapEntry* e = zxFuzzCfgMap(cycle); e && e->property; ++e)
            mapped = mapped || (std::string(e->property) == name && vqCfgRowInMode(*e, 5));
        if (mapped) continue;
        const std::string head = std::string(name) + " ";
        for (Table* table : {&a, &b})
            table->mRows.erase(std::remove_if(table->mRows.begin(), table->mRows.end(),
                                              [&](const std::string& row) {
                                                  return row.compare(0, head.size(), head) == 0;
                                              }),
                               table->mRows.end());
    }
}

// Every object of a saved document carries the check value the file's layout gives it, worked out here
// from the bytes (zxDocFileLayout.h): the CRC-32 of its id, its class tag and its items. A writer and a
// reader that both left a part out would agree with each other, and every file would load.
void checkCheckValues(const std::string& saved, const std::string& report) {
    const std::vector<zxDocObjectSpan> objects = zxDocObjects(saved);
    zxFuzzRequire(!objects.empty() && objects.back().mnEnd == saved.size(),
                  "the saved document is not laid out as objects up to its end", report);
    for (const zxDocObjectSpan& object : objects) {
        const std::uint32_t expected =
            zxDocCheckValue(object.mnId, saved.substr(object.mnTag, object.mnItems - object.mnTag),
                            saved.substr(object.mnItems, object.mnEnd - object.mnItems));
        zxFuzzRequire(zxDocU32At(saved, object.mnHeader + 9) == expected,
                      "the saved document's object " + std::to_string(object.mnId) + " (" +
                          zxEscaped(saved.substr(object.mnTag, object.mnItems - object.mnTag)) +
                          ") carries another check value than its id, class tag and items give",
                      report);
    }
}

// The tools and frames of a document that loaded pass the checks a document description's pass
// (zxSetObject::isUsable): a loaded copy whose damage no check value sees holds no tool or frame that no
// job can use.
void checkUsableObjects(const std::string& path, const std::string& what, const std::string& report) {
    std::string fault;
    const Ran ran =
        capture({"load", path, "(then its tools and frames checked)"}, [&](std::FILE* out, std::FILE* err) {
            return withLoadedDocument(path, out, err, [&](zxLoadedDocument& loaded) {
                for (zxDocObject* object : loaded.mDocument->objects()) {
                    auto* set = dynamic_cast<zxSetObject*>(object);
                    zxSetObjectFault why;
                    if (set && fault.empty() && !zxSetObject::isUsable(set->kind(), set->set(), why))
                        fault = std::string(object->classTag()) + " \"" + zxEscaped(object->docName()) +
                                "\": " + why.msParam + ": " + why.msWhy;
                }
                loaded.mDocument->jobList().clear();
                return 0;
            });
        });
    zxFuzzRequire(ran.code == 0, "a document " + what + " loads once but not twice",
                  report + "\n" + ran.report());
    zxFuzzRequire(fault.empty(),
                  "a document " + what + " loads with a tool or frame no job can use: " + fault, report);
}

// A damaged copy of the saved document loads as a document file must: cut short anywhere, or with a
// byte changed, it is refused, exit 1 with the reason, and a save it asked for leaves no file. With the
// changed byte in an object's id, class tag or items and that object's check value made to match (a
// change no check value can see), it loads or is refused as a damaged job is; a document that loads
// holds only usable tools and frames (checkUsableObjects) and saves one that loads and saves the same
// bytes again.
//   at    where the damage falls, modulo the document's size
//   kind  0 cut short there, 1 the byte changed, 2 (and 3) the byte changed and its object's check
//         value made to match
//   bits  the bits the change flips (0: every bit)
void checkDamagedDocument(const std::string& saved, const std::string& dir, std::uint16_t at,
                          std::uint8_t kind, std::uint8_t bits) {
    if (saved.empty()) return;
    const std::size_t place = at % saved.size();
    std::string damaged = saved;
    bool sealed = false;
    if (kind % 4 == 0) {
        damaged.resize(place);
    } else {
        damaged[place] = static_cast<char>(damaged[place] ^ (bits ? bits : 0xFF));
        for (const zxDocObjectSpan& object : zxDocObjects(saved)) {
            const bool inId = place > object.mnHeader && place < object.mnHeader + 5;
            if (kind % 4 < 2 || !(inId || (place >= object.mnTag && place < object.mnEnd))) continue;
            const std::uint32_t check =
                zxDocCheckValue(zxDocU32At(damaged, object.mnHeader + 1),
                                damaged.substr(object.mnTag, object.mnItems - object.mnTag),
                                damaged.substr(object.mnItems, object.mnEnd - object.mnItems));
            damaged.replace(object.mnHeader + 9, 4, zxDocU32(check));
            sealed = true;
        }
    }
    const std::string path = dir + "/damaged.zxdb", again = dir + "/damaged-again.zxdb";
    writeFile(path, damaged);
    const Ran ran = run({"load", path, "--save", again});
    std::error_code ec;
    const std::string what = kind % 4 == 0
                                 ? "cut short at byte " + std::to_string(place)
                                 : "with byte " + std::to_string(place) + " changed" +
                                       (sealed ? " and its object's check value made to match" : "");
    if (!sealed) {
        zxFuzzRequire(ran.code == 1 && !fs::exists(again, ec),
                      "a copy of the saved document " + what + " is not refused", ran.report());
        return;
    }
    if (ran.code != 0) return;
    checkUsableObjects(path, what, ran.report());
    std::string first, second;
    zxFuzzRequire(readFile(again, first), "a damaged document that loads was not saved", ran.report());
    const std::string last = dir + "/damaged-last.zxdb";
    const Ran reloaded = run({"load", again, "--save", last});
    zxFuzzRequire(reloaded.code == 0 && readFile(last, second),
                  "the save of a document " + what + " does not load",
                  ran.report() + "\n" + reloaded.report());
    zxFuzzRequireSame(first, second, "the save of a document " + what + " saves other bytes once loaded");
}

void check(zxFuzzInput& input) {
    const std::vector<const zxCycleTraits*>& rows = cycles();
    const zxCycleTraits& cycle = zxFuzzPick(rows, input.byte());
    const std::uint8_t requests = input.byte();
    const zxCycleTraits* chain[3] = {&zxFuzzPick(rows, input.byte()), &zxFuzzPick(rows, input.byte()),
                                     &zxFuzzPick(rows, input.byte())};
    const std::uint8_t cfg = input.byte();
    const std::uint8_t number = input.byte();
    const int editCount = input.byte() % 8;
    const std::uint8_t changedRow = input.byte();
    const std::uint16_t damageAt = input.word();
    const std::uint8_t damageKind = input.byte();
    const std::uint8_t damageBits = input.byte();
    const std::vector<std::string> parts = sections(input.rest());
    const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };

    const int links = requests & 3;
    const bool inch = (requests & 0x4) != 0;
    const bool removeRefjob = (requests & 0x8) != 0;
    const bool feedback = (requests & 0x10) != 0;
    const bool status = (requests & 0x20) != 0;
    const bool doc = (requests & 0x40) == 0;
    const bool read = (requests & 0x80) != 0;
    const int mode = (cfg & 7) % 7;
    const bool write = (cfg & 0x8) != 0;
    const int answer = (cfg >> 4) & 3;
    const std::string description = part(0);

    std::error_code ec;
    const std::string dir = runDirectory();
    fs::remove_all(dir, ec);
    fs::create_directories(dir + "/w", ec);
    fs::create_directories(dir + "/w5", ec);
    if (ec) zxFuzzFail("the target cannot make its directories: " + ec.message());
    const std::string saved = dir + "/saved.zxdb", again = dir + "/again.zxdb";
    const std::string ownFile = dir + "/w/" + cycle.pszCfgFile;

    std::vector<std::string> args = {"new", cycle.pszId};
    if (inch) args.push_back("--inch");
    if (doc) {
        writeFile(dir + "/doc.json", description);
        args.insert(args.end(), {"--doc", dir + "/doc.json"});
    }
    for (int k = 0; k < links; ++k)
        args.insert(args.end(), {"--refjob", chain[k]->pszId});
    // The rules of the command line: each --refjob but the first links the one before it and the new
    // job the last, so each of those must hold a reference job; the status check takes only the
    // calculation's modes. The refusal names the job that holds none, or the mode.
    Expected expected;
    for (int k = 1; k <= links && expected.msRefusal.empty(); ++k) {
        const zxCycleTraits& linking = k < links ? *chain[k] : cycle;
        if (!zxFuzzFollowsReference(linking))
            expected.msRefusal = std::string(": a ") + linking.pszId + " job holds no reference job";
    }
    const int statusMode = read || write ? mode : 3;
    if (expected.msRefusal.empty() && status && statusMode != 3 && statusMode != 4)
        expected.msRefusal = "the status check takes the file a calculation read, written in mode 3 or 4, "
                             "not one of mode " +
                             std::to_string(statusMode);
    if (inch && doc) expected.msInchDoc = dir + "/doc.json";

    const std::vector<std::string>& names = zxFuzzTypeableNames(cycle);
    std::vector<std::string> edits;
    for (int k = 0; k < editCount && !names.empty(); ++k) {
        const std::string edit = part(2 + static_cast<std::size_t>(k));
        const std::string name =
            names[(edit.empty() ? 0 : static_cast<std::uint8_t>(edit[0])) % names.size()];
        edits.insert(edits.end(), {"--set", name + "=" + (edit.empty() ? std::string() : edit.substr(1))});
    }
    args.insert(args.end(), edits.begin(), edits.end());
    std::vector<std::string> answers;
    if (answer == 1) answers = {"--answer", "yes"};
    if (answer == 2) answers = {"--answer", "no"};
    if (answer == 3) answers = {"--answer", std::to_string(number)};
    args.insert(args.end(), answers.begin(), answers.end());
    if (removeRefjob) args.push_back("--remove-refjob");
    std::vector<std::string> readRequest;
    if (read) {
        writeFile(dir + "/in.cfg", part(1));
        readRequest = {"--read", dir + "/in.cfg"};
    }
    args.insert(args.end(), readRequest.begin(), readRequest.end());
    if (write) args.insert(args.end(), {"--write", dir + "/w"});
    if (read || write) args.insert(args.end(), {"--mode", std::to_string(mode)});
    args.insert(args.end(), {"--save", saved});
    if (feedback) args.insert(args.end(), {"--feedback", dir + "/feedback.svg"});
    if (status) args.insert(args.end(), {"--status", ownFile});
    const Ran made = run(args, expected);
    if (!expected.msRefusal.empty()) {
        zxFuzzRequire(!fs::exists(saved, ec) && fs::is_empty(dir + "/w", ec),
                      "a refused command line left a file", made.report());
        return;
    }

    // The status check right after the job's own write in mode 3 or 4 runs in that mode, unless a
    // request before it failed, and finds the job and its chain up to date.
    const bool wroteOwn = made.said("wrote " + ownFile + modeSuffix(mode) + ":");
    const std::string statusHead = "status against " + ownFile + modeSuffix(mode) + ": ";
    if (status && wroteOwn) {
        const bool leftOut = made.code == 1 &&
                             made.err.find("zxhost: not run, since ") != std::string::npos &&
                             made.err.find("--status " + ownFile) != std::string::npos;
        zxFuzzRequire(made.said(statusHead) || leftOut,
                      "the status check did not run right after the job's write", made.report());
        if (made.said(statusHead))
            zxFuzzRequire(made.said(statusHead + "up to date") && !made.said(": not up to date") &&
                              !made.said(": not calculated"),
                          "right after the job's write in mode " + std::to_string(mode) +
                              " its status is not up to date",
                          made.report());
    }

    // What a write leaves holds only finite numbers in its geometry files.
    const auto requireFiniteGeometry = [](const std::string& directory, const std::string& report) {
        const std::string found = nonFiniteGeometry(directory);
        zxFuzzRequire(found.empty(), "a geometry file holds a number that is not finite: " + found, report);
    };
    if (write) requireFiniteGeometry(dir + "/w", made.report());

    std::string savedBytes;
    const bool savedFile = readFile(saved, savedBytes);
    const std::vector<std::string> tags = savedTags(made.out);
    zxFuzzRequire(savedFile == !tags.empty(),
                  savedFile ? "the save left a file but did not say so" : "the save said so but left no file",
                  made.report());
    if (!savedFile) return;
    checkCheckValues(savedBytes, made.report());

    const std::string w5 = dir + "/w5";
    const Ran loaded = run({"load", saved, "--write", w5, "--mode", "5", "--save", again});
    requireFiniteGeometry(w5, loaded.report());
    const std::vector<std::string> restored = restoredTags(loaded.out);
    zxFuzzRequire(!restored.empty(), "the saved document does not load",
                  made.report() + "\n" + loaded.report());
    zxFuzzRequire(restored == tags,
                  "the saved document loads other jobs than it was saved with (saved: " + joined(tags) +
                      "; restored: " + joined(restored) + ")",
                  made.report() + "\n" + loaded.report());
    const std::vector<Table> madeTables = tables(made.out);
    const std::vector<Table> loadedTables = tables(loaded.out);
    zxFuzzRequire(!madeTables.empty() && loadedTables.size() >= tags.size(),
                  "the tables of the jobs are not where the target looks for them",
                  made.report() + "\n" + loaded.report());
    // The job the requests were for is the last of the document, unless it left the document with its
    // reference job.
    const bool jobLeft = made.said("so it is in the document no more");
    if (!jobLeft) {
        Table before = madeTables.back();
        Table after = loadedTables[tags.size() - 1];
        dropUnstoredSets(cycle, before, after);
        zxFuzzRequireSame(rowsText(before), rowsText(after),
                          "the loaded job holds other parameters than the job that was saved");
    }

    if (write && wroteOwn && (mode == 3 || mode == 4) && !jobLeft)
        checkBoundaryFile(cycle, saved, ownFile, made.report());

    std::string loadedBytes;
    const bool wroteW5 = !writtenFile(loaded.out, w5).empty();
    if (loaded.code != 0) {
        // The mode-5 write may refuse (the reason is said); the save is then run alone.
        zxFuzzRequire(!wroteW5 && loaded.err.find("refused to write its parameter file in mode 5") !=
                                      std::string::npos,
                      "the saved document does not load", made.report() + "\n" + loaded.report());
        const Ran resaved = run({"load", saved, "--save", again});
        zxFuzzRequire(resaved.code == 0, "the saved document does not load",
                      made.report() + "\n" + resaved.report());
    }
    zxFuzzRequire(readFile(again, loadedBytes), "the loaded document was not saved again", loaded.report());
    zxFuzzRequireSame(savedBytes, loadedBytes, "the loaded document saves other bytes");

    checkDamagedDocument(savedBytes, dir, damageAt, damageKind, damageBits);

    // Once the job was up to date against its own file, the loaded job with one parameter that file
    // holds changed is not.
    if (status && wroteOwn && made.said(statusHead + "up to date") && !jobLeft)
        checkStatusAfterChange(cycle, saved, ownFile, mode, loadedTables[tags.size() - 1], changedRow & 0x7F,
                               (changedRow & 0x80) ? edits : std::vector<std::string>(),
                               (changedRow & 0x80) ? readRequest : std::vector<std::string>());
    if (!wroteW5) return;

    // The mode-5 file is the last job's of the saved document: the job the requests were for, or, where
    // it left the document with its reference job, the job that is last now, which may be of another
    // cycle. The reads below are of that job's cycle.
    const zxCycleTraits* written = cycleOfTag(tags.back());
    zxFuzzRequire(written != nullptr,
                  "the saved document's last job is of no cycle of the table: " + tags.back(), made.report());
    const zxCycleTraits& last = *written;

    // The loaded job reads its own mode-5 file and ends equal to itself.
    const std::string own = writtenFile(loaded.out, w5);
    const Ran reread = run({"load", saved, "--read", own, "--mode", "5"});
    const std::string outcome = "read " + own + " in mode 5: ";
    zxFuzzRequire(reread.said(outcome + "accepted") || (reread.said(outcome + "taken in part") &&
                                                        skippedOnlyOwnOutsideValues(last, reread.out)),
                  "the loaded job does not read its own mode-5 file",
                  loaded.report() + "\n" + reread.report());
    const std::vector<Table> rereadTables = tables(reread.out);
    zxFuzzRequire(rereadTables.size() == tags.size() + 1,
                  "the tables of the jobs are not where the target looks for them", reread.report());
    Table before = rereadTables[tags.size() - 1], after = rereadTables.back();
    dropReadsSwitch(before, after);
    foldNegativeAllowanceSwitch(before, after);
    zxFuzzRequireSame(rowsText(before), rowsText(after),
                      "the loaded job holds other parameters after it read its own mode-5 file");

    // A fresh job of the last job's cycle in the same document reads that job's mode-5 file and then holds
    // what the loaded job holds, every parameter and link: "*JOBID" and "Name" too, which the file
    // carries (the id in mode 5 alone) and the read takes, as the exporting job's own. Only what the
    // file does not carry is given to the fresh job before the read (zxFuzzGiveUncarried).
    const FreshRead freshRead = readIntoFreshJob(last, saved, own, answers);
    const Ran& fresh = freshRead.mRan;
    zxFuzzRequire(fresh.said(outcome + "accepted") ||
                      (fresh.said(outcome + "taken in part") && skippedOnlyOwnOutsideValues(last, fresh.out)),
                  "a fresh job does not read the job's mode-5 file", loaded.report() + "\n" + fresh.report());
    const std::vector<Table> freshTables = tables(fresh.out);
    const Table* exported = tableOf(freshTables, kLoadedHead);
    const Table* imported = tableOf(freshTables, kFreshHead);
    zxFuzzRequire(exported && imported, "the tables of the jobs are not where the target looks for them",
                  fresh.report());
    Table a = *exported, b = *imported;
    dropReadsSwitch(a, b);
    dropRestrictionsTakenOnLink(last, a, b);
    dropParametersInNoFile(last, a, b);
    foldNegativeAllowanceSwitch(a, b);
    zxFuzzRequire(a.mRows == b.mRows,
                  "a fresh job holds other parameters after it read the job's mode-5 file",
                  rowsDifference(a, b) + "\n" + fresh.report());
    zxFuzzRequire(freshRead.msLoadedObjects == freshRead.msFreshObjects,
                  "a fresh job's contour sets hold other objects after it read the job's mode-5 file",
                  zxFuzzDifference(freshRead.msLoadedObjects, freshRead.msFreshObjects) + "\n" +
                      fresh.report());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zxFuzzInput input(data, size);
    check(input);
    zxFuzzEndRun();
    return 0;
}
