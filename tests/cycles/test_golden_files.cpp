// What the complete cycles write, held byte for byte: the parameter file of a default and an edited
// job of every cycle in every mode, the geometry files its calculation files name, and the stored bytes
// of each. A change in any of them is a change users see (the toolpath calculation reads the files,
// documents hold the bytes), so it must be made on purpose: run this suite with ZX_WRITE_GOLDEN=1 to
// write the files again, then review the difference.
#include "Curv/curvJob.h"
#include "Plun/plunJob.h"
#include "Scal/scalJob.h"
#include "vqCFile.h"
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
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

// The document's curve objects a job is given, held until the end of the case, after the job has gone.
class zxGoldenGeometry {
public:
    void machinedBy(vqCPrPropertySet* job) { mpJob = job; }
    // The contour set of the objects, in order, as the job's parameter of that name.
    void give(const char* name, std::initializer_list<zxRef<zxCurveObject>> objects) {
        vqCContourSet set;
        for (const zxRef<zxCurveObject>& object : objects)
            set.add(object->identity());
        give(name, set, objects);
    }
    // The contour set (entries with their data), whose objects are held.
    void give(const char* name, const vqCContourSet& set,
              std::initializer_list<zxRef<zxCurveObject>> objects) {
        mObjects.insert(mObjects.end(), objects.begin(), objects.end());
        ASSERT_NE(mpJob, nullptr);
        EXPECT_TRUE(mpJob->setPropValueAs(name, set)) << name;
    }

private:
    vqCPrPropertySet* mpJob = nullptr;
    std::vector<zxRef<zxCurveObject>> mObjects;
};

struct zxGoldenCycle {
    enum eFollows { eNoReference, eEditedFollows, eBothFollow };

    const char* pszId;
    zxFactoryFn pfnFactory;
    zxGoldenEdits edits; // typed in order, as a user would
    // The edited job, or both, follow a Rupp job (GoldenFiles::followedJob), taking its parameters over
    // before the edits; their mode 5 goes to a job exporter.
    eFollows eReference = eNoReference;
    // The document's geometry both jobs are given before the edits. Such a case writes its calculation
    // files into a directory of its own, pins the geometry files each write puts there, and gives its
    // mode 5 an exporter of geometry; its stored bytes name the objects by the ids the document gives.
    void (*pfnGeometry)(zxGoldenGeometry&) = nullptr;
    const char* pszStem = nullptr; // the golden files' stem; null: the cycle's id

    std::string stem() const { return pszStem ? pszStem : pszId; }
};

std::ostream& operator<<(std::ostream& os, const zxGoldenCycle& cycle) {
    return os << cycle.stem();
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

// The text with every occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class GoldenFiles : public testing::TestWithParam<zxGoldenCycle> {
protected:
    void SetUp() override { std::filesystem::create_directories(mDir); }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    void check(bool edited) {
        const zxGoldenCycle& cycle = GetParam();
        const std::string stem = cycle.stem() + (edited ? "-edited" : "-default");
        // The reference job and the geometry outlive the job that follows or machines them.
        std::unique_ptr<zxGoldenJob> reference;
        zxGoldenGeometry geometry;
        zxGoldenJob job(cycle, mDocument->model());
        ASSERT_NE(job.set(), nullptr);
        geometry.machinedBy(job.set());
        const bool follows = cycle.eReference == zxGoldenCycle::eBothFollow ||
                             (edited && cycle.eReference == zxGoldenCycle::eEditedFollows);
        if (follows) {
            reference = followedJob();
            ASSERT_NE(reference->set(), nullptr);
            ASSERT_TRUE(job.set()->set(vqPrPropRef("Refjob", job.set(), reference->set())));
        }
        if (cycle.pfnGeometry) cycle.pfnGeometry(geometry);
        if (edited) job.edit(cycle.edits);
        zxRef<zxJobExporter> exporter = zxJobExporter::create(cycle.pfnGeometry ? 0x8 : 0);
        for (int mode = 0; mode <= 6; ++mode) {
            const std::string name = stem + "-mode" + std::to_string(mode);
            compareOrWrite(name + ".cfg", replaced(job.cfgFile(mode, writeArg(mode, follows, *exporter)),
                                                   directoryInFile(), "<dir>/"));
            pinGeometryFiles(name);
        }
        // The reference job is stored as the first object the document gives an id.
        const bool namesObjects = follows || cycle.pfnGeometry;
        compareOrWrite(stem + ".zxdb",
                       job.storedBytes(namesObjects ? std::make_shared<zxObjectRegistry>() : nullptr));
    }

    // The Rupp job a follower follows: id 7, its toolpath in "C:\nc\plan.pof", one file per job.
    std::unique_ptr<zxGoldenJob> followedJob() {
        auto reference =
            std::make_unique<zxGoldenJob>(zxGoldenCycle{"Rupp", &vqZxNewRuppDef, {}}, mDocument->model());
        if (vqCPrPropertySet* r = reference->set()) {
            r->setPropValueAs("*JOBID", 7L);
            r->setPropValueAs("JLPof", vqCString("C:\\nc\\plan.pof"));
            r->setPropValueAs("JLSinglePofMode", vqCString("1"));
        }
        return reference;
    }
    // The further argument of a write in the mode: the directory of a case with geometry in modes 3 and
    // 4, the exporter of a case with geometry or a reference job in mode 5.
    vqLongArg writeArg(int mode, bool follows, zxJobExporter& exporter) const {
        const bool geometry = GetParam().pfnGeometry != nullptr;
        if (geometry && (mode == 3 || mode == 4)) return reinterpret_cast<vqLongArg>(msDir.c_str());
        return mode == 5 && (geometry || follows) ? exporter.arg() : 0;
    }
    // The directory as the paths in a parameter file begin with it, its separator included (a file
    // doubles every backslash); the golden files hold "<dir>/" in its place, so that they do not depend
    // on the machine.
    std::string directoryInFile() const {
        const std::string path = vqCFile(msDir.c_str(), "x").fullPath().str();
        return replaced(path.substr(0, path.size() - 1), "\\", "\\\\");
    }
    // Each file the write put into the directory, pinned as <name>-<file> and removed, so that the next
    // write starts from an empty directory.
    void pinGeometryFiles(const std::string& name) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(mDir))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            compareOrWrite(name + "-" + file.filename().string(), readFile(file.string()));
            std::filesystem::remove(file);
        }
    }

    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    const std::filesystem::path mDir = zxTestTempDir("zxGolden_");
    const std::string msDir = mDir.string();
};

