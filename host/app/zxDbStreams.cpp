// Document streams of the in-memory host: the binary format, the writer and the reader.
#include "zxDbStreams.h"

#include <cstring>
#include <limits>
#include <sstream>

namespace {

const char kMagic[4] = {'Z', 'X', 'D', 'B'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 8;

void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t getU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::string header() {
    std::string out(kMagic, sizeof kMagic);
    putU32(out, kVersion);
    return out;
}

bool nameIs(const char* name, const char* wanted) {
    return name && std::strcmp(name, wanted) == 0;
}

// Texts longer than the format's 32-bit length cannot be stored.
bool fitsLength(std::size_t length) {
    return length <= std::numeric_limits<std::uint32_t>::max();
}

} // namespace

// ---- zxDbOStream ----

zxDbOStream::zxDbOStream(std::shared_ptr<zxObjectRegistry> registry)
    : mRegistry(std::move(registry)), msBytes(header()) {}

zxDbOStream::~zxDbOStream() {
    close();
}

zxRef<zxDbOStream> zxDbOStream::overMemory(std::shared_ptr<zxObjectRegistry> registry) {
    return zxRef<zxDbOStream>(new zxDbOStream(std::move(registry)));
}

zxRef<zxDbOStream> zxDbOStream::overFile(const std::string& path, std::shared_ptr<zxObjectRegistry> registry,
                                         std::string* error) {
    zxRef<zxDbOStream> stream(new zxDbOStream(std::move(registry)));
    stream->mFile.open(path, std::ios::binary | std::ios::trunc);
    stream->mbOverFile = true;
    stream->mFile.write(stream->msBytes.data(), static_cast<std::streamsize>(stream->msBytes.size()));
    stream->mFile.flush();
    if (!stream->mFile) {
        if (error) *error = "cannot write " + path;
        stream->mbBroken = true;
        return zxRef<zxDbOStream>();
    }
    return stream;
}

void* zxDbOStream::queryInterface(const char* name) {
    if (!nameIs(name, "vqIUnknown") && !nameIs(name, vqIDbOStream1::kName)) return nullptr;
    _addRef();
    return static_cast<vqIDbOStream1*>(this);
}

int zxDbOStream::put(const std::string& item) {
    if (mbBroken || mbClosed) return 2;
    if (mbCountdown && mnWritesLeft-- == 0) {
        mbBroken = true;
        return 2;
    }
    if (mbOverFile) {
        mFile.write(item.data(), static_cast<std::streamsize>(item.size()));
        mFile.flush();
        if (!mFile) {
            mbBroken = true;
            return 2;
        }
    }
    msBytes += item;
    return 0;
}

int zxDbOStream::writeString(const char* text) {
    if (!text || !fitsLength(std::strlen(text))) return 1;
    const std::size_t length = std::strlen(text);
    std::string item(1, static_cast<char>(vqCDbItem::eString));
    putU32(item, static_cast<std::uint32_t>(length));
    item.append(text, length);
    return put(item);
}

int zxDbOStream::writeCount(unsigned long count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) return 1;
    std::string item(1, static_cast<char>(vqCDbItem::eCount));
    putU32(item, static_cast<std::uint32_t>(count));
    return put(item);
}

int zxDbOStream::writeObjectRef(vqIUnknown* object) {
    std::uint32_t id = 0;
    if (object && (!mRegistry || !mRegistry->idFor(object, id))) return 1;
    std::string item(1, static_cast<char>(vqCDbItem::eObjectRef));
    putU32(item, id);
    return put(item);
}

int zxDbOStream::writeObject(std::uint32_t id, const char* classTag) {
    if (!classTag || !fitsLength(std::strlen(classTag))) return 1;
    const std::size_t length = std::strlen(classTag);
    std::string item(1, static_cast<char>(vqCDbItem::eObject));
    putU32(item, id);
    putU32(item, static_cast<std::uint32_t>(length));
    item.append(classTag, length);
    return put(item);
}

int zxDbOStream::close() {
    if (!mbClosed && mbOverFile) {
        mFile.close();
        if (mFile.fail()) mbBroken = true;
    }
    mbClosed = true;
    return mbBroken ? 2 : 0;
}

void zxDbOStream::failAfter(std::size_t writes) {
    mbCountdown = true;
    mnWritesLeft = writes;
}

void zxDbOStream::clearFaults() {
    mbCountdown = false;
}

// ---- zxDbIStream ----

zxDbIStream::zxDbIStream(std::string bytes, std::shared_ptr<zxObjectRegistry> registry)
    : msBytes(std::move(bytes)), mRegistry(std::move(registry)) {
    mbHeader = msBytes.size() >= kHeaderSize &&
               msBytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) == 0 &&
               getU32(msBytes, sizeof kMagic) == kVersion;
    mnPos = mbHeader ? kHeaderSize : 0;
}

