// The reader of every complete cycle rewinds the stream before each block it hands to the host: the
// host's block readers read on from where the stream stands, so a reader that left the stream where
// its last key pass ended would hand them nothing and lose every mapped parameter.
#include "vqCCfgEntry.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqICfgIO1.h"
#include "vqICfgIStream1.h"
#include "vqIUnknownImp.h"
#include "zxCfgStreams.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxJobImporter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A parameter-file stream over another that records each rewind and each entry taken, with the
// number of host blocks begun at that moment.
class zxRewindRecorder : public vqICfgIStream1, public vqIUnknownImp {
public:
    struct Event {
        bool bRewind;
        std::size_t nBlocks;
    };

    static zxRewindRecorder* over(vqICfgIStream1* inner) { return new zxRewindRecorder(inner); }

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override {
        if (!name || (std::strcmp(name, "vqICfgIStream1") != 0 && std::strcmp(name, "vqIUnknown") != 0))
            return nullptr;
        _addRef();
        return static_cast<vqICfgIStream1*>(this);
    }
    int rewind() override {
        mEvents.push_back({true, vqCfgBlockCalls().size()});
        return mpInner->rewind();
    }
    int nextEntry(vqCCfgEntry& entry) override {
        mEvents.push_back({false, vqCfgBlockCalls().size()});
        return mpInner->nextEntry(entry);
    }
    int keepEntry() override { return mpInner->keepEntry(); }

    vqIUnknown* unknown() { return static_cast<vqICfgIStream1*>(this); }
    const std::vector<Event>& events() const { return mEvents; }

private:
    explicit zxRewindRecorder(vqICfgIStream1* inner) : mpInner(inner) {}
    ~zxRewindRecorder() override = default;

    vqICfgIStream1* mpInner;
    std::vector<Event> mEvents;
};

using zxCycleAndMode = std::tuple<const zxCycleTraits*, int>;

class CfgReadRewinds : public testing::TestWithParam<zxCycleAndMode> {
protected:
    void SetUp() override {
        vqClearCfgBlockCalls();
        vqRecordCfgBlocks(true);
    }
    void TearDown() override {
        vqRecordCfgBlocks(false);
        vqClearCfgBlockCalls();
    }
    const zxCycleTraits& cycle() const { return *std::get<0>(GetParam()); }
    int mode() const { return std::get<1>(GetParam()); }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    // An import hands the job an importer that takes the file's geometry (Rupp's plunge point).
    zxRef<zxJobImporter> mImporter = zxJobImporter::create(0x8);
};

// Each host reader begins right after a rewind, and the job reads its own file back whole.
TEST_P(CfgReadRewinds, EveryHostReaderStartsFromARewoundStream) {
    zxCycleJob source(cycle(), mDocument->model());
    zxCycleJob target(cycle(), mDocument->model());
    // As a host brings new jobs in line with their document (Zfin's projection without an object).
    source->consistencyCheck();
    target->consistencyCheck();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    ASSERT_EQ(source->cfgWrite(out->unknown(), mode(), 0), 0);

    zxRef<zxCfgIStream> inner = zxCfgIStream::fromRecords(out->records());
    zxRef<zxRewindRecorder> in(zxRewindRecorder::over(inner.get()));
    vqClearCfgBlockCalls();
    ASSERT_EQ(target->cfgRead(in->unknown(), mode(), mode() == 5 ? mImporter->arg() : 0), 0);

    const std::vector<std::string> calls = vqCfgBlockCalls();
    const std::vector<zxRewindRecorder::Event>& events = in->events();
    int readers = 0;
    for (std::size_t block = 0; block < calls.size(); ++block) {
        if (calls[block].rfind("cfgRead", 0) != 0) continue;
        ++readers;
        // The last stream call before this block began.
        const zxRewindRecorder::Event* last = nullptr;
        for (const zxRewindRecorder::Event& e : events)
            if (e.nBlocks <= block) last = &e;
        ASSERT_NE(last, nullptr) << calls[block];
        EXPECT_TRUE(last->bRewind) << calls[block] << " began where the stream stood";
    }
    EXPECT_GT(readers, 2);

    zxRef<zxCfgOStream> again = zxCfgOStream::overMemory();
    ASSERT_EQ(target->cfgWrite(again->unknown(), mode(), 0), 0);
    EXPECT_EQ(again->records(), out->records());
}

INSTANTIATE_TEST_SUITE_P(Cycles, CfgReadRewinds,
                         testing::Combine(testing::ValuesIn(zxCyclesWhere(&zxCycleTraits::hasCfgFile)),
                                          testing::Values(0, 3, 4, 5, 6)),
                         zxCycleModeName);

} // namespace
