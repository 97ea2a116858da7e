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

// The rows' bounds are every cycle's; Rupp's message with a value has the same.
TEST_F(RuppMessages, RowsOutsideTheTableGiveAnEmptyTextWithAValueToo) {
    for (int row : {-1, 16, 100})
        EXPECT_EQ(zxRupp::cycleMessageWithValue(nullptr, row, vqCString("Past")), vqCString("")) << row;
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
    zxAgreeingUser user;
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
