// Document streams of the in-memory host: the binary format, the writer and the reader.
#include "zxDbStreams.h"

#include "vqCCalcCrc32.h"
#include "zxFileIO.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

const char kMagic[4] = {'Z', 'X', 'D', 'B'};
constexpr std::uint32_t kVersion = 2;          // what the writer writes
constexpr std::uint32_t kUncheckedVersion = 1; // still read: objects without a check value
constexpr std::size_t kHeaderSize = 8;
// The fields of an object header after its kind byte: id, then in version 2 the object's size and
// check value, then the tag's length.
constexpr std::size_t kSizeField = 4;
constexpr std::size_t kCheckField = 8;

void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Whether a text holds a NUL byte. The texts of stored blocks are mostly a few bytes long, which a
// loop tells sooner than a call.
bool holdsNul(const char* text, std::size_t length) {
    if (length > 16) return std::memchr(text, 0, length) != nullptr;
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] == '\0') return true;
    return false;
}

std::uint32_t getU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void patchU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The check value's start: the object's id (as stored, four bytes) and its class tag.
vqCCalcCrc32 checkStart(std::uint32_t id, const char* tag, std::size_t length) {
    std::string idBytes;
    putU32(idBytes, id);
    vqCCalcCrc32 crc;
    crc.update(idBytes.data(), idBytes.size());
    crc.update(tag, length);
    return crc;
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
    : mRegistry(std::move(registry)), msBytes(header()) {
    // Room for a job or two at once, so that a save does not grow the bytes doubling after doubling.
    msBytes.reserve(8192);
}

zxDbOStream::~zxDbOStream() {
    discard();
}

zxRef<zxDbOStream> zxDbOStream::overMemory(std::shared_ptr<zxObjectRegistry> registry) {
    return zxRef<zxDbOStream>(new zxDbOStream(std::move(registry)));
}

zxRef<zxDbOStream> zxDbOStream::measuring(std::shared_ptr<zxObjectRegistry> registry) {
    zxRef<zxDbOStream> stream(new zxDbOStream(std::move(registry)));
    stream->mbMeasuring = true;
    return stream;
}

zxRef<zxDbOStream> zxDbOStream::overFile(const std::string& path, std::shared_ptr<zxObjectRegistry> registry,
                                         std::string* error) {
    zxRef<zxDbOStream> stream(new zxDbOStream(std::move(registry)));
    stream->mpFile = std::make_unique<zxAtomicFile>(path);
    std::string why;
    if (!stream->mpFile->open(why)) {
        if (error) *error = why;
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
    return put(item.data(), item.size(), nullptr, 0);
}

// One item of a head and a body (the body may be empty), appended straight to the bytes.
int zxDbOStream::put(const char* head, std::size_t headSize, const char* body, std::size_t bodySize) {
    if (mbBroken || mbClosed) return 2;
    if (mbCountdown && mnWritesLeft-- == 0) {
        mbBroken = true;
        return 2;
    }
    const std::size_t size = headSize + bodySize;
    if (mbMeasuring) {
        mnFlushed += size;
        return 0;
    }
    if (this->size() + size > kMaxBytes) {
        mbBroken = true;
        mbOverBound = true;
        return 2;
    }
    const std::size_t at = msBytes.size();
    msBytes.append(head, headSize);
    if (bodySize != 0) msBytes.append(body, bodySize);
    // The open object's size and check value always cover what follows its header, so that the bytes
    // are complete at any moment and the next header or the end closes the object.
    if (mnObjectAt != kNoObject) {
        mCheck.update(msBytes.data() + at, size);
        mnObjectSize += size;
        patchU32(msBytes, mnObjectAt + 1 + kSizeField, static_cast<std::uint32_t>(mnObjectSize));
        patchU32(msBytes, mnObjectAt + 1 + kCheckField, mCheck.value());
    }
    return 0;
}

namespace {
// The kind byte and a number, as the head of an item.
struct ItemHead {
    ItemHead(int kind, std::uint32_t number) {
        mcBytes[0] = static_cast<char>(kind);
        for (int i = 0; i < 4; ++i)
            mcBytes[1 + i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    }
    char mcBytes[5];
};
} // namespace

int zxDbOStream::writeString(const char* text) {
    if (!text) return 1;
    const std::size_t length = std::strlen(text);
    if (!fitsLength(length)) return 1;
    const ItemHead head(vqCDbItem::eString, static_cast<std::uint32_t>(length));
    return put(head.mcBytes, sizeof head.mcBytes, text, length);
}

int zxDbOStream::writeCount(unsigned long count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) return 1;
    const ItemHead head(vqCDbItem::eCount, static_cast<std::uint32_t>(count));
    return put(head.mcBytes, sizeof head.mcBytes, nullptr, 0);
}

int zxDbOStream::writeObjectRef(vqIUnknown* object) {
    std::uint32_t id = 0;
    if (object && (!mRegistry || !mRegistry->idFor(object, id))) return 1;
    const ItemHead head(vqCDbItem::eObjectRef, id);
    return put(head.mcBytes, sizeof head.mcBytes, nullptr, 0);
}

int zxDbOStream::writeObject(std::uint32_t id, const char* classTag) {
    if (!classTag || !fitsLength(std::strlen(classTag))) return 1;
    const std::size_t length = std::strlen(classTag);
    std::string item(1, static_cast<char>(vqCDbItem::eObject));
    putU32(item, id);
    const vqCCalcCrc32 check = checkStart(id, classTag, length);
    putU32(item, 0);
    putU32(item, check.value());
    putU32(item, static_cast<std::uint32_t>(length));
    item.append(classTag, length);
    mnObjectAt = kNoObject;
    if (!closeChunk()) return 2;
    const std::size_t at = msBytes.size();
    const int result = put(item);
    if (result != 0) return result;
    mnObjectAt = at;
    mnObjectSize = 0;
    mCheck = check;
    return 0;
}

bool zxDbOStream::closeChunk() {
    if (mbBroken || mbClosed || msBytes.size() < kChunkBytes) return true;
    if (mpFile) {
        if (!mpFile->write(msBytes, msError)) {
            mbBroken = true;
            return false;
        }
        mnFlushed += msBytes.size();
        msBytes.clear(); // keeps its room for the next chunk
        return true;
    }
    mnFlushed += msBytes.size();
    mChunks.push_back(std::move(msBytes));
    msBytes = std::string();
    msBytes.reserve(kChunkBytes + kChunkBytes / 8);
    return true;
}

const std::string& zxDbOStream::bytes() const {
    if (mChunks.empty()) return msBytes;
    // Joined once, into a block of the size known now.
    std::string joined;
    joined.reserve(mnFlushed + msBytes.size());
    for (const std::string& chunk : mChunks)
        joined += chunk;
    joined += msBytes;
    if (mnObjectAt != kNoObject) mnObjectAt += mnFlushed;
    mChunks.clear();
    mnFlushed = 0;
    msBytes.swap(joined);
    return msBytes;
}

int zxDbOStream::close() {
    if (!mbClosed && mpFile) {
        std::string error;
        if (mbBroken || !mpFile->write(msBytes, error) || !mpFile->commit(error)) {
            if (!mbBroken) msError = error;
            mbBroken = true;
            mpFile->abandon();
        }
    }
    mbClosed = true;
    return mbBroken ? 2 : 0;
}

void zxDbOStream::discard() {
    if (mpFile) mpFile->abandon();
    mbClosed = true;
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
    mnVersion = headerVersion(msBytes);
    mbHeader = mnVersion != 0;
    mnPos = mbHeader ? kHeaderSize : 0;
}

zxRef<zxDbIStream> zxDbIStream::fromBytes(std::string bytes, std::shared_ptr<zxObjectRegistry> registry) {
    return zxRef<zxDbIStream>(new zxDbIStream(std::move(bytes), std::move(registry)));
}

zxDbIStream::~zxDbIStream() = default;

zxRef<zxDbIStream> zxDbIStream::fromFile(const std::string& path, std::shared_ptr<zxObjectRegistry> registry,
                                         std::string* error) {
    auto file = std::make_unique<zxFileReader>(path);
    std::string head, why;
    long got = 0;
    if (!file->open(why)) {
        if (error) *error = why;
        return zxRef<zxDbIStream>();
    }
    while (head.size() < kHeaderSize && (got = file->read(head, kHeaderSize - head.size(), why)) > 0) {
    }
    if (got < 0) {
        if (error) *error = why;
        return zxRef<zxDbIStream>();
    }
    if (headerVersion(head) == 0) {
        const bool magic =
            head.size() >= sizeof kMagic && head.compare(0, sizeof kMagic, kMagic, sizeof kMagic) == 0;
        if (error)
            *error = path + (magic && head.size() == kHeaderSize
                                 ? ": document version " + std::to_string(getU32(head, sizeof kMagic)) +
                                       ", which this host does not read (it reads 1 and 2)"
                                 : ": not a document file (no \"ZXDB\" header)");
        return zxRef<zxDbIStream>();
    }
    zxRef<zxDbIStream> stream(new zxDbIStream(std::move(head), std::move(registry)));
    stream->mpFile = std::move(file);
    return stream;
}

// Reads at least more bytes in blocks, unless the file ends first, fails, or the stream would pass
// kMaxBytes; the reads that then find too few bytes fail.
bool zxDbIStream::fill(std::size_t more) const {
    while (more > 0) {
        const std::size_t total = mnBase + msBytes.size();
        // At the bound one byte more tells a file that ends there from one that goes on.
        const std::size_t block = total < kMaxBytes ? std::min(kBlockBytes, kMaxBytes - total) : 1;
        const long got = mpFile->read(msBytes, block, msError);
        if (got > 0 && total >= kMaxBytes) {
            msBytes.pop_back();
            msError = mpFile->path() + ": longer than " + std::to_string(kMaxBytes) + " bytes";
        }
        if (got <= 0 || total >= kMaxBytes) {
            mpFile.reset();
            return false;
        }
        more -= std::min(more, static_cast<std::size_t>(got));
    }
    return true;
}

void zxDbIStream::release() {
    if (!mpFile || mnPos < kBlockBytes) return;
    msBytes.erase(0, mnPos);
    mnBase += mnPos;
    mnPos = 0;
}

std::uint32_t zxDbIStream::headerVersion(const std::string& bytes) {
    if (bytes.size() < kHeaderSize || bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) return 0;
    const std::uint32_t version = getU32(bytes, sizeof kMagic);
    return version == kVersion || version == kUncheckedVersion ? version : 0;
}

void* zxDbIStream::queryInterface(const char* name) {
    if (!nameIs(name, "vqIUnknown") && !nameIs(name, vqIDbIStream1::kName)) return nullptr;
    _addRef();
    return static_cast<vqIDbIStream1*>(this);
}

int zxDbIStream::peek(Item& item) const {
    if (!mbHeader || mbFailed) return eFailed;
    if (!ensure(1)) return msError.empty() ? eEnd : eFailed;
    const std::size_t at = mnPos + 1;
    item = Item();
    item.mnKind = static_cast<unsigned char>(msBytes[mnPos]);
    item.mnPayload = at;
    switch (item.mnKind) {
    case vqCDbItem::eCount:
    case vqCDbItem::eObjectRef:
        if (!ensure(5)) return eFailed;
        item.mnNumber = getU32(msBytes, at);
        item.mnNext = at + 4;
        return 0;
    case vqCDbItem::eString:
    case vqCDbItem::eObject: {
        const bool object = item.mnKind == vqCDbItem::eObject;
        const std::size_t fixed = !object ? 4 : mnVersion == kUncheckedVersion ? 8 : 16;
        if (!ensure(1 + fixed)) return eFailed;
        if (object) item.mnNumber = getU32(msBytes, at);
        item.mnLength = getU32(msBytes, at + fixed - 4);
        // A length that reaches past the stream's end fails once the end has come, before anything of
        // that length is allocated.
        if (!ensure(1 + fixed + item.mnLength)) return eFailed;
        item.mnText = at + fixed;
        if (std::memchr(msBytes.data() + item.mnText, 0, item.mnLength)) return eFailed;
        item.mnNext = item.mnText + item.mnLength;
        if (object && mnVersion != kUncheckedVersion && !checksObject(item, at)) return eFailed;
        return 0;
    }
    default:
        return eFailed;
    }
}

bool zxDbIStream::atDamagedObject() const {
    Item item;
    return mbHeader && ensure(1) && static_cast<unsigned char>(msBytes[mnPos]) == vqCDbItem::eObject &&
           peek(item) != 0;
}

bool zxDbIStream::checksObject(const Item& item, std::size_t fields) const {
    const std::size_t size = getU32(msBytes, fields + kSizeField);
    const std::uint32_t stored = getU32(msBytes, fields + kCheckField);
    const std::size_t header = item.mnNext - mnPos;
    if (!ensure(header + size)) return false;
    // The object ends where the next object begins, or with the stream.
    const std::size_t end = item.mnNext + size;
    if (ensure(header + size + 1) && static_cast<unsigned char>(msBytes[end]) != vqCDbItem::eObject)
        return false;
    vqCCalcCrc32 check = checkStart(item.mnNumber, msBytes.data() + item.mnText, item.mnLength);
    check.update(msBytes.data() + item.mnNext, size);
    return check.value() == stored;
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

// A string or a count, the items blocks read most, taken without building the general item: the tests
// and results of take, in its order, and the same countdown.
inline int zxDbIStream::takeShort(int kind, std::uint32_t& number, std::size_t& text) {
    if (!mbHeader || mbFailed) return eFailed;
    if (!ensure(1)) return msError.empty() ? eEnd : eFailed;
    if (static_cast<unsigned char>(msBytes[mnPos]) != kind || !ensure(5)) return eFailed;
    number = getU32(msBytes, mnPos + 1);
    std::size_t next = mnPos + 5;
    if (kind == vqCDbItem::eString) {
        if (!ensure(5 + std::size_t(number)) || holdsNul(msBytes.data() + next, number)) return eFailed;
        text = next;
        next += number;
    }
    if (mbCountdown && mnReadsLeft-- == 0) {
        mbFailed = true;
        return eFailed;
    }
    mnPos = next;
    return 0;
}

int zxDbIStream::readString(vqCString& text) {
    std::uint32_t length = 0;
    std::size_t at = 0;
    const int result = takeShort(vqCDbItem::eString, length, at);
    if (result == 0) text.assign(msBytes.data() + at, length);
    return result;
}

int zxDbIStream::readCount(unsigned long& count) {
    std::uint32_t number = 0;
    std::size_t unused = 0;
    const int result = takeShort(vqCDbItem::eCount, number, unused);
    if (result == 0) count = number;
    return result;
}

int zxDbIStream::readObjectRef(vqIUnknown** object) {
    if (!object) return eFailed;
    Item item;
    const int result = take(vqCDbItem::eObjectRef, item);
    if (result != 0) return result;
    // An id that names no object of the document (its object was lost) reads as no object.
    *object = mRegistry && item.mnNumber != 0 ? mRegistry->resolve(item.mnNumber) : nullptr;
    if (!*object && mRegistry && item.mnNumber != 0) rememberUnresolved(item.mnNumber);
    return 0;
}

void zxDbIStream::rememberUnresolved(std::uint32_t id) {
    // An object's reference to itself is not one to an object stored after it; a run of one id is one.
    if (id == mnObjectId || (mbObjectHolds && mPending.back().mnId == id)) return;
    if (!mbObjectHolds) {
        mHolders.emplace_back(mnObjectId, msObjectTag);
        mbObjectHolds = true;
    }
    mPending.push_back({id, static_cast<std::uint32_t>(mHolders.size() - 1)});
}

bool zxDbIStream::firstForwardReference(Unresolved& found) const {
    if (!mRegistry) return false;
    for (const Pending& pending : mPending) {
        if (!mRegistry->knows(pending.mnId)) continue;
        const auto& holder = mHolders[pending.mnHolder];
        found.mnId = pending.mnId;
        found.mnHolder = holder.first;
        found.msHolderTag = holder.second;
        return true;
    }
    return false;
}

int zxDbIStream::readObject(std::uint32_t& id, vqCString& classTag) {
    Item item;
    const int result = take(vqCDbItem::eObject, item);
    if (result != 0) return result;
    id = item.mnNumber;
    classTag = vqCString(textOf(item));
    mnObjectId = id;
    msObjectTag = classTag.str();
    mbObjectHolds = false;
    release();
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