TEST_P(GoldenFiles, DefaultJobWritesItsFilesAndBytesUnchanged) {
    check(false);
}

TEST_P(GoldenFiles, EditedJobWritesItsFilesAndBytesUnchanged) {
    check(true);
}

// Scal has no stepover; the flow between two profiles, with an infeed mode and the stepover inverted.
const zxGoldenEdits kScalEdits = {{"*AUFMASS", 0.2},     {"*SICHDIST", 7.5}, {"SpindleRPM", 4000},
                                  {"*BEARBEITRICHT", 9}, {"InfeedMode", 4},  {"*INV_ZUST", 1}};

// Plun has no stepover either; Drilling in the direction, with a tool type its own restriction allows.
zxGoldenEdits plunEdits(double direction) {
    return {{"*AUFMASS", 0.2}, {"*SICHDIST", 7.5}, {"SpindleRPM", 4000},
            {"Type", 2},       {"PlunStrat", 2},   {"*BEARBEITRICHT", direction},
            {"*INV_RICHT", 1}};
}

// Curv's contours: a rising ramp trimmed at both ends, a straight edge machined with an offset and a
// closed square as it is. No offset rounds a corner: the arcs' points would pin the platform's sine.
void curvContours(zxGoldenGeometry& geometry) {
    const zxRef<zxCurveObject> ramp = zxCurvRamp(0, 10);
    const zxRef<zxCurveObject> edge = zxCurvContour({{20, 0, 2}, {30, 0, 2}});
    const zxRef<zxCurveObject> square =
        zxCurvContour({{40, 0, 2}, {50, 0, 2}, {50, 10, 2}, {40, 10, 2}}, true);
    geometry.give(
        "Contour",
        zxCurvContoursOf({{ramp->identity(), 0, 1.5, 2}, {edge->identity(), 0.5}, {square->identity()}}),
        {ramp, edge, square});
}

// Plun's profile and plunge points: a point, a circle (its centre plunged) and one hidden point that is
// counted but not written.
void plunProfileAndPoints(zxGoldenGeometry& geometry) {
    geometry.give("Profile", {zxPlunContour({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}})});
    geometry.give("Plungepoints",
                  {zxPlunPoint({1.25, 2, 3}), zxPlunPoint({9, 9, 9}, false), zxPlunCircle({5, 6, 0})});
}

// Scal's single profile, the flow's two profiles and its sync lines: the first links the profiles and
// turns them, the second is written as a sync line.
void scalProfilesAndSyncLines(zxGoldenGeometry& geometry) {
    const zxRef<zxCurveObject> first = zxScalSquare(0, 0, 10);
    geometry.give("Profile", {first});
    geometry.give("ProfilesFlow", {first, zxScalSquare(20, 0, 10)});
    geometry.give("Synclines", {zxScalLine({10.4, 5, 0}, {19.3, 5, 0}), zxScalLine({10, 8, 1}, {20, 8, 2})});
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
        // Plun across the frame's X.
        zxGoldenCycle{"Plun", &vqZxNewPlunDef, plunEdits(2)},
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
                      zxGoldenCycle::eEditedFollows},
        // Scal's flow; without profiles (and without a directory) its calculation files fail as they must.
        zxGoldenCycle{"Scal", &vqZxNewScalDef, kScalEdits},
        // The same with the profiles and sync lines of its document: the default job along its one
        // profile, the edited one in the flow between two.
        zxGoldenCycle{"Scal", &vqZxNewScalDef, kScalEdits, zxGoldenCycle::eNoReference,
                      &scalProfilesAndSyncLines, "Scal-geometry"},
        // Plun with its document's plunge points: the default job across the frame's X, the edited one
        // along its profile.
        zxGoldenCycle{"Plun", &vqZxNewPlunDef, plunEdits(3), zxGoldenCycle::eNoReference,
                      &plunProfileAndPoints, "Plun-geometry"},
        // Curv has no stepover; it machines its document's contours, which its boundary file holds.
        zxGoldenCycle{"Curv",
                      &vqZxNewCurvDef,
                      {{"*AUFMASS", 0.2},
                       {"*SICHDIST", 7.5},
                       {"SpindleRPM", 4000},
                       {"Toolposition", 1},
                       {"*STEP_DOWN", 1.5},
                       {"Chamferheight", 0.5},
                       {"ClipOffset", 0.25}},
                      zxGoldenCycle::eNoReference,
                      &curvContours},
        // Zres rests on a reference job in its calculation files, so the default job follows one too.
        zxGoldenCycle{
            "Zres", &vqZxNewZresDef,
            with({{"*VERTZUSTEL", 2}, {"HorizontalOffset", 0.1}, {"*STEP_MODE", 3}, {"*BOUND_MODE", 0}}),
            zxGoldenCycle::eBothFollow}),
    [](const testing::TestParamInfo<zxGoldenCycle>& info) {
        std::string name = info.param.stem();
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
