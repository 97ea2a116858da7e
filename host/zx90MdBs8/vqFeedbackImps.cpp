// The stand-in's feedback classes.
#include "vqFeedbackImps.h"

#include "vqCColor.h"
#include "vqCCurveIfUtil.h"
#include "vqCCycleJobDefImp.h"
#include "vqCGeContour.h"
#include "vqCIUnknownSet.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqCSurfaceIfUtil.h"
#include "vqIAppDocument1.h"
#include "vqIBaseDocument1.h"
#include "vqIBaseTmpGraphics.h"
#include "vqIfGenValue.h"
#include "vqJobProbe.h"
#include "vqTextCompare.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {
// Answers name with the face the table gives ("vqIUnknown" with the first), one reference added
// to the object's count; null for any other name.
struct vqCFbFace {
    const char* pszName;
    // The pointer is cast to its interface before it becomes void: with several bases each
    // interface can sit at another address inside the object, and a void pointer can no longer be
    // adjusted.
    void* pFace;
};

// Takes the table by reference so that its length N is deduced. A null name gives null and leaves
// the count alone.
template <std::size_t N> void* answer(const vqCFbFace (&faces)[N], vqIUnknownImp& count, const char* name) {
    if (!name) return nullptr;
    for (const vqCFbFace& f : faces) {
        // The second comparison does not depend on the row, so "vqIUnknown" matches at the first
        // one. The first row is therefore the object's identity, and reordering a table changes
        // the pointer that callers get for it.
        if (stringCompare(f.pszName, name) != 0 && stringCompare("vqIUnknown", name) != 0) continue;
        count._addRef();
        return f.pFace;
    }
    return nullptr;
}

// Turns the pointer form of a query into the bool form. The face arrives with the reference that
// answer() added: it passes to the caller through out, which is set to null for an unknown name.
bool answerInto(void* face, void** out, vqIUnknownImp& count) {
    if (out) {
        *out = face;
    } else if (face) {
        // With no out nobody receives the reference, so it is given back here; the call then only
        // tells whether the face exists.
        count._relRef();
    }
    return face != nullptr;
}
} // namespace

// Ties the state to one job for good: once bound, a further call returns false and the first job
// stays. The feedback's init methods return false on that result before they store anything.
bool vqCFbState::bind(const vqIfPtr<vqIZxObject1>& job, vqIUnknownImp& self, vqIFeedback1* face) {
    if (mpJob || job.isNull()) return false;
    vqCCycleJobDefImp* base = dynamic_cast<vqCCycleJobDefImp*>(job.typed());
    // Adoption is a method of vqCCycleJobDefImp, so a job of another implementation is refused
    // even though it offers vqIZxObject1.
    if (!base) return false;
    // Set before the adoption because the job is given the address of this member, not its value.
    // If the job declines, the member goes back to null, so a later bind can try again.
    mpJob = job.typed();
    if (base->adoptFeedback(self, &mpJob, face)) return true;
    mpJob = nullptr;
    return false;
}

// Gives back the reference that newGraphics() counted, when a drawing is still up.
vqCFbState::~vqCFbState() {
    if (mpGraphics) mpGraphics->relRef();
}

namespace {
// A new temporary graphics of the job's document, counted for the caller; null when it has none.
vqIBaseTmpGraphics* newGraphics(vqIZxObject1& job) {
    // Each answer is taken into its pointer as the statement that asked for it ends.
    vqIfPtr<vqIAppDocument1> document;
    job.getAppDocument(document.out());
    if (document.isNull()) return nullptr;
    vqIfPtr<vqIBaseDocument1> base;
    document->getBaseDocument(base.out());
    // A raw pointer, since its reference is handed on to showFeedback(), which keeps it in
    // mpGraphics.
    vqIBaseTmpGraphics* graphics = nullptr;
    if (base.isNull() || base->getTmpGraphics(&graphics) != nQarn::ifOk) return nullptr;
    return graphics;
}

// Reads what a drawing needs from the job's properties, with a usable default for each that is
// absent, so the draw methods need no checks of their own for the frame.
vqCFbCanvas canvasOf(vqIBaseTmpGraphics* graphics, vqCPrPropertySet& set) {
    vqCFbCanvas canvas{graphics, set, vqCGeMatrix(), 0.0};
    // Assigned again after a failed read, so that nothing the read may have left in the matrix is
    // used.
    if (!set.getPropValueAs("FrameRef/Matrix", canvas.frame)) canvas.frame = vqCGeMatrix();
    // Written as "not greater than zero" so that nan is caught too; a plain "<= 0.0" would let it
    // through. A diameter of -3, 0 or nan becomes 0, which the draw code takes as no tool circle.
    if (!set.getPropValueAs("Tool/Diameter", canvas.diameter) || !(canvas.diameter > 0.0))
        canvas.diameter = 0.0;
    return canvas;
}
} // namespace

