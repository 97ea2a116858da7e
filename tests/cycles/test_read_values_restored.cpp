// Values a parameter-file read leaves that the change rules alone would not: a parameter and the copy a
// rule keeps of it to give it back later (Plun's retract radius and its memory, which Drilling's forced
// 0 leaves alone), which differ after a read as the file had them, since the rule that copies holds
// back while a file is read; and a value the rule of another parameter would set, which a read gives
// after that rule ran (a strategy the tool would not take, a radius or a boundary mode the strategy
// would force). A job so read is saved and loaded and holds every parameter as it was saved, and the
// copy still does its work afterwards.
#include "zxDocJobKit.h"

#include "vqIPropertySetObject.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using zxNamedValues = std::vector<std::pair<const char*, double>>;

struct ReadValuesCase {
    const char* pszCycle;
    const char* pszWhat;
    int nMode;
    bool bCentreCuttingTool;                                  // false: the tool cannot cut at its centre
    zxNamedValues edits;                                      // typed into the job that writes the file
    std::vector<std::pair<const char*, const char*>> entries; // the file's entries, changed before the read
    zxNamedValues loaded;                                     // what the read and the loaded job hold
    zxNamedValues later;                                      // typed into the loaded job, in order
    zxNamedValues afterwards;                                 // what the rules then made of them
};

std::ostream& operator<<(std::ostream& os, const ReadValuesCase& c) {
    return os << c.pszCycle << ", " << c.pszWhat << ", mode " << c.nMode;
}

// Every pair of a value and its remembered copy the cycles keep, in each mode whose file carries both,
// and in each state of the rule that gives the copy back. Only Plun keeps one: "RetractLengthSaved"
// ("*MACRO_ERAD_SAVED", modes 2 and 5) of "*MACRO_ERAD". Then the values Plun's strategy rule would set,
// which its tool rule runs again when a restore links the stored tool.
// clang-format off
const std::vector<ReadValuesCase> kCases = {
    {"Plun", "Nibbling, the radius apart from its memory", 2, true, {},
     {{"*MACRO_ERAD", "4"}, {"*MACRO_ERAD_SAVED", "3"}}, {{"*MACRO_ERAD", 4}, {"RetractLengthSaved", 3}},
     {{"PlunStrat", 2}, {"PlunStrat", 1}}, {{"*MACRO_ERAD", 3}, {"RetractLengthSaved", 3}}},
    {"Plun", "Nibbling, the radius apart from its memory", 5, true, {},
     {{"*MACRO_ERAD", "4"}, {"*MACRO_ERAD_SAVED", "3"}}, {{"*MACRO_ERAD", 4}, {"RetractLengthSaved", 3}},
     {{"PlunStrat", 2}, {"PlunStrat", 1}}, {{"*MACRO_ERAD", 3}, {"RetractLengthSaved", 3}}},
    {"Plun", "Drilling, the memory apart from the forced 0", 2, true, {{"PlunStrat", 2}},
     {{"*MACRO_ERAD_SAVED", "6"}}, {{"*MACRO_ERAD", 0}, {"RetractLengthSaved", 6}},
     {{"PlunStrat", 1}}, {{"*MACRO_ERAD", 6}, {"RetractLengthSaved", 6}}},
    {"Plun", "Drilling, the memory apart from the forced 0", 5, true, {{"PlunStrat", 2}},
     {{"*MACRO_ERAD_SAVED", "6"}}, {{"*MACRO_ERAD", 0}, {"RetractLengthSaved", 6}},
     {{"PlunStrat", 1}}, {{"*MACRO_ERAD", 6}, {"RetractLengthSaved", 6}}},
    {"Plun", "Nibbling, a boundary mode the strategy fixes at 1", 2, true, {},
     {{"*BOUND_MODE", "0"}}, {{"*BOUND_MODE", 0}},
     {{"PlunStrat", 2}, {"PlunStrat", 1}}, {{"*BOUND_MODE", 1}}},
    {"Plun", "Drilling, a retract radius the strategy forces to 0", 2, true, {{"PlunStrat", 2}},
     {{"*MACRO_ERAD", "4"}}, {{"*MACRO_ERAD", 4}, {"RetractLengthSaved", 3}},
     {{"PlunStrat", 1}}, {{"*MACRO_ERAD", 3}, {"RetractLengthSaved", 3}}},
    {"Plun", "Drilling with a tool that cannot cut at its centre", 2, false, {},
     {{"*STRATEGY", "2"}, {"*BOUND_MODE", "3"}}, {{"PlunStrat", 2}, {"*BOUND_MODE", 3}, {"*MACRO_ERAD", 3}},
     {{"Tool/Diameter", 12}}, {{"PlunStrat", 1}, {"*BOUND_MODE", 1}, {"*MACRO_ERAD", 3}}},
};
// clang-format on

// The file with the entry of the key given the value; the file must hold the key once.
std::string withEntry(const std::string& file, const std::string& key, const std::string& value) {
    const std::string head = "\n" + key + "\t";
    const std::string lines = "\n" + file;
    const std::size_t at = lines.find(head);
    EXPECT_NE(at, std::string::npos) << key << " is not in the file";
    if (at == std::string::npos) return file;
    EXPECT_EQ(lines.find(head, at + 1), std::string::npos) << key << " is in the file twice";
    const std::size_t end = lines.find('\n', at + 1);
    const std::string changed =
        lines.substr(0, at) + head + value + (end == std::string::npos ? "" : lines.substr(end));
    return changed.substr(1);
}

class ReadValuesRestored : public ::testing::TestWithParam<ReadValuesCase>, protected zxDocJobKit {
protected:
    void SetUp() override {
        setUpDocument(cycle());
        if (!GetParam().bCentreCuttingTool) {
            for (zxDocObject* object : mDocument->objects()) {
                if (object->docName() != "End10") continue;
                vqIfPtr<vqIPropertySetObject> tool(object->identity());
                ASSERT_FALSE(tool.isNull());
                vqCPrPropertySet& set = *tool.typed()->getPropertySet();
                ASSERT_TRUE(set.setPropValueAs("CenterCutting", short(0)));
                ASSERT_TRUE(set.setPropValueAs("CutWidth", 4.0));
            }
        }
    }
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

TEST_P(ReadValuesRestored, AJobThatReadThemLoadsAsItWasSaved) {
    const ReadValuesCase& c = GetParam();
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
    EXPECT_EQ(zxParametersText(*loaded->cfg.mpProp, unstored),
              zxParametersText(*target->cfg.mpProp, unstored));
    EXPECT_EQ(save(loaded), bytes);

    // The rules still work on what came back: the copy is the memory the rule that gives it back finds.
    for (const auto& [name, value] : c.later)
        ASSERT_TRUE(loaded->cfg.mpProp->setPropValueAs(name, value)) << name;
    expectValues(loaded, c.afterwards, "after the later edits");
}

std::string caseName(const ::testing::TestParamInfo<ReadValuesCase>& info) {
    return std::string(info.param.pszCycle) + "_" + std::to_string(info.index) + "_mode" +
           std::to_string(info.param.nMode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadValuesRestored, ::testing::ValuesIn(kCases), caseName);

} // namespace
