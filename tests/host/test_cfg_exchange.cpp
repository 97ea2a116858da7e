// The job base's readers of a mode-5 contour exchange, for the boundary and for a contour set: the
// block is its head and the exchange entries after it. An entry the set cannot take (an object the
// importer does not give, or gives as no geometry, the values of such a contour, of an unknown name or
// given again) is left out and the rest taken; a head that does not read leaves out its whole block,
// and a count that differs from the object entries is named while the entries are taken; a value that
// is not a name and a finite decimal number refuses the read, so that none reaches the set. Each entry
// left out or refusing is in the host's log with its line and the parameter it was for.
#include "castDef.h"
#include "vqCCfgEntryLog.h"
#include "vqCContourData.h"
#include "vqCGenValue.h"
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
    const char* headKey;
    const char* headName; // what a head's text gives before its count
    std::string prefix;
    nQarn::ifErrorStatus (*read)(vqCCastDefImp&, vqICfgIStream1*, vqCPrPropertySet*, vqLongArg);
};

const Reader kReaders[] = {
    {"boundary", "*BOUNDARY_COUNT", "", "*BOUNDARY",
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s, vqLongArg a) {
         return j.cfgReadBoundarySet(i, s, 5, a);
     }},
    {"contour set", "*VQX", "Boundary ", "*VQX",
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s, vqLongArg a) {
         return j.cfgReadContourSet(i, s, 5, a);
     }},
};

// An entry of a case's file: "HEAD" for the reader's head, whose text is the reader's name and the
// text given (a contour set's head "Boundary 2", the boundary's "2"), "RAWHEAD" for one whose text is
// the one given, else the suffix after the reader's prefix ("_OBJ").
struct Entry {
    const char* key;
    const char* text;
};

struct NoteExpected {
    const char* key; // as in Entry
    std::size_t line;
    Rejection::eWhy why;
    std::size_t other = 0; // the line or the count of object entries the why refers to
};

// The file: the entries from line 2 on (the header is line 1).
struct ExchangeCase {
    const char* name;
    std::vector<Entry> entries;
    int result;
    std::vector<const char*> taken; // the contours the set holds; "-": the set is left as it was
    double outerOffset;             // the first taken contour's "Offset"; 0: none
    std::vector<NoteExpected> notes;
    bool contourSetOnly = false; // a head only a contour set's reader has
    bool unnamed = false;        // a contour set's reader finds no head that names the set
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << c.name;
}

const Entry kHead{"HEAD", "2"};
const Entry kExport{"_EXPORT", "2"};
const Entry kOuter{"_OBJ", "Outer"};
const Entry kIsland{"_OBJ", "Island"};

