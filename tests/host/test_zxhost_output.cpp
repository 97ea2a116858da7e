// The command-line host's commands run on the caller's streams: output that the stream for standard
// output does not take fails a command that did not fail already, as it fails zxhost on a full disk.
#include "zxHostFiles.h"
#include "zxhostCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

class HostOutput : public testing::Test {
protected:
    HostOutput()
        : mPath(testing::TempDir() + "zxhost_output_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt") {
        std::ofstream(mPath) << "";
    }
    ~HostOutput() override { std::remove(mPath.c_str()); }

    // The command run with standard output on a stream open for reading only, which refuses every
    // write, or on a stream that takes them; what it answered and what it printed on standard error.
    int run(const std::vector<std::string>& args, bool refusing, std::string& err) {
        std::FILE* out = refusing ? std::fopen(mPath.c_str(), "rb") : std::tmpfile();
        std::FILE* errors = std::tmpfile();
        const int result = zxRunHostCommand(args, ZX_MODULE_PATH, out, errors);
        err = zxReadAll(errors);
        std::fclose(out);
        std::fclose(errors);
        return result;
    }

    std::string mPath;
};

TEST_F(HostOutput, AStreamThatRefusesTheOutputFailsTheCommand) {
    // The write failed before the end, where its reason is no longer known.
    const std::string cannot = "zxhost: cannot write standard output: an earlier write to it failed\n";
    const std::vector<std::vector<std::string>> commands = {{"--help"}, {"exports"}, {"new", "Cast"}};
    for (const std::vector<std::string>& args : commands) {
        std::string err;
        EXPECT_EQ(run(args, false, err), 0) << args[0] << ": " << err;
        EXPECT_EQ(err, "");
        EXPECT_EQ(run(args, true, err), 1) << args[0];
        EXPECT_EQ(err, cannot) << args[0];
    }
    // A failed command keeps its reason, and a wrong command line, which writes nothing there, its 64.
    std::string err;
    EXPECT_EQ(run({"new", "Cast", "--set", "Stepfactor=5"}, true, err), 1);
    EXPECT_EQ(err, "zxhost: --set: an edit was not applied (see above)\n" + cannot);
    EXPECT_EQ(run({"new", "Nope"}, true, err), 64);
    EXPECT_EQ(err.find("cannot write standard output"), std::string::npos) << err;
}

} // namespace
