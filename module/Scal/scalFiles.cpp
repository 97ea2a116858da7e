// The Scal cycle's geometry files: the single profile's file (or its offset contour), the flow's two
// profile files and its sync-line file, the mode-5 export of profiles and sync lines by name, and
// their import.
#include "ScalCfg.h"
#include "scalDef.h"
#include "scalProfiles.h"

#include "vqCBndFileWrite.h"
#include "vqCCfgEntry.h"
#include "vqCCfgWriteHelp.h"
#include "vqCCurveIfUtil.h"
#include "vqCFile.h"
#include "vqCIUnknownSet.h"
#include "vqCSyncFileWrite.h"
#include "vqIZxJobExport.h"
#include "vqIZxJobImport.h"
#include "vqTArray.h"
#include "zxAssert.h"
#include "zxGeometryFile.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zxScal;

constexpr char kSource[] = "scalDef";
constexpr zxGeometryFile kProfileFile{"*PROFIL", ".prf"};
constexpr zxGeometryFile kSecondProfileFile{"*PROFIL2", ".pr2"};
constexpr zxGeometryFile kSyncFile{"*NAME_SYNC", ".snc"};
constexpr char kSyncOkKey[] = "*SYNC_OK";
constexpr char kSyncPrefix[] = "*SYNC_";
constexpr char kProfileExportKey[] = "*HPRF";
constexpr char kSyncExportKey[] = "*HSNC";
constexpr int kFileKind = 5;
constexpr int kOpenMode = 1;
constexpr int kNameSize = 64;
constexpr int kExportMode = 5;
// An offset this close to 0 is no offset.
constexpr double kNoOffset = 1e-6;

bool isFileMode(int mode) {
    return mode == 3 || mode == 4;
}

// The old file of the job beside the parameter file goes, whatever the write makes of the new one.
void removeOld(zxCycleJobDef& job, const char* directory, const zxGeometryFile& file) {
    if (!directory) return;
    const vqCFile old(directory, zxGeometryFileName(job, file.pszExtension));
    if (old.exists()) old.remove();
}

const char* directoryOf(const zxCfgWriter& w) {
    return reinterpret_cast<const char*>(w.arg());
}

// One profile into a new file: the contour given, else the profile object itself. A file that
// cannot be opened or written throws false.
void writeProfile(const vqCFile& file, vqIUnknown* profile, const vqCGeContour* contour, double resolution) {
    vqTArray<vqCGePoint> points(8);
    vqCBndFileWrite writer(file.fullPath(), kFileKind);
    if (!writer.open(kOpenMode)) throw false;
    bool written = false;
    if (contour) {
        std::vector<vqCGePoint> contourPoints;
        written = writeToBndFile(writer, contour, resolution, contourPoints, false);
    } else {
        written = writeToBndFile(writer, profile, resolution, points);
    }
    if (!writer.close() || !written) throw false;
}

// Each member the exporter can take, in order, under the key with the name it gives. The name is
// the exporter's; whatever it writes, the text taken ends inside the buffer.
void exportByName(zxCfgWriter& w, vqIZxGeometryExport& exporter, const vqCContourSet& members,
                  const char* key) {
    for (int i = 0; i < members.count(); ++i) {
        vqIUnknown* member = members.object(i);
        if (!exporter.canExport(member)) continue;
        char name[kNameSize];
        name[0] = '\0';
        if (!exporter.exportObject(member, name, kNameSize)) continue;
        name[kNameSize - 1] = '\0';
        w.out().writeString(key, name, nullptr);
    }
}

// The job exporter of a mode-5 write and its geometry exporter; null when the export takes no
// geometry or there are no members to export. The exporters' absence fails the assertions the
// lines name.
vqIfPtr<vqIZxGeometryExport> geometryExporter(const zxCfgWriter& w, int jobLine, int geometryLine,
                                              const vqCContourSet& members) {
    vqIfPtr<vqIZxJobExport> pJobExport(reinterpret_cast<vqIUnknown*>(w.arg()));
    zxAssert(!pJobExport.isNull(), "pJobExport", kSource, jobLine);
    if ((pJobExport->exportFlags() & vqIZxJobExport::eExportGeometry) == 0) return {};
    if (members.isEmpty()) return {};
    vqIfPtr<vqIZxGeometryExport> pGeoExport;
    pJobExport->geometryExport(pGeoExport.out());
    zxAssert(!pGeoExport.isNull(), "pGeoExport", kSource, geometryLine);
    return pGeoExport;
}

// The names of every entry of the key, in file order, each consumed; the stream is rewound after.
std::vector<std::string> namesOf(zxCfgReader& r, const char* key) {
    std::vector<std::string> names;
    zxKeyPassWith(r.in(), [&](const vqCCfgEntry& entry) {
        if (!entry.hasKey(key)) return false;
        vqCString text;
        entry.getValue(text);
        names.push_back(text.str());
        return true;
    });
    r.rewind();
    return names;
}

