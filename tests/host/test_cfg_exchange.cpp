// The job base's readers of a mode-5 contour exchange, for the boundary and for a contour set: an
// entry the set cannot take (an object the importer does not give, or gives as no geometry, and the
// values of such a contour or of an unknown name) is left out and the rest taken; a value that is not
// a name and a finite number refuses the read, so that none reaches the set. Each entry left out or
// refusing is in the host's log with its line and the parameter it was for.
#include "castDef.h"
#include "vqCCfgEntryLog.h"
#include "vqCContourData.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIZxJobImport.h"
#include "zxCfgStreams.h"
#include "zxDocObjects.h"
#include "zxExports.h"
#include "zxGeomObjects.h"
#include "zxJobImporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rejection = vqCCfgEntryLog::Rejection;

// The readers' blocks: the boundary's under its own keys, a contour set's under the key its job gave.
struct Reader {
    const char* name;
    const char* entryKey;
    const char* entryText;
    std::string prefix;
    nQarn::ifErrorStatus (*read)(vqCCastDefImp&, vqICfgIStream1*, vqCPrPropertySet*, vqLongArg);
};

const Reader kReaders[] = {
    {"boundary", "*BOUNDARY_COUNT", "2", "*BOUNDARY",
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s, vqLongArg a) {
         return j.cfgReadBoundarySet(i, s, 5, a);
     }},
    {"contour set", "*VQX", "Boundary 2", "*VQX",
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s, vqLongArg a) {
         return j.cfgReadContourSet(i, s, 5, a);
     }},
};

struct NoteExpected {
    const char* key; // the suffix after the block's prefix
    std::size_t line;
    const char* text;
    Rejection::eWhy why;
};

// The file is the block's entry (line 2), its export count (3), the object entries "Outer" (4) and
// "Island" and the values of the case between them, each entry of the case "SUFFIX\ttext".
struct ExchangeCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> entries; // in place of "_OBJ Outer" and after it
    int result;
    std::vector<const char*> taken; // the contours the set holds, none when the read refuses
    double outerOffset;             // the first taken contour's "Offset"; 0: none
    std::vector<NoteExpected> notes;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << c.name;
}

const ExchangeCase kCases[] = {
    {"AllTaken", {{"_OBJ", "Outer"}, {"_VAL", "Offset 0.5"}}, 0, {"Outer", "Island"}, 0.5, {}},
    {"UnknownName", {{"_OBJ", "NoSuch"}}, 0, {"Island"}, 0, {{"_OBJ", 4, "NoSuch", Rejection::eNoObject}}},
    {"EmptyName", {{"_OBJ", ""}}, 0, {"Island"}, 0, {{"_OBJ", 4, "", Rejection::eNoName}}},
    // The importer gives every object it was given, a tool too; a contour set holds geometry only.
    {"ATool", {{"_OBJ", "T1"}}, 0, {"Island"}, 0, {{"_OBJ", 4, "T1", Rejection::eNotGeometry}}},
    // The value of a contour left out goes with it, not to the contour before or after.
    {"TheValueOfAContourLeftOut",
     {{"_OBJ", "NoSuch"}, {"_VAL", "Offset 1"}},
     0,
     {"Island"},
     0,
     {{"_OBJ", 4, "NoSuch", Rejection::eNoObject}, {"_VAL", 5, "Offset 1", Rejection::eContourSkipped}}},
    {"AValueBeforeAnyContour",
     {{"_VAL", "Offset 1"}, {"_OBJ", "Outer"}},
     0,
     {"Outer", "Island"},
     0,
     {{"_VAL", 4, "Offset 1", Rejection::eNoContour}}},
    {"AnUnknownValueName",
     {{"_OBJ", "Outer"}, {"_VAL", "Depth 2"}, {"_VAL", "Offset 0.25"}},
     0,
     {"Outer", "Island"},
     0.25,
     {{"_VAL", 5, "Depth 2", Rejection::eUnknownValue}}},
    {"NotANumber",
     {{"_OBJ", "Outer"}, {"_VAL", "Offset nan"}},
     2,
     {},
     0,
     {{"_VAL", 5, "Offset nan", Rejection::eValueNumber}}},
    {"PastTheRange",
     {{"_OBJ", "Outer"}, {"_VAL", "TrimStart 1e400"}},
     2,
     {},
     0,
     {{"_VAL", 5, "TrimStart 1e400", Rejection::eValueNumber}}},
    {"AnEmptyValue", {{"_OBJ", "Outer"}, {"_VAL", ""}}, 2, {}, 0, {{"_VAL", 5, "", Rejection::eValueForm}}},
    {"ANameWithoutANumber",
     {{"_OBJ", "Outer"}, {"_VAL", "Offset "}},
     2,
     {},
     0,
     {{"_VAL", 5, "Offset ", Rejection::eValueForm}}},
    // Every value that refuses is named, not only the first; so is one of a contour left out.
    {"EveryRefusingValue",
     {{"_OBJ", "NoSuch"}, {"_VAL", "TrimEnd -inf"}, {"_OBJ", "Outer"}, {"_VAL", "Offset x"}},
     2,
     {},
     0,
     {{"_OBJ", 4, "NoSuch", Rejection::eNoObject},
      {"_VAL", 5, "TrimEnd -inf", Rejection::eValueNumber},
      {"_VAL", 7, "Offset x", Rejection::eValueNumber}}},
};

