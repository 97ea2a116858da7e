// An Iso job made by its factory: the surface and iso-line feedback after the standard one, the
// surface check at the end of initialize and before the controls in every consistency check.
#include "isoJob.h"

#include "vqFeedbackImps.h"
#include "vqJobProbe.h"
#include "zxDocument.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<const vqIUnknownImp*> gAdopted;
void recordAdoption(const vqCJobEvent& event, void*) {
    if (event.eKind == vqEJobEvent::FeedbackAdopted)
        gAdopted.push_back(static_cast<const vqIUnknownImp*>(event.pObject));
}

TEST(IsoJob, InitializeShowsTheSurfacesAndTheirIsoLinesAfterTheStandardFeedback) {
    zxRef<zxDocument> document = zxDocument::metric();
    gAdopted.clear();
    vqSetJobObserver(&recordAdoption, nullptr);
    IsoJob job(document->model());
    vqSetJobObserver(nullptr, nullptr);
    ASSERT_EQ(gAdopted.size(), 3u);
    EXPECT_NE(dynamic_cast<const vqCStdFbImp*>(gAdopted[0]), nullptr);
    const auto* surfaces = dynamic_cast<const vqCSurfaceSetFbImp*>(gAdopted[1]);
    ASSERT_NE(surfaces, nullptr);
    EXPECT_STREQ(const_cast<vqCSurfaceSetFbImp*>(surfaces)->name(), "Surfaces");
    EXPECT_STREQ(surfaces->propertyName(1), "Surfaces");
    const auto* iso = dynamic_cast<const vqCSurfaceSetIsoFbImp*>(gAdopted[2]);
    ASSERT_NE(iso, nullptr);
    EXPECT_STREQ(const_cast<vqCSurfaceSetIsoFbImp*>(iso)->name(), "Surfaces_iso");
    EXPECT_EQ(job->feedbackCount(), 3u);
    gAdopted.clear();
}

TEST(IsoJob, ANewJobAlreadyMissesItsSurfaces) {
    zxRef<zxDocument> document = zxDocument::metric();
    IsoJob job(document->model());
    EXPECT_TRUE(job->messageList().has("MissingSurfs"));
    EXPECT_FALSE(job.set()->exists("IntendedModel"));
}

// The controls are checked with the face point already brought up to date.
struct ControlCheck {
    IsoJob* pJob;
    std::vector<bool> facePointThere;
};
void recordControlCheck(const vqCJobEvent& event, void* context) {
    auto* check = static_cast<ControlCheck*>(context);
    if (event.eKind == vqEJobEvent::ApproxChecked || event.eKind == vqEJobEvent::SurfacesChecked ||
        event.eKind == vqEJobEvent::MillSurfacesChecked)
        check->facePointThere.push_back(check->pJob->set()->exists("FACEPOINT"));
}

TEST(IsoJob, ConsistencyCheckRunsTheSurfaceCheckBeforeTheControls) {
    zxRef<zxDocument> document = zxDocument::metric();
    IsoJob job(document->model());
    const zxRef<zxSurfaceObject> surface = zxIsoSurface(true, {1, 2, 3});
    ASSERT_TRUE(job.set()->setPropValueAs("Surfaces", zxIsoSurfacesOf({surface.get()})));
    // A face point lost since, as when the surface was edited where no rule saw it.
    ASSERT_TRUE(job.set()->remove("FACEPOINT"));
    ControlCheck check{&job, {}};
    vqSetJobObserver(&recordControlCheck, &check);
    job->consistencyCheck();
    vqSetJobObserver(nullptr, nullptr);
    EXPECT_EQ(check.facePointThere, (std::vector<bool>{true, true, true}));
}

} // namespace
