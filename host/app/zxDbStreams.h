// The in-memory host's document streams, over memory or over a file, in the host's binary format.
#pragma once

#include "vqCCalcCrc32.h"
#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqIUnknownImp.h"
#include "zxFileIO.h"
#include "zxObjectRegistry.h"
#include "zxRef.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The document format (version 2). Binary, every number an unsigned 32-bit little-endian integer:
//
//   "ZXDB" u32(2)                         the header, once at the start
//   then items, each one kind byte and its payload:
//   1 object     u32 id, u32 size,        the header the host writes before a stored object: the
//                u32 check, u32 n,        object's id in the document, the size and check value of
//                n bytes                  the object's items, and its class tag
//   2 string     u32 n, n bytes           a text (no NUL byte in it)
//   3 count      u32 value
//   4 reference  u32 id                   an object reference by id; 0 is the null reference
//
// An object's items are the size bytes after its header: everything up to the next object header or
// the end of the stream. Its check value is the CRC-32 (vqCCalcCrc32) of the id's four bytes as
// stored, the class tag's bytes and those size bytes. A reader takes the header only when the size
// reaches exactly to the next object header or the end and the check value matches; otherwise the
// header's read fails (eFailed), so a damaged object is refused as a whole before anything reads it,
// and a damaged size, id or tag is caught the same way. Items before the first object header (none in
// what the host writes) carry no check value.
//
// Version 1, which is still read, is the same without the size and check fields in the object header:
// its objects are taken unchecked. The writer always writes version 2.
//
// There is no end marker: a stream ends where its bytes end, and a reader that wants more than is
// there gets a failure. Reading is strict: a wrong header, an unknown kind byte, an item cut short, a
// length larger than the bytes that are left (refused before anything is allocated), a NUL inside a
// text or an object that fails its check make the read answer non-zero and leave the position where
// it was; nothing reads past the end. A stream holds at most kMaxBytes (256 MiB, room for a document of ten
// thousand jobs of the largest stored form): a writer breaks past it. A writer grows its bytes in
// chunks, so that a large document is never copied as it grows, and a file reader reads its file as
// the reads need it and lets go of the objects already read, so that a file is refused at its first
// item that cannot be valid and a file longer than the bound at the read that would pass it.
//
// Object references are resolved through a zxObjectRegistry shared by the streams of one document:
// the writer asks it for an object's id, the reader for the object of an id. Without a registry only
// null references can be written. A reference whose id names no object the registry knows (an object
// lost from the document) reads as null with success; only a reference item cut short fails. The
// reader remembers such a reference with the object that held it, so that once every object is read a
// load can tell one whose id an object stored after it bears (firstForwardReference): it read as no
// object although the document holds its object, which no document written in order does.
class zxDbOStream : public vqIDbOStream1, public vqIUnknownImp {
public:
    static constexpr std::size_t kMaxBytes = std::size_t(256) << 20;

    // Over memory the stream keeps its bytes; over a file, they go into a temporary next to the file a
    // chunk at a time as they are written, and close writes the rest and renames the temporary over
    // the file (zxAtomicFile). A stream that is broken when it is closed,
    // discarded or released without close, or whose file cannot be completed leaves the file as it was
    // and no temporary.
    static zxRef<zxDbOStream> overMemory(std::shared_ptr<zxObjectRegistry> registry = nullptr);
    // Null, with error telling why, when the file cannot be created.
    static zxRef<zxDbOStream> overFile(const std::string& path, std::shared_ptr<zxObjectRegistry> registry,
                                       std::string* error = nullptr);
    // A stream that keeps no bytes and has no bound: it only counts what would be written, so that a
    // save that passed kMaxBytes can tell how large the document would have been.
    static zxRef<zxDbOStream> measuring(std::shared_ptr<zxObjectRegistry> registry);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    int writeString(const char* text) override;
    int writeCount(unsigned long count) override;
    int writeObjectRef(vqIUnknown* object) override;
    // The host's header before a stored object: its id in the document and its class tag.
    int writeObject(std::uint32_t id, const char* classTag);

