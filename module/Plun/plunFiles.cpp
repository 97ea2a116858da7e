// The Plun cycle's geometry files: the profile file (or its export), the plunge-point file with its
// check value, and the profile's import.
#include "PlunCfg.h"
#include "plunCtrl.h"

#include "vqCBndFileWrite.h"
#include "vqCCalcCrc32.h"
#include "vqCCfgEntry.h"
#include "vqCCfgWriteHelp.h"
#include "vqCCurveIfUtil.h"
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqCPropertySetUtil.h"
#include "vqIZxJobExport.h"
#include "vqIZxJobImport.h"
#include "vqTArray.h"
#include "zxAssert.h"
#include "zxGeometryFile.h"
#include "zxRuleMessages.h"

#include <cstdint>
#include <string>

namespace {

using namespace zxPlun;

constexpr char kSource[] = "plunCtrl";
constexpr zxGeometryFile kProfileFile{"*PROFIL", ".prf"};
// The calculation reads the plunge-point file's key untagged in every mode.
constexpr zxGeometryFile kDrillPointFile{"*DRILL_POINTS", ".pnt", false};
constexpr char kExportKey[] = "*HPRF";
constexpr char kDrillOkKey[] = "*DRILL_OK";
constexpr char kDrillInfoKey[] = "*DRILL_INFO";
constexpr char kDrillChkKey[] = "*DRILL_CHK";
constexpr char kFrameMatrix[] = "FrameRef/Matrix";
constexpr char kmNoDrfCr[] = "NoDrfCr";
constexpr int kFileKind = 5;
constexpr int kOpenMode = 1;
constexpr double kDefaultProfileResolution = 0.0001;
constexpr double kPointTolerance = 1e-06;
constexpr int kNameSize = 64;
constexpr int kExportMode = 5;
// The row of the message table that tells the plunge-point file could not be made.
constexpr int kRowNoDrillPointFile = 2;

bool isFileMode(int mode) {
    return mode == 3 || mode == 4;
}

// Each accessible point or circle of the set, in order, under the frame.
template <class Take>
void forEachPlungePoint(const vqCContourSet& points, const vqCGeMatrix& frame, Take take) {
    for (int i = 0; i < points.count(); ++i) {
        const vqCCurveIfUtil util(points.object(i));
        vqCGePoint P;
        if (!util.isAccessible()) continue;
        if (util.isAPoint(kPointTolerance, frame, P) || util.isACircle(kPointTolerance, frame, P)) take(P);
    }
}

vqCGeMatrix frameOf(vqCPrPropertySet* set) {
    vqCGeMatrix frame;
    if (!propGet(set, kFrameMatrix, frame)) frame = vqCGeMatrix();
    return frame;
}

// The complement of the running CRC taken as a signed 32-bit number: the running value and the
// complement stay in 32 bits whatever the width of the host's unsigned long.
double signedCheckValue(const vqCCalcCrc32& crc) {
    const std::uint32_t complement = ~static_cast<std::uint32_t>(crc.mnCrc);
    return static_cast<double>(static_cast<std::int32_t>(complement));
}

} // namespace

double vqCPlunDefImp::profileResolution() {
    double resolution = kDefaultProfileResolution;
    vqCJobDataUtil data(cfg.mpProp, true);
    data.getProfileResolution(resolution, kp_PRECISION);
    return resolution;
}

double vqCPlunDefImp::plungePointCheckValue() {
    vqCCalcCrc32 crc;
    forEachPlungePoint(plunCfg().getPlungepoints(), frameOf(cfg.mpProp),
                       [&crc](const vqCGePoint& P) { CRC32vqCGePoint(crc, P, &cutOff4); });
    return signedCheckValue(crc);
}

