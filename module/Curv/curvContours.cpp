// The Curv cycle's contour state check: each contour's bottom and top against the clearance plane and
// the safety distance, the states in "ContourState", one counted message per kind of finding and the
// marks of the heights involved.
#include "CurvCfg.h"
#include "curvDef.h"

#include "vqCContourData.h"
#include "vqCContourStatus.h"
#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqIfGenValue.h"
#include "zxGenValues.h"
#include "zxHandlerHelp.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"
#include "zxSetScopes.h"

#include <memory>

namespace {

// The rows of the check's messages in Curv's message table.
enum eContourRow {
    eRowNoContours = 3,
    eRowNotAccessible = 4,
    eRowBottomAboveTop = 5,
    eRowClearanceBelowTop = 6,
    eRowClearanceBelowBottom = 7,
    eRowClearanceBelowTopAndDistance = 8,
};

constexpr char kmMissingContours[] = "MissingContours";
constexpr char kmNoCntAcc[] = "NoCntAcc";
constexpr char kmBotHigherTop[] = "BotHigherTopCntSet";
constexpr char kmClearBelowTop[] = "ClearBelowTopCntSet";
constexpr char kmClearBelowBottom[] = "ClearBelowBottomCntSet";
constexpr char kmClearBelowTopAndSafeDist[] = "ClearBelowTopAndSafeDistCntSet";

constexpr char kpFrameRefMatrix[] = "FrameRef/Matrix";
// The tolerance the contours are taken at for their heights.
constexpr double kHeightTolerance = 0.001;

// The states a finding sets.
constexpr int kWarning = 1;
constexpr int kError = 2;

// The heights every contour is judged against.
struct Heights {
    double dZoffset;
    double dStock;
    double dClearance;
    double dDistance;
};

// The four findings of one contour, in the order they are tested.
struct Findings {
    bool bBelowTop = false;            // 1: the clearance plane is not above the top
    bool bBelowTopAndDistance = false; // 2: it is below the top plus the safety distance
    bool bBelowBottom = false;         // 3: it is not above the bottom
    bool bBottomAboveTop = false;      // 4: the bottom lies above the top
};

// A comparison with a value that is not a number is false, so such a contour finds nothing.
Findings judge(const Heights& h, double zMin, double zMax) {
    const double bottom = h.dZoffset + zMin;
    const double top = (h.dZoffset + h.dStock) + zMax;
    Findings f;
    f.bBelowTop = h.dClearance <= top;
    f.bBelowTopAndDistance = h.dClearance < h.dDistance + top;
    f.bBelowBottom = h.dClearance <= bottom;
    f.bBottomAboveTop = bottom > top;
    return f;
}

void mark(vqCContourStatus& status, const Findings& f) {
    if (f.bBelowTop || f.bBelowTopAndDistance) {
        status.state = kWarning;
        status.topState = kWarning;
    }
    if (f.bBelowBottom) {
        status.state = kError;
        status.bottomState = kError;
    }
    if (f.bBottomAboveTop) {
        status.state = kError;
        status.topState = kError;
        status.bottomState = kError;
    }
}

struct Counters {
    int nBelowTop = 0;
    int nBelowTopAndDistance = 0;
    int nBelowBottom = 0;
    int nBottomAboveTop = 0;
};

} // namespace

