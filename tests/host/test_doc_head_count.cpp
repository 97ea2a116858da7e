// The head of a document counts its stored objects, and loading makes room for them ahead; a head
// that counts more than the stream holds (a damaged or hostile file) loads what is there, taking no
// room in proportion to the count.
#include "zxDbStreams.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two named contours saved after a head that counts `counted` objects, then a job's header.
std::string savedWithCount(std::size_t counted) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxDocDescription description;
    std::string error;
    EXPECT_TRUE(zxReadDocDescription(R"({"contours": [{"name": "A", "points": [[0, 0, 0], [5, 0, 0]]},
                                                      {"name": "B", "points": [[0, 0, 0], [0, 5, 0]]}]})",
                                     *document, description, error))
        << error;
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    EXPECT_EQ(zxWriteDocumentHead(*out, false, counted), 0);
    EXPECT_EQ(zxSaveDocObjects(*document, *out), 0);
    EXPECT_EQ(out->writeObject(1u << 30, "Jobdef@Cast"), 0);
    return out->bytes();
}

TEST(DocHeadCount, ObjectsLoadWhateverTheHeadCounts) {
    // The exact count (two objects and the job), one more, and the largest count a head stores.
    for (std::size_t counted : {std::size_t(3), std::size_t(4), std::size_t(0xffffffffu)}) {
        SCOPED_TRACE(counted);
        zxRef<zxDbIStream> in =
            zxDbIStream::fromBytes(savedWithCount(counted), std::make_shared<zxObjectRegistry>());
        zxRef<zxDocument> loaded;
        std::uint32_t id = 0;
        std::string tag, error;
        std::size_t jobs = 0;
        ASSERT_TRUE(zxReadDocumentHead(*in, loaded, id, tag, error, &jobs)) << error;
        EXPECT_EQ(tag, "Jobdef@Cast");
        EXPECT_EQ(jobs, counted - 2);
        ASSERT_EQ(loaded->objects().size(), 2u);
        EXPECT_EQ(loaded->findObject("A"), loaded->objects()[0]);
        EXPECT_EQ(loaded->findObject("B"), loaded->objects()[1]);
        EXPECT_EQ(in->registry()->size(), 2u);
    }
}

} // namespace
