// The job data utility's resolution lookups against the document's settings, and the settings as a
// document description gives them.
#include "Curv/curvJob.h"

#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCPropertySetUtil.h"
#include "vqIZxDocResolutions.h"
#include "zxDbStreams.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxObjectRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace {

using Lookup = bool (vqCJobDataUtil::*)(double&, const char*);

// Pairs a resolution kind with the member function that looks it up and with the value a fresh
// metric document is expected to hold, so each test can run the same checks over the kinds in a
// loop.
struct Kind {
    vqEResolution eKind;
    Lookup pfnLookup;
    double dDefault;
};

// The position in this table matters as well: the first test derives a different setting from each
// index, so an entry added here also moves the range of those settings.
const Kind kKinds[] = {{vqEResolution::Contour, &vqCJobDataUtil::getContourResolution, 0.01},
                       {vqEResolution::Profile, &vqCJobDataUtil::getProfileResolution, 0.0001},
                       {vqEResolution::Surface, &vqCJobDataUtil::getSurfaceResolution, 0.001},
                       {vqEResolution::Boundary, &vqCJobDataUtil::getBoundaryResolution, 0.0001}};

// Each test gets its own document and job, so a setting or property changed in one test does not
// reach the next.
class ResolutionLookup : public testing::Test {
protected:
    // Starts the output at -1, which no lookup can give as an answer because settings and
    // tolerances must be positive. A returned -1 therefore means the value was left alone, while
    // the lookup's own answer goes to mbAnswer.
    double lookUp(const Kind& kind, vqCPrPropertySet* set, const char* name = "*PRECISION") {
        vqCJobDataUtil data(set, true);
        double out = -1;
        mbAnswer = (data.*kind.pfnLookup)(out, name);
        return out;
    }

    // Must stay above mJob: members are initialised in the order of declaration, and the job is
    // built on this document's model.
    zxRef<zxDocument> mDocument = zxDocument::metric();
    CurvJob mJob{mDocument->model()};
    bool mbAnswer = false;
};

// Each lookup answers its own kind's setting, or the job's tolerance where that is finer.
TEST_F(ResolutionLookup, EachKindAnswersTheFinerOfItsSettingAndTheJobsTolerance) {
    // 0.05 is coarser than the largest default, 0.01, so the document's setting has to win for
    // each kind.
    ASSERT_TRUE(mJob.set()->setPropValueAs("*PRECISION", 0.05));
    for (const Kind& kind : kKinds) {
        EXPECT_EQ(lookUp(kind, mJob.set()), kind.dDefault) << "the host's default";
        EXPECT_TRUE(mbAnswer);
    }
    // Gives the kinds 0.011, 0.021, 0.031 and 0.041. They differ from one another, so a lookup
    // that reads another kind's setting shows up, and they all stay below the job's 0.05, so the
    // tolerance does not hide them.
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        ASSERT_TRUE(mDocument->setResolution(kKinds[i].eKind, 0.011 + 0.01 * static_cast<double>(i)));
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        EXPECT_DOUBLE_EQ(lookUp(kKinds[i], mJob.set()), 0.011 + 0.01 * static_cast<double>(i)) << i;
    // 0.002 is below the smallest setting now in force, 0.011, so the answer switches to the
    // tolerance for each kind.
    ASSERT_TRUE(mJob.set()->setPropValueAs("*PRECISION", 0.002));
    for (const Kind& kind : kKinds)
        EXPECT_EQ(lookUp(kind, mJob.set()), 0.002) << "the job's tolerance is finer";
}

// Without a number to start from, or without a document to ask, the lookup gives nothing and the
// caller keeps its own value.
TEST_F(ResolutionLookup, WithoutATolerancePositiveNumberOrADocumentItAnswersFalseAndLeavesTheValue) {
    // This set holds a usable tolerance but belongs to no job, so the missing document is the only
    // reason left for the lookup to fail.
    vqCPrPropertySet loose("loose");
    ASSERT_TRUE(loose.setPropValueAs("*PRECISION", 0.05));
    // These three go into the job's own set, where a document can be reached, so a failure here
    // comes from the value alone.
    ASSERT_TRUE(mJob.set()->setPropValueAs("Zero", 0.0));
    ASSERT_TRUE(mJob.set()->setPropValueAs("Negative", -0.5));
    ASSERT_TRUE(mJob.set()->setPropValueAs("Text", vqCString("fine")));
    struct Case {
        const char* what;
        vqCPrPropertySet* set;
        const char* name;
    };
    const Case cases[] = {{"no set", nullptr, "*PRECISION"},        {"no name", mJob.set(), nullptr},
                          {"no parameter", mJob.set(), "None"},     {"zero", mJob.set(), "Zero"},
                          {"negative", mJob.set(), "Negative"},     {"a text", mJob.set(), "Text"},
                          {"a set of no job", &loose, "*PRECISION"}};
    for (const Case& c : cases)
        for (const Kind& kind : kKinds) {
            // Both halves count: the output still holds its starting -1, and the lookup reports
            // false.
            EXPECT_EQ(lookUp(kind, c.set, c.name), -1) << c.what;
            EXPECT_FALSE(mbAnswer) << c.what;
        }
}

