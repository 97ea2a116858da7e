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

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The milling areas of the approximation controls bound to a set, each with its control: links of the
// set's job whether the set holds them yet or not, which the job's stored parameter blocks refuse as
// names of values. A control leaves the list when it is bound again or destroyed.
using MillAreas =
    std::vector<std::pair<const vqCPropertySetUtil*, std::pair<const vqCPrPropertySet*, std::string>>>;

MillAreas& boundMillAreas() {
    // Never destroyed, so that a control that goes while the library's statics are torn down still
    // finds the list.
    static auto* areas = new MillAreas;
    return *areas;
}

void forgetMillArea(const vqCPropertySetUtil* control) {
    auto& areas = boundMillAreas();
    areas.erase(
        std::remove_if(areas.begin(), areas.end(), [control](const auto& a) { return a.first == control; }),
        areas.end());
}

} // namespace

std::vector<std::string> vqBoundMillAreaNames(const vqCPrPropertySet* set) {
    std::vector<std::string> names;
    for (const auto& [control, area] : boundMillAreas())
        if (set && area.first == set) names.push_back(area.second);
    return names;
}

vqCPropertySetUtil::vqCPropertySetUtil(vqCPrPropertySet* set, bool flag) : mpSet(set), mbFlag(flag) {
    vqNotifyJob(vqEJobEvent::ControlConstructed, this);
}

vqCPropertySetUtil::~vqCPropertySetUtil() {
    forgetMillArea(this);
    mpSet = nullptr;
    vqNotifyJobQuietly(vqEJobEvent::ControlDestroyed, this);
}

void vqCPropertySetUtil::setData(vqCPrPropertySet* set) {
    vqNotifyJob(vqEJobEvent::ControlBound, this, set);
    mpSet = set;
}

void vqCJobApproxCtrl::setData(vqCPrPropertySet* set) {
    vqNotifyJob(vqEJobEvent::ControlBound, static_cast<vqCPropertySetUtil*>(this), set);
    forgetMillArea(this);
    if (set && mpszMillAreaRefName) boundMillAreas().push_back({this, {set, mpszMillAreaRefName}});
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
