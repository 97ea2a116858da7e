// A parameter and the copy a change rule keeps of it, to give it back later (Plun's retract radius and
// its memory, which Drilling's forced 0 leaves alone): a read holds the rule back, so the two may differ
// after it, as the file had them. A job so read is saved and loaded and holds every parameter as it was
// saved, the pair too, and the copy still does its work afterwards.
#include "zxDocJobKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using zxNamedValues = std::vector<std::pair<const char*, double>>;

struct SavedCopyCase {
    const char* pszCycle;
    const char* pszWhat;
    int nMode;
    zxNamedValues edits;                                      // typed into the job that writes the file
    std::vector<std::pair<const char*, const char*>> entries; // the file's entries, changed before the read
    zxNamedValues loaded;                                     // what the loaded job holds of the pair
    zxNamedValues later;                                      // typed into the loaded job, in order
    zxNamedValues afterwards;                                 // what the copy then gave back
};

std::ostream& operator<<(std::ostream& os, const SavedCopyCase& c) {
    return os << c.pszCycle << ", " << c.pszWhat << ", mode " << c.nMode;
}

// Every pair of a value and its remembered copy the cycles keep, in each mode whose file carries both,
// and in each state of the rule that gives the copy back. Only Plun keeps one: "RetractLengthSaved"
// ("*MACRO_ERAD_SAVED", modes 2 and 5) of "*MACRO_ERAD".
const std::vector<SavedCopyCase> kCases = {
    {"Plun", "Nibbling, the radius apart from its memory", 2, {},
     {{"*MACRO_ERAD", "4"}, {"*MACRO_ERAD_SAVED", "3"}},
     {{"*MACRO_ERAD", 4}, {"RetractLengthSaved", 3}},
     {{"PlunStrat", 2}, {"PlunStrat", 1}},
     {{"*MACRO_ERAD", 3}, {"RetractLengthSaved", 3}}},
    {"Plun", "Nibbling, the radius apart from its memory", 5, {},
     {{"*MACRO_ERAD", "4"}, {"*MACRO_ERAD_SAVED", "3"}},
     {{"*MACRO_ERAD", 4}, {"RetractLengthSaved", 3}},
     {{"PlunStrat", 2}, {"PlunStrat", 1}},
     {{"*MACRO_ERAD", 3}, {"RetractLengthSaved", 3}}},
    {"Plun", "Drilling, the memory apart from the forced 0", 2, {{"PlunStrat", 2}},
     {{"*MACRO_ERAD_SAVED", "6"}},
     {{"*MACRO_ERAD", 0}, {"RetractLengthSaved", 6}},
     {{"PlunStrat", 1}},
     {{"*MACRO_ERAD", 6}, {"RetractLengthSaved", 6}}},
    {"Plun", "Drilling, the memory apart from the forced 0", 5, {{"PlunStrat", 2}},
     {{"*MACRO_ERAD_SAVED", "6"}},
     {{"*MACRO_ERAD", 0}, {"RetractLengthSaved", 6}},
     {{"PlunStrat", 1}},
     {{"*MACRO_ERAD", 6}, {"RetractLengthSaved", 6}}},
};

// The file with the entry of the key given the value; the file must hold the key once.
std::string withEntry(const std::string& file, const std::string& key, const std::string& value) {
    const std::string head = key + "\t";
    std::size_t at = file.rfind("\n" + head) == std::string::npos ? std::string::npos : file.find("\n" + head) + 1;
    if (file.compare(0, head.size(), head) == 0) at = 0;
    EXPECT_NE(at, std::string::npos) << key << " is not in the file";
    if (at == std::string::npos) return file;
    EXPECT_EQ(file.find("\n" + head, at + 1), std::string::npos) << key << " is in the file twice";
    const std::size_t end = file.find('\n', at);
    return file.substr(0, at) + head + value + (end == std::string::npos ? "" : file.substr(end));
}

class SavedCopies : public ::testing::TestWithParam<SavedCopyCase>, protected zxDocJobKit {
protected:
    void SetUp() override { setUpDocument(cycle()); }
    void TearDown() override { tearDownDocument(); }
    const zxCycleTraits& cycle() const { return zxCycleNamed(GetParam().pszCycle); }

    static void expectValues(zxCycleJobDef* job, const zxNamedValues& values, const char* when) {
        for (const auto& [name, value] : values) {
            double held = 0.0;
            EXPECT_TRUE(propGet(job->cfg.mpProp, name, held)) << name;
            EXPECT_EQ(held, value) << name << " " << when;
        }
    }
};

TEST_P(SavedCopies, AJobThatReadThePairApartLoadsAsItWasSaved) {
    const SavedCopyCase& c = GetParam();
    zxCycleJobDef* source = place(cycle());
    for (const auto& [name, value] : c.edits)
        ASSERT_TRUE(source->cfg.mpProp->setPropValueAs(name, value)) << name;
    std::string file = write(source, c.nMode);
    for (const auto& [key, value] : c.entries)
        file = withEntry(file, key, value);

    zxCycleJobDef* target = place(cycle());
    ASSERT_EQ(read(target, file, c.nMode), 0);
    expectValues(target, c.loaded, "after the read");
    const std::string bytes = save(target);

    zxCycleJobDef* loaded = load(cycle(), bytes);
    ASSERT_NE(loaded, nullptr);
    expectValues(loaded, c.loaded, "after the load");
    const std::vector<std::string> unstored = zxUnstoredSets(cycle(), *loaded->cfg.mpProp);
    EXPECT_EQ(zxParametersText(*loaded->cfg.mpProp, unstored), zxParametersText(*target->cfg.mpProp, unstored));
    EXPECT_EQ(save(loaded), bytes);

    // The copy came back as the memory it is: the rule that gives it back finds it.
    for (const auto& [name, value] : c.later)
        ASSERT_TRUE(loaded->cfg.mpProp->setPropValueAs(name, value)) << name;
    expectValues(loaded, c.afterwards, "after the later edits");
}

std::string caseName(const ::testing::TestParamInfo<SavedCopyCase>& info) {
    return std::string(info.param.pszCycle) + "_" + std::to_string(info.index) + "_mode" +
           std::to_string(info.param.nMode);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SavedCopies, ::testing::ValuesIn(kCases), caseName);

} // namespace