// The objects the importer gives for the names (those it gives none for are left out); nothing when
// the import takes no geometry. The importer's absence fails the assertions.
bool importByName(zxCfgReader& r, const std::vector<std::string>& names, vqCContourSet& objects) {
    vqIfPtr<vqIZxJobImport> pJobImport(reinterpret_cast<vqIUnknown*>(r.arg()));
    zxAssert(!pJobImport.isNull(), "pJobImport", kSource, 2341);
    if ((pJobImport->importFlags() & vqIZxJobImport::eImportGeometry) == 0) return false;
    vqIfPtr<vqIZxGeometryImport> pGeomImport;
    pJobImport->geometryImport(pGeomImport.out());
    zxAssert(!pGeomImport.isNull(), "pGeomImport", kSource, 2345);
    for (const std::string& name : names) {
        vqIfPtrBase object;
        pGeomImport->importObject(name.c_str(), object.outPtr());
        if (!object.isNull()) objects.add(object.get());
    }
    return true;
}

} // namespace

nQarn::ifErrorStatus vqCScalDefImp::writeProfileFiles(zxCfgWriter& w) {
    try {
        if (w.mode() == kExportMode) {
            const zxScalAccessor c = scalCfg();
            const vqCContourSet profiles =
                c.getMachiningDirection() == kFlow ? c.getProfilesFlow() : c.getProfile();
            const vqIfPtr<vqIZxGeometryExport> exporter = geometryExporter(w, 2712, 2719, profiles);
            if (!exporter.isNull()) exportByName(w, *exporter.typed(), profiles, kProfileExportKey);
            return nQarn::ifOk;
        }
        if (!isFileMode(w.mode())) return nQarn::ifOk;
        if (scalCfg().getMachiningDirection() == kFlow) return writeFlowProfileFiles(w);
        return writeSingleProfileFile(w);
    } catch (...) {
        return nQarn::ifError;
    }
}

