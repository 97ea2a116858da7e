// The cycles as the suites that run over every cycle see them (tests/cycles/test_shared_*.cpp), and
// the fuzz targets after them: one row a cycle, holding what differs between cycles in a behaviour
// they share. The tables a row points to (the expected parameters and parameter-file map) are the
// cycle's own, in its test folder. No test framework is reached from here.
#pragma once

#include "CastCfg.h"
#include "CurvCfg.h"
#include "IsoCfg.h"
#include "PeclCfg.h"
#include "PlunCfg.h"
#include "RmatCfg.h"
#include "RuppCfg.h"
#include "ScalCfg.h"
#include "StocCfg.h"
#include "ZfinCfg.h"
#include "ZresCfg.h"
#include "RwrkCfg.h"
#include "castDef.h"
#include "curvDef.h"
#include "isoDef.h"
#include "peclDef.h"
#include "plunCtrl.h"
#include "rmatDef.h"
#include "ruppDef.h"
#include "ruppRules.h"
#include "scalDef.h"
#include "stocDef.h"
#include "vqCString.h"
#include "vqCfgBlocks.h"
#include "vqIZentroxModel1.h"
#include "vqPlatform.h"
#include "vqPrPropSetReactor.h"
#include "zfinDef.h"
#include "zresDef.h"
#include "rwrkDef.h"
#include "zxExpectedTables.h"
#include "zxExports.h"
#include "zxMessageTable.h"

#include "Cast/castMapExpected.h"
#include "Cast/castMessagesExpected.h"
#include "Cast/castSchemaExpected.h"
#include "Curv/curvMessagesExpected.h"
#include "Curv/curvSchemaExpected.h"
#include "Iso/isoMapExpected.h"
#include "Iso/isoMessagesExpected.h"
#include "Iso/isoSchemaExpected.h"
#include "Pecl/peclMapExpected.h"
#include "Pecl/peclMessagesExpected.h"
#include "Pecl/peclSchemaExpected.h"
#include "Plun/plunMessagesExpected.h"
#include "Plun/plunSchemaExpected.h"
#include "Rmat/rmatMapExpected.h"
#include "Rmat/rmatMessagesExpected.h"
#include "Rmat/rmatSchemaExpected.h"
#include "Rupp/ruppMapExpected.h"
#include "Rupp/ruppMessagesExpected.h"
#include "Rupp/ruppSchemaExpected.h"
#include "Scal/scalMessagesExpected.h"
#include "Scal/scalSchemaExpected.h"
#include "Stoc/stocMapExpected.h"
#include "Stoc/stocMessagesExpected.h"
#include "Stoc/stocSchemaExpected.h"
#include "Zfin/zfinMapExpected.h"
#include "Zfin/zfinMessagesExpected.h"
#include "Zfin/zfinSchemaExpected.h"
#include "Zres/zresMessagesExpected.h"
#include "Zres/zresSchemaExpected.h"
#include "Rwrk/rwrkMessagesExpected.h"
#include "Rwrk/rwrkSchemaExpected.h"

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A double of the cycle's own rows that the stored-form suites edit, store and read back: its name,
// its default and a value its restriction refuses; it takes 0.1 to 0.4.
struct zxSampleParam {
    const char* pszName;
    double dDefault;
    double dRefused;
};

// A number as the stored form writes it ("5", "-1").
inline std::string zxNumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

using zxCycleFactoryFn = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

struct zxCycleTraits {
    // Who the cycle is: its factory and type id, and the texts its reports carry.
    const char* pszId; // "Cast": the factory's type id, the set's "JobType"
    zxCycleFactoryFn pfnFactory;
    const char* pszSource;   // "castDef": the unit its job definition's assertions name
    const char* pszClassTag; // "Jobdef@Cast": what the document stores the job under
    const char* pszCfgFile;  // "zxCast.cfg"
    unsigned nFeedbacks;     // the feedback objects a new job shows

    // The parameters: the schema builder and the cycle's table of what a new job holds, in order.
    bool (*pfnBuildSchema)(vqCPrPropertySet*);
    const char* pszSchema;
    unsigned nSchemaRows;

