// The built module as the host loads it: its fifteen exports by name and nothing else (on Windows at
// their fixed ordinals too).
#include "vqIUnknown.h"
#include "vqIZentroxModel1.h"
#include "zxModuleLoader.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
#if defined(_WIN32)
// "ordinal name" per line, in the order of the ordinals.
const char* const kCommittedTable = ZX_TEST_DATA_DIR "/exports-win64.txt";
#else
// One name per line.
const char* const kCommittedTable = ZX_TEST_DATA_DIR "/exports-linux.txt";
#endif

// A file that cannot be opened gives an empty list, which the count check in the first test
// reports.
std::vector<std::string> committedLines() {
    std::ifstream file(kCommittedTable);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The exported names alone: the last field of each committed line.
std::vector<std::string> committedExports() {
    std::vector<std::string> names;
    // Without a space find_last_of gives npos, and npos + 1 wraps to 0, so a line holding just a
    // name is taken whole. A line such as "3 name" gives "name".
    for (const std::string& line : committedLines())
        names.push_back(line.substr(line.find_last_of(' ') + 1));
    return names;
}

#if defined(_WIN32)
// The loaded module's export directory as "ordinal name" lines, in the order of the ordinals; an
// export without a name is an error, since the host finds every function by name.
std::vector<std::string> exportTable(std::string& error) {
    zxModuleLoader module;
    if (!module.open(ZX_MODULE_PATH)) {
        error = module.error();
        return {};
    }
    HMODULE handle = nullptr;
    // Finds the module's handle from the address of one of its functions. The reference count is
    // left unchanged, so there is nothing to release afterwards.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(module.symbol("lockModule")), &handle)) {
        error = "no module holds lockModule";
        return {};
    }
    // The handle is the address at which the image is mapped. The offsets in its headers are
    // relative to that address, so each one is added to base.
    const auto* base = reinterpret_cast<const unsigned char*>(handle);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) {
        error = "the module has no export directory";
        return {};
    }
    const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    // Sets the error but still lists the named exports; the caller checks the error first. With 16
    // functions and 15 names the text starts with "1". An unused ordinal between two used ones
    // counts as a function here too.
    if (directory->NumberOfFunctions != directory->NumberOfNames)
        error =
            std::to_string(directory->NumberOfFunctions - directory->NumberOfNames) + " exports have no name";
    const auto* names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    // These entries are indices from zero, not ordinals: with a Base of 1, index 0 is ordinal 1.
    // Entry k belongs to name k.
    const auto* indices = reinterpret_cast<const WORD*>(base + directory->AddressOfNameOrdinals);
    std::vector<std::pair<DWORD, std::string>> exports;
    for (DWORD k = 0; k < directory->NumberOfNames; ++k)
        exports.emplace_back(directory->Base + indices[k], reinterpret_cast<const char*>(base + names[k]));
    // The directory keeps its names in alphabetical order. Sorting the pairs by number, before
    // they become text, puts 2 ahead of 10.
    std::sort(exports.begin(), exports.end());
    std::vector<std::string> lines;
    for (const auto& [ordinal, name] : exports)
        lines.push_back(std::to_string(ordinal) + " " + name);
    return lines;
}
#else
// The names the module's dynamic symbol table defines, as nm lists them, sorted.
std::vector<std::string> exportTable(std::string& error) {
    // The quotes keep a path with spaces in one piece, and 2>&1 brings nm's own messages into the
    // output, where the error text below picks them up.
    const std::string command = "nm -D --defined-only '" + std::string(ZX_MODULE_PATH) + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot run nm";
        return {};
    }
    std::string output;
    char buffer[512];
    // A line longer than the buffer arrives in pieces, which joining them makes whole again.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (pclose(pipe) != 0) error = "nm failed: " + output;
    std::vector<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A defined symbol is listed as address, type and name; a line with fewer fields is
        // skipped.
        if (fields >> address >> type >> name) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
#endif

using Factory = bool (*)(const char*, vqIZentroxModel1*, vqIUnknown**);
using Count = int (*)();
using CanUnload = bool (*)();

TEST(ModuleExports, AreExactlyTheCommittedFifteen) {
    std::vector<std::string> expected = committedLines();
    // Stops here if the committed file is missing or incomplete, before it is compared with the
    // module.
    ASSERT_EQ(expected.size(), 15u);
#if !defined(_WIN32)
    // The names from nm come sorted, so the committed ones are sorted the same way. On Windows the
    // file's order is kept, as the order of the ordinals is part of the check.
    std::sort(expected.begin(), expected.end());
#endif
    std::string error;
    const std::vector<std::string> defined = exportTable(error);
    ASSERT_TRUE(error.empty()) << error;
    // Compares whole lists, so an additional export fails as surely as a missing one.
    EXPECT_EQ(defined, expected);
}

TEST(ModuleExports, ResolveByNameAndWorkInTheLoadedModule) {
    // Declared first, so that it outlives the function pointers and jobs taken from it below.
    zxModuleLoader module;
    ASSERT_TRUE(module.open(ZX_MODULE_PATH)) << module.error();
    for (const std::string& name : committedExports())
        EXPECT_NE(module.symbol(name.c_str()), nullptr) << name;
    // A name that is not exported must give null; otherwise the checks above would prove nothing.
    EXPECT_EQ(module.symbol("zxNewJobDef"), nullptr);

    // The loader gives plain addresses, so the casts must match the signatures of the exported
    // functions; the compiler cannot check that.
    auto lock = reinterpret_cast<Count>(module.symbol("lockModule"));
    auto unlock = reinterpret_cast<Count>(module.symbol("unlockModule"));
    auto can = reinterpret_cast<CanUnload>(module.symbol("canUnload"));
    ASSERT_TRUE(lock && unlock && can);
    // Twelve factories, which with the three functions above make up the fifteen exports.
    const std::set<std::string> factories = {"vqZxNewCastDef", "vqZxNewCurvDef", "vqZxNewIsoDef",
                                             "vqZxNewPeclDef", "vqZxNewPlunDef", "vqZxNewRmatDef",
                                             "vqZxNewRuppDef", "vqZxNewRwrkDef", "vqZxNewScalDef",
                                             "vqZxNewStocDef", "vqZxNewZfinDef", "vqZxNewZresDef"};
    for (const std::string& name : factories) {
        auto factory = reinterpret_cast<Factory>(module.symbol(name.c_str()));
        ASSERT_NE(factory, nullptr) << name;
        // Cuts 7 characters in front and 3 behind: "vqZxNewCastDef" has 14, so 4 are left, "Cast".
        const std::string id = name.substr(7, name.size() - 10); // vqZxNew<Id>Def
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(factory(id.c_str(), nullptr, &job)) << name;
        EXPECT_FALSE(can());
        // Locks and live jobs share one count: the job makes it 1, the lock 2, the unlock 1 again.
        // Releasing the job brings it to 0, so the module can be unloaded and the next factory
        // starts from zero.
        EXPECT_EQ(lock(), 2);
        EXPECT_EQ(unlock(), 1);
        job->relRef();
        EXPECT_TRUE(can()) << name;
    }
}
} // namespace
