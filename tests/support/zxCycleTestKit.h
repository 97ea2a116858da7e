// Helpers the cycles' tests share: a job made by its cycle's factory and held for one scope, its
// parameter file written and read over memory, the status helper's record, and a fixture that edits
// such a job's parameters as a user would and reads back what its rules did.
#pragma once

#include "vqAssert.h"
#include "vqCJobMessageList.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCValRestrict.h"
#include "vqIPofStatusCheck1.h"
#include "vqIUnknown.h"
#include "vqIZentroxModel1.h"
#include "vqPlatform.h"
#include "vqPrPropSetReactor.h"
#include "vqPrProperty.h"
#include "zxCfgStreams.h"
#include "zxCycleJobDef.h"
#include "zxCycleTraits.h"
#include "zxDocument.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// A job made by a cycle's exported factory with the type id, held by the factory's reference until
// the holder goes; the one holder of the cycles' tests, for the job's frame (zxCycleJob) or, through
// zxFactoryJob, for the cycle's own class.
class zxCycleJob {
public:
    zxCycleJob(zxCycleFactoryFn factory, const char* typeId, vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(factory(typeId, model, &unknown)) << typeId;
        mpFace = static_cast<vqIPofStatusCheck1*>(unknown);
    }
    zxCycleJob(const zxCycleTraits& cycle, vqIZentroxModel1* model)
        : zxCycleJob(cycle.pfnFactory, cycle.pszId, model) {}
    ~zxCycleJob() {
        if (mpFace) mpFace->relRef();
    }
    zxCycleJob(zxCycleJob&& other) noexcept : mpFace(other.mpFace) { other.mpFace = nullptr; }
    zxCycleJob(const zxCycleJob&) = delete;
    zxCycleJob& operator=(const zxCycleJob&) = delete;
    zxCycleJob& operator=(zxCycleJob&&) = delete;

    zxCycleJobDef* operator->() const { return get(); }
    zxCycleJobDef* get() const { return static_cast<zxCycleJobDef*>(mpFace); }
    vqCPrPropertySet* set() const { return get()->cfg.mpProp; }
    vqIPersistent1* persistent() const { return get(); }

    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(set(), name, v)) << name;
        return v;
    }

private:
    vqIPofStatusCheck1* mpFace = nullptr;
};

// A job of class Job made by its exported factory with the type id.
template <class Job, zxCycleFactoryFn factory, const char* typeId> class zxFactoryJob : public zxCycleJob {
public:
    using JobClass = Job;

    explicit zxFactoryJob(vqIZentroxModel1* model) : zxCycleJob(factory, typeId, model) {}

    Job* operator->() const { return get(); }
    Job* get() const { return static_cast<Job*>(zxCycleJob::get()); }
};

// The job's parameter file written in the mode over memory; the answer goes to *status. The job
// gives back the stream face it queried, whatever the write answered.
template <class Job> std::vector<zxCfgRecord> zxWriteCfg(Job* job, int mode, int* status = nullptr) {
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    const int answer = job->cfgWrite(out->unknown(), mode, 0);
    if (status) *status = answer;
    EXPECT_EQ(out->refCount(), 1) << "the write kept a reference on its stream";
    return out->records();
}

// The entries read into the job in the mode; the read's answer. The job gives back the stream face
// it queried.
template <class Job>
int zxReadCfg(Job* job, const std::vector<zxCfgRecord>& records, int mode, vqLongArg arg = 0) {
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(records);
    const int answer = job->cfgRead(in->unknown(), mode, arg);
    EXPECT_EQ(in->refCount(), 1) << "the read kept a reference on its stream";
    return answer;
}

// A job of class Job as the parameter-file tests hold it: its set by reference, its file written and
// read over memory.
template <class Job, zxCycleFactoryFn factory, const char* typeId>
class zxCfgJob : public zxFactoryJob<Job, factory, typeId> {
public:
    using zxFactoryJob<Job, factory, typeId>::zxFactoryJob;

