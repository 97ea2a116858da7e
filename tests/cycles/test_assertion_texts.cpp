// The assertion texts the complete cycles report for a stream without its interface, word for word:
// the host shows them, so neither their source name nor their line follows the code around them.
#include "vqAssert.h"
#include "vqICfgIO1.h"
#include "vqIPersistent1.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zxFactoryFn = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

struct TextCase {
    const char* pszId;
    zxFactoryFn pfnFactory;
    const char* pszSource;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) {
    return os << c.pszId;
}

std::string assertion(const char* expression, const char* source, int line) {
    return std::string("Assertion failed:\n") + expression + "\n\nFile: " + source +
           "\nLine: " + std::to_string(line);
}

class AssertionTexts : public testing::TestWithParam<TextCase> {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

TEST_P(AssertionTexts, StreamsWithoutTheirInterfaceReportTheFixedTexts) {
    const TextCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Cycles, AssertionTexts,
                         testing::Values(TextCase{"Cast", &vqZxNewCastDef, "castDef"},
                                         TextCase{"Rupp", &vqZxNewRuppDef, "ruppDef"},
                                         TextCase{"Stoc", &vqZxNewStocDef, "stocDef"}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return std::string(info.param.pszId);
                         });

} // namespace
