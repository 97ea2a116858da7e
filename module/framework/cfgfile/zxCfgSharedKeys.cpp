// The plunge-point and big-stepover keys of the parameter files.
#include "zxCfgSharedKeys.h"

#include "vqCPointData.h"
#include "vqIZxJobImport.h"
#include "vqIfGenValue.h"
#include "vqIfPtr.h"
#include "zxAssert.h"
#include "zxCycleJobDef.h"
#include "zxObjAccess.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <limits>

namespace {
constexpr const char kPlungePointKey[] = "*ZUSTELL_PT_TCS";
constexpr const char kPlungePointOkKey[] = "*ZUSTELL_OK";
constexpr const char kBigStepKey[] = "*BIG_STEPFACTOR_OUTIN";
constexpr int kImportMode = 5;

// Clamps instead of casting, because a cast can lose the sign or the whole value: 65536 cut down
// to a 16-bit short is 0, which would switch the big stepover off, while here it becomes 32767. In
// the same way -40000 becomes -32768.
short asShort(long value) {
    if (value > std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
    if (value < std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
    return static_cast<short>(value);
}
} // namespace

bool zxReadPlungePoint(zxCycleJobDef& job, const zxKeyUse& use, vqCPointData& point) {
    if (!use.isCheck()) return propGet(job.cfg.mpProp, kpPlungepoint, point);
    return objGet(static_cast<vqIGenericObject*>(&job), kpPlungepoint, point);
}

void zxPlungePointKeys(const vqCPointData* point, const zxKeyUse& use, zxCfgValues& out) {
    // The null test has to stand first, since the flag is read through the pointer. Both cases end
    // in the same single entry, so no coordinates of an invalid point reach the file.
    if (!point || !point->mbFlag) {
        out.push_back(zxCfgValue::text(kPlungePointOkKey, "0"));
        return;
    }
    const vqCGePoint& p = point->mPoint;
    const zxCfgValue at = zxCfgValue::point(kPlungePointKey, p.x(), p.y(), p.z());
    const zxCfgValue ok = zxCfgValue::text(kPlungePointOkKey, "1");
    out.push_back(use.isCheck() ? ok : at);
    out.push_back(use.isCheck() ? at : ok);
}

void zxBigStepKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out) {
    short bigStep = 0;
    // The order of the tests counts: a check leaves before the job's set is touched, and a failed
    // read leaves before the value is judged.
    if (use.isCheck() || !propGet(job.cfg.mpProp, kpBigStepOutIn, bigStep) || bigStep == 0) return;
    out.push_back(zxCfgValue::number(kBigStepKey, bigStep));
}

bool zxImportTakesGeometry(const zxCfgReader& reader, const char* source) {
    // Has to come before the cast below, as the further argument is taken for an interface pointer
    // in mode 5 alone.
    if (reader.mode() != kImportMode) return true;
    vqIfPtr<vqIZxJobImport> pJobImport(reinterpret_cast<vqIUnknown*>(reader.arg()));
    zxAssert(!pJobImport.isNull(), "pJobImport", source, 55);
    return (pJobImport->importFlags() & vqIZxJobImport::eImportGeometry) != 0;
}

void zxReadPlungePointKeys(zxCfgReader& reader, bool take) {
    int ok = -1;
    double at[3] = {0.0, 0.0, 0.0};
    bool pointGiven = false;
    bool pointRead = false;
    // Both keys are claimed before anything is decided, so a point that is not taken is not left
    // over for zxCfgReader::unknown to keep as a pass-through parameter.
    zxKeyPass(reader.in(), {zxPassKey(kPlungePointOkKey, ok),
                            zxPassKey(kPlungePointKey, at, &pointGiven).converted(&pointRead)});
    if (ok != 1 || !take) return;
    // A point entry that never reads as three numbers would leave a valid point at the origin, which
    // the file does not give: bad input, which fails the read before anything reaches the job.
    if (pointGiven && !pointRead) throw false;
    // Needs startTemporary to have run, as the reader has no temporary set before it. With
    // "*ZUSTELL_OK" 1 and no point entry at all, the point set here is 0 0 0.
    if (!propSet(reader.temporary(), kpPlungepoint, vqCPointData(true, vqCGePoint(at[0], at[1], at[2]))))
        throw false;
}

void zxReadBigStepKey(zxCfgReader& reader, zxCycleJobDef& job) {
    long bigStep = 0;
    // The writer leaves the key out when the value is 0, so an absent key has to read as 0 and
    // overwrite whatever the job held before.
    zxKeyPass(reader.in(), {zxPassKey(kBigStepKey, bigStep)});
    if (!propSet(job.cfg.mpProp, kpBigStepOutIn, asShort(bigStep))) throw false;
}
