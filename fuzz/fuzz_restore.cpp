// Fuzz target: a Cast, Rupp, Rmat, Zfin, Curv, Pecl, Plun or Rwrk job's restore fed arbitrary document
// bytes, then saved and restored again.
#include "castDef.h"
#include "plunCtrl.h"
#include "ruppDef.h"
#include "rwrkDef.h"
#include "vqAssert.h"
#include "vqCPrPropertySet.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknownImp.h"
#include "vqPrPropSetReactor.h"
#include "zfinDef.h"
#include "zxDbStreams.h"
#include "zxExports.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A document object with a set of its own, so stored references (ids 1 and 2) reach something that
// a link, an object set or an extension can take.
class SetOwner : public vqIPropertySetObject, public vqIUnknownImp, public vqPrPropSetReactor {
public:
    SetOwner() : mSet("object") { mSet.setController(this); }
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
    ~SetOwner() override { mSet.setController(nullptr); }
    vqCPrPropertySet mSet;
};

std::shared_ptr<zxObjectRegistry> documentObjects() {
    auto registry = std::make_shared<zxObjectRegistry>();
    for (std::uint32_t id = 1; id <= 2; ++id) {
        auto* object = new SetOwner;
        object->addRef();
        registry->bind(id, object);
        object->relRef();
    }
    return registry;
}

// A Cast job, or a Rupp, Rmat, Zfin, Curv, Pecl, Plun or Rwrk job for bytes that name that cycle (its
// stored "JobType"). An Rwrk job's stored reference reaches a document object that is no job, which
// leaves it without a reference job.
zxCycleJobDef* newJob(const std::string& bytes) {
    vqIUnknown* unknown = nullptr;
    bool made = false;
    if (bytes.find("Plun") != std::string::npos)
        made = vqZxNewPlunDef("Plun", nullptr, &unknown);
    else if (bytes.find("Rwrk") != std::string::npos)
        made = vqZxNewRwrkDef("Rwrk", nullptr, &unknown);
    else if (bytes.find("Zfin") != std::string::npos)
        made = vqZxNewZfinDef("Zfin", nullptr, &unknown);
    else if (bytes.find("Rmat") != std::string::npos)
        made = vqZxNewRmatDef("Rmat", nullptr, &unknown);
    else if (bytes.find("Curv") != std::string::npos)
        made = vqZxNewCurvDef("Curv", nullptr, &unknown);
    else if (bytes.find("Rupp") != std::string::npos)
        made = vqZxNewRuppDef("Rupp", nullptr, &unknown);
    else if (bytes.find("Pecl") != std::string::npos)
        made = vqZxNewPeclDef("Pecl", nullptr, &unknown);
    else
        made = vqZxNewCastDef("Cast", nullptr, &unknown);
    if (!made || !unknown) __builtin_trap();
    return static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
}

void release(zxCycleJobDef* job) {
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

bool idle(zxCycleJobDef* job) {
    return job->mnLoadingMode == 0 && !job->cfg.mpProp->exists("RestoreFromVersion");
}

std::string saved(zxCycleJobDef* job, const std::shared_ptr<zxObjectRegistry>& registry) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
    if (job->save(out->stream()) != 0) __builtin_trap();
    return out->bytes();
}

int liveObjects() {
    const int count = lockModule() - 1;
    unlockModule();
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        const std::shared_ptr<zxObjectRegistry> registry = documentObjects();
        const std::string bytes(reinterpret_cast<const char*>(data), size);
        zxCycleJobDef* job = newJob(bytes);
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, registry);
        const int status = job->restore(in->stream());
        if (!idle(job)) __builtin_trap();
        // Whatever a restore took, the job saves; what it saves, a new job restores to the same bytes.
        const std::string first = saved(job, registry);
        zxCycleJobDef* again = newJob(bytes);
        zxRef<zxDbIStream> back = zxDbIStream::fromBytes(first, registry);
        if (again->restore(back->stream()) != 0 || !idle(again)) __builtin_trap();
        if (status == 0 && saved(again, registry) != first) __builtin_trap();
        release(again);
        release(job);
    }
    if (liveObjects() != 0) __builtin_trap();
    vqAssertLogClear();
    return 0;
}
