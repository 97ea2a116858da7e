// The machining-model library's parameter-file pieces: map rows by mode, entries from values and
// back, the job base's blocks (each reader takes exactly what its writer wrote), the status helper's
// comparison and the write helper.
#include "castDef.h"
#include "vqCCfgEntry.h"
#include "vqCCfgWriteHelp.h"
#include "vqCGePoint.h"
#include "vqCIUnknownSet.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqIfGenValue.h"
#include "zxCfgStreams.h"
#include "zxExports.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CfgRows, ModesSelectByTheirBitAndRestoreTakesEveryRow) {
    // The mask has one bit per mode: 0x20 is bit 5, 0x09 is bits 0 and 3, and 0x1000 is bit 12. So
    // row03 belongs to modes 0 and 3, and row5 does not belong to mode 4.
    const _tcfgMapEntry row5{"P", "*P", 0x20};
    const _tcfgMapEntry row03{"P", "*P", 0x09};
    const _tcfgMapEntry high{"P", "*P", 0x1000};
    EXPECT_TRUE(vqCfgRowInMode(row5, 5));
    EXPECT_FALSE(vqCfgRowInMode(row5, 4));
    EXPECT_TRUE(vqCfgRowInMode(row03, 0));
    EXPECT_TRUE(vqCfgRowInMode(row03, 3));
    // Mode 6 is not judged by its own bit: 0x20 lacks 0x40 and the row is still taken. The row
    // whose single bit is 12 is refused in mode 6 and taken in mode 12.
    EXPECT_TRUE(vqCfgRowInMode(row5, 6));
    EXPECT_FALSE(vqCfgRowInMode(high, 6));
    EXPECT_TRUE(vqCfgRowInMode(high, 12));
    // Shifting by a negative count is undefined in C++, so a negative mode has to be refused
    // before a bit is formed from it. Mode 31 is refused as well.
    EXPECT_FALSE(vqCfgRowInMode(row03, -1));
    EXPECT_FALSE(vqCfgRowInMode(row03, 31));
}

TEST(CfgItems, StoredValuesBecomeEntriesAndReadBackInTheirType) {
    // One property for each kind of value. The types are spelt out, as in short(3), because the
    // stored type decides further down how an entry's text is read back.
    vqCPrPropertySet job("job");
    job.setPropValueAs("s", short(3));
    job.setPropValueAs("b", true);
    job.setPropValueAs("d", 0.1);
    job.setPropValueAs("t", vqCString("mtol*10"));
    job.setPropValueAs("p", vqCGePoint(1, 2.5, -3));
    job.setPropValueAs("c", vqCContourSet());

    vqCCfgItem item;
    ASSERT_TRUE(vqCfgItemOf(job, "s", "*S", item));
    EXPECT_EQ(item.meKind, vqCCfgItem::eNumber);
    // A short and a bool both arrive as a double in mdValue[0]: 3 becomes 3.0 and, below, true
    // becomes 1.0.
    EXPECT_EQ(item.mdValue[0], 3.0);
    ASSERT_TRUE(vqCfgItemOf(job, "b", "*B", item));
    EXPECT_EQ(item.mdValue[0], 1.0);
    ASSERT_TRUE(vqCfgItemOf(job, "t", "*T", item));
    EXPECT_EQ(item.meKind, vqCCfgItem::eText);
    EXPECT_EQ(item.msText, "mtol*10");
    ASSERT_TRUE(vqCfgItemOf(job, "p", "*P", item));
    EXPECT_EQ(item.meKind, vqCCfgItem::ePoint);
    EXPECT_TRUE(item.matches("1 2.5 -3"));
    // A contour set has no form as a single entry, so it is refused in the same way as a name the
    // job does not hold.
    EXPECT_FALSE(vqCfgItemOf(job, "c", "*C", item));
    EXPECT_FALSE(vqCfgItemOf(job, "missing", "*M", item));

    vqCPrPropertySet tmp("TMP");
    // The job's value serves as the pattern for the type, while the result goes into tmp. For a
    // name the job lacks the pattern is null, and the text is then stored as a string, as the
    // check of "unknown" shows.
    const auto put = [&](const char* name, const char* text) {
        return vqCfgPutValue(tmp, name, job.find(name) ? job.find(name)->value() : nullptr,
                             vqCCfgEntry("*K", text));
    };
    EXPECT_TRUE(put("s", "2"));
    EXPECT_TRUE(put("b", "0"));
    // This is the next double above 0.3 and needs all its 17 digits, so it comes back equal only
    // if reading the text loses no precision.
    EXPECT_TRUE(put("d", "0.30000000000000004"));
    EXPECT_TRUE(put("t", "a b"));
    EXPECT_TRUE(put("p", "4 5 6"));
    EXPECT_TRUE(put("unknown", "kept as text"));
    // A word for a short, two coordinates for a point and an entry for a contour set are refused.
    // The checks below still find s as 2 and p as (4, 5, 6), so a refusal leaves an earlier value
    // in place.
    EXPECT_FALSE(put("s", "two"));
    EXPECT_FALSE(put("p", "4 5"));
    EXPECT_FALSE(put("c", "1"));
    // The start values differ from the expected ones, so a read that changes nothing is noticed: b
    // starts as true and must become false.
    short s = 0;
    bool b = true;
    double d = 0;
    vqCGePoint p;
    vqCString text;
    EXPECT_TRUE(tmp.getPropValueAs("s", s) && s == 2);
    EXPECT_TRUE(tmp.getPropValueAs("b", b) && !b);
    EXPECT_TRUE(tmp.getPropValueAs("d", d) && d == 0.30000000000000004);
    EXPECT_TRUE(tmp.getPropValueAs("p", p) && p == vqCGePoint(4, 5, 6));
    EXPECT_TRUE(tmp.getPropValueAs("unknown", text) && text == vqCString("kept as text"));
}

