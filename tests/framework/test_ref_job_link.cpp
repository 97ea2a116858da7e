// The reference job link over two jobs of one document: the note, the question, the copy list, the
// formula hand-over, the removal rule, the status rule, the job-exchange entry and the stored block.
#include "vqCIUnknownSet.h"
#include "vqCPofStatusHelp.h"
#include "vqIZxCycleJobDef1.h"
#include "zxCfgStreams.h"
#include "zxCycleTestKit.h"
#include "zxDbStreams.h"
#include "zxFormulaExtension.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxRefJobLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks a link from one job to a reference job in the same document, and what follows from it:
// notes and questions, copied parameters, formulas, removal, status, export and import, and the
// stored block. The base fixture builds a document with two jobs and sets no reference; a test
// calls refer() when it needs one. Link objects are made anew for each call, while the reference
// itself lives in the job's property set. Two derived fixtures add a round trip through exchange
// records and one through a document stream. The assertion log is shared state and is cleared
// around each test.
constexpr zxMessageRow kRows[] = {
    {"NoRefJb", "", "Missing referencejob"},
    {"QOvrPar", "", "Overwrite parameters with referencejobparameters?"},
    {"DelJb", "", "Job will be removed!"},
};
constexpr zxMessageTable kTable(kRows);
// These are indexes into kRows, in the order missing reference, overwrite question, removal
// question. Moving a row there without changing them here would attach the wrong text.
constexpr zxRefJobRows kLinkRows{0, 1, 2};

// The caller receives a counted reference and has to release it; SetUp does so once the job is in
// the list.
vqIUnknown* newCast(vqIZentroxModel1* model) {
    vqIUnknown* unknown = nullptr;
    EXPECT_TRUE(vqZxNewCastDef("Cast", model, &unknown));
    return unknown;
}

zxCycleJobDef* asJob(vqIZxCycleJobDef1* def) {
    // Goes down in two steps, from the interface to its implementation class and from there to the
    // concrete job. Neither step is checked at run time, so the definition passed in must really
    // be a zxCycleJobDef.
    return static_cast<zxCycleJobDef*>(static_cast<vqCCycleJobDefImp*>(def));
}

// Two Cast jobs placed in the document's list: the reference job and the job that refers to it.
class RefJobLink : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a test, and several tests compare its exact size, so it has to start
        // empty.
        vqAssertLogClear();
        for (int i = 0; i < 2; ++i) {
            vqIUnknown* job = newCast(mDocument->model());
            ASSERT_EQ(mDocument->jobList().place(job), nQarn::ifOk);
            // Gives back the reference from creation; from here the document's list keeps the job
            // alive.
            job->relRef();
        }
        mpRef = asJob(mDocument->jobList().job(0));
        mpOwn = asJob(mDocument->jobList().job(1));
        // The ids 7 and 8 reappear as text in the tests below: "7|" in an exchange entry and
        // "||7|" in the calculated status data name the reference job.
        mpRef->cfg.mpProp->setPropValueAs("*JOBID", 7L);
        mpOwn->cfg.mpProp->setPropValueAs("*JOBID", 8L);
    }
    void TearDown() override { vqAssertLogClear(); }

    vqCPrPropertySet* own() const { return mpOwn->cfg.mpProp; }
    vqCPrPropertySet* ref() const { return mpRef->cfg.mpProp; }
    // A new link for each call shows that nothing has to be remembered in it: a reference set
    // through one link is seen by the next.
    zxRefJobLink link() const { return zxRefJobLink(*mpOwn, kTable, kLinkRows); }
    bool refer() const { return link().refer(ref()); }
    // A property that cannot be read is recorded as a failure under its name, and the caller gets
    // a value-initialised T.
    template <class T> T ownValue(const char* name) const {
        T v{};
        EXPECT_TRUE(own()->getPropValueAs(name, v)) << name;
        return v;
    }

    vqCMessageUserScope mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    // Plain pointers without a count of their own, taken from the document's list.
    zxCycleJobDef* mpRef = nullptr;
    zxCycleJobDef* mpOwn = nullptr;
};

// note() does two things: it tells whether a set is referred to, and it adds or removes the
// "MissingRefjob" message to match.
TEST_F(RefJobLink, TheNoteFollowsWhetherRefjobRefersToASet) {
    EXPECT_EQ(link().referenceSet(), nullptr);
    EXPECT_FALSE(link().note());
    const vqCJobMessage* missing = mpOwn->messageList().find("MissingRefjob");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->mnLevel, 6);
    EXPECT_EQ(missing->mnSeverity, 4);
    EXPECT_EQ(missing->msText, "Missing referencejob");
    EXPECT_EQ(missing->mnFlags, 0);
    ASSERT_TRUE(refer());
    EXPECT_EQ(link().referenceSet(), ref());
    EXPECT_TRUE(link().note());
    EXPECT_FALSE(mpOwn->messageList().has("MissingRefjob"));
    // The call succeeds, yet the note returns: a link that leads to no set counts the same as
    // having no link.
    ASSERT_TRUE(link().refer(nullptr)) << "a reference to no set";
    EXPECT_FALSE(link().note());
    EXPECT_TRUE(mpOwn->messageList().has("MissingRefjob"));
}

// 0, 1 and 4 count as consent and 2 declines, so the test is against one value and not for a
// particular yes.
TEST_F(RefJobLink, TheQuestionDeclinesOnlyWithTheAnswerTwo) {
    for (const int answer : {0, 1, 2, 4}) {
        // Queued before the question is put, since askOverwrite() needs its answer during the
        // call.
        vqCMessageUser::queueAnswer(nullptr, answer);
        EXPECT_EQ(link().askOverwrite(), answer != 2) << answer;
        const vqCJobMessageEvent& asked = mpOwn->messageList().record().back();
        EXPECT_TRUE(asked.mbAsked);
        EXPECT_EQ(asked.mMessage.mnLevel, 1);
        EXPECT_EQ(asked.mMessage.mnSeverity, 1);
        EXPECT_EQ(asked.mMessage.mnFlags, 0x4003);
        EXPECT_EQ(asked.mMessage.msText, "Overwrite parameters with referencejobparameters?");
    }
}

TEST_F(RefJobLink, TheCopyWritesWhatReadsSkipsWhatIsRefusedAndCreatesWhatIsMissing) {
    ASSERT_TRUE(refer());
    ref()->setPropValueAs("*AUFMASS", 0.25);
    ref()->setPropValueAs("Stepfactor", 0.3);
    ref()->setPropValueAs("*SHAFT_CONTROL", 1L);
    ref()->setPropValueAs("*APPROX", vqCString("mtol*2"));
    // The restriction is on the own set, so the reference job can hold 0.3 while writing that
    // value here is refused for not being above 0.4.
    own()->setRestrictions("Stepfactor", vqCValBigger<double>(0.4));
    // Taken before the copy, so the later comparison needs no knowledge of the job's default.
    const double stepfactor = ownValue<double>("Stepfactor");
    ASSERT_FALSE(own()->exists("*SHAFT_CONTROL"));
    // The rows mix the possible outcomes: a plain overwrite, a refused value, a property to be
    // created, and a name the reference job does not have, which must not be created here.
    const zxRefCopyRow rows[] = {
        {"*AUFMASS", zxRefKind::eReal},         {"Stepfactor", zxRefKind::eReal},
        {"*SHAFT_CONTROL", zxRefKind::eNumber}, {"*NOT_THERE", zxRefKind::eReal},
        {"Type", zxRefKind::eNumber},           {"*APPROX", zxRefKind::eText},
        {"AddSurfs", zxRefKind::eSurfaces},
    };
    // The copy changes the set's notification mode while it runs, so the mode is compared before
    // and after, with a refused row among those copied.
    const int modeBefore = own()->notificationMode();
    link().copy(rows);
    EXPECT_EQ(own()->notificationMode(), modeBefore) << "the override ends with the copy";
    EXPECT_DOUBLE_EQ(ownValue<double>("*AUFMASS"), 0.25);
    EXPECT_DOUBLE_EQ(ownValue<double>("Stepfactor"), stepfactor) << "refused silently";
    EXPECT_EQ(ownValue<long>("*SHAFT_CONTROL"), 1L) << "created";
    EXPECT_FALSE(own()->exists("*NOT_THERE"));
    EXPECT_EQ(ownValue<vqCString>("*APPROX").str(), "mtol*2");
    const zxRefCopyRow none[] = {{"*AUFMASS", zxRefKind::eReal}};
    link().refer(nullptr);
    // 0.5 differs from the 0.25 the reference job still holds, so a copy that reached the old
    // reference would show.
    own()->setPropValueAs("*AUFMASS", 0.5);
    link().copy(none);
    EXPECT_DOUBLE_EQ(ownValue<double>("*AUFMASS"), 0.5) << "without a reference nothing reads";
}

// eReferenceAny takes over the link even when it leads to no set, which clears the own one.
// eReferenceToSet copies a link that leads to a set and otherwise keeps what is there.
TEST_F(RefJobLink, TheTwoReferenceRowsFollowTheirOwnRules) {
    vqCPrPropertySet area("area"), ownArea("ownArea"), tool("tool"), ownTool("ownTool");
    // Both own links start at sets of their own, so the first case has to replace something.
    ASSERT_TRUE(own()->set(vqPrPropRef("MillAreaRef", own(), &ownArea)));
    ASSERT_TRUE(own()->set(vqPrPropRef("Tool", own(), &ownTool)));
    ASSERT_TRUE(refer());
    const zxRefCopyRow rows[] = {{"MillAreaRef", zxRefKind::eReferenceAny},
                                 {"Tool", zxRefKind::eReferenceToSet}};
    struct Case {
        vqCPrPropertySet* refArea; // null: a reference to no set
        vqCPrPropertySet* refTool;
        bool refHasArea;
        bool refHasTool;
        vqCPrPropertySet* area;
        vqCPrPropertySet* tool;
    };
    // The cases build on each other, since the own job is not reset between them. The tool
    // expected in the second and third is the one copied in the first, and the empty area of the
    // third is what the second left.
    const Case cases[] = {
        {&area, &tool, true, true, &area, &tool},
        {nullptr, nullptr, true, true, nullptr, &tool}, // no set: the area is cleared, the tool stays
        {nullptr, nullptr, false, false, nullptr, &tool},
    };
    for (const Case& c : cases) {
        // Both links are removed from the reference job first, so a case has just the links its
        // flags ask for and nothing from the case before.
        ref()->remove("MillAreaRef");
        ref()->remove("Tool");
        if (c.refHasArea) ref()->set(vqPrPropRef("MillAreaRef", ref(), c.refArea));
        if (c.refHasTool) ref()->set(vqPrPropRef("Tool", ref(), c.refTool));
        link().copy(rows);
        // Starts at a set, so an expected null proves that the read wrote it. The tool is checked
        // the other way round, starting from null.
        vqCPrPropertySet* got = &ownArea;
        EXPECT_TRUE(propGet<vqCPrPropertySet*>(own(), "MillAreaRef", got));
        EXPECT_EQ(got, c.area);
        got = nullptr;
        EXPECT_TRUE(propGet<vqCPrPropertySet*>(own(), "Tool", got));
        EXPECT_EQ(got, c.tool);
    }
}

TEST_F(RefJobLink, TheFormulaExtensionIsGivenTheReferenceJob) {
    zxRef<zxFormulaExtension> formulas = zxFormulaExtension::create();
    // Must do nothing harmful while no extension is registered under the name; the first counted
    // call comes after addExtension.
    link().handOverFormulas(); // no extension: nothing to do
    ASSERT_EQ(mpOwn->addExtension("FormulaExtension", formulas.get()), nQarn::ifOk);
    link().handOverFormulas();
    EXPECT_EQ(formulas->calls(), 1u);
    // The extension is called without a reference too and is then given null.
    EXPECT_EQ(formulas->reference(), nullptr);
    ASSERT_TRUE(refer());
    link().handOverFormulas();
    EXPECT_EQ(formulas->calls(), 2u);
    // The job has several interface bases, and casts to different ones can give different
    // addresses. The comparison as void pointers holds only along the same path to vqIUnknown that
    // the hand-over uses.
    EXPECT_EQ(formulas->reference(),
              static_cast<const void*>(static_cast<vqIUnknown*>(static_cast<vqIPofStatusCheck1*>(mpRef))));
    mpOwn->removeExtension("FormulaExtension");
}

