// The job data utility's resolution lookups: the document's settings, held to the job's tolerance.
#include "vqCPrPropertySet.h"
#include "vqCPropertySetUtil.h"
#include "vqIZentroxModel1.h"
#include "vqIZxDocResolutions.h"
#include "vqIZxJobDef1.h"
#include "vqPrPropSetReactor.h"

#include <algorithm>

namespace {
// The settings of the document of the job that owns the set; null when the set has no job, the job
// no model yet (a job learns its model while it initializes) or the model keeps no settings.
vqIfPtr<vqIZxDocResolutions> documentResolutions(vqCPrPropertySet& set) {
    void* answer = nullptr;
    if (!set.controller() || !set.controller()->queryInterface(vqIZxJobDef1::kName, &answer) || !answer)
        return vqIfPtr<vqIZxDocResolutions>();
    vqIfPtr<vqIZxJobDef1> job;
    job.attach(static_cast<vqIZxJobDef1*>(answer));
    vqIfPtr<vqIZentroxModel1> model;
    job->getModel(model.out());
    return vqIfPtr<vqIZxDocResolutions>(model);
}
} // namespace

bool vqCJobDataUtil::lookUp(vqEResolution kind, double& out, const char* name) {
    double tolerance = 0;
    if (!mpSet || !name || !mpSet->getPropValueAs(name, tolerance) || !(tolerance > 0)) return false;
    const vqIfPtr<vqIZxDocResolutions> settings = documentResolutions(*mpSet);
    double resolution = 0;
    if (settings.isNull() || !settings->getResolution(kind, resolution) || !(resolution > 0)) return false;
    out = std::min(resolution, tolerance);
    return true;
}

bool vqCJobDataUtil::getBoundaryResolution(double& out, const char* name) {
    return lookUp(vqEResolution::Boundary, out, name);
}
bool vqCJobDataUtil::getContourResolution(double& out, const char* name) {
    return lookUp(vqEResolution::Contour, out, name);
}
bool vqCJobDataUtil::getProfileResolution(double& out, const char* name) {
    return lookUp(vqEResolution::Profile, out, name);
}
bool vqCJobDataUtil::getSurfaceResolution(double& out, const char* name) {
    return lookUp(vqEResolution::Surface, out, name);
}
