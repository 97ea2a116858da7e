// A job's files written as one set: the geometry files (Curv's boundary, Plun's profile and plunge
// points, Scal's flow profiles and sync lines) and the parameter file that names them are replaced all
// together or not at all, whichever of them fails, also when the job's geometry gives a number that is
// not finite for one of them; a geometry file's name taken by a directory is refused, and a symbolic
// link stays a link.
#include "Curv/curvJob.h"
#include "Plun/plunJob.h"
#include "Scal/scalJob.h"

#include "vqFileLayer.h"
#include "vqFileWriteProbe.h"
#include "vqICfgIO1.h"
#include "vqIfPtr.h"
#include "zxCfgStreams.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A bulge too large to square: the chords of its arc are not finite.
constexpr double kHugeBulge = 1e160;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// A contour through the points whose first segment is an arc of a huge bulge.
zxRef<zxCurveObject> hugeArc(std::initializer_list<vqCGePoint> points, bool closed) {
    std::vector<zxCurveObject::Vertex> vertices;
    for (const vqCGePoint& p : points)
        vertices.push_back({p, vertices.empty() ? kHugeBulge : 0.0});
    return zxCurveObject::contour("arc", vertices, closed);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> folder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = entry.is_regular_file() ? bytesOf(entry.path()) : "<other>";
    return files;
}

// A job of one cycle with its geometry in one of two forms, which give different files.
struct GeometryJob {
    std::unique_ptr<zxCycleJob> mpJob;
    std::vector<zxRef<zxCurveObject>> mObjects; // kept alive while the job names them
    std::vector<std::string> mFiles;            // the geometry files of the first form, in write order
    std::function<void(GeometryJob&, int)> mShape;
    // The geometry of the first form but for one file's, which gives a number that is not finite.
    std::function<void(GeometryJob&, std::size_t file)> mHostile;

    vqIUnknown* unknown() const { return static_cast<vqIPofStatusCheck1*>(mpJob->get()); }
    void set(const char* name, double value) const { EXPECT_TRUE(mpJob->set()->setPropValueAs(name, value)); }
    void setContours(const char* name, const vqCContourSet& set) const {
        EXPECT_TRUE(mpJob->set()->setPropValueAs(name, set)) << name;
    }
    zxCurveObject* keep(zxRef<zxCurveObject> object) {
        mObjects.push_back(object);
        return object.get();
    }
};

GeometryJob curvJob(vqIZentroxModel1* model) {
    GeometryJob job{std::make_unique<CurvJob>(model), {}, {"1.bnd"}, {}, {}};
    job.mHostile = [](GeometryJob& j, std::size_t) {
        j.setContours("Contour",
                      zxCurvContoursOf({{j.keep(hugeArc({{0, 0, 0}, {10, 0, 10}}, false))->identity()}}));
    };
    job.mShape = [](GeometryJob& j, int form) {
        zxCurveObject* ramp = j.keep(zxCurvRamp(0, 10));
        if (form == 0) return j.setContours("Contour", zxCurvContoursOf({{ramp->identity()}}));
        zxCurveObject* square = j.keep(zxCurvContour({{0, 0, 2}, {10, 0, 2}, {10, 10, 2}}, true));
        j.setContours("Contour", zxCurvContoursOf({{ramp->identity()}, {square->identity()}}));
    };
    return job;
}

GeometryJob plunJob(vqIZentroxModel1* model) {
    GeometryJob job{std::make_unique<PlunJob>(model), {}, {"1.prf", "1.pnt"}, {}, {}};
    job.mHostile = [](GeometryJob& j, std::size_t file) {
        j.mShape(j, 0);
        if (file == 0)
            j.setContours("Profile", zxPlunSetOf({j.keep(hugeArc({{0, 0, 0}, {10, 0, 0}}, false))}));
        if (file == 1) j.setContours("Plungepoints", zxPlunSetOf({j.keep(zxPlunPoint({10, kNan, 3}))}));
    };
    job.mShape = [](GeometryJob& j, int form) {
        j.set("PlunStrat", 2);
        j.set("*BEARBEITRICHT", 3);
        const double x = form == 0 ? 10 : 30;
        zxCurveObject* profile = j.keep(zxPlunContour({{0, 0, 0}, {x, 0, 0}, {x, 5, 0}}));
        zxCurveObject* point = j.keep(zxPlunPoint({x, 2, 3}));
        j.setContours("Profile", zxPlunSetOf({profile}));
        j.setContours("Plungepoints", zxPlunSetOf({point}));
    };
    return job;
}

