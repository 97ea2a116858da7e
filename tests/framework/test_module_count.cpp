// The live-object count and the module's export table.
#include "zxExports.h"
#include "zxModuleLoader.h"

#include <gtest/gtest.h>

#include <string>

// Checks the live-object count as linked into the test program and as exported by a loaded module.
// The count is shared state, so the tests that change it bring it back to 0 for the next one.
TEST(LiveObjectCount, LockAndUnlockReturnTheNewCount) {
    EXPECT_TRUE(canUnload());
    EXPECT_EQ(lockModule(), 1);
    EXPECT_FALSE(canUnload());
    EXPECT_EQ(lockModule(), 2);
    EXPECT_EQ(unlockModule(), 1);
    EXPECT_EQ(unlockModule(), 0);
    EXPECT_TRUE(canUnload());
}

TEST(LiveObjectCount, HasNoLowerBound) {
    // From 0 one unlock gives -1 and unloading is refused, so the rule is a count of exactly 0,
    // not 0 or less.
    EXPECT_EQ(unlockModule(), -1);
    EXPECT_FALSE(canUnload());
    EXPECT_EQ(lockModule(), 0);
    EXPECT_TRUE(canUnload());
}

TEST(ModuleLoad, CountFunctionsResolveByName) {
    zxModuleLoader module;
    ASSERT_TRUE(module.open(ZX_MODULE_PATH)) << module.error();
    using CountFn = int (*)();
    using CanUnloadFn = bool (*)();
    // Symbols are looked up by plain name and come back untyped; the cast must match the exported
    // signature.
    auto lock = reinterpret_cast<CountFn>(module.symbol("lockModule"));
    auto unlock = reinterpret_cast<CountFn>(module.symbol("unlockModule"));
    auto can = reinterpret_cast<CanUnloadFn>(module.symbol("canUnload"));
    ASSERT_TRUE(lock && unlock && can);
    // The loaded module has a count of its own, 0 at load.
    EXPECT_TRUE(can());
    EXPECT_EQ(lock(), 1);
    EXPECT_FALSE(can());
    EXPECT_EQ(unlock(), 0);
}

TEST(ModuleLoad, AMissingLibraryIsRefusedWithTheReason) {
    zxModuleLoader module;
    const std::string missing = std::string(ZX_TEST_DATA_DIR) + "/no-such-module";
    EXPECT_FALSE(module.open(missing));
    EXPECT_FALSE(module.isOpen());
    EXPECT_NE(module.error().find("no-such-module"), std::string::npos) << module.error();
    EXPECT_EQ(module.symbol("lockModule"), nullptr);
}
