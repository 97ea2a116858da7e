// Test main: runs every test under a listener that fails the run when a test leaves a job
// definition alive, or when it let a job ask the user a question that nobody scripted (ctest runs
// each test on its own, so the failing test is the one named).
#include "vqCJobMessageList.h"
#include "zxExports.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {
bool gbLeaked = false;
bool gbUnscripted = false;

int liveObjects() {
    const int count = lockModule() - 1;
    unlockModule();
    return count;
}

class LiveObjectListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { vqCMessageUser::takeUnscripted(); }
    void OnTestEnd(const testing::TestInfo& info) override {
        checkQuestions(info);
        checkCount(info);
    }

    // A question the test did not script got the answer that changes nothing; the test would pass
    // or fail on an answer nobody chose.
    static void checkQuestions(const testing::TestInfo& info) {
        const std::vector<std::string> keys = vqCMessageUser::takeUnscripted();
        if (keys.empty()) return;
        std::string named;
        for (const std::string& key : keys)
            named += " \"" + key + "\"";
        std::fprintf(stderr, "[ UNSCRIPTED ] %s.%s asked questions nobody scripted:%s\n",
                     info.test_suite_name(), info.name(), named.c_str());
        gbUnscripted = true;
    }

    static void checkCount(const testing::TestInfo& info) {
        const int left = liveObjects();
        if (left == 0) return;
        std::fprintf(stderr, "[  LEAK    ] %s.%s left the live-object count at %d\n", info.test_suite_name(),
                     info.name(), left);
        gbLeaked = true;
        // Put the count back to 0 so that the tests after it are judged on their own.
        for (int n = left; n > 0; --n)
            unlockModule();
        for (int n = left; n < 0; ++n)
            lockModule();
    }
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LiveObjectListener);
    const int result = RUN_ALL_TESTS();
    return result != 0 ? result : (gbLeaked || gbUnscripted ? 1 : 0);
}