// A profile file that cannot be written fails the write: the key would name a missing or partial
// file.
nQarn::ifErrorStatus vqCPlunDefImp::writeProfileFiles(zxCfgWriter& w) {
    try {
        const zxPlunAccessor c = plunCfg();
        if (c.getMachiningDirection() != kAlongProfile) return nQarn::ifOk;
        const vqCContourSet profiles = c.getProfile();
        if (w.mode() == kExportMode) {
            vqIfPtr<vqIZxJobExport> pJobExport(reinterpret_cast<vqIUnknown*>(w.arg()));
            zxAssert(!pJobExport.isNull(), "pJobExport", kSource, 1121);
            if ((pJobExport->exportFlags() & vqIZxJobExport::eExportGeometry) == 0) return nQarn::ifOk;
            vqIfPtr<vqIZxGeometryExport> pGeoExport;
            pJobExport->geometryExport(pGeoExport.out());
            zxAssert(!pGeoExport.isNull(), "pGeoExport", kSource, 1125);
            if (profiles.isEmpty()) return nQarn::ifOk;
            vqIUnknown* profile = profiles.object(0);
            if (!pGeoExport->canExport(profile)) return nQarn::ifOk;
            char name[kNameSize];
            name[0] = '\0';
            // The name is the exporter's; whatever it writes, the text taken ends inside the buffer.
            if (pGeoExport->exportObject(profile, name, kNameSize)) {
                name[kNameSize - 1] = '\0';
                w.out().writeString(kExportKey, name, nullptr);
            }
            return nQarn::ifOk;
        }
        if (!isFileMode(w.mode())) return nQarn::ifOk;
        const double resolution = profileResolution();
        zxWriteGeometryFile(w, *this, kProfileFile, kSource, 1148, [&](const vqCFile& file) {
            if (profiles.count() != 1) throw false;
            vqTArray<vqCGePoint> points(8);
            vqCBndFileWrite writer(file.fullPath(), kFileKind);
            if (!writer.open(kOpenMode)) throw false;
            const bool written = writeToBndFile(writer, profiles.object(0), resolution, points);
            if (!writer.close() || !written) throw false;
        });
        vqCCfgWriteHelp help(static_cast<vqIZxCycleJobDef1*>(this), w.stream(), w.mode(), w.arg());
        help.writeContoursInfo(kProfileFile.pszKey, profiles, resolution, 0);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

// A plunge-point file that cannot be made fails the write and is reported to the user ("NoDrfCr"):
// its keys would name a missing or partial file.
nQarn::ifErrorStatus vqCPlunDefImp::writeDrillPointFile(zxCfgWriter& w) {
    try {
        if (!isFileMode(w.mode())) return nQarn::ifOk;
        const zxPlunAccessor c = plunCfg();
        const vqCContourSet points = c.getPlungepoints();
        if (points.isEmpty()) {
            zxCfgWriter::check(w.out().writeString(kDrillOkKey, "0", nullptr));
            return nQarn::ifOk;
        }
        const zxRuleMessages messages(*this, messageTable());
        vqCCalcCrc32 crc;
        zxWriteGeometryFile(w, *this, kDrillPointFile, kSource, 1190, [&](const vqCFile& file) {
            vqCBndFileWrite writer(file.fullPath(), kFileKind);
            bool written = writer.open(kOpenMode) && writer.startSection(false);
            forEachPlungePoint(points, frameOf(cfg.mpProp), [&](const vqCGePoint& P) {
                written = written && writer.point(P);
                CRC32vqCGePoint(crc, P, &cutOff4);
            });
            written = written && writer.endSection();
            if (!writer.close() || !written) {
                const vqIfPtr<vqIZentroxApp1> application = messages.application();
                messages.note(
                    kmNoDrfCr, 0, 4,
                    messageTable().textWithValue(application.typed(), kRowNoDrillPointFile, file.fullPath()));
                throw false;
            }
            messages.remove(kmNoDrfCr);
        });
        zxCfgWriter::check(w.out().writeString(kDrillOkKey, "1", nullptr));
        zxCfgWriter::check(w.out().writeDouble(kDrillInfoKey, static_cast<double>(points.count()), nullptr));
        zxCfgWriter::check(w.out().writeDouble(kDrillChkKey, signedCheckValue(crc), nullptr));
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCPlunDefImp::importProfiles(zxCfgReader& r) {
    try {
        if (r.mode() != kExportMode) return nQarn::ifError;
        std::string name;
        bool seen = false;
        zxKeyPassWith(r.in(), [&](const vqCCfgEntry& entry) {
            if (!entry.hasKey(kExportKey)) return false;
            vqCString text;
            entry.getValue(text);
            name = text.str();
            seen = true;
            return true;
        });
        r.rewind();
        if (!seen || name.empty()) return nQarn::ifOk;
        vqIfPtr<vqIZxJobImport> pJobImport(reinterpret_cast<vqIUnknown*>(r.arg()));
        zxAssert(!pJobImport.isNull(), "pJobImport", kSource, 1236);
        if ((pJobImport->importFlags() & vqIZxJobImport::eImportGeometry) == 0) return nQarn::ifOk;
        vqIfPtr<vqIZxGeometryImport> pGeomImport;
        pJobImport->geometryImport(pGeomImport.out());
        zxAssert(!pGeomImport.isNull(), "pGeomImport", kSource, 1240);
        vqIfPtrBase object;
        pGeomImport->importObject(name.c_str(), object.outPtr());
        vqCContourSet profiles;
        if (!object.isNull()) profiles.add(object.get());
        propSet(r.temporary(), kpProfile, profiles);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}
