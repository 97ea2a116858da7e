// The core library's byte buffer: an owned, growable run of bytes (the data of a document item).
#pragma once

#include "vqPlatform.h"

#include <cstddef>
#include <vector>

// Keeps its own copy of the bytes in a vector, so the source may go once assign returns, while a
// pointer from data() holds only until the next assign or clear. Equality compares length and
// content.
class VQ_SDK vqCBinaryBuffer {
public:
    vqCBinaryBuffer() = default;
    vqCBinaryBuffer(const void* data, std::size_t size) { assign(data, size); }

    // The source must not lie inside this buffer, since a vector cannot be assigned from its own
    // elements.
    void assign(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        mBytes.assign(bytes, bytes + size);
    }
    void clear() { mBytes.clear(); }

    const unsigned char* data() const { return mBytes.data(); }
    std::size_t size() const { return mBytes.size(); }
    bool isEmpty() const { return mBytes.empty(); }

    friend bool operator==(const vqCBinaryBuffer& a, const vqCBinaryBuffer& b) {
        return a.mBytes == b.mBytes;
    }
    friend bool operator!=(const vqCBinaryBuffer& a, const vqCBinaryBuffer& b) { return !(a == b); }

private:
    std::vector<unsigned char> mBytes;
};
