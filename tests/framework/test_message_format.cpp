// Message formatting: the catalogue's text or the default, values put in by name and in order; the
// stand-in's catalogue read from its file, with either form of the catalogue name.
#include "vqMsgGet.h"
#include "zxMessageFormat.h"
#include "zxTempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks how a message is built: a text is looked up by catalogue and key, the caller's default
// stands in when there is no entry, and bracketed placeholders are then replaced by the values
// whose names stand at the same position in the '|' list. The fixture points the shared catalogue
// directory at a fresh temporary folder, so a test that writes no file takes the default path. The
// last test needs no folder; it passes nulls and out-of-range indexes to the lookup helpers.
const char* const kSurfacesText = "[Nr] of [NrAll] surfaces are not accessible";

// A catalogue directory of its own for each test, forgotten again at the end.
class MessageFormat : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = zxTestTempDir("zxMsg_");
        std::filesystem::create_directories(mDir);
        // The directory is set through a static call, so it stays in force for the whole process
        // until TearDown puts null back.
        vqCMsgCatalogue::setDirectory(mDir.string().c_str());
    }
    void TearDown() override {
        // Reset before the folder is deleted, so the catalogue does not keep pointing at a path
        // that is gone.
        vqCMsgCatalogue::setDirectory(nullptr);
        std::filesystem::remove_all(mDir);
    }
    void writeCatalogue(const char* file, const std::string& content) {
        // Binary mode keeps the "\r\n" in a test's content as written on every platform. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // directory is set again.
        std::ofstream(mDir / file, std::ios::binary) << content;
        vqCMsgCatalogue::setDirectory(mDir.string().c_str());
    }

    std::filesystem::path mDir;
};

TEST_F(MessageFormat, WithoutACatalogueEntryTheDefaultTextIsFilledIn) {
    const long nr = 2, all = 5;
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc.loc", "NoSrfAcc", kSurfacesText, "Nr|NrAll", nr, all),
              vqCString("2 of 5 surfaces are not accessible"));
    EXPECT_EQ(formatMessage2Int(nullptr, "zxMdCyc.loc", "NoSrfAcc", kSurfacesText, "Nr|NrAll", nr, all),
              vqCString("2 of 5 surfaces are not accessible"));
    // With the names swapped, nr = 2 fills [NrAll] and all = 5 fills [Nr], which gives "5 of 2".
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc.loc", "NoSrfAcc", kSurfacesText, "NrAll|Nr", nr, all),
              vqCString("5 of 2 surfaces are not accessible"))
        << "values go in argument order against the names in list order";
}

TEST_F(MessageFormat, ACatalogueEntryIsUsedAndFilledTheSameWay) {
    // Expected from this line: the blank after '=' stays in the text, backslash and n become a
    // line break, and the '\r' at the line end is dropped.
    writeCatalogue("zxMdCyc.loc", "# texts\nNoSrfAcc = Es fehlen [Nr] von [NrAll]\\nFlaechen\r\nOther=x\n");
    const long nr = 2, all = 5;
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc.loc", "NoSrfAcc", kSurfacesText, "Nr|NrAll", nr, all),
              vqCString(" Es fehlen 2 von 5\nFlaechen"));
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc", "NoSrfAcc", kSurfacesText, "Nr|NrAll", nr, all),
              vqCString(" Es fehlen 2 von 5\nFlaechen"))
        << "the catalogue named without its extension is the same one";
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc.loc", "Missing", kSurfacesText, "Nr|NrAll", nr, all),
              vqCString("2 of 5 surfaces are not accessible"));
    EXPECT_EQ(formatMessage(nullptr, "other.loc", "NoSrfAcc", kSurfacesText, "Nr|NrAll", nr, all),
              vqCString("2 of 5 surfaces are not accessible"))
        << "a catalogue without a file has no entries";
}

TEST_F(MessageFormat, OneIntAndOneTextValue) {
    const int nr = 4;
    EXPECT_EQ(formatMessage1Int(nullptr, "zxMdCyc.loc", "K", "[Nr] contours are not accessible", "Nr", nr),
              vqCString("4 contours are not accessible"));
    // The value would come out changed if it went through printf formatting, a second placeholder
    // pass or the catalogue's escape handling.
    const vqCString value("%d [Nr] \\n");
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc.loc", "K", "fixed to [Value] ([Value])", "Value", value),
              vqCString("fixed to %d [Nr] \\n (%d [Nr] \\n)"))
        << "a text goes in verbatim, at every placeholder of its name";
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc.loc", "K", "no placeholder", "Value", value),
              vqCString("no placeholder"));
}

TEST(MessageCatalogue, NamesAndNullsAreSafe) {
    EXPECT_EQ(getParameter(0, "Nr|NrAll"), vqCString("Nr"));
    EXPECT_EQ(getParameter(1, "Nr|NrAll"), vqCString("NrAll"));
    // An index past the last name, a negative index, an empty list and a null list give an empty
    // text.
    EXPECT_EQ(getParameter(2, "Nr|NrAll"), vqCString(""));
    EXPECT_EQ(getParameter(0, ""), vqCString(""));
    EXPECT_EQ(getParameter(0, nullptr), vqCString(""));
    EXPECT_EQ(getParameter(-1, "Nr"), vqCString(""));
    EXPECT_EQ(msgGet(nullptr, "zxMdCyc.loc", nullptr, nullptr), vqCString(""));
    EXPECT_EQ(msgGet(nullptr, nullptr, "K", "default"), vqCString("default"));
    const long a = 1, b = 2;
    EXPECT_EQ(formatMessage(nullptr, "zxMdCyc.loc", nullptr, nullptr, nullptr, a, b), vqCString(""));
}

} // namespace
