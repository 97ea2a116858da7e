// Writes the seed corpus of the parameter-file fuzz target: Cast, Rupp, Rmat, Zfin, Zres, Rwrk, Pecl and
// Plun jobs' files in every mode, as the module's writers make them. Usage: zx_fuzz_seeds DIR
#include "castDef.h"
#include "peclDef.h"
#include "plunCtrl.h"
#include "rmatDef.h"
#include "ruppDef.h"
#include "rwrkDef.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "zfinDef.h"
#include "zresDef.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxJobExporter.h"

#include <cstdio>
#include <string>

namespace {

// One job with its defaults and one edited away from them, with a pass-through entry of its own.
bool writeSeeds(const std::string& directory, bool edited) {
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewCastDef("Cast", nullptr, &unknown) || !unknown) return false;
    auto* job = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
    if (edited) {
        job->cfg.setStockmode(2);
        job->cfg.setStepfactor(0.35);
        job->cfg.setAllowNegativeAllowance(1);
        job->cfg.mpProp->setPropValueAs("*COMMENT", vqCString("edited\tjob"));
        job->setUnknownParams({{"*ENABLE_FORMULAS", "0"}, {"*AUFMASS_F", "x"}});
    }
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        const std::string path =
            directory + "/cast_" + (edited ? "edited" : "default") + "_mode" + std::to_string(mode) + ".cfg";
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile(path);
        ok = out && job->cfgWrite(out->unknown(), mode, 0) == 0 && out->close() == 0 && ok;
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
    return ok;
}

// A Rupp job with its defaults, and one in the planar strategy with a plunge point, the planes factor
// and the big-stepover switch.
bool writeRuppSeeds(const std::string& directory, bool edited) {
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewRuppDef("Rupp", nullptr, &unknown) || !unknown) return false;
    auto* job = static_cast<vqCRuppDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
    if (edited) {
        vqCPrPropertySet* set = job->cfg.mpProp;
        set->setPropValueAs("*BEARBEITRICHT", short(3));
        set->setPropValueAs("*STEP_MODE", short(3));
        set->setPropValueAs("BigStepOutIn", short(1));
        set->setPropValueAs("Plungepoint", vqCPointData(true, vqCGePoint(1.5, -2, 10)));
        job->ruppCfg().setPlaneFactorEnabled(true);
        job->cfg.setAllowNegativeAllowance(1);
    }
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        const std::string path =
            directory + "/rupp_" + (edited ? "edited" : "default") + "_mode" + std::to_string(mode) + ".cfg";
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile(path);
        ok = out && job->cfgWrite(out->unknown(), mode, 0) == 0 && out->close() == 0 && ok;
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
    return ok;
}

// A Zfin job with its defaults, and one with the spiral stepdown, a plunge point, path compensation
// and the safety distance; both checked first, as the host checks a new job, so that the projection
// without an object is off.
bool writeZfinSeeds(const std::string& directory, bool edited) {
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewZfinDef("Zfin", nullptr, &unknown) || !unknown) return false;
    auto* job = static_cast<vqCZfinDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
    job->consistencyCheck();
    if (edited) {
        vqCPrPropertySet* set = job->cfg.mpProp;
        set->setPropValueAs("Pathmode", short(2));
        set->setPropValueAs("Stepmode", short(1));
        set->setPropValueAs("Plungepoint", vqCPointData(true, vqCGePoint(1.5, -2, 10)));
        set->setPropValueAs("AllowPathComp", short(1));
        set->setPropValueAs("PathCompensation", short(1));
        set->setPropValueAs("UseMinG0Dist", short(1));
        set->setPropValueAs("MacroStrategy", short(0));
    }
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        const std::string path =
            directory + "/zfin_" + (edited ? "edited" : "default") + "_mode" + std::to_string(mode) + ".cfg";
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile(path);
        ok = out && job->cfgWrite(out->unknown(), mode, 0) == 0 && out->close() == 0 && ok;
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
    return ok;
}

// An Rmat job with its defaults, and one in the level strategy with a larger reference tool and a
// bull-nose cut type.
bool writeRmatSeeds(const std::string& directory, bool edited) {
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewRmatDef("Rmat", nullptr, &unknown) || !unknown) return false;
    auto* job = static_cast<vqCRmatDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
    if (edited) {
        vqCPrPropertySet* set = job->cfg.mpProp;
        set->setPropValueAs("HorCutType", short(3));
        set->setPropValueAs("*SLOPE_MODE", short(2));
        set->setPropValueAs("ZStrategy", short(1));
        set->setPropValueAs("ReftoolDiameter", 12.0);
        job->cfg.setAllowNegativeAllowance(1);
    }
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        const std::string path =
            directory + "/rmat_" + (edited ? "edited" : "default") + "_mode" + std::to_string(mode) + ".cfg";
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile(path);
        ok = out && job->cfgWrite(out->unknown(), mode, 0) == 0 && out->close() == 0 && ok;
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
    return ok;
}

