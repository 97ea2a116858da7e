// The in-memory host's job list with its own set, removal with the dependent jobs' veto, and the job
// exporter and importer of job exchange.
#include "vqCCfgEntry.h"
#include "vqCCfgEntryLog.h"
#include "vqCPrPropValueAs.h"
#include "vqCProperty.h"
#include "vqIGenericObject.h"
#include "vqIObjectEnum.h"
#include "vqIZxCycleJobDef1.h"
#include "vqIZxJoblist2.h"
#include "vqPrPropSetReactor.h"
#include "vqTPropertyBag.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxModuleExports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

vqIZxCycleJobDef1* placeCast(zxDocument& document, long id) {
    vqIUnknown* unknown = nullptr;
    EXPECT_TRUE(vqZxNewCastDef("Cast", document.model(), &unknown));
    auto* def = static_cast<vqIZxCycleJobDef1*>(unknown->queryInterface("vqIZxCycleJobDef1"));
    def->getPropertySet()->setPropValueAs("*JOBID", id);
    EXPECT_EQ(document.jobList().place(unknown), nQarn::ifOk);
    unknown->relRef();
    def->relRef();
    return def;
}

int liveJobs() {
    const int live = lockModule() - 1;
    unlockModule();
    return live;
}

// A view on a dependent job's set that answers the erase of its reference job (kind 5 on
// "Refjob/."): refusing, or taking its own set out of its parent.
class EraseAnswer : public vqPrPropSetReactor {
public:
    enum eWhat { eRefuse, eLeave };
    explicit EraseAnswer(eWhat what) : meWhat(what) {}
    bool propertyMessage(unsigned kind, const char* name, vqCPrPropertySet* set) override {
        if (kind != 5 || std::strcmp(name, "Refjob/.") != 0) return true;
        ++mnAsked;
        if (meWhat == eRefuse) throw false;
        set->parent()->remove(set->getName());
        return true;
    }
    eWhat meWhat;
    int mnAsked = 0;
};

TEST(JobList, HoldsTheJobsSetsAsChildrenOfItsOwnSet) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxJobList& list = document->jobList();
    vqIZxCycleJobDef1* a = placeCast(*document, 7);
    vqIZxCycleJobDef1* b = placeCast(*document, 8);
    EXPECT_EQ(a->getPropertySet()->parent(), &list.set());
    EXPECT_EQ(list.findById(8), b);
    EXPECT_EQ(list.findById(9), nullptr);
    void* face = nullptr;
    ASSERT_TRUE(list.set().controller()->queryInterface("vqIZxJoblist2", &face));
    static_cast<vqIZxJoblist2*>(face)->update();
    static_cast<vqIZxJoblist2*>(face)->relRef();
    EXPECT_EQ(list.updates(), 1u);
    EXPECT_TRUE(list.set().controller()->queryInterface("vqIZxJoblist1", &face));
    static_cast<vqIZxJoblist1*>(face)->relRef();
    EXPECT_EQ(list.place(a), nQarn::ifError) << "a set already in a list";
    EXPECT_EQ(list.count(), 2u);
}

TEST(JobList, RemovalAsksTheDependentJobsWhichMayVetoOrLeaveToo) {
    const int live = liveJobs();
    zxRef<zxDocument> document = zxDocument::metric();
    zxJobList& list = document->jobList();
    vqIZxCycleJobDef1* ref = placeCast(*document, 7);
    vqIZxCycleJobDef1* dep = placeCast(*document, 8);
    vqCPrPropertySet* depSet = dep->getPropertySet();
    ASSERT_TRUE(depSet->set(vqPrPropRef("Refjob", depSet, ref->getPropertySet())));

    EraseAnswer refuse(EraseAnswer::eRefuse);
    depSet->addView(&refuse);
    EXPECT_FALSE(list.remove(ref)) << "vetoed";
    EXPECT_EQ(refuse.mnAsked, 1);
    EXPECT_EQ(list.count(), 2u);
    depSet->removeView(&refuse);

    EraseAnswer leave(EraseAnswer::eLeave);
    depSet->addView(&leave);
    EXPECT_TRUE(list.remove(ref));
    EXPECT_EQ(leave.mnAsked, 1);
    EXPECT_EQ(list.count(), 0u) << "the dependent job left with it";
    EXPECT_EQ(liveJobs(), live) << "both jobs released once the removal ended";
    EXPECT_FALSE(list.remove(ref)) << "not listed";
}