TEST(CfgItems, MatchingComparesTextsExactlyAndNumbersAsNumbers) {
    EXPECT_TRUE(vqCCfgItem::text("*K", "1").matches("1"));
    EXPECT_FALSE(vqCCfgItem::text("*K", "1").matches("0"));
    // The item is a text, and yet 1.0 is accepted for 1: the spelling of a number does not matter
    // here.
    EXPECT_TRUE(vqCCfgItem::text("*K", "1").matches("1.0"));
    EXPECT_TRUE(vqCCfgItem::number("*K", 4.8).matches("4.8"));
    // As doubles, 0.1 * 3 gives 0.30000000000000004 and not 0.3, so an exact comparison would
    // fail. The tolerance is still small enough to tell 4.8 from 4.81.
    EXPECT_TRUE(vqCCfgItem::number("*K", 0.1 * 3).matches("0.3"));
    EXPECT_FALSE(vqCCfgItem::number("*K", 4.8).matches("4.81"));
    // A text that does not read as a number is a mismatch and not an error.
    EXPECT_FALSE(vqCCfgItem::number("*K", 4.8).matches("x"));
    EXPECT_FALSE(vqCCfgItem::point("*K", 1, 2, 3).matches("1 2 4"));
}

// A Cast job serves as the job base here: its blocks are the base's.
class BaseBlocks : public ::testing::Test {
protected:
    // The job is made without a model. The factory's pointer is taken back as vqIPofStatusCheck1
    // before it is cast to the job class, as in zxJobOf, and the fixture keeps the reference that
    // came with it.
    BaseBlocks() {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", nullptr, &unknown));
        mpJob = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
    }
    // Recording and armed faults are set through free functions and are not part of the job.
    // Clearing them here keeps a test that stopped halfway from making blocks fail in later tests.
    ~BaseBlocks() override {
        static_cast<vqIPofStatusCheck1*>(mpJob)->relRef();
        vqRecordCfgBlocks(false);
        vqClearCfgBlockCalls();
        vqClearCfgBlockFaults();
    }
    vqCCastDefImp* mpJob = nullptr;
};

// A writer with the reader that must take back its entries. The name in writer is also what
// vqFailCfgBlock is given, so it has to be the name of the function that write calls. The lambdas
// in kBlocks capture nothing, which is what lets them convert to these plain function pointers.
struct Block {
    const char* writer;
    nQarn::ifErrorStatus (*write)(vqCCastDefImp&, vqICfgOStream1*);
    nQarn::ifErrorStatus (*read)(vqCCastDefImp&, vqICfgIStream1*, vqCPrPropertySet*);
};

