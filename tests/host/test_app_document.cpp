// The in-memory host's application, job list and the printed form of a job's parameters, and the job
// base's answers through the model it learnt.
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqIPropertySetObject.h"
#include "vqIZxCycleJobDef1.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxJobPrinter.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns the job with one reference, which the caller must give back. The factory's answer and
// queryInterface each bring a reference, so dropping the first leaves the one that belongs to the
// returned face.
vqIZxCycleJobDef1* newCast(vqIZentroxModel1* model) {
    vqIUnknown* unknown = nullptr;
    EXPECT_TRUE(vqZxNewCastDef("Cast", model, &unknown));
    auto* def = static_cast<vqIZxCycleJobDef1*>(unknown->queryInterface("vqIZxCycleJobDef1"));
    unknown->relRef();
    return def;
}

TEST(AppDocument, AnswersForItsApplicationUnlessTakenAway) {
    zxRef<zxDocument> document = zxDocument::metric();
    auto* app = static_cast<vqIZentroxApp1*>(document->queryInterface("vqIZentroxApp1"));
    // Both sides are compared as the same interface type, because the address of a base can differ
    // from that of its object. The test stops here on a mismatch, so relRef is not called on a
    // wrong pointer.
    ASSERT_EQ(app, static_cast<vqIZentroxApp1*>(&document->application()));
    app->relRef();
    // The flags given leave out the application, so the query answers null and there is no
    // reference to give back.
    zxRef<zxDocument> bare = zxDocument::metric(zxDocument::eAppDocument | zxDocument::eZentroxDoc2);
    EXPECT_EQ(bare->queryInterface("vqIZentroxApp1"), nullptr);
}

TEST(AppDocument, JobsReachTheirModelDocumentAndApplication) {
    zxRef<zxDocument> document = zxDocument::metric();
    // Both counts are taken before the job exists; the checks below look at differences, so they
    // do not depend on how many references the host itself holds.
    const long refs = document->refCount();
    const long appRefs = document->application().refCount();
    vqIZxCycleJobDef1* job = newCast(document->model());
    EXPECT_EQ(document->refCount(), refs) << "the job keeps its document without a reference";
    vqIZentroxModel1* model = nullptr;
    vqIAppDocument1* doc = nullptr;
    vqIZentroxApp1* app = nullptr;
    EXPECT_EQ(job->getModel(&model), nQarn::ifOk);
    EXPECT_EQ(job->getAppDocument(&doc), nQarn::ifOk);
    EXPECT_EQ(job->getApplication(&app), nQarn::ifOk);
    EXPECT_EQ(model, document->model());
    EXPECT_EQ(doc, static_cast<vqIAppDocument1*>(document.get()));
    EXPECT_EQ(app, static_cast<vqIZentroxApp1*>(&document->application()));
    // Model and document are two faces of one object, which therefore gains two references, while
    // the application has a count of its own and gains one.
    EXPECT_EQ(document->refCount(), refs + 2) << "each answer is counted for the caller";
    EXPECT_EQ(document->application().refCount(), appRefs + 1);
    model->relRef();
    doc->relRef();
    app->relRef();
    job->relRef();

    // A job made without a model. model is set to a real pointer first, and doc still holds its
    // earlier value, so the nulls found afterwards must come from the two failing calls.
    vqIZxCycleJobDef1* orphan = newCast(nullptr);
    model = document->model();
    EXPECT_EQ(orphan->getModel(&model), nQarn::ifError);
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(orphan->getAppDocument(&doc), nQarn::ifError);
    EXPECT_EQ(doc, nullptr);
    orphan->relRef();
}

TEST(JobList, HoldsItsJobsAndRunsTheirFirstTimeSetUp) {
    zxRef<zxDocument> document = zxDocument::metric();
    const int live = lockModule() - 1;
    unlockModule();
    vqIZxCycleJobDef1* job = newCast(document->model());
    EXPECT_EQ(document->jobList().place(job), nQarn::ifOk);
    EXPECT_EQ(document->jobList().job(0), job);
    // The list has its own reference, so the caller's can go. From here on the list alone keeps
    // this job alive, until clear() drops it.
    job->relRef();
    EXPECT_EQ(document->jobList().count(), 1u);
    // Null and an object that is not a job are refused without taking a place, so the count stays
    // at 1.
    EXPECT_EQ(document->jobList().place(nullptr), nQarn::ifError);
    EXPECT_EQ(document->jobList().place(&document->application()), nQarn::ifError) << "not a job";
    EXPECT_EQ(document->jobList().count(), 1u);
    document->jobList().clear();
    // The comparison runs while the module is still locked, which is why one is taken off; the
    // next line undoes the lock.
    EXPECT_EQ(lockModule() - 1, live) << "clearing the list released the job";
    unlockModule();
}