const ExchangeCase kCases[] = {
    {"AllTaken", {kHead, kExport, kOuter, {"_VAL", "Offset 0.5"}, kIsland}, 0, {"Outer", "Island"}, 0.5, {}},
    {"UnknownName",
     {kHead, kExport, {"_OBJ", "NoSuch"}, kIsland},
     0,
     {"Island"},
     0,
     {{"_OBJ", 4, Rejection::eNoObject}}},
    {"EmptyName",
     {kHead, kExport, {"_OBJ", ""}, kIsland},
     0,
     {"Island"},
     0,
     {{"_OBJ", 4, Rejection::eNoName}}},
    // The importer gives every object it was given, a tool too; a contour set holds geometry only.
    {"ATool",
     {kHead, kExport, {"_OBJ", "T1"}, kIsland},
     0,
     {"Island"},
     0,
     {{"_OBJ", 4, Rejection::eNotGeometry}}},
    // The value of a contour left out goes with it, not to the contour before or after.
    {"TheValueOfAContourLeftOut",
     {kHead, kExport, {"_OBJ", "NoSuch"}, {"_VAL", "Offset 1"}, kIsland},
     0,
     {"Island"},
     0,
     {{"_OBJ", 4, Rejection::eNoObject}, {"_VAL", 5, Rejection::eContourSkipped}}},
    {"AValueBeforeAnyContour",
     {kHead, kExport, {"_VAL", "Offset 1"}, kOuter, kIsland},
     0,
     {"Outer", "Island"},
     0,
     {{"_VAL", 4, Rejection::eNoContour}}},
    {"AnUnknownValueName",
     {kHead, kExport, kOuter, {"_VAL", "Depth 2"}, {"_VAL", "Offset 0.25"}, kIsland},
     0,
     {"Outer", "Island"},
     0.25,
     {{"_VAL", 5, Rejection::eUnknownValue}}},
    // A value given twice for one contour: the later one stands, the earlier one is named with it.
    {"AValueGivenAgain",
     {kHead, kExport, kOuter, {"_VAL", "Offset 1"}, {"_VAL", "Offset 0.75"}, kIsland},
     0,
     {"Outer", "Island"},
     0.75,
     {{"_VAL", 5, Rejection::eValueAgain, 6}}},
    {"NotANumber",
     {kHead, kExport, kOuter, {"_VAL", "Offset nan"}, kIsland},
     2,
     {},
     0,
     {{"_VAL", 5, Rejection::eValueNotFinite}}},
    {"PastTheRange",
     {kHead, kExport, kOuter, {"_VAL", "TrimStart 1e400"}, kIsland},
     2,
     {},
     0,
     {{"_VAL", 5, Rejection::eValueRange}}},
    {"NoDecimalNumber",
     {kHead, kExport, kOuter, {"_VAL", "Offset 0x10"}, kIsland},
     2,
     {},
     0,
     {{"_VAL", 5, Rejection::eValueNumber}}},
    {"AnEmptyValue",
     {kHead, kExport, kOuter, {"_VAL", ""}, kIsland},
     2,
     {},
     0,
     {{"_VAL", 5, Rejection::eValueForm}}},
    {"ANameWithoutANumber",
     {kHead, kExport, kOuter, {"_VAL", "Offset "}, kIsland},
     2,
     {},
     0,
     {{"_VAL", 5, Rejection::eValueForm}}},
    // Every value that refuses is named, not only the first; so is one of a contour left out.
    {"EveryRefusingValue",
     {{"HEAD", "3"},
      {"_EXPORT", "3"},
      {"_OBJ", "NoSuch"},
      {"_VAL", "TrimEnd -inf"},
      kOuter,
      {"_VAL", "Offset x"},
      kIsland},
     2,
     {},
     0,
     {{"_OBJ", 4, Rejection::eNoObject},
      {"_VAL", 5, Rejection::eValueNotFinite},
      {"_VAL", 7, Rejection::eValueNumber}}},

    // A head that does not read: the whole block is named and left out, the set stays as it was.
    {"ACountThatIsNoCount",
     {{"HEAD", "abc"}, kExport, kOuter, kIsland},
     0,
     {"-"},
     0,
     {{"HEAD", 2, Rejection::eNotACount},
      {"_EXPORT", 3, Rejection::eHeadNotRead, 2},
      {"_OBJ", 4, Rejection::eHeadNotRead, 2},
      {"_OBJ", 5, Rejection::eHeadNotRead, 2}}},
    {"ANegativeCount",
     {{"HEAD", "-1"}, kExport, kOuter, {"_VAL", "Offset nan"}},
     0,
     {"-"},
     0,
     {{"HEAD", 2, Rejection::eNotACount},
      {"_EXPORT", 3, Rejection::eHeadNotRead, 2},
      {"_OBJ", 4, Rejection::eHeadNotRead, 2},
      {"_VAL", 5, Rejection::eHeadNotRead, 2}}},
    {"NoHead",
     {kExport, kOuter, kIsland},
     0,
     {"-"},
     0,
     {{"_EXPORT", 2, Rejection::eNoHead}, {"_OBJ", 3, Rejection::eNoHead}, {"_OBJ", 4, Rejection::eNoHead}},
     false,
     true},
    // What comes before the head is no part of its block.
    {"TheHeadAfterAnEntry",
     {kOuter, {"HEAD", "1"}, {"_EXPORT", "1"}, kIsland},
     0,
     {"Island"},
     0,
     {{"_OBJ", 2, Rejection::eNoHead}}},
    {"ASecondHead",
     {kHead, kExport, kOuter, kHead, kIsland},
     0,
     {"Outer", "Island"},
     0,
     {{"HEAD", 5, Rejection::eSecondHead, 2}}},
    {"ASetTheJobHasNot",
     {{"RAWHEAD", "Something 2"}, kExport, kOuter},
     0,
     {"-"},
     0,
     {{"HEAD", 2, Rejection::eNoSuchSet},
      {"_EXPORT", 3, Rejection::eHeadNotRead, 2},
      {"_OBJ", 4, Rejection::eHeadNotRead, 2}},
     true,
     true},
    {"AHeadWithoutACount",
     {{"RAWHEAD", "Boundary"}, kExport, kOuter},
     0,
     {"-"},
     0,
     {{"HEAD", 2, Rejection::eHeadForm},
      {"_EXPORT", 3, Rejection::eHeadNotRead, 2},
      {"_OBJ", 4, Rejection::eHeadNotRead, 2}},
     true,
     true},
    // Counts that differ from the object entries are named; the entries are taken as they stand.
    {"CountsThatDiffer",
     {{"HEAD", "5"}, {"_EXPORT", "5"}, kOuter, kIsland},
     0,
     {"Outer", "Island"},
     0,
     {{"HEAD", 2, Rejection::eCountDiffers, 2}, {"_EXPORT", 3, Rejection::eCountDiffers, 2}}},
    {"AnExportCountThatIsNoCount",
     {kHead, {"_EXPORT", "2.5"}, kOuter, kIsland},
     0,
     {"Outer", "Island"},
     0,
     {{"_EXPORT", 3, Rejection::eNotACount}}},
    {"ASecondExportCount",
     {kHead, kExport, kOuter, kExport, kIsland},
     0,
     {"Outer", "Island"},
     0,
     {{"_EXPORT", 5, Rejection::eSecondCount, 3}}},
    // A head alone carries no exchange (an export that asked for no geometry); object entries do.
    {"NoExchange", {kHead}, 0, {"-"}, 0, {}},
    {"NoExportCount", {kHead, kOuter, kIsland}, 0, {"Outer", "Island"}, 0, {}},
    {"NoContourExported", {{"HEAD", "0"}, {"_EXPORT", "0"}}, 0, {}, 0, {}},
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

    static std::string keyOf(const Reader& reader, const char* key) {
        return key[0] != '_' ? reader.headKey : reader.prefix + key;
    }
    static zxCfgRecord recordOf(const Reader& reader, const Entry& entry) {
        const std::string key = entry.key;
        if (key[0] == '_') return {reader.prefix + key, entry.text, ""};
        return {reader.headKey, (key == "HEAD" ? reader.headName : "") + std::string(entry.text), ""};
    }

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
        if (c.contourSetOnly && std::string(reader.headName).empty()) continue;
        SCOPED_TRACE(reader.name);
        std::vector<zxCfgRecord> file;
        for (const Entry& entry : c.entries)
            file.push_back(recordOf(reader, entry));
        // Lines as a file read from disk gives them.
        std::string text = "#zxcfg 1\n";
        for (const zxCfgRecord& record : file)
            text += record.msKey + "\t" + record.msValue + "\n";
        zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text + "#end\n");
        ASSERT_TRUE(in);
        vqCPrPropertySet tmp("TMP");
        const vqCCfgEntryLog log;
        EXPECT_EQ(reader.read(*mpJob, in.get(), &tmp, mImporter->arg()), c.result);
        EXPECT_TRUE(in->remaining().empty()) << "the whole block is consumed";

        vqCContourSet read;
        const bool holds = propGet(&tmp, "Boundary", read);
        const bool leftAsItWas = c.taken.size() == 1 && std::string(c.taken[0]) == "-";
        EXPECT_EQ(holds, c.result == 0 && !leftAsItWas) << "a refused read puts no contours into the set";
        std::vector<vqIUnknown*> expected;
        for (const char* name : c.taken)
            if (!leftAsItWas)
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
            EXPECT_EQ(note.msKey, keyOf(reader, c.notes[i].key)) << i;
            EXPECT_EQ(note.mnLine, c.notes[i].line) << i;
            EXPECT_EQ(note.msText, file[note.mnLine - 2].msValue) << i;
            const bool unnamed = c.unnamed && !std::string(reader.headName).empty();
            EXPECT_EQ(note.msParameter, unnamed ? "" : "Boundary") << i;
            EXPECT_EQ(note.meWhy, c.notes[i].why) << i;
            EXPECT_EQ(note.mnOther, c.notes[i].other) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, CfgExchange, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

