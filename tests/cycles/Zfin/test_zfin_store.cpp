// A Zfin job in the document: its class tag, what save writes (version 6 with the boundary projection
// block and the milling surfaces), the projection object recreated through the application's object
// factory, restores of every stored version, the recovery scan of a broken projection block, the
// refusal of a class that is no direction object, failing blocks and cut streams; the consistency
// check and the changed paths.
#include "zfinJob.h"
#include "zxStoredFormKit.h"

#include "vqAssert.h"
#include "vqCPointData.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqIObjectFactory1.h"
#include "vqIPersistent1.h"
#include "vqIfGenValue.h"
#include "vqStoredBlockProbe.h"
#include "vqStoredBlocks.h"
#include "zxDocDescription.h"
#include "zxGenValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A host direction object that keeps its vector in the document: three texts.
class StoredDirection : public vqIVectorAssociate, public vqIPersistent1, public vqIUnknownImp {
public:
    static StoredDirection* create() { return new StoredDirection; }
    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override {
        void* face = nullptr;
        if (!std::strcmp(name, "vqIUnknown") || !std::strcmp(name, vqIVectorAssociate::kName))
            face = static_cast<vqIVectorAssociate*>(this);
        else if (!std::strcmp(name, vqIPersistent1::kName))
            face = static_cast<vqIPersistent1*>(this);
        if (face) _addRef();
        return face;
    }
    int accessState() override { return 0; }
    void getVector(double& x, double& y, double& z) override { x = v[0], y = v[1], z = v[2]; }
    const char* persistentClassName() override { return "TestDirection"; }
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override {
        if (sbFailSave) return nQarn::ifError;
        for (double c : v)
            if (stream->writeString(std::to_string(c).c_str()) != 0) return nQarn::ifError;
        return nQarn::ifOk;
    }
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override {
        ++snRestores;
        for (double& c : v) {
            vqCString text;
            if (stream->readString(text) != 0) return nQarn::ifError;
            c = std::strtod(text.c_str(), nullptr);
        }
        return nQarn::ifOk;
    }

    double v[3] = {0, 0, 1};
    static inline bool sbFailSave = false;
    static inline int snRestores = 0;

private:
    StoredDirection() = default;
    ~StoredDirection() override = default;
};

// A stored object that is no direction: whoever restores it counts.
class StoredOther : public vqIPersistent1, public vqIUnknownImp {
public:
    static StoredOther* create() { return new StoredOther; }
    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override {
        if (std::strcmp(name, "vqIUnknown") && std::strcmp(name, vqIPersistent1::kName)) return nullptr;
        _addRef();
        return static_cast<vqIPersistent1*>(this);
    }
    const char* persistentClassName() override { return "TestOther"; }
    nQarn::ifErrorStatus save(vqIDbOStream1*) override { return nQarn::ifOk; }
    nQarn::ifErrorStatus restore(vqIDbIStream1*) override {
        ++snRestores;
        return nQarn::ifOk;
    }
    static inline int snRestores = 0;

private:
    StoredOther() = default;
    ~StoredOther() override = default;
};

// The application's factory as the tests install it: it makes the two classes above.
class TestFactory : public vqIObjectFactory1 {
public:
    bool addRef() override { return true; }
    bool relRef() override { return true; }
    void* queryInterface(const char* name) override {
        return std::strcmp(name, kName) && std::strcmp(name, "vqIUnknown") ? nullptr : this;
    }
    nQarn::ifErrorStatus createObject(vqIAppDocument1* context, const char* className,
                                      vqIUnknown** object) override {
        mpContext = context;
        *object = nullptr;
        if (!std::strcmp(className, "TestDirection"))
            *object = static_cast<vqIVectorAssociate*>(StoredDirection::create());
        else if (!std::strcmp(className, "TestOther"))
            *object = static_cast<vqIPersistent1*>(StoredOther::create());
        if (*object) (*object)->addRef();
        return *object ? nQarn::ifOk : nQarn::ifError;
    }
    vqIAppDocument1* mpContext = nullptr;
};

const std::vector<std::string> kSaveBlocks = {
    "saveVersion", "saveStandardCfgParams", "saveFrameRef",      "saveToolRef",         "saveBoundaryset",
    "saveApprox",  "saveSafeSrfs",          "saveGeneralParams", "saveExtensionParams", "saveMillSurfs"};

