// Fuzz target: the command-line host's document description reader fed arbitrary bytes; a description
// that reads has its objects saved and restored, and its references put into a new job of every cycle.
#include "vqAssert.h"
#include "vqCPrPropertySet.h"
#include "vqIPropertySetObject.h"
#include "zxCycleTraits.h"
#include "zxDbStreams.h"
#include "zxDocDescription.h"
#include "zxDocStore.h"
#include "zxDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string savedObjects(zxDocument& document) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(std::make_shared<zxObjectRegistry>());
    require(zxSaveDocObjects(document, *out) == 0);
    return out->bytes();
}

// The objects of the bytes, read back into a new document, save into the same bytes.
void roundTrip(zxDocument& document) {
    const std::string bytes = savedObjects(document);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, std::make_shared<zxObjectRegistry>());
    zxRef<zxDocument> restored = zxDocument::metric();
    while (!in->atEnd()) {
        std::uint32_t id = 0;
        vqCString tag;
        std::string error;
        require(in->readObject(id, tag) == 0);
        require(zxRestoreDocObject(*restored, *in, id, tag.str(), error));
    }
    require(restored->objects().size() == document.objects().size());
    require(savedObjects(*restored) == bytes);
}

// The references go into a job of every cycle of the table (each cycle names parameters of its own: a
// boundary, contours, profiles and sync lines, plunge points), or are refused with a message; the jobs
// are released again.
void attach(zxDocument& document, const zxDocDescription& description) {
    for (const zxCycleTraits& cycle : zxCycleTable()) {
        vqIUnknown* job = nullptr;
        require(cycle.pfnFactory(cycle.pszId, document.model(), &job) && job);
        auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
        require(object && object->getPropertySet());
        std::string error;
        if (!zxAttachDocRefs(description, document, *object->getPropertySet(), error))
            require(!error.empty());
        object->relRef();
        job->relRef();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        zxRef<zxDocument> document = zxDocument::metric();
        zxDocDescription description;
        std::string error;
        if (!zxReadDocDescription(text, *document, description, error)) {
            require(!error.empty());
        } else {
            roundTrip(*document);
            attach(*document, description);
        }
    }
    require(canUnload());
    vqAssertLogClear();
    return 0;
}
