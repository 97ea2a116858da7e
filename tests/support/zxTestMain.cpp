// Test main: runs every test under a listener that fails the run when a test leaves a job
// definition alive (ctest runs each test on its own, so the failing test is the one named).
#include "zxExports.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {
bool gbLeaked = false;

int liveObjects() {
    const int count = lockModule() - 1;
    unlockModule();
    return count;
}

class LiveObjectListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override {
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
    return result != 0 ? result : (gbLeaked ? 1 : 0);
}