// The tool, frame and boundary blocks are written in mode 3 and read in mode 5, so their readers
// must not depend on the two modes being the same.
const Block kBlocks[] = {
    {"cfgWriteToolParams", [](vqCCastDefImp& j, vqICfgOStream1* o) { return j.cfgWriteToolParams(o, 3, 0); },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s) {
         return j.cfgReadToolParams(i, s, 5, 0);
     }},
    {"cfgWriteFrameParams",
     [](vqCCastDefImp& j, vqICfgOStream1* o) { return j.cfgWriteFrameParams(o, 3, 0); },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s) {
         return j.cfgReadFrameParams(i, s, 5, 0);
     }},
    {"cfgWriteBoundarySet",
     [](vqCCastDefImp& j, vqICfgOStream1* o) { return j.cfgWriteBoundarySet(o, 3, 0); },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s) {
         return j.cfgReadBoundarySet(i, s, 5, 0);
     }},
    {"cfgWriteContourSet",
     [](vqCCastDefImp& j, vqICfgOStream1* o) {
         return j.cfgWriteContourSet(o, 5, 0, true, true, false, false, false, nullptr, "Boundary", "*VQX");
     },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s) {
         return j.cfgReadContourSet(i, s, 5, 0);
     }},
    // Without a key or a name the set goes under the stand-in's own key; the reader finds either by its entry.
    {"cfgWriteContourSet",
     [](vqCCastDefImp& j, vqICfgOStream1* o) {
         return j.cfgWriteContourSet(o, 5, 0, true, true, false, false, false, nullptr, "Boundary", nullptr);
     },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s) { return j.cfgReadContourSet(i, s, 5, 0); }},
    {"cfgWriteMappedParams",
     [](vqCCastDefImp& j, vqICfgOStream1* o) {
         // Written and read in mode 3 on both sides, because the mode selects the rows of the map:
         // a key written in one mode may have no row in another.
         return j.cfgWriteMappedParams(o, 3, 0, vqCCastDefImp::kCfgMap);
     },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s) {
         return j.cfgReadMappedParams(i, s, 3, 0, vqCCastDefImp::kCfgMap);
     }},
    {"cfgWriteToolSysParams",
     [](vqCCastDefImp& j, vqICfgOStream1* o) { return j.cfgWriteToolSysParams(o, 3, 0); },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet* s) {
         return j.cfgReadToolSysParams(i, s, 3, 0);
     }},
    {"cfgWriteUserToolReference",
     [](vqCCastDefImp& j, vqICfgOStream1* o) { return j.cfgWriteUserToolReference(o, 3, 0); },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet*) {
         // This reader has no parameter for a property set. The lambda leaves the argument unnamed
         // and has it just to fit the common pointer type.
         return j.cfgReadUserToolReference(i, 3, 0);
     }},
    {"cfgWriteExtensionParams",
     [](vqCCastDefImp& j, vqICfgOStream1* o) { return j.cfgWriteExtensionParams(o, 3, 0); },
     [](vqCCastDefImp& j, vqICfgIStream1* i, vqCPrPropertySet*) {
         return j.cfgReadExtensionParams(i, 3, 0);
     }},
};

// Each block's reader takes exactly what its writer wrote, leaving entries around it alone, and a
// block made to fail answers 2 and writes or reads nothing.
TEST_F(BaseBlocks, EachReaderTakesExactlyWhatItsWriterWrote) {
    // Gives the extension block something to write. Here the memory stream is simply an object
    // with a vqIUnknown face, not the target of the writing.
    zxRef<zxCfgOStream> extension = zxCfgOStream::overMemory();
    ASSERT_EQ(mpJob->addExtension("formula", extension->unknown()), 0);
    for (const Block& block : kBlocks) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        // The two markers enclose the block's entries. With both in place, more than two records
        // means that the block itself wrote at least one.
        out->writeString("*BEFORE", "1", nullptr);
        ASSERT_EQ(block.write(*mpJob, out.get()), 0) << block.writer;
        out->writeString("*AFTER", "1", nullptr);
        ASSERT_GT(out->records().size(), 2u) << block.writer;
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(out->records());
        vqCPrPropertySet tmp("TMP");
        EXPECT_EQ(block.read(*mpJob, in.get(), &tmp), 0) << block.writer;
        // A reader that takes too little leaves an entry of the block behind, and one that takes
        // too much removes a marker. Either way this comparison fails.
        const std::vector<zxCfgRecord> around = {{"*BEFORE", "1", ""}, {"*AFTER", "1", ""}};
        EXPECT_EQ(in->remaining(), around) << block.writer;

        // The fault goes by name and must be cleared before the next turn: cfgWriteContourSet
        // stands in two rows, and the second would otherwise fail at its first write.
        vqFailCfgBlock(block.writer);
        zxRef<zxCfgOStream> refused = zxCfgOStream::overMemory();
        EXPECT_EQ(block.write(*mpJob, refused.get()), 2) << block.writer;
        EXPECT_TRUE(refused->records().empty()) << block.writer;
        vqClearCfgBlockFaults();
    }
    // The job is released later than the stream, in the fixture's destructor, so the extension is
    // taken out while the stream's own reference still holds.
    mpJob->removeExtension("formula");
}

// The readers read on from where the stream stands and do not rewind: at the end of the stream they
// find nothing; once the caller rewinds, they take their entries.
TEST_F(BaseBlocks, ReadersReadOnFromWhereTheStreamStands) {
    zxRef<zxCfgOStream> extension = zxCfgOStream::overMemory();
    ASSERT_EQ(mpJob->addExtension("formula", extension->unknown()), 0);
    for (const Block& block : kBlocks) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        ASSERT_EQ(block.write(*mpJob, out.get()), 0) << block.writer;
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(out->records());
        vqCCfgEntry entry;
        // nextEntry offers an entry and keepEntry leaves it in the stream, so this loop moves to
        // the end without claiming anything.
        while (in->nextEntry(entry) == vqICfgIStream1::eEntry)
            ASSERT_EQ(in->keepEntry(), 0);
        vqCPrPropertySet tmp("TMP");
        // Finding nothing is not a failure: the answer is 0 and the records are all still there.
        EXPECT_EQ(block.read(*mpJob, in.get(), &tmp), 0) << block.writer;
        EXPECT_EQ(in->remaining(), out->records()) << block.writer;
        ASSERT_EQ(in->rewind(), 0);
        // The same reader, now started from the beginning, empties the stream; there are no
        // markers in this test that could remain.
        EXPECT_EQ(block.read(*mpJob, in.get(), &tmp), 0) << block.writer;
        EXPECT_TRUE(in->remaining().empty()) << block.writer;
    }
    mpJob->removeExtension("formula");
}

