// A write of a job's files, of a reference chain's or of a document, with each of its file layer's
// calls failed in turn: whatever call fails, the folder holds each job's old files whole or its new
// ones whole (a file beside them only where the message names it), the command answers 0 only when
// every new file is in place, and its message says which files stand. Where putting an old file back
// fails as well, the message says which file holds what.
#include "zxFileFaultKit.h"
#include "zxFileIO.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The documents the writes describe: a Scal flow with sync lines and one of other profiles without
// them, and two Curv contours of different ends.
void writeDocuments(const fs::path& dir) {
    fs::copy_file(fs::path(ZX_TEST_DATA_DIR) / "doc" / "scal-flow.json", dir / "sync.json");
    std::ofstream(dir / "nosync.json")
        << R"({"contours": [{"name": "Inner", "closed": true, "points": [[0,0,0],[10,0,0],[10,12,0],[0,12,0]]},)"
        << R"( {"name": "Outer", "closed": true, "points": [[20,0,0],[30,0,0],[30,12,0],[20,12,0]]}],)"
        << R"( "job": {"ProfilesFlow": ["Inner", "Outer"]}})";
    for (const int end : {100, 120})
        std::ofstream(dir / ("curv" + std::to_string(end) + ".json"))
            << R"({"contours": [{"name": "C", "points": [[0,0,0],[)" << end
            << R"(,0,0]]}], "job": {"Contour": ["C"]}})";
}

// A folder's path with the system's separator after it, as the host joins a file's name to it.
std::string folderPrefix(const fs::path& dir) {
    return (dir / "").make_preferred().string();
}

// A command line with "{S}/" standing for the scratch folder, which holds the documents, "{D}/" for
// the folder written into, each with the separator, and "{D}" for that folder.
std::vector<std::string> commandIn(const std::vector<std::string>& args, const fs::path& scratch,
                                   const fs::path& dir) {
    const std::pair<std::string, std::string> marks[] = {
        {"{S}/", folderPrefix(scratch)}, {"{D}/", folderPrefix(dir)}, {"{D}", dir.string()}};
    std::vector<std::string> made;
    for (std::string arg : args) {
        for (const auto& [mark, text] : marks)
            for (std::size_t at; (at = arg.find(mark)) != std::string::npos;)
                arg.replace(at, mark.size(), text);
        made.push_back(arg);
    }
    return made;
}

class FileFaults : public testing::Test {
protected:
    void SetUp() override {
        mScratch = zxTestTempDir("zxFileFaults_");
        fs::remove_all(mScratch);
        fs::create_directories(mScratch / "d");
        writeDocuments(mScratch);
    }
    void TearDown() override {
        zxSetFileCallHook({});
        fs::remove_all(mScratch);
    }
    fs::path dir() const { return mScratch / "d"; }
    std::vector<std::string> command(const std::vector<std::string>& args) const {
        return commandIn(args, mScratch, dir());
    }

    fs::path mScratch;
};

