// The assertion texts the complete cycles report for a stream without its interface, word for word:
// the host shows them, so neither their source name nor their line follows the code around them.
#include "vqAssert.h"
#include "vqICfgIO1.h"
#include "vqIPersistent1.h"
#include "zxCfgStreams.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxExports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string assertion(const char* expression, const char* source, int line) {
    return std::string("Assertion failed:\n") + expression + "\n\nFile: " + source +
           "\nLine: " + std::to_string(line);
}

class AssertionTexts : public testing::TestWithParam<const zxCycleTraits*> {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

TEST_P(AssertionTexts, StreamsWithoutTheirInterfaceReportTheFixedTexts) {
    const zxCycleTraits& c = *GetParam();
    vqIUnknown* unknown = nullptr;
    ASSERT_TRUE(c.pfnFactory(c.pszId, mDocument->model(), &unknown));
    auto* io = static_cast<vqICfgIO1*>(unknown->queryInterface("vqICfgIO1"));
    auto* stored = static_cast<vqIPersistent1*>(unknown->queryInterface("vqIPersistent1"));
    unknown->relRef();
    ASSERT_TRUE(io && stored);

    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({});
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(io->cfgWrite(in->unknown(), 3, 0), 2);
    EXPECT_EQ(io->cfgRead(out->unknown(), 3, 0), 2);
    EXPECT_EQ(stored->save(nullptr), 2);
    const std::vector<std::string> expected = {assertion("pOS", c.pszSource, 306),
                                               assertion("pIS", c.pszSource, 322),
                                               assertion("pOS", c.pszSource, 36)};
    EXPECT_EQ(vqAssertLog(), expected);
    io->relRef();
    stored->relRef();
}

// The cycles with a parameter file and a stored form.
INSTANTIATE_TEST_SUITE_P(Cycles, AssertionTexts,
                         testing::ValuesIn(zxCyclesWhere([](const zxCycleTraits& cycle) {
                             return cycle.hasCfgFile() && cycle.isStored();
                         })),
                         zxCycleName);

} // namespace