// A value's number reads as every number of the file does (the core library's convert): the exchange
// takes the texts convert takes and refuses the others, for the reason the reader found.
TEST_F(CfgExchange, AValueReadsAsEveryNumberOfTheFileAndIsRefusedForWhatItIs) {
    struct Number {
        const char* text;
        Rejection::eWhy why; // for a text convert refuses
    };
    const Number numbers[] = {
        {"0.5", Rejection::eValueForm},
        {"+2", Rejection::eValueForm},
        {"-1e-3 ", Rejection::eValueForm},
        {".5", Rejection::eValueForm},
        {"5.", Rejection::eValueForm},
        {"4.9e-324", Rejection::eValueForm},
        {"0x10", Rejection::eValueNumber},
        {"1,5", Rejection::eValueNumber},
        {"1e", Rejection::eValueNumber},
        {"++1", Rejection::eValueNumber},
        {"abc", Rejection::eValueNumber},
        {"1 2", Rejection::eValueNumber},
        {"nan", Rejection::eValueNotFinite},
        {"-inf", Rejection::eValueNotFinite},
        {"infinity", Rejection::eValueNotFinite},
        {"1e400", Rejection::eValueRange},
        {"-1e400", Rejection::eValueRange},
        {"1e-400", Rejection::eValueRange},
    };
    for (const Number& number : numbers) {
        SCOPED_TRACE(number.text);
        double converted = 0;
        const bool converts = convert(converted, vqCString(number.text));
        zxRef<zxCfgIStream> in =
            zxCfgIStream::fromRecords({{"*BOUNDARY_COUNT", "1", ""},
                                       {"*BOUNDARY_EXPORT", "1", ""},
                                       {"*BOUNDARY_OBJ", "Outer", ""},
                                       {"*BOUNDARY_VAL", std::string("Offset ") + number.text, ""}});
        vqCPrPropertySet tmp("TMP");
        const vqCCfgEntryLog log;
        EXPECT_EQ(mpJob->cfgReadBoundarySet(in.get(), &tmp, 5, mImporter->arg()), converts ? 0 : 2);
        if (converts) {
            vqCContourSet read;
            ASSERT_TRUE(propGet(&tmp, "Boundary", read));
            double offset = 0;
            EXPECT_TRUE(read.data(0)->getValue(kcContourOffset, offset));
            EXPECT_EQ(offset, converted);
            EXPECT_TRUE(log.rejections().empty());
        } else {
            ASSERT_EQ(log.rejections().size(), 1u);
            EXPECT_EQ(log.rejections()[0].meWhy, number.why);
            EXPECT_EQ(log.rejections()[0].msPart, number.text);
        }
    }
}

