// The host's document input stream: a stored job's items, read back in the order they were written.
#pragma once

#include "vqCBinaryBuffer.h"
#include "vqCString.h"
#include "vqIUnknown.h"

// One item of a document stream as readItem hands it out: its kind, its content as text and the
// payload bytes as stored. Kinds: eObject (the header the host writes before each stored object; the
// text is its class tag), eString, eCount (text in decimal), eObjectRef (text: the id in decimal).
struct VQ_SDK vqCDbItem {
    enum { eNone = 0, eObject = 1, eString = 2, eCount = 3, eObjectRef = 4 };
    int mnKind = eNone;
    vqCString msText;
    vqCBinaryBuffer mData;
};

// Every read answers 0 when it took its item and non-zero otherwise: at the end of the stream, when
// the next item is of another kind, when the stored data are malformed or cut short, or when the
// stream has failed. A read that answers non-zero leaves its out variable and the stream's position as
// they were, so a reader may look at the item with readItem.
class VQ_SDK vqIDbIStream1 : public vqIUnknown {
public:
    // The name queryInterface answers this interface to.
    static constexpr const char* kName = "vqIDbIStream1";

    virtual int readString(vqCString& text) = 0;
    virtual int readCount(unsigned long& count) = 0;
    // The object a reference stands for, into *object with one reference for the caller (release
    // it), or null for a null reference (answer 0). A reference to an object the document does not
    // hold (one lost from it) reads as no object: null, answer 0. A reference item cut short or damaged
    // answers non-zero.
    virtual int readObjectRef(vqIUnknown** object) = 0;
    // Takes the next item whatever its kind; answers non-zero at the end (or on malformed data).
    virtual int readItem(vqCDbItem& item) = 0;

protected:
    ~vqIDbIStream1() = default;
};