// The old files are written by the commands before, then the write runs once whole, counting its
// calls; each job's set is one of groups (the files of the chain's jobs, in the order they are
// written), or, for none, every file is one set.
struct WriteCase {
    const char* name;
    std::vector<std::vector<std::string>> before;
    std::vector<std::string> write;
    std::vector<std::vector<std::string>> groups;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kScalSync = {
    "new", "Scal", "--doc", "{S}/sync.json", "--set", "*BEARBEITRICHT=9", "--write", "{D}"};
const std::vector<std::string> kScalNoSync = {
    "new", "Scal", "--doc", "{S}/nosync.json", "--set", "*BEARBEITRICHT=9", "--write", "{D}"};

const WriteCase kWrites[] = {
    {"ScalFlowWithoutSyncLinesOverOneWith", {kScalSync}, kScalNoSync, {}},
    {"ScalFlowWithSyncLinesOverOneWithout", {kScalNoSync}, kScalSync, {}},
    {"ScalFlowIntoAnEmptyFolder", {}, kScalSync, {}},
    {"CurvOverAnOlderOne",
     {{"new", "Curv", "--doc", "{S}/curv100.json", "--write", "{D}"}},
     {"new", "Curv", "--doc", "{S}/curv120.json", "--set", "*SICHEBENE=55", "--write", "{D}"},
     {}},
    // In mode 4 the chain's files differ from mode 3's, so that each tells which write it is of.
    {"ChainOfAZresJobAfterARuppJob",
     {{"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--write", "{D}", "--mode", "4"}},
     {"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--write", "{D}"},
     {{"zxRupp_1.cfg"}, {"zxZres.cfg"}}},
    {"SaveOverAnOldDocument",
     {{"new", "Cast", "--save", "{D}/job.zxdb"}},
     {"new", "Cast", "--set", "Stepfactor=0.3", "--save", "{D}/job.zxdb"},
     {}},
};

// Whether the folder holds the state's files of the group, byte for byte; a file of the group the
// state does not hold is a stray.
bool holds(const zxFolderFiles& state, const zxFolderFiles& now, const std::vector<std::string>& group,
           std::vector<std::string>& strays) {
    std::vector<std::string> found;
    for (const std::string& name : group) {
        const auto want = state.find(name);
        const auto have = now.find(name);
        if (have == now.end()) {
            if (want != state.end()) return false;
        } else if (want == state.end()) {
            found.push_back(name);
        } else if (want->second != have->second) {
            return false;
        }
    }
    strays.insert(strays.end(), found.begin(), found.end());
    return true;
}

class FileFaultsOfAWrite : public FileFaults, public testing::WithParamInterface<WriteCase> {};

TEST_P(FileFaultsOfAWrite, EveryCallFailedLeavesTheOldSetOrTheNewAndSaysWhich) {
    const WriteCase& c = GetParam();
    for (const std::vector<std::string>& args : c.before) {
        const zxCommandRun ran = zxRunCommand(command(args));
        ASSERT_EQ(ran.mnCode, 0) << ran.msErr;
    }
    const zxFolderFiles old = zxFilesIn(dir());
    int calls = 0;
    {
        const zxFileCallFault counting;
        const zxCommandRun ran = zxRunCommand(command(c.write));
        ASSERT_EQ(ran.mnCode, 0) << ran.msErr;
        calls = counting.calls();
    }
    const zxFolderFiles fresh = zxFilesIn(dir());
    std::vector<std::vector<std::string>> groups = c.groups;
    if (groups.empty()) {
        std::set<std::string> all;
        for (const zxFolderFiles* state : {&old, &fresh})
            for (const auto& file : *state)
                all.insert(file.first);
        groups.emplace_back(all.begin(), all.end());
    }
    // Each file both writes hold differs, so that the folder tells which write it is of.
    for (const auto& [name, bytes] : old)
        if (fresh.count(name)) {
            ASSERT_NE(fresh.at(name), bytes) << name;
        }
    // At least the temporary's open, a write, its flush and close, and the rename.
    ASSERT_GE(calls, 5);

    for (int n = 1; n <= calls; ++n) {
        zxPutFiles(dir(), old);
        zxCommandRun ran;
        std::string failed;
        bool lockFileKept = false;
        {
            const zxFileCallFault fault(n);
            ran = zxRunCommand(command(c.write));
            failed = fault.failed();
            lockFileKept = fault.failedCall() == zxFileCall::eRemove &&
                           fs::path(fault.failedPath()).filename() == zxFileSet::kLockName;
        }
        SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(calls) + " failed: " + failed +
                     "\n" + ran.msErr);
        const zxFolderFiles now = zxFilesIn(dir());
        std::vector<std::string> strays;
        bool anyOld = false;
        bool allNew = true;
        for (const std::vector<std::string>& group : groups) {
            if (holds(fresh, now, group, strays)) {
                // A chain's files are written in order: none is new after one that is old.
                EXPECT_FALSE(anyOld) << group.front() << " is new after an old file of the chain";
            } else if (holds(old, now, group, strays)) {
                anyOld = true;
                allNew = false;
            } else {
                ADD_FAILURE() << group.front() << "'s set is neither the old one nor the new one";
                allNew = false;
            }
        }
        for (const auto& file : now)
            if (std::none_of(groups.begin(), groups.end(), [&](const std::vector<std::string>& group) {
                    return std::find(group.begin(), group.end(), file.first) != group.end();
                }))
                strays.push_back(file.first);
        // The folder's lock file, which the next writer locks and removes, may stay where its removal
        // failed; every other stray is named.
        strays.erase(std::remove_if(strays.begin(), strays.end(),
                                    [&](const std::string& name) {
                                        return lockFileKept && name == zxFileSet::kLockName;
                                    }),
                     strays.end());
        for (const std::string& stray : strays)
            EXPECT_NE(ran.msErr.find(stray), std::string::npos) << stray << " is left unnamed";
        EXPECT_EQ(ran.mnCode == 0, allNew && strays.empty());
        if (ran.mnCode == 0) {
            EXPECT_EQ(ran.msErr, "");
        }
        if (anyOld) {
            EXPECT_TRUE(ran.msErr.find(" is left as it was") != std::string::npos ||
                        ran.msErr.find("; no file is written") != std::string::npos);
            EXPECT_EQ(ran.msErr.find("in place"), std::string::npos);
        }
        if (allNew && ran.mnCode != 0) {
            EXPECT_NE(ran.msErr.find("are in place"), std::string::npos);
            EXPECT_EQ(ran.msErr.find("left as it was"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, FileFaultsOfAWrite, testing::ValuesIn(kWrites),
                         [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// The text with "{D}" standing for the folder's path and its separator, "{F}" for the folder's path
// and "{TAG}" for a writer's "PID-N", as a pattern of the whole of an error.
std::regex messagePattern(const std::string& text, const fs::path& dir) {
    const std::string folder = dir.string();
    const std::string withSeparator = folderPrefix(dir);
    const auto literal = [](const std::string& part) {
        std::string escaped;
        for (const char c : part)
            escaped +=
                std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : std::string("\\") + c;
        return escaped;
    };
    std::string pattern;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, 3, "{D}") == 0) {
            pattern += literal(withSeparator);
            at += 3;
        } else if (text.compare(at, 3, "{F}") == 0) {
            pattern += literal(folder);
            at += 3;
        } else if (text.compare(at, 5, "{TAG}") == 0) {
            pattern += "[0-9]+-[0-9]+";
            at += 5;
        } else {
            pattern += literal(text.substr(at++, 1));
        }
    }
    return std::regex(pattern);
}

// The calls a write fails, in order: each the first call of its kind, after the one before it, whose
// path holds the text.
struct Fault {
    zxFileCall meCall;
    const char* pszIn;
};

// Fails the faults' calls with EIO while it lives.
class Faults {
public:
    explicit Faults(std::vector<Fault> faults) : mFaults(std::move(faults)) {
        zxSetFileCallHook([this](zxFileCall call, const std::string& path) {
            if (mnNext >= mFaults.size() || call != mFaults[mnNext].meCall ||
                path.find(mFaults[mnNext].pszIn) == std::string::npos)
                return 0;
            ++mnNext;
            return EIO;
        });
    }
    ~Faults() { zxSetFileCallHook({}); }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;
    std::size_t failed() const { return mnNext; }

private:
    std::vector<Fault> mFaults;
    std::size_t mnNext = 0;
};

struct MessageCase {
    const char* name;
    std::vector<std::string> before; // empty: the folder is empty
    std::vector<std::string> write;
    std::vector<Fault> faults;
    const char* pszError; // the whole of standard error, as messagePattern takes it
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kSave = {"new", "Cast", "--set", "Stepfactor=0.3", "--save", "{D}/job.zxdb"};

const MessageCase kMessages[] = {
    // The geometry files are renamed in before the parameter file: they are put back.
    {"TheParameterFileCannotReplaceTheOld",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eRename, "zxScal.cfg."}},
     "zxhost: cannot replace {D}zxScal.cfg: Input/output error; {D}zxScal.cfg is left as it was\n"},
    {"AGeometryFileCannotReplaceTheOld",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eRename, "1.pr2."}},
     "zxhost: cannot replace {D}1.pr2: Input/output error; {D}zxScal.cfg is left as it was\n"},
    {"TheTemporaryCannotBeMade",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eOpen, "zxScal.cfg."}},
     "zxhost: cannot write {D}zxScal.cfg: Input/output error; {D}zxScal.cfg is left as it was\n"},
    {"TheFolderCannotBeLocked",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eOpen, zxFileSet::kLockName}},
     "zxhost: cannot lock {F}/.zxhost.lock: Input/output error; {D}zxScal.cfg is left as it was\n"},
    {"ADocumentCannotReplaceTheOld",
     {"new", "Cast", "--save", "{D}/job.zxdb"},
     kSave,
     {{zxFileCall::eRename, "job.zxdb."}},
     "zxhost: cannot replace {D}job.zxdb: Input/output error; {D}job.zxdb is left as it was\n"},
    {"ADocumentsTemporaryCannotBeMade",
     {"new", "Cast", "--save", "{D}/job.zxdb"},
     kSave,
     {{zxFileCall::eOpen, "job.zxdb."}},
     "zxhost: cannot write {D}job.zxdb: Input/output error; {D}job.zxdb is left as it was\n"},
    // After the parameter file's rename the new set stands: what cannot be removed then is named.
    {"AFileTheNewSetNoLongerNamesCannotBeRemoved",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eRemove, "1.snc"}},
     "zxhost: cannot remove {D}1.snc: Input/output error; the new {D}zxScal.cfg and its files are in place, "
     "and {D}1.snc, which it does not name, is left beside them\n"},
    {"AKeptOldFileCannotBeRemoved",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eRemove, ".bak"}},
     "zxhost: cannot remove {D}1.prf.{TAG}.bak: Input/output error; the new {D}zxScal.cfg and its files are "
     "in "
     "place, and {D}1.prf.{TAG}.bak, a copy of an old file that the next write into {F} removes, is left "
     "beside "
     "them\n"},
    // A step that undoes the write fails too.
    {"ANewFileCannotBeRemovedAgain",
     {},
     kScalSync,
     {{zxFileCall::eRename, "zxScal.cfg."}, {zxFileCall::eRemove, "1.snc"}},
     "zxhost: cannot replace {D}zxScal.cfg: Input/output error; no parameter file is written, but the new "
     "{D}1.snc could not be removed (Input/output error)\n"},
    {"AnOldFileCannotBePutBack",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eRename, "zxScal.cfg."}, {zxFileCall::eRename, "1.pr2."}},
     "zxhost: cannot replace {D}zxScal.cfg: Input/output error; {D}zxScal.cfg is left as it was, but the old "
     "{D}1.pr2 could not be put back (Input/output error): {D}1.pr2 holds the new one and {D}1.pr2.{TAG}.bak "
     "the old one; {D}zxScal.cfg.{TAG}.tmp is kept, so that the next write into {F} puts the old files "
     "back\n"},
    {"ATemporaryCannotBeRemoved",
     kScalSync,
     kScalNoSync,
     {{zxFileCall::eRename, "zxScal.cfg."}, {zxFileCall::eRemove, "zxScal.cfg."}},
     "zxhost: cannot replace {D}zxScal.cfg: Input/output error; the temporary {D}zxScal.cfg.{TAG}.tmp could "
     "not "
     "be removed (Input/output error); {D}zxScal.cfg is left as it was\n"},
};

class FileFaultMessages : public FileFaults, public testing::WithParamInterface<MessageCase> {};

TEST_P(FileFaultMessages, SayWhatStands) {
    const MessageCase& c = GetParam();
    if (!c.before.empty()) {
        const zxCommandRun ran = zxRunCommand(command(c.before));
        ASSERT_EQ(ran.mnCode, 0) << ran.msErr;
    }
    zxCommandRun ran;
    {
        const Faults faults(c.faults);
        ran = zxRunCommand(command(c.write));
        EXPECT_EQ(faults.failed(), c.faults.size());
    }
    EXPECT_EQ(ran.mnCode, 1);
    EXPECT_TRUE(std::regex_match(ran.msErr, messagePattern(c.pszError, dir()))) << ran.msErr;
}

INSTANTIATE_TEST_SUITE_P(Messages, FileFaultMessages, testing::ValuesIn(kMessages),
                         [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

} // namespace
