// The host's feedback classes, which draw a job's geometry in the host's views.
#pragma once

#include "nQarn.h"
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqIFeedback1.h"
#include "vqIUnknownImp.h"
#include "vqIZxObject1.h"
#include "vqIfPtr.h"
#include "vqPrPropSetReactor.h"
#include "vqTArray.h"

#include <cstddef>
#include <functional>
#include <new>
#include <string>

class vqCPrPropertySet;
class vqIBaseTmpGraphics;

// Each class is completed by the cycle module's wrapper (vqIfImp), which gives addRef and relRef of
// every feedback face to the object's one count. Ownership follows vqIUnknownImp: init hands the
// object to the job it shows, which takes one reference on it and holds it until the job goes (the
// job lists the object's feedback face among its feedbackFaces, so that the host's views can show
// it); the object keeps the job by a plain pointer (null again once the job has gone). init answers
// false, taking nothing, for a null job, an object that is no job of this host, or a second init.
//
// The vqIFeedback1 operations keep their state (active, shown, the nesting of permanent showing) for
// the host's views and tests to read. Showing draws: showFeedback(true) takes a new temporary graphics
// of the job's document (vqIBaseDocument1::getTmpGraphics), draws the job as it stands then into it
// and updates it; showing again draws anew, hiding lets the graphics go. A job without a document
// that draws gets nothing drawn. Each class says what it draws; sizes follow the job's tool
// ("Tool/Diameter", 10 without a tool), and the drawing lies in the job's frame ("FrameRef/Matrix",
// the identity without one) where it is flat.

// What a drawing is given: the graphics, the job's set and the job's frame.
struct vqCFbCanvas {
    vqIBaseTmpGraphics* graphics;
    vqCPrPropertySet& set;
    vqCGeMatrix frame;
    double diameter; // the tool's; 0 without a tool

    // What the sizes follow: the tool's diameter, or 10.
    double size() const { return diameter > 0.0 ? diameter : 10.0; }
};

class VQ_SDK vqCFbState {
public:
    using Drawing = std::function<void(const vqCFbCanvas&)>;

    vqCFbState() = default;
    ~vqCFbState();
    vqCFbState(const vqCFbState&) = delete;
    vqCFbState& operator=(const vqCFbState&) = delete;

    // Hands self, whose feedback face is face (null for one the job's views do not show), to the
    // job behind job; false as described above.
    bool bind(const vqIfPtr<vqIZxObject1>& job, vqIUnknownImp& self, vqIFeedback1* face);
    vqIZxObject1* job() const { return mpJob; }

    void activate(bool active) { mbActive = active; }
    bool isActive() const { return mbActive; }
    // The state only (for a feedback that draws by itself).
    void showFeedback(bool show) { mbShown = show; }
    // The state, and the drawing as described above.
    void showFeedback(bool show, const Drawing& draw);
    bool isShown() const { return mbShown; }
    void showFeedbackPermanent(bool show) { mnPermanent += show ? 1 : (mnPermanent > 0 ? -1 : 0); }
    int permanentCount() const { return mnPermanent; }

private:
    vqIZxObject1* mpJob = nullptr;
    vqIBaseTmpGraphics* mpGraphics = nullptr; // one reference while shown
    bool mbActive = false;
    bool mbShown = false;
    int mnPermanent = 0;
};

// The feedback faces' own operations, forwarded to the state (inside a class with member mState).
#define VQ_FEEDBACK1_STATE                                                                                   \
    void activate(bool active) override {                                                                    \
        mState.activate(active);                                                                             \
    }                                                                                                        \
    bool isActive() override {                                                                               \
        return mState.isActive();                                                                            \
    }                                                                                                        \
    void showFeedback(bool show) override {                                                                  \
        mState.showFeedback(show, [this](const vqCFbCanvas& canvas) { draw(canvas); });                      \
    }                                                                                                        \
    bool isShown() override {                                                                                \
        return mState.isShown();                                                                             \
    }                                                                                                        \
    void showFeedbackPermanent(bool show) override {                                                         \
        mState.showFeedbackPermanent(show);                                                                  \
    }                                                                                                        \
    int permanentCount() override {                                                                          \
        return mState.permanentCount();                                                                      \
    }                                                                                                        \
    /* The job shown, or null before init and after the job has gone. */                                     \
    vqIZxObject1* job() const {                                                                              \
        return mState.job();                                                                                 \
    }