TEST_F(BaseBlocks, ControlReadersReadOnFromWhereTheStreamStands) {
    // These lambdas capture the job, so they cannot become plain function pointers as in Block and
    // are held in std::function.
    struct ControlBlock {
        const char* name;
        std::function<int(vqIUnknown*)> write;
        std::function<int(vqIUnknown*)> read;
    };
    vqCCastDefImp& job = *mpJob;
    // The readers of the controls get the stream as vqIUnknown and no property set. The
    // approximation entries are found by the key passed in, so both sides must use "*APPROX".
    const ControlBlock controls[] = {
        {"approx", [&](vqIUnknown* o) { return job.mModelApproxCtrl.cfgWriteApprox(o, 3, 0, "*APPROX"); },
         [&](vqIUnknown* i) { return job.mModelApproxCtrl.cfgReadApprox(i, 3, 0, "*APPROX"); }},
        {"safety surfaces", [&](vqIUnknown* o) { return job.mSafetySrfsCtrl.cfgWriteSafeSrfs(o, 3, 0, 1); },
         [&](vqIUnknown* i) { return job.mSafetySrfsCtrl.cfgReadSafeSrfs(i, 3, 0); }},
    };
    for (const ControlBlock& control : controls) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        ASSERT_EQ(control.write(out->unknown()), 0) << control.name;
        ASSERT_FALSE(out->records().empty()) << control.name;
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(out->records());
        vqCCfgEntry entry;
        while (in->nextEntry(entry) == vqICfgIStream1::eEntry)
            ASSERT_EQ(in->keepEntry(), 0);
        EXPECT_EQ(control.read(in->unknown()), 0) << control.name;
        EXPECT_EQ(in->remaining(), out->records()) << control.name;
        ASSERT_EQ(in->rewind(), 0);
        EXPECT_EQ(control.read(in->unknown()), 0) << control.name;
        EXPECT_TRUE(in->remaining().empty()) << control.name;
    }
}

TEST_F(BaseBlocks, MappedReaderFillsDuplicateRowsInFileOrderIntoTheGivenSet) {
    // Two rows share the key *K, and each of them can take one entry. Mode 3 is bit 3, or 0x8, so
    // the third row with 0x1 does not take part. The row of nulls ends the map.
    const _tcfgMapEntry map[] = {{"*MACRO_SRAD", "*K", 0x8},
                                 {"*MACRO_ERAD", "*K", 0x8},
                                 {"*AUFMASS", "*OTHER", 0x1},
                                 {nullptr, nullptr, 0}};
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(
        {{"*K", "1.5", ""}, {"*OTHER", "9", ""}, {"*K", "2.5", ""}, {"*K", "3.5", ""}});
    vqCPrPropertySet tmp("TMP");
    // Rows are filled in the order of the file: 1.5 goes to *MACRO_SRAD and 2.5 to *MACRO_ERAD.
    // The third *K finds no row left, and *OTHER has no row in mode 3, so both stay in the stream.
    EXPECT_EQ(mpJob->cfgReadMappedParams(in.get(), &tmp, 3, 0, map), 0);
    double first = 0, second = 0;
    EXPECT_TRUE(tmp.getPropValueAs("*MACRO_SRAD", first));
    EXPECT_TRUE(tmp.getPropValueAs("*MACRO_ERAD", second));
    EXPECT_EQ(first, 1.5);
    EXPECT_EQ(second, 2.5);
    EXPECT_FALSE(tmp.exists("*AUFMASS"));
    const std::vector<zxCfgRecord> rest = {{"*OTHER", "9", ""}, {"*K", "3.5", ""}};
    EXPECT_EQ(in->remaining(), rest);
    // The job's own *MACRO_SRAD is still 3 and not 1.5: with a set passed in, the reader must put
    // the values there and leave the job alone.
    double own = 0;
    EXPECT_TRUE(mpJob->cfg.mpProp->getPropValueAs("*MACRO_SRAD", own));
    EXPECT_EQ(own, 3.0);
}

TEST_F(BaseBlocks, PassThroughKeepsUnclaimedEntriesButNotTheBasesOwnKeys) {
    // *TOOL_DIAMETER and *FRAME are the base's own keys: they are taken from the stream but not
    // kept. The *USER entries test a tab in the text, an empty text and a repeated key.
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(
        {{"*TOOL_DIAMETER", "8", ""}, {"*USER", "a\tb", ""}, {"*FRAME", "1", ""}, {"*USER", "", ""}});
    EXPECT_EQ(mpJob->cfgReadUnknownParams(in.get(), 3, 0), 0);
    EXPECT_TRUE(in->remaining().empty());
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    // The entries were read in mode 3 and are written in mode 0, in their old order, so what was
    // kept is not bound to the mode it came in.
    EXPECT_EQ(mpJob->cfgWriteUnknownParams(out.get(), 0, 0), 0);
    const std::vector<zxCfgRecord> expected = {{"*USER", "a\tb", ""}, {"*USER", "", ""}};
    EXPECT_EQ(out->records(), expected);
}

