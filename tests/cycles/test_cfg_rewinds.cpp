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
#include "zxDocument.h"
#include "zxExports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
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

using zxFactoryFn = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

struct RewindCase {
    const char* pszId;
    zxFactoryFn pfnFactory;
    int nMode;
};

std::ostream& operator<<(std::ostream& os, const RewindCase& c) {
    return os << c.pszId << " mode " << c.nMode;
}

struct zxReleaseJob {
    void operator()(vqICfgIO1* job) const { job->relRef(); }
};
using zxCfgJob = std::unique_ptr<vqICfgIO1, zxReleaseJob>;

zxCfgJob newJob(const RewindCase& c, vqIZentroxModel1* model) {
    vqIUnknown* unknown = nullptr;
    EXPECT_TRUE(c.pfnFactory(c.pszId, model, &unknown));
    if (!unknown) return nullptr;
    zxCfgJob io(static_cast<vqICfgIO1*>(unknown->queryInterface("vqICfgIO1")));
    unknown->relRef();
    return io;
}

class CfgReadRewinds : public testing::TestWithParam<RewindCase> {
protected:
    void SetUp() override {
        vqClearCfgBlockCalls();
        vqRecordCfgBlocks(true);
    }
    void TearDown() override {
        vqRecordCfgBlocks(false);
        vqClearCfgBlockCalls();
    }
    zxRef<zxDocument> mDocument = zxDocument::metric();
};

// Each host reader begins right after a rewind, and the job reads its own file back whole.
TEST_P(CfgReadRewinds, EveryHostReaderStartsFromARewoundStream) {
    const RewindCase& c = GetParam();
    const zxCfgJob source = newJob(c, mDocument->model());
    const zxCfgJob target = newJob(c, mDocument->model());
    ASSERT_TRUE(source && target);
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    ASSERT_EQ(source->cfgWrite(out->unknown(), c.nMode, 0), 0);

    zxRef<zxCfgIStream> inner = zxCfgIStream::fromRecords(out->records());
    zxRef<zxRewindRecorder> in(zxRewindRecorder::over(inner.get()));
    vqClearCfgBlockCalls();
    ASSERT_EQ(target->cfgRead(in->unknown(), c.nMode, 0), 0);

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
    ASSERT_EQ(target->cfgWrite(again->unknown(), c.nMode, 0), 0);
    EXPECT_EQ(again->records(), out->records());
}

std::vector<RewindCase> rewindCases() {
    std::vector<RewindCase> cases;
    for (int mode : {0, 3, 4, 5, 6}) {
        cases.push_back({"Cast", &vqZxNewCastDef, mode});
        // Rupp's import reads its plunge point through a job importer, which this stream has not.
        if (mode != 5) cases.push_back({"Rupp", &vqZxNewRuppDef, mode});
        cases.push_back({"Stoc", &vqZxNewStocDef, mode});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cycles, CfgReadRewinds, testing::ValuesIn(rewindCases()),
                         [](const testing::TestParamInfo<RewindCase>& info) {
                             return std::string(info.param.pszId) + "Mode" + std::to_string(info.param.nMode);
                         });

} // namespace