// A named feedback: the names of the job properties it shows (the first is name()).
class VQ_SDK vqCNamedFbNames {
public:
    void set(const char* a, const char* b = nullptr, const char* c = nullptr);
    const char* at(int index) const;

private:
    std::string ms[3];
};

// The standard feedback of every job: the tool at its position. It draws the job's frame as three
// arrows from its origin along its axes, the tool's diameter long (X in red, Y in green, Z in blue),
// and, for a job with a tool, the tool as a white circle of its diameter about the frame's origin in
// the frame's XY plane. Head and holder are not drawn.
class VQ_SDK vqCStdFbImp : public vqPrPropSetReactor,
                           public vqIUnknownImp,
                           public vqINamedFeedback1,
                           public vqIToolFeedback {
public:
    bool init(vqIfPtr<vqIZxObject1> job);

    void* queryInterface(const char* name) override;
    bool queryInterface(const char* name, void** out) override;
    VQ_FEEDBACK1_STATE
    const char* name() override { return ""; }
    void showHeadAndHolder(bool show) override { mbHeadAndHolder = show; }
    bool isHeadAndHolderShown() const { return mbHeadAndHolder; }

protected:
    vqCStdFbImp() = default;
    ~vqCStdFbImp() override = default;

private:
    void draw(const vqCFbCanvas& canvas) const;

    vqCFbState mState;
    bool mbHeadAndHolder = false;
};

// The feedback of a contour set: the contours and the tool positions along them. It draws each contour
// of the set named by its second name, as the host takes it, in its colour (an AutoCAD colour index;
// yellow for an index the host's colours do not know). The tool position is not drawn.
class VQ_SDK vqCContoursetFbImp : public vqPrPropSetReactor, public vqIUnknownImp, public vqINamedFeedback1 {
public:
    bool init(vqIfPtr<vqIZxObject1> job, const char* name, const char* contoursName,
              const char* positionsName, int color);

    void* queryInterface(const char* name) override;
    bool queryInterface(const char* name, void** out) override;
    VQ_FEEDBACK1_STATE
    const char* name() override { return mNames.at(0); }
    const char* propertyName(int index) const { return mNames.at(index); }
    int color() const { return mnColor; }

protected:
    vqCContoursetFbImp() = default;
    ~vqCContoursetFbImp() override = default;

private:
    void draw(const vqCFbCanvas& canvas) const;

    vqCFbState mState;
    vqCNamedFbNames mNames;
    int mnColor = 0;
};

// The feedback of a surface set. It draws, for each surface of the set named by its second name that
// has a loop point and a normal there, a cyan marker at the loop point, half the tool's diameter
// large, and the normal as a cyan arrow from it, the tool's diameter long.
class VQ_SDK vqCSurfaceSetFbImp : public vqPrPropSetReactor, public vqIUnknownImp, public vqINamedFeedback1 {
public:
    bool init(vqIfPtr<vqIZxObject1> job, const char* name, const char* surfacesName);

    void* queryInterface(const char* name) override;
    bool queryInterface(const char* name, void** out) override;
    VQ_FEEDBACK1_STATE
    const char* name() override { return mNames.at(0); }
    const char* propertyName(int index) const { return mNames.at(index); }

protected:
    vqCSurfaceSetFbImp() = default;
    ~vqCSurfaceSetFbImp() override = default;

private:
    void draw(const vqCFbCanvas& canvas) const;

    vqCFbState mState;
    vqCNamedFbNames mNames;
};

// The iso lines of a surface set, named as the set followed by "_iso". It draws, for each surface of
// that set that has a loop point and a normal there, two yellow lines through the loop point across
// the surface (normal to the normal and to each other, the first as near the diagonal of the frame's
// X and Y axes as the surface allows, so that they cross the surface-set feedback's marker), each the
// tool's diameter long.
class VQ_SDK vqCSurfaceSetIsoFbImp : public vqPrPropSetReactor,
                                     public vqIUnknownImp,
                                     public vqINamedFeedback1 {
public:
    bool init(vqIfPtr<vqIZxObject1> job, const char* name);

    void* queryInterface(const char* name) override;
    bool queryInterface(const char* name, void** out) override;
    VQ_FEEDBACK1_STATE
    const char* name() override { return mNames.at(0); }

protected:
    vqCSurfaceSetIsoFbImp() = default;
    ~vqCSurfaceSetIsoFbImp() override = default;

private:
    void draw(const vqCFbCanvas& canvas) const;

    vqCFbState mState;
    vqCNamedFbNames mNames;
};

// The feedback of a plunge point. It draws the point of the plunge-point parameter named by its second
// name, when one is given, as a blue marker half the tool's diameter large and the tool's contour
// about it: a blue circle of the tool's diameter in the frame's XY plane.
class VQ_SDK vqCPlungePointFbImp : public vqPrPropSetReactor, public vqIUnknownImp, public vqINamedFeedback1 {
public:
    bool init(vqIfPtr<vqIZxObject1> job, const char* name, const char* pointName);

    void* queryInterface(const char* name) override;
    bool queryInterface(const char* name, void** out) override;
    VQ_FEEDBACK1_STATE
    const char* name() override { return mNames.at(0); }
    const char* propertyName(int index) const { return mNames.at(index); }

protected:
    vqCPlungePointFbImp() = default;
    ~vqCPlungePointFbImp() override = default;

private:
    void draw(const vqCFbCanvas& canvas) const;

    vqCFbState mState;
    vqCNamedFbNames mNames;
};

// The feedback of synchronisation lines. Its init takes the name first, then the job. It draws each
// line of the contour set of that name, as the host takes it, in green.
class VQ_SDK vqCSyncLineFeedbackImp : public vqPrPropSetReactor, public vqIUnknownImp, public vqIFeedback1 {
public:
    bool init(const char* name, vqIfPtr<vqIZxObject1> job);

    void* queryInterface(const char* name) override;
    bool queryInterface(const char* name, void** out) override;
    VQ_FEEDBACK1_STATE
    const char* propertyName() const { return msName.c_str(); }

protected:
    vqCSyncLineFeedbackImp() = default;
    ~vqCSyncLineFeedbackImp() override = default;

private:
    void draw(const vqCFbCanvas& canvas) const;

    vqCFbState mState;
    std::string msName;
};

// The base of a feedback implementation that draws for a facade (the profile feedbacks of the
// profile cycles). It carries its own reference count, which its facade holds. Implementations are
// allocated through the host; the nothrow form answers null when memory runs out (or when
// vqFailFeedbackAllocations says so).
//
// init binds it to its job as vqCFbState does: the job takes one reference on it and clears mpObj
// when it goes, and mpObj keeps the job without a reference, so the feedback (which the job's set
// holds as a view through its facade) never keeps its job alive. init answers false for a null
// object, one that is no job of this host, or a second init.
//
// Drawing: the stand-in calls show() synchronously where a host's feedback queue would: when the
// feedback is shown (showFeedback(true)), and after a property that isRelevantProperty names was
// added, removed, changed or had its flags changed while the feedback is shown; it calls hide() when
// the feedback is hidden, cleared (clearFbData) or its set is deleted. What show() throws stays in
// the base.
class VQ_SDK vqCFbImpImp : public vqIUnknownImp {
public:
    bool init(vqIfPtr<vqIZxObject1> object);