    vqCPrPropertySet& set() const { return *zxCycleJob::set(); }
    // The file written in the mode; the answer goes to *status.
    std::vector<zxCfgRecord> write(int mode, int* status = nullptr) const {
        return zxWriteCfg(this->get(), mode, status);
    }
    std::string writeText(int mode) const {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(this->get()->cfgWrite(out->unknown(), mode, 0), 0);
        return out->text();
    }
    int read(const std::vector<zxCfgRecord>& records, int mode, vqLongArg arg = 0) const {
        return zxReadCfg(this->get(), records, mode, arg);
    }
};

// A test with a metric document and jobs of the holder JobHolder in it; the assertion record is
// cleared around it.
template <class JobHolder> class zxCfgFixture : public ::testing::Test {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    JobHolder newJob() { return JobHolder(mDocument->model()); }
};

// The user of the fixtures that drive a job's rules: a standing yes to every question, so that a test
// sees each edit's own rules at work, until the test scripts other answers (a reset forgets the yes
// too). Without it an unscripted question gets the answer that changes nothing and fails the test.
struct zxAgreeingUser : vqCMessageUserScope {
    zxAgreeingUser() { vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerYes); }
};

// A test with a metric document and one job of the holder JobHolder (a zxFactoryJob) in it, whose
// user agrees to every question (zxAgreeingUser); the job's parameter file written and read over
// memory, and what its last read kept without a parameter of its own. The assertion record is
// cleared around it.
template <class JobHolder> class zxJobCfgFixture : public ::testing::Test {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }

    std::vector<zxCfgRecord> write(int mode, int* status = nullptr) {
        return zxWriteCfg(mJob.get(), mode, status);
    }
    int read(const std::vector<zxCfgRecord>& records, int mode) {
        return zxReadCfg(mJob.get(), records, mode);
    }
    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(mJob.set(), name, v)) << name;
        return v;
    }
    std::vector<std::string> passThrough() const {
        std::vector<std::string> kept;
        for (const auto& p : mJob->unknownParams())
            kept.push_back(p.first);
        return kept;
    }

    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    JobHolder mJob{mDocument->model()};
};

// Status settings whose calculation read the file.
inline _pofStatCfg zxCalculatedFrom(const std::vector<zxCfgRecord>& file) {
    _pofStatCfg settings;
    settings.mbCalculated = true;
    for (const zxCfgRecord& r : file)
        settings.mCalculated.emplace_back(r.msKey, r.msValue);
    return settings;
}

// Gives the settings another job's last calculation, which read the file: the job's own when its check
// runs over the settings of a job that follows it.
inline vqCPofCalculation& zxCalculatedFor(_pofStatCfg& settings, vqIZxCycleJobDef1* job,
                                          const std::vector<zxCfgRecord>& file) {
    vqCPofCalculation& calculation = settings.mOthers[job];
    calculation.mEntries.clear();
    for (const zxCfgRecord& r : file)
        calculation.mEntries.emplace_back(r.msKey, r.msValue);
    return calculation;
}

// The status helper's calls in order, each with its key when it has one.
inline std::vector<std::string> zxStatusOperations(const _pofStatCfg& settings) {
    std::vector<std::string> names;
    for (const vqCPofCheckCall& call : settings.mCalls)
        names.push_back(call.msOperation + (call.msKey.empty() ? "" : " " + call.msKey));
    return names;
}

// The status helper's checkCfgParam of the key; null when it had none.
inline const vqCPofCheckCall* zxStatusCallOf(const _pofStatCfg& settings, const std::string& key) {
    for (const vqCPofCheckCall& call : settings.mCalls)
        if (call.msOperation == "checkCfgParam" && call.msKey == key) return &call;
    return nullptr;
}

using zxEdits = std::vector<std::pair<const char*, double>>;
using zxStates = std::vector<std::pair<const char*, bool>>;

template <std::size_t N> void zxAddStates(zxStates& states, const char* const (&names)[N], bool on) {
    for (const char* name : names)
        states.emplace_back(name, on);
}

