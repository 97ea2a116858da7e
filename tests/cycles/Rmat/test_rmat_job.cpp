// The Rmat job definition: its identity and its message table with the catalogue named without its
// extension.
#include "rmatJob.h"

#include "vqMsgGet.h"
#include "zxDocument.h"
#include "zxMessageTable.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(RmatJob, NamesItsTypeFileAndStoredForm) {
    zxRef<zxDocument> document = zxDocument::metric();
    RmatJob job(document->model());
    EXPECT_STREQ(job->jobTypeId(), "Rmat");
    EXPECT_STREQ(job->cfgFileName(), "zxRmat.cfg");
    EXPECT_STREQ(job->persistentClassName(), "Jobdef@Rmat");
}

// Rmat asks the catalogue by the name without ".loc"; the host finds the same catalogue.
TEST(RmatJob, MessagesComeFromTheCatalogueNamedWithoutItsExtension) {
    EXPECT_STREQ(zxRmat::messageTable().catalogue(), "zxMdCyc");
    const std::filesystem::path dir = zxTestTempDir("zxMsgRmat_");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "zxMdCyc.loc", std::ios::binary) << "BndsNDisj=Begrenzungen schneiden sich\n";
    vqCMsgCatalogue::setDirectory(dir.string().c_str());
    EXPECT_EQ(zxRmat::cycleMessage(nullptr, 4), vqCString("Begrenzungen schneiden sich"));
    EXPECT_EQ(zxRmat::cycleMessage(nullptr, 3), vqCString("Diameter of referencetool is too small"));
    EXPECT_EQ(zxRmat::cycleMessage(nullptr, 5), vqCString(""));
    vqCMsgCatalogue::setDirectory(nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace
