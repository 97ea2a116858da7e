// What every cycle's messages share, run over the cycle traits: the message table's rows and their
// bounds, their texts through the catalogue "zxMdCyc.loc", and the message map after the job base's.
#include "zxCycleTestKit.h"

#include "vqMsgGet.h"
#include "zxMessageTable.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A catalogue directory of its own, forgotten again at the end.
class SharedMessages : public ::testing::TestWithParam<const zxCycleTraits*> {
protected:
    void SetUp() override {
        mDir = zxTestTempDir((std::string("zxMsg") + cycle().pszId + "_").c_str());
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
    const zxCycleTraits& cycle() const { return *GetParam(); }
    int rows() const { return static_cast<int>(cycle().expectedMessages.size()); }
    vqCString message(int row) const { return cycle().pfnCycleMessage(nullptr, row); }

    std::filesystem::path mDir;
};

TEST_P(SharedMessages, TheTableHoldsTheCyclesRows) {
    ASSERT_EQ(cycle().pfnMessageTable().size(), rows());
    EXPECT_STREQ(cycle().pfnMessageTable().catalogue(), cycle().pszCatalogue);
    for (int row = 0; row < rows(); ++row) {
        const zxExpectedMessageRow& expected = cycle().expectedMessages[static_cast<std::size_t>(row)];
        if (!expected.key) {
            // An empty row within the table: nothing to show, and no null key reaches the catalogue.
            EXPECT_EQ(cycle().pfnMessageKey(row), nullptr) << row;
            EXPECT_EQ(cycle().pfnMessageDefaultText(row), nullptr) << row;
            EXPECT_EQ(message(row), vqCString("")) << row;
            continue;
        }
        EXPECT_STREQ(cycle().pfnMessageKey(row), expected.key) << row;
        EXPECT_STREQ(cycle().pfnMessageParamNames(row), expected.params) << row;
        EXPECT_STREQ(cycle().pfnMessageDefaultText(row), expected.text) << row;
        EXPECT_EQ(message(row), vqCString(expected.text))
            << "an empty catalogue gives the default text, row " << row;
    }
}

TEST_P(SharedMessages, RowsOutsideTheTableGiveNullFieldsAndAnEmptyText) {
    for (int row : {-1, rows(), 100}) {
        EXPECT_EQ(cycle().pfnMessageKey(row), nullptr) << row;
        EXPECT_EQ(cycle().pfnMessageParamNames(row), nullptr) << row;
        EXPECT_EQ(cycle().pfnMessageDefaultText(row), nullptr) << row;
        EXPECT_EQ(message(row), vqCString("")) << row;
    }
}

// The catalogue is asked under the row's key, with its escapes read, and under nothing else: not
// another letter case of the key.
TEST_P(SharedMessages, TheCatalogueIsAskedUnderTheRowKey) {
    const int last = rows() - 1;
    const std::string first = cycle().expectedMessages[0].key;
    std::string other = cycle().expectedMessages[static_cast<std::size_t>(last)].key;
    std::string otherCase = other;
    std::transform(otherCase.begin(), otherCase.end(), otherCase.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    writeCatalogue("zxMdCyc.loc", first + "=Erste Zeile\\nzweite\n" + otherCase + "=wrong key\n");
    EXPECT_EQ(message(0), vqCString("Erste Zeile\nzweite"));
    EXPECT_EQ(message(last), vqCString(cycle().expectedMessages[static_cast<std::size_t>(last)].text));
}

TEST_P(SharedMessages, OnlyTheCatalogueZxMdCycIsRead) {
    const std::string first = cycle().expectedMessages[0].key;
    writeCatalogue("zxMdCycOther.loc", first + "=elsewhere\n");
    writeCatalogue("zxMdCyc.txt", first + "=elsewhere\n");
    EXPECT_EQ(message(0), vqCString(cycle().expectedMessages[0].text));
}

// The job answers the cycle's own map, which goes on to the job base's; every entry has its
// handler, and the end entry none. The entries themselves are each cycle's table.
TEST_P(SharedMessages, TheMessageMapIsTheCyclesOwnAfterTheJobBases) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxCycleJob job(cycle(), document->model());
    const VQPROP_MSGMAP* map = job->GetMessageMap();
    ASSERT_EQ(map, cycle().pfnMessageMap());
    EXPECT_EQ(map->pfnGetBaseMap, &vqCCycleJobDefImp::sGetMessageMap);
    std::size_t n = 0;
    for (const VQPROP_MSGMAP_ENTRY* e = map->pEntries; e->nKind != 0; ++e, ++n)
        EXPECT_NE(e->pfnHandler, nullptr) << n;
    EXPECT_GT(n, 0u);
    EXPECT_EQ(map->pEntries[n].pszProp, nullptr);
    EXPECT_EQ(map->pEntries[n].pfnHandler, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedMessages, ::testing::ValuesIn(zxAllCycles()), zxCycleName);

} // namespace
