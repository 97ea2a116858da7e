// What the complete cycles write, held byte for byte: the parameter file of a default and an edited
// Cast, Rupp, Stoc, Zfin, Iso, Rmat, Pecl, Plun, Rwrk and Scal job in every mode, and the stored bytes of
// each. A change in any of them is a change users see (the toolpath calculation reads the files, documents
// hold the bytes), so it must be made on purpose: run this suite with ZX_WRITE_GOLDEN=1 to write the
// files again, then review the difference.
#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqICfgIO1.h"
#include "vqIPersistent1.h"
#include "vqIPropertySetObject.h"
#include "zxCfgStreams.h"
#include "zxCycleTestKit.h"
#include "zxDbStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxJobExporter.h"
#include "zxObjectRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using zxFactoryFn = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);
using zxGoldenEdits = std::vector<std::pair<const char*, double>>;

struct zxGoldenCycle {
    const char* pszId;
    zxFactoryFn pfnFactory;
    zxGoldenEdits edits; // typed in order, as a user would
    // The edited job follows a Rupp job (id 7, its toolpath in "C:\nc\plan.pof", one file per job),
    // taking its parameters over before the edits; its mode 5 goes to a job exporter.
    bool bFollowsAJob = false;
};

std::ostream& operator<<(std::ostream& os, const zxGoldenCycle& cycle) {
    return os << cycle.pszId;
}

const zxGoldenEdits kCommonEdits = {
    {"Stepfactor", 0.3}, {"*AUFMASS", 0.2}, {"*SICHDIST", 7.5}, {"SpindleRPM", 4000}};

zxGoldenEdits with(zxGoldenEdits own) {
    zxGoldenEdits all = kCommonEdits;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

const std::string kGoldenDir = std::string(ZX_TEST_DATA_DIR) + "/golden/";

bool rewriting() {
    const char* flag = std::getenv("ZX_WRITE_GOLDEN");
    return flag && *flag && std::string(flag) != "0";
}

// A job from its factory, its faces held until the end of the scope.
class zxGoldenJob {
public:
    zxGoldenJob(const zxGoldenCycle& cycle, vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(cycle.pfnFactory(cycle.pszId, model, &unknown));
        if (!unknown) return;
        mpCfg = static_cast<vqICfgIO1*>(unknown->queryInterface("vqICfgIO1"));
        mpStored = static_cast<vqIPersistent1*>(unknown->queryInterface("vqIPersistent1"));
        auto* object = static_cast<vqIPropertySetObject*>(unknown->queryInterface("vqIPropertySetObject"));
        if (object) {
            mpSet = object->getPropertySet();
            object->relRef();
        }
        unknown->relRef();
    }
    ~zxGoldenJob() {
        if (mpCfg) mpCfg->relRef();
        if (mpStored) mpStored->relRef();
    }
    zxGoldenJob(const zxGoldenJob&) = delete;
    zxGoldenJob& operator=(const zxGoldenJob&) = delete;

    vqCPrPropertySet* set() const { return mpSet; }
    void edit(const zxGoldenEdits& edits) {
        ASSERT_NE(mpSet, nullptr);
        for (const auto& [name, value] : edits)
            EXPECT_TRUE(mpSet->setPropValueAs(name, value)) << name;
    }
    // The answer, then the file's text, as one text.
    std::string cfgFile(int mode, vqLongArg arg = 0) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        const int answer = mpCfg->cfgWrite(out->unknown(), mode, arg);
        return "answer " + std::to_string(answer) + "\n" + out->text();
    }
    std::string storedBytes(std::shared_ptr<zxObjectRegistry> registry = nullptr) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::move(registry));
        const int answer = mpStored->save(out->stream());
        return "answer " + std::to_string(answer) + "\n" + out->bytes();
    }

private:
    vqICfgIO1* mpCfg = nullptr;
    vqIPersistent1* mpStored = nullptr;
    vqCPrPropertySet* mpSet = nullptr;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void compareOrWrite(const std::string& name, const std::string& bytes) {
    const std::string path = kGoldenDir + name;
    if (rewriting()) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
        return;
    }
    std::ifstream probe(path, std::ios::binary);
    ASSERT_TRUE(probe.good()) << path << " is missing; write it with ZX_WRITE_GOLDEN=1";
    EXPECT_EQ(readFile(path), bytes) << name;
}