TEST_F(BaseBlocks, AFailingStreamFailsTheReader) {
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({{"*X", "1", ""}, {"*EXTENSION", "e", ""}});
    // The failing entry stands first, so a reader meets it before anything it could claim. The
    // three readers share one stream and each answers 2, so the failure is not used up by the
    // first of them.
    in->failOnKey("*X");
    EXPECT_EQ(mpJob->cfgReadExtensionParams(in.get(), 3, 0), 2);
    EXPECT_EQ(mpJob->cfgReadUnknownParams(in.get(), 3, 0), 2);
    EXPECT_EQ(mpJob->cfgReadMappedParams(in.get(), mpJob->cfg.mpProp, 3, 0, vqCCastDefImp::kCfgMap), 2);
}

TEST_F(BaseBlocks, RecordingListsTheBlocksInCallOrder) {
    // Drops whatever was recorded earlier, so that the list starts with the calls made below.
    vqClearCfgBlockCalls();
    vqRecordCfgBlocks(true);
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    mpJob->cfgWriteFrameParams(out.get(), 3, 0);
    mpJob->cfgWriteToolParams(out.get(), 3, 0);
    // A call that is given no stream is recorded like the writers. The frame block was called
    // before the tool block, the reverse of their order in kBlocks, so the list can only follow
    // the calls.
    mpJob->convertV6TcsToFrame();
    const std::vector<std::string> expected = {"cfgWriteFrameParams", "cfgWriteToolParams",
                                               "convertV6TcsToFrame"};
    EXPECT_EQ(vqCfgBlockCalls(), expected);
}

// ---- Status helper ----

TEST(StatusHelp, ComparesWithTheCalculatedEntriesInFileOrder) {
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // A check uses up the next entry for its key. The first check of *A is compared with 1 and the
    // second with 2, and the check of *N between them does not disturb this.
    settings.mCalculated = {{"*A", "1"}, {"*N", "4.8"}, {"*A", "2"}, {"*P", "1 2 3"}};
    vqCPofStatusHelp help(nullptr, &settings);
    EXPECT_EQ(help.doGeneralChecks(), 0);
    EXPECT_EQ(help.checkCfgParam("*A", "1", 3), vqCPofStatusHelp::eUpToDate);
    EXPECT_EQ(help.checkCfgParam("*N", 4.8, 3), vqCPofStatusHelp::eUpToDate);
    EXPECT_EQ(help.checkCfgParam("*A", "2", 3), vqCPofStatusHelp::eUpToDate);
    // The first three numbers are the point, compared with the entry "1 2 3". The last argument is
    // the one that ends the other overloads too.
    EXPECT_EQ(help.checkCfgParam("*P", 1, 2, 3, 3), vqCPofStatusHelp::eUpToDate);
    // A third "*A" has no entry left in the calculation.
    EXPECT_EQ(help.checkCfgParam("*A", "2", 3), vqCPofStatusHelp::eChanged);
    // One change outweighs the four checks that found the job up to date.
    EXPECT_EQ(help.currentPofStatus(), vqCPofStatusHelp::eChanged);
    EXPECT_EQ(settings.mChanged, std::vector<std::string>{"*A"});
    // Asking for the status is itself logged, so it is the latest call at this point.
    EXPECT_EQ(settings.mCalls.back().msOperation, "currentPofStatus");
}

TEST(StatusHelp, ScriptsContinueAndStatus) {
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // The record scripts the helper: continueChecking answers what is set here.
    settings.mbContinue = false;
    vqCPofStatusHelp help(nullptr, &settings);
    EXPECT_FALSE(help.continueChecking());
    help.setStatus(3);
    EXPECT_EQ(help.currentPofStatus(), 3);
    // There is neither a reference job nor an entry, so nothing is compared. The answer is the
    // status gathered so far, the 3 set above, and not a verdict on this check alone.
    EXPECT_EQ(help.checkPofInfo("*REFPOFINFO", nullptr, 3), 3);
    // Without a reference job the logged text is "0"; with one it is the information itself, such
    // as "p.pof|2|7" in the test of the toolpath information.
    EXPECT_EQ(settings.mCalls.back().msText, "0");

    // Without a record there is no calculation to compare with.
    vqCPofStatusHelp unset(nullptr, nullptr);
    EXPECT_EQ(unset.doGeneralChecks(), vqCPofStatusHelp::eNotCalculated);
}