    void activate(bool active) { mState.activate(active); }
    bool isActive() const { return mState.isActive(); }
    void showFeedback(bool show);
    bool isShown() const { return mState.isShown(); }
    void showFeedbackPermanent(bool show) { mState.showFeedbackPermanent(show); }
    int permanentCount() const { return mState.permanentCount(); }

    void propertyAdded(const char* name, vqCPrPropertySet* set);
    void propertyRemoved(const char* name, vqCPrPropertySet* set);
    void propertyChanged(const char* name, vqCPrPropertySet* set);
    void propertyFlagsChanged(const char* name, vqCPrPropertySet* set);
    void propertySetDeleted(vqCPrPropertySet* set);
    virtual void clearFbData();

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory) noexcept;
    static void operator delete(void* memory, const std::nothrow_t&) noexcept;

    // The job shown, not counted; null before init and after the job has gone.
    vqIZxObject1* mpObj = nullptr;

protected:
    vqCFbImpImp() = default;
    ~vqCFbImpImp() override = default;

    // The concrete feedback's part: which properties it draws, the drawing and its removal.
    virtual bool isRelevantProperty(const char* name);
    virtual void show();
    virtual void hide();

private:
    void redrawFor(const char* name);

    vqCFbState mState;
};

class vqIBaseTmpGraphics;
class vqCGeContour;

// The host's drawing helpers, which feedback objects draw their graphics with.
//
// drawVector: an arrow from point along vector (its direction only; the length is given), in the
// colour value, with the style. 0 when drawn; 2 for null graphics or a zero vector.
VQ_SDK nQarn::ifErrorStatus drawVector(vqIBaseTmpGraphics* graphics, const vqCGeVector& vector,
                                       const vqCGePoint& point, double length, unsigned color, int style);
// drawContour: the curve object as a polyline of its geometric contour (at the host's tolerance
// 0.0001) in the colour value with the weight, and, when label is not null, the label at the
// contour's start point moved by a tenth of its height along the frame's X and Y axes, height high,
// in the label's colour. The flag and the label's weight are passed through; the point list is the
// host's to fill and the stand-in leaves it alone. 0 when drawn; 2 for null graphics or an object
// without a contour.
VQ_SDK nQarn::ifErrorStatus drawContour(vqIBaseTmpGraphics* graphics, const vqIUnknownPtr& object, bool flag,
                                        unsigned color, int weight, const char* label,
                                        const vqCGeMatrix& frame, double height, unsigned labelColor,
                                        int labelWeight, vqTArray<vqCGePoint>& points);
// drawContour, the contour form: the given contour itself as a polyline, labelled as the object form
// labels it; the resolution it was taken at and the flag are passed through. 0 when drawn; 2 for
// null graphics or an empty contour.
VQ_SDK nQarn::ifErrorStatus drawContour(vqIBaseTmpGraphics* graphics, const vqCGeContour* contour,
                                        double resolution, bool flag, unsigned color, int weight,
                                        const char* label, const vqCGeMatrix& frame, double height,
                                        unsigned labelColor, int labelWeight, vqTArray<vqCGePoint>& points);
// drawPoint: a point marker size large at the point, in the colour value; the style is passed through.
// 0 when drawn; 2 for null graphics.
VQ_SDK nQarn::ifErrorStatus drawPoint(vqIBaseTmpGraphics* graphics, const vqCGePoint& point, double size,
                                      unsigned color, int style);
// drawText: the text, height high, at the origin of the placement (a frame whose origin is the
// text's base point), in the colour value; the style is passed through. 0 when drawn; 2 for null
// graphics or a null text.
VQ_SDK nQarn::ifErrorStatus drawText(vqIBaseTmpGraphics* graphics, const char* text,
                                     const vqCGeMatrix& placement, double height, unsigned color, int style);
