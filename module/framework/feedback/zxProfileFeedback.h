// The profile feedbacks of the profile cycles (Plun, Scal) as shared code: the facade the host
// reaches, which watches the job's set as a view, and the implementation base that draws into the
// host's temporary graphics. A cycle derives its implementation from zxProfileFeedbackImp (it draws
// its own items) and its facade from zxProfileFeedbackFacade over that implementation.
#pragma once

#include "vqCColor.h"
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqCString.h"
#include "vqFeedbackImps.h"
#include "vqIBaseTmpGraphics.h"
#include "vqIDataSet1.h"
#include "vqIFeedback1.h"
#include "vqIUnknownImp.h"
#include "vqIZxObject1.h"
#include "vqIfPtr.h"
#include "vqPrPropSetReactor.h"
#include "vqTArray.h"
#include "vqTextCompare.h"
#include "zxAssert.h"

#include <new>

#include "vqCPrPropertySet.h"

// The settings of the document's data set "Feedbacks", read at every drawing: the defaults first,
// then "Size", "Color_Profiles", "Color_Stepover" and "Color_Pathdir" in that order (the getters'
// answers are not used, so a key the data set lacks keeps its default). No data set: the defaults.
struct zxFeedbackSettings {
    int nSize = 20;
    unsigned nProfiles = 0; // AutoCAD colour index 6
    unsigned nStepover = 0; // index 1
    unsigned nPathdir = 0;  // index 5

    static zxFeedbackSettings read(vqIDataSet1* dataSet);
};

// Where one cycle's feedback unit reports its assertions: the unit and the lines of the drawing's
// "mpObj", "pZx", "pAppDoc", "pBaseDoc" and "pSet" and of the facade's "mpImp" (construction and
// forwarded operations).
struct zxFeedbackPlaces {
    const char* pszSource;
    int nObj;
    int nZx;
    int nAppDoc;
    int nBaseDoc;
    int nSet;
    int nImpCreated;
    int nImpUsed;
};

// What one drawing step receives: its own copies of the graphics and the data set, and the set.
struct zxFeedbackCanvas {
    vqIfPtr<vqIBaseTmpGraphics> graphics;
    vqIfPtr<vqIDataSet1> dataSet;
    vqCPrPropertySet* pSet;

    zxFeedbackSettings settings() const { return zxFeedbackSettings::read(dataSet.typed()); }
};

// What the profile feedbacks draw alike: every profile labelled "Prf", every item in line style 1,
// contours taken at 0.0001 and points told at 1e-6.
namespace zxProfileDrawing {
inline constexpr char kLabel[] = "Prf";
inline constexpr int kStyle = 1;
inline constexpr double kContourTolerance = 0.0001;
inline constexpr double kPointTolerance = 1e-6;

// The empty point list the host's contour drawing is handed; the module never fills it.
vqTArray<vqCGePoint>& emptyPointList();
vqCGeVector negated(const vqCGeVector& v);
// The contour set the set holds under the name; an empty one where it holds none.
vqCContourSet contoursOf(vqCPrPropertySet* set, const char* name);
// Whether the element is a host object marked as erased, which no drawing shows.
bool isErased(vqIUnknown* element);
} // namespace zxProfileDrawing

// The implementation base. Members: the property name given to init (empty until then) and the
// temporary graphics drawn into (null while nothing is drawn). The job object mpObj is the host
// base's and is only read here.
class zxProfileFeedbackImp : public vqCFbImpImp {
public:
    // The host base's init with the object; on false, false with the name as it was; otherwise the
    // name (an empty or null name stays empty) and true.
    bool init(const char* name, vqIfPtr<vqIZxObject1> object);

    const vqCString& propertyName() const { return msName; }
    // The graphics of the current drawing (null while none is held).
    const vqIfPtr<vqIBaseTmpGraphics>& graphics() const { return mpGraphics; }

protected:
    explicit zxProfileFeedbackImp(const zxFeedbackPlaces& places) : mPlaces(places) {}
    ~zxProfileFeedbackImp() override;

    // Draws for the set of mpObj, when mpObj is set and answers a set.
    void show() override;
    // Lets the graphics go: the member is cleared first, then its reference given back.
    void hide() override;

    // The cycle's items (from the assertion "pSet" on). What it throws ends the drawing before the
    // graphics are updated; each of its own steps catches what it throws itself.
    virtual void drawItems(const zxFeedbackCanvas& canvas) = 0;

