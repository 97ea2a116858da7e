// The built module as the host loads it: its fifteen exports by name and nothing else.
#include "vqIUnknown.h"
#include "vqIZentroxModel1.h"
#include "zxModuleLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::string> committedExports() {
    std::ifstream file(ZX_TEST_DATA_DIR "/exports-linux.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

// The names the module's dynamic symbol table defines, as nm lists them.
std::vector<std::string> definedDynamicSymbols(std::string& error) {
    const std::string command = "nm -D --defined-only '" + std::string(ZX_MODULE_PATH) + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot run nm";
        return {};
    }
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (pclose(pipe) != 0) error = "nm failed: " + output;
    std::vector<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

using Factory = bool (*)(const char*, vqIZentroxModel1*, vqIUnknown**);
using Count = int (*)();
using CanUnload = bool (*)();

TEST(ModuleExports, AreExactlyTheCommittedFifteen) {
    const std::vector<std::string> expected = committedExports();
    ASSERT_EQ(expected.size(), 15u);
    std::string error;
    const std::vector<std::string> defined = definedDynamicSymbols(error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(defined, sorted);
}

TEST(ModuleExports, ResolveByNameAndWorkInTheLoadedModule) {
    zxModuleLoader module;
    ASSERT_TRUE(module.open(ZX_MODULE_PATH)) << module.error();
    for (const std::string& name : committedExports())
        EXPECT_NE(module.symbol(name.c_str()), nullptr) << name;
    EXPECT_EQ(module.symbol("zxNewJobDef"), nullptr);

    auto lock = reinterpret_cast<Count>(module.symbol("lockModule"));
    auto unlock = reinterpret_cast<Count>(module.symbol("unlockModule"));
    auto can = reinterpret_cast<CanUnload>(module.symbol("canUnload"));
    ASSERT_TRUE(lock && unlock && can);
    const std::set<std::string> factories = {"vqZxNewCastDef", "vqZxNewCurvDef", "vqZxNewIsoDef",
                                             "vqZxNewPeclDef", "vqZxNewPlunDef", "vqZxNewRmatDef",
                                             "vqZxNewRuppDef", "vqZxNewRwrkDef", "vqZxNewScalDef",
                                             "vqZxNewStocDef", "vqZxNewZfinDef", "vqZxNewZresDef"};
    for (const std::string& name : factories) {
        auto factory = reinterpret_cast<Factory>(module.symbol(name.c_str()));
        ASSERT_NE(factory, nullptr) << name;
        const std::string id = name.substr(7, name.size() - 10); // vqZxNew<Id>Def
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(factory(id.c_str(), nullptr, &job)) << name;
        EXPECT_FALSE(can());
        EXPECT_EQ(lock(), 2);
        EXPECT_EQ(unlock(), 1);
        job->relRef();
        EXPECT_TRUE(can()) << name;
    }
}
} // namespace
