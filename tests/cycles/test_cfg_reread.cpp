// A file a job writes, read into a fresh job of the same document and written again, is the same file:
// for every cycle, in every mode, and for the settings that change what the cycle's writer writes (the
// keys a strategy, a slope mode or a switch stands for, a key the writer also puts ahead of or after its
// mapped row, the inch document). The jobs refer to a small document's tool, frame and geometry, and a
// cycle that follows a reference job follows a Rupp job, so that the full files of modes 3 to 5 are
// written whole.
#include "zxCycleTestKit.h"
#include "zxSampleDocument.h"
#include "zxTempDir.h"

#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"

#include <gtest/gtest.h>

#include <filesystem>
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

const zxCycleTraits& cycleNamed(const char* id) {
    for (const zxCycleTraits& c : zxCycleTable())
        if (std::string(c.pszId) == id) return c;
    ADD_FAILURE() << "no cycle " << id;
    return zxCycleTable().front();
}

bool followsAReferenceJob(const zxCycleTraits& cycle) {
    const std::string id = cycle.pszId;
    return id == "Zres" || id == "Rwrk";
}

class CfgReread : public ::testing::TestWithParam<std::tuple<RereadCase, int>> {
protected:
    void SetUp() override {
        mDocument = rereadCase().bInch ? zxDocument::inch() : zxDocument::metric();
        zxInstallDirectionFactory(*mDocument);
        std::string error;
        ASSERT_TRUE(zxReadDocDescription(kzxSampleDocument, *mDocument, mDescription, error)) << error;
        mDescription.mRefs.push_back({"Tool", {"End10"}, false, {}});
        mDir = zxTestTempDir("zxCfgReread_");
        std::filesystem::create_directories(mDir);
        msDir = mDir.string();
        for (zxDocObject* object : mDocument->objects())
            mExporter->setName(object->identity(), object->docName());
        if (followsAReferenceJob(cycle())) {
            mpReference = place(cycleNamed("Rupp"));
            mpReference->cfg.mpProp->setPropValueAs("JLPof", vqCString("/nc/plan.pof"));
            mpReference->cfg.mpProp->setPropValueAs("JLSinglePofMode", vqCString("1"));
        }
    }
    void TearDown() override {
        mDocument->jobList().clear();
        std::filesystem::remove_all(mDir);
    }

    const RereadCase& rereadCase() const { return std::get<0>(GetParam()); }
    int mode() const { return std::get<1>(GetParam()); }
    const zxCycleTraits& cycle() const { return cycleNamed(rereadCase().pszCycle); }

    // A job of the cycle in the document's list, referring to the document's objects (each where the
    // cycle has the parameter in a form that takes it) and to the reference job, and checked as the
    // host checks a job before it writes it.
    zxCycleJobDef* place(const zxCycleTraits& of) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(of.pfnFactory(of.pszId, mDocument->model(), &unknown));
        auto* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
        vqCPrPropertySet& set = *job->cfg.mpProp;
        for (const zxDocDescription::Ref& ref : mDescription.mRefs) {
            zxDocDescription one;
            one.mRefs.push_back(ref);
            std::string ignored;
            zxAttachDocRefs(one, *mDocument, set, ignored);
        }
        if (mpReference) {
            EXPECT_TRUE(set.set(vqPrPropRef("Refjob", &set, mpReference->cfg.mpProp)));
        }
        set.setPropValueAs("*JOBID", ++mnLastId);
        EXPECT_EQ(mDocument->jobList().place(unknown), nQarn::ifOk);
        unknown->relRef();
        job->consistencyCheck();
        return job;
    }
    vqLongArg writeArg() const {
        return mode() == 5 ? mExporter->arg() : reinterpret_cast<vqLongArg>(msDir.c_str());
    }
    std::string write(zxCycleJobDef* job) const {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(job->cfgWrite(out->unknown(), mode(), writeArg()), 0);
        return out->text();
    }
    int read(zxCycleJobDef* job, const std::string& text) {
        zxRef<zxJobImporter> importer = zxJobImporter::create(0x8, &mDocument->jobList());
        for (zxDocObject* object : mDocument->objects())
            importer->addGeometry(object->docName(), object->identity());
        zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
        EXPECT_TRUE(in);
        return in ? job->cfgRead(in->unknown(), mode(), mode() == 5 ? importer->arg() : 0) : -1;
    }

    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument;
    zxDocDescription mDescription;
    zxRef<zxJobExporter> mExporter = zxJobExporter::create();
    std::filesystem::path mDir;
    std::string msDir;
    zxCycleJobDef* mpReference = nullptr;
    long mnLastId = 0;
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

std::string caseName(const ::testing::TestParamInfo<std::tuple<RereadCase, int>>& info) {
    std::string name = std::string(std::get<0>(info.param).pszCycle) + "_" + std::to_string(info.index) +
                       "_mode" + std::to_string(std::get<1>(info.param));
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cycles, CfgReread,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Range(0, 7)), caseName);

} // namespace