zxRef<zxDbIStream> zxDbIStream::fromBytes(std::string bytes, std::shared_ptr<zxObjectRegistry> registry) {
    return zxRef<zxDbIStream>(new zxDbIStream(std::move(bytes), std::move(registry)));
}

zxRef<zxDbIStream> zxDbIStream::fromFile(const std::string& path, std::shared_ptr<zxObjectRegistry> registry,
                                         std::string* error) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    if (file) content << file.rdbuf();
    if (!file || file.bad()) {
        if (error) *error = "cannot read " + path;
        return zxRef<zxDbIStream>();
    }
    return fromBytes(content.str(), std::move(registry));
}

void* zxDbIStream::queryInterface(const char* name) {
    if (!nameIs(name, "vqIUnknown") && !nameIs(name, vqIDbIStream1::kName)) return nullptr;
    _addRef();
    return static_cast<vqIDbIStream1*>(this);
}

int zxDbIStream::peek(Item& item) const {
    if (!mbHeader || mbFailed) return eFailed;
    if (mnPos >= msBytes.size()) return eEnd;
    const std::size_t left = msBytes.size() - mnPos - 1;
    const std::size_t at = mnPos + 1;
    item = Item();
    item.mnKind = static_cast<unsigned char>(msBytes[mnPos]);
    item.mnPayload = at;
    switch (item.mnKind) {
    case vqCDbItem::eCount:
    case vqCDbItem::eObjectRef:
        if (left < 4) return eFailed;
        item.mnNumber = getU32(msBytes, at);
        item.mnNext = at + 4;
        return 0;
    case vqCDbItem::eString:
    case vqCDbItem::eObject: {
        const std::size_t fixed = item.mnKind == vqCDbItem::eObject ? 8 : 4;
        if (left < fixed) return eFailed;
        if (item.mnKind == vqCDbItem::eObject) item.mnNumber = getU32(msBytes, at);
        item.mnLength = getU32(msBytes, at + fixed - 4);
        if (item.mnLength > left - fixed) return eFailed;
        item.mnText = at + fixed;
        if (std::memchr(msBytes.data() + item.mnText, 0, item.mnLength)) return eFailed;
        item.mnNext = item.mnText + item.mnLength;
        return 0;
    }
    default:
        return eFailed;
    }
}

int zxDbIStream::take(int kind, Item& item) {
    const int result = peek(item);
    if (result != 0) return result;
    if (kind != vqCDbItem::eNone && item.mnKind != kind) return eFailed;
    if (mbCountdown && mnReadsLeft-- == 0) {
        mbFailed = true;
        return eFailed;
    }
    mnPos = item.mnNext;
    return 0;
}

int zxDbIStream::readString(vqCString& text) {
    Item item;
    const int result = take(vqCDbItem::eString, item);
    if (result == 0) text = vqCString(textOf(item));
    return result;
}

int zxDbIStream::readCount(unsigned long& count) {
    Item item;
    const int result = take(vqCDbItem::eCount, item);
    if (result == 0) count = item.mnNumber;
    return result;
}

int zxDbIStream::readObjectRef(vqIUnknown** object) {
    if (!object) return eFailed;
    Item item;
    const int result = take(vqCDbItem::eObjectRef, item);
    if (result != 0) return result;
    *object = nullptr;
    if (item.mnNumber == 0) return 0;
    *object = mRegistry ? mRegistry->resolve(item.mnNumber) : nullptr;
    return *object ? 0 : eFailed;
}

int zxDbIStream::readObject(std::uint32_t& id, vqCString& classTag) {
    Item item;
    const int result = take(vqCDbItem::eObject, item);
    if (result != 0) return result;
    id = item.mnNumber;
    classTag = vqCString(textOf(item));
    return 0;
}

int zxDbIStream::readItem(vqCDbItem& read) {
    Item item;
    const int result = take(vqCDbItem::eNone, item);
    if (result != 0) return result;
    read.mnKind = item.mnKind;
    const bool hasText = item.mnKind == vqCDbItem::eString || item.mnKind == vqCDbItem::eObject;
    read.msText = hasText ? vqCString(textOf(item)) : vqCString(std::to_string(item.mnNumber));
    read.mData.assign(msBytes.data() + item.mnPayload, item.mnNext - item.mnPayload);
    return 0;
}

void zxDbIStream::failAfter(std::size_t reads) {
    mbCountdown = true;
    mnReadsLeft = reads;
}

void zxDbIStream::clearFaults() {
    mbCountdown = false;
    mbFailed = false;
}