// Drops the old drawing on each call and builds a new one when show is true, so showing twice
// replaces the picture instead of adding to it, and hiding is the drop alone.
void vqCFbState::showFeedback(bool show, const Drawing& draw) {
    // Records what was asked for, not whether anything could be drawn: it is set even without a
    // job, a property set or graphics.
    mbShown = show;
    // The member is null before the reference is released, so it does not point at a released
    // object while relRef() runs.
    if (mpGraphics) std::exchange(mpGraphics, nullptr)->relRef();
    vqCPrPropertySet* set = show && mpJob ? mpJob->getPropertySet() : nullptr;
    if (!set) return;
    try {
        mpGraphics = newGraphics(*mpJob);
        if (!mpGraphics) return;
        // The canvas is made anew here, so a repeated show picks up the current frame and tool
        // diameter.
        draw(canvasOf(mpGraphics, *set));
        mpGraphics->update(1);
    } catch (...) {
        // What was drawn stays in the graphics.
    }
}

// A null name becomes an empty text, which is why at() can hand out a valid string for every slot.
void vqCNamedFbNames::set(const char* a, const char* b, const char* c) {
    ms[0] = a ? a : "";
    ms[1] = b ? b : "";
    ms[2] = c ? c : "";
}

// Slot 0 is the feedback's name; slot 1 is the property that the contour, surface and plunge point
// classes draw from. An index outside 0 to 2 gives an empty text. The pointer is good until set()
// changes that slot.
const char* vqCNamedFbNames::at(int index) const {
    return index >= 0 && index < 3 ? ms[index].c_str() : "";
}

// There are no names to keep, so the binding alone decides the result.
bool vqCStdFbImp::init(vqIfPtr<vqIZxObject1> job) {
    return mState.bind(job, *this, static_cast<vqIFeedback1*>(this));
}

