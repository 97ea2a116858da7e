// The stand-in's feedback classes.
#include "vqFeedbackImps.h"

#include "vqCCurveIfUtil.h"
#include "vqCCycleJobDefImp.h"
#include "vqIBaseTmpGraphics.h"
#include "vqJobProbe.h"
#include "vqTextCompare.h"

#include <cstdlib>
#include <memory>

namespace {
// Answers name with the face the table gives ("vqIUnknown" with the first), one reference added
// to the object's count; null for any other name.
struct vqCFbFace {
    const char* pszName;
    void* pFace;
};

template <std::size_t N> void* answer(const vqCFbFace (&faces)[N], vqIUnknownImp& count, const char* name) {
    if (!name) return nullptr;
    for (const vqCFbFace& f : faces) {
        if (stringCompare(f.pszName, name) != 0 && stringCompare("vqIUnknown", name) != 0) continue;
        count._addRef();
        return f.pFace;
    }
    return nullptr;
}

bool answerInto(void* face, void** out, vqIUnknownImp& count) {
    if (out) {
        *out = face;
    } else if (face) {
        count._relRef();
    }
    return face != nullptr;
}
} // namespace

bool vqCFbState::bind(const vqIfPtr<vqIZxObject1>& job, vqIUnknownImp& self) {
    if (mpJob || job.isNull()) return false;
    vqCCycleJobDefImp* base = dynamic_cast<vqCCycleJobDefImp*>(job.typed());
    if (!base) return false;
    mpJob = job.typed();
    if (base->adoptFeedback(self, &mpJob)) return true;
    mpJob = nullptr;
    return false;
}

void vqCNamedFbNames::set(const char* a, const char* b, const char* c) {
    ms[0] = a ? a : "";
    ms[1] = b ? b : "";
    ms[2] = c ? c : "";
}

const char* vqCNamedFbNames::at(int index) const {
    return index >= 0 && index < 3 ? ms[index].c_str() : "";
}

bool vqCStdFbImp::init(vqIfPtr<vqIZxObject1> job) {
    return mState.bind(job, *this);
}

void* vqCStdFbImp::queryInterface(const char* name) {
    const vqCFbFace faces[] = {{"vqINamedFeedback1", static_cast<vqINamedFeedback1*>(this)},
                               {"vqIFeedback1", static_cast<vqIFeedback1*>(this)},
                               {"vqIToolFeedback", static_cast<vqIToolFeedback*>(this)}};
    return answer(faces, *this, name);
}

bool vqCStdFbImp::queryInterface(const char* name, void** out) {
    return answerInto(queryInterface(name), out, *this);
}

bool vqCContoursetFbImp::init(vqIfPtr<vqIZxObject1> job, const char* name, const char* contoursName,
                              const char* positionsName, int color) {
    if (!mState.bind(job, *this)) return false;
    mNames.set(name, contoursName, positionsName);
    mnColor = color;
    return true;
}

void* vqCContoursetFbImp::queryInterface(const char* name) {
    const vqCFbFace faces[] = {{"vqINamedFeedback1", static_cast<vqINamedFeedback1*>(this)},
                               {"vqIFeedback1", static_cast<vqIFeedback1*>(this)}};
    return answer(faces, *this, name);
}

bool vqCContoursetFbImp::queryInterface(const char* name, void** out) {
    return answerInto(queryInterface(name), out, *this);
}

bool vqCSurfaceSetFbImp::init(vqIfPtr<vqIZxObject1> job, const char* name, const char* surfacesName) {
    if (!mState.bind(job, *this)) return false;
    mNames.set(name, surfacesName);
    return true;
}

void* vqCSurfaceSetFbImp::queryInterface(const char* name) {
    const vqCFbFace faces[] = {{"vqINamedFeedback1", static_cast<vqINamedFeedback1*>(this)},
                               {"vqIFeedback1", static_cast<vqIFeedback1*>(this)}};
    return answer(faces, *this, name);
}