    // The messages: the cycle's message map, its message table through the cycle's accessors, and the
    // cycle's table of the rows.
    const VQPROP_MSGMAP* (*pfnMessageMap)();
    const zxMessageTable& (*pfnMessageTable)();
    const char* (*pfnMessageKey)(int);
    const char* (*pfnMessageParamNames)(int);
    const char* (*pfnMessageDefaultText)(int);
    vqCString (*pfnCycleMessage)(vqIApplication1*, int);
    zxExpectedMessages expectedMessages;

    // The parameter file; a cycle without one yet leaves these empty and the file's suites skip it.
    const _tcfgMapEntry* pCfgMap; // the module's map
    zxExpectedMap expectedMap;    // the cycle's table of it
    unsigned nApproxControls;     // approximation controls, each writing and reading its block
    // The keys of an old job's formulas, in the order of the reader's legacy pass.
    std::vector<std::string> formulaKeys;
    // Edits of the cycle's own mapped parameters (beyond the common ones) a round trip carries.
    std::vector<std::pair<const char*, double>> ownEdits;
    // The host's blocks a write in the mode runs, in order; null: the common order (the full file of
    // modes 3 to 5 with the geometry first, then the map, the tool system and the controls).
    std::vector<std::string> (*pfnBlockOrder)(int mode);
    // Whether "Stepfactor" travels as "*STEP_FACTOR" (modes 2 to 5) and the job computes "*HORIZUSTEL"
    // from it and the tool in modes 3 and 4.
    bool bStepKeys;
    // Mapped keys the job writes a second time after the map, as a computed key, with the modes (bit n:
    // mode n) that do.
    std::vector<std::pair<const char*, int>> rewrittenKeys;

    // The stored form; version 0: the cycle is not stored yet.
    unsigned long nStoredVersion;
    std::vector<const char*> approxTags; // the approximation blocks' tags in the stored form
    // Whether the newest version stores the general parameters; a cycle of a layout of its own says so
    // too: the restore-failure suite fails the general block only where this holds.
    bool bGeneralBlock;

    // The message catalogue the cycle names (Rmat's without the extension; the host finds the same).
    const char* pszCatalogue = "zxMdCyc.loc";
    // The stored version whose blocks hold the approximations and the safety surfaces twice (Rmat's
    // 2); 0 for none.
    unsigned long nDoubledBlocksVersion = 0;
    // The parameter the stored-form suites edit, store and read back.
    zxSampleParam sample = {"Stepfactor", 0.5, 5.0};
    // A cycle whose parameter file or stored form only its own folder tests (a reference job, blocks the
    // shared suites do not know) names them here all the same, for the fuzz targets: its map and its
    // newest stored version.
    const _tcfgMapEntry* pOwnCfgMap = nullptr;
    unsigned long nOwnStoredVersion = 0;
    // The blocks such a cycle's save writes, in order: with them the stored-form suites that need no
    // stored layout of older versions (failing and cut streams, malformed stores, the save's blocks)
    // run over the cycle too.
    std::vector<std::string> ownSaveBlocks = {};

    bool hasCfgFile() const { return pCfgMap != nullptr; }
    // Whether the stored-form suites know the cycle's stored layout in every version.
    bool isStored() const { return nStoredVersion != 0; }
    // Whether they know at least the blocks of its save.
    bool hasStoredBlocks() const { return isStored() || (nOwnStoredVersion != 0 && !ownSaveBlocks.empty()); }
    unsigned long storedVersion() const { return nStoredVersion != 0 ? nStoredVersion : nOwnStoredVersion; }
};