void* vqCStdFbImp::queryInterface(const char* name) {
    // The named face comes first and so also answers for "vqIUnknown".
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
    // Binding comes first so that a refused call, such as a second init, leaves the names and the
    // colour as they were.
    if (!mState.bind(job, *this, this)) return false;
    mNames.set(name, contoursName, positionsName);
    // Kept as an index and turned into a colour at each draw, where 2 stands in for an index that
    // is not accepted.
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
    if (!mState.bind(job, *this, this)) return false;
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

// Takes no property name: draw() derives it from the feedback's own name.
bool vqCSurfaceSetIsoFbImp::init(vqIfPtr<vqIZxObject1> job, const char* name) {
    if (!mState.bind(job, *this, this)) return false;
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
    if (!mState.bind(job, *this, this)) return false;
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

// The one name given is also the contour set property that draw() reads.
bool vqCSyncLineFeedbackImp::init(const char* name, vqIfPtr<vqIZxObject1> job) {
    if (!mState.bind(job, *this, this)) return false;
    msName = name ? name : "";
    return true;
}

void* vqCSyncLineFeedbackImp::queryInterface(const char* name) {
    // With a single row, this face answers for "vqIUnknown" as well, and a query for the named
    // feedback gives null.
    const vqCFbFace faces[] = {{"vqIFeedback1", static_cast<vqIFeedback1*>(this)}};
    return answer(faces, *this, name);
}

bool vqCSyncLineFeedbackImp::queryInterface(const char* name, void** out) {
    return answerInto(queryInterface(name), out, *this);
}

// Follows the same steps as vqCFbState::bind(), but on mpObj and without passing a face; mState is
// not bound here.
bool vqCFbImpImp::init(vqIfPtr<vqIZxObject1> object) {
    if (mpObj || object.isNull()) return false;
    vqCCycleJobDefImp* base = dynamic_cast<vqCCycleJobDefImp*>(object.typed());
    if (!base) return false;
    mpObj = object.typed();
    if (base->adoptFeedback(*this, &mpObj)) return true;
    mpObj = nullptr;
    return false;
}

// The state is told first, so its flag already holds the new value when show() or hide() runs. An
// exception from either ends here and does not undo the flag.
void vqCFbImpImp::showFeedback(bool show) {
    mState.showFeedback(show);
    try {
        // The parameter hides the method of the same name, hence the explicit this.
        if (show)
            this->show();
        else
            hide();
    } catch (...) {
    }
}

// Common end of the four property notifications. Nothing is done while hidden. A redraw calls
// show() with no hide() before it, so a show() that draws must itself replace its earlier picture.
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

// Takes the picture away but does not touch the shown flag in mState.
void vqCFbImpImp::propertySetDeleted(vqCPrPropertySet*) {
    clearFbData();
}

void vqCFbImpImp::clearFbData() {
    try {
        hide();
    } catch (...) {
    }
}

// With this answer redrawFor() does not reach show(); a class that draws from properties has to
// name them by overriding it.
bool vqCFbImpImp::isRelevantProperty(const char*) {
    return false;
}
void vqCFbImpImp::show() {}
void vqCFbImpImp::hide() {}

nQarn::ifErrorStatus drawVector(vqIBaseTmpGraphics* graphics, const vqCGeVector& vector,
                                const vqCGePoint& point, double length, unsigned color, int style) {
    // A vector of length zero has no direction to draw. The drawn length is the separate argument,
    // so the vector's own length does not matter otherwise.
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
    // A null label is a normal case and returns the polyline's status; an empty text is still
    // added as a label.
    if (drawn != nQarn::ifOk || !label) return drawn;
    vqCGePoint origin;
    vqCGeVector x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    // Unit axes keep the label's shift tied to its height, whatever scale the frame has.
    x.normIt();
    y.normIt();
    // For height 5 the shift is 0.5: with the world axes as frame, a contour starting at (10, 20,
    // 0) gets its label at (10.5, 20.5, 0).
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
    // Owns the contour made for this call before anything is drawn, so it is freed on every way
    // out, an exception included.
    const std::unique_ptr<vqCGeContour> contour(made);
    return drawLabelledContour(graphics, *contour, color, weight, label, frame, height, labelColor);
}

// Draws a contour that stays the caller's. The unnamed parameters have no effect.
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
    // Only the origin is used afterwards, so a rotation or scale in the placement does not turn or
    // resize the text.
    placement.getCoordSystem(origin, x, y, z);
    return graphics->addText(text, origin, height, color);
}

// The shortage vqFailFeedbackAllocations arms.
extern int gnFeedbackAllocationsToFail;

// Goes through the nothrow form so that an armed shortage reaches both kinds of new, here as
// std::bad_alloc.
void* vqCFbImpImp::operator new(std::size_t size) {
    void* memory = operator new(size, std::nothrow);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* vqCFbImpImp::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Each failure uses up one of the armed count: with 2 armed, the next two allocations fail and
    // the third reaches malloc.
    if (gnFeedbackAllocationsToFail > 0) {
        --gnFeedbackAllocationsToFail;
        return nullptr;
    }
    return std::malloc(size);
}

// Must stay paired with the malloc in operator new.
void vqCFbImpImp::operator delete(void* memory) noexcept {
    std::free(memory);
}
// The language calls this form when a constructor throws after a nothrow new; without it that
// memory would not be released.
void vqCFbImpImp::operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

// ---- What the host's feedback classes draw (see each class) ------------------------------------

namespace {
constexpr int kDrawStyle = 1;
// Each chord spans 7.5 degrees, so the polygon stays within about 0.2 percent of the radius:
// roughly 0.01 for a diameter of 10.
constexpr int kCircleChords = 48;
// The arc cosine of -1 is pi, so this is a full turn in radians.
const double kTurn = 2.0 * std::acos(-1.0);

// The fallback's own result is not looked at, so callers pass a constant index there; those with a
// fixed colour pass it twice.
unsigned acadColour(int index, int fallback) {
    vqCColor colour;
    if (!colour.setFromAcadColorIndex(index)) colour.setFromAcadColorIndex(fallback);
    return colour.colorValue();
}

// The parameter t is a distance only when v has length 1, so callers normalize their directions
// first.
vqCGePoint along(const vqCGePoint& p, const vqCGeVector& v, double t) {
    return vqCGePoint(p.x() + t * v.x(), p.y() + t * v.y(), p.z() + t * v.z());
}

// The frame's origin and axes, with the axes brought to length 1 so that sizes measured along them
// do not grow or shrink with a scaled frame.
struct vqCFbAxes {
    vqCGePoint origin;
    vqCGeVector x, y, z;
    explicit vqCFbAxes(const vqCGeMatrix& frame) {
        frame.getCoordSystem(origin, x, y, z);
        x.normIt();
        y.normIt();
        z.normIt();
    }
};

void drawPolyline(const vqCFbCanvas& canvas, std::vector<vqCGePoint> points, bool closed, unsigned colour) {
    const vqCGeContour contour(std::move(points), closed);
    // Fills a parameter that drawContour() requires but does not use.
    vqTArray<vqCGePoint> none(8);
    drawContour(canvas.graphics, &contour, 0.0001, false, colour, kDrawStyle, nullptr, canvas.frame, 0.0, 0,
                0, none);
}

// A circle of the diameter about the centre in the frame's XY plane.
void drawCircle(const vqCFbCanvas& canvas, const vqCGePoint& centre, double diameter, unsigned colour) {
    const vqCFbAxes axes(canvas.frame);
    std::vector<vqCGePoint> points;
    for (int k = 0; k < kCircleChords; ++k) {
        // The product with k is a double before the division, so no fraction is lost: k = 12 gives
        // a quarter turn, a point half a diameter along Y. The last k is 47; the closed flag draws
        // the edge back to the start.
        const double angle = kTurn * k / kCircleChords;
        points.push_back(along(along(centre, axes.x, 0.5 * diameter * std::cos(angle)), axes.y,
                               0.5 * diameter * std::sin(angle)));
    }
    drawPolyline(canvas, std::move(points), true, colour);
}

// Each curve of the contour set, as the host takes it.
void drawCurves(const vqCFbCanvas& canvas, const char* name, unsigned colour) {
    vqCContourSet curves;
    if (!canvas.set.getPropValueAs(name, curves)) return;
    vqTArray<vqCGePoint> none(8);
    // A curve that yields no contour draws nothing, and the loop goes on with the rest.
    for (int i = 0; i < curves.count(); ++i)
        drawContour(canvas.graphics, curves.get(i), false, colour, kDrawStyle, nullptr, canvas.frame, 0.0, 0,
                    0, none);
}

// Calls mark(loop point, normal) for each surface of the set that has both.
template <class Mark> void eachSurfaceMark(const vqCFbCanvas& canvas, const char* name, Mark mark) {
    vqCSurfaceSet surfaces;
    if (!canvas.set.getPropValueAs(name, surfaces)) return;
    for (int i = 0; i < surfaces.count(); ++i) {
        const vqCSurfaceIfUtil surface(surfaces.get(i));
        vqCGePoint point;
        vqCGeVector normal;
        // The order matters: the normal is asked for at the loop point, so that point has to be
        // found first.
        if (surface.getLoopPoint(point) && surface.getNormalAtPoint(point, normal)) mark(point, normal);
    }
}

// Right-handed: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Parallel vectors give zero, which the
// isoline drawing relies on to detect a diagonal along the normal.
vqCGeVector cross(const vqCGeVector& a, const vqCGeVector& b) {
    return vqCGeVector(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                       a.x() * b.y() - a.y() * b.x());
}
} // namespace

void vqCStdFbImp::draw(const vqCFbCanvas& canvas) const {
    const vqCFbAxes axes(canvas.frame);
    drawVector(canvas.graphics, axes.x, axes.origin, canvas.size(), acadColour(1, 1), kDrawStyle);
    drawVector(canvas.graphics, axes.y, axes.origin, canvas.size(), acadColour(3, 3), kDrawStyle);
    drawVector(canvas.graphics, axes.z, axes.origin, canvas.size(), acadColour(5, 5), kDrawStyle);
    // Without a tool diameter only the three axes are shown.
    if (canvas.diameter > 0.0) drawCircle(canvas, axes.origin, canvas.diameter, acadColour(7, 7));
}

void vqCContoursetFbImp::draw(const vqCFbCanvas& canvas) const {
    // Slot 1 is the contour property; the positions name in slot 2 is not drawn from.
    drawCurves(canvas, mNames.at(1), acadColour(mnColor, 2));
}

void vqCSurfaceSetFbImp::draw(const vqCFbCanvas& canvas) const {
    const unsigned cyan = acadColour(4, 4);
    eachSurfaceMark(canvas, mNames.at(1), [&](const vqCGePoint& point, const vqCGeVector& normal) {
        drawPoint(canvas.graphics, point, 0.5 * canvas.size(), cyan, kDrawStyle);
        drawVector(canvas.graphics, normal, point, canvas.size(), cyan, kDrawStyle);
    });
}

void vqCSurfaceSetIsoFbImp::draw(const vqCFbCanvas& canvas) const {
    std::string surfaces = mNames.at(0);
    const std::string suffix = "_iso";
    // The length is tested first because the unsigned subtraction would wrap for a name shorter
    // than the suffix. A name "Floor_iso" leads to the surfaces of property "Floor"; one without
    // the suffix draws nothing.
    if (surfaces.size() < suffix.size() ||
        surfaces.compare(surfaces.size() - suffix.size(), suffix.size(), suffix) != 0)
        return;
    surfaces.resize(surfaces.size() - suffix.size());
    const vqCFbAxes axes(canvas.frame);
    const unsigned yellow = acadColour(2, 2);
    eachSurfaceMark(canvas, surfaces.c_str(), [&](const vqCGePoint& point, const vqCGeVector& normal) {
        // Across the surface: the frame's X and Y diagonal with its part along the normal taken away
        // (the other diagonal where that one lies along the normal), then the direction normal to both.
        const vqCGeVector diagonal(axes.x.x() + axes.y.x(), axes.x.y() + axes.y.y(), axes.x.z() + axes.y.z());
        // At right angles to the first diagonal when X and Y are perpendicular, so the normal
        // cannot lie along both.
        const vqCGeVector other(axes.x.x() - axes.y.x(), axes.x.y() - axes.y.y(), axes.x.z() - axes.y.z());
        // For a unit normal this is the diagonal less its part along the normal: normal (0, 0, 1)
        // and diagonal (1, 1, 0) give (1, 1, 0) back.
        vqCGeVector first = cross(cross(normal, diagonal), normal);
        // Compared with a small bound, not zero, since rounding can leave a tiny remainder whose
        // direction would be meaningless once normalized.
        if (first.length() < 1e-9) first = cross(cross(normal, other), normal);
        first.normIt();
        vqCGeVector second = cross(normal, first);
        second.normIt();
        // Half to either side of the point, so a canvas size of 10 gives two crossing lines of
        // length 10.
        const double half = 0.5 * canvas.size();
        for (const vqCGeVector& d : {first, second})
            drawPolyline(canvas, {along(point, d, -half), along(point, d, half)}, false, yellow);
    });
}

void vqCPlungePointFbImp::draw(const vqCFbCanvas& canvas) const {
    vqCPointData plunge;
    // A stored point counts only with its flag set; otherwise nothing is drawn.
    if (!canvas.set.getPropValueAs(mNames.at(1), plunge) || !plunge.mbFlag) return;
    const unsigned blue = acadColour(5, 5);
    drawPoint(canvas.graphics, plunge.mPoint, 0.5 * canvas.size(), blue, kDrawStyle);
    // The circle's diameter is the canvas size, not the tool's diameter, and it lies parallel to
    // the frame's XY plane.
    drawCircle(canvas, plunge.mPoint, canvas.size(), blue);
}

void vqCSyncLineFeedbackImp::draw(const vqCFbCanvas& canvas) const {
    drawCurves(canvas, msName.c_str(), acadColour(3, 3));
}
