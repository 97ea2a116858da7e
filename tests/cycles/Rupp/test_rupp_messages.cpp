// Rupp's message table: its rows, their bounds, their texts through the catalogue "zxMdCyc.loc", and
// the boundary-mode question whose text takes another row's text as its value.
#include "ruppJob.h"
#include "ruppRules.h"
#include "zxTempDir.h"

#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqMsgGet.h"
#include "zxDocument.h"
#include "zxMessageTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Row {
    const char* key;
    const char* params;
    const char* text;
};

const Row kExpected[] = {
    {"TEndAlErr", "", "Tooltype is Endmill->\nallowance must be bigger or equal to '0'"},
    {"TBallAlErr", "", "Tooltype is Ballmill->\nnegative allowances must be smaller than toolradius"},
    {"TBullAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative allowances must be smaller than cornerradius"},
    {"TBallHorAlErr", "", "Tooltype is Ballmill->\nhorizontal allowance must be bigger or equal to '0'"},
    {"TEndHorAlErr", "",
     "Tooltype is Endmill->\nnegative horizontal allowances must be smaller than toolradius"},
    {"TBullHorAlErr", "",
     "Tooltype is Bullnose endmill->\nnegative nhorizontal allowances must be smaller than "
     "toolradius-cornerradius"},
    {"RetMdeDstWarn", "", "Retractmode is clearance distance->\nNo collisiondetection possible"},
    {"BndMdeF", "Value", "Planarmode is outside-in ->\nBoundarymode fixed to [Value]"},
    {"BndMdePast", "", "Past"},
    {"HorStpRes", "", "Planarmode is outside-in ->\nStepover restricted from '0' to '0.5'"},
    {"FpCleanBnd", "",
     "Finishpass is clean Boundary ->\nApproachmacro fixed to Ramp\nRetractmacro fixed to Tangential with "
     "Length '0'"},
    {"MacDis", "", "X / Y - Strategy without finishpass ->\nApproach- and Retractmacro disabled"},
    {"IOMacDis", "", "Planarmode is inside-outside ->\nApproach- and Retractmacro is disabled"},
    {"PlunDis", "", "Planarmode is outside-in ->\nPlungepoint disabled"},
    {"PlungeRadWarn", "", "Plungeradius should be small than tooldiameter"},
    {"ThckShftNoCalcLen", "", "Tool with thick shaft is used->\nCalculation of toollength not possible"},
};

// A catalogue directory of its own, forgotten again at the end.
class RuppMessages : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = zxTestTempDir("zxRuppMsg_");
        std::filesystem::create_directories(mDir);
        vqCMsgCatalogue::setDirectory(mDir.string().c_str());
    }
    void TearDown() override {
        vqCMsgCatalogue::setDirectory(nullptr);
        std::filesystem::remove_all(mDir);
    }
    void writeCatalogue(const std::string& content) {
        std::ofstream(mDir / "zxMdCyc.loc", std::ios::binary) << content;
        vqCMsgCatalogue::setDirectory(mDir.string().c_str());
    }

    std::filesystem::path mDir;
};

TEST_F(RuppMessages, TheTableHoldsSixteenRowsAndOnlyTheBoundaryRowHasAParameter) {
    ASSERT_EQ(zxRupp::messageTable().size(), 16);
    EXPECT_STREQ(zxRupp::messageTable().catalogue(), "zxMdCyc.loc");
    for (int row = 0; row < 16; ++row) {
        EXPECT_STREQ(zxRupp::messageKey(row), kExpected[row].key) << row;
        EXPECT_STREQ(zxRupp::messageParamNames(row), kExpected[row].params) << row;
        EXPECT_STREQ(zxRupp::messageDefaultText(row), kExpected[row].text) << row;
        EXPECT_EQ(zxRupp::cycleMessage(nullptr, row), vqCString(kExpected[row].text))
            << "an empty catalogue gives the default text, row " << row;
    }
}

TEST_F(RuppMessages, RowsOutsideTheTableGiveNullFieldsAndAnEmptyText) {
    for (int row : {-1, 16, 100}) {
        EXPECT_EQ(zxRupp::messageKey(row), nullptr) << row;
        EXPECT_EQ(zxRupp::messageParamNames(row), nullptr) << row;
        EXPECT_EQ(zxRupp::messageDefaultText(row), nullptr) << row;
        EXPECT_EQ(zxRupp::cycleMessage(nullptr, row), vqCString("")) << row;
        EXPECT_EQ(zxRupp::cycleMessageWithValue(nullptr, row, vqCString("Past")), vqCString("")) << row;
    }
}

TEST_F(RuppMessages, TheValueTakesThePlaceOfItsPlaceholder) {
    EXPECT_EQ(zxRupp::cycleMessageWithValue(nullptr, 7, vqCString("Past")),
              vqCString("Planarmode is outside-in ->\nBoundarymode fixed to Past"));
    writeCatalogue("BndMdeF=Aussen nach innen: Randmodus [Value]\n");
    EXPECT_EQ(zxRupp::cycleMessageWithValue(nullptr, 7, vqCString("Vorbei")),
              vqCString("Aussen nach innen: Randmodus Vorbei"));
}

TEST_F(RuppMessages, TheBoundaryQuestionTakesBothItsTextsFromTheCatalogue) {
    writeCatalogue("BndMdeF=Randmodus fest: [Value]\nBndMdePast=Vorbei\nPlunDis=Kein Eintauchpunkt\n"
                   "plunDis=wrong key\n");
    vqCMessageUserScope user;
    zxRef<zxDocument> document = zxDocument::metric();
    RuppJob job(document->model());
    ASSERT_TRUE(job.set()->setPropValueAs("*BEARBEITRICHT", 3));
    ASSERT_TRUE(job.set()->setPropValueAs("Stockmode", 1));
    const vqCJobMessage* question = job->messageList().find("BndModeFix");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->msText, "Randmodus fest: Vorbei");
    const vqCJobMessage* note = job->messageList().find("plunDis");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->msText, "Kein Eintauchpunkt") << "looked up under the row's key";
}

} // namespace