class GoldenFiles : public testing::TestWithParam<zxGoldenCycle> {
protected:
    void check(bool edited) {
        const zxGoldenCycle& cycle = GetParam();
        const std::string stem = std::string(cycle.pszId) + (edited ? "-edited" : "-default");
        // The reference job outlives the job that follows it.
        std::unique_ptr<zxGoldenJob> reference;
        zxGoldenJob job(cycle, mDocument->model());
        const bool follows = edited && cycle.bFollowsAJob;
        if (follows) {
            reference =
                std::make_unique<zxGoldenJob>(zxGoldenCycle{"Rupp", &vqZxNewRuppDef, {}}, mDocument->model());
            vqCPrPropertySet* r = reference->set();
            ASSERT_NE(r, nullptr);
            r->setPropValueAs("*JOBID", 7L);
            r->setPropValueAs("JLPof", vqCString("C:\\nc\\plan.pof"));
            r->setPropValueAs("JLSinglePofMode", vqCString("1"));
            ASSERT_TRUE(job.set()->set(vqPrPropRef("Refjob", job.set(), r)));
        }
        if (edited) job.edit(cycle.edits);
        zxRef<zxJobExporter> exporter = zxJobExporter::create();
        for (int mode = 0; mode <= 6; ++mode)
            compareOrWrite(stem + "-mode" + std::to_string(mode) + ".cfg",
                           job.cfgFile(mode, follows && mode == 5 ? exporter->arg() : 0));
        // The reference job is stored as the first object the document gives an id.
        compareOrWrite(stem + ".zxdb",
                       job.storedBytes(follows ? std::make_shared<zxObjectRegistry>() : nullptr));
    }

    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

TEST_P(GoldenFiles, DefaultJobWritesItsFilesAndBytesUnchanged) {
    check(false);
}

TEST_P(GoldenFiles, EditedJobWritesItsFilesAndBytesUnchanged) {
    check(true);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, GoldenFiles,
    testing::Values(
        zxGoldenCycle{"Cast", &vqZxNewCastDef, with({{"Type", 2}, {"Stockmode", 1}, {"*GUSSAUFMASS", 4}})},
        zxGoldenCycle{"Rupp", &vqZxNewRuppDef, with({{"*BEARBEITRICHT", 2}, {"*CLEAR_ANGLE", 30}})},
        zxGoldenCycle{"Stoc", &vqZxNewStocDef, with({{"*BEARBEITRICHT", 3}, {"Stockmode", 2}})},
        // The level strategy: the method key of its own and no cut-direction pair in the calculation's
        // files.
        zxGoldenCycle{
            "Rmat", &vqZxNewRmatDef,
            with({{"HorCutType", 3}, {"*SLOPE_MODE", 2}, {"ZStrategy", 1}, {"ReftoolDiameter", 12}})},
        // Pecl has no stepover; its reference tool is edited instead.
        zxGoldenCycle{"Pecl",
                      &vqZxNewPeclDef,
                      {{"*AUFMASS", 0.2},
                       {"*SICHDIST", 7.5},
                       {"SpindleRPM", 4000},
                       {"ReftoolDiameter", 14},
                       {"*SLOPE_MODE", 2},
                       {"Holdercheck", 1}}},
        // Zfin has no stepover; a new Zfin job that no consistency check has seen keeps its boundary
        // projection enabled without an object, so its calculation files fail as they must.
        zxGoldenCycle{"Zfin",
                      &vqZxNewZfinDef,
                      {{"*AUFMASS", 0.2},
                       {"*SICHDIST", 7.5},
                       {"SpindleRPM", 4000},
                       {"Pathmode", 2},
                       {"Stepmode", 1},
                       {"BoundaryStrategy", 1},
                       {"UseMinG0Dist", 1}}},
        // Iso's stepover is its own "*HORIZUSTEL".
        zxGoldenCycle{"Iso",
                      &vqZxNewIsoDef,
                      {{"*AUFMASS", 0.2},
                       {"*SICHDIST", 7.5},
                       {"SpindleRPM", 4000},
                       {"*HORIZUSTEL", 1.5},
                       {"InfeedMode", 3},
                       {"*BEARBEITRICHT", 2}}},
        // Plun has no stepover either; Drilling across the frame's X, with a tool type its own
        // restriction allows.
        zxGoldenCycle{"Plun",
                      &vqZxNewPlunDef,
                      {{"*AUFMASS", 0.2},
                       {"*SICHDIST", 7.5},
                       {"SpindleRPM", 4000},
                       {"Type", 2},
                       {"PlunStrat", 2},
                       {"*BEARBEITRICHT", 2},
                       {"*INV_RICHT", 1}}},
        // Rwrk's allowance is "*ZOFFSET"; without a reference job its calculation files fail as they
        // must, so the edited job follows one.
        zxGoldenCycle{"Rwrk",
                      &vqZxNewRwrkDef,
                      {{"*ZOFFSET", 0.2},
                       {"*SICHDIST", 7.5},
                       {"SpindleRPM", 4000},
                       {"LayerToHandle", 31},
                       {"Holdercheck", 2},
                       {"ClipOffset", -0.5}},
                      true},
        // Scal has no stepover; the flow between two profiles, with an infeed mode and the stepover
        // inverted. Without profiles (and without a directory) its calculation files fail as they must.
        zxGoldenCycle{"Scal",
                      &vqZxNewScalDef,
                      {{"*AUFMASS", 0.2},
                       {"*SICHDIST", 7.5},
                       {"SpindleRPM", 4000},
                       {"*BEARBEITRICHT", 9},
                       {"InfeedMode", 4},
                       {"*INV_ZUST", 1}}}),
    [](const testing::TestParamInfo<zxGoldenCycle>& info) { return std::string(info.param.pszId); });

} // namespace