// Two Cast jobs stand for a job and its reference job: the helper sees only their faces and sets.
class StatusJobs : public ::testing::Test {
protected:
    StatusJobs() {
        // The loop variable refers to the array element itself, so the new job lands in mpJobs and
        // the destructor finds it there.
        for (vqCCastDefImp*& job : mpJobs) {
            vqIUnknown* unknown = nullptr;
            EXPECT_TRUE(vqZxNewCastDef("Cast", nullptr, &unknown));
            job = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
        }
    }
    ~StatusJobs() override {
        for (vqCCastDefImp* job : mpJobs)
            static_cast<vqIPofStatusCheck1*>(job)->relRef();
    }
    vqIZxCycleJobDef1* job() const { return mpJobs[0]; }
    vqIZxCycleJobDef1* reference() const { return mpJobs[1]; }
    // The reference job's live set: what a test changes here is what checkPofInfo reads at its
    // next call.
    vqCPrPropertySet& referenceSet() const { return *mpJobs[1]->cfg.mpProp; }

    vqCCastDefImp* mpJobs[2] = {nullptr, nullptr};
};

// The record's own calculation belongs to the job of the first helper built over it (or the job it
// names); any other job finds its own in mOthers, or none and is not calculated. What a check of
// another job finds stays with that job's calculation.
TEST_F(StatusJobs, EachJobIsCheckedAgainstItsOwnCalculation) {
    _pofStatCfg settings;
    settings.mbCalculated = true;
    settings.mCalculated = {{"*K", "1"}};
    // The two calculations hold different values for *K, 1 and 2, so a helper that looked into the
    // wrong one would report a change.
    settings.mOthers[reference()].mEntries = {{"*K", "2"}};
    {
        // The record names no job yet, so this first helper claims its own entries for job(). If
        // the helper for the reference job were built first, the entries would go to that job
        // instead.
        vqCPofStatusHelp own(job(), &settings);
        EXPECT_EQ(own.doGeneralChecks(), vqCPofStatusHelp::eUpToDate);
        EXPECT_EQ(own.checkCfgParam("*K", "1", 3), vqCPofStatusHelp::eUpToDate);
        {
            vqCPofStatusHelp other(reference(), &settings);
            EXPECT_EQ(other.doGeneralChecks(), vqCPofStatusHelp::eUpToDate);
            EXPECT_EQ(other.checkCfgParam("*K", "2", 3), vqCPofStatusHelp::eUpToDate);
            // The reference job's calculation has no entry for *L, so the check finds a change
            // whatever value is passed.
            EXPECT_EQ(other.checkCfgParam("*L", "0", 3), vqCPofStatusHelp::eChanged);
        }
        EXPECT_EQ(own.currentPofStatus(), vqCPofStatusHelp::eUpToDate) << "each helper gathers its own";
    }
    const vqCPofCalculation& found = settings.mOthers[reference()];
    EXPECT_TRUE(found.mbChecked);
    EXPECT_EQ(found.mnStatus, vqCPofStatusHelp::eChanged);
    EXPECT_EQ(found.mChanged, std::vector<std::string>{"*L"});
    EXPECT_TRUE(settings.mChanged.empty()) << "the record's job found nothing changed";

    // A record made for the reference job: the other job has no calculation in it.
    _pofStatCfg forReference;
    // With mpJob set, the order of the helpers no longer decides: the helper for job() is built
    // first and still finds no calculation.
    forReference.mpJob = reference();
    forReference.mbCalculated = true;
    vqCPofStatusHelp uncalculated(job(), &forReference);
    EXPECT_EQ(uncalculated.doGeneralChecks(), vqCPofStatusHelp::eNotCalculated);
    vqCPofStatusHelp own(reference(), &forReference);
    EXPECT_EQ(own.doGeneralChecks(), vqCPofStatusHelp::eUpToDate);
}