TEST_F(RefJobLink, TheRemovalRuleVetoesOrTakesTheJobOutOfItsList) {
    ASSERT_TRUE(refer());
    vqCMessageUser::queueAnswer(nullptr, 4);
    // The veto travels as a thrown bool, so a caller of erased() must let it through or handle it;
    // both jobs are then still in the list.
    EXPECT_THROW(link().erased(), bool);
    EXPECT_EQ(mDocument->jobList().count(), 2u);
    const vqCJobMessageEvent& asked = mpOwn->messageList().record().back();
    EXPECT_EQ(asked.mMessage.mnLevel, 0);
    EXPECT_EQ(asked.mMessage.mnSeverity, 2);
    EXPECT_EQ(asked.mMessage.mnFlags, 0x8014);
    EXPECT_EQ(asked.mMessage.msText, "Job will be removed!");
    // A standing answer serves repeated questions, unlike the queued one above, which was meant
    // for a single question.
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerYes);
    EXPECT_NO_THROW(link().erased());
    EXPECT_EQ(mDocument->jobList().count(), 1u) << "the own job left the list";
    // Leaving the list also clears the set's parent, and that is what makes the second erased()
    // call a harmless repeat.
    EXPECT_EQ(own()->parent(), nullptr);
    EXPECT_NO_THROW(link().erased()) << "a set without a parent has nothing to leave";
    mDocument->jobList().clear();
}

TEST_F(RefJobLink, TheStatusRuleTakesTheReferenceJobsChangedStatus) {
    ASSERT_TRUE(refer());
    struct Case {
        bool calculated;
        short expected;
    };
    // A reference job never calculated reports 1 (no change to this one), one whose file changed 3.
    for (const Case c : {Case{false, 0}, Case{true, 3}}) {
        _pofStatCfg settings;
        settings.mbCalculated = true;
        // The 7 is the reference job's *JOBID from SetUp, and *REFPOFINFO is the key the recorded
        // check call is expected to carry.
        settings.mCalculated = {{"*ZXRCALCPOFINFO", "||7|*REFPOFINFO"}};
        // Only the second case gives the reference job calculated data of its own, which moves the
        // resulting status from 0 to 3.
        if (c.calculated) zxCalculatedFor(settings, mpRef, {{"*STEP_FACTOR", "0.25", ""}});
        vqCPofStatusHelp help(mpOwn, &settings);
        link().statusRule(help, &settings);
        EXPECT_EQ(help.currentPofStatus(), c.expected);
        // Points into settings.mCalls and ends at the last matching call. It stays valid because
        // nothing is added to that list afterwards.
        const vqCPofCheckCall* info = nullptr;
        for (const vqCPofCheckCall& call : settings.mCalls)
            if (call.msOperation == "checkPofInfo") info = &call;
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->msKey, "*REFPOFINFO");
        EXPECT_EQ(info->mnLevel, 3);
    }
    // Without a reference the check is still made, with "0" as its text, and is not skipped.
    link().refer(nullptr);
    _pofStatCfg settings;
    vqCPofStatusHelp help(mpOwn, &settings);
    link().statusRule(help, &settings);
    ASSERT_FALSE(settings.mCalls.empty());
    EXPECT_EQ(settings.mCalls.back().msOperation, "checkPofInfo");
    EXPECT_EQ(settings.mCalls.back().msText, "0") << "checked with no job";
}

// A writer and a reader over memory with the further argument given.
class RefJobExchange : public RefJobLink {
protected:
    // Runs a whole export with the link's entry as the job's only content and returns the records;
    // the status is handed out when answer is given.
    std::vector<zxCfgRecord> write(vqLongArg arg, int* answer = nullptr) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        const nQarn::ifErrorStatus status =
            zxCfgWrite(*mpOwn, out->unknown(), 5, arg, "castDef",
                       [this](zxCfgWriter& w) { link().writeExchange(w, 300); });
        if (answer) *answer = status;
        return out->records();
    }
    // Imports the records through the link. With left given, a second pass over the same stream
    // collects the entries the link did not consume; with null that pass is skipped.
    nQarn::ifErrorStatus read(const std::vector<zxCfgRecord>& records, vqLongArg arg,
                              std::vector<zxCfgRecord>* left) {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(records);
        return zxCfgRead(*mpOwn, in->unknown(), 5, arg, "castDef", [this, left](zxCfgReader& r) {
            link().readExchange(r, 301);
            if (!left) return;
            zxKeyPassWith(r.in(), [left](const vqCCfgEntry& e) {
                left->push_back({e.key(), e.value(), ""});
                return false;
            });
        });
    }
};