// What a rules test does with a job's set and message list, whichever job holds them: a user who
// agrees to every question unless a test scripts otherwise (zxAgreeingUser); a tool set that can be
// attached as the job's "Tool"; the job's message record from a mark on. The test binds the job's set
// and list (zxRulesFixture does it for a job of one cycle).
class zxRulesKit {
protected:
    void bind(vqCPrPropertySet* set, vqCJobMessageList* list) {
        mpSet = set;
        mpList = list;
    }

    // One typed value; true when the set took it. "BigStepOutIn" is created as the short the
    // parameter-file reader makes of it.
    bool edit(const char* name, double value) {
        if (std::string(name) == "BigStepOutIn" && !mpSet->exists(name))
            return mpSet->setPropValueAs(name, static_cast<short>(value));
        return mpSet->setPropValueAs(name, value);
    }
    void apply(const zxEdits& edits) {
        for (const auto& [name, v] : edits)
            ASSERT_TRUE(edit(name, v)) << name << " " << v;
    }
    // An edit refused by the answer 4 to the question key.
    void refuse(const char* key, const char* name, double value) {
        vqCMessageUser::queueAnswer(key, vqCMessageUser::eAnswerNo);
        mark();
        EXPECT_FALSE(edit(name, value)) << name << " " << value;
        EXPECT_EQ(vqCMessageUser::queuedAnswers(), 0u) << key << " was asked";
    }
    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(mpSet->getPropValueAs(name, v)) << name;
        return v;
    }
    short flags(const char* name) const {
        short f = 0;
        EXPECT_TRUE(mpSet->getFlags(name, f)) << name;
        return f;
    }
    bool enabled(const char* name) const { return (flags(name) & 0x1) == 0; }
    bool fixed(const char* name) const { return (flags(name) & 0x2) != 0; }
    void expectStates(const zxStates& states) const {
        for (const auto& [name, on] : states)
            EXPECT_EQ(enabled(name), on) << name;
    }
    std::vector<short> allowed(const char* name) const {
        const vqCValResBase* r = nullptr;
        mpSet->getRestrictions(name, r);
        std::vector<short> values;
        if (auto* list = dynamic_cast<const vqCValConcrete<short>*>(r)) {
            for (std::uint32_t i = 0; i < list->values().count(); ++i)
                values.push_back(list->values().at(i));
        }
        return values;
    }
    // Whether "Stepfactor" takes the value; it is put back to what it was.
    bool stepfactorTakes(double v) {
        const double before = value<double>("Stepfactor");
        const bool taken = mpSet->setPropValueAs("Stepfactor", v);
        mpSet->setPropValueAs("Stepfactor", before);
        return taken;
    }

    // The tool's own parameters, then the job's reference to it.
    bool attachTool(vqCPrPropertySet& tool, int type, double diameter, double cornerRadius) {
        tool.setPropValueAs("Type", type);
        tool.setPropValueAs("Diameter", diameter);
        tool.setPropValueAs("CornerRadius", cornerRadius);
        return mpSet->set(vqPrPropRef("Tool", mpSet, &tool));
    }

    // The record from here on.
    void mark() { mnSeen = mpList->record().size(); }
    std::vector<const vqCJobMessageEvent*> events(vqCJobMessageEvent::eWhat what, const char* key) const {
        std::vector<const vqCJobMessageEvent*> found;
        for (std::size_t i = mnSeen; i < mpList->record().size(); ++i) {
            const vqCJobMessageEvent& e = mpList->record()[i];
            if (e.meWhat == what && e.mMessage.msKey == key) found.push_back(&e);
        }
        return found;
    }
    std::vector<const vqCJobMessageEvent*> posts(const char* key) const {
        return events(vqCJobMessageEvent::ePosted, key);
    }
    std::size_t removals(const char* key) const { return events(vqCJobMessageEvent::eRemoved, key).size(); }

    void expectPost(const char* key, int level, int severity, const char* text, int flags, bool asked) const {
        const auto p = posts(key);
        ASSERT_EQ(p.size(), 1u) << key;
        EXPECT_EQ(p[0]->mMessage.mnLevel, level) << key;
        EXPECT_EQ(p[0]->mMessage.mnSeverity, severity) << key;
        EXPECT_EQ(p[0]->mMessage.msText, text) << key;
        EXPECT_EQ(p[0]->mMessage.mnFlags, flags) << key;
        EXPECT_EQ(p[0]->mbAsked, asked) << key;
    }

    zxAgreeingUser mUser;
    vqCPrPropertySet mTool{"tool"};
    vqCPrPropertySet* mpSet = nullptr;
    vqCJobMessageList* mpList = nullptr;
    std::size_t mnSeen = 0;
};