vqIUnknown* identityOf(vqIZxCycleJobDef1* job) {
    auto* identity = static_cast<vqIUnknown*>(job->queryInterface("vqIUnknown"));
    identity->relRef();
    return identity;
}

// The objects whose sets refer to a job's set, as the job's generic-object face lists them.
std::vector<vqIUnknown*> referring(vqIZxCycleJobDef1* job) {
    auto* object = static_cast<vqIGenericObject*>(job->queryInterface(vqIGenericObject::kName));
    vqIObjectEnum* objects = nullptr;
    std::vector<vqIUnknown*> found;
    EXPECT_EQ(object->getReferencingEnum(&objects), nQarn::ifOk);
    for (vqIUnknown* next = nullptr; objects && objects->next(&next) == nQarn::ifOk; next->relRef())
        found.push_back(next);
    vqIUnknown* past = identityOf(job);
    EXPECT_NE(objects->next(&past), nQarn::ifOk);
    EXPECT_EQ(past, nullptr) << "past the last: null";
    objects->relRef();
    object->relRef();
    return found;
}

TEST(JobList, AJobListsTheJobsThatReferToItEachOnce) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIZxCycleJobDef1* ref = placeCast(*document, 7);
    vqIZxCycleJobDef1* a = placeCast(*document, 8);
    vqIZxCycleJobDef1* b = placeCast(*document, 9);
    EXPECT_TRUE(referring(ref).empty()) << "none yet";
    vqCPrPropertySet* refSet = ref->getPropertySet();
    vqCPrPropertySet* aSet = a->getPropertySet();
    vqCPrPropertySet* bSet = b->getPropertySet();
    ASSERT_TRUE(bSet->set(vqPrPropRef("Refjob", bSet, refSet)));
    ASSERT_TRUE(aSet->set(vqPrPropRef("Refjob", aSet, refSet)));
    ASSERT_TRUE(bSet->set(vqPrPropRef("Second", bSet, refSet)));
    vqCPrPropertySet loose("loose");
    loose.set(vqPrPropRef("Refjob", &loose, refSet));
    EXPECT_EQ(referring(ref), (std::vector<vqIUnknown*>{identityOf(b), identityOf(a)}))
        << "in the order of their first reference, each once; a set that no object controls is none";
    EXPECT_TRUE(referring(a).empty());
    auto* object = static_cast<vqIGenericObject*>(ref->queryInterface(vqIGenericObject::kName));
    vqIGenericObject::Bag bag;
    vqIObjectEnum* objects = nullptr;
    EXPECT_EQ(object->getReferencingEnum(&objects, &bag), nQarn::ifError) << "a bag is not kept";
    EXPECT_EQ(objects, nullptr);
    object->relRef();
}