// The flow: the second form has larger profiles and one sync line more; the third has no sync lines,
// so that its write removes the sync-line file.
GeometryJob scalJob(vqIZentroxModel1* model) {
    GeometryJob job{std::make_unique<ScalJob>(model), {}, {"1.prf", "1.pr2", "1.snc"}, {}, {}};
    job.mHostile = [](GeometryJob& j, std::size_t file) {
        j.mShape(j, 0);
        if (file < 2) {
            const double x = file == 0 ? 0 : 20;
            zxCurveObject* arc =
                j.keep(hugeArc({{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 0}, {x, 10, 0}}, true));
            zxCurveObject* square = j.keep(zxScalSquare(file == 0 ? 20 : 0, 0, 10));
            j.setContours("ProfilesFlow", file == 0 ? zxScalSet({arc, square}) : zxScalSet({square, arc}));
        } else {
            vqCContourSet lines;
            lines.add(j.keep(zxScalLine({10.4, 5, 0}, {19.3, 5, 0}))->identity());
            lines.add(j.keep(zxScalLine({10, 8, 1}, {20, kNan, 2}))->identity());
            j.setContours("Synclines", lines);
        }
    };
    job.mShape = [](GeometryJob& j, int form) {
        j.set("*BEARBEITRICHT", 9);
        const double side = form == 0 ? 10 : 12;
        zxCurveObject* first = j.keep(zxScalSquare(0, 0, side));
        zxCurveObject* second = j.keep(zxScalSquare(20, 0, side));
        j.setContours("ProfilesFlow", zxScalSet({first, second}));
        vqCContourSet lines;
        if (form < 2) {
            lines.add(j.keep(zxScalLine({10.4, 5, 0}, {19.3, 5, 0}))->identity());
            lines.add(j.keep(zxScalLine({10, 8, 1}, {20, 8, 2}))->identity());
        }
        if (form == 1) lines.add(j.keep(zxScalLine({10, 9, 1}, {20, 9, 2}))->identity());
        j.setContours("Synclines", lines);
    };
    return job;
}

class GeometrySet : public testing::TestWithParam<GeometryJob (*)(vqIZentroxModel1*)> {
protected:
    GeometrySet() : mDir(zxTestTempDir("zxGeometrySet_")) { fs::create_directories(mDir); }
    ~GeometrySet() override {
        vqFailFileClose(-1);
        fs::remove_all(mDir);
    }

    // The job's files written into the folder as the host writes them: the parameter file's stream
    // over its file, the job's write, then the stream's close (failing when closeFails).
    bool write(const GeometryJob& job, bool closeFails = false) {
        vqIfPtr<vqICfgIO1> io(job.unknown());
        std::string error;
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile((mDir / io->cfgFileName()).string(), &error);
        EXPECT_TRUE(out) << error;
        if (closeFails) out->failClose();
        if (io->cfgWrite(out->unknown(), 3, reinterpret_cast<vqLongArg>(msDir.c_str())) != 0) {
            out->discard();
            return false;
        }
        return out->close() == 0;
    }

