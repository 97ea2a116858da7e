// The Scal cycle's profile feedback: the facade the host reaches, and the implementation that draws
// the one profile (or its offset contour) or the flow between two profiles of a job's set.
#pragma once

#include "zxProfileFeedback.h"

// The implementation: the shared drawing frame with Scal's items.
class vqCScalProfileFeedbackImpImp : public zxProfileFeedbackImp {
public:
    vqCScalProfileFeedbackImpImp();

    // True exactly for "Profile", "ProfilesFlow", "Offset", "RevProf1", "RevProf2", "Synclines",
    // "*BEARBEITRICHT", "*INV_RICHT" and "*INV_ZUST" (case-sensitive); false for null.
    bool isRelevantProperty(const char* name) override;

protected:
    ~vqCScalProfileFeedbackImpImp() override = default;

    // By "*BEARBEITRICHT" (3 when it cannot be read): direction 3 the single profile, any other the
    // flow; each in its own catch-all.
    void drawItems(const zxFeedbackCanvas& canvas) override;
};

// The facade, built only inside vqIfImp<vqCScalProfileFeedbackImp>.
class vqCScalProfileFeedbackImp : public zxProfileFeedbackFacade<vqCScalProfileFeedbackImpImp> {
public:
    vqCScalProfileFeedbackImp();

protected:
    ~vqCScalProfileFeedbackImp() override = default;
};

// The drawing's parts, over one canvas; each catches what it throws.
namespace zxScal {
// Direction 3: the one profile with its label, or its offset contour when "Offset" is not 0.
void drawSingleProfile(const zxFeedbackCanvas& canvas);
// Any other direction: both flow profiles, the path arrow at the start of each contour profile and
// the two stepover arrows from the first profile's start toward the second's.
void drawFlowProfiles(const zxFeedbackCanvas& canvas);
} // namespace zxScal
