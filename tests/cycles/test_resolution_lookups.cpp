// The resolutions the cycles ask the host for: each file key, status check, drawing and rule takes the
// document's resolution of its kind, or the job's finer "*PRECISION", in place of the cycle's own
// starting value, and a changed setting reaches the status check.
#include "Curv/curvJob.h"
#include "Iso/isoJob.h"
#include "Plun/plunJob.h"
#include "Rmat/rmatJob.h"
#include "Scal/fbScal.h"
#include "Scal/scalJob.h"

#include "vqCCurveIfUtil.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
#include "vqIZxDocResolutions.h"
#include "zxCfgFileKit.h"
#include "zxDocument.h"
#include "zxGeometryCfgFixture.h"
#include "zxTmpGraphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One cycle's file key that carries a resolution, the text the key holds around it, and the job set-up
// that makes the job write it.
template <class Job> struct ResolutionFile : zxGeometryCfgFixture<Job> {
    // The key's value in the mode-3 file.
    std::string written(const char* key) {
        const std::vector<zxCfgRecord> file = this->write(3);
        const std::string* value = zxValueOf(file, key);
        return value ? *value : "(none)";
    }
    // The three ways the answer comes about: the document's default (the cycle's own starting value),
    // a coarser document setting under the job's tolerance, and the job's tolerance finer than the
    // setting.
    void expectResolutions(vqEResolution kind, const char* key, const std::string& prefix,
                           const std::string& byDefault) {
        EXPECT_EQ(written(key), prefix + byDefault) << "the document's default";
        ASSERT_TRUE(this->mDocument->setResolution(kind, 0.02));
        this->set("*PRECISION", 0.05);
        EXPECT_EQ(written(key), prefix + "0.02") << "the document's setting";
        this->set("*PRECISION", 0.004);
        EXPECT_EQ(written(key), prefix + "0.004") << "the job's finer tolerance";
    }
    // The status check against the file as it was calculated finds the job changed, by the key, once
    // the document's setting changes.
    void expectStatusFollows(vqEResolution kind, const char* key) {
        this->set("*PRECISION", 0.05);
        ASSERT_TRUE(this->mDocument->setResolution(kind, 0.02));
        _pofStatCfg settings = zxCalculatedFrom(this->write(3));
        short status = -1;
        ASSERT_EQ(this->mJob->pofStatusCheck(&status, &settings), 0);
        ASSERT_EQ(status, vqCPofStatusHelp::eUpToDate);
        ASSERT_TRUE(this->mDocument->setResolution(kind, 0.01));
        settings.mChanged.clear();
        ASSERT_EQ(this->mJob->pofStatusCheck(&status, &settings), 0);
        EXPECT_EQ(status, vqCPofStatusHelp::eChanged);
        EXPECT_EQ(settings.mChanged, std::vector<std::string>{key});
    }
};

using CurvResolution = ResolutionFile<CurvJob>;
using PlunResolution = ResolutionFile<PlunJob>;
using ScalResolution = ResolutionFile<ScalJob>;
using IsoResolution = ResolutionFile<IsoJob>;

TEST_F(CurvResolution, TheBoundaryAndItsStatusTakeTheContourResolution) {
    const zxRef<zxCurveObject> ramp = zxCurvRamp(0, 10);
    setContours("Contour", zxCurvContoursOf({{ramp->identity()}}));
    expectResolutions(vqEResolution::Contour, "*BOUNDARY_RES", "", "0.01");
    expectStatusFollows(vqEResolution::Contour, "*BOUNDARY_RES");
}

