// A file a job writes, read into a fresh job of the same document and written again, is the same file:
// for every cycle, in every mode, and for the settings that change what the cycle's writer writes (the
// keys a strategy, a slope mode or a switch stands for, a key the writer also puts ahead of or after its
// mapped row, the inch document). The jobs refer to a small document's tool, frame and geometry, and a
// cycle that follows a reference job follows a Rupp job, so that the full files of modes 3 to 5 are
// written whole. The job that read such a file is saved and loaded as the host does, and holds the same
// parameters again.
#include "zxDocJobKit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zxEdits = std::vector<std::pair<const char*, double>>;

struct RereadCase {
    const char* pszCycle;
    const char* pszWhat;
    zxEdits edits; // typed in order, as a user would
    bool bInch = false;
};

std::ostream& operator<<(std::ostream& os, const RereadCase& c) {
    return os << c.pszCycle << ", " << c.pszWhat;
}

const std::vector<RereadCase> kCases = {
    {"Cast", "default", {}},
    {"Cast", "stock mode 2, negative allowances", {{"Stockmode", 2}, {"AllowNegativeAllowance", 1}}},
    {"Cast", "inch", {{"Stepfactor", 0.3}}, true},
    {"Rupp", "default", {}},
    {"Rupp", "planes factor, big stepover", {{"PlaneFactor", 0.75}, {"BigStepOutIn", 1}}},
    {"Stoc", "stock mode 3", {{"Stockmode", 3}}},
    {"Stoc", "big stepover", {{"BigStepOutIn", 1}}},
    {"Rmat", "default", {}},
    {"Rmat", "level strategy, horizontal strategy 2", {{"*SLOPE_MODE", 2}, {"HorStrategy", 2}}},
    {"Rmat", "cut type 3, reference tool", {{"HorCutType", 3}, {"ReftoolDiameter", 12}}},
    {"Rmat", "inch", {{"*SLOPE_MODE", 2}}, true},
    {"Zfin", "default", {}},
    {"Zfin", "path 2, smooth steps, levels 1", {{"Pathmode", 2}, {"Stepmode", 2}, {"*STEP_MODE", 1}}},
    {"Zfin",
     "path 3, path compensation, distance",
     {{"Pathmode", 3}, {"AllowPathComp", 1}, {"UseMinG0Dist", 1}}},
    {"Zfin", "no projection", {{"BoundaryStrategy", 1}, {"Pathmode", 0}, {"Stepmode", 0}}},
    {"Iso", "default", {}},
    {"Iso", "infeed 1", {{"InfeedMode", 1}}},
    {"Pecl", "default", {}},
    {"Pecl", "level strategy", {{"*SLOPE_MODE", 2}}},
    {"Curv", "default", {}},
    {"Curv", "offset, strategy 1", {{"*ZOFFSET", 1.5}, {"StepStrategy", 1}}},
    {"Plun", "default", {}},
    {"Plun", "direction 2", {{"*BEARBEITRICHT", 2}}},
    {"Scal", "default", {}},
    {"Scal", "along the profile", {{"*BEARBEITRICHT", 9}}},
    {"Zres", "default", {}},
    {"Zres", "negative allowances", {{"AllowNegativeAllowance", 1}}},
    {"Rwrk", "default", {}},
};

class CfgReread : public ::testing::TestWithParam<std::tuple<RereadCase, int>>, protected zxDocJobKit {
protected:
    void SetUp() override { setUpDocument(cycle(), rereadCase().bInch); }
    void TearDown() override { tearDownDocument(); }

    const RereadCase& rereadCase() const { return std::get<0>(GetParam()); }
    int mode() const { return std::get<1>(GetParam()); }
    const zxCycleTraits& cycle() const { return zxCycleNamed(rereadCase().pszCycle); }
    std::string write(zxCycleJobDef* job) const { return zxDocJobKit::write(job, mode()); }
    int read(zxCycleJobDef* job, const std::string& text) { return zxDocJobKit::read(job, text, mode()); }
};

TEST_P(CfgReread, AFileReadIntoAFreshJobIsWrittenAgainAsItWas) {
    zxCycleJobDef* source = place(cycle());
    for (const auto& [name, value] : rereadCase().edits)
        ASSERT_TRUE(source->cfg.mpProp->setPropValueAs(name, value)) << name;
    const std::string text = write(source);
    // The fresh job stands in for the one that wrote the file: it has its job id.
    zxCycleJobDef* target = place(cycle());
    target->cfg.mpProp->setPropValueAs("*JOBID", mnLastId - 1);
    ASSERT_EQ(read(target, text), 0);
    EXPECT_EQ(write(target), text);
}

// The job that read the file holds what it read and what the read's rules made of it: saved and
// loaded, it holds every parameter as it was (value, flags and allowed values), and saves the same
// bytes again.
TEST_P(CfgReread, AJobThatReadAFileLoadsAsItWasSaved) {
    zxCycleJobDef* source = place(cycle());
    for (const auto& [name, value] : rereadCase().edits)
        ASSERT_TRUE(source->cfg.mpProp->setPropValueAs(name, value)) << name;
    zxCycleJobDef* target = place(cycle());
    ASSERT_EQ(read(target, write(source)), 0);
    const std::string bytes = save(target);
    zxCycleJobDef* loaded = load(cycle(), bytes);
    ASSERT_NE(loaded, nullptr);
    const std::vector<std::string> unstored = zxUnstoredSets(cycle(), *loaded->cfg.mpProp);
    EXPECT_EQ(zxParametersText(*loaded->cfg.mpProp, unstored),
              zxParametersText(*target->cfg.mpProp, unstored));
    EXPECT_EQ(save(loaded), bytes);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<RereadCase, int>>& info) {
    std::string name = std::string(std::get<0>(info.param).pszCycle) + "_" + std::to_string(info.index) +
                       "_mode" + std::to_string(std::get<1>(info.param));
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cycles, CfgReread,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Range(0, 7)), caseName);

} // namespace
