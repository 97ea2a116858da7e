// The in-memory host's document streams, over memory or over a file, in the host's binary format.
#pragma once

#include "vqIDbIStream1.h"
#include "vqIDbOStream1.h"
#include "vqIUnknownImp.h"
#include "zxObjectRegistry.h"
#include "zxRef.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

// The document format (version 1). Binary, every number an unsigned 32-bit little-endian integer:
//
//   "ZXDB" u32(1)                         the header, once at the start
//   then items, each one kind byte and its payload:
//   1 object     u32 id, u32 n, n bytes   the header the host writes before a stored object: the
//                                         object's id in the document and its class tag
//   2 string     u32 n, n bytes           a text (no NUL byte in it)
//   3 count      u32 value
//   4 reference  u32 id                   an object reference by id; 0 is the null reference
//
// There is no end marker: a stream ends where its bytes end, and a reader that wants more than is
// there gets a failure. Reading is strict: a wrong header, an unknown kind byte, an item cut short, a
// length larger than the bytes that are left (refused before anything is allocated) or a NUL inside a
// text make the read answer non-zero and leave the position where it was; nothing reads past the end.
//
// Object references are resolved through a zxObjectRegistry shared by the streams of one document:
// the writer asks it for an object's id, the reader for the object of an id. Without a registry only
// null references can be written, and every other reference reads as unknown.
class zxDbOStream : public vqIDbOStream1, public vqIUnknownImp {
public:
    static zxRef<zxDbOStream> overMemory(std::shared_ptr<zxObjectRegistry> registry = nullptr);
    // Null, with error telling why, when the file cannot be created.
    static zxRef<zxDbOStream> overFile(const std::string& path, std::shared_ptr<zxObjectRegistry> registry,
                                       std::string* error = nullptr);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    int writeString(const char* text) override;
    int writeCount(unsigned long count) override;
    int writeObjectRef(vqIUnknown* object) override;
    // The host's header before a stored object: its id in the document and its class tag.
    int writeObject(std::uint32_t id, const char* classTag);

    vqIDbOStream1* stream() { return this; }
    // Everything written so far, header included.
    const std::string& bytes() const { return msBytes; }
    const std::shared_ptr<zxObjectRegistry>& registry() const { return mRegistry; }
    bool isBroken() const { return mbBroken; }
    // Closes the file; answers 0, or non-zero when the stream is broken or the file failed.
    int close();

    // For tests: the writes after the first n from now fail and break the stream (every later write
    // answers non-zero too).
    void failAfter(std::size_t writes);
    void clearFaults();

private:
    explicit zxDbOStream(std::shared_ptr<zxObjectRegistry> registry);
    ~zxDbOStream() override;

    int put(const std::string& item);

    std::shared_ptr<zxObjectRegistry> mRegistry;
    std::string msBytes;
    std::ofstream mFile;
    bool mbOverFile = false;
    bool mbClosed = false;
    bool mbBroken = false;
    bool mbCountdown = false;
    std::size_t mnWritesLeft = 0;
};

class zxDbIStream : public vqIDbIStream1, public vqIUnknownImp {
public:
    // Results of the reads besides 0.
    enum { eEnd = 1, eFailed = 2 };

    // Always a stream; when the bytes do not begin with the header every read fails (hasHeader).
    static zxRef<zxDbIStream> fromBytes(std::string bytes,
                                        std::shared_ptr<zxObjectRegistry> registry = nullptr);
    // Null, with error telling why, when the file cannot be read.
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
    // The offset of the next item in the bytes, and whether no item follows.
    std::size_t position() const { return mnPos; }
    bool atEnd() const { return mnPos >= msBytes.size(); }
    const std::shared_ptr<zxObjectRegistry>& registry() const { return mRegistry; }

    // For tests: after n more successful reads from now, every read fails.
    void failAfter(std::size_t reads);
    void clearFaults();

private:
    zxDbIStream(std::string bytes, std::shared_ptr<zxObjectRegistry> registry);
    ~zxDbIStream() override = default;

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
    std::string textOf(const Item& item) const { return msBytes.substr(item.mnText, item.mnLength); }

    std::string msBytes;
    std::shared_ptr<zxObjectRegistry> mRegistry;
    std::size_t mnPos = 0;
    bool mbHeader = false;
    bool mbFailed = false;
    bool mbCountdown = false;
    std::size_t mnReadsLeft = 0;
};