// The exporter's text always ends inside the buffer: a longer one is cut to the size less one byte.
TEST(JobExchange, TheExporterTextIsCutToTheBufferWithItsTerminator) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIZxCycleJobDef1* job = placeCast(*document, 42);
    job->getPropertySet()->setPropValueAs("Name", vqCString("Roughing"));
    zxRef<zxJobExporter> exporter = zxJobExporter::create(0x8);
    EXPECT_EQ(exporter->exportFlags(), 0x8u);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_TRUE(exporter->referenceText(job, buffer, 6));
    EXPECT_EQ(std::string(buffer, 8), std::string("42|Ro\0xx", 8))
        << "five characters and the terminator, nothing past the size";
    EXPECT_FALSE(exporter->referenceText(job, buffer, 0));
    EXPECT_FALSE(exporter->referenceText(nullptr, buffer, 8));
    ASSERT_TRUE(exporter->referenceText(job, buffer, 1));
    EXPECT_EQ(std::string(buffer, 3), std::string("\0"
                                                  "2|",
                                                  3))
        << "the terminator alone";
    job->getPropertySet()->setPropValueAs("Name", vqCString("R"));
    ASSERT_TRUE(exporter->referenceText(job, buffer, 8));
    EXPECT_STREQ(buffer, "42|R") << "a shorter text ends";

    zxRef<zxJobImporter> importer = zxJobImporter::create(0, &document->jobList());
    vqIUnknown* found = importer->resolveReference("42|R");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, job->queryInterface("vqIUnknown"));
    found->relRef();
    found->relRef();
    EXPECT_EQ(importer->resolveReference("43"), nullptr);
    EXPECT_EQ(importer->resolveReference("x42"), nullptr);
    EXPECT_EQ(importer->resolveReference(nullptr), nullptr);
    EXPECT_EQ(zxJobImporter::create(0)->resolveReference("42"), nullptr) << "an importer without a list";
}

// A file names a job in the one form the exporter writes, so that a text a hand changed is never read
// as another job's or as a job it merely begins with.
TEST(JobExchange, TheImporterResolvesTheExportersTextAlone) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIZxCycleJobDef1* job = placeCast(*document, 42);
    job->getPropertySet()->setPropValueAs("Name", vqCString("Rough"));
    zxRef<zxJobImporter> importer = zxJobImporter::create(0, &document->jobList());
    const struct {
        const char* text;
        zxJobImporter::eNamed named;
        long id;
    } cases[] = {
        {"42|Rough", zxJobImporter::eJob, 42},
        {"42|Roughing", zxJobImporter::eOtherText, 42},
        {"42|", zxJobImporter::eOtherText, 42},
        {"42|Rough ", zxJobImporter::eOtherText, 42},
        {"43|Rough", zxJobImporter::eNoSuchJob, 43},
        {"+42|Rough", zxJobImporter::eNoId, 0},
        {" 42|Rough", zxJobImporter::eNoId, 0},
        {"042|Rough", zxJobImporter::eNoId, 0},
        {"42 |Rough", zxJobImporter::eNoId, 0},
        {"42", zxJobImporter::eNoId, 0},
        {"|Rough", zxJobImporter::eNoId, 0},
        {"", zxJobImporter::eNoId, 0},
        {"99999999999999999999|", zxJobImporter::eNoId, 0},
    };
    for (const auto& c : cases) {
        long id = -1;
        EXPECT_EQ(importer->named(c.text, id), c.named) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
        vqIUnknown* found = importer->resolveReference(c.text);
        EXPECT_EQ(found != nullptr, c.named == zxJobImporter::eJob) << c.text;
        if (found) found->relRef();
    }

    // A name that fills the job's buffer: the file carries the text the job's buffer ends, and that
    // text alone names the job.
    const std::string name(80, 'n');
    job->getPropertySet()->setPropValueAs("Name", vqCString(name));
    char buffer[zxJobExporter::kReferenceTextSize];
    ASSERT_TRUE(zxJobExporter::create()->referenceText(job, buffer, sizeof buffer));
    buffer[sizeof buffer - 1] = '\0';
    const std::string carried = buffer;
    EXPECT_EQ(carried, "42|" + name.substr(0, 60));
    long id = 0;
    EXPECT_EQ(importer->named(carried.c_str(), id), zxJobImporter::eJob);
    EXPECT_EQ(importer->named(("42|" + name).c_str(), id), zxJobImporter::eOtherText)
        << "the whole name is not what a file carries";
}