// One row per cycle. A new cycle joins every shared suite with its row: its identity, its schema
// builder and table, its messages, then what it has of the parameter file and the stored form. While a
// cycle is still being built, the parts it does not have yet stay empty ({} / nullptr / 0): the suites
// of the parameter file run over the rows with a map (hasCfgFile), those of the stored form over the
// rows with a version (isStored) and, where they need no layout of older versions, over the rows that
// name their save's blocks (hasStoredBlocks). A cycle whose write runs the host's blocks in an order of its own
// gives it (pfnBlockOrder); one without the step keys leaves bStepKeys false and the suites skip what
// only those keys show. A cycle's tables live in its own test folder. Each row holds its parts on
// lines of their own.
// clang-format off
inline const std::vector<zxCycleTraits>& zxCycleTable() {
    static const std::vector<zxCycleTraits> table = {
        {kcCastId, &vqZxNewCastDef, "castDef", "Jobdef@Cast", "zxCast.cfg", 1,
         &buildCastSchema, kCastExpected, 77,
         &vqCCastDefImp::sGetMessageMap, &zxCast::messageTable, &zxCast::messageKey, &zxCast::messageParamNames,
         &zxCast::messageDefaultText, &zxCast::cycleMessage, kCastExpectedMessages,
         vqCCastDefImp::kCfgMap, kCastExpectedMap, 1,
         {"*GUSSAUFMASS_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"},
         {{"*GUSSAUFMASS", 0.5}, {"*INFEED_RADIUS", 1.5}},
         nullptr, true, {},
         4, {"MODEL"}, true},
        {kcRuppId, &vqZxNewRuppDef, "ruppDef", "Jobdef@Rupp", "zxRupp.cfg", 2,
         &buildRuppSchema, kRuppExpected, 94,
         &vqCRuppDefImp::sGetMessageMap, &zxRupp::messageTable, &zxRupp::messageKey, &zxRupp::messageParamNames,
         &zxRupp::messageDefaultText, &zxRupp::cycleMessage, kRuppExpectedMessages,
         vqCRuppDefImp::kCfgMap, kRuppExpectedMap, 1,
         {"*AUFMASS_F", "*AUFMASS_HORI_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"},
         {{"HorizontalOffset", 0.125}, {"*ZUST_EILGANG", 1}},
         nullptr, true, {},
         4, {"MODEL"}, true},
        {kcStocId, &vqZxNewStocDef, "stocDef", "Jobdef@Stoc", "zxStoc.cfg", 1,
         &buildStocSchema, kStocExpected, 69,
         &vqCStocDefImp::sGetMessageMap, &zxStoc::messageTable, &zxStoc::messageKey, &zxStoc::messageParamNames,
         &zxStoc::messageDefaultText, &zxStoc::cycleMessage, kStocExpectedMessages,
         vqCStocDefImp::kCfgMap, kStocExpectedMap, 2,
         {"*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"},
         {{"*SICHDIST", 7.5}, {"*ZUST_EILGANG", 1}},
         nullptr, true, {},
         3, {"MODEL", "STOCK"}, false},
        {kcRmatId, &vqZxNewRmatDef, "rmatDef", "Jobdef@Rmat", "zxRmat.cfg", 1,
         &buildRmatSchema, kRmatExpected, 84,
         &vqCRmatDefImp::sGetMessageMap, &zxRmat::messageTable, &zxRmat::messageKey, &zxRmat::messageParamNames,
         &zxRmat::messageDefaultText, &zxRmat::cycleMessage, kRmatExpectedMessages,
         vqCRmatDefImp::kCfgMap, kRmatExpectedMap, 1,
         {"*REF_DIAMETER_F", "*REF_BOGEN_F", "*MACRO_LFEED_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"},
         {{"*SICHDIST", 7.5}, {"StepoverStepdown", 0.75}},
         &rmatCfgBlockOrder, false, {},
         4, {"MODEL"}, true, "zxMdCyc", 2},
        {kcZfinId, &vqZxNewZfinDef, "zfinDef", "Jobdef@Zfin", "zxZfin.cfg", 2,
         &buildZfinSchema, kZfinExpected, 110,
         &vqCZfinDefImp::sGetMessageMap, &zxZfin::messageTable, &zxZfin::messageKey, &zxZfin::messageParamNames,
         &zxZfin::messageDefaultText, &zxZfin::cycleMessage, kZfinExpectedMessages,
         vqCZfinDefImp::kCfgMap, kZfinExpectedMap, 1,
         {"*MACRO_LFEED_F", "*AUFMASS_F", "*AUFMASS_HORI_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"},
         {{"*SICHDIST", 7.5}, {"*STEP_MAX", 2.5}},
         &zfinCfgBlockOrder, false, {{"*RUPP_MAXDIST", 0x18}},
         0, {}, true, "zxMdCyc.loc", 0, {"*PRECISION", 0.05, -1.0},
         nullptr, 6,
         {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef", "saveBoundaryset", "saveApprox",
          "saveSafeSrfs", "saveGeneralParams", "saveExtensionParams", "saveMillSurfs"}},
        {kcIsoId, &vqZxNewIsoDef, "isoDef", "Jobdef@Iso", "zxIso.cfg", 3,
         &buildIsoSchema, kIsoExpected, 82,
         &vqCIsoDefImp::sGetMessageMap, &zxIso::messageTable, &zxIso::messageKey, &zxIso::messageParamNames,
         &zxIso::messageDefaultText, &zxIso::cycleMessage, kIsoExpectedMessages,
         vqCIsoDefImp::kCfgMap, kIsoExpectedMap, 1,
         {"*MACRO_LFEED_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"},
         {{"*SICHDIST", 7.5}, {"*HORIZUSTEL", 1.5}},
         &isoCfgBlockOrder, false, {},
         0, {}, true, "zxMdCyc.loc", 0, {"*PRECISION", 0.01, -1.0},
         nullptr, 5,
         {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef", "saveBoundaryset",
          "saveSurfaceset", "saveApprox", "saveSafeSrfs", "saveGeneralParams", "saveExtensionParams",
          "saveMillSurfs"}},
        {kcPeclId, &vqZxNewPeclDef, "peclDef", "Jobdef@Pecl", "zxPecl.cfg", 1,
         &buildPeclSchema, kPeclExpected, 71,
         &vqCPeclDefImp::sGetMessageMap, &zxPecl::messageTable, &zxPecl::messageKey, &zxPecl::messageParamNames,
         &zxPecl::messageDefaultText, &zxPecl::cycleMessage, kPeclExpectedMessages,
         vqCPeclDefImp::kCfgMap, kPeclExpectedMap, 1,
         {"*REF_DIAMETER_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"},
         {{"*STOCK_HEIGHT", 2.5}, {"ZLevelSearchStrat", 1}},
         nullptr, false, {},
         4, {"MODEL"}, true, "zxMdCyc.loc", 0,
         {"ReftoolDiameter", 12.0, -1.0}},
        // Zres's parameter file needs a reference job in modes 3 and 4 and a job exporter in mode 5, and
        // its stored form holds the reference job's block after the boundary: its own suites cover both.
        {kcZresId, &vqZxNewZresDef, "zresDef", "Jobdef@Zres", "zxZres.cfg", 1,
         &buildZresSchema, kZresExpected, 84,
         &vqCZresDefImp::sGetMessageMap, &zxZres::messageTable, &zxZres::messageKey, &zxZres::messageParamNames,
         &zxZres::messageDefaultText, &zxZres::cycleMessage, kZresExpectedMessages,
         nullptr, {}, 0, {}, {},
         nullptr, false, {},
         0, {}, true, "zxMdCyc.loc", 0, {"Stepfactor", 0.5, 5.0},
         vqCZresDefImp::kCfgMap, 4,
         {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef", "saveBoundaryset", "saveApprox",
          "saveSafeSrfs", "saveGeneralParams", "saveExtensionParams"}},
        // Rwrk's parameter file needs a reference job in modes 3 to 5, and its stored form holds the
        // reference job's block after the tool: its own suites cover both.
        {kcRwrkId, &vqZxNewRwrkDef, "rwrkDef", "Jobdef@Rwrk", "zxRwrk.cfg", 1,
         &buildRwrkSchema, kRwrkExpected, 67,
         &vqCRwrkDefImp::sGetMessageMap, &zxRwrk::messageTable, &zxRwrk::messageKey, &zxRwrk::messageParamNames,
         &zxRwrk::messageDefaultText, &zxRwrk::cycleMessage, kRwrkExpectedMessages,
         nullptr, {}, 0, {}, {},
         nullptr, false, {},
         0, {}, true, "zxMdCyc.loc", 0, {"*PRECISION", 0.05, -1.0},
         vqCRwrkDefImp::kCfgMap, 6,
         {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef", "saveApprox", "saveSafeSrfs",
          "saveGeneralParams", "saveExtensionParams", "saveBoundaryset", "saveMillSurfs", "saveApprox"}},
        // Curv's parameter file and stored form have blocks of their own beside the common ones (the
        // boundary file, the contour set, the user tool references, a second approximation), so they
        // are tested in its own folder.
        {kcCurvId, &vqZxNewCurvDef, "curvDef", "Jobdef@Curv", "zxCurv.cfg", 2,
         &buildCurvSchema, kCurvExpected, 85,
         &vqCCurvDefImp::sGetMessageMap, &zxCurv::messageTable, &zxCurv::messageKey, &zxCurv::messageParamNames,
         &zxCurv::messageDefaultText, &zxCurv::cycleMessage, kCurvExpectedMessages,
         nullptr, {}, 0, {}, {},
         nullptr, false, {},
         0, {}, true, "zxMdCyc.loc", 0, {"*PRECISION", 0.05, -1.0},
         vqCCurvDefImp::kCfgMap, 7,
         {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef", "saveUserToolReferences",
          "saveContourset", "saveApprox", "saveGeneralParams", "saveExtensionParams", "saveSafeSrfs",
          "saveMillSurfs", "saveApprox"}},
        // Plun's parameter file and stored form have suites of their own: its file carries geometry
        // files and inversion keys, its stored form the profile and plunge-point blocks.
        {kcPlunId, &vqZxNewPlunDef, "plunCtrl", "Jobdef@Plun", "zxPlun.cfg", 2,
         &buildPlunSchema, kPlunExpected, 71,
         &vqCPlunDefImp::sGetMessageMap, &zxPlun::messageTable, &zxPlun::messageKey, &zxPlun::messageParamNames,
         &zxPlun::messageDefaultText, &zxPlun::cycleMessage, kPlunExpectedMessages,
         nullptr, {}, 0, {}, {{"PlunStrat", 2}, {"*BEARBEITRICHT", 3}},
         nullptr, false, {},
         0, {}, true, "zxMdCyc.loc", 0, {"*PRECISION", 0.01, -1.0},
         vqCPlunDefImp::kCfgMap, 4,
         {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef", "saveBoundaryset", "saveApprox",
          "saveSafeSrfs", "saveGeneralParams", "saveExtensionParams"}},
        // Scal's parameter file carries profile and sync-line files and inversion keys, and its stored
        // form holds the profiles and sync lines in place of the boundary: both have suites of their own.
        {kcScalId, &vqZxNewScalDef, "scalDef", "Jobdef@Scal", "zxScal.cfg", 3,
         &buildScalSchema, kScalExpected, 85,
         &vqCScalDefImp::sGetMessageMap, &zxScal::messageTable, &zxScal::messageKey, &zxScal::messageParamNames,
         &zxScal::messageDefaultText, &zxScal::cycleMessage, kScalExpectedMessages,
         nullptr, {}, 0, {}, {{"*BEARBEITRICHT", 9}, {"*SICHDIST", 7.5}},
         nullptr, false, {},
         0, {}, true, "zxMdCyc.loc", 0, {"*PRECISION", 0.05, -1.0},
         vqCScalDefImp::kCfgMap, 4,
         {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef", "saveApprox", "saveSafeSrfs",
          "saveGeneralParams", "saveExtensionParams"}},
    };
    return table;
}
// clang-format on

// The rows for which keep holds (a predicate or a member such as &zxCycleTraits::hasCfgFile), as
// pointers into the table.
template <class Keep> std::vector<const zxCycleTraits*> zxCyclesWhere(Keep keep) {
    std::vector<const zxCycleTraits*> rows;
    for (const zxCycleTraits& row : zxCycleTable())
        if (std::invoke(keep, row)) rows.push_back(&row);
    return rows;
}
inline std::vector<const zxCycleTraits*> zxAllCycles() {
    return zxCyclesWhere([](const zxCycleTraits&) { return true; });
}