// A calculation's file written in mode 4 leaves out keys that mode 3 writes (*JOBNAME, *OBERFL, ...):
// checked in its own mode the job is up to date; checked as a mode-3 file those keys have no entry,
// which the record tells apart from keys whose value differs.
TEST_F(StatusJobs, TheMappedParametersAreThoseOfTheCalculationsMode) {
    // Writes the first job in the given mode and keeps key and value of each record, so the
    // calculation holds exactly what the job writes at present.
    auto calculated = [&](int mode) {
        zxRef<zxCfgOStream> file = zxCfgOStream::overMemory();
        EXPECT_EQ(mpJobs[0]->cfgWrite(file->unknown(), mode, 0), 0);
        std::vector<std::pair<std::string, std::string>> entries;
        for (const zxCfgRecord& record : file->records())
            entries.emplace_back(record.msKey, record.msValue);
        return entries;
    };
    // written is the mode the entries were made in, checked the mode the record claims for them.
    // The record comes in by reference so that the caller can read its lists afterwards. status
    // starts at -1, so a check that does not set it is noticed.
    auto check = [&](int written, int checked, _pofStatCfg& settings) {
        settings.mbCalculated = true;
        settings.mCalculated = calculated(written);
        settings.mnCalculatedMode = checked;
        short status = -1;
        EXPECT_EQ(mpJobs[0]->pofStatusCheck(&status, &settings), 0);
        return status;
    };
    for (int mode : {3, 4}) {
        _pofStatCfg settings;
        EXPECT_EQ(check(mode, mode, settings), vqCPofStatusHelp::eUpToDate) << "mode " << mode;
        EXPECT_EQ(settings.mChanged, std::vector<std::string>{}) << "mode " << mode;
    }
    const std::vector<std::string> notInModeFour = {"*JOBNAME", "*OBERFL", "*TIEF", "*SICHEBENE", "*NC_STOP"};
    _pofStatCfg asModeThree;
    EXPECT_EQ(check(4, 3, asModeThree), vqCPofStatusHelp::eChanged);
    // A missing key counts as changed too, so both lists hold the same five keys. They are
    // compared as vectors, so the order of the checks matters as well.
    EXPECT_EQ(asModeThree.mMissing, notInModeFour);
    EXPECT_EQ(asModeThree.mChanged, notInModeFour);

    // A value that differs is changed, and not missing.
    _pofStatCfg settings;
    settings.mbCalculated = true;
    settings.mCalculated = {{"*SICHDIST", "1"}};
    vqCPofStatusHelp help(job(), &settings);
    // The first check uses up the single entry and finds 1 against 9.5, which is a change. The
    // second finds no entry, which is a change and also missing. That makes two keys in mChanged
    // and one in mMissing.
    EXPECT_EQ(help.checkCfgParam("*SICHDIST", 9.5, 3), vqCPofStatusHelp::eChanged);
    EXPECT_EQ(help.checkCfgParam("*SICHDIST", 9.5, 3), vqCPofStatusHelp::eChanged);
    EXPECT_EQ(settings.mChanged, (std::vector<std::string>{"*SICHDIST", "*SICHDIST"}));
    EXPECT_EQ(settings.mMissing, std::vector<std::string>{"*SICHDIST"}) << "the second has no entry left";
}

// What the calculation read of the reference job's toolpath: "*ZXRCALCPOFINFO" with JLPof, the
// single-file mode and the job id before "|*REFPOFINFO". A cycle writes the mode as the reference job
// holds it or as its flag (0 for none or 0, else 1); both stand for the mode the job has now.
TEST_F(StatusJobs, ThePofInfoIsTheReferenceJobsAsTheCalculationReadIt) {
    struct Case {
        const char* entry; // the calculation's "*ZXRCALCPOFINFO" (null: none)
        const char* pof;   // the reference job's "JLPof" now
        const char* mode;  // its "JLSinglePofMode" as a text (null: none)
        long id;           // its "*JOBID"
        bool withJob;      // whether the check is given the reference job
        short expected;
    };
    const short same = vqCPofStatusHelp::eUpToDate;
    const short changed = vqCPofStatusHelp::eChanged;
    // The path may itself contain a bar, as a|b.pof does, so the fields have to be told apart from
    // the right. A reference mode of 2 is matched by 2 or by its flag 1; a mode of 3 is matched by
    // 3 or 1, so the calculation's 2 counts as changed. A missing entry passes just when no
    // reference job is given either.
    const Case cases[] = {
        {"C:\\nc\\plan.pof|1|7|*REFPOFINFO", "C:\\nc\\plan.pof", "1", 7, true, same},
        {"C:\\nc\\plan.pof|2|7|*REFPOFINFO", "C:\\nc\\plan.pof", "2", 7, true, same}, // as held
        {"C:\\nc\\plan.pof|1|7|*REFPOFINFO", "C:\\nc\\plan.pof", "2", 7, true, same}, // as its flag
        {"C:\\nc\\plan.pof|0|7|*REFPOFINFO", "C:\\nc\\plan.pof", nullptr, 7, true, same},
        {"C:\\nc\\plan.pof||7|*REFPOFINFO", "C:\\nc\\plan.pof", nullptr, 7, true, same},
        {"a|b.pof|0|7|*REFPOFINFO", "a|b.pof", "0", 7, true, same},
        {"C:\\nc\\plan.pof|0|7|*REFPOFINFO", "C:\\nc\\plan.pof", "1", 7, true, changed},
        {"C:\\nc\\plan.pof|1|7|*REFPOFINFO", "C:\\nc\\plan.pof", "0", 7, true, changed},
        {"C:\\nc\\plan.pof|2|7|*REFPOFINFO", "C:\\nc\\plan.pof", "3", 7, true, changed},
        {"C:\\nc\\plan.pof|1|7|*REFPOFINFO", "C:\\nc\\plan.pof", "1", 8, true, changed},
        {"C:\\nc\\plan.pof|1|7|*REFPOFINFO", "C:\\nc\\other.pof", "1", 7, true, changed},
        {"C:\\nc\\plan.pof|1|7|*OTHERINFO", "C:\\nc\\plan.pof", "1", 7, true, changed},
        {"7|*REFPOFINFO", "", nullptr, 7, true, changed}, // no fields to compare
        {nullptr, "C:\\nc\\plan.pof", "1", 7, true, changed},
        {"C:\\nc\\plan.pof|1|7|*REFPOFINFO", "C:\\nc\\plan.pof", "1", 7, false, changed},
        {nullptr, "", nullptr, 7, false, same},
    };
    for (const Case& c : cases) {
        referenceSet().setPropValueAs("JLPof", vqCString(c.pof));
        // The reference job is shared by the cases, so the mode of the case before has to go
        // first; a case without a mode would otherwise still see it.
        referenceSet().remove("JLSinglePofMode");
        if (c.mode) referenceSet().setPropValueAs("JLSinglePofMode", vqCString(c.mode));
        referenceSet().setPropValueAs("*JOBID", c.id);
        // Each case gets a new record, because a check uses up the entry and adds to the list of
        // changes.
        _pofStatCfg settings;
        settings.mbCalculated = true;
        if (c.entry) settings.mCalculated = {{"*ZXRCALCPOFINFO", c.entry}};
        vqCPofStatusHelp help(job(), &settings);
        EXPECT_EQ(help.checkPofInfo("*REFPOFINFO", c.withJob ? reference() : nullptr, 3), c.expected)
            << (c.entry ? c.entry : "no entry") << " against " << c.pof << " " << (c.mode ? c.mode : "-")
            << " " << c.id << (c.withJob ? "" : " without the job");
        // The change is noted under the key that was asked for, not under *ZXRCALCPOFINFO, where
        // the entry stands.
        if (c.expected == changed) {
            EXPECT_EQ(settings.mChanged, std::vector<std::string>{"*REFPOFINFO"});
        }
    }
    // The mode as the host's own number: the flag of 2 is 1.
    referenceSet().setPropValueAs("JLPof", vqCString("p.pof"));
    // The cases above held the mode as a text; it is now created as a short. *JOBID is still 7
    // from the last case, and the entries below rely on that.
    referenceSet().remove("JLSinglePofMode");
    referenceSet().setPropValueAs("JLSinglePofMode", short(2));
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // The first entry has the flag and the second the mode as it is held. Both must match the
    // short 2, and the third check finds no entry left.
    settings.mCalculated = {{"*ZXRCALCPOFINFO", "p.pof|1|7|*REFPOFINFO"},
                            {"*ZXRCALCPOFINFO", "p.pof|2|7|*REFPOFINFO"}};
    vqCPofStatusHelp help(job(), &settings);
    EXPECT_EQ(help.checkPofInfo("*REFPOFINFO", reference(), 3), same);
    EXPECT_EQ(help.checkPofInfo("*REFPOFINFO", reference(), 3), same) << "the entries in file order";
    EXPECT_EQ(help.checkPofInfo("*REFPOFINFO", reference(), 3), changed) << "none left";
    // The logged text has the mode as the job holds it, 2 and not the flag 1, and leaves out the
    // key at the end.
    EXPECT_EQ(settings.mCalls.back().msText, "p.pof|2|7");
}