// A job (a zxFactoryJob) made in a metric document and edited through its set, with the rules kit.
template <class FactoryJob> class zxRulesFixture : public ::testing::Test, public zxRulesKit {
protected:
    void SetUp() override {
        ASSERT_NE(mJob.set(), nullptr);
        bind(mJob.set(), &mJob->messageList());
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    FactoryJob mJob{mDocument->model()};
};

// One entry of a cycle's message map as its test expects it.
struct zxExpectedMapEntry {
    int kind;
    const char* property;
    vqPrPropHandler handler;
};

// Runs of expected message-map entries that several cycles' maps hold alike, entry for entry and in the
// same order; each cycle's expected map puts a run where it stands in its own order and spells out the
// rest.
// clang-format off
// What runs the allowance check besides the allowances: the job's tool type, the tool's type and
// dimensions, the tool added, changed or removed, and the switch for negative allowances.
#define ZX_EXPECTED_ALLOWANCE_TRIGGER_ENTRIES(handler) \
    {2, "Type", handler}, \
    {2, "Tool/Type", handler}, \
    {2, "Tool/Diameter", handler}, \
    {2, "Tool/CornerRadius", handler}, \
    {3, "Tool", handler}, \
    {2, "Tool", handler}, \
    {4, "Tool", handler}, \
    {3, "AllowNegativeAllowance", handler}, \
    {2, "AllowNegativeAllowance", handler}, \
    {4, "AllowNegativeAllowance", handler}
// The milling area's allowance against the job's: the area's allowance changed, the area added,
// removed or changed, and its mode changed.
#define ZX_EXPECTED_MILLING_AREA_ALLOWANCE_ENTRIES(handler) \
    {2, "MillAreaRef/MinMaAllowance", handler}, \
    {3, "MillAreaRef", handler}, \
    {4, "MillAreaRef", handler}, \
    {2, "MillAreaRef", handler}, \
    {2, "MillAreaRef/MAMode", handler}
// clang-format on

// The map's own entries are the expected ones in order, then the end entry; an expected null property
// is an entry that names none.
inline void zxExpectMessageMapEntries(const VQPROP_MSGMAP* map,
                                      const std::vector<zxExpectedMapEntry>& expected) {
    ASSERT_NE(map, nullptr);
    std::size_t n = 0;
    for (const VQPROP_MSGMAP_ENTRY* e = map->pEntries; e->nKind != 0; ++e, ++n) {
        ASSERT_LT(n, expected.size());
        EXPECT_EQ(e->nKind, expected[n].kind) << n;
        EXPECT_STREQ(e->pszProp, expected[n].property) << n;
        EXPECT_TRUE(e->pfnHandler == expected[n].handler) << n;
    }
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(map->pEntries[n].pszProp, nullptr);
    EXPECT_EQ(map->pEntries[n].pfnHandler, nullptr);
}

// The shared suites' instance names: the cycle's id, and the mode or case after it.
inline std::string zxCycleName(const ::testing::TestParamInfo<const zxCycleTraits*>& info) {
    return info.param->pszId;
}
inline std::string
zxCycleModeName(const ::testing::TestParamInfo<std::tuple<const zxCycleTraits*, int>>& info) {
    return std::string(std::get<0>(info.param)->pszId) + "_mode" + std::to_string(std::get<1>(info.param));
}

// A cycle in a test's name and failure message: its id.
inline void PrintTo(const zxCycleTraits* cycle, std::ostream* os) {
    *os << (cycle ? cycle->pszId : "no cycle");
}
