// Cast's message table: its rows, their bounds, and their texts through the catalogue "zxMdCyc.loc".
#include "castDef.h"
#include "vqMsgGet.h"
#include "zxMessageTable.h"
#include "zxTempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Row {
    const char* key;
    const char* text;
};

const Row kExpected[] = {
    {"TEndAlErr", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"StH2Small", "Stockheight must be bigger than allowance"},
    {"PlungeRadWarn", "Plungeradius should be small than tooldiameter"},
    {"ThckShftNoCalcLen", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
    {"IOMacDis", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
};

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

TEST_F(CastMessages, TheTableHoldsSevenRowsWithoutParameters) {
    ASSERT_EQ(zxCast::messageTable().size(), 7);
    EXPECT_STREQ(zxCast::messageTable().catalogue(), "zxMdCyc.loc");
    for (int row = 0; row < 7; ++row) {
        EXPECT_STREQ(zxCast::messageKey(row), kExpected[row].key) << row;
        EXPECT_STREQ(zxCast::messageParamNames(row), "") << row;
        EXPECT_STREQ(zxCast::messageDefaultText(row), kExpected[row].text) << row;
        EXPECT_EQ(zxCast::cycleMessage(nullptr, row), vqCString(kExpected[row].text))
            << "an empty catalogue gives the default text, row " << row;
    }
}

TEST_F(CastMessages, RowsOutsideTheTableGiveNullFieldsAndAnEmptyText) {
    for (int row : {-1, 7, 100}) {
        EXPECT_EQ(zxCast::messageKey(row), nullptr) << row;
        EXPECT_EQ(zxCast::messageParamNames(row), nullptr) << row;
        EXPECT_EQ(zxCast::messageDefaultText(row), nullptr) << row;
        EXPECT_EQ(zxCast::cycleMessage(nullptr, row), vqCString("")) << row;
    }
}

TEST_F(CastMessages, TheCatalogueIsAskedUnderTheRowKeyNotTheJobMessageKey) {
    writeCatalogue("zxMdCyc.loc",
                   "StH2Small=Rohteil zu niedrig\nSthTooSmall=wrong key\nIOMacDis=Makros\\naus\n");
    EXPECT_EQ(zxCast::cycleMessage(nullptr, 3), vqCString("Rohteil zu niedrig"));
    EXPECT_EQ(zxCast::cycleMessage(nullptr, 6), vqCString("Makros\naus"));
    EXPECT_EQ(zxCast::cycleMessage(nullptr, 0), vqCString(kExpected[0].text));
}

TEST_F(CastMessages, OnlyTheCatalogueZxMdCycIsRead) {
    writeCatalogue("zxMdCycOther.loc", "StH2Small=elsewhere\n");
    writeCatalogue("zxMdCyc.txt", "StH2Small=elsewhere\n");
    EXPECT_EQ(zxCast::cycleMessage(nullptr, 3), vqCString(kExpected[3].text));
}

} // namespace