TEST_F(RefJobExchange, TheExporterTextIsWrittenCutToSixtyThreeCharacters) {
    zxRef<zxJobExporter> exporter = zxJobExporter::create();
    int answer = -1;
    EXPECT_TRUE(write(exporter->arg(), &answer).empty()) << "no reference: no entry";
    EXPECT_EQ(answer, 0);
    ASSERT_TRUE(refer());
    // The id and separator "7|" take 2 characters, so a name of 100 makes 102. Cut to 63, that
    // leaves 61 of the name; the size of 64 passed to the exporter has room for the closing zero
    // as well.
    ref()->setPropValueAs("Name", vqCString(std::string(100, 'n')));
    const std::vector<zxCfgRecord> file = write(exporter->arg(), &answer);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].msKey, "*REFJOB");
    EXPECT_EQ(file[0].msValue, "7|" + std::string(61, 'n'));
    EXPECT_EQ(exporter->lastSize(), 64);
    exporter->refuseReferences(true);
    // A refusal by the exporter is no error: the entry is left out and the assertion log stays
    // empty.
    EXPECT_TRUE(write(exporter->arg()).empty()) << "an exporter that gives no text: no entry";
    EXPECT_EQ(vqAssertLog().size(), 0u);
    // With a reference set but no exporter argument the export answers 2 and logs one assertion.
    // Without a reference there is nothing to ask an exporter for.
    write(0, &answer);
    EXPECT_EQ(answer, 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pJobExport"), std::string::npos);
    // The remaining count of 1 is the test's own reference; a higher number would mean that an
    // export kept one.
    EXPECT_EQ(exporter->refCount(), 1) << "the job gave back the exporter it queried";
}

// Every "*REFJOB" entry is consumed, the ones after the first text too: kept as a pass-through entry, a
// later one would stand ahead of the fresh entry in the job's next export and move the importer's link.
TEST_F(RefJobExchange, TheReaderTakesTheFirstTextAndConsumesTheRest) {
    zxRef<zxJobImporter> importer = zxJobImporter::create(0, &mDocument->jobList());
    std::vector<zxCfgRecord> left;
    // The empty first entry is passed over, "7|" is resolved to the job with id 7, and "8|y" is
    // consumed without reaching the importer, as the resolved list shows.
    const std::vector<zxCfgRecord> file = {
        {"*REFJOB", "", ""}, {"*A", "1", ""}, {"*REFJOB", "7|", ""}, {"*REFJOB", "8|y", ""}, {"*B", "2", ""}};
    EXPECT_EQ(read(file, importer->arg(), &left), 0);
    EXPECT_EQ(link().referenceSet(), ref());
    EXPECT_EQ(importer->resolved(), std::vector<std::string>{"7|"});
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].msKey, "*A");
    EXPECT_EQ(left[1].msKey, "*B");
    EXPECT_EQ(mpOwn->mnLoadingMode, 0);

    // Cleared first, so the null checked below cannot be confused with a link left from the import
    // above.
    link().refer(nullptr);
    // A text that matches no job is no failure: the import answers 0 and leaves the job without a
    // reference.
    EXPECT_EQ(read({{"*REFJOB", "99|none", ""}}, importer->arg(), nullptr), 0);
    EXPECT_EQ(link().referenceSet(), nullptr) << "a text that names no job";
    EXPECT_EQ(read({{"*REFJOB", "", ""}, {"*C", "3", ""}}, 0, nullptr), 0) << "no text: no importer needed";
    EXPECT_EQ(vqAssertLog().size(), 0u);
    // The same missing importer as in the call before, but now there is a text to resolve, so the
    // import answers 2 and logs one assertion.
    EXPECT_EQ(read({{"*REFJOB", "7", ""}}, 0, nullptr), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pJobImport"), std::string::npos);
    EXPECT_EQ(importer->refCount(), 1) << "the job gave back the importer it queried";
}

