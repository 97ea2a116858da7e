// The Plun cycle's profile feedback: the facade the host reaches, and the implementation that draws
// the machining and stepover directions, the profile and the plunge points of a job's set.
#pragma once

#include "zxProfileFeedback.h"

// The implementation: the shared drawing frame with Plun's items.
class vqCPlunProfileFeedbackImpImp : public zxProfileFeedbackImp {
public:
    vqCPlunProfileFeedbackImpImp();

    // True exactly for "*INV_RICHT", "*INV_ZUST", "*BEARBEITRICHT", "Profile" and "Plungepoints"
    // (case-sensitive); false for null.
    bool isRelevantProperty(const char* name) override;

protected:
    ~vqCPlunProfileFeedbackImpImp() override = default;

    // The direction arrows by "*BEARBEITRICHT" (read through the accessor: when it cannot be read the
    // drawing ends), then the plunge-point arrows; each in its own catch-all.
    void drawItems(const zxFeedbackCanvas& canvas) override;
};

// The facade, built only inside vqIfImp<vqCPlunProfileFeedbackImp>.
class vqCPlunProfileFeedbackImp : public zxProfileFeedbackFacade<vqCPlunProfileFeedbackImpImp> {
public:
    vqCPlunProfileFeedbackImp();

protected:
    ~vqCPlunProfileFeedbackImp() override = default;
};

// The drawing's parts, over one canvas; each catches what it throws.
namespace zxPlun {
// Directions 1 and 2: both arrows from M x (2 Size, 0, 0), length Size.
void drawAxisArrows(const zxFeedbackCanvas& canvas, short direction);
// Direction 3: the one profile with its label and the arrows along it.
void drawProfileArrows(const zxFeedbackCanvas& canvas);
// Every plunge point or circle, last first: an arrow of Size / 2 down onto the point.
void drawPlungeArrows(const zxFeedbackCanvas& canvas);
} // namespace zxPlun