TEST_F(PlunResolution, TheProfileAndItsStatusTakeTheProfileResolution) {
    const zxRef<zxCurveObject> profile = zxPlunContour({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
    set("PlunStrat", 2);
    set("*BEARBEITRICHT", 3);
    setContours("Profile", zxPlunSetOf({profile.get()}));
    expectResolutions(vqEResolution::Profile, "*PROFIL_RES", "", "1e-04");
    expectStatusFollows(vqEResolution::Profile, "*PROFIL_RES");
}

TEST_F(ScalResolution, TheProfileAndItsStatusTakeTheProfileResolution) {
    const zxRef<zxCurveObject> square = zxScalSquare(0, 0, 10);
    setContours("Profile", zxScalSet({square.get()}));
    expectResolutions(vqEResolution::Profile, "*PROFIL_RES", "", "1e-04");
    expectStatusFollows(vqEResolution::Profile, "*PROFIL_RES");
}

TEST_F(IsoResolution, TheSurfacesAndTheirStatusTakeTheSurfaceResolution) {
    const zxRef<zxSurfaceObject> surface = zxIsoSurface(true, {1, 2, 3}, {0, 0, 1});
    ASSERT_TRUE(mJob.set()->setPropValueAs("Surfaces", zxIsoSurfacesOf({surface.get()})));
    expectResolutions(vqEResolution::Surface, "*SURFACE", "1 ", "0.001");
    expectStatusFollows(vqEResolution::Surface, "*SURFACE");
}

// Scal draws an offset profile ten times coarser than it writes it: with a profile resolution of
// 0.05 the circle's offset is the contour the host makes at 0.5.
class ScalResolutionDrawing : public zxRulesFixture<ScalJob> {
protected:
    std::size_t drawnPoints() {
        for (vqPrPropSetReactor* view : mpSet->views())
            if (auto* fb = dynamic_cast<vqCScalProfileFeedbackImp*>(view)) fb->showFeedback(true);
        const zxTmpGraphics& g = *mDocument->tmpGraphics().back();
        EXPECT_FALSE(g.primitives().empty());
        return g.primitives().empty() ? 0 : g.primitives()[0].mPoints.size();
    }
    // The host's offset of the circle at the tolerance, as a count of vertices.
    std::size_t offsetPoints(double tol) const {
        vqCGeContour* taken = nullptr;
        EXPECT_TRUE(vqCCurveIfUtil(mCircle->identity()).getGeContour(tol, taken));
        const std::unique_ptr<vqCGeContour> contour(taken);
        vqCGeContour* shifted = nullptr;
        EXPECT_TRUE(contour->getOffset(-2, vqCGeVector(0, 0, 1), tol, shifted));
        const std::unique_ptr<vqCGeContour> offset(shifted);
        return offset->points().size();
    }

    zxRef<zxCurveObject> mCircle =
        zxCurveObject::contour("circle", {{vqCGePoint(-10, 0, 0), 1.0}, {vqCGePoint(10, 0, 0), 1.0}}, true);
};

TEST_F(ScalResolutionDrawing, TheOffsetProfileIsDrawnAtTenTimesTheProfileResolution) {
    ASSERT_TRUE(mpSet->setPropValueAs("Profile", zxScalSet({mCircle.get()})));
    ASSERT_TRUE(edit("Offset", -2));
    EXPECT_EQ(drawnPoints(), offsetPoints(0.001)) << "the default 0.0001, drawn at 0.001";
    ASSERT_TRUE(mDocument->setResolution(vqEResolution::Profile, 0.05));
    ASSERT_TRUE(edit("*PRECISION", 0.05));
    const std::size_t coarse = drawnPoints();
    EXPECT_EQ(coarse, offsetPoints(0.5));
    EXPECT_LT(coarse, offsetPoints(0.05)) << "not drawn at the resolution itself";
}

// Rmat's boundaries count as touching within ten times the boundary resolution: a start point 0.2
// outside the other boundary is apart at the default (0.001) and on it at 0.05 (0.5).
class RmatResolution : public zxRulesFixture<RmatJob> {};

TEST_F(RmatResolution, TheDisjointCheckTakesTenTimesTheBoundaryResolution) {
    const zxRef<zxCurveObject> a = zxCurveObject::contour(
        "a", {{vqCGePoint(0, 0, 0), 0}, {vqCGePoint(20, 0, 0), 0}, {vqCGePoint(20, 20, 0), 0}}, true);
    const zxRef<zxCurveObject> b = zxCurveObject::contour(
        "b", {{vqCGePoint(20.2, 0, 0), 0}, {vqCGePoint(40, 0, 0), 0}, {vqCGePoint(40, 20, 0), 0}}, true);
    vqCContourSet boundaries;
    boundaries.add(a->identity());
    boundaries.add(b->identity());
    ASSERT_TRUE(mpSet->setPropValueAs("Boundary", boundaries));
    EXPECT_FALSE(mpList->has("BndNDisjunct"));

    ASSERT_TRUE(mDocument->setResolution(vqEResolution::Boundary, 0.05));
    ASSERT_TRUE(edit("*PRECISION", 0.05));
    mJob->consistencyCheck();
    EXPECT_TRUE(mpList->has("BndNDisjunct"));
    ASSERT_TRUE(edit("*PRECISION", 0.01));
    mJob->consistencyCheck();
    EXPECT_FALSE(mpList->has("BndNDisjunct")) << "the job's finer tolerance: 0.1";
}

} // namespace
