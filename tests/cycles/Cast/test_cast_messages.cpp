// Cast's message texts: what every cycle's message table does is in ../test_shared_messages.cpp;
// here the catalogue asked under a row's key where Cast's job posts the message under another.
#include "castDef.h"
#include "castMessagesExpected.h"
#include "vqMsgGet.h"
#include "zxMessageTable.h"
#include "zxTempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A catalogue directory of its own, forgotten again at the end.
class CastMessages : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = zxTestTempDir("zxCastMsg_");
        std::filesystem::create_directories(mDir);
        vqCMsgCatalogue::setDirectory(mDir.string().c_str());
    }
    void TearDown() override {
        vqCMsgCatalogue::setDirectory(nullptr);
        std::filesystem::remove_all(mDir);
    }
    void writeCatalogue(const char* file, const std::string& content) {
        std::ofstream(mDir / file, std::ios::binary) << content;
        vqCMsgCatalogue::setDirectory(mDir.string().c_str());
    }

    std::filesystem::path mDir;
};

// The row "StH2Small" is posted as the job message "SthTooSmall".
TEST_F(CastMessages, TheCatalogueIsAskedUnderTheRowKeyNotTheJobMessageKey) {
    writeCatalogue("zxMdCyc.loc",
                   "StH2Small=Rohteil zu niedrig\nSthTooSmall=wrong key\nIOMacDis=Makros\\naus\n");
    EXPECT_EQ(zxCast::cycleMessage(nullptr, 3), vqCString("Rohteil zu niedrig"));
    EXPECT_EQ(zxCast::cycleMessage(nullptr, 6), vqCString("Makros\naus"));
    EXPECT_EQ(zxCast::cycleMessage(nullptr, 0), vqCString(kCastExpectedMessages[0].text));
}

} // namespace