bool vqCSurfaceSetFbImp::queryInterface(const char* name, void** out) {
    return answerInto(queryInterface(name), out, *this);
}

bool vqCSurfaceSetIsoFbImp::init(vqIfPtr<vqIZxObject1> job, const char* name) {
    if (!mState.bind(job, *this)) return false;
    mNames.set(name);
    return true;
}

void* vqCSurfaceSetIsoFbImp::queryInterface(const char* name) {
    const vqCFbFace faces[] = {{"vqINamedFeedback1", static_cast<vqINamedFeedback1*>(this)},
                               {"vqIFeedback1", static_cast<vqIFeedback1*>(this)}};
    return answer(faces, *this, name);
}

bool vqCSurfaceSetIsoFbImp::queryInterface(const char* name, void** out) {
    return answerInto(queryInterface(name), out, *this);
}

bool vqCPlungePointFbImp::init(vqIfPtr<vqIZxObject1> job, const char* name, const char* pointName) {
    if (!mState.bind(job, *this)) return false;
    mNames.set(name, pointName);
    return true;
}

void* vqCPlungePointFbImp::queryInterface(const char* name) {
    const vqCFbFace faces[] = {{"vqINamedFeedback1", static_cast<vqINamedFeedback1*>(this)},
                               {"vqIFeedback1", static_cast<vqIFeedback1*>(this)}};
    return answer(faces, *this, name);
}

bool vqCPlungePointFbImp::queryInterface(const char* name, void** out) {
    return answerInto(queryInterface(name), out, *this);
}

bool vqCSyncLineFeedbackImp::init(const char* name, vqIfPtr<vqIZxObject1> job) {
    if (!mState.bind(job, *this)) return false;
    msName = name ? name : "";
    return true;
}

void* vqCSyncLineFeedbackImp::queryInterface(const char* name) {
    const vqCFbFace faces[] = {{"vqIFeedback1", static_cast<vqIFeedback1*>(this)}};
    return answer(faces, *this, name);
}

bool vqCSyncLineFeedbackImp::queryInterface(const char* name, void** out) {
    return answerInto(queryInterface(name), out, *this);
}

bool vqCFbImpImp::init(vqIfPtr<vqIZxObject1> object) {
    if (mpObj || object.isNull()) return false;
    vqCCycleJobDefImp* base = dynamic_cast<vqCCycleJobDefImp*>(object.typed());
    if (!base) return false;
    mpObj = object.typed();
    if (base->adoptFeedback(*this, &mpObj)) return true;
    mpObj = nullptr;
    return false;
}

void vqCFbImpImp::showFeedback(bool show) {
    mState.showFeedback(show);
    try {
        if (show)
            this->show();
        else
            hide();
    } catch (...) {
    }
}

void vqCFbImpImp::redrawFor(const char* name) {
    if (!mState.isShown()) return;
    try {
        if (isRelevantProperty(name)) show();
    } catch (...) {
    }
}

void vqCFbImpImp::propertyAdded(const char* name, vqCPrPropertySet*) {
    redrawFor(name);
}
void vqCFbImpImp::propertyRemoved(const char* name, vqCPrPropertySet*) {
    redrawFor(name);
}
void vqCFbImpImp::propertyChanged(const char* name, vqCPrPropertySet*) {
    redrawFor(name);
}
void vqCFbImpImp::propertyFlagsChanged(const char* name, vqCPrPropertySet*) {
    redrawFor(name);
}

void vqCFbImpImp::propertySetDeleted(vqCPrPropertySet*) {
    clearFbData();
}

void vqCFbImpImp::clearFbData() {
    try {
        hide();
    } catch (...) {
    }
}

bool vqCFbImpImp::isRelevantProperty(const char*) {
    return false;
}
void vqCFbImpImp::show() {}
void vqCFbImpImp::hide() {}

