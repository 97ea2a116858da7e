// What the stored-form tests of every cycle share: host objects a stored job can refer to, and a
// writer of stored jobs in the layouts of older versions.
#pragma once

#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCfgBlockProbe.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknownImp.h"
#include "vqPrPropSetReactor.h"
#include "vqPrProperty.h"
#include "vqStoredBlockProbe.h"
#include "zxCycleTestKit.h"
#include "zxDbStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A host object the document can refer to (a contour, a surface, an extension).
class zxTestObject : public vqIUnknown, public vqIUnknownImp {
public:
    static vqIUnknown* create() { return new zxTestObject; }
    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override {
        if (!name || std::strcmp(name, "vqIUnknown") != 0) return nullptr;
        _addRef();
        return static_cast<vqIUnknown*>(this);
    }

private:
    zxTestObject() = default;
    ~zxTestObject() override = default;
};

// A host object with a property set of its own that jobs link to (a tool, a frame, a milling area):
// it controls its set, so the document finds the object from the set.
class zxTestSetOwner : public vqIPropertySetObject, public vqIUnknownImp, public vqPrPropSetReactor {
public:
    static zxTestSetOwner* create(const char* name) { return new zxTestSetOwner(name); }
    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override {
        if (!name || (std::strcmp(name, "vqIUnknown") != 0 && std::strcmp(name, "vqIPropertySetObject") != 0))
            return nullptr;
        _addRef();
        return static_cast<vqIPropertySetObject*>(this);
    }
    bool queryInterface(const char* name, void** out) override {
        void* answer = queryInterface(name);
        if (out) *out = answer;
        return answer != nullptr;
    }
    vqCPrPropertySet* getPropertySet() override { return &mSet; }

private:
    explicit zxTestSetOwner(const char* name) : mSet(name) { mSet.setController(this); }
    ~zxTestSetOwner() override { mSet.setController(nullptr); }

    vqCPrPropertySet mSet;
};

// Holds the objects of a test for as long as the test runs.
class zxTestObjects {
public:
    ~zxTestObjects() {
        for (vqIUnknown* o : mObjects)
            o->relRef();
    }
    vqIUnknown* object() { return keep(zxTestObject::create()); }
    zxTestSetOwner* owner(const char* name) {
        zxTestSetOwner* owner = zxTestSetOwner::create(name);
        keep(owner);
        return owner;
    }

private:
    template <class T> T* keep(T* object) {
        object->addRef();
        mObjects.push_back(object);
        return object;
    }
    std::vector<vqIUnknown*> mObjects;
};

// Writes a stored Cast job item by item, as the blocks of any version lay it out: a fixture for the
// layouts of older versions, independent of the writers it checks.
class zxStoredJobWriter {
public:
    struct Param {
        std::string name, type, value;
        unsigned long flags = 0x20;
        std::vector<std::string> restriction{"keep"};
    };

    explicit zxStoredJobWriter(std::shared_ptr<zxObjectRegistry> registry)
        : mOut(zxDbOStream::overMemory(std::move(registry))) {}

    zxStoredJobWriter& version(unsigned long v) {
        mOut->writeCount(v);
        return *this;
    }
    zxStoredJobWriter& standard(const std::vector<Param>& params,
                                const std::vector<std::pair<std::string, std::string>>& passThrough = {}) {
        mOut->writeString("StdCfgParams");
        writeParams(params);
        mOut->writeCount(passThrough.size());
        for (const auto& p : passThrough) {
            mOut->writeString(p.first.c_str());
            mOut->writeString(p.second.c_str());
        }
        return *this;
    }
    // A link block with no link stored.
    zxStoredJobWriter& noLink(const char* tag) {
        mOut->writeString(tag);
        mOut->writeCount(0);
        return *this;
    }
    zxStoredJobWriter& objects(const char* tag, unsigned long flags,
                               const std::vector<vqIUnknown*>& objects) {
        mOut->writeString(tag);
        mOut->writeCount(flags);
        mOut->writeCount(objects.size());
        for (vqIUnknown* o : objects)
            mOut->writeObjectRef(o);
        return *this;
    }
    zxStoredJobWriter& general(const std::vector<Param>& params) {
        mOut->writeString("GeneralParams");
        writeParams(params);
        return *this;
    }
    zxStoredJobWriter& extensions(const std::vector<std::pair<std::string, vqIUnknown*>>& extensions) {
        mOut->writeString("ExtensionParams");
        mOut->writeCount(extensions.size());
        for (const auto& e : extensions) {
            mOut->writeString(e.first.c_str());
            mOut->writeObjectRef(e.second);
        }
        return *this;
    }
    zxStoredJobWriter& text(const char* text) {
        mOut->writeString(text);
        return *this;
    }
    zxStoredJobWriter& count(unsigned long value) {
        mOut->writeCount(value);
        return *this;
    }
    zxStoredJobWriter& objectRef(vqIUnknown* object) {
        mOut->writeObjectRef(object);
        return *this;
    }

