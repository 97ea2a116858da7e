// A document of many objects: describing, saving and loading cost the same per object whatever the
// document's size, and the description's strict parse refuses what it refused before, in the same order.
#include "zxDbStreams.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxScaleKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

std::string contours(std::size_t n) {
    std::string text = R"({"contours": [)";
    for (std::size_t i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                R"(", "points": [[0, 0, 0], [5, 0, 0]]})";
    return text + "]}";
}

// Describes n contours, saves the document and loads it back; the seconds it took.
double describeSaveLoad(std::size_t n) {
    const std::string text = contours(n);
    const auto start = std::chrono::steady_clock::now();
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error, tag;
    EXPECT_TRUE(zxReadDocDescription(text, *document, description, error)) << error;
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    // The head counts the objects and the one job whose header follows them.
    EXPECT_EQ(zxWriteDocumentHead(*out, false, document->objects().size() + 1), 0);
    EXPECT_EQ(zxSaveDocObjects(*document, *out), 0);
    EXPECT_EQ(out->writeObject(1u << 30, "Jobdef@Cast"), 0);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(out->bytes(), std::make_shared<zxObjectRegistry>());
    zxRef<zxDocument> loaded;
    std::uint32_t id = 0;
    EXPECT_TRUE(zxReadDocumentHead(*in, loaded, id, tag, error)) << error;
    EXPECT_EQ(loaded ? loaded->objects().size() : 0u, n);
    if (loaded && !loaded->objects().empty()) {
        EXPECT_EQ(loaded->findObject("C" + std::to_string(n - 1)), loaded->objects().back());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ten times the objects take about ten times as long; an object found by a search through the others
// makes it a hundred.
TEST(DocScale, TenTimesTheObjectsTakeAboutTenTimesAsLong) {
    zxExpectTenTimesTakeAboutTenTimesAsLong(describeSaveLoad, 2000, "objects");
}

struct Refused {
    std::string text;
    std::string error;
};

class DocScaleRefusals : public testing::TestWithParam<Refused> {};

// Malformed JSON is named before nesting too deep, and nesting before a key given twice, wherever in
// the text each stands; a key may stand in two objects, never twice in one.
TEST_P(DocScaleRefusals, TheFirstFaultInThisOrderIsNamed) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    EXPECT_FALSE(zxReadDocDescription(GetParam().text, *document, description, error));
    EXPECT_EQ(error, GetParam().error);
}

const std::string kDeep = std::string(40, '[') + std::string(40, ']');

INSTANTIATE_TEST_SUITE_P(
    Order, DocScaleRefusals,
    testing::Values(
        Refused{"{\"a\": " + std::string(40, '[') + "}", "line 1: malformed JSON: syntax error while parsing "
                                                         "value - unexpected '}'; expected '[', '{', or "
                                                         "a literal"},
        Refused{R"({"a": 1, "a": 2, "b": )" + kDeep + "}", "the description is nested deeper than 32"},
        Refused{R"({"a": )" + kDeep + R"(, "a": 1})", "the description is nested deeper than 32"},
        Refused{R"({"tools": [{"name": "T"}, {"name": "U", "x": {"name": 1, "name": 2}}]})",
                "/tools/1/x/name: the key stands twice in its object"}));

TEST(DocScale, AKeyInTwoObjectsIsNoKeyGivenTwice) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    EXPECT_TRUE(zxReadDocDescription(R"({"tools": [{"name": "T"}, {"name": "U"}], "job": {"Tool": "U"}})",
                                     *document, description, error))
        << error;
    EXPECT_NE(document->findObject("U"), nullptr);
    EXPECT_EQ(document->findObject("V"), nullptr);
}

} // namespace
