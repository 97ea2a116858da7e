// The removal of a job's reference job through the command-line host, when the job goes with it: the
// document saved afterwards is the job list as it stands, and the requests that need the job are refused.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The class tags of the jobs a document file holds, in its order, as a load restores them.
std::vector<std::string> storedJobs(const std::string& dir, const std::string& file) {
    const HostRun loaded = runHost(dir, {"load", file});
    std::vector<std::string> tags;
    for (std::size_t at = loaded.msOut.find("Jobdef@"); at != std::string::npos;
         at = loaded.msOut.find("Jobdef@", at + 1)) {
        const std::size_t end = loaded.msOut.find(' ', at);
        if (loaded.msOut.compare(end, 10, " restored ") == 0)
            tags.push_back(loaded.msOut.substr(at, end - at));
    }
    return tags;
}

const std::vector<std::string> kThree = {"Jobdef@Cast", "Jobdef@Zres", "Jobdef@Zres"};

struct RemovalCase {
    const char* name;
    std::vector<std::string> make; // the document the case starts from, saved as doc.zxdb
    std::vector<std::string> args; // after "load doc.zxdb", or a whole command line when make is empty
    int exit;
    std::vector<std::string> out;    // texts standard output holds
    std::vector<std::string> err;    // texts standard error holds
    std::vector<std::string> after;  // the jobs doc.zxdb holds afterwards
    std::vector<std::string> absent; // files the run must not have written
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

// A chain of three: the last Zres job follows a Zres job, which follows a Cast job.
const std::vector<std::string> kMakeThree = {"new",  "Zres",     "--refjob", "Cast",   "--refjob",
                                             "Zres", "--answer", "yes",      "--save", "doc.zxdb"};
const std::vector<std::string> kMakeTwo = {"new",      "Zres", "--refjob", "Rupp",
                                           "--answer", "yes",  "--save",   "doc.zxdb"};

const RemovalCase kRemovals[] = {
    // The last Zres job goes with its reference job; the Cast job, which no job follows any more, is the
    // document that is saved.
    {"TheSaveWritesTheListAsItStands",
     kMakeThree,
     {"--answer", "yes", "--remove-refjob", "--save", "doc.zxdb"},
     0,
     {"remove-refjob Zres job 2: removed\n",
      "the job was removed with its reference job: it has left the job list, which holds 1 job\n",
      "saved as Jobdef@Cast into doc.zxdb\n",
      "the job after the requests: the job was removed with its reference job"},
     {},
     {"Jobdef@Cast"},
     {}},
    // A request that needs the job is refused with the reason, and what follows it is not run.
    {"AWriteAfterTheRemovalIsRefused",
     kMakeThree,
     {"--answer", "yes", "--remove-refjob", "--write", ".", "--save", "doc.zxdb"},
     1,
     {},
     {"zxhost: --write .: refused, since the job was removed with its reference job; nothing is written for "
      "it\n",
      "zxhost: not run, since the job was removed with its reference job: --save doc.zxdb\n"},
     kThree,
     {"zxZres.cfg"}},
    {"AStatusCheckAfterTheRemovalIsRefused",
     kMakeThree,
     {"--answer", "yes", "--remove-refjob", "--status", "zxZres.cfg"},
     1,
     {},
     {"zxhost: --status zxZres.cfg: refused, since the job was removed with its reference job"},
     kThree,
     {}},
    // Refused, the removal leaves both jobs; the document keeps all three.
    {"ARefusedRemovalKeepsEveryJob",
     kMakeThree,
     {"--answer", "DelJb=no", "--remove-refjob", "--save", "doc.zxdb"},
     1,
     {"remove-refjob Zres job 2: vetoed, the reference job stays\n"},
     {"zxhost: not run, since the reference job was not removed: --save doc.zxdb\n"},
     kThree,
     {}},
    // A list left empty is no document: the file stays as it was.
    {"AnEmptyListIsNotSaved",
     kMakeTwo,
     {"--answer", "yes", "--remove-refjob", "--save", "doc.zxdb"},
     1,
     {"which holds 0 jobs\n"},
     {"zxhost: the document's job list is empty, so there is nothing to save; doc.zxdb is left as it was\n"},
     {"Jobdef@Rupp", "Jobdef@Zres"},
     {}},
    // The same for a new job and its chain: the first job of the chain is what is saved.
    {"ANewJobRemovedWithItsReferenceJobIsNotSaved",
     {},
     {"new", "Zres", "--refjob", "Cast", "--refjob", "Zres", "--answer", "yes", "--remove-refjob", "--save",
      "doc.zxdb"},
     0,
     {"saved as Jobdef@Cast into doc.zxdb\n"},
     {},
     {"Jobdef@Cast"},
     {}},
};

class ZxhostRemoval : public testing::TestWithParam<RemovalCase> {};

TEST_P(ZxhostRemoval, RunsAsTheTableSays) {
    const RemovalCase& c = GetParam();
    const zxScratchDir dir;
    std::vector<std::string> args = c.args;
    if (!c.make.empty()) {
        const HostRun made = runHost(dir.path(), c.make);
        ASSERT_EQ(made.mnExit, 0) << made.msOut << made.msErr;
        args.insert(args.begin(), {"load", "doc.zxdb"});
    }
    const HostRun run = runHost(dir.path(), args);
    EXPECT_EQ(run.mnExit, c.exit) << run.msOut << run.msErr;
    for (const std::string& text : c.out)
        EXPECT_NE(run.msOut.find(text), std::string::npos) << "stdout lacks: " << text << "\n" << run.msOut;
    for (const std::string& text : c.err)
        EXPECT_NE(run.msErr.find(text), std::string::npos) << "stderr lacks: " << text << "\n" << run.msErr;
    EXPECT_EQ(run.msOut.find("saved as Jobdef@Zres"), std::string::npos) << "the removed job was saved";
    EXPECT_EQ(storedJobs(dir.path(), "doc.zxdb"), c.after);
    for (const std::string& file : c.absent)
        EXPECT_EQ(fileText(dir.path() + "/" + file), "") << file << " was written";
}

INSTANTIATE_TEST_SUITE_P(ReferenceJobs, ZxhostRemoval, testing::ValuesIn(kRemovals),
                         [](const testing::TestParamInfo<RemovalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
#endif