class CfgExchange : public testing::TestWithParam<ExchangeCase> {
protected:
    CfgExchange() {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", nullptr, &unknown));
        mpJob = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
        mImporter->addGeometry("Outer", mOuter->identity());
        mImporter->addGeometry("Island", mIsland->identity());
        mImporter->addGeometry("T1", mTool->identity());
    }
    ~CfgExchange() override { static_cast<vqIPofStatusCheck1*>(mpJob)->relRef(); }

    vqCCastDefImp* mpJob = nullptr;
    zxRef<zxCurveObject> mOuter =
        zxCurveObject::contour("Outer", {{{0, 0, 0}, 0}, {{10, 0, 0}, 0}, {{10, 10, 0}, 0}}, true);
    zxRef<zxCurveObject> mIsland = zxCurveObject::contour("Island", {{{2, 2, 0}, 0}, {{4, 2, 0}, 0}}, false);
    zxRef<zxSetObject> mTool = zxSetObject::create(zxSetObject::eTool, "T1");
    zxRef<zxJobImporter> mImporter = zxJobImporter::create(vqIZxJobImport::eImportGeometry);
};

TEST_P(CfgExchange, TakesWhatTheSetCanHoldAndLogsTheRest) {
    const ExchangeCase& c = GetParam();
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        std::vector<zxCfgRecord> file = {{reader.entryKey, reader.entryText, ""},
                                         {reader.prefix + "_EXPORT", "2", ""}};
        for (const auto& [suffix, text] : c.entries)
            file.push_back({reader.prefix + suffix, text, ""});
        file.push_back({reader.prefix + "_OBJ", "Island", ""});
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(file);
        vqCPrPropertySet tmp("TMP");
        const vqCCfgEntryLog log;
        EXPECT_EQ(reader.read(*mpJob, in.get(), &tmp, mImporter->arg()), c.result);
        EXPECT_TRUE(in->remaining().empty()) << "the whole block is consumed";

        vqCContourSet read;
        const bool holds = propGet(&tmp, "Boundary", read);
        EXPECT_EQ(holds, c.result == 0) << "a refused read puts no contours into the set";
        std::vector<vqIUnknown*> expected;
        for (const char* name : c.taken)
            expected.push_back(std::string(name) == "Outer" ? mOuter->identity() : mIsland->identity());
        std::vector<vqIUnknown*> objects;
        for (int i = 0; i < read.count(); ++i)
            objects.push_back(read.object(i));
        EXPECT_EQ(objects, expected);
        for (int i = 0; i < read.count(); ++i) {
            double offset = 0;
            const bool hasOffset = read.data(i)->getValue(kcContourOffset, offset);
            const bool wanted = i == 0 && c.outerOffset != 0;
            EXPECT_EQ(hasOffset, wanted) << "contour " << i;
            if (wanted) {
                EXPECT_EQ(offset, c.outerOffset);
            }
            EXPECT_EQ(read.data(i)->bag().entries().count(), wanted ? 1u : 0u) << "no value of another name";
        }

        ASSERT_EQ(log.rejections().size(), c.notes.size());
        EXPECT_EQ(log.rejectionCount(), c.notes.size());
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            const Rejection& note = log.rejections()[i];
            EXPECT_EQ(note.msKey, reader.prefix + c.notes[i].key) << i;
            EXPECT_EQ(note.mnLine, c.notes[i].line) << i;
            EXPECT_EQ(note.msText, c.notes[i].text) << i;
            EXPECT_EQ(note.msParameter, "Boundary") << i;
            EXPECT_EQ(note.meWhy, c.notes[i].why) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, CfgExchange, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

// A file full of entries the set cannot take costs a count beyond the records the log keeps.
TEST(CfgExchangeLog, CountsRejectionsBeyondTheOnesItKeeps) {
    const vqCCfgEntryLog log;
    const std::size_t n = vqCCfgEntryLog::kMaxRejections + 30;
    for (std::size_t i = 0; i < n; ++i)
        vqCCfgEntryLog::noteRejected(vqCCfgEntry("*B_OBJ", "x"), "Boundary", Rejection::eNoObject);
    EXPECT_EQ(log.rejections().size(), vqCCfgEntryLog::kMaxRejections);
    EXPECT_EQ(log.rejectionCount(), n);
}

} // namespace