class ZfinStore : public testing::Test, protected zxStoredFormFixture {
protected:
    ZfinStore() {
        vqAssertLogClear();
        StoredDirection::sbFailSave = false;
        StoredDirection::snRestores = 0;
        StoredOther::snRestores = 0;
        mDocument->application().setObjectFactory(&mFactory);
    }
    ~ZfinStore() override {
        mDocument->application().setObjectFactory(nullptr);
        vqAssertLogClear();
    }

    // The texts of the stored items, in order.
    std::vector<std::string> texts(const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        std::vector<std::string> out;
        vqCDbItem item;
        while (in->readItem(item) == 0)
            if (item.mnKind == vqCDbItem::eString) out.push_back(item.msText.str());
        return out;
    }
    static vqIfPtr<vqIVectorAssociate> projection(const ZfinJob& job) {
        return zxZfinAccessor(job.set()).getBoundProjection();
    }
    void giveProjection(const ZfinJob& job, double x, double y, double z) {
        StoredDirection* d = StoredDirection::create();
        d->v[0] = x, d->v[1] = y, d->v[2] = z;
        d->addRef();
        zxZfinAccessor(job.set()).setBoundProjection(
            vqIfPtr<vqIVectorAssociate>(static_cast<vqIVectorAssociate*>(d)));
        d->relRef();
    }

    // A Zfin job stored in the layout of the given version, the projection block given item by item.
    std::string storedJob(unsigned long version,
                          const std::vector<std::string>& projectionBlock = {"BndProj", "NULL", "BndProjEnd"},
                          bool millSurfaces = true) {
        zxStoredJobWriter w(mRegistry);
        w.version(version)
            .standard({{"*AUFMASS", "double", "0.5"}, {"MillingSurfaceBoundaries", "text", "old", 0}})
            .noLink("FrameRef")
            .noLink("ToolRef")
            .objects("Boundaryset", 0, {});
        if (version >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
        if (version >= 6) w.general({});
        if (version >= 3) w.extensions({});
        if (version >= 4)
            for (const std::string& t : projectionBlock)
                w.text(t.c_str());
        if (version >= 5 && millSurfaces) w.objects("MillSrfs", 0x21, {});
        return w.bytes();
    }

    TestFactory mFactory;
};

TEST_F(ZfinStore, ClassTagIsJobdefAtZfinAndAnEmptyProjectionIsStoredAsNull) {
    ZfinJob job(mDocument->model());
    EXPECT_STREQ(job.persistent()->persistentClassName(), "Jobdef@Zfin");
    EXPECT_EQ(job->mnLoadingMode, 0);
    const std::string bytes = save(job);
    EXPECT_EQ(calls(), kSaveBlocks);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCDbItem item;
    ASSERT_EQ(in->readItem(item), 0);
    EXPECT_STREQ(item.msText, "6");
    const std::vector<std::string> t = texts(bytes);
    const std::vector<std::string> block = {"BndProj", "NULL", "BndProjEnd", "MillSrfs"};
    EXPECT_NE(std::search(t.begin(), t.end(), block.begin(), block.end()), t.end());

    ZfinJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_TRUE(projection(restored).isNull());
    EXPECT_EQ(save(restored), bytes);
}

TEST_F(ZfinStore, TheProjectionObjectIsStoredByItsClassAndMadeAgainThroughTheFactory) {
    ZfinJob job(mDocument->model());
    giveProjection(job, 0.0, 0.6, 0.8);
    ASSERT_TRUE(propSet(job.set(), "*AUFMASS", 0.25));
    const std::string bytes = save(job);
    const std::vector<std::string> t = texts(bytes);
    const std::vector<std::string> block = {"BndProj", "TestDirection"};
    EXPECT_NE(std::search(t.begin(), t.end(), block.begin(), block.end()), t.end());

    ZfinJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    const vqIfPtr<vqIVectorAssociate> p = projection(restored);
    ASSERT_FALSE(p.isNull());
    EXPECT_NE(p.get(), projection(job).get()) << "a new object";
    double x = 0, y = 0, z = 0;
    p->getVector(x, y, z);
    EXPECT_EQ(y, 0.6);
    EXPECT_EQ(z, 0.8);
    EXPECT_NE(mFactory.mpContext, nullptr) << "made for the job's document";
    EXPECT_EQ(save(restored), bytes);
}

TEST_F(ZfinStore, AProjectionThatIsNotStoredIsSavedAsNull) {
    ZfinJob job(mDocument->model());
    giveProjection(job, 1, 0, 0);
    short flags = 0;
    ASSERT_TRUE(job.set()->getFlags("BoundProjection", flags));
    ASSERT_TRUE(job.set()->setFlags("BoundProjection", short(flags | 0x40)));
    const std::vector<std::string> t = texts(save(job));
    const std::vector<std::string> block = {"BndProj", "NULL", "BndProjEnd"};
    EXPECT_NE(std::search(t.begin(), t.end(), block.begin(), block.end()), t.end());
}

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> blocks; // the restore blocks read after the boundary set
    bool bBoundariesRemoved;
};