TEST(JobPrinter, DescribesRestrictionsInTheSchemasWords) {
    EXPECT_EQ(zxAllowedText(nullptr), "none");
    // The cast to a const reference makes it possible to take the address of a temporary, which
    // lives until the end of the full expression and so through the call.
    EXPECT_EQ(zxAllowedText(&static_cast<const vqCValResBase&>(vqCValConcrete<short>({2, 1}))), "{2, 1}");
    EXPECT_EQ(zxAllowedText(&static_cast<const vqCValResBase&>(vqCValConcrete<unsigned int>({0, 3}))),
              "{0, 3}");
    EXPECT_EQ(zxAllowedText(&static_cast<const vqCValResBase&>(vqCValBigger<double>(0.5))), "> 0.5");
    EXPECT_EQ(zxAllowedText(&static_cast<const vqCValResBase&>(vqCValBiggerOrEq<double>(0))), ">= 0");
    const vqCAnd both(vqCValBigger<double>(0), vqCValSmaller<double>(90));
    EXPECT_EQ(zxAllowedText(&both), "> 0 and < 90");
}

// The printed job: a heading, then one line per property in creation order, each with the number,
// name, type, value, flag word and allowed values.
TEST(JobPrinter, PrintsAJobsParametersInCreationOrder) {
    zxRef<zxDocument> document = zxDocument::inch();
    vqIZxCycleJobDef1* job = newCast(document->model());
    const std::string text = zxDescribeParameters(*job->getPropertySet());
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // With one heading in front, a line's index is the number of its property: lines[25] starts
    // with 25. The test stops here on a wrong size, because the fixed indexes below would run past
    // a short list.
    ASSERT_EQ(lines.size(), 1u + job->getPropertySet()->count());
    // Splitting at white space makes the column widths irrelevant. A value with inner spaces falls
    // into several words: {2, 1} gives two and the point (0, 0, 0) gives three.
    auto words = [](const std::string& line) {
        std::vector<std::string> w;
        std::istringstream s(line);
        for (std::string x; s >> x;)
            w.push_back(x);
        return w;
    };
    EXPECT_EQ(words(lines[0]), (std::vector<std::string>{"no", "name", "type", "value", "flags", "allowed"}));
    EXPECT_EQ(words(lines[3]),
              (std::vector<std::string>{"3", "JobType", "string", "\"Cast\"", "0x2", "none"}));
    EXPECT_EQ(words(lines[25]),
              (std::vector<std::string>{"25", "ToolRef", "short", "1", "0x20", "{2,", "1}"}));
    EXPECT_EQ(words(lines[45]), (std::vector<std::string>{"45", "Stepfactor", "double", "0.5", "0x20", ">",
                                                          "0", "and", "<", "1"}));
    // The limit lies just below zero, so a feed of 0 is still allowed.
    EXPECT_EQ(words(lines[58]),
              (std::vector<std::string>{"58", "MacAppFeed", "double", "200", "0xA1", ">", "-1e-06"}));
    EXPECT_EQ(words(lines[63]), (std::vector<std::string>{"63", "ApproxRes", "string",
                                                          "\"mtol|mtol*0.1|mtol*0.1\"", "0x20", "none"}));
    EXPECT_EQ(words(lines[14]),
              (std::vector<std::string>{"14", "TFBPoint", "point", "(0,", "0,", "0)", "0x20", "none"}));
    // The last number equals the count of properties, 78. Adding or moving a property shifts the
    // numbers and indexes used here.
    EXPECT_EQ(words(lines.back()),
              (std::vector<std::string>{"78", "HCCollCheckTol", "double", "0.01", "0x0", "none"}));
    job->relRef();
}

} // namespace
