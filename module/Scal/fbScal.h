// The Scal cycle's profile feedback: the facade the host reaches, and the implementation it draws with.
#pragma once

#include "vqFeedbackImps.h"
#include "vqIFeedback1.h"
#include "vqIUnknownImp.h"
#include "vqPrPropSetReactor.h"

// The implementation, on the host's feedback base, which carries its own count.
class vqCScalProfileFeedbackImpImp : public vqCFbImpImp {
public:
    vqCScalProfileFeedbackImpImp() = default;

protected:
    ~vqCScalProfileFeedbackImpImp() override = default;
};

// The facade, built only inside vqIfImp<vqCScalProfileFeedbackImp>. It holds one reference on its
// implementation mpImp from construction to destruction; when the implementation cannot be
// allocated, the constructor fails the assertion "mpImp" and throws, leaving nothing behind. Its
// vqIFeedback1 operations forward to the implementation.
class vqCScalProfileFeedbackImp : public vqPrPropSetReactor, public vqIUnknownImp, public vqIFeedback1 {
public:
    vqCScalProfileFeedbackImp();

    // "vqIFeedback1" and "vqIUnknown" (with regard to case) answer the vqIFeedback1 face with one
    // reference added; any other name answers null.
    void* queryInterface(const char* name) override;
    // The reactor's form: *out receives the answer of the vqIFeedback1 query.
    bool queryInterface(const char* name, void** out) override;

    void activate(bool active) override;
    bool isActive() override;
    void showFeedback(bool show) override;
    bool isShown() override;
    void showFeedbackPermanent(bool show) override;
    int permanentCount() override;

    vqCScalProfileFeedbackImpImp* mpImp = nullptr;

protected:
    ~vqCScalProfileFeedbackImp() override;
};
