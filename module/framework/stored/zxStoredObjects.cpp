// A block of object references in a job's stored form.
#include "zxStoredObjects.h"

#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"

nQarn::ifErrorStatus zxSaveObjectBlock(vqIDbOStream1* stream, const char* tag, const vqCContourSet& objects,
                                       int count) {
    if (stream->writeString(tag) != 0) return nQarn::ifError;
    if (stream->writeCount(static_cast<unsigned long>(count)) != 0) return nQarn::ifError;
    for (int i = 0; i < count; ++i)
        if (stream->writeObjectRef(objects.object(i)) != 0) return nQarn::ifError;
    return nQarn::ifOk;
}

zxStoredObjects zxRestoreObjectBlock(vqIDbIStream1* stream) {
    zxStoredObjects block;
    stream->readString(block.sTag);
    unsigned long count = 0;
    stream->readCount(count);
    // Any value other than null tells a read that did not take its item.
    vqIUnknown* const untouched = reinterpret_cast<vqIUnknown*>(&block);
    for (unsigned long i = 0; i < count; ++i) {
        vqIUnknown* object = untouched;
        const int read = stream->readObjectRef(&object);
        if (object == untouched) break;
        if (read == 0 && object) block.objects.add(object);
        if (object) object->relRef();
    }
    return block;
}