// A name cut to the job's buffer is cut between characters, never inside a UTF-8 sequence, by the
// exporter and by the text the importer compares alike, so that the cut text still names the job. Job
// 42's text leaves 60 bytes of the 63 to the name; a byte that belongs to no sequence is a character
// of its own.
TEST(JobExchange, AReferenceTextIsCutAtACharacterBoundary) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIZxCycleJobDef1* job = placeCast(*document, 42);
    zxRef<zxJobImporter> importer = zxJobImporter::create(0, &document->jobList());
    auto times = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    const struct {
        const char* what;
        std::string name;
        std::size_t kept; // the bytes of the name the text keeps
    } cases[] = {
        {"two-byte characters that end at the cut", times("\xC3\xBC", 40), 60},
        {"a two-byte character across the cut", "x" + times("\xC3\xBC", 40), 59},
        {"a three-byte character across the cut", "x" + times("\xE2\x82\xAC", 30), 58},
        {"a four-byte character across the cut", "x" + times("\xF0\x9F\x98\x80", 20), 57},
        {"a four-byte character whose lead is the last byte", times("n", 59) + times("\xF0\x9F\x98\x80", 2),
         59},
        {"bytes of no sequence", times("n", 59) + "\x80\x80\x80\x80", 60},
        {"a name that fits", times("\xC3\xBC", 5), 10},
    };
    for (const auto& c : cases) {
        job->getPropertySet()->setPropValueAs("Name", vqCString(c.name));
        const std::string wanted = "42|" + c.name.substr(0, c.kept);
        char buffer[zxJobExporter::kReferenceTextSize + 1];
        std::memset(buffer, 'x', sizeof buffer);
        ASSERT_TRUE(zxJobExporter::create()->referenceText(job, buffer, zxJobExporter::kReferenceTextSize));
        EXPECT_EQ(std::string(buffer), wanted) << c.what;
        std::string carried;
        ASSERT_TRUE(zxJobExporter::fileReferenceText(job, carried));
        EXPECT_EQ(carried, wanted) << c.what;
        long id = 0;
        EXPECT_EQ(importer->named(wanted.c_str(), id), zxJobImporter::eJob) << c.what;
    }
}

// A job takes the entries of a key and then looks up what they name: each look-up is noted with the key
// of the entry the readers took last, so that the host can tell a profile's from a contour's.
TEST(JobExchange, TheImporterNotesEachLookUpUnderTheKeyTheReadersTookLast) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIZxCycleJobDef1* job = placeCast(*document, 1);
    zxRef<zxJobImporter> importer = zxJobImporter::create(vqIZxJobImport::eImportGeometry);
    auto* identity = static_cast<vqIUnknown*>(job->queryInterface("vqIUnknown"));
    importer->addGeometry("A", identity);
    identity->relRef();
    vqIUnknown* object = nullptr;
    EXPECT_EQ(importer->importObject("A", &object), nQarn::ifOk);
    object->relRef();
    {
        vqCCfgEntryLog log;
        vqCString text;
        vqCCfgEntry("*HPRF", "A").getValue(text);
        vqCCfgEntry("*HPRF", "B").getValue(text);
        EXPECT_EQ(importer->importObject("A", &object), nQarn::ifOk);
        object->relRef();
        EXPECT_EQ(importer->importObject("B", &object), nQarn::ifError);
        vqCCfgEntryLog::noteGathered(vqCCfgEntry("*VQX_OBJ", ""));
        EXPECT_EQ(importer->importObject("", &object), nQarn::ifError);
        EXPECT_EQ(object, nullptr);
    }
    std::vector<std::string> noted;
    for (const zxJobImporter::Lookup& lookup : importer->lookups())
        noted.push_back(lookup.msName + "@" + lookup.msKey + (lookup.mbFound ? "" : " none"));
    EXPECT_EQ(noted, (std::vector<std::string>{"A@", "A@*HPRF", "B@*HPRF none", "@*VQX_OBJ none"}))
        << "without an open log a look-up comes from no key";
}

} // namespace