    const std::string& bytes() const {
        EXPECT_FALSE(mOut->isBroken());
        return mOut->bytes();
    }

private:
    void writeParams(const std::vector<Param>& params) {
        mOut->writeCount(params.size());
        for (const Param& p : params) {
            mOut->writeString(p.name.c_str());
            mOut->writeString(p.type.c_str());
            mOut->writeString(p.value.c_str());
            mOut->writeCount(p.flags);
            for (const std::string& item : p.restriction) {
                if (!item.empty() && item[0] == '#')
                    mOut->writeCount(std::stoul(item.substr(1)));
                else
                    mOut->writeString(item.c_str());
            }
        }
    }

    zxRef<zxDbOStream> mOut;
};

// What the stored-form tests of a job do around it: the stored-block hooks recording for the length
// of a test, every fault cleared at its end; a document with its objects; the job saved and
// restored over memory.
class zxStoredFormFixture {
protected:
    zxStoredFormFixture() {
        vqClearStoredBlockFaults();
        vqClearStoredBlockCalls();
        vqRecordStoredBlocks(true);
    }
    ~zxStoredFormFixture() {
        vqRecordStoredBlocks(false);
        vqClearStoredBlockCalls();
        vqClearStoredBlockFaults();
        vqClearCfgBlockFaults();
        vqWatchStoredBlocks(nullptr, nullptr);
    }
    zxStoredFormFixture(const zxStoredFormFixture&) = delete;
    zxStoredFormFixture& operator=(const zxStoredFormFixture&) = delete;

    // The bytes save wrote; the answer goes to *status, or must be 0.
    std::string save(const zxCycleJob& job, int* status = nullptr) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        const int answer = job.persistent()->save(out->stream());
        if (status) {
            *status = answer;
        } else {
            EXPECT_EQ(answer, 0);
        }
        return out->bytes();
    }
    int restore(const zxCycleJob& job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return job.persistent()->restore(in->stream());
    }
    // The stored blocks recorded since the last clear.
    static std::vector<std::string> calls() {
        std::vector<std::string> out = vqStoredBlockCalls();
        vqClearStoredBlockCalls();
        return out;
    }
    static void expectIdle(const zxCycleJob& job) {
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job.set()->exists("RestoreFromVersion"));
    }
    template <class T> static T value(const zxCycleJob& job, const char* name) { return job.value<T>(name); }

    // A restore of the bytes that is to succeed, recorded: the stored blocks it reads, in order. The
    // parameter-file blocks it runs beside them are the frame's conversion alone, and the job is idle
    // after it.
    std::vector<std::string> restoreRecorded(const zxCycleJob& job, const std::string& bytes) {
        calls();
        vqClearCfgBlockCalls();
        vqRecordCfgBlocks(true);
        const int answer = restore(job, bytes);
        vqRecordCfgBlocks(false);
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(vqCfgBlockCalls(), std::vector<std::string>{"convertV6TcsToFrame"});
        vqClearCfgBlockCalls();
        expectIdle(job);
        return calls();
    }
    // The stored blocks a restore reads: the version, the standard parameters, the frame and the tool
    // references, then the runs of the cycle's blocks in the stored version, and the approximation's
    // conversion after them.
    static std::vector<std::string> restoredBlocks(std::initializer_list<std::vector<std::string>> runs) {
        std::vector<std::string> blocks = {"restoreVersion", "restoreStandardCfgParams", "restoreFrameRef",
                                           "restoreToolRef"};
        for (const std::vector<std::string>& run : runs)
            blocks.insert(blocks.end(), run.begin(), run.end());
        blocks.push_back("convertV8ApproxToMArea");
        return blocks;
    }

    // The whole stored job cut at every byte next steps to from 0 (by default each one): every cut is
    // refused with 2 and leaves the job idle, check(cut) holds after it, and the whole restores after
    // them. What a cut made the module assert is dropped.
    template <class Next, class Check>
    void expectCutsRefused(const zxCycleJob& job, const std::string& whole, Next next, Check check) {
        for (std::size_t cut = 0; cut < whole.size(); cut = next(cut)) {
            vqAssertLogClear();
            ASSERT_EQ(restore(job, whole.substr(0, cut)), 2) << "cut at " << cut;
            EXPECT_EQ(job->mnLoadingMode, 0) << "cut at " << cut;
            EXPECT_FALSE(job.set()->exists("RestoreFromVersion")) << "cut at " << cut;
            check(cut);
        }
        vqAssertLogClear();
        EXPECT_EQ(restore(job, whole), 0);
    }
    void expectCutsRefused(const zxCycleJob& job, const std::string& whole) {
        expectCutsRefused(
            job, whole, [](std::size_t cut) { return cut + 1; }, [](std::size_t) {});
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    std::shared_ptr<zxObjectRegistry> mRegistry = std::make_shared<zxObjectRegistry>();
    zxTestObjects mObjects;
};