    fs::path mDir;
    std::string msDir = mDir.string();
    zxAgreeingUser mUser; // the change rules' questions answered yes
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

TEST_P(GeometrySet, AWriteThatFailsAnywhereLeavesEveryOldFileAndTheSetIsReplacedWhole) {
    GeometryJob job = GetParam()(mDocument->model());
    job.mShape(job, 0);
    ASSERT_TRUE(write(job));
    const std::map<std::string, std::string> old = folder(mDir);
    for (const std::string& name : job.mFiles)
        ASSERT_EQ(old.count(name), 1u) << name;

    job.mShape(job, 1);
    for (std::size_t k = 0; k <= job.mFiles.size(); ++k) {
        const bool geometry = k < job.mFiles.size();
        vqFailFileClose(geometry ? static_cast<int>(k) : -1);
        EXPECT_FALSE(write(job, !geometry)) << k;
        vqFailFileClose(-1);
        EXPECT_EQ(folder(mDir), old) << (geometry ? job.mFiles[k] : "the parameter file's close");
    }
    // Every path the parameter file names is there.
    const char* cfgName = vqIfPtr<vqICfgIO1>(job.unknown())->cfgFileName();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromText(old.at(cfgName));
    ASSERT_TRUE(in);
    for (const zxCfgRecord& record : in->remaining()) {
        if (record.msValue.rfind(msDir, 0) == 0) {
            EXPECT_TRUE(fs::exists(record.msValue)) << record.msKey;
        }
    }

    ASSERT_TRUE(write(job));
    const std::map<std::string, std::string> now = folder(mDir);
    ASSERT_EQ(now.size(), old.size());
    for (const auto& [name, bytes] : old)
        EXPECT_NE(now.at(name), bytes) << name << " was not replaced";
}

TEST_P(GeometrySet, ANumberThatIsNotFiniteInAnyOfItsFilesFailsTheWriteNamedAndLeavesEveryOldFile) {
    GeometryJob job = GetParam()(mDocument->model());
    job.mShape(job, 0);
    ASSERT_TRUE(write(job));
    const std::map<std::string, std::string> old = folder(mDir);
    for (std::size_t k = 0; k < job.mFiles.size(); ++k) {
        SCOPED_TRACE(job.mFiles[k]);
        job.mHostile(job, k);
        vqGeometryFileFailuresClear();
        EXPECT_FALSE(write(job));
        ASSERT_EQ(vqGeometryFileFailures().size(), 1u);
        const std::string& failure = vqGeometryFileFailures()[0];
        EXPECT_EQ(failure.rfind((mDir / job.mFiles[k]).string() + ": ", 0), 0u) << failure;
        EXPECT_NE(failure.find(" is not finite: "), std::string::npos) << failure;
        EXPECT_EQ(folder(mDir), old);
    }
    vqGeometryFileFailuresClear();
}

INSTANTIATE_TEST_SUITE_P(Cycles, GeometrySet, testing::Values(&curvJob, &plunJob, &scalJob),
                         [](const testing::TestParamInfo<GeometryJob (*)(vqIZentroxModel1*)>& info) {
                             return std::string(info.index == 0 ? "Curv" : info.index == 1 ? "Plun" : "Scal");
                         });

class GeometryTarget : public GeometrySet {};

TEST_F(GeometryTarget, AFileTheWriteRemovesGoesOnlyWithTheSet) {
    GeometryJob job = scalJob(mDocument->model());
    job.mShape(job, 0);
    ASSERT_TRUE(write(job));
    job.mShape(job, 2);
    EXPECT_FALSE(write(job, true));
    EXPECT_TRUE(fs::exists(mDir / "1.snc"));
    ASSERT_TRUE(write(job));
    EXPECT_FALSE(fs::exists(mDir / "1.snc"));
    EXPECT_TRUE(fs::exists(mDir / "1.pr2"));
}

TEST_F(GeometryTarget, ADirectoryOfTheNameIsRefusedAndStays) {
    GeometryJob job = curvJob(mDocument->model());
    job.mShape(job, 0);
    ASSERT_TRUE(write(job));
    const std::map<std::string, std::string> old = folder(mDir);
    fs::remove(mDir / "1.bnd");
    fs::create_directory(mDir / "1.bnd");
    job.mShape(job, 1);
    EXPECT_FALSE(write(job));
    EXPECT_TRUE(fs::is_directory(mDir / "1.bnd"));
    EXPECT_EQ(bytesOf(mDir / "zxCurv.cfg"), old.at("zxCurv.cfg"));
}

#if !defined(_WIN32)
TEST_F(GeometryTarget, ALinkOfTheNameStaysALinkToTheNewFile) {
    GeometryJob job = curvJob(mDocument->model());
    job.mShape(job, 0);
    fs::create_directory(mDir / "kept");
    fs::create_symlink("kept/boundary", mDir / "1.bnd");
    ASSERT_TRUE(write(job)) << "a link whose file is missing gets that file";
    const std::string first = bytesOf(mDir / "kept" / "boundary");
    EXPECT_EQ(first.rfind("ZXBND 1 8\n", 0), 0u);
    job.mShape(job, 1);
    ASSERT_TRUE(write(job));
    EXPECT_TRUE(fs::is_symlink(mDir / "1.bnd"));
    EXPECT_NE(bytesOf(mDir / "kept" / "boundary"), first);
}
#endif

} // namespace
