// The host parts of the job controls.
//
// The approximation and safety-surface controls' stored blocks are in vqJobControls_store.cpp. The
// milling-surface control's are empty in the stand-in: a save writes nothing and answers 0, a
// restore reads nothing and answers 0, so each restore reads exactly what its save wrote. Their
// parameter-file blocks and the milling-surface check are in vqJobControls_cfg.cpp, the resolution
// lookups in vqCJobDataUtil.cpp.
#include "vqCJobApproxCtrl.h"
#include "vqCJobMillSrfsCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqCPropertySetUtil.h"
#include "vqCRoughingPlungeMacroCtrl.h"
#include "vqJobProbe.h"

vqCPropertySetUtil::vqCPropertySetUtil(vqCPrPropertySet* set, bool flag) : mpSet(set), mbFlag(flag) {
    vqNotifyJob(vqEJobEvent::ControlConstructed, this);
}

vqCPropertySetUtil::~vqCPropertySetUtil() {
    mpSet = nullptr;
    vqNotifyJobQuietly(vqEJobEvent::ControlDestroyed, this);
}

void vqCPropertySetUtil::setData(vqCPrPropertySet* set) {
    vqNotifyJob(vqEJobEvent::ControlBound, this, set);
    mpSet = set;
}

void vqCJobApproxCtrl::setData(vqCPrPropertySet* set) {
    vqNotifyJob(vqEJobEvent::ControlBound, static_cast<vqCPropertySetUtil*>(this), set);
    mpSet = set;
}
const VQPROP_MSGMAP* vqCJobApproxCtrl::GetMessageMap() const {
    return vqPrPropSetReactor::sGetMessageMap();
}
void vqCJobApproxCtrl::setFlags(int flags) {
    mnFlags = flags;
}
void vqCJobApproxCtrl::onApproxChanged() {
    vqNotifyJob(vqEJobEvent::ApproxChecked, static_cast<vqCPropertySetUtil*>(this));
    ++mnApproxChanged;
}

// The path is read as the text it is, to its terminator: the control does not bound it for the caller.
void vqCJobApproxCtrl::pathsChanged(const char* path) {
    msLastPath = path ? path : "";
}

const char* vqCJobApproxCtrl::lastPath() const {
    return msLastPath.c_str();
}

const VQPROP_MSGMAP* vqCJobSafetySrfsCtrl::GetMessageMap() const {
    return vqPrPropSetReactor::sGetMessageMap();
}
void vqCJobSafetySrfsCtrl::onSurfacesChanged() {
    vqNotifyJob(vqEJobEvent::SurfacesChecked, static_cast<vqCPropertySetUtil*>(this));
    ++mnSurfacesChanged;
}

vqCJobMillSrfsCtrl::vqCJobMillSrfsCtrl(vqCPrPropertySet* set) : vqCJobDataUtil(set, true) {}
vqCJobMillSrfsCtrl::~vqCJobMillSrfsCtrl() = default;
void vqCJobMillSrfsCtrl::setData(vqCPrPropertySet* set) {
    vqNotifyJob(vqEJobEvent::ControlBound, static_cast<vqCPropertySetUtil*>(this), set);
    mpSet = set;
}
void vqCJobMillSrfsCtrl::consistencyCheck() {
    vqNotifyJob(vqEJobEvent::MillSurfacesChecked, static_cast<vqCPropertySetUtil*>(this));
    ++mnChecks;
}

vqCRoughingPlungeMacroCtrl::vqCRoughingPlungeMacroCtrl(vqCPrPropertySet* set, bool flag)
    : vqCJobDataUtil(set, flag) {}
vqCRoughingPlungeMacroCtrl::~vqCRoughingPlungeMacroCtrl() = default;
void vqCRoughingPlungeMacroCtrl::setData(vqCPrPropertySet* set) {
    vqNotifyJob(vqEJobEvent::ControlBound, static_cast<vqCPropertySetUtil*>(this), set);
    mpSet = set;
}