    const zxFeedbackPlaces& places() const { return mPlaces; }

private:
    // The whole drawing for the set, inside a catch-all: nothing reaches the host.
    void draw(vqCPrPropertySet* set);

    const zxFeedbackPlaces& mPlaces;
    vqCString msName;
    vqIfPtr<vqIBaseTmpGraphics> mpGraphics;
};

// The facade, always built inside vqIfImp (which fills addRef and relRef of vqIFeedback1 with the
// facade's own count). Bases in order: the reactor, the count, vqIFeedback1. mpImp holds one
// reference on the implementation from construction to destruction; when the implementation cannot
// be allocated the constructor fails the assertion "mpImp" and throws.
//
// initFeedback registers the facade as a view of the object's set and takes the facade's one
// counted reference for that view; the set holds it until propertySetDeleted gives it back, which
// ends the facade and, through it, the implementation. A facade whose initFeedback fails holds no
// reference: its creator releases it (zxCreateFeedback).
template <class Imp>
class zxProfileFeedbackFacade : public vqPrPropSetReactor, public vqIUnknownImp, public vqIFeedback1 {
public:
    // Asserts "mpImp"; the implementation's init with the name and the object; when that succeeds
    // and the object answers a set: addView (its answer is not used) and one reference added.
    // Answers the implementation's init.
    bool initFeedback(const char* name, vqIfPtr<vqIZxObject1> object) {
        impl();
        const bool ok = mpImp->init(name, object);
        vqCPrPropertySet* set = ok && !object.isNull() ? object->getPropertySet() : nullptr;
        if (set) {
            set->addView(this);
            _addRef();
            mbViewHeld = true;
        }
        return ok;
    }

    // "vqIFeedback1" and "vqIUnknown" (case-sensitive) answer the vqIFeedback1 face with one
    // reference added; any other name answers null.
    void* queryInterface(const char* name) override {
        if (!name || (stringCompare(name, "vqIFeedback1") != 0 && stringCompare(name, "vqIUnknown") != 0))
            return nullptr;
        _addRef();
        return static_cast<vqIFeedback1*>(this);
    }
    // The reactor's form: *out, when out is given, receives the answer of the vqIFeedback1 query.
    bool queryInterface(const char* name, void** out) override {
        if (!out) return false;
        *out = queryInterface(name);
        return *out != nullptr;
    }

    void activate(bool active) override { impl().activate(active); }
    bool isActive() override { return impl().isActive(); }
    void showFeedback(bool show) override { impl().showFeedback(show); }
    bool isShown() override { return impl().isShown(); }
    void showFeedbackPermanent(bool show) override { impl().showFeedbackPermanent(show); }
    int permanentCount() override { return impl().permanentCount(); }

    void propertyAdded(const char* name, vqCPrPropertySet* set) override { impl().propertyAdded(name, set); }
    void propertyRemoved(const char* name, vqCPrPropertySet* set) override {
        impl().propertyRemoved(name, set);
    }
    void propertyChanged(const char* name, vqCPrPropertySet* set) override {
        impl().propertyChanged(name, set);
    }
    void propertyFlagsChanged(const char* name, vqCPrPropertySet* set) override {
        impl().propertyFlagsChanged(name, set);
    }
    // The base's, then the view's reference goes, which may end the facade: nothing follows it.
    void propertySetDeleted(vqCPrPropertySet* set) override {
        impl().propertySetDeleted(set);
        if (!mbViewHeld) return;
        mbViewHeld = false;
        _relRef();
    }

    Imp* mpImp = nullptr;

protected:
    explicit zxProfileFeedbackFacade(const zxFeedbackPlaces& places) : mPlaces(places) {
        mpImp = new (std::nothrow) Imp;
        zxAssert(mpImp != nullptr, "mpImp", mPlaces.pszSource, mPlaces.nImpCreated);
        mpImp->_addRef();
    }
    ~zxProfileFeedbackFacade() override {
        if (mpImp) mpImp->_relRef();
        mpImp = nullptr;
    }

private:
    Imp& impl() const {
        zxAssert(mpImp != nullptr, "mpImp", mPlaces.pszSource, mPlaces.nImpUsed);
        return *mpImp;
    }

    const zxFeedbackPlaces& mPlaces;
    bool mbViewHeld = false;
};