TEST(DocResolutions, TheDocumentRefusesASettingThatIsNoPositiveNumber) {
    zxRef<zxDocument> document = zxDocument::metric();
    // Infinity is greater than 0 and NaN fails every ordered comparison, so a single sign test
    // would not be enough to refuse all four values.
    for (double bad : {0.0, -0.01, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(document->setResolution(vqEResolution::Surface, bad)) << bad;
    // A refused value must leave the earlier setting in place, here still the default.
    EXPECT_EQ(document->resolution(vqEResolution::Surface), 0.001);
}

TEST(DocResolutions, TheDescriptionSetsTheKindsItGivesAndKeepsTheOthers) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    // The description is applied to an existing document, so the two kinds it leaves out must come
    // through with their defaults.
    ASSERT_TRUE(zxReadDocDescription(R"({"resolutions": {"profile": 0.05, "boundary": 0.002}})", *document,
                                     description, error))
        << error;
    EXPECT_EQ(document->resolution(vqEResolution::Profile), 0.05);
    EXPECT_EQ(document->resolution(vqEResolution::Boundary), 0.002);
    EXPECT_EQ(document->resolution(vqEResolution::Contour), 0.01);
    EXPECT_EQ(document->resolution(vqEResolution::Surface), 0.001);
}

TEST(DocResolutions, TheDescriptionRefusesWhatIsNoResolutionNamingTheField) {
    // The cases cover a wrong shape, an unknown kind, a wrong type, zero and a negative number.
    // The whole message is compared, including the path that leads to the field.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"resolutions": 0.01})", "/resolutions: an object is needed"},
        {R"({"resolutions": {"chord": 0.01}})",
         R"(/resolutions/chord: "contour", "profile", "surface" or "boundary" is needed)"},
        {R"({"resolutions": {"contour": "fine"}})", "/resolutions/contour: a number is needed"},
        {R"({"resolutions": {"contour": 0}})", "/resolutions/contour: a number greater than 0 is needed"},
        {R"({"resolutions": {"surface": -1}})", "/resolutions/surface: a number greater than 0 is needed"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh document for each case keeps a refused description from influencing the next
        // one.
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        EXPECT_FALSE(zxReadDocDescription(text, *document, description, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// A document file's head: the document's header, the unit, then what the settings write, then a job.
std::string headWith(const std::function<void(zxDbOStream&)>& settings) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory();
    zxWriteDocumentHead(*out, false, 1); // a head that counts one job, whose header follows
    // The settings must come between the head and the first object header, because that is where
    // the head's reader looks for them.
    settings(*out);
    out->writeObject(1, "Jobdef@Cast");
    return out->bytes();
}

// Succeeds only if the next object's tag is the job's, which shows that the reader consumed the
// settings and stopped exactly at the header behind them.
bool readHead(const std::string& bytes, zxRef<zxDocument>& document, std::string& error) {
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, std::make_shared<zxObjectRegistry>());
    std::uint32_t id = 0;
    std::string tag;
    return zxReadDocumentHead(*in, document, id, tag, error) && tag == "Jobdef@Cast";
}

// The settings are the document's own data: its file keeps those that differ from the defaults, and
// a document of defaults is stored as it was before there were settings.
TEST(DocResolutions, TheDocumentFileKeepsItsSettingsAndADocumentOfDefaultsAsBefore) {
    zxRef<zxDocument> source = zxDocument::metric();
    const std::string plain = headWith([](zxDbOStream&) {});
    // With nothing but defaults the save reports 0 and writes nothing, so the bytes equal those of
    // a head without settings.
    EXPECT_EQ(headWith([&](zxDbOStream& out) { EXPECT_EQ(zxSaveDocSettings(*source, out), 0); }), plain);
    ASSERT_TRUE(source->setResolution(vqEResolution::Profile, 0.05));
    // One third has no short decimal form, so a stored number cut to a few digits would fail the
    // exact comparison below.
    ASSERT_TRUE(source->setResolution(vqEResolution::Surface, 1.0 / 3));
    const std::string kept =
        headWith([&](zxDbOStream& out) { EXPECT_EQ(zxSaveDocSettings(*source, out), 0); });
    zxRef<zxDocument> read;
    std::string error;
    ASSERT_TRUE(readHead(kept, read, error)) << error;
    for (vqEResolution kind :
         {vqEResolution::Contour, vqEResolution::Profile, vqEResolution::Surface, vqEResolution::Boundary})
        EXPECT_EQ(read->resolution(kind), source->resolution(kind)) << static_cast<int>(kind);
    // The same reference is read into again. The profile must return from 0.05 to 0.0001, so
    // nothing of the earlier document may carry over.
    ASSERT_TRUE(readHead(plain, read, error)) << error;
    EXPECT_EQ(read->resolution(vqEResolution::Profile), 0.0001) << "no settings: the defaults";

    // Three numbers are one short of the four kinds, a last value of 0 is not positive, and the
    // third text has four good numbers behind the wrong word.
    for (const char* bad : {"resolutions 0.01 0.02 0.03", "resolutions 0.01 0.02 0.03 0", "units 1 1 1 1"}) {
        EXPECT_FALSE(readHead(headWith([&](zxDbOStream& out) { out.writeString(bad); }), read, error)) << bad;
        EXPECT_EQ(error, "its resolution settings are malformed") << bad;
    }
}

} // namespace