    vqIDbOStream1* stream() { return this; }
    // Everything written so far, header included; over a file, what has not yet gone to the file. The
    // bytes grow in chunks that are joined only here, once, so that a large document is not copied
    // again and again as it grows.
    const std::string& bytes() const;
    // The number of bytes written so far, header included.
    std::size_t size() const { return mnFlushed + msBytes.size(); }
    const std::shared_ptr<zxObjectRegistry>& registry() const { return mRegistry; }
    bool isBroken() const { return mbBroken; }
    // Whether the stream broke because a write would have passed kMaxBytes.
    bool isOverBound() const { return mbOverBound; }
    // Replaces the file by the bytes; answers 0, or non-zero when the stream is broken or the file
    // could not be completed (error() tells why), leaving the old file.
    int close();
    // Closes without writing: the file stays as it was.
    void discard();
    // Why the file could not be completed, with the system's reason; empty otherwise.
    const std::string& error() const { return msError; }

    // For tests: the writes after the first n from now fail and break the stream (every later write
    // answers non-zero too).
    void failAfter(std::size_t writes);
    void clearFaults();

private:
    explicit zxDbOStream(std::shared_ptr<zxObjectRegistry> registry);
    ~zxDbOStream() override;

    int put(const std::string& item);
    int put(const char* head, std::size_t headSize, const char* body, std::size_t bodySize);
    // Before an object header: a full chunk is closed (over a file, written to it), since nothing
    // before the header changes any more. False when the file refused the chunk.
    bool closeChunk();

    static constexpr std::size_t kNoObject = static_cast<std::size_t>(-1);
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

    std::shared_ptr<zxObjectRegistry> mRegistry;
    // The bytes: the closed chunks (over memory) and the open chunk, which holds the open object's
    // header. mnFlushed counts the bytes before the open chunk.
    mutable std::vector<std::string> mChunks;
    mutable std::string msBytes;
    mutable std::size_t mnFlushed = 0;
    std::unique_ptr<zxAtomicFile> mpFile;
    std::string msError;
    mutable std::size_t mnObjectAt = kNoObject; // the open object's header in the open chunk
    std::size_t mnObjectSize = 0;
    vqCCalcCrc32 mCheck;
    bool mbClosed = false;
    bool mbBroken = false;
    bool mbOverBound = false;
    bool mbMeasuring = false;
    bool mbCountdown = false;
    std::size_t mnWritesLeft = 0;
};

class zxDbIStream : public vqIDbIStream1, public vqIUnknownImp {
public:
    static constexpr std::size_t kMaxBytes = zxDbOStream::kMaxBytes;
    // Results of the reads besides 0.
    enum { eEnd = 1, eFailed = 2 };

    // Always a stream; when the bytes do not begin with the header every read fails (hasHeader).
    static zxRef<zxDbIStream> fromBytes(std::string bytes,
                                        std::shared_ptr<zxObjectRegistry> registry = nullptr);
    // Null, with error telling why (the system's reason), when the file cannot be read or does not
    // begin with a header this host reads. The file is read as the reads need its bytes, a block at a
    // time, and the bytes of the objects already read are let go: a file is refused at its first item
    // that cannot be valid without being held whole, and a read that would take the stream past
    // kMaxBytes fails (error() tells why).
    static zxRef<zxDbIStream> fromFile(const std::string& path, std::shared_ptr<zxObjectRegistry> registry,
                                       std::string* error = nullptr);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    int readString(vqCString& text) override;
    int readCount(unsigned long& count) override;
    int readObjectRef(vqIUnknown** object) override;
    int readItem(vqCDbItem& item) override;
    // The host's header before a stored object.
    int readObject(std::uint32_t& id, vqCString& classTag);