class ZfinStoreVersions : public ZfinStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(ZfinStoreVersions, ReadsTheBlocksOfTheStoredVersion) {
    const VersionCase& c = GetParam();
    ZfinJob job(mDocument->model());
    EXPECT_EQ(restoreRecorded(job, storedJob(c.nStored)), restoredBlocks({{"restoreBoundaryset"}, c.blocks}));
    double allowance = 0;
    EXPECT_TRUE(propGet(job.set(), "*AUFMASS", allowance));
    EXPECT_EQ(allowance, 0.5);
    EXPECT_EQ(job.set()->exists("MillingSurfaceBoundaries"), !c.bBoundariesRemoved);
}

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, ZfinStoreVersions,
    testing::Values(
        VersionCase{1, {}, false}, VersionCase{2, {"restoreApprox", "restoreSafeSrfs"}, false},
        VersionCase{3, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}, false},
        VersionCase{4, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}, false},
        VersionCase{
            5, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams", "restoreMillSurfs"}, true},
        VersionCase{6,
                    {"restoreApprox", "restoreSafeSrfs", "restoreGeneralParams", "restoreExtensionParams",
                     "restoreMillSurfs"},
                    true}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        return "Version" + std::to_string(info.param.nStored);
    });

// A refused question of the tool-type rule ends the rule and leaves the type standing: the end mill's
// vertical infeed stays free. Reopened by a user who refuses again, the job comes back as saved; its
// other questions refuse nothing while it restores.
TEST_F(ZfinStore, ATypeWhoseQuestionTheUserRefusedComesBackAsSaved) {
    const vqCMessageUserScope refusing;
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerNo);
    ZfinJob job(mDocument->model());
    // The milling area's link, which a restore reads after the parameters, runs the rule again.
    zxTestSetOwner* area = mObjects.owner("milling area");
    ASSERT_TRUE(job.set()->set(vqPrPropRef(kpMillAreaRef, job.set(), area->getPropertySet())));
    ASSERT_TRUE(propSet(job.set(), kpType, short(2)));
    short flags = 0;
    ASSERT_TRUE(job.set()->getFlags(kpVerticalInfeed, flags));
    ASSERT_EQ(flags & 0x2, 0) << "the refused rule fixed the vertical infeed";
    // A negative allowance the end mill cannot make, which the user takes.
    vqCMessageUser::setStandingAnswer("AlTooSmall", vqCMessageUser::eAnswerYes);
    ASSERT_TRUE(propSet(job.set(), "*AUFMASS", -0.5));
    const std::string bytes = save(job);

    vqCMessageUser::setStandingAnswer("AlTooSmall", vqCMessageUser::eAnswerNo);
    ZfinJob again(mDocument->model());
    ASSERT_EQ(restore(again, bytes), 0);
    EXPECT_TRUE(save(again) == bytes) << "the restored job saves other bytes";
}

TEST_F(ZfinStore, AVersionTheJobDoesNotKnowIsRefused) {
    ZfinJob job(mDocument->model());
    for (unsigned long version : {0ul, 7ul}) {
        EXPECT_EQ(restore(job, storedJob(version)), 2) << version;
        expectIdle(job);
    }
}

// The projection block's head must be there.
TEST_F(ZfinStore, AFirstTextOtherThanBndProjFailsTheRestore) {
    ZfinJob job(mDocument->model());
    EXPECT_EQ(restore(job, storedJob(6, {"Other", "NULL", "BndProjEnd"})), 2);
    expectIdle(job);
    ASSERT_FALSE(vqAssertLog().empty());
    EXPECT_NE(vqAssertLog().back().find("buffer==_TEXT(\"BndProj\")"), std::string::npos);
}

