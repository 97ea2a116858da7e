// A stored contour set with the data of each contour, read back after one of its contours was lost
// from the document: the data of the lost contour are read past, the others stay with their contours.
#include "vqCContourData.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIfGenValue.h"
#include "vqStoredBlocks.h"
#include "zxDbStreams.h"
#include "zxStoredFormKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(LostContourData, TheDataOfALostContourAreReadPast) {
    zxTestObjects objects;
    vqIUnknown* first = objects.object();
    vqIUnknown* second = objects.object();
    vqIUnknown* third = objects.object();
    vqCContourSet contours;
    for (vqIUnknown* c : {first, second, third})
        contours.add(c);
    contours.data(0)->setValue("TrimStart", 1.0);
    contours.data(1)->setValue("TrimStart", 2.0);
    contours.data(2)->setValue("TrimEnd", 3.0);
    vqCPrPropertySet set("job");
    ASSERT_TRUE(set.setPropValueAs("Contour", contours));
    auto saving = std::make_shared<zxObjectRegistry>();
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(saving);
    vqCStoredWriter writer(*out);
    ASSERT_TRUE(vqWriteStoredObjects<vqCContourSet>(writer, set, "Contour"));
    ASSERT_TRUE(vqWriteStoredContourData(writer, set, "Contour"));

    // The document holds the first and the third contour, not the second.
    auto reading = std::make_shared<zxObjectRegistry>();
    for (vqIUnknown* c : {first, third}) {
        std::uint32_t id = 0;
        ASSERT_TRUE(saving->idFor(c, id));
        ASSERT_TRUE(reading->bind(id, c));
    }
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(out->bytes(), reading);
    vqCStoredReader reader(*in);
    vqCContourSet read;
    short flags = 0;
    std::vector<bool> kept;
    ASSERT_TRUE(vqReadStoredObjects(reader, read, flags, &kept));
    EXPECT_EQ(kept, (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(vqReadStoredContourData(reader, read, kept));
    ASSERT_EQ(read.count(), 2);
    double value = 0;
    EXPECT_TRUE(read.data(0)->getValue("TrimStart", value));
    EXPECT_EQ(value, 1.0);
    EXPECT_FALSE(read.data(1)->getValue("TrimStart", value)) << "the lost contour's data stay away";
    EXPECT_TRUE(read.data(1)->getValue("TrimEnd", value));
    EXPECT_EQ(value, 3.0);
    EXPECT_TRUE(in->atEnd());

    // Data of another number of contours than were stored are refused.
    zxRef<zxDbIStream> again = zxDbIStream::fromBytes(out->bytes(), reading);
    vqCStoredReader rereader(*again);
    ASSERT_TRUE(vqReadStoredObjects(rereader, read, flags, &kept));
    kept.pop_back();
    EXPECT_FALSE(vqReadStoredContourData(rereader, read, kept));
}

} // namespace
