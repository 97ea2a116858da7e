// The profile feedbacks' shared drawing frame.
#include "zxProfileFeedback.h"

#include "vqCPrPropertySet.h"
#include "vqIAppDocument1.h"
#include "vqIBaseDocument1.h"
#include "vqIBaseObject.h"
#include "vqIZentroxApp1.h"
#include "zxPropAccess.h"

namespace {
constexpr char kFeedbacks[] = "Feedbacks";
constexpr int kDisplaySetting = 60;
constexpr int kUpdateMode = 1;

// Turns an AutoCAD colour index into the colour number that the settings hold.
unsigned acadColor(int index) {
    vqCColor color;
    color.setFromAcadColorIndex(index);
    return color.colorValue();
}
} // namespace

namespace zxProfileDrawing {

vqTArray<vqCGePoint>& emptyPointList() {
    static vqTArray<vqCGePoint> points(8);
    return points;
}
// Built with the library, so that no drawing allocates it.
[[maybe_unused]] static const bool kPointListBuilt = (emptyPointList(), true);

vqCGeVector negated(const vqCGeVector& v) {
    return vqCGeVector(-v.x(), -v.y(), -v.z());
}

vqCContourSet contoursOf(vqCPrPropertySet* set, const char* name) {
    vqCContourSet contours;
    // A failed read is answered with a fresh set, so nothing it may have left in contours reaches
    // a drawing.
    if (!propGet(set, name, contours)) contours = vqCContourSet();
    return contours;
}

// An element that does not offer vqIBaseObject counts as not erased and is therefore drawn.
bool isErased(vqIUnknown* element) {
    vqIfPtr<vqIBaseObject> base(element);
    return !base.isNull() && base->isErased();
}

} // namespace zxProfileDrawing

zxFeedbackSettings zxFeedbackSettings::read(vqIDataSet1* dataSet) {
    zxFeedbackSettings s;
    // The default colours are set before the test for a missing data set, so they also apply when
    // there is none. Each getter below then overwrites its own default.
    s.nProfiles = acadColor(6);
    s.nStepover = acadColor(1);
    s.nPathdir = acadColor(5);
    if (!dataSet) return s;
    dataSet->getInt("Size", s.nSize);
    dataSet->getUInt("Color_Profiles", s.nProfiles);
    dataSet->getUInt("Color_Stepover", s.nStepover);
    dataSet->getUInt("Color_Pathdir", s.nPathdir);
    return s;
}

// The derived part is already gone here, so this call reaches this class's own hide, not an
// override in a cycle's class.
zxProfileFeedbackImp::~zxProfileFeedbackImp() {
    hide();
}

bool zxProfileFeedbackImp::init(const char* name, vqIfPtr<vqIZxObject1> object) {
    if (!vqCFbImpImp::init(object)) return false;
    msName = name ? name : "";
    return true;
}

void zxProfileFeedbackImp::hide() {
    mpGraphics.release();
}

void zxProfileFeedbackImp::show() {
    // Without an object or a set, draw is not called and an earlier drawing stays held, since it
    // is draw that lets the old graphics go.
    vqCPrPropertySet* set = mpObj ? mpObj->getPropertySet() : nullptr;
    if (set) draw(set);
}

void zxProfileFeedbackImp::draw(vqCPrPropertySet* set) {
    try {
        hide();
        // A failed assertion is reported to the host first; its throw then ends in the catch-all
        // below, so the drawing stops without an error reaching the caller.
        zxAssert(mpObj != nullptr, "mpObj", mPlaces.pszSource, mPlaces.nObj);
        vqIfPtr<vqIZentroxApp1> pZx;
        mpObj->getApplication(pZx.out());
        zxAssert(!pZx.isNull(), "pZx", mPlaces.pszSource, mPlaces.nZx);
        vqIfPtr<vqIAppDocument1> pAppDoc;
        mpObj->getAppDocument(pAppDoc.out());
        zxAssert(!pAppDoc.isNull(), "pAppDoc", mPlaces.pszSource, mPlaces.nAppDoc);
        vqIfPtr<vqIDataSet1> dataSet;
        // The answer is not tested: a data set that stays null makes the canvas settings fall back
        // to their defaults.
        pAppDoc->getDataSet(kFeedbacks, dataSet.out());
        vqIfPtr<vqIBaseDocument1> pBaseDoc;
        pAppDoc->getBaseDocument(pBaseDoc.out());
        zxAssert(!pBaseDoc.isNull(), "pBaseDoc", mPlaces.pszSource, mPlaces.nBaseDoc);
        // A drawing that is still held stays as it is.
        if (!mpGraphics.isNull()) return;
        pBaseDoc->getTmpGraphics(mpGraphics.out());
        if (mpGraphics.isNull()) return;
        // The lightweight interface is optional. Graphics without it are drawn into all the same,
        // just without the display setting.
        vqIfPtr<vqILWBaseTmpGraphics> lightweight(mpGraphics);
        if (!lightweight.isNull()) lightweight->setDisplaySetting(kDisplaySetting);
        // The canvas holds its own references to the graphics and the data set, so both outlive
        // this call's steps even if the member is released meanwhile.
        drawItems(zxFeedbackCanvas{mpGraphics, dataSet, set});
        // Reached only when drawItems returns normally. If it throws, the update is skipped and
        // the graphics stay held until the next hide.
        mpGraphics->update(kUpdateMode);
    } catch (...) {
        // Drawing reports nothing to the host: what was drawn stays in the graphics.
    }
}