// A broken block does not lose the job: the restore reads on to the block's end and goes on.
struct RecoveryCase {
    const char* name;
    std::vector<std::string> block;
    bool factory;
    int answer;
    bool holdsNew; // the projection holds the object the block stored
    int restores;  // how often a direction object read from the stream
};

std::ostream& operator<<(std::ostream& os, const RecoveryCase& c) {
    return os << c.name;
}

class ZfinStoreRecovery : public ZfinStore, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(ZfinStoreRecovery, SkipsToTheBlocksEndAndKeepsTheOldProjection) {
    const RecoveryCase& c = GetParam();
    if (!c.factory) mDocument->application().setObjectFactory(nullptr);
    ZfinJob job(mDocument->model());
    giveProjection(job, 9, 9, 9);
    const vqIUnknown* before = projection(job).get();
    EXPECT_EQ(restore(job, storedJob(6, c.block)), c.answer);
    expectIdle(job);
    const vqIfPtr<vqIVectorAssociate> p = projection(job);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.get() != before, c.holdsNew);
    EXPECT_EQ(StoredDirection::snRestores, c.restores);
    if (c.answer == 0) {
        EXPECT_FALSE(job.set()->exists("MillingSurfaceBoundaries")) << "the rest was read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZfinStoreRecovery,
    testing::Values(
        RecoveryCase{"unknown_class", {"BndProj", "NoSuchClass", "1", "2", "BndProjEnd"}, true, 0, false, 0},
        RecoveryCase{
            "no_factory", {"BndProj", "TestDirection", "1", "2", "3", "BndProjEnd"}, false, 0, false, 0},
        RecoveryCase{"object_cannot_read", {"BndProj", "TestDirection", "1"}, true, 2, false, 1},
        RecoveryCase{"wrong_end_text",
                     {"BndProj", "TestDirection", "1", "2", "3", "Junk", "BndProjEnd"},
                     true,
                     0,
                     true,
                     1},
        RecoveryCase{"no_end_before_the_stream_ends", {"BndProj", "NoSuchClass", "1"}, true, 2, false, 0}),
    [](const testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

// The stored class name chooses the object the factory makes; only a direction object may read from
// the document.
TEST_F(ZfinStore, AStoredClassThatIsNoDirectionObjectIsRefusedBeforeItReads) {
    ZfinJob job(mDocument->model());
    EXPECT_EQ(restore(job, storedJob(6, {"BndProj", "TestOther", "BndProjEnd"})), 2);
    expectIdle(job);
    EXPECT_EQ(StoredOther::snRestores, 0);
    EXPECT_TRUE(projection(job).isNull());
}

TEST_F(ZfinStore, FailingMillingSurfacesAndProjectionWritesFailSaveAndRestore) {
    ZfinJob job(mDocument->model());
    const std::string bytes = save(job);
    vqFailStoredBlock("restoreMillSurfs");
    EXPECT_EQ(restore(job, bytes), 2);
    expectIdle(job);
    vqClearStoredBlockFaults();

    vqFailStoredBlock("saveMillSurfs");
    int status = 0;
    save(job, &status);
    EXPECT_EQ(status, 2);
    vqClearStoredBlockFaults();

    giveProjection(job, 1, 2, 3);
    StoredDirection::sbFailSave = true;
    save(job, &status);
    EXPECT_EQ(status, 2) << "the object's own save is tested";
    StoredDirection::sbFailSave = false;
    for (std::size_t writes = 0; writes < 40; ++writes) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        out->failAfter(writes);
        const int answer = job.persistent()->save(out->stream());
        if (answer == 0) break;
        EXPECT_EQ(answer, 2) << writes;
    }
}

// Every byte of Zfin's own blocks at the end (the projection block and the milling surfaces), and a
// sample of the common blocks before them, which every cycle's cut tests walk byte by byte.
TEST_F(ZfinStore, AStoredJobCutAtAnyByteAnswersTwoAndLeavesTheJobIdle) {
    ZfinJob saved(mDocument->model());
    giveProjection(saved, 0.5, 0.25, 0.125);
    const std::string whole = save(saved);
    const std::size_t ownBlocks = whole.rfind("BndProj", whole.rfind("BndProjEnd") - 1);
    ASSERT_NE(ownBlocks, std::string::npos);
    ZfinJob job(mDocument->model());
    expectCutsRefused(
        job, whole, [ownBlocks](std::size_t cut) { return cut + (cut + 16 < ownBlocks ? 7 : 1); },
        [](std::size_t) {});
}

// While the restore runs the frame rule holds back; the consistency check frees the compensation.
TEST_F(ZfinStore, TheConsistencyCheckRunsTheFrameAndProjectionRulesAroundTheControls) {
    ZfinJob job(mDocument->model());
    ASSERT_TRUE(job.set()->setFlags("PathCompensation", 0x23));
    ASSERT_TRUE(propSet(job.set(), "BoundProjectMode", short(1)));
    const int checks = job->mMillSrfsCtrl.consistencyCheckCount();
    job->consistencyCheck();
    EXPECT_EQ(job->mMillSrfsCtrl.consistencyCheckCount(), checks + 1);
    short flags = 0;
    ASSERT_TRUE(job.set()->getFlags("PathCompensation", flags));
    EXPECT_EQ(flags & 0x2, 0);
    ASSERT_TRUE(job.set()->getFlags("BoundProjection", flags));
    EXPECT_EQ(flags & 0x8, 0x8) << "an enabled projection without its object is marked";
}

TEST_F(ZfinStore, ChangedPathsReachTheModelAndTheStockApproximation) {
    mDocument->setPath(2, "/projects/zfin");
    ZfinJob job(mDocument->model());
    job->pathsChanged();
    EXPECT_STREQ(job->mModelApproxCtrl.lastPath(), "/projects/zfin");
    EXPECT_STREQ(job->mStockApproxCtrl.lastPath(), job->mModelApproxCtrl.lastPath());
}

// From a fuzz reproducer: the restore links the milling area again, which runs the milling area's rule
// and with it the vertical infeed's; under the plane detection ("*STEP_MODE" 2) the constant stepdown
// must stay off, or the reopened job is not the one saved.
TEST_F(ZfinStore, APlaneDetectionJobWithAMillingAreaSavesTheSameBytesWhenRestored) {
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(
        zxReadDocDescription(R"({"millingAreas": [{"name": "Pocket"}], "job": {"MillAreaRef": "Pocket"}})",
                             *mDocument, description, error))
        << error;
    ZfinJob job(mDocument->model());
    ASSERT_TRUE(zxAttachDocRefs(description, *mDocument, *job.set(), error)) << error;
    ASSERT_TRUE(propSet(job.set(), "*STEP_MODE", short(2)));
    short flags = 0;
    ASSERT_TRUE(job.set()->getFlags("*VERTZUSTEL", flags));
    ASSERT_EQ(flags & 0x1, 0x1) << "the plane detection takes the constant stepdown over";
    const std::string bytes = save(job);

    ZfinJob again(mDocument->model());
    ASSERT_EQ(restore(again, bytes), 0);
    ASSERT_TRUE(again.set()->getFlags("*VERTZUSTEL", flags));
    EXPECT_EQ(flags & 0x1, 0x1);
    EXPECT_TRUE(save(again) == bytes) << "the restored job saves other bytes";
}

// The seeds of the restore fuzz target: a new and an edited Zfin job as saved now, and the layouts of
// versions 1 to 5 (ZX_RESTORE_SEEDS names the directory).
TEST_F(ZfinStore, DISABLED_WriteRestoreFuzzSeeds) {
    const auto write = &zxWriteFirstFormatJob;
    mRegistry = nullptr;
    ZfinJob job(mDocument->model());
    write("zfin-v6-new", save(job));
    giveProjection(job, 0, 0.6, 0.8);
    EXPECT_TRUE(propSet(job.set(), "Plungepoint", vqCPointData(true, vqCGePoint(1.5, -2, 10))));
    write("zfin-v6-edited", save(job));
    for (unsigned long v = 1; v <= 5; ++v) {
        zxStoredJobWriter w(nullptr);
        w.version(v)
            .standard({{"JobType", "text", "Zfin", 0x2}, {"BoundProjectMode", "short", "1"}})
            .noLink("FrameRef")
            .noLink("ToolRef")
            .objects("Boundaryset", 0, {});
        if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
        if (v >= 3) w.extensions({});
        if (v >= 4) w.text("BndProj").text("TestDirection").text("0").text("0").text("1").text("BndProjEnd");
        if (v >= 5) w.objects("MillSrfs", 0x21, {});
        write("zfin-v" + std::to_string(v), w.bytes());
        ZfinJob old(mDocument->model());
        EXPECT_EQ(restore(old, w.bytes()), 0) << "version " << v;
    }
}

} // namespace