// The stored block over a document stream whose registry knows both jobs.
class RefJobStored : public RefJobLink {
protected:
    // Shared by save and restore, so an object reference written to the bytes can be turned back
    // into the same live job.
    std::shared_ptr<zxObjectRegistry> mRegistry = std::make_shared<zxObjectRegistry>();
    std::string save() {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        EXPECT_EQ(zxSaveRefJobBlock(*mpOwn, out->stream()), nQarn::ifOk);
        return out->bytes();
    }
    // Failure has two forms: a status other than ifOk, or a thrown const char* when the tag does
    // not match. Callers in the tests have to expect both.
    nQarn::ifErrorStatus restore(const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return zxRestoreRefJobBlock(*mpOwn, in->stream());
    }
};

TEST_F(RefJobStored, TheBlockCarriesTheReferenceJobOrNull) {
    // Saved before refer(), so this block carries a null reference. The one saved afterwards
    // carries the job.
    const std::string absent = save();
    ASSERT_TRUE(refer());
    const std::string present = save();
    // Cleared so that the restore itself has to bring the link back.
    ASSERT_TRUE(link().refer(nullptr));
    EXPECT_EQ(restore(present), nQarn::ifOk);
    EXPECT_EQ(link().referenceSet(), ref());
    EXPECT_EQ(restore(absent), nQarn::ifOk);
    EXPECT_EQ(link().referenceSet(), ref()) << "a null reference leaves Refjob as it was";
}

// A value under "Refjob" stands where the link belongs: the block is refused, with a reference job or
// none stored, and the value is not linked over.
TEST_F(RefJobStored, AValueUnderTheLinksNameFailsTheBlock) {
    const std::string absent = save();
    ASSERT_TRUE(refer());
    const std::string present = save();
    for (const std::string* bytes : {&present, &absent}) {
        // Makes room for a plain value under the link's name. In the second round it removes the
        // 5.0 of the first, which is still there because the refused block did not touch it.
        ASSERT_TRUE(own()->remove(kpRefjob));
        ASSERT_TRUE(own()->setPropValueAs(kpRefjob, 5.0));
        EXPECT_EQ(restore(*bytes), nQarn::ifError);
        const vqPrProperty* held = own()->find(kpRefjob);
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE(held->isLink());
    }
}

TEST_F(RefJobStored, AnObjectThatIsNoJobOrAnotherTagIsNotTaken) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
    // A valid object with the right tag but of another kind: the block is read without error and
    // no link is made.
    zxRef<zxJobList> notAJob = zxJobList::create();
    ASSERT_EQ(out->writeString("*REFJOB"), 0);
    ASSERT_EQ(out->writeObjectRef(static_cast<vqIZxJoblist1*>(notAJob.get())), 0);
    EXPECT_EQ(restore(out->bytes()), nQarn::ifOk);
    EXPECT_EQ(link().referenceSet(), nullptr);

    zxRef<zxDbOStream> wrong = zxDbOStream::overMemory(mRegistry);
    // One letter longer than the right tag, so a comparison by prefix would wrongly accept it.
    ASSERT_EQ(wrong->writeString("*REFJOBS"), 0);
    ASSERT_EQ(wrong->writeObjectRef(nullptr), 0);
    // The mismatch is logged as an assertion and then thrown as a text, so no status comes back.
    EXPECT_THROW(restore(wrong->bytes()), const char*);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("strBuffer==_TEXT(\"*REFJOB\")"), std::string::npos);
    EXPECT_NE(vqAssertLog()[0].find("castDef"), std::string::npos);
}

TEST_F(RefJobStored, AStreamCutAnywhereInTheBlockFails) {
    ASSERT_TRUE(refer());
    const std::string bytes = save();
    // An empty stream has just the header, so its length is where the block begins. The loop
    // starts there and stops one byte short of the full block, which covers every incomplete
    // length.
    const std::string header = zxDbOStream::overMemory()->bytes();
    for (std::size_t n = header.size(); n < bytes.size(); ++n) {
        // A cut inside the tag throws and a later one returns an error status; both count as
        // failure, and a returned ifOk does not.
        try {
            EXPECT_NE(restore(bytes.substr(0, n)), nQarn::ifOk) << n;
        } catch (const char*) {
            // the tag cut short fails the assertion
        }
    }
    vqAssertLogClear();
}

} // namespace