// A Zres or Rwrk job following a Rupp job of its document, with its defaults and edited, its reference
// job's toolpath output named (one file per job for Zres, the single file for Rwrk); mode 5 with the
// host's exporter.
bool writeFollowerSeeds(const std::string& directory, bool edited, bool rwrk) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIUnknown* refUnknown = nullptr;
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewRuppDef("Rupp", document->model(), &refUnknown) || !refUnknown) return false;
    document->jobList().place(refUnknown);
    refUnknown->relRef();
    const bool made = rwrk ? vqZxNewRwrkDef("Rwrk", document->model(), &unknown)
                           : vqZxNewZresDef("Zres", document->model(), &unknown);
    if (!made || !unknown) return false;
    document->jobList().place(unknown);
    unknown->relRef();
    auto* ref = static_cast<vqCRuppDefImp*>(static_cast<vqIPofStatusCheck1*>(refUnknown));
    auto* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
    ref->cfg.mpProp->setPropValueAs("JLPof", vqCString("/nc/plan.pof"));
    ref->cfg.mpProp->setPropValueAs("JLSinglePofMode", vqCString(rwrk ? "0" : "1"));
    job->cfg.mpProp->setPropValueAs("*JOBID", 2L);
    vqCPrPropertySet* set = job->cfg.mpProp;
    set->set(vqPrPropRef("Refjob", set, ref->cfg.mpProp));
    if (edited && rwrk) {
        set->setPropValueAs("LayerToHandle", 31);
        set->setPropValueAs("*ZOFFSET", -0.2);
        set->setPropValueAs("Holdercheck", short(1));
        set->setPropValueAs("TaperedToolCheck", short(0));
    } else if (edited) {
        set->setPropValueAs("UseDSM", short(0));
        set->setPropValueAs("*REDUCE_FULLCUT", short(1));
        set->setPropValueAs("Holdercheck", short(2));
        job->cfg.setAllowNegativeAllowance(1);
    }
    zxRef<zxJobExporter> exporter = zxJobExporter::create();
    bool ok = true;
    const std::string stem =
        std::string(directory) + (rwrk ? "/rwrk_" : "/zres_") + (edited ? "edited" : "default");
    for (int mode = 0; mode <= 6; ++mode) {
        const std::string path = stem + "_mode" + std::to_string(mode) + ".cfg";
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile(path);
        ok = out && job->cfgWrite(out->unknown(), mode, mode == 5 ? exporter->arg() : 0) == 0 &&
             out->close() == 0 && ok;
    }
    document->jobList().clear();
    return ok;
}

// A Pecl job with its defaults, and one with a tool, a reference tool far larger than it, the slope
// mode and negative allowances.
bool writePeclSeeds(const std::string& directory, bool edited) {
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewPeclDef("Pecl", nullptr, &unknown) || !unknown) return false;
    auto* job = static_cast<vqCPeclDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
    vqCPrPropertySet tool("peclTool");
    if (edited) {
        vqCPrPropertySet* set = job->cfg.mpProp;
        tool.setPropValueAs("Diameter", 10.0);
        set->set(vqPrPropRef("Tool", set, &tool));
        set->setPropValueAs("ReftoolDiameter", 14.0);
        set->setPropValueAs("*SLOPE_MODE", short(2));
        job->cfg.setAllowNegativeAllowance(1);
    }
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        const std::string path =
            directory + "/pecl_" + (edited ? "edited" : "default") + "_mode" + std::to_string(mode) + ".cfg";
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile(path);
        ok = out && job->cfgWrite(out->unknown(), mode, 0) == 0 && out->close() == 0 && ok;
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
    return ok;
}

// A Plun job with its defaults, and one Drilling across the frame's X with both inversions, a
// retract radius and a side step.
bool writePlunSeeds(const std::string& directory, bool edited) {
    vqIUnknown* unknown = nullptr;
    if (!vqZxNewPlunDef("Plun", nullptr, &unknown) || !unknown) return false;
    auto* job = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
    if (edited) {
        vqCPrPropertySet* set = job->cfg.mpProp;
        set->setPropValueAs("Type", 3);
        set->setPropValueAs("*MACRO_ERAD", 4.5);
        set->setPropValueAs("StepSide", 2.5);
        set->setPropValueAs("PlunStrat", short(2));
        set->setPropValueAs("*BEARBEITRICHT", short(2));
        set->setPropValueAs("*INV_RICHT", short(1));
        set->setPropValueAs("*INV_ZUST", short(1));
    }
    bool ok = true;
    for (int mode = 0; mode <= 6; ++mode) {
        const std::string path =
            directory + "/plun_" + (edited ? "edited" : "default") + "_mode" + std::to_string(mode) + ".cfg";
        zxRef<zxCfgOStream> out = zxCfgOStream::overFile(path);
        ok = out && job->cfgWrite(out->unknown(), mode, 0) == 0 && out->close() == 0 && ok;
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_fuzz_seeds DIR\n");
        return 64;
    }
    if (!writeSeeds(argv[1], false) || !writeSeeds(argv[1], true) || !writeRuppSeeds(argv[1], false) ||
        !writeRuppSeeds(argv[1], true) || !writeZfinSeeds(argv[1], false) || !writeZfinSeeds(argv[1], true) ||
        !writeRmatSeeds(argv[1], false) || !writeRmatSeeds(argv[1], true) ||
        !writeFollowerSeeds(argv[1], false, false) || !writeFollowerSeeds(argv[1], true, false) ||
        !writeFollowerSeeds(argv[1], false, true) || !writeFollowerSeeds(argv[1], true, true) ||
        !writePeclSeeds(argv[1], false) || !writePeclSeeds(argv[1], true) ||
        !writePlunSeeds(argv[1], false) || !writePlunSeeds(argv[1], true)) {
        std::fprintf(stderr, "zx_fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
