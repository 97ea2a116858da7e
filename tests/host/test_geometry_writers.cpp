// The geometry-file and sync-line writers leave closing to their caller: what a writer holds reaches
// its file only through close, so a job that forgets to close writes a file with its head alone.
#include "vqCBndFileWrite.h"
#include "vqCSyncFileWrite.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class GeometryWriters : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = zxTestTempDir("zx_writers_");
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    std::string path(const char* name) const { return (mDir / name).string(); }
    static std::vector<std::string> linesOf(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path mDir;
};

TEST_F(GeometryWriters, ABoundaryWriterWritesItsSectionsOnlyWhenClosed) {
    const std::vector<std::string> whole{"ZXBND 1 8", "SECTION 1", "P 1 2 3", "END"};
    {
        vqCBndFileWrite writer(path("closed.bnd").c_str(), 8);
        ASSERT_TRUE(writer.open(1));
        ASSERT_TRUE(writer.startSection(true));
        ASSERT_TRUE(writer.point(vqCGePoint(1, 2, 3)));
        ASSERT_TRUE(writer.endSection());
        EXPECT_EQ(linesOf(path("closed.bnd")), std::vector<std::string>{"ZXBND 1 8"}) << "not before close";
        EXPECT_TRUE(writer.close());
        EXPECT_FALSE(writer.close()) << "closed once";
    }
    EXPECT_EQ(linesOf(path("closed.bnd")), whole);
    {
        vqCBndFileWrite writer(path("forgotten.bnd").c_str(), 8);
        ASSERT_TRUE(writer.open(1));
        writer.startSection(true);
        writer.point(vqCGePoint(1, 2, 3));
        writer.endSection();
        writer.startSection(false);
        writer.point(vqCGePoint(4, 5, 6));
    }
    EXPECT_EQ(linesOf(path("forgotten.bnd")), std::vector<std::string>{"ZXBND 1 8"})
        << "a writer nobody closed leaves its head only";
    {
        vqCBndFileWrite writer(path("cut.bnd").c_str(), 8);
        ASSERT_TRUE(writer.open(1));
        writer.startSection(true);
        writer.point(vqCGePoint(1, 2, 3));
        writer.endSection();
        writer.startSection(false);
        writer.point(vqCGePoint(4, 5, 6));
        EXPECT_TRUE(writer.close());
    }
    EXPECT_EQ(linesOf(path("cut.bnd")), whole) << "a section not ended is not written";
}

TEST_F(GeometryWriters, ASyncLineWriterWritesItsLinesOnlyWhenClosed) {
    {
        vqCSyncFileWrite writer(path("closed.snc").c_str(), 5);
        ASSERT_TRUE(writer.open(1));
        ASSERT_TRUE(writer.line(1, 2, 3, 4, 5, 6.5));
        EXPECT_EQ(linesOf(path("closed.snc")), std::vector<std::string>{"ZXSNC 1 5"}) << "not before close";
        EXPECT_TRUE(writer.close());
        EXPECT_FALSE(writer.line(0, 0, 0, 1, 1, 1)) << "closed";
    }
    EXPECT_EQ(linesOf(path("closed.snc")), (std::vector<std::string>{"ZXSNC 1 5", "L 1 2 3 4 5 6.5"}));
    {
        vqCSyncFileWrite writer(path("forgotten.snc").c_str(), 5);
        ASSERT_TRUE(writer.open(1));
        writer.line(1, 2, 3, 4, 5, 6);
    }
    EXPECT_EQ(linesOf(path("forgotten.snc")), std::vector<std::string>{"ZXSNC 1 5"})
        << "a writer nobody closed leaves its head only";
}

} // namespace