// For the hand-run writers of the stored jobs of older layouts (the DISABLED_WriteRestoreFuzzSeeds
// tests, run with --gtest_also_run_disabled_tests): writes the job into $ZX_RESTORE_SEEDS as the
// file of the name, in the first format, which tests/data/stored keeps. zxStoredJobWriter writes no
// object headers, and without them the first format differs from the stream's now only in the
// header's version, 1.
inline void zxWriteFirstFormatJob(const std::string& name, std::string bytes) {
    const char* dir = std::getenv("ZX_RESTORE_SEEDS");
    ASSERT_NE(dir, nullptr) << "ZX_RESTORE_SEEDS names the directory the stored jobs go to";
    ASSERT_GE(bytes.size(), 8u);
    ASSERT_EQ(bytes.compare(0, 4, "ZXDB"), 0);
    bytes.replace(4, 4, std::string("\1\0\0\0", 4));
    std::ofstream file(std::string(dir) + "/" + name, std::ios::binary);
    file << bytes;
    EXPECT_TRUE(file.good()) << name;
}

// The hand-run writer of a cycle's stored jobs of versions 1 to last. Each begins with its version and
// a standard block of the type id, the cycle's own parameters, the old approximation setting
// ("*3DFMODE", "*APPROX") and the parameters after it; layout(w, v) adds the blocks of version v;
// restoresWhole(v, bytes) checks that a fresh job restores it before it is kept as "<prefix>-v<N>".
inline void
zxWriteOlderStoredJobs(const std::string& prefix, const char* typeId, unsigned long last,
                       const std::vector<zxStoredJobWriter::Param>& own,
                       const std::vector<zxStoredJobWriter::Param>& after,
                       const std::function<void(zxStoredJobWriter&, unsigned long)>& layout,
                       const std::function<void(unsigned long, const std::string&)>& restoresWhole) {
    for (unsigned long v = 1; v <= last; ++v) {
        std::vector<zxStoredJobWriter::Param> standard = {{"JobType", "text", typeId, 0x2}};
        standard.insert(standard.end(), own.begin(), own.end());
        standard.push_back({"*3DFMODE", "short", "1", 0});
        standard.push_back({"*APPROX", "text", "0.01", 0});
        standard.insert(standard.end(), after.begin(), after.end());
        zxStoredJobWriter w(nullptr);
        w.version(v).standard(standard).noLink("FrameRef").noLink("ToolRef");
        layout(w, v);
        restoresWhole(v, w.bytes());
        zxWriteFirstFormatJob(prefix + "-v" + std::to_string(v), w.bytes());
    }
}