void vqCCurvDefImp::checkContourState(const char*) {
    const zxCurvAccessor c = curvCfg();
    const zxRuleMessages messages(*this, zxCurv::messageTable());
    const vqIfPtr<vqIZentroxApp1> application = messages.application();
    const vqCContourSet contours = c.getContour();
    const int n = contours.count();
    if (n == 0)
        messages.note(kmMissingContours, 0, 4, zxCurv::cycleMessage(application.typed(), eRowNoContours));
    else
        messages.remove(kmMissingContours);

    // Nothing the check does becomes an undo step; what fails inside ends the check quietly, keeping
    // the messages and marks reached so far.
    const zxUndoSuspended undoOff(c.mpProp);
    try {
        messages.remove(kmNoCntAcc);
        unsigned inaccessible = 0;
        if (checkAccessibility(contours, inaccessible) != 0 && inaccessible != 0) {
            const long nr = static_cast<long>(inaccessible);
            const long nrAll = n;
            messages.note(kmNoCntAcc, 0, 4,
                          zxCurv::cycleMessageWithCounts(application.typed(), eRowNotAccessible, nr, nrAll));
        }

        Counters counted;
        zxContourStates states;
        // Room for every contour at once: growing by the array's step would copy it once every eight.
        states.ensureCapacity(static_cast<std::uint32_t>(n));
        const vqCContourStatus fresh{vqIUnknownPtr().get()};
        Heights heights{};
        bool heightsRead = false;
        for (int i = 0; i < n; ++i) {
            vqCContourData entry;
            contours.get(i, entry);
            const vqIUnknownPtr object = entry;
            vqCContourStatus status{vqIUnknownPtr().get()};
            status.setContour(object.get());

            const vqCCurveIfUtil curve(object);
            if (!curve.isAccessible()) {
                status.state = kError;
                states.append(status);
                continue;
            }
            vqCGeContour* taken = nullptr;
            curve.getGeContour(kHeightTolerance, taken);
            // Owned from here, so that a throw from the trimming or the height range cannot lose it.
            const std::unique_ptr<vqCGeContour> contour(taken);
            if (!contour) {
                if (status != fresh) states.append(status);
                continue;
            }
            vqCGeMatrix frame;
            propGet(c.mpProp, kpFrameRefMatrix, frame);
            // Trims that leave nothing of the contour leave it whole: there are no heights to judge, and
            // the job cannot machine it (its write refuses the contour), an error as an inaccessible
            // contour is.
            if (!trimContour(*contour, entry)) {
                status.state = kError;
                states.append(status);
                continue;
            }
            double zMin = 0.0;
            double zMax = 0.0;
            contour->getZRange(frame, zMin, zMax);
            if (!heightsRead) {
                heights = {c.getZoffset(), c.getStockHeight(), c.getClearancePlane(), c.getSafetyDistance()};
                heightsRead = true;
            }
            const Findings f = judge(heights, zMin, zMax);
            counted.nBelowTop += f.bBelowTop;
            counted.nBelowTopAndDistance += f.bBelowTopAndDistance;
            counted.nBelowBottom += f.bBelowBottom;
            counted.nBottomAboveTop += f.bBottomAboveTop;
            mark(status, f);
            if (status != fresh) states.append(status);
        }
        propSet(c.mpProp, kpContourState, states);

        // The marks of the previous check go with its messages; a mark set by hand stays.
        if (messages.has(kmBotHigherTop)) {
            c.setStockHeightErrorMark(false);
            c.setZoffsetErrorMark(false);
        }
        if (messages.has(kmClearBelowTop)) {
            c.setStockHeightWarningMark(false);
            c.setZoffsetWarningMark(false);
            c.setClearancePlaneWarningMark(false);
        }
        if (messages.has(kmClearBelowBottom)) {
            c.setZoffsetErrorMark(false);
            c.setClearancePlaneErrorMark(false);
        }
        if (messages.has(kmClearBelowTopAndSafeDist)) {
            c.setStockHeightWarningMark(false);
            c.setZoffsetWarningMark(false);
            c.setClearancePlaneWarningMark(false);
            c.setSafetyDistanceWarningMark(false);
        }
        messages.remove(kmBotHigherTop);
        messages.remove(kmClearBelowTop);
        messages.remove(kmClearBelowBottom);
        messages.remove(kmClearBelowTopAndSafeDist);

        if (counted.nBottomAboveTop != 0) {
            messages.note(kmBotHigherTop, 2, 3,
                          zxCurv::cycleMessageWithCount(application.typed(), eRowBottomAboveTop,
                                                        counted.nBottomAboveTop));
            c.setStockHeightErrorMark(true);
            c.setZoffsetErrorMark(true);
        }
        if (counted.nBelowTop != 0) {
            messages.note(
                kmClearBelowTop, 2, 2,
                zxCurv::cycleMessageWithCount(application.typed(), eRowClearanceBelowTop, counted.nBelowTop));
            c.setStockHeightWarningMark(true);
            c.setZoffsetWarningMark(true);
            c.setClearancePlaneWarningMark(true);
        }
        if (counted.nBelowBottom != 0) {
            messages.note(kmClearBelowBottom, 2, 3,
                          zxCurv::cycleMessageWithCount(application.typed(), eRowClearanceBelowBottom,
                                                        counted.nBelowBottom));
            c.setZoffsetErrorMark(true);
            c.setClearancePlaneErrorMark(true);
        }
        if (counted.nBelowTopAndDistance != 0) {
            messages.note(kmClearBelowTopAndSafeDist, 2, 2,
                          zxCurv::cycleMessageWithCount(application.typed(), eRowClearanceBelowTopAndDistance,
                                                        counted.nBelowTopAndDistance));
            c.setStockHeightWarningMark(true);
            c.setZoffsetWarningMark(true);
            c.setClearancePlaneWarningMark(true);
            c.setSafetyDistanceWarningMark(true);
        }
    } catch (...) {
    }
}