TEST(WriteHelp, WritesTheInformationTheStatusHelperChecks) {
    // Both sets stay empty. What is tested is that the writer and the checker agree on the keys
    // and on the form of the texts.
    vqCContourSet contours;
    vqCSurfaceSet surfaces;
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    vqCCfgWriteHelp write(nullptr, out->unknown(), 3, 0);
    EXPECT_EQ(write.writeContoursInfo("*PROFIL", contours, 0.01, 0), 0);
    EXPECT_EQ(write.writeSyncPointsInfo("*SYNC_", contours, 0.01), 0);
    EXPECT_EQ(write.writeSurfaceSetAsTrimNurbs("*SURFACE", "sf", surfaces, 0.001), 0);
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // The records are handed over in their order, because the helper takes entries with the same
    // key in file order.
    for (const zxCfgRecord& r : out->records())
        settings.mCalculated.emplace_back(r.msKey, r.msValue);
    vqCPofStatusHelp help(nullptr, &settings);
    help.checkContours("*PROFIL", contours, 0.01, 0);
    help.checkSyncPoints("*SYNC_", contours);
    help.checkSurfaceSetAsTrimNurbs("*SURFACE", surfaces, 0.001);
    EXPECT_EQ(help.currentPofStatus(), vqCPofStatusHelp::eUpToDate);
    // The helper gathers its status over its checks, so the differing tolerance, 0.02 instead of
    // 0.01, has to come after the result of the matching checks has been read.
    help.checkContours("*PROFIL", contours, 0.02, 0);
    EXPECT_EQ(help.currentPofStatus(), vqCPofStatusHelp::eChanged);

    // The write helper's functions can be made to fail by name, like the blocks of the job. This
    // test has no fixture to clean up after it, so the fault is cleared by hand below.
    vqFailCfgBlock("writeContoursInfo");
    EXPECT_EQ(write.writeContoursInfo("*PROFIL", contours, 0.01, 0), 2);
    vqClearCfgBlockFaults();
    // With no stream to write to, the helper answers 2, the same as for a block that was made to
    // fail.
    vqCCfgWriteHelp noStream(nullptr, nullptr, 3, 0);
    EXPECT_EQ(noStream.writeSyncPointsInfo("*SYNC_", contours, 0.01), 2);
}

} // namespace
