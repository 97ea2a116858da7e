// The Scal cycle's profile feedback.
#include "fbScal.h"

#include "vqTextCompare.h"
#include "zxAssert.h"

#include <new>

namespace {
const char kSource[] = "fbScal";
} // namespace

vqCScalProfileFeedbackImp::vqCScalProfileFeedbackImp() {
    mpImp = new (std::nothrow) vqCScalProfileFeedbackImpImp;
    zxAssert(mpImp != nullptr, "mpImp", kSource, 684);
    mpImp->_addRef();
}

vqCScalProfileFeedbackImp::~vqCScalProfileFeedbackImp() {
    if (mpImp) mpImp->_relRef();
    mpImp = nullptr;
}

void* vqCScalProfileFeedbackImp::queryInterface(const char* name) {
    if (!name || (stringCompare(name, "vqIFeedback1") != 0 && stringCompare(name, "vqIUnknown") != 0))
        return nullptr;
    _addRef();
    return static_cast<vqIFeedback1*>(this);
}

bool vqCScalProfileFeedbackImp::queryInterface(const char* name, void** out) {
    if (!out) return false;
    *out = queryInterface(name);
    return *out != nullptr;
}

// A facade always has its implementation: the constructor throws without one.
void vqCScalProfileFeedbackImp::activate(bool active) {
    mpImp->activate(active);
}
bool vqCScalProfileFeedbackImp::isActive() {
    return mpImp->isActive();
}
void vqCScalProfileFeedbackImp::showFeedback(bool show) {
    mpImp->showFeedback(show);
}
bool vqCScalProfileFeedbackImp::isShown() {
    return mpImp->isShown();
}
void vqCScalProfileFeedbackImp::showFeedbackPermanent(bool show) {
    mpImp->showFeedbackPermanent(show);
}
int vqCScalProfileFeedbackImp::permanentCount() {
    return mpImp->permanentCount();
}