    vqIDbIStream1* stream() { return this; }
    bool hasHeader() const { return mbHeader; }
    // The format version of the bytes' header (1 or 2); 0 for bytes without a header this host reads.
    std::uint32_t version() const { return mnVersion; }
    static std::uint32_t headerVersion(const std::string& bytes);
    // The offset of the next item in the bytes, and whether no item follows.
    std::size_t position() const { return mnBase + mnPos; }
    bool atEnd() const { return !ensure(1); }
    // Why the file could not be read on (the system's reason, or that it is longer than kMaxBytes);
    // empty otherwise.
    const std::string& error() const { return msError; }
    // Whether the next item is an object header that does not read: cut short, or failing its size or
    // check value.
    bool atDamagedObject() const;
    const std::shared_ptr<zxObjectRegistry>& registry() const { return mRegistry; }

    // A reference that read as no object since no object bore its id when it was read: the id, and the
    // stored object that held it (the id and class tag of its header; id 0 and an empty tag before the
    // first header).
    struct Unresolved {
        std::uint32_t mnId = 0;
        std::uint32_t mnHolder = 0;
        std::string msHolderTag;
    };
    // The first reference, in the order they were read, that read as no object and whose id the
    // registry knows now, into found: an object stored after the reference bears the id. False when
    // there is none. A reference of an object to its own id is not counted: a document object is put
    // under its id only once it has restored.
    bool firstForwardReference(Unresolved& found) const;

    // For tests: after n more successful reads from now, every read fails.
    void failAfter(std::size_t reads);
    void clearFaults();

private:
    zxDbIStream(std::string bytes, std::shared_ptr<zxObjectRegistry> registry);
    ~zxDbIStream() override;

    struct Item {
        int mnKind = 0;
        std::uint32_t mnNumber = 0; // count, id
        std::size_t mnText = 0;     // offset of the text, for objects and strings
        std::size_t mnLength = 0;   // length of the text
        std::size_t mnPayload = 0;  // offset of the payload
        std::size_t mnNext = 0;     // offset of the item after this one
    };
    // Looks at the item at the position without taking it: 0, eEnd or eFailed.
    int peek(Item& item) const;
    // peek, then a test of the item's kind and of the fault countdown.
    int take(int kind, Item& item);
    // take for a string (its length and the offset of its text) or a count (its number).
    int takeShort(int kind, std::uint32_t& number, std::size_t& text);
    // Whether the object header (its fields at the offset) matches the items after it.
    bool checksObject(const Item& item, std::size_t fields) const;
    std::string textOf(const Item& item) const { return msBytes.substr(item.mnText, item.mnLength); }
    // Whether n bytes follow the position, read from the file as far as needed.
    bool ensure(std::size_t n) const {
        return msBytes.size() - mnPos >= n || (mpFile && fill(n - (msBytes.size() - mnPos)));
    }
    bool fill(std::size_t more) const;
    // After an object header has been taken, the bytes before it are let go.
    void release();
    // A reference to id, which no object bears, held by the object read last.
    void rememberUnresolved(std::uint32_t id);

    static constexpr std::size_t kBlockBytes = std::size_t(1) << 20;

    // The bytes from the file's offset mnBase on, as far as they have been read.
    mutable std::string msBytes;
    mutable std::unique_ptr<zxFileReader> mpFile; // null when all the bytes are there
    mutable std::string msError;
    std::size_t mnBase = 0;
    std::shared_ptr<zxObjectRegistry> mRegistry;
    std::size_t mnPos = 0;
    std::uint32_t mnVersion = 0;
    bool mbHeader = false;
    bool mbFailed = false;
    bool mbCountdown = false;
    std::size_t mnReadsLeft = 0;
    // The object read last, whose stored form the references are read for.
    std::uint32_t mnObjectId = 0;
    std::string msObjectTag;
    bool mbObjectHolds = false; // it is among mHolders
    // The references that read as no object, in their order, each with the object that held it (its
    // place in mHolders): eight bytes for a reference item of five (a run of one id taken once) and no
    // search while the document is read; the one look through them comes once it is read whole.
    struct Pending {
        std::uint32_t mnId;
        std::uint32_t mnHolder;
    };
    std::vector<Pending> mPending;
    std::vector<std::pair<std::uint32_t, std::string>> mHolders;
};
