// The parameter-file helper's contour, sync-line and surface information.
#include "vqCCfgWriteHelp.h"
#include "vqCfgBlockProbe.h"

#include "vqCIUnknownSet.h"
#include "vqICfgOStream1.h"
#include "vqIfPtr.h"

#include <iomanip>
#include <sstream>
#include <string>

namespace {
// A null key counts as an empty one, so the entry is then named by the suffix alone; key "*VQX"
// with suffix "_COUNT" gives "*VQX_COUNT".
std::string joined(const char* key, const char* suffix) {
    return std::string(key ? key : "") + suffix;
}
} // namespace

std::vector<vqCCfgItem> vqContoursInfoItems(const char* key, const vqCContourSet& contours,
                                            double resolution) {
    return {vqCCfgItem::number(joined(key, "_COUNT").c_str(), contours.count()),
            vqCCfgItem::number(joined(key, "_RES").c_str(), resolution)};
}

std::vector<vqCCfgItem> vqSyncPointsItems(const char* prefix, const vqCContourSet& lines) {
    // The prefix is joined without an underscore, unlike the contour keys, so a caller who wants
    // "SYNC_COUNT" must pass "SYNC_".
    return {vqCCfgItem::number(joined(prefix, "COUNT").c_str(), lines.count())};
}

// One entry under the key itself, as the calculation finds the surfaces by the job's key.
std::vector<vqCCfgItem> vqTrimNurbsItems(const char* key, const vqCSurfaceSet& surfaces, double resolution) {
    // Count and resolution share one text: 3 surfaces at 0.01 give "3 0.01". Fifteen significant
    // digits keep a fine resolution from being rounded to the stream's default of six.
    std::ostringstream text;
    text << surfaces.count() << ' ' << std::setprecision(15) << resolution;
    return {vqCCfgItem::text(key ? key : "", text.str().c_str())};
}

// Job and stream are kept as plain pointers without a reference, so both must outlive the helper.
vqCCfgWriteHelp::vqCCfgWriteHelp(vqIZxCycleJobDef1* job, vqIUnknown* stream, int mode, vqLongArg arg)
    : mpJob(job), mpStream(stream), mnMode(mode), mnArg(arg) {}

vqCCfgWriteHelp::~vqCCfgWriteHelp() = default;

// Every operation ends here. The test hook is asked first, so a block made to fail never touches
// the stream.
int vqCCfgWriteHelp::write(const char* operation, const std::vector<vqCCfgItem>& items) {
    if (vqCfgBlockFails(operation)) return 2;
    vqIfPtr<vqICfgOStream1> out(mpStream);
    if (out.isNull()) return 2;
    // Entries go out in list order and the first refusal ends the write; those already written
    // stay in the stream.
    for (const vqCCfgItem& item : items)
        if (item.writeTo(*out.typed()) != 0) return 2;
    return 0;
}

int vqCCfgWriteHelp::writeContoursInfo(const char* key, const vqCContourSet& contours, double resolution,
                                       int) {
    return write("writeContoursInfo", vqContoursInfoItems(key, contours, resolution));
}

int vqCCfgWriteHelp::writeSyncPointsInfo(const char* prefix, const vqCContourSet& lines, double) {
    return write("writeSyncPointsInfo", vqSyncPointsItems(prefix, lines));
}

int vqCCfgWriteHelp::writeSurfaceSetAsTrimNurbs(const char* key, const char*, const vqCSurfaceSet& surfaces,
                                                double resolution) {
    return write("writeSurfaceSetAsTrimNurbs", vqTrimNurbsItems(key, surfaces, resolution));
}