// The contour set's reader looks over the entries ahead to find its block's key, and takes the block
// from where the stream stood: entries before that stay where they are, a block's among them.
TEST_F(CfgExchange, AContourSetsReaderTakesItsBlockFromWhereTheStreamStands) {
    const std::vector<zxCfgRecord> before = {{"*VQX_OBJ", "Outer", ""}, {"*X", "1", ""}};
    std::vector<zxCfgRecord> file = before;
    file.insert(file.end(),
                {{"*VQX", "Boundary 1", ""}, {"*VQX_EXPORT", "1", ""}, {"*VQX_OBJ", "Island", ""}});
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(file);
    vqCCfgEntry entry;
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(in->nextEntry(entry), vqICfgIStream1::eEntry);
        ASSERT_EQ(in->keepEntry(), 0);
    }
    vqCPrPropertySet tmp("TMP");
    const vqCCfgEntryLog log;
    EXPECT_EQ(mpJob->cfgReadContourSet(in.get(), &tmp, 5, mImporter->arg()), 0);
    EXPECT_EQ(in->remaining(), before);
    vqCContourSet read;
    ASSERT_TRUE(propGet(&tmp, "Boundary", read));
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.object(0), mIsland->identity());
    EXPECT_TRUE(log.rejections().empty());
}

// Outside mode 5 nothing reads the exchange, and the pass-through reader drops it whole, a head that
// does not read with it, so that no write puts an old block ahead of its fresh one; a value key alone
// is no exchange's and is kept.
TEST_F(CfgExchange, AnExchangeIsNeverKeptForTheNextWrite) {
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({{"*VQX", "Something 2", ""},
                                                        {"*VQX_EXPORT", "2", ""},
                                                        {"*VQX_OBJ", "Outer", ""},
                                                        {"*VQX_VAL", "Offset 1", ""},
                                                        {"*OLD_VAL", "3", ""},
                                                        {"*BOUNDARY_COUNT", "x", ""},
                                                        {"*BOUNDARY_OBJ", "Island", ""}});
    EXPECT_EQ(mpJob->cfgReadUnknownParams(in.get(), 3, 0), 0);
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(mpJob->cfgWriteUnknownParams(out.get(), 3, 0), 0);
    const std::vector<zxCfgRecord> kept = {{"*OLD_VAL", "3", ""}};
    EXPECT_EQ(out->records(), kept);
}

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