nQarn::ifErrorStatus drawVector(vqIBaseTmpGraphics* graphics, const vqCGeVector& vector,
                                const vqCGePoint& point, double length, unsigned color, int style) {
    if (!graphics || vector.length() == 0.0) return nQarn::ifError;
    return graphics->addVector(point, vector, length, color, style);
}

namespace {
// The contour's polyline and, when there is one, its label at the start point moved by a tenth of its
// height along the frame's X and Y axes.
nQarn::ifErrorStatus drawLabelledContour(vqIBaseTmpGraphics* graphics, const vqCGeContour& contour,
                                         unsigned color, int weight, const char* label,
                                         const vqCGeMatrix& frame, double height, unsigned labelColor) {
    const std::vector<vqCGePoint>& points = contour.points();
    if (points.empty()) return nQarn::ifError;
    const nQarn::ifErrorStatus drawn = graphics->addPolyline(
        points.data(), static_cast<unsigned>(points.size()), contour.isClosed(), color, weight);
    if (drawn != nQarn::ifOk || !label) return drawn;
    vqCGePoint origin;
    vqCGeVector x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    x.normIt();
    y.normIt();
    const double shift = 0.1 * height;
    const vqCGePoint start = contour.startPoint();
    const vqCGePoint at(start.x() + shift * (x.x() + y.x()), start.y() + shift * (x.y() + y.y()),
                        start.z() + shift * (x.z() + y.z()));
    return graphics->addText(label, at, height, labelColor);
}
} // namespace

nQarn::ifErrorStatus drawContour(vqIBaseTmpGraphics* graphics, const vqIUnknownPtr& object, bool,
                                 unsigned color, int weight, const char* label, const vqCGeMatrix& frame,
                                 double height, unsigned labelColor, int, vqTArray<vqCGePoint>&) {
    if (!graphics) return nQarn::ifError;
    vqCGeContour* made = nullptr;
    if (!vqCCurveIfUtil(object).getGeContour(0.0001, made) || !made) return nQarn::ifError;
    const std::unique_ptr<vqCGeContour> contour(made);
    return drawLabelledContour(graphics, *contour, color, weight, label, frame, height, labelColor);
}

nQarn::ifErrorStatus drawContour(vqIBaseTmpGraphics* graphics, const vqCGeContour* contour, double, bool,
                                 unsigned color, int weight, const char* label, const vqCGeMatrix& frame,
                                 double height, unsigned labelColor, int, vqTArray<vqCGePoint>&) {
    if (!graphics || !contour) return nQarn::ifError;
    return drawLabelledContour(graphics, *contour, color, weight, label, frame, height, labelColor);
}

nQarn::ifErrorStatus drawPoint(vqIBaseTmpGraphics* graphics, const vqCGePoint& point, double size,
                               unsigned color, int) {
    if (!graphics) return nQarn::ifError;
    return graphics->addPoint(point, size, color);
}

nQarn::ifErrorStatus drawText(vqIBaseTmpGraphics* graphics, const char* text, const vqCGeMatrix& placement,
                              double height, unsigned color, int) {
    if (!graphics || !text) return nQarn::ifError;
    vqCGePoint origin;
    vqCGeVector x, y, z;
    placement.getCoordSystem(origin, x, y, z);
    return graphics->addText(text, origin, height, color);
}

// The shortage vqFailFeedbackAllocations arms.
extern int gnFeedbackAllocationsToFail;

void* vqCFbImpImp::operator new(std::size_t size) {
    void* memory = operator new(size, std::nothrow);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* vqCFbImpImp::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gnFeedbackAllocationsToFail > 0) {
        --gnFeedbackAllocationsToFail;
        return nullptr;
    }
    return std::malloc(size);
}

void vqCFbImpImp::operator delete(void* memory) noexcept {
    std::free(memory);
}
void vqCFbImpImp::operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