// Along one profile: the profile itself, or its offset contour when "Offset" is not 0.
nQarn::ifErrorStatus vqCScalDefImp::writeSingleProfileFile(zxCfgWriter& w) {
    try {
        const zxScalAccessor c = scalCfg();
        const double resolution = profileResolution(c.mpProp);
        const vqCContourSet profile = c.getProfile();
        zxWriteGeometryFile(w, *this, kProfileFile, kSource, 2744, [&](const vqCFile& file) {
            if (profile.count() != 1) throw false;
            const double offset = c.getOffset();
            if (!(std::fabs(offset) > kNoOffset)) {
                writeProfile(file, profile.object(0), nullptr, resolution);
                return;
            }
            const vqCCurveIfUtil curve(profile.object(0));
            zxAssert(curve.isAccessible(), "curve.isAccessible()", kSource, 2752);
            vqCGeContour* taken = nullptr;
            curve.getGeContour(resolution, taken);
            const std::unique_ptr<vqCGeContour> contour(taken);
            zxAssert(contour != nullptr, "pCont", kSource, 2755);
            const std::unique_ptr<vqCGeContour> shifted =
                offsetContour(*contour, frameOf(c.mpProp), offset, resolution);
            zxAssert(shifted != nullptr, "pContOffset", kSource, 2762);
            writeProfile(file, nullptr, shifted.get(), resolution);
        });
        vqCCfgWriteHelp help(static_cast<vqIZxCycleJobDef1*>(this), w.stream(), w.mode(), w.arg());
        zxCfgWriter::check(help.writeContoursInfo(kProfileFile.pszKey, profile, resolution, 0));
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

// The flow: a file for each of the two profiles, turned by the first sync line when it links them
// (that line is then left out of the sync-line file), and the sync-line file.
nQarn::ifErrorStatus vqCScalDefImp::writeFlowProfileFiles(zxCfgWriter& w) {
    try {
        const zxScalAccessor c = scalCfg();
        const double resolution = profileResolution(c.mpProp);
        const char* directory = directoryOf(w);
        removeOld(*this, directory, kProfileFile);
        removeOld(*this, directory, kSecondProfileFile);
        const vqCContourSet profiles = c.getProfilesFlow();
        if (profiles.count() != 2) return nQarn::ifError;

        vqCContourSet lines;
        if (c.isSynclinesEnabled()) lines = c.getSynclines();
        zxFlowProfile flow[2];
        if (!lines.isEmpty()) {
            const vqCCurveIfUtil first(lines.object(0));
            vqCGePoint a;
            vqCGePoint b;
            if (first.isAccessible() && first.getStartPoint(a) && first.getEndPoint(b)) {
                const vqCGeMatrix frame = frameOf(c.mpProp);
                for (int k = 0; k < 2; ++k) {
                    const vqCCurveIfUtil curve(profiles.object(k));
                    if (!curve.isAccessible()) return nQarn::ifError;
                    flow[k].bPoint = curve.isAPoint(resolution, frame, flow[k].point);
                    if (flow[k].bPoint) continue;
                    vqCGeContour* taken = nullptr;
                    curve.getGeContour(resolution, taken);
                    flow[k].contour.reset(taken);
                }
                if (syncLineTest(a, b, flow)) lines.remove(0);
            }
        }

        zxWriteGeometryFile(w, *this, kProfileFile, kSource, 2771, [&](const vqCFile& file) {
            writeProfile(file, profiles.object(0), flow[0].contour.get(), resolution);
        });
        zxWriteGeometryFile(w, *this, kSecondProfileFile, kSource, 2774, [&](const vqCFile& file) {
            writeProfile(file, profiles.object(1), flow[1].contour.get(), resolution);
        });
        vqCCfgWriteHelp help(static_cast<vqIZxCycleJobDef1*>(this), w.stream(), w.mode(), w.arg());
        zxCfgWriter::check(help.writeContoursInfo(kProfileFile.pszKey, profiles, resolution, 0));
        writeSyncLineFile(w, lines);
        zxCfgWriter::check(help.writeSyncPointsInfo(kSyncPrefix, c.getSynclines(), resolution));
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

// The sync lines left, one line each from its start to its end point, and the keys that tell the
// calculation whether there is a file. A line that is not accessible fails the assertion and leaves
// the lines before it in the file; a file the host's writer cannot open or write is removed and
// fails the write.
void vqCScalDefImp::writeSyncLineFile(zxCfgWriter& w, const vqCContourSet& lines) {
    const char* directory = directoryOf(w);
    zxAssert(directory != nullptr, "tmpPath", kSource, 2779);
    const vqCFile file(directory, zxGeometryFileName(*this, kSyncFile.pszExtension));
    if (file.exists()) file.remove();
    if (lines.isEmpty()) {
        zxCfgWriter::check(w.out().writeString(kSyncOkKey, "0", nullptr));
        return;
    }
    vqCSyncFileWrite writer(file.fullPath(), kFileKind);
    bool written = writer.open(kOpenMode);
    try {
        for (int i = 0; i < lines.count(); ++i) {
            const vqCCurveIfUtil line(lines.object(i));
            zxAssert(line.isAccessible(), "curve.isAccessible()", kSource, 2786);
            vqCGePoint a;
            vqCGePoint b;
            line.getStartPoint(a);
            line.getEndPoint(b);
            written = written && writer.line(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
        }
    } catch (...) {
        // The writer holds the lines before the failing one until it is closed; closing is ours.
        writer.close();
        throw;
    }
    written = writer.close() && written;
    if (!written) {
        if (file.exists()) file.remove();
        throw false;
    }
    zxCfgWriter::check(w.out().writeString(kSyncOkKey, "1", nullptr));
    const char* options = w.mode() == kzxGeometryTagMode ? kzxGeometryTag : nullptr;
    zxCfgWriter::check(w.out().writeString(kSyncFile.pszKey, file.fullPath(), options));
}

// "Synclines" is exported whether the flow uses it or not.
nQarn::ifErrorStatus vqCScalDefImp::exportSyncLines(zxCfgWriter& w) {
    try {
        if (w.mode() != kExportMode) return nQarn::ifOk;
        const vqCContourSet lines = scalCfg().getSynclines();
        const vqIfPtr<vqIZxGeometryExport> exporter = geometryExporter(w, 2291, 2296, lines);
        if (!exporter.isNull()) exportByName(w, *exporter.typed(), lines, kSyncExportKey);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

// The profiles go to the set the file's own direction machines.
nQarn::ifErrorStatus vqCScalDefImp::importProfiles(zxCfgReader& r) {
    try {
        if (r.mode() != kExportMode) return nQarn::ifError;
        const std::vector<std::string> names = namesOf(r, kProfileExportKey);
        if (names.empty()) return nQarn::ifOk;
        vqCContourSet profiles;
        if (!importByName(r, names, profiles)) return nQarn::ifOk;
        long direction = -1;
        if (!propGet(r.temporary(), kp_BEARBEITRICHT, direction)) direction = -1;
        propSet(r.temporary(), direction == kFlow ? kpProfilesFlow : kpProfile, profiles);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

nQarn::ifErrorStatus vqCScalDefImp::importSyncLines(zxCfgReader& r) {
    try {
        if (r.mode() != kExportMode) return nQarn::ifError;
        const std::vector<std::string> names = namesOf(r, kSyncExportKey);
        if (names.empty()) return nQarn::ifOk;
        vqCContourSet lines;
        if (!importByName(r, names, lines)) return nQarn::ifOk;
        propSet(r.temporary(), kpSynclines, lines);
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}
